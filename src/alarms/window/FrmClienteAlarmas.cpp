/*
 * Builds the alarm monitor window around the monitor's list. The list reaches a sortable table
 * view through an AlarmListProxy, with a quick-filter box and a transparency slider above it. A
 * menu bar calls the acknowledge, silence, settings and history handlers. The monitor's signals
 * drive the caption, the colours, the notices and showing or hiding the window. The constructor
 * only wires these parts together; InicioDelFormulario must be called afterwards to apply the
 * language, place the window, apply the colours and start the flash and position-saving timers.
 */
#include "alarms/window/FrmClienteAlarmas.h"

#include "alarms/AlarmAcknowledgement.h"
#include "alarms/AlarmMonitor.h"
#include "alarms/LstViewAlarmas.h"
#include "alarms/window/AlarmListProxy.h"
#include "alarms/window/FrmSetearColores.h"
#include "core/Idiomas.h"
#include "platform/WindowServices.h"

#include <QAction>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QSlider>
#include <QTableView>
#include <QVBoxLayout>

namespace qarn {

FrmClienteAlarmas::FrmClienteAlarmas(AlarmMonitor& monitor, QWidget* parent)
    : QWidget(parent, Qt::Window), monitor_(monitor), dialogs_(AlarmWindowDialogs::onScreen(this)) {
    setObjectName(QStringLiteral("FrmClienteAlarmas"));
    setWindowTitle(monitor_.caption());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    auto* bar = new QMenuBar(this);
    createMenus(bar);
    layout->setMenuBar(bar);

    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(4, 2, 4, 0);
    filter_ = new QLineEdit(this);
    filter_->setObjectName(QStringLiteral("txtBuscar"));
    filter_->setPlaceholderText(QStringLiteral("Buscar variable o descripción"));
    filter_->setClearButtonEnabled(true);
    tools->addWidget(filter_, 1);
    tools->addWidget(new QLabel(QStringLiteral("Transparencia"), this));
    slider_ = new QSlider(Qt::Horizontal, this);
    slider_->setObjectName(QStringLiteral("Slider1"));
    slider_->setRange(1, 100);
    // It starts at 1, fully opaque. This is set before the valueChanged connection exists, so it
    // does not touch the opacity.
    slider_->setValue(1);
    slider_->setMaximumWidth(140);
    tools->addWidget(slider_);
    layout->addLayout(tools);

    proxy_ = new AlarmListProxy(this);
    proxy_->setSourceModel(&monitor_.list());
    view_ = new QTableView(this);
    view_->setObjectName(QStringLiteral("LstViewAlarmas"));
    view_->setModel(proxy_);
    view_->setSelectionBehavior(QAbstractItemView::SelectRows);
    view_->setSelectionMode(QAbstractItemView::SingleSelection);
    view_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    view_->setSortingEnabled(true);
    // At first the newest activations come first.
    view_->sortByColumn(LstViewAlarmas::ActivatedColumn, Qt::DescendingOrder);
    view_->verticalHeader()->hide();
    view_->verticalHeader()->setDefaultSectionSize(22);
    view_->horizontalHeader()->setStretchLastSection(true);
    // Room for what each column holds: names, descriptions, whole times.
    const int widths[LstViewAlarmas::ColumnCount] = {130, 220, 70, 110, 110, 140, 140, 140, 100};
    for (int column = 0; column < LstViewAlarmas::ColumnCount; ++column)
        view_->horizontalHeader()->resizeSection(column, widths[column]);
    view_->setAlternatingRowColors(false);
    layout->addWidget(view_, 1);

    connect(filter_, &QLineEdit::textChanged, proxy_, &AlarmListProxy::setQuickFilter);
    // The index is a proxy row, and acknowledgeRow reads it through the proxy, so sorting and
    // filtering are already accounted for.
    connect(view_, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { acknowledgeRow(index.row()); });
    connect(slider_, &QSlider::valueChanged, this, [this](int value) {
        // The slider counts transparency; a window never fades away entirely.
        setWindowOpacity(qMax(101 - value, 10) / 100.0);
    });
    connect(&monitor_, &AlarmMonitor::captionChanged, this, &QWidget::setWindowTitle);
    connect(&monitor_, &AlarmMonitor::coloursChanged, this, &FrmClienteAlarmas::applyColours);
    connect(&monitor_, &AlarmMonitor::noticeRequested, this,
            [this](const QString& text, const QString& title) {
                // The signal carries the text first, but inform takes the title first. Without an
                // inform function the notice is dropped.
                if (dialogs_.inform) dialogs_.inform(title, text);
            });
    connect(&monitor_, &AlarmMonitor::showRequested, this, [this] {
        // raise brings an already visible window in front.
        show();
        raise();
    });
    connect(&monitor_, &AlarmMonitor::hideRequested, this, &QWidget::hide);

    // Each timeout flips the flash phase, so one full on/off cycle takes two intervals.
    flash_.setInterval(kFlashIntervalMs);
    connect(&flash_, &QTimer::timeout, this, &FrmClienteAlarmas::flashTick);
    savePositions_.setInterval(kSavePositionsIntervalMs);
    connect(&savePositions_, &QTimer::timeout, this,
            &FrmClienteAlarmas::Timer_guardar_psiciones_Timer);
    // Colours are applied now so the view is painted before InicioDelFormulario, which applies
    // them again after the settings are loaded.
    applyColours();
}

FrmClienteAlarmas::~FrmClienteAlarmas() = default;

void FrmClienteAlarmas::setDialogs(AlarmWindowDialogs dialogs) {
    dialogs_ = std::move(dialogs);
}

void FrmClienteAlarmas::createMenus(QMenuBar* bar) {
    QMenu* alarms = bar->addMenu(QStringLiteral("Alarmas"));
    alarms->setObjectName(QStringLiteral("MnuAlarmas"));
    // Each action gets an object name and is connected to a member handler of this window.
    const auto add = [this](QMenu* menu, const char* name, const QString& text,
                            void (FrmClienteAlarmas::*handler)()) {
        QAction* action = menu->addAction(text);
        action->setObjectName(QString::fromLatin1(name));
        connect(action, &QAction::triggered, this, handler);
        return action;
    };
    add(alarms, "MnuReconocer", QStringLiteral("Reconocer todas..."),
        &FrmClienteAlarmas::MnuReconocer_Click);
    QAction* silence = alarms->addAction(QStringLiteral("Silenciar alarma sonora"));
    silence->setObjectName(QStringLiteral("MnuSilenciar"));
    // Silencing goes straight to the monitor, with no handler in this window.
    connect(silence, &QAction::triggered, &monitor_, &AlarmMonitor::silence);
    alarms->addSeparator();
    add(alarms, "MnuColores", QStringLiteral("Colores y filtros..."),
        &FrmClienteAlarmas::MnuColores_Click);
    add(alarms, "mnuHistoricos", QStringLiteral("Históricos..."),
        &FrmClienteAlarmas::mnuHistoricos_Click);
}

void FrmClienteAlarmas::InicioDelFormulario() {
    AplicarIdioma(this);
    placeWindow();
    applyColours();
    flash_.start();
    savePositions_.start();
}

void FrmClienteAlarmas::placeWindow() {
    const AlarmWindowSettings saved = AlarmWindowSettings::read();
    // A saved geometry always wins.
    if (saved.geometrySaved() && saved.width > 0) {
        move(saved.left, saved.top);
        resize(saved.width, saved.height);
    } else if (!placed_) {
        // Never saved: along the bottom of the screen, under the displays.
        const QScreen* screen = QGuiApplication::primaryScreen();
        const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 800);
        const int width = area.width() * 2 / 3;
        const int height = qMax(220, area.height() * 3 / 10);
        // For example, a 1920x1040 area at (0, 0) gives 1280x312, moved to (631, 719), which is 8
        // pixels from the right and bottom edges.
        move(area.right() - width - 8, area.bottom() - height - 8);
        resize(width, height);
    }
    placed_ = true;
}

