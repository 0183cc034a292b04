/*
 * Keeps one Alarm record per plant variable that has been in an alarm state, in a list with a
 * name-to-index hash so records stay in first-seen order and are never removed. update walks
 * variable indices, inAlarm reads the variable's field slots, and updateOne passes the resulting
 * status to applyStatus, the one place that stamps activation and deactivation times and resets
 * the acknowledgement on a new activation. raise, setStatus and acknowledge change records from
 * outside the plant steps. Each returns the changed record, or nothing, for the caller to send.
 */
#include "AlarmModel.h"

namespace plantsim {

namespace {
// Field slots of the variable record.
constexpr size_t kValue = 0, kStatus = 1, kDesc = 9, kAlarmEnabled = 14, kCategory = 16,
                 kLocation = 17, kFunction = 18, kDigitalAlarm = 23, kActiveOnOff = 24,
                 kNotifyUsers = 25;
const QString kOn = QStringLiteral("9");
const QString kOff = QStringLiteral("8");

// The users an alarm is for; "0" is the plant's "nobody in particular".
QString destination(const PlantModel::Variable& v) {
    const QString users = v.fields[kNotifyUsers].trimmed();
    // "0" becomes an empty destination; any other text, empty included, is kept as trimmed.
    return users == u"0" ? QString() : users;
}
} // namespace

AlarmModel::AlarmModel(PlantModel& plant) : plant_(plant) {}

bool AlarmModel::inAlarm(const PlantModel::Variable& v) {
    // Disabled alarms are turned away before the status is read, so such a variable is never in
    // alarm whatever its status.
    if (v.fields[kAlarmEnabled].trimmed() == u"0") return false;
    const QString status = v.fields[kStatus].trimmed();
    if (status.isEmpty() || status.toInt() == Alarm::kNotActive) return false;
    // kOn and kOff are digital states: they count only when the digital-alarm field is not "0",
    // and then only the one state chosen below.
    if (status == kOn || status == kOff) {
        if (v.fields[kDigitalAlarm].trimmed() == u"0") return false;
        return status == (v.fields[kActiveOnOff].trimmed() == u"1" ? kOff : kOn);
    }
    // Any other non-empty status that is not kNotActive is an alarm.
    return true;
}

QList<Alarm> AlarmModel::update(const std::vector<size_t>& variables) {
    QList<Alarm> changed;
    for (size_t i : variables)
        if (i < plant_.variables().size())
            if (auto a = updateOne(plant_.variables()[i])) changed << *a;
    return changed;
}

QList<Alarm> AlarmModel::update() {
    std::vector<size_t> all(plant_.variables().size());
    for (size_t i = 0; i < all.size(); ++i)
        all[i] = i;
    return update(all);
}

std::optional<Alarm> AlarmModel::updateOne(const PlantModel::Variable& v) {
    const bool alarm = inAlarm(v);
    // A variable that is not in alarm and has no record gets none.
    if (!alarm && !indexOf_.contains(v.name)) return std::nullopt;
    Alarm& a = entry(v.name);
    // An unchanged status reports nothing and also leaves the value and texts as they were.
    if (!applyStatus(a, alarm ? v.fields[kStatus].trimmed().toInt() : Alarm::kNotActive))
        return std::nullopt;
    a.Valor = v.fields[kValue];
    a.Desc = v.fields[kDesc];
    a.Funcion = v.fields[kFunction];
    a.Categoria = v.fields[kCategory];
    a.Ubicacion = v.fields[kLocation];
    a.USERS_Destino = destination(v);
    return a;
}

Alarm& AlarmModel::entry(const QString& variable) {
    const auto it = indexOf_.constFind(variable);
    // The returned reference points into alarms_ and is only good until the next append.
    if (it != indexOf_.cend()) return alarms_[*it];
    // The index is taken before the append, so it equals the new record's position.
    indexOf_.insert(variable, alarms_.size());
    alarms_.append(Alarm{});
    alarms_.back().Variable = variable;
    return alarms_.back();
}

bool AlarmModel::applyStatus(Alarm& a, int status) {
    if (a.Activa == status) return false;
    const QDateTime now = plant_.dateTime();
    if (!a.active()) {
        // A new activation: the previous one's acknowledgement does not carry over.
        a.Reconocida = Alarm::kNotAcknowledged;
        a.Hr_Activacion = now;
        a.Hr_DesActivacion = QDateTime();
        a.Hr_Reconocida = QDateTime();
        a.User_Que_Reconocio.clear();
    } else if (status == Alarm::kNotActive) {
        a.Hr_DesActivacion = now;
    }
    a.Activa = status;
    return true;
}

void AlarmModel::raise(const Alarm& alarm) {
    Alarm& a = entry(alarm.Variable);
    const int status = alarm.Activa;
    a = alarm;
    // Forcing the copy inactive makes applyStatus treat the given status as a new activation,
    // which stamps now and clears the copied acknowledgement fields. A given kNotActive status
    // changes nothing, and the record stays exactly as given.
    a.Activa = Alarm::kNotActive;
    applyStatus(a, status);
}

const Alarm* AlarmModel::find(const QString& variable) const {
    const auto it = indexOf_.constFind(variable);
    return it == indexOf_.cend() ? nullptr : &alarms_[*it];
}

std::optional<Alarm> AlarmModel::setStatus(const QString& variable, int status,
                                           const QString& value) {
    // Unlike entry, this never creates a record.
    if (!indexOf_.contains(variable)) return std::nullopt;
    Alarm& a = entry(variable);
    if (!applyStatus(a, status)) return std::nullopt;
    a.Valor = value;
    return a;
}

std::optional<Alarm> AlarmModel::acknowledge(const QString& variable, const QString& user) {
    const auto it = indexOf_.constFind(variable);
    if (it == indexOf_.cend() || user.isEmpty()) return std::nullopt;
    Alarm& a = alarms_[*it];
    if (a.acknowledgedBy(user)) return std::nullopt;
    // The acknowledgement time is the first user's. Later users only extend the comma-ended list,
    // e.g. "op1," then "op1,op2,".
    if (a.Reconocida != Alarm::kAcknowledged) a.Hr_Reconocida = plant_.dateTime();
    a.Reconocida = Alarm::kAcknowledged;
    a.User_Que_Reconocio += user + u',';
    return a;
}

} // namespace plantsim
