#pragma once

#include "AlarmModel.h"

#include <QString>

#include <functional>

namespace plantsim {

// The alarm server's side of one station's link: the station first gets every
// alarm, then the records the server publishes; its acknowledgements
// ("Variable|user|") are cut out of its own buffer and applied to the model.
// The transport is a callback, so tests drive a session with plain text.
class AlarmSession {
public:
    using Send = std::function<void(const QString&)>;
    // An applied acknowledgement: the changed alarm, for every station.
    using Acknowledged = std::function<void(const Alarm&)>;
    using Log = std::function<void(const QString&)>;

    AlarmSession(AlarmModel& alarms, Send send, Acknowledged acknowledged, Log log = {});

    // The burst a station gets when its link opens: the current record of
    // every alarm, in one message.
    void start();
    // Text from the station.
    void receive(const QString& text);
    // Records for this station, in one message.
    void publish(const QList<Alarm>& alarms);

    // A station that never finishes a frame loses its garbage, not the server.
    static constexpr qsizetype kBufferLimit = 1 << 16;
    qsizetype pendingCharacters() const { return buffer_.size(); }

private:
    AlarmModel& alarms_;
    Send send_;
    Acknowledged acknowledged_;
    Log log_;
    QString buffer_;
};

} // namespace plantsim
