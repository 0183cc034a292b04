#pragma once

#include "display/window/DisplayControl.h"
#include "objects/TrendHistoryLoader.h"
#include "objects/TrendView.h"
#include "objects/window/TrendDrawing.h"

#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

class QToolButton;

namespace qarn {

// The value of a process variable now, by name; nothing when there is none.
using LiveValueReader = std::function<std::optional<double>(const QString& variable)>;

// The trend chart component (GraficaBD): every chart property as a dynamic
// property of the control (ChartProperties.h), the apply operation, the
// running flag and the start operation; it draws up to ten pens with
// QPainter from their samples reduced to the plot's pixel columns.
//
// Started, it reads the pens' history for the configured span on a thread of
// its own, then reads each pen's variable at every refresh. A history that
// fails leaves the chart showing live values with the reason in its corner,
// and is said once per start through StartFailed; the next start tries again.
//
// What operators get: a legend (VerLeyenda) whose entries show or hide their
// pen when clicked, a ruler reading every pen at the mouse, the wheel zooming
// the time axis about the mouse, dragging panning it, a double click going
// back to live, and the tool bar (ViewToolBar; ButtonsEnabled says which of
// its buttons work) with the same and the exports; the right button offers
// them all as a menu.
class TrendChart : public DisplayControl {
    Q_OBJECT
    Q_PROPERTY(bool Running READ Running WRITE setRunning)
    Q_PROPERTY(bool Paused READ Paused)
public:
    explicit TrendChart(QWidget* parent = nullptr, LiveValueReader liveValues = {});
    ~TrendChart() override;

    // Takes the properties set so far into account.
    Q_INVOKABLE void Apply();
    // True: history, then live values; false: stops both (what is shown stays).
    Q_INVOKABLE bool Start(bool on);
    bool Running() const { return running_; }
    void setRunning(bool on) { running_ = on; }

    Q_INVOKABLE void GoLive();
    Q_INVOKABLE void Pause();
    bool Paused() const { return !view_.live(); }
    Q_INVOKABLE void ZoomTime(double factor);
    Q_INVOKABLE void PanTime(double fractionOfSpan);
    Q_INVOKABLE void ShowPen(int pen, bool shown);
    // The shown data as separated text, the picture as PNG; false when the
    // file cannot be written.
    Q_INVOKABLE bool ExportCsv(const QString& path);
    Q_INVOKABLE bool ExportPng(const QString& path);
    Q_INVOKABLE void PrintChart();

    const TrendView& view() const { return view_; }
    TrendView& view() { return view_; }
    // A live tick now, as the refresh timer gives it (for tests and benches).
    void refreshNow();
    // The history load has answered since the last start.
    bool historyLoaded() const { return historyDone_; }

signals:
    void StartFailed(const QString& reason);
    void historyArrived();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent*) override;
    void resizeEvent(QResizeEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void contextMenuEvent(QContextMenuEvent* e) override;

private:
    void onHistory(const std::shared_ptr<TrendHistoryResult>& result);
    void buildToolBar();
    void placeToolBar();
    void updateButtons();
    void relayout();
    QRect chartArea() const;
    bool buttonEnabled(unsigned button) const;
    void act(unsigned button);
    void askCsv();
    void askPng();

    LiveValueReader liveValues_;
    ChartSettings pending_; // the properties as set; Apply takes them in
    TrendView view_;
    TrendLook look_;
    TrendLayout layout_;
    QTimer refresh_;
    TrendHistoryLoader loader_;
    bool running_ = false;
    bool syncing_ = false;   // writing our own properties: not a change to take in
    bool applyQueued_ = false;
    bool historyDone_ = false;
    bool rulerOn_ = true;
    QString notice_;
    std::optional<qint64> rulerAt_;
    std::optional<QPoint> dragFrom_;
    qint64 dragTo_ = 0;
    unsigned enabledButtons_ = AllButtons;
    QWidget* toolBar_ = nullptr;
    std::vector<std::pair<unsigned, QToolButton*>> buttons_;
};

// Makes the board show trend charts with this component, reading live values
// through `liveValues`.
void useTrendCharts(LiveValueReader liveValues);

} // namespace qarn
