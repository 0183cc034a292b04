/*
 * Holds the script error list window and the static logic that decides which instance gets
 * reports. Every entry goes in through AgregarAListNumerado: AgregarAList and reportError pass
 * empty viewer fields. Entries repeating an origin, description and code are skipped, and new ones
 * may play a sound; activating an entry opens FrmMostrarCodigo on its hidden columns. reporting(),
 * newReportingInstance() and defaultInstance() create windows only through makeWindow, which
 * records them so they are deleted when the application quits. releaseWhenUnreachable deletes a
 * replaced reporting window once no display holds it, and reporter() forwards each report to
 * whichever window is reporting at that moment.
 */
#include "script/window/FrmErrores.h"

#include "core/Configuracion.h"
#include "core/Paths.h"
#include "core/ProgramFolder.h"
#include "platform/MediaPlayer.h"
#include "script/window/FrmMostrarCodigo.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPointer>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace qarn {

namespace {

// Indices for setText, text and the header labels, in that order; Linea and everything after it
// are hidden and only feed the viewer, so createColumns relies on them staying last and
// ColumnCount staying the count (nine).
enum Column {
    Fecha,
    Origen,
    Descripcion,
    Codigo,
    Linea,
    APartir,
    CodAux,
    Desde,
    Largo,
    ColumnCount
};

// Scripts read and set these boxes as check boxes always were: Value 0 or 1.
class ScriptCheckBox : public QCheckBox {
    Q_OBJECT
    Q_PROPERTY(int Value READ value WRITE setValue)
public:
    using QCheckBox::QCheckBox;
    // setValue(5) ticks the box, and value() then reads 1, never 5.
    int value() const { return isChecked() ? 1 : 0; }
    void setValue(int value) { setChecked(value != 0); }
};

// The windows the static accessors make. Top-level windows must be gone
// before the application object is, so they are deleted when it is about to
// quit; a report after that simply makes a new one.
QList<QPointer<FrmErrores>>& madeWindows() {
    // Allocated once and never freed, so no destructor runs on it during static destruction.
    static auto* windows = new QList<QPointer<FrmErrores>>();
    return *windows;
}

FrmErrores* makeWindow() {
    QList<QPointer<FrmErrores>>& windows = madeWindows();
    static bool hooked = false;
    // The quit hook is only connected once an application object exists; windows made earlier are
    // still listed and get it on a later call.
    if (!hooked && QCoreApplication::instance()) {
        hooked = true;
        QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, [] {
            // The shared list is emptied before deleting, so a makeWindow after quit starts a
            // fresh list; entries already deleted hold null, and deleting null does nothing.
            const QList<QPointer<FrmErrores>> made = std::exchange(madeWindows(), {});
            for (const QPointer<FrmErrores>& window : made)
                delete window.data();
        });
    }
    // Drops entries whose windows were deleted already (deleteLater, delete on close), so the list
    // does not grow with every display reload.
    windows.removeAll(QPointer<FrmErrores>());
    auto* window = new FrmErrores();
    windows.append(window);
    return window;
}

// A QPointer, so it reads null once that window is deleted and reporting() then makes a new one.
QPointer<FrmErrores>& reportingWindow() {
    static QPointer<FrmErrores> window;
    return window;
}

// Looks up the reporting window on each call instead of holding one, so it stays valid when
// newReportingInstance replaces the window.
class ForwardingReporter : public ErrorReporter {
public:
    void reportError(const QString& origin, const QString& description,
                     const QString& code) override {
        FrmErrores::reporting().reportError(origin, description, code);
    }
};

} // namespace

FrmErrores::FrmErrores(QWidget* parent) : FrmErrores(nullptr, parent) {}

