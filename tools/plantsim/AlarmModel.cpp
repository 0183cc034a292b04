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
    return users == u"0" ? QString() : users;
}
} // namespace

AlarmModel::AlarmModel(PlantModel& plant) : plant_(plant) {}

bool AlarmModel::inAlarm(const PlantModel::Variable& v) {
    if (v.fields[kAlarmEnabled].trimmed() == u"0") return false;
    const QString status = v.fields[kStatus].trimmed();
    if (status.isEmpty() || status.toInt() == Alarm::kNotActive) return false;
    if (status == kOn || status == kOff) {
        if (v.fields[kDigitalAlarm].trimmed() == u"0") return false;
        return status == (v.fields[kActiveOnOff].trimmed() == u"1" ? kOff : kOn);
    }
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
    const auto it = indexOf_.constFind(v.name);
    if (it == indexOf_.cend() && !alarm) return std::nullopt;
    if (it == indexOf_.cend()) {
        indexOf_.insert(v.name, alarms_.size());
        alarms_.append(Alarm{});
        alarms_.back().Variable = v.name;
    }
    Alarm& a = alarms_[indexOf_.value(v.name)];
    const int status = alarm ? v.fields[kStatus].trimmed().toInt() : Alarm::kNotActive;
    if (a.Activa == status) return std::nullopt;
    const QDateTime now = plant_.dateTime();
    if (!a.active()) {
        // A new activation: the previous one's acknowledgement does not carry over.
        a.Reconocida = Alarm::kNotAcknowledged;
        a.Hr_Activacion = now;
        a.Hr_DesActivacion = QDateTime();
        a.Hr_Reconocida = QDateTime();
        a.User_Que_Reconocio.clear();
    } else if (!alarm) {
        a.Hr_DesActivacion = now;
    }
    a.Activa = status;
    a.Valor = v.fields[kValue];
    a.Desc = v.fields[kDesc];
    a.Funcion = v.fields[kFunction];
    a.Categoria = v.fields[kCategory];
    a.Ubicacion = v.fields[kLocation];
    a.USERS_Destino = destination(v);
    return a;
}

std::optional<Alarm> AlarmModel::acknowledge(const QString& variable, const QString& user) {
    const auto it = indexOf_.constFind(variable);
    if (it == indexOf_.cend() || user.isEmpty()) return std::nullopt;
    Alarm& a = alarms_[*it];
    if (a.acknowledgedBy(user)) return std::nullopt;
    if (a.Reconocida != Alarm::kAcknowledged) a.Hr_Reconocida = plant_.dateTime();
    a.Reconocida = Alarm::kAcknowledged;
    a.User_Que_Reconocio += user + u',';
    return a;
}

} // namespace plantsim
