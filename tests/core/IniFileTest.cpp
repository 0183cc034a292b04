/*
 * Exercises the INI helpers on real files in a per-test temporary folder. Reads of an absent file
 * fall back to the default. Writes emit CR LF lines with the caller's letter case, while lookups
 * ignore case. Failed writes stay quiet, and repeated writes leave only the target file. A write
 * that changes nothing leaves the file untouched, and appends from several forked processes all
 * survive.
 */
#include "core/IniFile.h"

#include "support/TestFiles.h"

#include <QDir>
#include <QSet>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace qarn {

namespace {

class IniFileTest : public ::testing::Test {
protected:
    // Deleted with its contents when the fixture is destroyed, so every test starts from an empty
    // folder.
    QTemporaryDir dir;
    // With no argument every call yields the same a.ini path, so the calls in one test all refer
    // to one file.
    QString file(const QString& name = "a.ini") const { return dir.path() + u'/' + name; }
};

TEST_F(IniFileTest, MissingFileGivesDefaultAndCreatesNothing) {
    EXPECT_EQ(ReadIniValue(file(), "s", "k", "def"), "def");
    EXPECT_TRUE(ReadIniSectionNames(file()).isEmpty());
    // Neither lookup may create the file as a side effect.
    EXPECT_FALSE(QFile::exists(file()));
}

TEST_F(IniFileTest, WriteCreatesFileAndReadsBack) {
    WriteIniValue(file(), "Display", "IP_Del_Servidor", "10.0.0.1");
    // Lower-case section and key names still find the mixed-case entry just written.
    EXPECT_EQ(ReadIniValue(file(), "display", "ip_del_servidor", ""), "10.0.0.1");
    // The bytes on disk keep the names as given and end every line with CR LF.
    EXPECT_EQ(testfiles::read(file()), "[Display]\r\nIP_Del_Servidor=10.0.0.1\r\n");
}

TEST_F(IniFileTest, BackslashPathsAreAccepted) {
    // The write goes through the same path with every separator turned into a backslash, and the
    // read goes through the forward-slash form.
    WriteIniValue(QString(file()).replace(u'/', u'\\'), "s", "k", "v");
    EXPECT_EQ(ReadIniValue(file(), "s", "k", ""), "v");
}

TEST_F(IniFileTest, FailingWritesAreSilent) {
    // A missing parent folder and a directory standing where the file should be must both fail
    // without throwing or creating anything.
    WriteIniValue(dir.path() + "/missing-folder/a.ini", "s", "k", "v");
    QDir().mkdir(file("folder.ini"));
    WriteIniValue(file("folder.ini"), "s", "k", "v");
    EXPECT_FALSE(QFile::exists(dir.path() + "/missing-folder"));
    EXPECT_EQ(ReadIniValue(file("folder.ini"), "s", "k", "def"), "def");
}

TEST_F(IniFileTest, WritesLeaveNoTemporaryFilesBehind) {
    for (int i = 0; i < 5; ++i)
        WriteIniValue(file(), "s", QString::number(i), "v");
    // Hidden is included so that dot-prefixed leftovers would also show up in the listing.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList({"a.ini"}));
}

TEST_F(IniFileTest, UnchangedWriteDoesNotTouchTheFile) {
    testfiles::write(file(), "[s]\r\nk=v\r\n");
    const QDateTime before = QFileInfo(file()).lastModified();
    // The inode identifies the file node itself, so writing a copy and renaming it over the
    // original would change it even with identical content.
    const ino_t inodeBefore = [&] {
        struct stat st {};
        ::stat(qPrintable(file()), &st);
        return st.st_ino;
    }();
    WriteIniValue(file(), "s", "k", "v");
    struct stat st {};
    ::stat(qPrintable(file()), &st);
    EXPECT_EQ(st.st_ino, inodeBefore);
    EXPECT_EQ(QFileInfo(file()).lastModified(), before);
}

// Several programs write the shared monthly log at once; none may lose
// another's keys.
TEST_F(IniFileTest, ConcurrentWritersKeepEveryKey) {
    // 4 writers times 40 values each means 160 distinct values must be readable at the end.
    constexpr int kWriters = 4;
    constexpr int kKeysEach = 40;
    std::vector<pid_t> children;
    for (int w = 0; w < kWriters; ++w) {
        const pid_t pid = ::fork();
        ASSERT_GE(pid, 0);
        // Each child calls _exit after its writes, so it skips gtest teardown and static
        // destructors and never reaches the parent's loop.
        if (pid == 0) {
            // Every child passes the same key name in the same section, so the values can only all
            // survive if AddIniValue files them under distinct keys.
            for (int k = 0; k < kKeysEach; ++k)
                AddIniValue(file(), "Dia 1", QStringLiteral("same key"),
                            QStringLiteral("w%1-%2").arg(w).arg(k));
            ::_exit(0);
        }
        children.push_back(pid);
    }
    for (pid_t pid : children) {
        int status = 0;
        ::waitpid(pid, &status, 0);
        // A child that crashed or exited non-zero stops the test before the file is inspected.
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    const IniDocument doc = ReadIniDocument(file());
    QSet<QString> values;
    for (const QString& key : doc.keyNames("Dia 1"))
        values.insert(doc.readValue("Dia 1", key, ""));
    // A value that one writer overwrote in another's place would shrink the set below 160.
    EXPECT_EQ(values.size(), kWriters * kKeysEach);
}

} // namespace

} // namespace qarn
