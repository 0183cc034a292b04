#pragma once

#include "objects/TrendHistory.h"

#include <QObject>

#include <atomic>
#include <memory>
#include <vector>

class QThread;

namespace qarn {

// Reads a chart's history on a thread of its own, with connections of its
// own, so a long read or a data source that does not answer never holds the
// display. A new load makes the one still running moot (it is told to stop
// and never answers); destroying the loader stops and waits for its threads.
class TrendHistoryLoader : public QObject {
    Q_OBJECT
public:
    explicit TrendHistoryLoader(QObject* parent = nullptr);
    ~TrendHistoryLoader() override;

    void load(std::vector<PenHistorySource> sources, const QDateTime& from, const QDateTime& to);
    // Forgets the load under way: it stops and does not answer.
    void cancel();
    bool busy() const { return !threads_.empty(); }

signals:
    // The result travels by pointer: a day of ten pens is 14 MB.
    void loaded(std::shared_ptr<qarn::TrendHistoryResult> result);

private:
    std::vector<QThread*> threads_;
    std::shared_ptr<std::atomic_bool> cancelCurrent_;
    quint64 ticket_ = 0;
};

} // namespace qarn
