#pragma once

#include "core/AuditTrail.h"

#include <QObject>
#include <QPointer>

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace qarn {

// The audit trail written off the GUI thread, with group commit.
//
// A sync to disk costs milliseconds; an operator station sending a thousand
// orders a second cannot wait for one per order on the thread that draws the
// screens. So `write` stamps the entry, hands it to the writer thread and
// returns. The writer appends every entry waiting, syncs once for all of
// them, and hands the group back; only then, on the thread that made this
// writer, the group's orders are sent, in the order they were asked. An order
// thus never goes on the wire before its line is on disk, and none overtakes
// another.
//
// The only thread in the station besides the GUI thread: it touches the file
// and nothing else, and meets the GUI thread at one queue.
class AuditWriter {
public:
    using Clock = std::function<QDateTime()>;
    using Send = std::function<void()>;
    // A group came back from the disk: written or not, before its orders go.
    using Outcome = std::function<void(bool written)>;
    // What puts a group on disk, on the writer thread; the trail's own
    // unless a test holds the disk back.
    using Disk = std::function<bool(const std::vector<AuditTrail::Stamped>& group)>;

    AuditWriter(QString folder, QString executableName, Clock clock = &QDateTime::currentDateTime,
                Disk disk = {});
    // What is waiting is written and its orders sent first.
    ~AuditWriter();
    AuditWriter(const AuditWriter&) = delete;
    AuditWriter& operator=(const AuditWriter&) = delete;

    void setOutcome(Outcome outcome) { outcome_ = std::move(outcome); }

    // Stamps the entry now and queues it. `send`, when given, runs once the
    // entry's group is on disk (or failed to get there: the order still
    // goes), unless `receiver`, the object it sends through, is gone by then.
    void write(const AuditEntry& entry, const QObject* receiver = nullptr, Send send = {});

    // Waits until every entry written so far, and any its orders wrote as
    // they went, is on disk and has sent its order: before a log-off, a cut
    // of the link or the station's end.
    void drain();

    QString fileFor(const QDate& date) const { return trail_.fileFor(date); }

private:
    struct Order {
        quint64 number;
        QPointer<const QObject> receiver;
        Send send;
    };
    struct Group {
        quint64 last; // the number of its last entry
        bool written;
    };

    void run();     // the writer thread
    void deliver(); // the creator's thread: groups back from the disk

    AuditTrail trail_; // the writer thread's alone once it runs
    Clock clock_;
    Disk disk_;
    QObject home_; // lives on the creator's thread, where orders are sent

    std::mutex mutex_;
    std::condition_variable wake_;             // entries waiting, or the end
    std::condition_variable finished_;         // a group is back
    std::vector<AuditTrail::Stamped> waiting_; // guarded by mutex_
    std::deque<Group> groups_;                 // guarded by mutex_
    quint64 taken_ = 0;                        // guarded: entries handed to the disk
    quint64 done_ = 0;                         // guarded: entries back from it
    bool stopping_ = false;                    // guarded

    // The creator's thread alone.
    quint64 submitted_ = 0;
    std::deque<Order> orders_;
    Outcome outcome_;

    std::thread thread_; // last: it starts once everything above is built
};

} // namespace qarn