// `player` may be null; playErrorSound then creates one on the first sound.
FrmErrores::FrmErrores(std::unique_ptr<MediaPlayer> player, QWidget* parent)
    : QWidget(parent), player_(std::move(player)) {
    setWindowTitle(QStringLiteral("Errores de Script"));
    ListView1 = new QTreeWidget(this);
    ListView1->setObjectName(QStringLiteral("ListView1"));
    ListView1->setRootIsDecorated(false);
    ListView1->setUniformRowHeights(true);
    ListView1->setAllColumnsShowFocus(true);
    ChSound = new ScriptCheckBox(QStringLiteral("Sonido"), this);
    ChSound->setObjectName(QStringLiteral("ChSound"));
    ChStop = new ScriptCheckBox(QStringLiteral("Detener"), this);
    ChStop->setObjectName(QStringLiteral("ChStop"));
    connect(ListView1, &QTreeWidget::itemActivated, this, &FrmErrores::mostrarCodigo);

    auto* boxes = new QHBoxLayout;
    boxes->addWidget(ChSound);
    boxes->addWidget(ChStop);
    boxes->addStretch();
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(ListView1, 1);
    layout->addLayout(boxes);
    resize(760, 320);
    // A new window reports; the stop only holds while it is open.
    ChStop->setChecked(false);
}

FrmErrores::~FrmErrores() = default;

void FrmErrores::createColumns() {
    ListView1->clear();
    ListView1->setColumnCount(ColumnCount);
    // Nine labels, one per column; the five hidden ones are blank.
    ListView1->setHeaderLabels({QStringLiteral("FECHA"),
                                QStringLiteral("ORIGEN"),
                                QStringLiteral("Desc.Error"),
                                QStringLiteral("Codigo"),
                                {},
                                {},
                                {},
                                {},
                                {}});
    // The last five only carry what the code viewer needs.
    for (int column = Linea; column < ColumnCount; ++column)
        ListView1->setColumnHidden(column, true);
    // At least 400, so the columns get usable widths even when the viewport is still narrow; at
    // 600 the four visible columns get 100, 200, 100 and 200.
    const int width = std::max(ListView1->viewport()->width(), 400);
    ListView1->setColumnWidth(Fecha, width / 6);
    ListView1->setColumnWidth(Origen, width * 2 / 6);
    ListView1->setColumnWidth(Descripcion, width / 6);
    ListView1->setColumnWidth(Codigo, width * 2 / 6);
}

void FrmErrores::AgregarAList(const QString& origen, const QString& descripcion,
                              const QString& codigo) {
    // Empty line and auxiliary code make the entry plain, so its hidden columns stay empty and the
    // viewer later reads 0 from them.
    AgregarAListNumerado(origen, descripcion, codigo, {}, 0, {}, 0, 0);
}

