/*
 * Splits and converts path texts that may use '\' or '/' as separators; the existence check turns
 * every '\' into '/' before asking the file system.
 */
#include "core/Paths.h"

#include <QFileInfo>

namespace qarn {

namespace {
// Gives -1 when neither separator occurs, so the callers' +1 yields 0: the folder part is then
// empty and the file name is the whole path.
qsizetype lastSeparator(const QString& path) {
    return std::max(path.lastIndexOf(u'\\'), path.lastIndexOf(u'/'));
}
} // namespace

namespace Paths {

QString internal(const QString& path) {
    QString p = path;
    p.replace(u'\\', u'/');
    return p;
}

QString folderWithSeparator(const QString& path) {
    return path.left(lastSeparator(path) + 1);
}

QString fileName(const QString& path) {
    return path.mid(lastSeparator(path) + 1);
}

} // namespace Paths

bool FileExists(const QString& path) {
    return !path.isEmpty() && QFileInfo::exists(Paths::internal(path));
}

} // namespace qarn
