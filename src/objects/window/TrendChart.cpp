/*
 * Wraps a TrendView in a widget. Chart properties set on the control are parsed into pending_ and
 * reach the view through Apply, which also runs on its own after a property change or before
 * Start. Start clears the samples, reconfigures from now, asks loader_ for history and starts the
 * refresh timer, whose refreshNow adds live readings, moves a live window and trims old samples.
 * History pieces merge into the pens' samples as they arrive. Painting uses a cached picture that
 * redraw marks stale, and the tool bar, menus, mouse and wheel all end in the same view
 * operations.
 */
#include "objects/window/TrendChart.h"

#include "display/ChartProperties.h"
#include "display/window/ChartComponent.h"

#include <QContextMenuEvent>
#include <QDateTime>
#include <QDynamicPropertyChangeEvent>
#include <QFile>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QToolButton>
#include <QWheelEvent>

namespace qarn {

namespace {

qint64 nowMs() {
    return QDateTime::currentMSecsSinceEpoch();
}

// Captions and descriptions are in the operator's language; ButtonsEnabled
// names the buttons by their English identifiers, which display files carry.
struct ToolButton {
    // One of the Button flags, tested against the ButtonsEnabled mask.
    unsigned button;
    const char* caption;     // on the tool bar
    const char* description; // its tool tip and the right-click menu's entry
};
// The tool bar's buttons in their order; the right-click menu lists the same entries in the same
// order.
const ToolButton kToolBar[] = {
    {ButtonLive, "En vivo", "Volver a tiempo real"},
    {ButtonPause, "Pausa", "Pausar / seguir"},
    {ButtonBack, "<", "Atrás medio intervalo"},
    {ButtonForward, ">", "Adelante medio intervalo"},
    {ButtonZoomIn, "+", "Acercar (mitad del intervalo)"},
    {ButtonZoomOut, "-", "Alejar (doble del intervalo)"},
    {ButtonRuler, "Regla", "Regla: valores bajo el puntero"},
    {ButtonLegend, "Leyenda", "Mostrar / ocultar la leyenda"},
    {ButtonPens, "Plumas", "Mostrar / ocultar plumas"},
    {ButtonCsv, "CSV", "Exportar los datos a CSV"},
    {ButtonPng, "PNG", "Exportar la imagen a PNG"},
    {ButtonPrint, "Imprimir", "Imprimir la gráfica"},
};

} // namespace

TrendChart::TrendChart(QWidget* parent, LiveValueReader liveValues)
    : DisplayControl(parent), liveValues_(std::move(liveValues)) {
    setMouseTracking(true);
    setAttribute(Qt::WA_OpaquePaintEvent);
    // Each chart property becomes a dynamic property of the control, holding its default. syncing_
    // stops the change events these writes fire from being taken in as settings.
    syncing_ = true;
    for (const QByteArray& name : chartPropertyNames())
        setProperty(name.constData(), chartProperty(pending_, name));
    syncing_ = false;
    look_ = trendLookOf(pending_);
    connect(&refresh_, &QTimer::timeout, this, &TrendChart::refreshNow);
    connect(&loader_, &TrendHistoryLoader::pieceLoaded, this, &TrendChart::onHistoryPiece);
    connect(&loader_, &TrendHistoryLoader::loaded, this, &TrendChart::onHistory);
    piecesDrawn_.setSingleShot(true);
    piecesDrawn_.setInterval(250);
    connect(&piecesDrawn_, &QTimer::timeout, this, &TrendChart::redraw);
    buildToolBar();
    // The view gets its settings here so that the first layout and paint have something to work
    // with.
    view_.configure(pending_, nowMs());
    relayout();
}

TrendChart::~TrendChart() = default;

bool TrendChart::event(QEvent* e) {
    // A property set from outside is parsed into pending_ when it takes the value; otherwise the
    // stored value is written back.
    if (e->type() == QEvent::DynamicPropertyChange && !syncing_) {
        const QByteArray name = static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName();
        const QVariant value = property(name.constData());
        if (!setChartProperty(pending_, name, value)) {
            // Not a value the property takes: it keeps the one it had.
            syncing_ = true;
            setProperty(name.constData(), chartProperty(pending_, name));
            syncing_ = false;
        } else if (!applyQueued_) {
            // A script that sets a property sees it without calling Apply.
            applyQueued_ = true;
            // The call is queued so that several properties set in a row lead to one Apply. An
            // Apply called in between clears applyQueued_, and the queued call then does nothing.
            QMetaObject::invokeMethod(
                this,
                [this] {
                    if (applyQueued_) Apply();
                },
                Qt::QueuedConnection);
        }
    }
    return DisplayControl::event(e);
}

void TrendChart::Apply() {
    applyQueued_ = false;
    // The names the properties hold exactly as stored (a short stays a short).
    syncing_ = true;
    // Every property is written back in its stored form, so a value that was converted on parsing
    // reads back as it is held.
    for (const QByteArray& name : chartPropertyNames())
        setProperty(name.constData(), chartProperty(pending_, name));
    syncing_ = false;
    // The window is saved before configure, which always goes live; a paused window then gets its
    // end and span back.
    const bool wasLive = view_.live();
    const qint64 to = view_.to(), span = view_.span();
    view_.configure(pending_, nowMs());
    // The operator's window stays where it was put.
    if (!wasLive) view_.showWindow(to, span);
    look_ = trendLookOf(pending_);
    enabledButtons_ = enabledButtonsOf(pending_.buttonsEnabled);
    toolBar_->setVisible(pending_.viewToolBar);
    updateButtons();
    // Only a timer that is running is restarted, which makes it take a new refresh period at once.
    if (refresh_.isActive()) refresh_.start(int(view_.timing().refreshMs));
    relayout();
}

bool TrendChart::Start(bool on) {
    // Properties set before Start are taken in first.
    if (applyQueued_) Apply();
    running_ = on;
    // Stopping cancels the history load, so no late answer reaches the chart; the samples already
    // drawn stay.
    if (!on) {
        refresh_.stop();
        loader_.cancel();
        return true;
    }
    notice_.clear();
    historyDone_ = false;
    historyBegun_ = false;
    view_.clearSamples();
    // The history's start is counted from now, not from when the display was built.
    view_.configure(pending_, nowMs());
    const ChartTiming& timing = view_.timing();
    const std::vector<PenHistorySource> sources = penHistorySources(pending_);
    // With no history start, or no pen with a history source, there is nothing to load, and
    // historyLoaded is true at once.
    if (timing.historyFrom && !sources.empty()) {
        loader_.load(sources, *timing.historyFrom, QDateTime::fromMSecsSinceEpoch(nowMs()));
    } else {
        historyDone_ = true;
    }
    refresh_.start(int(timing.refreshMs));
    // One tick runs at once, so live values show without waiting a whole period.
    refreshNow();
    updateButtons();
    return true;
}

void TrendChart::onHistoryPiece(const std::shared_ptr<std::vector<PenHistory>>& piece) {
    // Pieces that arrive after a stop are ignored.
    if (!running_) return;
    // The piece's pen index is zero-based here, and its times and values are moved out of the
    // piece.
    for (PenHistory& h : *piece)
        view_.pens()[size_t(h.pen)].samples.mergeHistory(std::move(h.times), std::move(h.values));
    // The present at once; the rest of the past in a few strokes.
    if (!historyBegun_) {
        historyBegun_ = true;
        redraw();
        emit historyBegun();
    } else if (!piecesDrawn_.isActive()) {
        piecesDrawn_.start();
    }
}

void TrendChart::onHistory(const std::shared_ptr<TrendHistoryResult>& result) {
    if (!running_) return;
    // The final answer cancels any pending piece redraw and draws once itself.
    piecesDrawn_.stop();
    historyDone_ = true;
    // A failure leaves a notice in the plot and is reported once through StartFailed; live values
    // go on regardless.
    if (!result->failures.isEmpty()) {
        notice_ = QStringLiteral("Sin histórico: ") + result->failures.join(QStringLiteral("; "));
        emit StartFailed(result->failures.join(QStringLiteral("; ")));
    }
    redraw();
    emit historyArrived();
}

void TrendChart::refreshNow() {
    const qint64 now = nowMs();
    if (liveValues_) {
        for (const TrendPen& pen : view_.pens()) {
            const QString variable = pen.settings.variable.trimmed();
            if (variable.isEmpty()) continue;
            if (const std::optional<double> v = liveValues_(variable))
                view_.addReading(pen.number, now, *v);
        }
    }
    // followNow runs before dropOld so that the trimming uses the window's new start.
    view_.followNow(now);
    view_.dropOld(now);
    redraw();
}

void TrendChart::GoLive() {
    view_.goLive(nowMs());
    updateButtons();
    redraw();
}

void TrendChart::Pause() {
    view_.pause();
    updateButtons();
    redraw();
}

void TrendChart::ZoomTime(double factor) {
    // A live window zooms about its end, which then stays where it is; a paused one zooms about
    // its middle.
    view_.zoom(factor, view_.live() ? view_.to() : view_.from() + view_.span() / 2);
    updateButtons();
    redraw();
}

void TrendChart::PanTime(double fraction) {
    // A fraction of -0.5 moves the window half a span earlier, and 0.5 moves it half a span later.
    view_.pan(qint64(double(view_.span()) * fraction));
    updateButtons();
    redraw();
}

void TrendChart::ShowPen(int pen, bool shown) {
    if (pen < 1 || pen > TrendView::kPens) return;
    view_.pens()[size_t(pen - 1)].shown = shown;
    redraw();
}

bool TrendChart::ExportCsv(const QString& path) {
    // QSaveFile writes to a temporary file that commit puts in place. The result is false when
    // either open or commit fails.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) return false;
    file.write(view_.shownDataCsv().toUtf8());
    return file.commit();
}

bool TrendChart::ExportPng(const QString& path) {
    // The image has the widget's size, with the plot laid out over chartArea(); the tool bar's
    // band, when shown, stays in the control colour.
    QImage image(size(), QImage::Format_RGB32);
    image.fill(look_.control);
    QPainter p(&image);
    drawTrend(p, view_, look_, layTrendOut(view_, look_, chartArea()), notice_);
    p.end();
    return image.save(path, "PNG");
}

void TrendChart::PrintChart() {
    QPrinter printer(QPrinter::HighResolution);
    printer.setPageOrientation(QPageLayout::Landscape);
    QPrintDialog dialog(&printer, this);
    if (dialog.exec() != QDialog::Accepted) return;
    QPainter p(&printer);
    const QRect page = p.viewport();
    // The widget-sized drawing is scaled to fit the page without changing its proportions.
    // Example: a 4000 x 3000 page and an 800 x 400 widget give min(5, 7.5) = 5. The layout covers
    // the whole rect(), because the tool bar is not printed.
    const double scale = std::min(double(page.width()) / width(), double(page.height()) / height());
    p.scale(scale, scale);
    drawTrend(p, view_, look_, layTrendOut(view_, look_, rect()), notice_);
}

QRect TrendChart::chartArea() const {
    QRect area = rect();
    // isVisibleTo(this) counts the tool bar as shown once it is set visible, even before the chart
    // itself is on screen.
    if (toolBar_->isVisibleTo(this)) area.setTop(toolBar_->geometry().bottom() + 1);
    return area;
}

void TrendChart::relayout() {
    placeToolBar();
    layout_ = layTrendOut(view_, look_, chartArea());
    redraw();
}

void TrendChart::redraw() {
    pictureDirty_ = true;
    update();
}

void TrendChart::paintEvent(QPaintEvent*) {
    // The chart is drawn once per change into a picture; the ruler, which
    // follows the mouse, is drawn over it.
    const qreal ratio = devicePixelRatioF();
    // The picture is rebuilt when it is stale or when the size or the device pixel ratio has
    // changed. It is made in device pixels, so it maps one to one onto the screen.
    if (pictureDirty_ || picture_.size() != size() * ratio) {
        picture_ = QPixmap(size() * ratio);
        picture_.setDevicePixelRatio(ratio);
        picture_.fill(look_.control);
        QPainter p(&picture_);
        drawTrend(p, view_, look_, layout_, notice_);
        pictureDirty_ = false;
    }
    QPainter p(this);
    p.drawPixmap(0, 0, picture_);
    // The ruler is drawn only when it is switched on and the pointer is over the plot.
    if (rulerOn_ && rulerAt_) drawRuler(p, view_, look_, layout_, *rulerAt_);
}

void TrendChart::resizeEvent(QResizeEvent* e) {
    DisplayControl::resizeEvent(e);
    relayout();
}

void TrendChart::buildToolBar() {
    toolBar_ = new QWidget(this);
    auto* row = new QHBoxLayout(toolBar_);
    row->setContentsMargins(2, 2, 2, 0);
    row->setSpacing(2);
    for (const auto& [button, caption, description] : kToolBar) {
        auto* b = new QToolButton(toolBar_);
        b->setText(QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(description));
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        // The button value is copied into the lambda; every click goes through act, which checks
        // ButtonsEnabled again.
        connect(b, &QToolButton::clicked, this, [this, button = button] { act(button); });
        row->addWidget(b);
        buttons_.emplace_back(button, b);
    }
    row->addStretch();
    // The tool bar stays hidden until Apply shows it according to ViewToolBar.
    toolBar_->hide();
}

void TrendChart::placeToolBar() {
    toolBar_->setGeometry(0, 0, width(), toolBar_->sizeHint().height());
}

bool TrendChart::buttonEnabled(unsigned button) const {
    // Any one bit of the mask is enough, so ButtonBack | ButtonForward counts as enabled when
    // either is.
    return (enabledButtons_ & button) != 0;
}

void TrendChart::updateButtons() {
    for (const auto& [button, b] : buttons_) {
        b->setEnabled(buttonEnabled(button));
        // Live, Pause, Ruler and Legend look pressed while their state holds; Live and Pause are
        // always opposite.
        if (button == ButtonLive) b->setDown(view_.live());
        if (button == ButtonPause) b->setDown(!view_.live());
        if (button == ButtonRuler) b->setDown(rulerOn_);
        if (button == ButtonLegend) b->setDown(view_.settings().verLeyenda);
    }
}

void TrendChart::act(unsigned button) {
    if (!buttonEnabled(button)) return;
    switch (button) {
    case ButtonLive:
        GoLive();
        break;
    case ButtonPause:
        if (view_.live())
            Pause();
        else
            GoLive();
        break;
    case ButtonBack:
        PanTime(-0.5);
        break;
    case ButtonForward:
        PanTime(0.5);
        break;
    case ButtonZoomIn:
        ZoomTime(0.5);
        break;
    case ButtonZoomOut:
        ZoomTime(2.0);
        break;
    case ButtonRuler:
        rulerOn_ = !rulerOn_;
        updateButtons();
        redraw();
        break;
    case ButtonLegend:
        // The legend goes through its property, so the stored property and pending_ agree. The
        // Apply right after takes it in now and leaves the queued Apply nothing to do.
        setProperty("VerLeyenda", !pending_.verLeyenda);
        Apply();
        break;
    case ButtonPens: {
        // The menu has one checkable entry per pen in use; toggling an entry shows or hides that
        // pen at once.
        QMenu menu(this);
        for (const TrendPen& pen : view_.pens()) {
            if (!pen.inUse) continue;
            QAction* a = menu.addAction(pen.caption());
            a->setCheckable(true);
            a->setChecked(pen.shown);
            connect(a, &QAction::toggled, this,
                    [this, n = pen.number](bool shown) { ShowPen(n, shown); });
        }
        menu.exec(QCursor::pos());
        break;
    }
    case ButtonCsv:
        askCsv();
        break;
    case ButtonPng:
        askPng();
        break;
    case ButtonPrint:
        PrintChart();
        break;
    default:
        break;
    }
}

void TrendChart::askCsv() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar datos"),
                                                      QString(), QStringLiteral("CSV (*.csv)"));
    // A cancelled dialog gives an empty path, and nothing is written.
    if (!path.isEmpty()) ExportCsv(path);
}

