#pragma once

#include "history/HistoryExportRunner.h"
#include "history/HistoryQueryRunner.h"
#include "history/OdbcConnection.h"
#include "history/window/HistoryDialogs.h"

#include <QIcon>
#include <QMainWindow>

#include <functional>
#include <memory>

class QDateTimeEdit;
class QLabel;
class QProgressBar;
class QStackedWidget;
class QTableView;
class QTreeView;

namespace qarn {

class HistoryTableModel;
class HistoryTreeModel;

// The alarm history window: one query over the history table for a time
// range, shown as a table (DT_Grid) or as a tree (TreeViewHistorial), with
// the settings dialog and the export to a workbook. Queries run off the GUI
// thread; while one runs the status line counts the rows read, the table
// view shows the first rows of a long one at once and the rest as it comes,
// and a query that fails leaves the rows shown before in place and says so
// there. The export to a workbook is written off the GUI thread too, from
// the rows shown when it was asked for, with rows written of all in the
// status bar; while it runs a second export, and closing the window, are
// refused with a box that says why (a close would lose the report, or leave
// it unopened).
class FrmHistorial : public QMainWindow {
    Q_OBJECT
public:
    struct Context {
        // The open project's folder, with its trailing separator.
        QString projectFolder;
        // The variable table's names, for the settings dialog's filter.
        std::function<QStringList()> variableNames;
        // The alarm monitor window's icon.
        QIcon icon;
        // Boxes, file dialog and opener; null: the desktop's own.
        HistoryDialogs* dialogs = nullptr;
    };

    explicit FrmHistorial(Context context, QWidget* parent = nullptr);
    ~FrmHistorial() override;

    // The commands of the menu.
    void MnuRefresh();
    void MnuConfigurar();
    void MnuExportar();
    void Cargar_Historicos();

    // Whether a query is still running.
    bool busy() const;
    // Whether an export is still being written.
    bool exporting() const { return exporter_.busy(); }
    QString statusText() const;
    HistoryTableModel* gridModel() const { return gridModel_; }
    HistoryTreeModel* treeModel() const { return treeModel_; }

signals:
    // A query answered (well or not) and the view shows what it has.
    void loaded(bool ok);
    // The table view shows the first rows of a long query still running.
    void firstRowsShown();
    // An export ended: saved (and handed to the desktop to open) or not.
    void exported(bool ok);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void showOutcome(const std::shared_ptr<HistoryQueryOutcome>& outcome);
    void showView();
    void showExported(const QString& path, const QString& error);
    HistoryDialogs& dialogs() { return context_.dialogs ? *context_.dialogs : desktopDialogs_; }

    Context context_;
    DesktopHistoryDialogs desktopDialogs_{this};
    OdbcConnection connection_;
    HistoryQueryRunner runner_;
    HistoryExportRunner exporter_;

    QDateTimeEdit* DTPicker1 = nullptr;
    QDateTimeEdit* DTPicker2 = nullptr;
    QStackedWidget* views_ = nullptr;
    QTableView* DT_Grid = nullptr;
    QTreeView* TreeViewHistorial = nullptr;
    QLabel* status_ = nullptr;
    QProgressBar* progress_ = nullptr;
    QProgressBar* exportProgress_ = nullptr;
    HistoryTableModel* gridModel_ = nullptr;
    HistoryTreeModel* treeModel_ = nullptr;
};

} // namespace qarn
