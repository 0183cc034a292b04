#pragma once

#include "alarms/window/AlarmWindowDialogs.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <functional>

class QAction;
class QLineEdit;
class QMenuBar;
class QSlider;
class QTableView;

namespace qarn {

class AlarmListProxy;
class AlarmMonitor;
class FrmSetearColores;

// The alarm monitor window ("Visor de Alarmas"): the alarm list, sortable by
// any column and narrowed by a quick text, painted in the state colours with
// the alarms that wait for acknowledgement flashing; a double click
// acknowledges one alarm, the menu all of them (after asking), silences the
// alarm sound, opens the colour and filter settings and the alarm history.
// It keeps its place on screen in the settings every 15 seconds. Closing it
// only hides it: the monitor goes on receiving.
class FrmClienteAlarmas : public QWidget {
    Q_OBJECT
public:
    // Half a flash: the rows flash at about 1 Hz.
    static constexpr int kFlashIntervalMs = 500;
    static constexpr int kSavePositionsIntervalMs = 15000;
    static constexpr auto kHistoryUnavailable =
        "El historial de alarmas no esta disponible en esta version.";

    explicit FrmClienteAlarmas(AlarmMonitor& monitor, QWidget* parent = nullptr);
    ~FrmClienteAlarmas() override;

    void setDialogs(AlarmWindowDialogs dialogs);
    // What mnuHistoricos opens; without one it tells the operator the history
    // is not available.
    void setHistoryOpener(std::function<void()> open) { openHistory_ = std::move(open); }

    // The window's start, after the monitor loaded its settings: place, colours
    // and "keep above", then the timers.
    void InicioDelFormulario();
    // The timer handlers (the flash, Timer_guardar_psiciones).
    void flashTick();
    void Timer_guardar_psiciones_Timer();

    // Acknowledges the alarm shown in a row of the view (a double click).
    void acknowledgeRow(int viewRow);
    // MnuReconocer: asks, then acknowledges all.
    void MnuReconocer_Click();
    void MnuColores_Click();
    void mnuHistoricos_Click();

    // Slider1: 1 opaque .. 100 almost transparent; SetTransparentForm moves it.
    void setTransparencySlider(int value);
    int transparencySlider() const;

    // Keeps the window above all others, or lets it go back among them.
    void keepAbove(bool above);

    QTableView* view() const { return view_; }
    AlarmListProxy* proxy() const { return proxy_; }
    QLineEdit* quickFilter() const { return filter_; }
    const QTimer& flashTimer() const { return flash_; }
    const QTimer& savePositionsTimer() const { return savePositions_; }
    FrmSetearColores* settingsWindow() const;

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void createMenus(QMenuBar* bar);
    void applyColours();
    void placeWindow();

    AlarmMonitor& monitor_;
    AlarmWindowDialogs dialogs_;
    std::function<void()> openHistory_;
    AlarmListProxy* proxy_ = nullptr;
    QTableView* view_ = nullptr;
    QLineEdit* filter_ = nullptr;
    QSlider* slider_ = nullptr;
    QPointer<FrmSetearColores> settings_;
    QTimer flash_;
    QTimer savePositions_;
    bool placed_ = false;
};

} // namespace qarn
