#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace qarn {

// Reads the companion files of a display (code texts, and checks for pictures)
// from its objects folder. Many objects of one display often share a code file,
// so each file is read from disk once per display.
class CodeFiles {
public:
    explicit CodeFiles(QString folderPath = QString());

    void setFolder(const QString& folderPath) { folder_ = folderPath; }
    const QString& folder() const { return folder_; }

    // The folder, "/" and the file name as stored ('\' accepted as separator).
    QString pathOf(const QString& fileName) const;
    // The whole file as text (Windows-1252), line ends kept; nullopt when it
    // cannot be read.
    std::optional<QString> read(const QString& fileName);
    bool exists(const QString& fileName);

private:
    QString folder_;
    QHash<QString, std::optional<QString>> texts_; // by full path
    QHash<QString, bool> existing_;
};

} // namespace qarn
