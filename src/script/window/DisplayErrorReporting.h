#pragma once

#include <QString>

namespace vbs {
class ScriptHost;
}

namespace qarn {

// Turns the last error of one display's script host into an entry of the
// reporting error list: plain code by the host's line, numbered code by the
// user's own line and the display function where execution stopped. Every
// path clears the host error; none raises anything to its caller.
class DisplayErrorReporting {
public:
    explicit DisplayErrorReporting(vbs::ScriptHost& host);

    // The screen name ("Nombre_Pizarra") and the numbered display functions
    // text, which numbered reports search for the function that stopped.
    void setDisplayFunctions(const QString& screenName, const QString& numberedFunctions);

    // Plain code: origin nombreControl + " - " + description + " - Linea de
    // Script con error: " + line.
    void ControlDeError_CODIGOUser(double& NumeroError, const QString& nombreControl = {},
                                   const QString& CodigoUSER = {});
    // The entry as the caller built its origin text.
    void mostrarErrorEnParticular(double& NumeroError, const QString& nombreControl = {},
                                  const QString& CodigoUSER = {});
    // Plain code whose origin prefix the dispatcher builds (display functions,
    // automatic events): prefix + " - " + description + " - Linea de Script
    // con error: " + line, through mostrarErrorEnParticular.
    void reportWithOriginPrefix(const QString& prefix, const QString& code);

    // Numbered code: reads the tracking variable, finds the user's line
    // (interpretar_codigo) and the display function it stopped in
    // (seDetuboEnUnaFuncionLocal), and adds a numbered entry.
    // The entry's origin is `origin` + " - " + description + " - Linea de
    // Script con error: " + the user's line number; its code is the numbered
    // code without its tracking lines.
    void reportNumbered(const QString& origin, const QString& numberedCode,
                        const QString& trackingVariable);

    // The numbered entry as given: `nombreControl` is the whole origin text,
    // `DescError` the description column.
    void ControlDeError_CODIGO_Numerado_User(
        double& NumeroError, const QString& DescError, const QString& pintarLinea, double aPartir,
        const QString& nombreControl, const QString& CodigoUSER, const QString& codAuxAdicional,
        double desdeDondePintarCodigoAux, double largoAPintarCodigoAux);

    // The host's value of a tracking variable; -1 unless a number.
    double obtener_valor_de_variable(const QString& nombre_de_la_variable);

private:
    // The description column: the standard text of the number, else the host's.
    static QString description(double number, const QString& hostDescription);

    vbs::ScriptHost& host_;
    QString screenName_;
    QString numberedFunctions_;
};

} // namespace qarn
