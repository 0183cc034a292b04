#pragma once

#include "shell/AlarmMonitorHandle.h"

#include <functional>
#include <memory>

class QObject;

namespace qarn {

class AlarmMonitor;
class FrmClienteAlarmas;
class MDIFormPrincipal;
class ServerLink;

// The station's alarm monitor: the monitor with its own link and its window,
// driven by the screen registry through AlarmMonitorHandle (loaded and shown
// when the default project opens, closed with the project), following the
// logged-in user of the main link, reachable from the main window's menu and
// its status-bar banner, and seen by display scripts as "Visor_Alarmas".
class StationAlarms : public AlarmMonitorHandle {
public:
    StationAlarms(MDIFormPrincipal& mainWindow, ServerLink& serverLink);
    ~StationAlarms() override;

    // What display scripts see as "Visor_Alarmas".
    QObject* scriptObject() const;
    AlarmMonitor& monitor();
    FrmClienteAlarmas& window();
    // What mnuHistoricos opens, once there is a history window.
    void setHistoryOpener(std::function<void()> open);

    // AlarmMonitorHandle
    void loadAndShow() override;
    void setTopMost(bool topMost) override;
    void setTitle(const QString& title) override;
    void setTransparencySlider(int value) override;
    void close() override;
    QWidget* windowOf(const QObject* object) override;

private:
    void followUser();

    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace qarn
