#pragma once

#include "Alarm.h"
#include "PlantModel.h"

#include <QHash>
#include <QList>

#include <optional>
#include <vector>

namespace plantsim {

// The alarm server's state: one alarm per variable that has ever been in an
// alarm state, kept after it clears so that its acknowledgement and times
// stay visible. Plain logic, driven by the plant's steps and the stations'
// acknowledgements; what changed is answered for the caller to send.
class AlarmModel {
public:
    explicit AlarmModel(PlantModel& plant);

    // Whether the variable's status is an alarm: alarms enabled
    // (alarmhabilitada not "0") and a status other than OK; a digital
    // variable is in alarm ON, or OFF when EsActivaEnOff is "1".
    static bool inAlarm(const PlantModel::Variable& v);

    // Looks at the given variables (all of them without an argument) and
    // answers the alarms that entered or left the alarm state or changed
    // status while active.
    QList<Alarm> update(const std::vector<size_t>& variables);
    QList<Alarm> update();

    // "Variable|user|" from a station: the user joins the acknowledged-by
    // list. Answers the changed alarm, or nothing for an unknown variable or
    // a user who already acknowledged it.
    std::optional<Alarm> acknowledge(const QString& variable, const QString& user);

    // An alarm that is not the plant's (load tests): stored as given, with
    // its activation time now when its status is an alarm.
    void raise(const Alarm& alarm);
    // A new status (and value) for a known alarm, with the times and
    // acknowledgement of the change; nothing when the status is the same or
    // the alarm unknown.
    std::optional<Alarm> setStatus(const QString& variable, int status, const QString& value);
    const Alarm* find(const QString& variable) const;

    // Every alarm, in the order they first went off: what a station that
    // connects is sent first.
    const QList<Alarm>& alarms() const { return alarms_; }

private:
    std::optional<Alarm> updateOne(const PlantModel::Variable& v);
    Alarm& entry(const QString& variable);  // found, or appended inactive
    bool applyStatus(Alarm& a, int status); // answers whether it changed

    PlantModel& plant_;
    QList<Alarm> alarms_;
    QHash<QString, qsizetype> indexOf_; // by variable name, as the plant spells it
};

} // namespace plantsim
