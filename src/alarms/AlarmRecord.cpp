#include "alarms/AlarmRecord.h"

namespace qarn {

bool AlarmRecord::isAddressedTo(const QString& user) const {
    return USERS_Destino.isEmpty() || USERS_Destino.contains(user, Qt::CaseInsensitive);
}

bool AlarmRecord::isAcknowledgedBy(const QString& user) const {
    return User_Que_Reconocio.contains(user + QLatin1Char(','), Qt::CaseSensitive);
}

} // namespace qarn