void FrmClienteAlarmas::applyColours() {
    const AlarmColours& c = monitor_.colours();
    QPalette palette = view_->palette();
    // The view's base also shows the background in the empty space below the last row. The proxy
    // paints the rows themselves.
    palette.setColor(QPalette::Base, colourFromBgr(c.background));
    view_->setPalette(palette);
    proxy_->setBackground(c.background);
    keepAbove(c.alwaysOnTop);
}

void FrmClienteAlarmas::keepAbove(bool above) {
    // "ConfigSiempreVisible": above every other window of the desktop.
    if (windowHandle())
        SetWindowTopMost(windowHandle(), above);
    else
        setWindowFlag(Qt::WindowStaysOnTopHint, above);
}

void FrmClienteAlarmas::flashTick() {
    // Toggling the proxy's own phase keeps the timer and the painting in step.
    proxy_->setFlashPhase(!proxy_->flashPhase());
}

void FrmClienteAlarmas::Timer_guardar_psiciones_Timer() {
    // A hidden window's geometry is not saved, so the stored place stays the last place where it
    // was visible.
    if (!isVisible()) return;
    // The settings are read first, so their other fields keep their stored values.
    AlarmWindowSettings s = AlarmWindowSettings::read();
    s.left = x();
    s.top = y();
    s.width = width();
    s.height = height();
    s.writeGeometry();
}

