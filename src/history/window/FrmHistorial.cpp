/*
 * Builds the alarm history window and drives its two background jobs. The constructor lays out the
 * date pickers, a stacked table/tree view and the status bar, and wires the query and export
 * runners to the window. It then loads the settings, opens the connection and starts the first
 * query. Every query starts in Cargar_Historicos, with its text rebuilt from the shared history
 * settings. The runner's progress and first-rows signals update the window early, and showOutcome
 * installs the final result or keeps the earlier rows. An export takes the grid's shared result
 * and the column visibility at the moment it is asked for, and showExported reports how it ended.
 */
#include "history/window/FrmHistorial.h"

#include "core/Idiomas.h"
#include "history/HistoryQuery.h"
#include "history/HistorySettings.h"
#include "history/HistoryTableModel.h"
#include "history/HistoryTreeModel.h"
#include "history/HistoryWorkbook.h"
#include "history/window/FrmConsultasSQL.h"

#include <QCloseEvent>
#include <QDateTimeEdit>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStandardPaths>
#include <QStatusBar>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

namespace qarn {

namespace {

// MnuExportar and closeEvent both use this text, so the two refusals name the running export's
// path in the same words.
QString exportRunningMessage(const QString& path) {
    return QStringLiteral("Espere a que termine la exportacion a ") + path;
}

// Both pickers get the same format with seconds and a calendar popup. The object name is what
// lookups by name, such as findChild, match.
QDateTimeEdit* picker(QWidget* parent, const char* name) {
    auto* p = new QDateTimeEdit(parent);
    p->setObjectName(QString::fromLatin1(name));
    p->setDisplayFormat(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    p->setCalendarPopup(true);
    return p;
}

} // namespace

// The dialogs() helper reads context_, so Context is moved in before anything below shows a box.
FrmHistorial::FrmHistorial(Context context, QWidget* parent)
    : QMainWindow(parent), context_(std::move(context)) {
    setObjectName(QStringLiteral("FrmHistorial"));
    setWindowTitle(QStringLiteral("Historico de alarmas"));
    setWindowIcon(context_.icon);

    // Each menu entry is a plain action that calls its slot when triggered; there are no submenus.
    auto* refresh =
        menuBar()->addAction(QStringLiteral("Actualizar"), this, &FrmHistorial::MnuRefresh);
    refresh->setObjectName(QStringLiteral("MnuRefresh"));
    auto* configure =
        menuBar()->addAction(QStringLiteral("Configurar"), this, &FrmHistorial::MnuConfigurar);
    configure->setObjectName(QStringLiteral("MnuConfigurar"));
    auto* exportAction =
        menuBar()->addAction(QStringLiteral("Exportar"), this, &FrmHistorial::MnuExportar);
    exportAction->setObjectName(QStringLiteral("MnuExportar"));

    auto* central = new QWidget(this);
    auto* pickers = new QHBoxLayout;
    DTPicker1 = picker(central, "DTPicker1");
    DTPicker2 = picker(central, "DTPicker2");
    pickers->addWidget(new QLabel(QStringLiteral("Desde"), central));
    pickers->addWidget(DTPicker1);
    pickers->addWidget(new QLabel(QStringLiteral("Hasta"), central));
    pickers->addWidget(DTPicker2);
    pickers->addStretch();

    // The grid and the tree share one place; only one shows.
    views_ = new QStackedWidget(central);
    DT_Grid = new QTableView(views_);
    DT_Grid->setObjectName(QStringLiteral("DT_Grid"));
    // The models are parented to the window, not to the views, so they live exactly as long as the
    // window does.
    gridModel_ = new HistoryTableModel(this);
    DT_Grid->setModel(gridModel_);
    DT_Grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    // The row height follows the font: a font 14 pixels high gives rows 20 pixels high.
    DT_Grid->verticalHeader()->setDefaultSectionSize(DT_Grid->fontMetrics().height() + 6);
    TreeViewHistorial = new QTreeView(views_);
    TreeViewHistorial->setObjectName(QStringLiteral("TreeViewHistorial"));
    TreeViewHistorial->setHeaderHidden(true);
    TreeViewHistorial->setUniformRowHeights(true);
    treeModel_ = new HistoryTreeModel(this);
    TreeViewHistorial->setModel(treeModel_);
    views_->addWidget(DT_Grid);
    views_->addWidget(TreeViewHistorial);

    auto* layout = new QVBoxLayout(central);
    layout->addLayout(pickers);
    layout->addWidget(views_);
    setCentralWidget(central);

    status_ = new QLabel(this);
    status_->setObjectName(QStringLiteral("StatusLine"));
    progress_ = new QProgressBar(this);
    progress_->setRange(0, 0); // how many rows will come is not known
    progress_->setMaximumWidth(120);
    progress_->hide();
    exportProgress_ = new QProgressBar(this);
    exportProgress_->setObjectName(QStringLiteral("ExportProgress"));
    // %v and %m are QProgressBar placeholders for the value and the maximum. The maximum is set
    // per export in MnuExportar, so with 1200 rows the bar reads "Exportando: 300 de 1200 filas".
    exportProgress_->setFormat(QStringLiteral("Exportando: %v de %m filas"));
    exportProgress_->setMinimumWidth(220);
    exportProgress_->hide();
    statusBar()->addWidget(status_, 1);
    statusBar()->addPermanentWidget(progress_);
    statusBar()->addPermanentWidget(exportProgress_);

    // With this as the context object, each lambda is disconnected when the window is destroyed.
    connect(&runner_, &HistoryQueryRunner::progress, this, [this](qsizetype rows) {
        status_->setText(QStringLiteral("Consultando... %1 filas").arg(rows));
    });
    connect(&runner_, &HistoryQueryRunner::firstRows, this,
            [this](const std::shared_ptr<HistoryResult>& first) {
                // The rows are moved out of the shared object, not copied.
                gridModel_->showFirstRows(std::move(*first));
                emit firstRowsShown();
            });
    connect(&runner_, &HistoryQueryRunner::finished, this, &FrmHistorial::showOutcome);
    connect(&exporter_, &HistoryExportRunner::progress, this,
            [this](qsizetype written, qsizetype total) {
                exportProgress_->setValue(int(written));
                // Once every row is written, the status line switches from the row count to the
                // saving message.
                if (written == total)
                    status_->setText(QStringLiteral("Guardando ") + exporter_.path());
            });
    connect(&exporter_, &HistoryExportRunner::finished, this, &FrmHistorial::showExported);

    resize(900, 600);
    AplicarIdioma(this);

    HistorySettings& s = historySettings();
    // The settings are loaded before the pickers are set from them, so the first query runs on the
    // saved range.
    CargarConfiguracionHistoricos(s, context_.projectFolder);
    const ConnectionOutcome opened = AbrirConexionHistoricos(connection_);
    // A failed open only shows a box; the window is still built and the first query still starts.
    if (!opened.opened) dialogs().critical(opened.message);
    DTPicker1->setDateTime(s.desde);
    DTPicker2->setDateTime(s.hasta);
    Cargar_Historicos();
}

FrmHistorial::~FrmHistorial() = default;

// Only the query runner is checked here; a running export is reported by exporting().
bool FrmHistorial::busy() const {
    return runner_.busy();
}

QString FrmHistorial::statusText() const {
    return status_->text();
}

void FrmHistorial::MnuRefresh() {
    HistorySettings& s = historySettings();
    // The pickers are copied into the shared settings first, because Cargar_Historicos builds the
    // query from the settings, not from the pickers.
    s.desde = DTPicker1->dateTime();
    s.hasta = DTPicker2->dateTime();
    Cargar_Historicos();
}

void FrmHistorial::MnuConfigurar() {
    HistorySettings& s = historySettings();
    // An unset variableNames function gives the dialog an empty list.
    const QStringList variables = context_.variableNames ? context_.variableNames() : QStringList();
    FrmConsultasSQL dialog(s, context_.projectFolder, variables, dialogs(), this);
    // The dialog's result is not checked: the query is rebuilt and run again whether it was
    // accepted or cancelled.
    dialog.exec();
    s.consulta = ConstruirConsultaHistoricos(s);
    // The pickers are reset from the settings, which the dialog was given and may have changed.
    DTPicker1->setDateTime(s.desde);
    DTPicker2->setDateTime(s.hasta);
    Cargar_Historicos();
}

void FrmHistorial::Cargar_Historicos() {
    HistorySettings& s = historySettings();
    s.consulta = ConstruirConsultaHistoricos(s);
    // Only the tree view needs the root header and the alarm texts. The grid gets nullopt and an
    // empty AlarmTexts, so the texts are read only for a tree.
    const bool tree = s.Tipo_VISTA == QLatin1String(HistorySettings::kViewTree);
    // The chosen view is switched in before the run, so it is on screen while rows arrive.
    showView();
    status_->setText(QStringLiteral("Consultando..."));
    progress_->show();
    // The rows-so-far label and the busy bar stay up until showOutcome handles the finished
    // signal.
    runner_.run(connection_.dataSourceName(), s.consulta,
                tree ? std::optional<QString>(s.Cabecera_De_La_Raiz) : std::nullopt,
                tree ? AlarmTexts::read() : AlarmTexts());
}

void FrmHistorial::showView() {
    const bool tree = historySettings().Tipo_VISTA == QLatin1String(HistorySettings::kViewTree);
    // The cast gives both branches of the conditional the type QWidget*.
    views_->setCurrentWidget(tree ? static_cast<QWidget*>(TreeViewHistorial) : DT_Grid);
}

void FrmHistorial::showOutcome(const std::shared_ptr<HistoryQueryOutcome>& outcome) {
    // The busy bar is hidden on both the failure path and the success path.
    progress_->hide();
    if (!outcome->ok) {
        // The rows shown before stay, and the operator is told why nothing new came.
        gridModel_->restoreKept();
        status_->setText(QStringLiteral("La consulta fallo: ") + outcome->error.description);
        emit loaded(false);
        return;
    }
    // The count is taken before the result is moved into the model.
    const qsizetype rows = outcome->result.rowCount();
    // firstRowsSent tells the model whether it already holds the first rows delivered by
    // firstRows.
    gridModel_->setResult(std::move(outcome->result), outcome->firstRowsSent);
    // Without a tree the model is set to an empty tree, so a tree from an earlier query does not
    // linger.
    if (outcome->tree)
        treeModel_->setTree(std::move(*outcome->tree));
    else
        treeModel_->setTree({});
    // The view is chosen again from the current settings once the result is in place.
    showView();
    status_->setText(QStringLiteral("%1 filas").arg(rows));
    emit loaded(true);
}

// The checks run in this order: an export already running, a query still streaming, no rows, then
// the file dialog. Each one returns before anything is started.
void FrmHistorial::MnuExportar() {
    if (exporter_.busy()) {
        dialogs().information(exportRunningMessage(exporter_.path()));
        return;
    }
    // Only the first rows of the query are in yet: the workbook waits for all.
    if (gridModel_->showingFirstRows()) {
        status_->setText(QStringLiteral("Espere a que termine la consulta para exportar"));
        return;
    }
    // The count is taken before the file dialog opens; it also becomes the export bar's maximum.
    const qsizetype rows = gridModel_->rowCount();
    if (rows == 0) {
        dialogs().information(QString::fromLatin1(HistoryWorkbook::kNoRowsMessage));
        return;
    }
    // The proposed file lies in the user's documents folder, and its name is built from today's
    // date.
    const QString proposed = HistoryWorkbook::defaultPath(
        QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation), QDate::currentDate());
    const QString path = dialogs().saveFile(proposed);
    // An empty path means the dialog was cancelled.
    if (path.isEmpty()) return;
    // The rows and columns as shown now; a query or a column hidden meanwhile
    // does not change the report.
    std::vector<bool> hidden;
    // There is one flag per model column, in column order.
    for (int c = 0; c < gridModel_->columnCount(); ++c)
        hidden.push_back(DT_Grid->isColumnHidden(c));
    // The exporter is handed the shared result rather than the model, and the time stamp is fixed
    // when the export is asked for.
    exporter_.start(path, gridModel_->sharedResult(), std::move(hidden),
                    HistoryWorkbook::stampText(QDateTime::currentDateTime()));
    status_->setText(QStringLiteral("Exportando a ") + path);
    // QProgressBar takes an int, so the row count is narrowed here.
    exportProgress_->setRange(0, int(rows));
    exportProgress_->setValue(0);
    exportProgress_->show();
}

void FrmHistorial::showExported(const QString& path, const QString& error) {
    exportProgress_->hide();
    // An empty error string means the workbook was saved; only then is it handed to the desktop to
    // open.
    if (!error.isEmpty()) {
        status_->setText(error);
        emit exported(false);
        return;
    }
    status_->setText(QStringLiteral("Exportado a ") + path);
    dialogs().open(path);
    emit exported(true);
}

// A running query does not block the close; only a running export does.
void FrmHistorial::closeEvent(QCloseEvent* event) {
    if (exporter_.busy()) {
        dialogs().information(exportRunningMessage(exporter_.path()));
        // Ignoring the event keeps the window open, and the settings are not saved on that
        // attempt.
        event->ignore();
        return;
    }
    // The settings, including the last range and query, are saved only when the close goes ahead.
    GuardarConfiguracionHistoricos(historySettings(), context_.projectFolder);
    QMainWindow::closeEvent(event);
}

} // namespace qarn
