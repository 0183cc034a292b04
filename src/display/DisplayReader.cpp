#include "display/DisplayReader.h"

#include "core/Paths.h"
#include "core/Windows1252.h"

#include <QFile>

DisplayLocation DisplayLocation::of(const QString& path) {
    const QString internal = Paths::internal(path);
    const QString fileName = Paths::fileName(internal);
    return {fileName.left(std::max<qsizetype>(0, fileName.size() - 4)), Paths::folderWithSeparator(internal)};
}

QString DisplayLocation::resolveObjectsFolder(const QString& nomCarpetaObj) const {
    return !name.isEmpty() && FileExists(directory + name) ? name : nomCarpetaObj;
}

QString DisplayLocation::folderPath(const QString& folderName) const {
    QString path = directory + folderName;
    while (path.size() > 1 && (path.endsWith(u'/') || path.endsWith(u'\\')))
        path.chop(1);
    return path;
}

namespace DisplayReader {

bool isVersion1(const IniDocument& document) {
    return document.readValue(QStringLiteral("Config_Formulario"), QStringLiteral("ES_PIZARRA"), QString()) ==
           u"ES_PIZARRA";
}

DisplayReadResult readFile(const QString& path) {
    QFile file(Paths::internal(path));
    if (!file.open(QIODevice::ReadOnly)) {
        DisplayReadResult result;
        result.failure = QStringLiteral("cannot open %1: %2").arg(path, file.errorString());
        return result;
    }
    return readBytes(file.readAll(), path);
}

namespace {
bool containsCaseInsensitive(const QByteArray& bytes, QByteArrayView lowerNeedle) {
    return bytes.toLower().contains(lowerNeedle);
}
} // namespace

DisplayReadResult readBytes(const QByteArray& bytes, const QString& path) {
    // Either layout needs the marker somewhere; the key file is parsed only when
    // it could be one, which keeps line files from paying for a second parse.
    if (bytes.contains("ES_PIZARRA") && containsCaseInsensitive(bytes, "config_formulario")) {
        const IniDocument document = IniDocument::parse(bytes);
        if (isVersion1(document))
            return readVersion1(document, path);
    }
    return readVersion2(Windows1252::decode(bytes), path);
}

} // namespace DisplayReader
