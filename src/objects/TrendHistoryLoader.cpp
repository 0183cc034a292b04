#include "objects/TrendHistoryLoader.h"

#include <QThread>

#include <algorithm>

#include <malloc.h>

namespace qarn {

TrendHistoryLoader::TrendHistoryLoader(QObject* parent) : QObject(parent) {
    qRegisterMetaType<std::shared_ptr<qarn::TrendHistoryResult>>();
}

TrendHistoryLoader::~TrendHistoryLoader() {
    cancel();
    for (QThread* thread : threads_) {
        thread->wait();
        delete thread;
    }
}

void TrendHistoryLoader::cancel() {
    if (cancelCurrent_) cancelCurrent_->store(true);
    cancelCurrent_.reset();
    ++ticket_;
}

void TrendHistoryLoader::load(std::vector<PenHistorySource> sources, const QDateTime& from,
                              const QDateTime& to) {
    cancel();
    auto cancelled = std::make_shared<std::atomic_bool>(false);
    cancelCurrent_ = cancelled;
    const quint64 ticket = ticket_;
    QThread* thread = QThread::create([this, sources = std::move(sources), from, to, cancelled,
                                       ticket] {
        auto result =
            std::make_shared<TrendHistoryResult>(readTrendHistory(sources, from, to, cancelled.get()));
        // Drivers read a result into memory of their own before handing it
        // over (SQLite's as text, tens of MB for a day of ten pens); freed,
        // it would stay with this thread's heap for good.
        malloc_trim(0);
        if (cancelled->load()) return;
        QMetaObject::invokeMethod(
            this,
            [this, result, ticket] {
                if (ticket == ticket_) emit loaded(result);
            },
            Qt::QueuedConnection);
    });
    threads_.push_back(thread);
    connect(thread, &QThread::finished, this, [this, thread] {
        threads_.erase(std::remove(threads_.begin(), threads_.end(), thread), threads_.end());
        thread->deleteLater();
    });
    thread->start();
}

} // namespace qarn