void FrmClienteAlarmas::acknowledgeRow(int viewRow) {
    // Column 0 is VariableColumn, so the display text is the alarm's variable name.
    const QModelIndex index = proxy_->index(viewRow, 0);
    if (!index.isValid()) return;
    // By the row's Variable, as the table knows it.
    const QString variable = index.data().toString();
    // The name is turned into the alarm's table row, which is what the acknowledgement is sent
    // for.
    monitor_.Enviar_Trama_Reconocimiento(monitor_.DevolverID(variable));
}

void FrmClienteAlarmas::MnuReconocer_Click() {
    // Without a confirm function, or on No, nothing is acknowledged.
    if (!dialogs_.confirm ||
        !dialogs_.confirm(QStringLiteral("Atencion"),
                          QString::fromLatin1(AlarmAcknowledgement::kConfirmAllQuestion)))
        return;
    monitor_.acknowledgeAll();
}

void FrmClienteAlarmas::MnuColores_Click() {
    // The dialog deletes itself on close, and the QPointer then becomes null, so the next click
    // builds a fresh dialog from the current values. While the dialog is open, a click only brings
    // it forward.
    if (!settings_) {
        settings_ = new FrmSetearColores(monitor_, dialogs_, this);
        settings_->setAttribute(Qt::WA_DeleteOnClose);
        settings_->setWindowFlag(Qt::Window);
    }
    settings_->show();
    settings_->raise();
}

FrmSetearColores* FrmClienteAlarmas::settingsWindow() const {
    return settings_;
}

void FrmClienteAlarmas::mnuHistoricos_Click() {
    // A history opener, when one is set, takes precedence over the notice.
    if (openHistory_) {
        openHistory_();
        return;
    }
    if (dialogs_.inform)
        dialogs_.inform(QStringLiteral("Atencion"), QString::fromLatin1(kHistoryUnavailable));
}

void FrmClienteAlarmas::setTransparencySlider(int value) {
    slider_->setValue(value);
}

int FrmClienteAlarmas::transparencySlider() const {
    return slider_->value();
}

void FrmClienteAlarmas::closeEvent(QCloseEvent* event) {
    // The operator's close box hides the window; alarms keep arriving, and
    // the main window's menu or the banner brings it back.
    Timer_guardar_psiciones_Timer();
    // Ignoring the event keeps the widget from closing.
    event->ignore();
    hide();
}

} // namespace qarn
