/*
 * Checks the two ways a notice reaches the notices program, with the program folder set to a fresh
 * temporary directory. When no process of that name runs, the program is started with the notice
 * text as its argument. When one does run, the text is sent over a local socket encoded in
 * Windows-1252. In both tests the text is followed by the end marker.
 */
#include "platform/SystemNotice.h"

#include "core/ProgramFolder.h"
#include "core/Windows1252.h"

#include "support/FakeProgram.h"
#include "support/NamedProcess.h"

#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

class SystemNoticeTest : public ::testing::Test {
protected:
    void SetUp() override { ProgramFolder::setPath(dir.path()); }
    QTemporaryDir dir;
};

TEST_F(SystemNoticeTest, EndMarkerIsEighteenCodePageCharacters) {
    // The round trip through the code page gives back the same text, so every marker character has
    // a Windows-1252 byte.
    EXPECT_EQ(SystemNotice::kEndMarker.size(), 18);
    EXPECT_EQ(Windows1252::decode(Windows1252::encode(SystemNotice::kEndMarker)),
              SystemNotice::kEndMarker);
}

TEST_F(SystemNoticeTest, WithoutTheNoticesProgramRunningItIsStartedWithTheNotice) {
    const QString program = fakeprogram::create(dir.path() + "/" + SystemNotice::kProgram);
    SendSystemNotice("Falla de prueba");
    EXPECT_EQ(QString::fromUtf8(fakeprogram::waitForArguments(program)),
              "Falla de prueba" + SystemNotice::kEndMarker + "\n");
}

TEST_F(SystemNoticeTest, RunningNoticesProgramGetsTheNoticeOverItsSocket) {
    // Clears a socket name left by an earlier run, so that listen can take the name.
    QLocalServer::removeServer(SystemNotice::kSocketName);
    QLocalServer server;
    ASSERT_TRUE(server.listen(SystemNotice::kSocketName));
    // A running process with the program's name makes the notice go to the socket instead of
    // starting the program.
    NamedProcess notices(dir.path(), SystemNotice::kProgram);

    SendSystemNotice(QStringLiteral("Válvula"));

    ASSERT_TRUE(server.waitForNewConnection(5000));
    QLocalSocket* peer = server.nextPendingConnection();
    QByteArray received;
    // Keeps reading until nothing arrives for two seconds, then takes whatever is left.
    while (peer->waitForReadyRead(2000))
        received += peer->readAll();
    received += peer->readAll();
    EXPECT_EQ(received, Windows1252::encode(QStringLiteral("Válvula") + SystemNotice::kEndMarker));
}

} // namespace

} // namespace qarn
