#include "alarms/AlarmAcknowledgement.h"

namespace qarn {

namespace AlarmAcknowledgement {

Verdict check(const AlarmRecord& alarm, const QString& user) {
    if (!alarm.isActive()) return Verdict::NotActive;
    if (alarm.isAcknowledgedBy(user)) return Verdict::AlreadyByThisUser;
    return Verdict::Send;
}

bool includedInAll(const AlarmRecord& alarm, const QString& user) {
    return !alarm.Variable.isEmpty() && !alarm.isAcknowledged() && !alarm.isAcknowledgedBy(user);
}

QString frame(const QString& variable, const QString& user) {
    return variable + QLatin1Char('|') + user + QLatin1Char('|');
}

} // namespace AlarmAcknowledgement

} // namespace qarn
