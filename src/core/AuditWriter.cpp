#include "core/AuditWriter.h"

namespace qarn {

AuditWriter::AuditWriter(QString folder, QString executableName, Clock clock, Disk disk)
    : trail_(std::move(folder), std::move(executableName)), clock_(std::move(clock)),
      disk_(disk ? std::move(disk)
                 : Disk([this](const auto& group) { return trail_.appendGroup(group); })),
      thread_([this] { run(); }) {}

AuditWriter::~AuditWriter() {
    drain();
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    wake_.notify_one();
    thread_.join();
}

void AuditWriter::write(const AuditEntry& entry, const QObject* receiver, Send send) {
    const quint64 number = ++submitted_;
    {
        const std::lock_guard lock(mutex_);
        waiting_.push_back({entry, clock_()});
    }
    wake_.notify_one();
    if (send) orders_.push_back({number, receiver, std::move(send)});
}

void AuditWriter::drain() {
    // Sending an order may write entries of its own (one refused as its link
    // fell): those are waited for too.
    for (;;) {
        {
            std::unique_lock lock(mutex_);
            finished_.wait(lock, [this] { return done_ == submitted_; });
        }
        deliver();
        const std::lock_guard lock(mutex_);
        if (done_ == submitted_ && groups_.empty()) return;
    }
}

void AuditWriter::run() {
    std::unique_lock lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stopping_ || !waiting_.empty(); });
        if (waiting_.empty()) return; // stopping, and nothing left behind
        // Everything that queued while the last group was syncing goes in
        // this one: the busier the station, the bigger the groups.
        std::vector<AuditTrail::Stamped> group;
        group.swap(waiting_);
        taken_ += group.size();
        const quint64 last = taken_;
        lock.unlock();
        const bool written = disk_(group);
        lock.lock();
        groups_.push_back({last, written});
        done_ = last;
        finished_.notify_all();
        QMetaObject::invokeMethod(
            &home_, [this] { deliver(); }, Qt::QueuedConnection);
    }
}

void AuditWriter::deliver() {
    // Orders are taken one at a time from the front: sending one may pump the
    // message loop and deliver the next group inside it, and the order still holds.
    for (;;) {
        Group group{};
        {
            const std::lock_guard lock(mutex_);
            if (groups_.empty()) return;
            group = groups_.front();
            groups_.pop_front();
        }
        if (outcome_) outcome_(group.written);
        while (!orders_.empty() && orders_.front().number <= group.last) {
            const Order order = std::move(orders_.front());
            orders_.pop_front();
            if (order.receiver) order.send();
        }
    }
}

} // namespace qarn
