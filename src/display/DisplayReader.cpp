#include "display/DisplayReader.h"

#include "core/Paths.h"
#include "core/Windows1252.h"

#include <QFile>

namespace qarn {

DisplayLocation DisplayLocation::of(const QString& path) {
    const QString internal = Paths::internal(path);
    const QString fileName = Paths::fileName(internal);
    return {fileName.left(std::max<qsizetype>(0, fileName.size() - 4)),
            Paths::folderWithSeparator(internal)};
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
    return document.readValue(QStringLiteral("Config_Formulario"), QStringLiteral("ES_PIZARRA"),
                              QString()) == u"ES_PIZARRA";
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
// Whether some line could open the section "Config_Formulario": a '[' followed,
// after blanks, by that name in any letter case. Cheap enough to spare line
// files the key-file parse.
bool mayHaveFormSection(const QByteArray& bytes) {
    static constexpr char kName[] = "config_formulario";
    constexpr qsizetype kLength = sizeof(kName) - 1;
    for (qsizetype at = bytes.indexOf('['); at >= 0; at = bytes.indexOf('[', at + 1)) {
        qsizetype i = at + 1;
        while (i < bytes.size() && (bytes[i] == ' ' || bytes[i] == '\t'))
            ++i;
        if (bytes.size() - i >= kLength &&
            QByteArrayView(bytes)
                    .sliced(i, kLength)
                    .compare(QByteArrayView(kName, kLength), Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}
} // namespace

DisplayReadResult readBytes(const QByteArray& bytes, const QString& path) {
    // Either layout needs the marker somewhere; the key file is parsed only when
    // it could be one, which keeps line files from paying for a second parse.
    if (bytes.contains("ES_PIZARRA") && mayHaveFormSection(bytes)) {
        const IniDocument document = IniDocument::parse(bytes);
        if (isVersion1(document)) return readVersion1(document, path);
    }
    return readVersion2(Windows1252::decode(bytes), path);
}

} // namespace DisplayReader

} // namespace qarn
