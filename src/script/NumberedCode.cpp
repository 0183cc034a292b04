#include "script/NumberedCode.h"

#include <QStringList>

#include <cmath>

namespace qarn {

namespace NumberedCode {

namespace {

const QString kLineEnd = QStringLiteral("\r\n");

// Lines at LF, a CR before it dropped: the code files may come either way,
// and what these functions give back uses CR LF throughout.
QStringList splitLines(const QString& text) {
    QStringList lines = text.split(QLatin1Char('\n'));
    for (QString& line : lines) {
        if (line.endsWith(QLatin1Char('\r'))) line.chop(1);
    }
    return lines;
}

bool isNameCharacter(QChar c) {
    return c.isLetterOrNumber() || c == QLatin1Char('_');
}

bool isLineNumber(double value) {
    return value >= 0 && value < 1e9 && std::floor(value) == value;
}

// Position of `trackingName=number` as a whole assignment: "x_id=3" is not
// found inside "x_id=30", nor "id=3" inside "x_id=3".
qsizetype findAssignment(const QString& code, const QString& trackingName, double lineNumber) {
    const QString needle =
        trackingName + QLatin1Char('=') + QString::number(static_cast<qint64>(lineNumber));
    qsizetype at = 0;
    while ((at = code.indexOf(needle, at, Qt::CaseInsensitive)) >= 0) {
        const qsizetype after = at + needle.size();
        const bool endsThere = after >= code.size() || !code.at(after).isDigit();
        const bool startsThere = at == 0 || !isNameCharacter(code.at(at - 1));
        if (endsThere && startsThere) return at;
        ++at;
    }
    return -1;
}

// Start of the line holding `at` (lastIndexOf from -1 would search from the end).
qsizetype lineStartOf(const QString& text, qsizetype at) {
    return at <= 0 ? 0 : text.lastIndexOf(QLatin1Char('\n'), at - 1) + 1;
}

bool isBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

// "Function " starting a function, not closing or leaving one.
bool startsFunction(const QString& code, qsizetype at) {
    const qsizetype lineStart = lineStartOf(code, at);
    const QString before = code.mid(lineStart, at - lineStart).trimmed();
    return !before.endsWith(QLatin1String("end"), Qt::CaseInsensitive) &&
           !before.endsWith(QLatin1String("exit"), Qt::CaseInsensitive);
}

} // namespace

QString sinSeguimiento(const QString& numberedCode, const QString& trackingName) {
    QStringList kept;
    for (const QString& line : splitLines(numberedCode)) {
        if (trackingName.isEmpty() || !line.contains(trackingName, Qt::CaseInsensitive))
            kept.append(line);
    }
    return kept.join(kLineEnd);
}

UserLine interpretar_codigo(const QString& numberedCode, const QString& trackingName,
                            double lineNumber) {
    UserLine line;
    if (trackingName.isEmpty() || !isLineNumber(lineNumber)) return line;
    const qsizetype at = findAssignment(numberedCode, trackingName, lineNumber);
    if (at < 0) return line;
    const qsizetype from =
        at + trackingName.size() + 1 + QString::number(static_cast<qint64>(lineNumber)).size();
    qsizetype to = numberedCode.indexOf(trackingName + QLatin1Char('='), from, Qt::CaseInsensitive);
    if (to < 0) to = numberedCode.size();

    QStringList pieces = splitLines(numberedCode.mid(from, to - from));
    // The first piece is the rest of the assignment's own line.
    pieces.removeFirst();
    QStringList kept;
    for (const QString& piece : pieces) {
        if (!piece.contains(trackingName, Qt::CaseInsensitive)) kept.append(piece);
    }
    while (!kept.isEmpty() && isBlank(kept.first()))
        kept.removeFirst();
    while (!kept.isEmpty() && isBlank(kept.last()))
        kept.removeLast();

    line.found = true;
    line.pintarLinea = kept.join(kLineEnd);
    // Everything before the assignment's line, as the author's code has it.
    const qsizetype lineStart = lineStartOf(numberedCode, at);
    line.aPartir =
        static_cast<int>(sinSeguimiento(numberedCode.left(lineStart), trackingName).size()) + 1;
    return line;
}

StoppedFunction seDetuboEnUnaFuncionLocal(const QString& numberedFunctions,
                                          const QString& trackingName, double lineNumber) {
    StoppedFunction stopped;
    if (trackingName.isEmpty() || !isLineNumber(lineNumber)) return stopped;
    const qsizetype at = findAssignment(numberedFunctions, trackingName, lineNumber);
    if (at < 0) return stopped;

    static const QString kFunction = QStringLiteral("Function ");
    static const QString kEnd = QStringLiteral("End function");
    qsizetype start = at - 1;
    while (start >= 0) {
        start = numberedFunctions.lastIndexOf(kFunction, start, Qt::CaseInsensitive);
        if (start < 0 || startsFunction(numberedFunctions, start)) break;
        --start;
    }
    if (start < 0) return stopped;
    qsizetype end = numberedFunctions.indexOf(kEnd, at, Qt::CaseInsensitive);
    if (end < 0) return stopped;
    end += kEnd.size();

    const QString function = numberedFunctions.mid(start, end - start);
    // The closing line is no user line: the last line of the body ends before it.
    const UserLine line =
        interpretar_codigo(function.chopped(kEnd.size()), trackingName, lineNumber);
    if (!line.found) return stopped;
    stopped.found = true;
    stopped.codAux = sinSeguimiento(function, trackingName);
    const qsizetype lineAt = stopped.codAux.indexOf(line.pintarLinea, line.aPartir - 1);
    stopped.desde = lineAt < 0 ? line.aPartir : static_cast<int>(lineAt) + 1;
    stopped.largo = lineAt < 0 ? 0 : static_cast<int>(line.pintarLinea.size());
    return stopped;
}

} // namespace NumberedCode

} // namespace qarn