void FrmErrores::AgregarAListNumerado(const QString& origen, const QString& descripcion,
                                      const QString& codigo, const QString& lineaABuscar,
                                      double aPartir, const QString& codAux,
                                      double desdeDondePintarCodigoAux,
                                      double largoAPintarCodigoAux) {
    // Columns are made on the first entry; createColumns clears the list, so it must only run
    // while the column count is still wrong.
    if (ListView1->columnCount() != ColumnCount) createColumns();
    // The time and hidden columns are not compared: the same origin, description and code is
    // listed once and plays no second sound.
    if (yaExisteErrorEnLista(origen, descripcion, codigo)) return;
    auto* entry = new QTreeWidgetItem(ListView1);
    entry->setText(Fecha,
                   QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss dd/MM/yyyy")));
    entry->setText(Origen, origen);
    entry->setText(Descripcion, descripcion);
    entry->setText(Codigo, codigo);
    // Plain entries leave the viewer's columns empty.
    const bool numbered = !lineaABuscar.isEmpty() || !codAux.isEmpty();
    if (numbered) {
        entry->setText(Linea, lineaABuscar);
        entry->setText(APartir, QString::number(aPartir));
        entry->setText(CodAux, codAux);
        entry->setText(Desde, QString::number(desdeDondePintarCodigoAux));
        entry->setText(Largo, QString::number(largoAPintarCodigoAux));
    }
    playErrorSound();
}

bool FrmErrores::yaExisteErrorEnLista(const QString& origen, const QString& descripcion,
                                      const QString& codigo) const {
    // A linear scan, so each new entry costs one comparison per entry already listed.
    for (int i = 0; i < ListView1->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* entry = ListView1->topLevelItem(i);
        if (entry->text(Origen) == origen && entry->text(Descripcion) == descripcion &&
            entry->text(Codigo) == codigo)
            return true;
    }
    return false;
}

bool FrmErrores::stopped() const {
    return ChStop->isChecked();
}

void FrmErrores::bringToFront() {
    if (isHidden()) show();
    raise();
}

void FrmErrores::reportError(const QString& origin, const QString& description,
                             const QString& code) {
    // While stopped, the report is dropped and the window is not shown; AgregarAList called
    // directly does not check the stop.
    if (stopped()) return;
    if (isHidden()) show();
    AgregarAList(origin, description, code);
    raise();
}

void FrmErrores::playErrorSound() {
    if (!ChSound->isChecked()) return;
    // The sound name comes from the display setting SONIDO_ERROR, Error.wav by default, and is
    // looked up in the program folder; a missing file means silence.
    const QString name = Paths::internal(Configuracion::ReadDisplaySetting(
        QStringLiteral("SONIDO_ERROR"), QStringLiteral("Error.wav")));
    const QString file = ProgramFolder::file(name);
    if (!FileExists(file)) return;
    // Made on the first sound and kept for later errors; if it cannot be made, there is no sound.
    if (!player_) player_ = createMediaPlayer();
    if (!player_) return;
    // A failing command only means no sound.
    player_->command(QStringLiteral("close"));
    player_->setFileName(file);
    player_->command(QStringLiteral("open"));
    player_->command(QStringLiteral("play"));
}

FrmMostrarCodigo* FrmErrores::mostrarCodigo(QTreeWidgetItem* entry) {
    // Only items of this list are accepted; null or a foreign item yields no viewer.
    if (!entry || entry->treeWidget() != ListView1) return nullptr;
    // A window of its own, deleted on closing or with the list.
    auto* viewer = new FrmMostrarCodigo(this);
    viewer->CargarDatos(entry->text(Fecha), entry->text(Origen), entry->text(Descripcion),
                        entry->text(Codigo), entry->text(Linea), entry->text(APartir).toDouble(),
                        entry->text(CodAux), entry->text(Desde).toDouble(),
                        entry->text(Largo).toDouble());
    viewer->show();
    viewer->raise();
    return viewer;
}

void FrmErrores::closeEvent(QCloseEvent* event) {
    // Closing only hides: the entries stay for the life of the program.
    ChStop->setChecked(false);
    // Unticking the stop first means the next report shows the window again.
    QWidget::closeEvent(event);
}

FrmErrores& FrmErrores::reporting() {
    QPointer<FrmErrores>& window = reportingWindow();
    // A window made here is left hidden until reportError or bringToFront shows it.
    if (!window) window = makeWindow();
    return *window;
}

FrmErrores* FrmErrores::newReportingInstance(QObject* holder) {
    // The old window is captured before the swap so it can be released afterwards.
    const QPointer<FrmErrores> previous = reportingWindow();
    FrmErrores* window = makeWindow();
    reportingWindow() = window;
    if (holder) {
        window->heldByDisplay_ = true;
        // The window is the connection's context, so the connection ends if the window is deleted
        // before the holder.
        connect(holder, &QObject::destroyed, window, [window] {
            window->heldByDisplay_ = false;
            window->releaseWhenUnreachable();
        });
    }
    // Released only after reportingWindow points at the new window; before that, the
    // reportingWindow() == this check would keep it.
    if (previous) previous->releaseWhenUnreachable();
    return window;
}

void FrmErrores::releaseWhenUnreachable() {
    // A window stays while a display holds it or while it is the reporting one; a visible one
    // waits for the operator to close it, and a hidden one goes at the next event loop pass.
    if (heldByDisplay_ || reportingWindow() == this) return;
    if (isVisible())
        setAttribute(Qt::WA_DeleteOnClose);
    else
        deleteLater();
}

FrmErrores& FrmErrores::defaultInstance() {
    // Separate from the reporting window: it is never replaced or released, so it lives until the
    // quit deletion.
    static QPointer<FrmErrores> window;
    if (!window) window = makeWindow();
    return *window;
}

ErrorReporter& FrmErrores::reporter() {
    // One forwarder for the whole program.
    static ForwardingReporter forwarding;
    return forwarding;
}

} // namespace qarn

#include "FrmErrores.moc"
