/*
 * Runs history queries on a dedicated thread. run() posts a job to a Worker that lives on that
 * thread and keeps its ODBC connection. Each job carries a ticket and a shared cancel flag.
 * Progress, the first piece of rows and the outcome are queued back to the runner's thread. There,
 * answers whose ticket is no longer the latest are dropped. The destructor cancels the running job
 * and blocks until the worker is deleted on its own thread.
 */
#include "history/HistoryQueryRunner.h"

#include <QPointer>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

namespace qarn {

// Lives on the runner's thread and owns that thread's connection.
class HistoryQueryRunner::Worker : public QObject {
public:
    OdbcConnection connection;

    HistoryQueryOutcome runQuery(const QString& dsn, const QString& sql,
                                 const std::atomic_bool& cancelled,
                                 const std::function<void(const HistoryResult&)>& progress) {
        HistoryQueryOutcome out;
        // The open connection is reused unless it is closed or was made for another data-source
        // name.
        if (!connection.isOpen() || connection.dataSourceName() != dsn) {
            if (!connection.open(dsn)) {
                out.error = connection.lastError();
                // Closing after a failed open makes the next query try to open again.
                connection.close();
                return out;
            }
        }
        QSqlQuery query(connection.database());
        // Rows are read once, front to back: the driver need not keep them.
        query.setForwardOnly(true);
        if (!query.exec(sql)) {
            out.error = OdbcConnection::errorFrom(query.lastError());
            // When the driver reports no error detail, the SQL text becomes the description, so
            // the failure still says something.
            if (!out.error.isError()) out.error = {DatabaseError::kProviderError, sql};
            // A connection that broke is made again on the next query.
            query = QSqlQuery();
            if (!connection.database().isOpen()) connection.close();
            return out;
        }
        // readHistoryResult answers false only when the cancel flag stopped the reading.
        out.ok = readHistoryResult(query, out.result, progress, &cancelled);
        if (!out.ok) out.error = {DatabaseError::kProviderError, QStringLiteral("cancelled")};
        return out;
    }
};

// The worker has no parent so that it can be moved to the thread. The destructor deletes it
// explicitly.
HistoryQueryRunner::HistoryQueryRunner(QObject* parent)
    : QObject(parent), thread_(new QThread(this)), worker_(new Worker) {
    thread_->setObjectName(QStringLiteral("history-query"));
    worker_->moveToThread(thread_);
    thread_->start();
}

HistoryQueryRunner::~HistoryQueryRunner() {
    // This stops a running read at its next 1,024-row check, so the blocking call below does not
    // wait for the whole result.
    if (cancelCurrent_) *cancelCurrent_ = true;
    // The connection belongs to the worker's thread and is closed there,
    // after the query in hand (told to stop) has returned.
    Worker* worker = worker_;
    // The call blocks until the worker's thread has run the deletion, which happens after any job
    // in hand returns. The connection is therefore closed on the thread that owns it.
    QMetaObject::invokeMethod(
        worker_, [worker] { delete worker; }, Qt::BlockingQueuedConnection);
    thread_->quit();
    thread_->wait();
}

void HistoryQueryRunner::run(const QString& dataSourceName, const QString& sql,
                             std::optional<QString> treeGrouping, AlarmTexts texts) {
    // The query still running is told to stop before the new flag replaces the old one.
    if (cancelCurrent_) *cancelCurrent_ = true;
    cancelCurrent_ = std::make_shared<std::atomic_bool>(false);
    // Answers posted by earlier jobs carry smaller tickets, and the checks on the receiving side
    // drop them.
    const quint64 ticket = ++ticket_;
    busy_ = true;
    QPointer<HistoryQueryRunner> self(this);
    auto cancelled = cancelCurrent_;
    Worker* worker = worker_;
    QMetaObject::invokeMethod(
        worker_,
        [=, texts = std::move(texts)] {
            // A job superseded before its turn on the thread does no work.
            if (*cancelled) return;
            // The table view's first screen need not wait for the rest; the
            // tree is built from every row, so it gets no first piece.
            bool firstRowsSent = false;
            // The report lambda is only called during runQuery below, while firstRowsSent is still
            // alive on this stack.
            auto report = [self, ticket, &firstRowsSent,
                           wantsFirstRows = !treeGrouping](const HistoryResult& sofar) {
                if (!self) return;
                const qsizetype rows = sofar.rowCount();
                std::shared_ptr<HistoryResult> first;
                // Progress comes every 1,024 rows, so the piece goes out at the first call. A
                // result of fewer than 1,024 rows only gets the final call and no piece.
                if (wantsFirstRows && !firstRowsSent && rows >= kFirstPiece) {
                    firstRowsSent = true;
                    first = std::make_shared<HistoryResult>();
                    first->columns = sofar.columns;
                    // These rows are copied because the worker keeps appending to the result while
                    // this piece crosses threads.
                    first->rows.assign(sofar.rows.begin(), sofar.rows.begin() + kFirstPiece);
                }
                QMetaObject::invokeMethod(
                    self.data(),
                    [self, ticket, rows, first] {
                        if (!self || self->ticket_ != ticket) return;
                        if (first) emit self->firstRows(first);
                        emit self->progress(rows);
                    },
                    Qt::QueuedConnection);
            };
            // The outcome is shared so the finished signal hands it over without copying the rows.
            auto outcome = std::make_shared<HistoryQueryOutcome>(
                worker->runQuery(dataSourceName, sql, *cancelled, report));
            outcome->firstRowsSent = firstRowsSent;
            // No tree is built for a failed or cancelled query.
            if (outcome->ok && treeGrouping && !*cancelled)
                outcome->tree = buildHistoryTree(outcome->result, *treeGrouping, texts);
            if (!self) return;
            QMetaObject::invokeMethod(
                self.data(),
                [self, ticket, outcome] {
                    if (!self || self->ticket_ != ticket) return;
                    // Only the latest ticket clears busy_, so busy() stays true while a
                    // superseding query runs.
                    self->busy_ = false;
                    emit self->finished(outcome);
                },
                Qt::QueuedConnection);
        },
        Qt::QueuedConnection);
}

} // namespace qarn
