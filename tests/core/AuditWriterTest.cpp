/*
 * Tests AuditWriter, which queues audit entries and writes them to disk in groups on another
 * thread. Only after an entry's group comes back does it run the send callback that a guarded
 * entry carries, in the order the entries were written. FakeSender records each send together with
 * the number of lines on disk at that moment, which proves the line went first. Sends happen when
 * the message loop runs, when drain() is called, or when the writer is destroyed. HeldDisk stands
 * in for the disk write and holds groups back, showing that entries arriving while one group is
 * out form the next group.
 */
#include "core/AuditWriter.h"

#include "support/TestFiles.h"
#include "support/WaitFor.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace qarn {

namespace {

// Stands in for a link: records each order it is asked to send, with how many
// lines the audit file held at that moment.
struct FakeSender : QObject {
    struct Sent {
        int order;
        int linesOnDisk;
    };
    QList<Sent> sent;
};

// Counts newline bytes, which is the number of complete lines in the file.
int lineCount(const QString& path) {
    return int(testfiles::read(path).count('\n'));
}

class AuditWriterTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    QString file() const { return path; }

    // Entry i of a run: every third one guards no order (a login, a project
    // opened), the others guard order i.
    void writeRun(int entries) {
        for (int i = 0; i < entries; ++i) {
            const AuditEntry entry{.event = AuditEvent::Write, .target = QString::number(i)};
            // With 300 entries, this leaves 200 guarded orders: 1, 2, 4, 5 and so on.
            if (i % 3 == 0)
                writer->write(entry);
            else
                writer->write(entry, &sender, [this, i] {
                    // Entry i is line i+1 of the file, so a count greater than i proves the
                    // entry's own line was on disk before its order went.
                    sender.sent.append({i, lineCount(file())});
                });
        }
    }

