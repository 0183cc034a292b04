#include "history/HistoryExportRunner.h"

#include "history/HistoryWorkbook.h"

#include <QThread>

namespace qarn {

HistoryExportRunner::HistoryExportRunner(QObject* parent) : QObject(parent) {}

HistoryExportRunner::~HistoryExportRunner() {
    if (!thread_) return;
    cancelled_ = true;
    // What the thread still posts here is dropped with this object.
    thread_->wait();
    delete thread_;
}

bool HistoryExportRunner::start(const QString& path, std::shared_ptr<const HistoryResult> rows,
                                std::vector<bool> hidden, const QString& stamp) {
    if (thread_) return false;
    path_ = path;
    cancelled_ = false;
    const qsizetype total = rows->rowCount();
    thread_ = QThread::create(
        [this, path, stamp, total, rows = std::move(rows), hidden = std::move(hidden)]() mutable {
            QString error;
            {
                const ResultGrid grid(*rows, [&hidden](int column) {
                    return size_t(column) < hidden.size() && hidden[size_t(column)];
                });
                error = HistoryWorkbook::write(path, grid, stamp, [this, total](qsizetype written) {
                    QMetaObject::invokeMethod(
                        this, [this, written, total] { emit progress(written, total); },
                        Qt::QueuedConnection);
                    return !cancelled_;
                });
            }
            // The last hold on a big result is let go here, not on the asking thread.
            rows.reset();
            QMetaObject::invokeMethod(
                this, [this, error] { finish(error); }, Qt::QueuedConnection);
        });
    thread_->setObjectName(QStringLiteral("history-export"));
    thread_->start();
    return true;
}

void HistoryExportRunner::finish(const QString& error) {
    // The thread posted this as its last act: it is ending, if not gone.
    thread_->wait();
    delete thread_;
    thread_ = nullptr;
    emit finished(path_, error);
}

} // namespace qarn
