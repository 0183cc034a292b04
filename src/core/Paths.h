#pragma once

#include <QString>

namespace qarn {

// Paths in settings, project and display files may use '\' or '/'.
namespace Paths {

// The path with every '\' turned into '/', the separator used inside.
QString internal(const QString& path);

// Folder part of a path up to and including its last separator ('\' or '/');
// empty when there is none.
QString folderWithSeparator(const QString& path);

// Text after the last separator.
QString fileName(const QString& path);

} // namespace Paths

// True when the path names an existing file or folder; an empty or bad path
// gives false.
bool FileExists(const QString& path);

} // namespace qarn
