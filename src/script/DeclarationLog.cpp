/*
 * Builds the console's declaration text by appending CR LF-terminated entries to text_. Each entry
 * that is not a title is numbered from number_, which clear() resets to zero.
 */
#include "script/DeclarationLog.h"

namespace qarn {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

// Blank lines the editor leaves between statements only lengthen the log.
QString collapseBlankLines(QString code) {
    // Each pass halves a run of line ends, rounding up, so runs of up to eight CR LFs end as one;
    // 9 ends as 2.
    for (int i = 0; i < 3; ++i)
        code.replace(QStringLiteral("\r\n\r\n"), kCrLf);
    return code;
}

bool hasCode(const QString& code) {
    QString flat = code;
    flat.remove(kCrLf);
    return !flat.trimmed().isEmpty();
}

} // namespace

void DeclarationLog::Agregar_AL_HELP_Consola(const QString& Texto, const QString& NOMControl,
                                             const QString& CodigoControl, const QString& Funciones,
                                             bool EsTitulo) {
    QString line = Texto;
    // A control name replaces Texto, and Funciones, when given, replaces both.
    if (!NOMControl.isEmpty()) {
        line = QStringLiteral("Se Declaro Control: ") + NOMControl;
        if (!CodigoControl.isEmpty()) line += CodigoControl;
    }
    if (!Funciones.isEmpty()) line = QStringLiteral("Se Declaro Codigo: ") + Funciones;
    if (EsTitulo) {
        // A title leaves number_ unchanged, so the next numbered entry continues the sequence.
        text_ += kCrLf + QStringLiteral(" ---------------------- ") + kCrLf + line + kCrLf;
        return;
    }
    text_ += QString::number(number_) + QStringLiteral(" - ") + line + kCrLf;
    ++number_;
}

QString DeclarationLog::codeEntry(QString clickCode, QString autoEventCode) {
    clickCode = collapseBlankLines(std::move(clickCode));
    autoEventCode = collapseBlankLines(std::move(autoEventCode));
    const bool a = hasCode(clickCode);
    const bool b = hasCode(autoEventCode);
    const QString click = kCrLf + QStringLiteral("Codigo/Funcion : ") + kCrLf + clickCode + kCrLf;
    const QString automatic =
        kCrLf + QStringLiteral("AutoEvento : ") + kCrLf + autoEventCode + kCrLf;
    // With both codes present, the auto-event part follows the click part directly, without the
    // leading CR LF that `automatic` has.
    if (a && b) return click + QStringLiteral("AutoEvento : ") + kCrLf + autoEventCode + kCrLf;
    if (a) return click;
    if (b) return automatic;
    return QStringLiteral("SIN CODIGO") + kCrLf;
}

void DeclarationLog::clear() {
    text_.clear();
    number_ = 0;
}

} // namespace qarn
