#include "core/IniFile.h"

#include "core/Paths.h"

#include <QFile>
#include <QSaveFile>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <functional>

namespace {

// Holds an exclusive advisory lock on the file for one read-modify-write. The
// file is replaced by rename while locked, so a waiter may wake up holding the
// lock of a file that is no longer there; it then locks the new one.
class FileLock {
public:
    explicit FileLock(const QByteArray& path) {
        for (int attempt = 0; attempt < 100; ++attempt) {
            fd_ = ::open(path.constData(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
            if (fd_ < 0)
                return;
            if (::flock(fd_, LOCK_EX) != 0) {
                close();
                return;
            }
            struct stat held {}, named {};
            if (::fstat(fd_, &held) == 0 && ::stat(path.constData(), &named) == 0 &&
                held.st_dev == named.st_dev && held.st_ino == named.st_ino)
                return;
            close();
        }
    }
    ~FileLock() { close(); }
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool locked() const { return fd_ >= 0; }

    QByteArray readAll() const {
        QByteArray bytes;
        char buffer[65536];
        ::lseek(fd_, 0, SEEK_SET);
        for (;;) {
            const ssize_t n = ::read(fd_, buffer, sizeof buffer);
            if (n <= 0)
                break;
            bytes.append(buffer, n);
        }
        return bytes;
    }

private:
    void close() {
        if (fd_ >= 0)
            ::close(fd_); // closing the descriptor releases the lock
        fd_ = -1;
    }
    int fd_ = -1;
};

bool replaceFile(const QString& path, const QByteArray& bytes) {
    QSaveFile out(path);
    // A file that may be written in a folder that may not (a read-only program
    // folder holding writable settings) is still written, in place.
    out.setDirectWriteFallback(true);
    if (!out.open(QIODevice::WriteOnly))
        return false;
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
    if (path.isEmpty())
        return false;
    FileLock lock(QFile::encodeName(path));
    if (!lock.locked())
        return false;
    const QByteArray before = lock.readAll();
    IniDocument doc = IniDocument::parse(before);
    change(doc);
    const QByteArray after = doc.serialize();
    if (after == before)
        return true;
    return replaceFile(path, after);
}

} // namespace

IniDocument ReadIniDocument(const QString& file) {
    QFile in(Paths::internal(file));
    if (!in.open(QIODevice::ReadOnly))
        return {};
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

QStringList ReadIniSectionNames(const QString& file) { return ReadIniDocument(file).sectionNames(); }

QString AddIniValue(const QString& file, const QString& section, const QString& key,
                    const QString& value) {
    QString used;
    if (!modifyIniFile(file, [&](IniDocument& doc) { used = doc.addValue(section, key, value); }))
        return {};
    return used;
}