void TrendChart::askPng() {
    const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Exportar imagen"),
                                                      QString(), QStringLiteral("PNG (*.png)"));
    if (!path.isEmpty()) ExportPng(path);
}

void TrendChart::mousePressEvent(QMouseEvent* e) {
    DisplayControl::mousePressEvent(e);
    if (e->button() != Qt::LeftButton) return;
    // A click on a legend entry toggles its pen when pen showing is enabled, and it starts no
    // drag.
    for (const auto& [box, pen] : layout_.legendEntries)
        if (box.contains(e->position().toPoint()) && buttonEnabled(ButtonPens)) {
            ShowPen(pen, !view_.pens()[size_t(pen - 1)].shown);
            return;
        }
    // A drag starts only inside the plot, and only when panning either way is enabled. It
    // remembers the press point and the window's end at that moment.
    if (layout_.plot.contains(e->position().toPoint()) &&
        buttonEnabled(ButtonBack | ButtonForward)) {
        dragFrom_ = e->position().toPoint();
        dragTo_ = view_.to();
    }
}

void TrendChart::mouseMoveEvent(QMouseEvent* e) {
    DisplayControl::mouseMoveEvent(e);
    const QPoint at = e->position().toPoint();
    if (dragFrom_ && (e->buttons() & Qt::LeftButton)) {
        // Pixels dragged turn into time at the current milliseconds per pixel, and dragging right
        // shows earlier times. Example: a 600 px plot with a span of 3 600 000 dragged 60 px right
        // gives delta -360 000. The window then ends six minutes before where the drag began. The
        // pan targets dragTo_ + delta, an absolute end, so mouse moves do not add up.
        const qint64 delta = qint64(double(dragFrom_->x() - at.x()) * double(view_.span()) /
                                    std::max(1, layout_.plot.width()));
        view_.pan(dragTo_ + delta - view_.to());
        updateButtons();
    }
    // The ruler's time follows the pointer inside the plot and goes away outside it.
    if (layout_.plot.contains(at))
        rulerAt_ = timeOfX(view_, layout_.plot, at.x());
    else
        rulerAt_.reset();
    update(); // the picture stays; only the ruler moves
}

