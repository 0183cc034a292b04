#pragma once

#include "alarms/AlarmSettings.h"
#include "history/HistoryResult.h"
#include "history/HistoryTree.h"
#include "history/OdbcConnection.h"

#include <QObject>
#include <QString>

#include <atomic>
#include <memory>
#include <optional>

class QThread;

namespace qarn {

// What one history query gave: the rows, and the tree built from them when
// one was asked for; or the failure.
struct HistoryQueryOutcome {
    bool ok = false;
    DatabaseError error;
    HistoryResult result;
    std::optional<HistoryTree> tree;
    // Its first rows were handed out before (firstRows): the result starts
    // with them.
    bool firstRowsSent = false;
};

// Runs history queries on a thread of its own, with a connection of its own
// to the data source, so that a long query never freezes the window that
// asked: the rows are read there in pieces, with a progress count, and the
// tree is built there too. The answer comes back as a signal on the asking
// thread. A query for the table view that goes on past its first piece of
// rows hands that piece out at once, so that the view can show a first
// screen while the rest is read. A new query makes the one still running
// moot: it is told to stop, and only the latest query is answered.
class HistoryQueryRunner : public QObject {
    Q_OBJECT
public:
    explicit HistoryQueryRunner(QObject* parent = nullptr);
    ~HistoryQueryRunner() override;

    // Runs `sql` on the data source; with a grouping, also builds the tree of
    // the rows ("Cabecera_Por_..."), with `texts` for the details.
    void run(const QString& dataSourceName, const QString& sql,
             std::optional<QString> treeGrouping = std::nullopt, AlarmTexts texts = {});
    bool busy() const { return busy_; }

    // The rows in the piece handed out first.
    static constexpr qsizetype kFirstPiece = 1024;

signals:
    void progress(qsizetype rows);
    // The first piece of a long table query, before `finished`.
    void firstRows(std::shared_ptr<qarn::HistoryResult> rows);
    // The outcome travels by pointer so that big results are never copied.
    void finished(std::shared_ptr<qarn::HistoryQueryOutcome> outcome);

private:
    class Worker;
    QThread* thread_ = nullptr;
    Worker* worker_ = nullptr;
    quint64 ticket_ = 0;
    std::shared_ptr<std::atomic_bool> cancelCurrent_;
    bool busy_ = false;
};

} // namespace qarn
