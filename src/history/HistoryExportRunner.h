#pragma once

#include "history/HistoryResult.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <vector>

class QThread;

namespace qarn {

// Writes a history result to a workbook (HistoryWorkbook) on a thread of its
// own, so that the window that asked stays responsive through the seconds a
// big export takes. The rows are handed over shared, not copied: the export
// and the window only read them, and a later query that replaces the
// window's rows leaves the exported ones alive until the export ends. One
// export at a time; its progress and its end come back as signals on the
// asking thread. Destroying the runner stops an export still running, waits
// for its thread and removes the half-written file.
class HistoryExportRunner : public QObject {
    Q_OBJECT
public:
    explicit HistoryExportRunner(QObject* parent = nullptr);
    ~HistoryExportRunner() override;

    // Starts writing `rows` to `path`, leaving out the columns marked in
    // `hidden`; false, and nothing started, while an export still runs.
    bool start(const QString& path, std::shared_ptr<const HistoryResult> rows,
               std::vector<bool> hidden, const QString& stamp);
    bool busy() const { return thread_ != nullptr; }
    // Where the export running (or the last one) writes.
    QString path() const { return path_; }

signals:
    // Rows written of all the rows; once all are written, the file is being
    // compressed and saved.
    void progress(qsizetype written, qsizetype total);
    // The export ended: `error` is empty when the workbook is saved at `path`.
    void finished(QString path, QString error);

private:
    void finish(const QString& error);

    QThread* thread_ = nullptr;
    std::atomic_bool cancelled_ = false;
    QString path_;
};

} // namespace qarn
