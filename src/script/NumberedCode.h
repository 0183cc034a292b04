#pragma once

#include <QString>

namespace qarn {

// Numbered code is the author's code with a line of its own before each user
// line that assigns the line's number to a tracking variable
// ("Btn1_id_de_lineas_scripts_cod_click=12"). After an error the variable
// holds the number of the last line started; these functions find that line
// again in the code as the author sees it, without the tracking lines.
// Positions are 1-based, as the code viewer takes them.
namespace NumberedCode {

// The code without its tracking lines (every line that names the variable).
QString sinSeguimiento(const QString& numberedCode, const QString& trackingName);

struct UserLine {
    bool found = false;
    // The user's code of the line (several lines joined by CR LF when the
    // statement continues), as it stands in sinSeguimiento's text.
    QString pintarLinea;
    // Where to search for it in sinSeguimiento's text: the start of the line.
    int aPartir = 1;
};

// The line whose tracking assignment set `lineNumber`: the text after
// `trackingName` + "=" + number up to the next assignment of the variable,
// without the pieces that name it. Not found when the number is not a line
// number (negative, fractional) or has no assignment in the code.
UserLine interpretar_codigo(const QString& numberedCode, const QString& trackingName,
                            double lineNumber);

struct StoppedFunction {
    bool found = false;
    // The enclosing "Function " ... "End function", tracking lines removed.
    QString codAux;
    // The stopped line inside codAux.
    int desde = 0;
    int largo = 0;
};

// The display function in which execution stopped: the one around the
// assignment of `lineNumber` to the display functions' tracking variable.
StoppedFunction seDetuboEnUnaFuncionLocal(const QString& numberedFunctions,
                                          const QString& trackingName, double lineNumber);

} // namespace NumberedCode

} // namespace qarn
