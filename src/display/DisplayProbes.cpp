/*
 * Answers the loader's quick questions about a display file by reading as little as it can. For a
 * key file it reads a single key; for a line file it reads only the second or the eleventh line,
 * decoded from Windows-1252.
 */
#include "display/DisplayProbes.h"

#include "display/TaggedLine.h"
#include "display/ValueConversion.h"

#include "core/IniFile.h"
#include "core/Paths.h"
#include "core/Windows1252.h"

#include <QFile>

namespace qarn {

namespace {

// Upper bound on the bytes that one readLine call takes, 1 MiB.
constexpr qint64 kLongestLine = 1 << 20;

// Line `number` (1-based) without its line end; empty when the file ends before.
QString readLine(const QString& path, int number) {
    QFile file(Paths::internal(path));
    if (!file.open(QIODevice::ReadOnly)) return QString();
    QByteArray line;
    for (int i = 1; i <= number; ++i) {
        if (file.atEnd()) return QString();
        line = file.readLine(kLongestLine);
    }
    // Strips every trailing CR and LF, so CR LF and lone LF endings both give the bare text.
    while (line.endsWith('\n') || line.endsWith('\r'))
        line.chop(1);
    return Windows1252::decode(line);
}

} // namespace

bool isVersion1DisplayFile(const QString& path) {
    return ReadIniValue(path, QStringLiteral("Config_Formulario"), QStringLiteral("ES_PIZARRA"),
                        QString()) == u"ES_PIZARRA";
}

bool isVersion2DisplayFile(const QString& path) {
    return readLine(path, 2).contains(u"ES_PIZARRA");
}

double displayObjectCount(const QString& path) {
    const QString line = readLine(path, 11);
    // A missing tag, an unreadable file and a value that is not a number all end in 0 through
    // value_or.
    return ValueConversion::toDouble(TaggedLine(line).value(u"CANT_OBJETOS").trimmed()).value_or(0);
}

} // namespace qarn