void TrendChart::mouseReleaseEvent(QMouseEvent* e) {
    DisplayControl::mouseReleaseEvent(e);
    dragFrom_.reset();
}

void TrendChart::mouseDoubleClickEvent(QMouseEvent* e) {
    if (layout_.plot.contains(e->position().toPoint()) && buttonEnabled(ButtonLive)) GoLive();
}

void TrendChart::wheelEvent(QWheelEvent* e) {
    const QPoint at = e->position().toPoint();
    // Outside the plot, or with zooming disabled, the event is ignored and goes on to the parent.
    if (!layout_.plot.contains(at) || !buttonEnabled(ButtonZoomIn | ButtonZoomOut)) {
        e->ignore();
        return;
    }
    // An angleDelta of 120 is one wheel notch. One notch up gives factor 0.8 and one notch down
    // 1.25, each about the time under the pointer.
    const double steps = e->angleDelta().y() / 120.0;
    if (steps == 0) return;
    view_.zoom(std::pow(0.8, steps), timeOfX(view_, layout_.plot, at.x()));
    updateButtons();
    redraw();
}

void TrendChart::leaveEvent(QEvent* e) {
    DisplayControl::leaveEvent(e);
    rulerAt_.reset();
    update(); // the picture stays; only the ruler goes
}

void TrendChart::contextMenuEvent(QContextMenuEvent* e) {
    QMenu menu(this);
    // The menu lists every tool bar entry by its description, with disabled ones greyed, whether
    // or not the tool bar is shown.
    for (const auto& [button, caption, description] : kToolBar) {
        QAction* a = menu.addAction(QString::fromUtf8(description));
        a->setEnabled(buttonEnabled(button));
        connect(a, &QAction::triggered, this, [this, button = button] { act(button); });
    }
    menu.exec(e->globalPos());
}

void useTrendCharts(LiveValueReader liveValues) {
    // Each chart that is made gets its own copy of the reader.
    setChartComponentMaker([liveValues](QWidget* parent) -> DisplayControl* {
        return new TrendChart(parent, liveValues);
    });
}

} // namespace qarn
