/*
 * Turns a script host's last error into rows of the shared FrmErrores list. Plain-code paths build
 * one origin text from the prefix, the description and the host's line, and pass it to
 * mostrarErrorEnParticular. The numbered path first reads tracking variables from the host to
 * recover the user's line and the display function that stopped. It then hands everything to
 * ControlDeError_CODIGO_Numerado_User. Nothing is added while the list reports itself stopped.
 */
#include "script/window/DisplayErrorReporting.h"

#include "script/NumberedCode.h"
#include "script/window/FrmErrores.h"
#include "vbscript/ScriptHost.h"

#include <cmath>

namespace qarn {

namespace {

// Decodes the host's UTF-8 bytes with the string's explicit size.
QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

QString originText(const QString& origin, const QString& description, long long line) {
    return origin + QStringLiteral(" - ") + description +
           QStringLiteral(" - Linea de Script con error: ") + QString::number(line);
}

} // namespace

DisplayErrorReporting::DisplayErrorReporting(vbs::ScriptHost& host) : host_(host) {}

void DisplayErrorReporting::setDisplayFunctions(const QString& screenName,
                                                const QString& numberedFunctions) {
    screenName_ = screenName;
    numberedFunctions_ = numberedFunctions;
}

QString DisplayErrorReporting::description(double number, const QString& hostDescription) {
    // Only finite values below 2^31 in magnitude are cast to int, so the cast stays defined. NaN,
    // 1e12, or a number with no standard text fall back to the host's description.
    if (std::isfinite(number) && std::fabs(number) < 2147483648.0) {
        const std::string standard = vbs::ErrorDescription(static_cast<int>(number));
        if (!standard.empty()) return fromUtf8(standard);
    }
    return hostDescription;
}

void DisplayErrorReporting::ControlDeError_CODIGOUser(double& NumeroError,
                                                      const QString& nombreControl,
                                                      const QString& CodigoUSER) {
    // Zero means no error: the host is cleared and no row is added.
    if (NumeroError == 0) {
        host_.clearError();
        return;
    }
    FrmErrores& list = FrmErrores::reporting();
    if (!list.stopped()) {
        const vbs::ScriptError& error = host_.lastError();
        // The origin takes the host's line. The error must still be set here because
        // mostrarErrorEnParticular reads the description again.
        const QString origin = originText(nombreControl, fromUtf8(error.description), error.line);
        mostrarErrorEnParticular(NumeroError, origin, CodigoUSER);
    }
    host_.clearError();
}

void DisplayErrorReporting::mostrarErrorEnParticular(double& NumeroError,
                                                     const QString& nombreControl,
                                                     const QString& CodigoUSER) {
    if (NumeroError == 0) {
        host_.clearError();
        return;
    }
    FrmErrores& list = FrmErrores::reporting();
    // The list is brought forward before the row is added and raised after it; when stopped, only
    // the clear runs.
    if (!list.stopped()) {
        list.bringToFront();
        list.AgregarAList(nombreControl,
                          description(NumeroError, fromUtf8(host_.lastError().description)),
                          CodigoUSER);
        list.raise();
    }
    host_.clearError();
}

void DisplayErrorReporting::reportWithOriginPrefix(const QString& prefix, const QString& code) {
    const vbs::ScriptError& error = host_.lastError();
    // Copied into a local because mostrarErrorEnParticular takes the number by reference, and
    // error refers into the host.
    double number = error.number;
    if (number == 0) {
        host_.clearError();
        return;
    }
    mostrarErrorEnParticular(number, originText(prefix, fromUtf8(error.description), error.line),
                             code);
}

void DisplayErrorReporting::reportNumbered(const QString& origin, const QString& numberedCode,
                                           const QString& trackingVariable) {
    // Reading the tracking variables replaces the host's error: keep it first.
    const vbs::ScriptError error = host_.lastError();
    double number = error.number;
    if (number == 0) {
        host_.clearError();
        return;
    }
    // The stopped check comes before the tracking variables are evaluated, so nothing runs in the
    // host when no row will be added.
    if (FrmErrores::reporting().stopped()) {
        host_.clearError();
        return;
    }
    // -1 when the variable cannot be evaluated or is not a number; interpretar_codigo receives
    // that value as it is.
    const double userLineNumber = obtener_valor_de_variable(trackingVariable);
    const NumberedCode::UserLine userLine =
        NumberedCode::interpretar_codigo(numberedCode, trackingVariable, userLineNumber);

    // The functions' tracking variable keeps the line of the last display
    // function that ran, even one that returned: it names where execution
    // stopped only when the error came from inside a procedure.
    NumberedCode::StoppedFunction stopped;
    // The lookup needs the error to have come from a procedure and both names to be set. Otherwise
    // stopped stays default-built and its fields go to the row as they are.
    if (error.inProcedure && !screenName_.isEmpty() && !numberedFunctions_.isEmpty()) {
        const QString functionsTracking = screenName_ + QStringLiteral("_id_de_lineas_scripts");
        stopped = NumberedCode::seDetuboEnUnaFuncionLocal(
            numberedFunctions_, functionsTracking, obtener_valor_de_variable(functionsTracking));
    }
    const QString hostDescription = fromUtf8(error.description);
    const long long line = userLine.found ? static_cast<long long>(userLineNumber) : error.line;
    ControlDeError_CODIGO_Numerado_User(
        number, description(number, hostDescription), userLine.pintarLinea, userLine.aPartir,
        originText(origin, hostDescription, line),
        NumberedCode::sinSeguimiento(numberedCode, trackingVariable), stopped.codAux, stopped.desde,
        stopped.largo);
}

void DisplayErrorReporting::ControlDeError_CODIGO_Numerado_User(
    double& NumeroError, const QString& DescError, const QString& pintarLinea, double aPartir,
    const QString& nombreControl, const QString& CodigoUSER, const QString& codAuxAdicional,
    double desdeDondePintarCodigoAux, double largoAPintarCodigoAux) {
    if (NumeroError == 0) {
        host_.clearError();
        return;
    }
    FrmErrores& list = FrmErrores::reporting();
    if (!list.stopped()) {
        list.bringToFront();
        list.AgregarAListNumerado(nombreControl, DescError, CodigoUSER, pintarLinea, aPartir,
                                  codAuxAdicional, desdeDondePintarCodigoAux,
                                  largoAPintarCodigoAux);
        list.raise();
    }
    host_.clearError();
}

// A failed eval gives -1. Numeric non-Boolean values convert directly, so Boolean values give -1.
// A non-empty string that parses, such as "12", gives 12, while "" or "abc" give -1. A variable
// really holding -1 reads the same as a missing one.
double DisplayErrorReporting::obtener_valor_de_variable(const QString& nombre_de_la_variable) {
    vbs::Variant value;
    if (!host_.eval(nombre_de_la_variable.toStdString(), value)) return -1;
    if (value.isNumeric() && value.type != vbs::Type::Boolean) return vbs::ToDouble(value);
    double number = 0;
    if (value.isString() && !value.str.empty() && vbs::ParseNumber(value.str, number))
        return number;
    return -1;
}

} // namespace qarn
