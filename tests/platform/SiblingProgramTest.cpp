/*
 * Checks how a program in the program folder is found by name and started. Before each test the
 * folder is pointed at a fresh temporary directory. Fake programs are created there, and the
 * arguments each fake receives are read back from the file it writes.
 */
#include "platform/SiblingProgram.h"

#include "core/ProgramFolder.h"

#include "support/FakeProgram.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

class SiblingProgramTest : public ::testing::Test {
protected:
    // Each test gets its own empty folder, so a program made in one test is never found in
    // another.
    void SetUp() override { ProgramFolder::setPath(dir.path()); }
    QTemporaryDir dir;
};

TEST_F(SiblingProgramTest, FindsTheProgramWithOrWithoutExtension) {
    // With no file present the answer is an empty path. With only Restart.exe present, that file
    // is found. Once a Restart with no extension exists beside it, the path without the extension
    // is returned.
    EXPECT_EQ(SiblingProgramPath("Restart"), "");
    fakeprogram::create(dir.path() + "/Restart.exe");
    EXPECT_EQ(SiblingProgramPath("Restart"), dir.path() + "/Restart.exe");
    fakeprogram::create(dir.path() + "/Restart");
    EXPECT_EQ(SiblingProgramPath("Restart"), dir.path() + "/Restart");
}

TEST_F(SiblingProgramTest, MissingProgramFailsQuietly) {
    EXPECT_FALSE(RunSiblingProgram("Shutdown", "now"));
}

// The text reaches the program as one argument, byte for byte: quotes, blanks
// and shell syntax in it cannot change what runs.
TEST_F(SiblingProgramTest, ArgumentsCannotChangeWhatRuns) {
    const QString program = fakeprogram::create(dir.path() + "/Didare rur Izorazi");
    const QString text =
        QStringLiteral("a \"b\" 'c'; touch %1/pwned $(touch %1/pwned2) «¤»").arg(dir.path());
    ASSERT_TRUE(RunSiblingProgram("Didare rur Izorazi", text));
    // The fake writes the arguments it received followed by a newline, hence the trailing "\n".
    EXPECT_EQ(QString::fromUtf8(fakeprogram::waitForArguments(program)), text + "\n");
    EXPECT_FALSE(QFile::exists(dir.path() + "/pwned"));
    EXPECT_FALSE(QFile::exists(dir.path() + "/pwned2"));
}

// An empty text still starts the program. The .args file shows that it ran, and it holds no
// argument text.
TEST_F(SiblingProgramTest, EmptyArgumentsStartTheBareProgram) {
    const QString program = fakeprogram::create(dir.path() + "/Restart");
    ASSERT_TRUE(RunSiblingProgram("Restart", ""));
    EXPECT_EQ(fakeprogram::waitForArguments(program), "");
    EXPECT_TRUE(QFile::exists(program + ".args"));
}

} // namespace

} // namespace qarn