    void expectEveryOrderSentInTurnAfterItsLine(int entries) {
        QList<int> expected;
        for (int i = 0; i < entries; ++i)
            if (i % 3 != 0) expected << i;
        QList<int> orders;
        for (const FakeSender::Sent& s : sender.sent) {
            orders << s.order;
            // For example, order 4 requires at least five lines, which are entries 0 to 4.
            EXPECT_GT(s.linesOnDisk, s.order) << "order " << s.order << " went before its line";
        }
        EXPECT_EQ(orders, expected);
        const QList<QByteArray> lines = testfiles::read(file()).split('\n');
        // The file holds every entry's line plus the empty piece after the last newline, and the
        // entries appear in the order they were written.
        ASSERT_EQ(lines.size(), entries + 1);
        for (int i = 0; i < entries; ++i)
            EXPECT_TRUE(lines[i].contains(QByteArray(R"("target":")") + QByteArray::number(i)))
                << lines[i].toStdString();
    }

    QTemporaryDir dir;
    // A throwaway AuditTrail with the same folder and prefix names the file the writer uses for
    // the current month. This relies on dir being declared first, since members initialise in
    // declaration order.
    const QString path = AuditTrail(dir.path() + "/logs", "qarn").fileFor(QDate::currentDate());
    FakeSender sender;
    // Held by unique_ptr so a test can destroy the writer in the middle of the test.
    std::unique_ptr<AuditWriter> writer =
        std::make_unique<AuditWriter>(dir.path() + "/logs", "qarn");
};

TEST_F(AuditWriterTest, OrdersWaitForTheDiskAndGoInTheOrderAsked) {
    writeRun(300);
    // Writing never sends: the orders wait for their group to come back.
    EXPECT_TRUE(sender.sent.isEmpty());
    // Without a QCoreApplication there is no event loop, so drain() is what delivers the sends.
    writer->drain();
    expectEveryOrderSentInTurnAfterItsLine(300);
}

TEST_F(AuditWriterTest, TheMessageLoopSendsTheOrdersAsTheirGroupsComeBack) {
    int argc = 1;
    char name[] = "audit_writer_test";
    char* argv[] = {name, nullptr};
    // With an application object present, the queued sends run from the message loop while waitFor
    // polls, and no drain() is called.
    QCoreApplication app(argc, argv);
    writeRun(300);
    // 200 is the number of entries among the 300 whose index is not divisible by three.
    ASSERT_TRUE(testsupport::waitFor([&] { return sender.sent.size() == 200; }));
    expectEveryOrderSentInTurnAfterItsLine(300);
}

// A disk the test holds back: each group waits at it until let through, so
// the test sees the moments between a group's arrival and its return.
class HeldDisk {
public:
    // Each call takes a turn number in arrival order and blocks until letThrough reaches that
    // turn. This stalls the writer's disk thread, so the test can act in between. Returning true
    // reports the group as written.
    bool put(const std::vector<AuditTrail::Stamped>& group) {
        std::unique_lock lock(mutex_);
        ++arrived_;
        const int turn = arrived_;
        changed_.notify_all();
        // wait releases the mutex while blocked, so letThrough and waitForArrivals can still take
        // it.
        changed_.wait(lock, [&] { return letThrough_ >= turn; });
        sizes_.push_back(int(group.size()));
        return true;
    }
    void letThrough(int groups) {
        const std::lock_guard lock(mutex_);
        letThrough_ = groups;
        changed_.notify_all();
    }
    bool waitForArrivals(int groups) {
        std::unique_lock lock(mutex_);
        // The wait is bounded at 20 seconds, so a writer that never hands over a group fails the
        // test instead of hanging it.
        return changed_.wait_for(lock, std::chrono::seconds(20),
                                 [&] { return arrived_ >= groups; });
    }
    std::vector<int> sizes() {
        const std::lock_guard lock(mutex_);
        return sizes_;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    int arrived_ = 0;
    int letThrough_ = 0;
    std::vector<int> sizes_;
};

TEST(AuditWriterHeld, AnOrderWaitsForItsOwnGroupNotJustAnEarlierOne) {
    int argc = 1;
    char name[] = "audit_writer_test";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QTemporaryDir dir;
    HeldDisk disk;
    QObject link;
    QStringList sent;
    // The fourth argument replaces the disk write with HeldDisk::put, while the clock stays the
    // real one.
    AuditWriter writer(dir.path(), "qarn", &QDateTime::currentDateTime,
                       [&](const auto& group) { return disk.put(group); });
    auto order = [&](const char* target) {
        writer.write({.event = AuditEvent::Write, .target = target}, &link,
                     [&sent, target] { sent << target; });
    };

    order("a");
    ASSERT_TRUE(disk.waitForArrivals(1)); // [a] is at the disk
    order("b");
    writer.write({.event = AuditEvent::Login, .user = "ana"});
    order("c");
    // Gives the loop a chance to run sends. Nothing may go while a's group is still held.
    QCoreApplication::processEvents();
    EXPECT_TRUE(sent.isEmpty()) << "sent before its entry was on disk";

    // Releases only the first group. b, the login and c arrived meanwhile and must wait for their
    // own group.
    disk.letThrough(1);
    ASSERT_TRUE(testsupport::waitFor([&] { return !sent.isEmpty(); }));
    ASSERT_TRUE(disk.waitForArrivals(2)); // [b, login, c] is at the disk
    QCoreApplication::processEvents();
    EXPECT_EQ(sent, QStringList{"a"}) << "b and c went with a's group";

    disk.letThrough(2);
    ASSERT_TRUE(testsupport::waitFor([&] { return sent.size() == 3; }));
    EXPECT_EQ(sent, (QStringList{"a", "b", "c"}));
    // The sizes show a alone, then b, the login and c written together as one group.
    EXPECT_EQ(disk.sizes(), (std::vector<int>{1, 3})) << "what waited went as one group";
}

TEST_F(AuditWriterTest, AnOrderWhoseLinkIsGoneIsDroppedAndTheRestStillGo) {
    QStringList sent;
    auto gone = std::make_unique<QObject>();
    writer->write({.event = AuditEvent::Write, .target = "a"}, &sender, [&] { sent << "a"; });
    writer->write({.event = AuditEvent::Write, .target = "b"}, gone.get(), [&] { sent << "b"; });
    writer->write({.event = AuditEvent::Write, .target = "c"}, &sender, [&] { sent << "c"; });
    // The link object is destroyed before the drain, so b's callback is skipped while a and c
    // still go.
    gone.reset();
    writer->drain();
    EXPECT_EQ(sent, (QStringList{"a", "c"}));
}

// The folder is blocked, so the write fails: the outcome hook receives false, yet the order is
// still sent.
TEST_F(AuditWriterTest, AnOrderThatCannotBeAuditedStillGoesAndTheFailureIsTold) {
    const QString logs = dir.path() + "/logs";
    testfiles::write(logs, "a file where the folder should be");
    QList<bool> outcomes;
    QStringList sent;
    writer->setOutcome([&](bool written) { outcomes << written; });
    writer->write({.event = AuditEvent::Write, .target = "a"}, &sender, [&] { sent << "a"; });
    writer->drain();
    EXPECT_EQ(sent, QStringList{"a"});
    EXPECT_EQ(outcomes, QList<bool>{false});

    ASSERT_TRUE(QFile::remove(logs));
    writer->write({.event = AuditEvent::Write, .target = "b"}, &sender, [&] { sent << "b"; });
    writer->drain();
    EXPECT_EQ(sent, (QStringList{"a", "b"}));
    EXPECT_EQ(outcomes, (QList<bool>{false, true}));
    // Only b's line exists, because a's line was never written and is not retried.
    EXPECT_EQ(lineCount(file()), 1);
}

TEST_F(AuditWriterTest, TheEndWritesAndSendsWhatIsStillWaiting) {
    writeRun(30);
    // Destroying the writer flushes everything: 30 lines reach the disk and 20 guarded sends run,
    // with no drain() or loop.
    writer.reset();
    EXPECT_EQ(sender.sent.size(), 20);
    EXPECT_EQ(lineCount(file()), 30);
}

} // namespace

} // namespace qarn
