#include "core/IniFile.h"

#include "core/Paths.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <functional>

namespace qarn {

namespace {

// Holds an exclusive advisory lock for one read-modify-write of a file. The
// lock is taken on the file's folder, not on the file: the file is replaced by
// rename, so a lock on it would be lost with the old file, and writers that
// chase the new one can starve each other. Every writer of the folder's INI
// files takes its turn, which is cheap: writes are small and rare.
class FolderLock {
public:
    explicit FolderLock(const QByteArray& folder) {
        fd_ = ::open(folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (fd_ >= 0 && ::flock(fd_, LOCK_EX) != 0) {
            ::close(fd_);
            fd_ = -1;
        }
    }
    ~FolderLock() {
        if (fd_ >= 0) ::close(fd_); // closing the descriptor releases the lock
    }
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    bool locked() const { return fd_ >= 0; }

private:
    int fd_ = -1;
};

bool replaceFile(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    // A file that may be written in a folder that may not (a read-only program
    // folder holding writable settings) is still written, in place.
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly)) return false;
    if (out.write(bytes) != bytes.size()) {
        out.cancelWriting();
        return false;
    }
    return out.commit();
}

// Runs `change` over the file's current contents under the lock and stores the
// result when it differs. Returns false when the file could not be written.
bool modifyIniFile(const QString& file, const std::function<void(IniDocument&)>& change) {
    const QString path = Paths::internal(file);
    if (path.isEmpty()) return false;
    const QFileInfo info(path);
    FolderLock lock(QFile::encodeName(info.absolutePath()));
    if (!lock.locked() || info.isDir()) return false;
    QByteArray before;
    if (QFile in(path); in.open(QIODevice::ReadOnly))
        before = in.readAll();
    else if (in.exists())
        return false; // unreadable: writing would wipe what it holds
    IniDocument doc = IniDocument::parse(before);
    change(doc);
    const QByteArray after = doc.serialize();
    if (after == before) return true;
    return replaceFile(path, after);
}

} // namespace

IniDocument ReadIniDocument(const QString& file) {
    QFile in(Paths::internal(file));
    if (!in.open(QIODevice::ReadOnly)) return {};
    return IniDocument::parse(in.readAll());
}

QString ReadIniValue(const QString& file, const QString& section, const QString& key,
                     const QString& defaultValue) {
    return ReadIniDocument(file).readValue(section, key, defaultValue);
}

void WriteIniValue(const QString& file, const QString& section, const QString& key,
                   const QString& value) {
    modifyIniFile(file, [&](IniDocument& doc) { doc.setValue(section, key, value); });
}

QStringList ReadIniSectionNames(const QString& file) {
    return ReadIniDocument(file).sectionNames();
}

QString AddIniValue(const QString& file, const QString& section, const QString& key,
                    const QString& value) {
    QString used;
    if (!modifyIniFile(file, [&](IniDocument& doc) { used = doc.addValue(section, key, value); }))
        return {};
    return used;
}

QString ReadIniValueWritingDefault(const QString& file, const QString& section, const QString& key,
                                   const QString& defaultValue) {
    const QString value = ReadIniValue(file, section, key, defaultValue);
    if (value == defaultValue) WriteIniValue(file, section, key, defaultValue);
    return value;
}

} // namespace qarn
