#include "display/CodeFiles.h"

#include "core/Paths.h"
#include "core/Windows1252.h"

#include <QFile>
#include <QFileInfo>

namespace qarn {

CodeFiles::CodeFiles(QString folderPath) : folder_(std::move(folderPath)) {}

QString CodeFiles::pathOf(const QString& fileName) const {
    if (folder_.isEmpty() || folder_.endsWith(u'/') || folder_.endsWith(u'\\'))
        return Paths::internal(folder_ + fileName);
    return Paths::internal(folder_ + u'/' + fileName);
}

std::optional<QString> CodeFiles::read(const QString& fileName) {
    const QString path = pathOf(fileName);
    auto it = texts_.constFind(path);
    if (it != texts_.constEnd()) return *it;
    std::optional<QString> text;
    QFile file(path);
    if (QFileInfo(path).isFile() && file.open(QIODevice::ReadOnly))
        text = Windows1252::decode(file.readAll());
    texts_.insert(path, text);
    return text;
}

bool CodeFiles::exists(const QString& fileName) {
    const QString path = pathOf(fileName);
    auto it = existing_.constFind(path);
    if (it != existing_.constEnd()) return *it;
    const bool found = QFileInfo(path).isFile();
    existing_.insert(path, found);
    return found;
}

} // namespace qarn
