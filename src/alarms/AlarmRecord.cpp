/*
 * Tests a record's destination and its list of acknowledging users against a login name.
 */
#include "alarms/AlarmRecord.h"

#include <QStringList>

namespace qarn {

bool AlarmRecord::isAddressedTo(const QString& user) const {
    return USERS_Destino.isEmpty() || USERS_Destino.contains(user, Qt::CaseInsensitive);
}

bool AlarmRecord::isAcknowledgedBy(const QString& user) const {
    const QStringList names = User_Que_Reconocio.split(QLatin1Char(','));
    // The trailing comma leaves an empty last name, which an empty user would otherwise match.
    return !user.isEmpty() && names.contains(user, Qt::CaseSensitive);
}

} // namespace qarn
