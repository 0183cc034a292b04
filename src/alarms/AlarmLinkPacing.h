#pragma once

#include "alarms/AlarmSettings.h"

#include <QString>

#include <optional>

namespace qarn {

// When the alarm link tries to connect, where to, and what the alarm window's
// caption says, without the socket or the timer.
class AlarmLinkPacing {
public:
    struct Target {
        QString host;
        quint16 port = 0;
    };

    explicit AlarmLinkPacing(int intervals = 2) : intervals_(intervals < 1 ? 1 : intervals) {}

    // One tick of the connection timer: true when a connection attempt is due
    // (the socket is closed and connected again). While the alarm server is
    // absent an attempt falls every `intervals` ticks.
    bool tick(bool connected);

    // Where to connect: an empty host means this machine; an empty or
    // unusable port means no attempt at all.
    static std::optional<Target> target(const AlarmLinkSettings& settings);

    // "Visor de Alarmas - Conectando..." or
    // "Visor de Alarmas - Conectado - User Login: {user}".
    static QString caption(bool connected, const QString& user);

private:
    int intervals_;
    int count_ = 0;
};

} // namespace qarn
