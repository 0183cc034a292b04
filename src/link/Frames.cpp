/*
 * Builds the text of outgoing frames, mostly by placing a word between two field separators, and
 * provides the case-insensitive search and cut helpers the receive side uses. Each function is
 * free-standing and shares no state.
 */
#include "link/Frames.h"

namespace qarn {

namespace Frames {

QString framed(const FrameSeparators& s, const QString& word) {
    // For example, with "#" as the field separator, "Sincronizar" becomes "#Sincronizar#".
    return s.field + word + s.field;
}

QString synchronisationRequest(const FrameSeparators& s) {
    return framed(s, QStringLiteral("Sincronizar"));
}
QString synchronisationStepAck(const FrameSeparators& s) {
    return framed(s, QStringLiteral("Sinc_Var_OK"));
}
QString clientKeepAlive(const FrameSeparators& s) {
    return framed(s, QStringLiteral("KeepAlive_DesdeCliente"));
}
QString keepAliveEcho(const FrameSeparators& s) {
    return framed(s, QStringLiteral("KeepAlive_DesdeServidor"));
}
QString synchronisationComplete(const FrameSeparators& s) {
    return framed(s, QStringLiteral("Sinc_Complete"));
}
QString serverIdle(const FrameSeparators& s) {
    return framed(s, QStringLiteral("KeepAlive"));
}
QString loginRefused(const FrameSeparators& s) {
    return framed(s, QStringLiteral("Acceso Denegado"));
}

QString loginRequest(const FrameSeparators& s, const QString& user, const QString& password) {
    // User and password are joined by "/". For example, user "op" and password "x" give
    // "#[SolicitoLogin]op/x[FinSolicitoLogin]#".
    return framed(s, QStringLiteral("[SolicitoLogin]") + user + u'/' + password +
                         QStringLiteral("[FinSolicitoLogin]"));
}

QString passwordChangeRequest(const FrameSeparators& s, const QString& user, const QString& current,
                              const QString& newPassword) {
    return framed(s, QStringLiteral("[SolicitoCambioPass]") + user + u'/' + current + u'/' +
                         newPassword + QStringLiteral("[FinSolicitoCambioPass]"));
}

QString writeVariable(const FrameSeparators& s, const QString& variable, const QString& value) {
    // Unlike framed, there is no leading separator. For example, "Write#V#3#FinWrite#".
    return QStringLiteral("Write") + s.field + variable + s.field + value + s.field +
           QStringLiteral("FinWrite") + s.field;
}

QString executeFunction(const QString& text) {
    // No separators are added around this frame.
    return QStringLiteral("[EXECUTE]") + text + QStringLiteral("[/EXECUTE]");
}

bool containsText(const QString& haystack, const QString& needle) {
    // An empty needle counts as absent, so removeEvery never tries to remove an empty string.
    return !needle.isEmpty() && haystack.contains(needle, Qt::CaseInsensitive);
}

bool removeEvery(QString& text, const QString& needle) {
    if (!containsText(text, needle)) return false;
    text.remove(needle, Qt::CaseInsensitive);
    return true;
}

QString obtener_y_remplazarPorVacio(QString& frame, const QString& tag) {
    const QString open = u'[' + tag + u']';
    const QString close = QStringLiteral("[Fin") + tag + u']';
    // Both markers are searched from the start of the frame, so each match is the first one,
    // wherever the other marker is.
    const qsizetype start = frame.indexOf(open, 0, Qt::CaseInsensitive);
    const qsizetype end = frame.indexOf(close, 0, Qt::CaseInsensitive);
    if (start < 0 || end < 0) return {};
    const qsizetype from = start + open.size();
    // A closing marker in front of the opening one encloses nothing.
    const QString result = end >= from ? frame.mid(from, end - from) : QString();
    const QString whole = open + result + close;
    // The cut happens only where the opening marker, the text and the closing marker sit together.
    // For example, "a[Tag]x[FinTag]b" with tag "Tag" returns "x" and leaves "ab".
    const qsizetype at = frame.indexOf(whole, 0, Qt::CaseInsensitive);
    if (at >= 0) frame.remove(at, whole.size());
    return result;
}

bool isEmptyAfterRemovingDoubleSeparators(const QString& frame) {
    QString rest = frame;
    // Only literal "##" pairs are removed, whatever separator is configured. For example, "####"
    // counts as empty, while "###" leaves "#" and does not.
    rest.remove(QStringLiteral("##"));
    return rest.isEmpty();
}

} // namespace Frames

} // namespace qarn
