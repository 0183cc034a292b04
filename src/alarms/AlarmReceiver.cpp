/*
 * Feeds each arrival from the alarm server through the record cutter, writes what the cutter
 * dropped to the event log, and stores the records meant for the given user in the alarm table,
 * returning how many were stored.
 */
#include "alarms/AlarmReceiver.h"

#include "alarms/AlarmTable.h"
#include "core/EventLog.h"

namespace qarn {

int AlarmReceiver::receive(const QString& arrival, const QString& user) {
    const AlarmRecordCutter::Result result = cutter_.cut(arrival);
    if (result.firstBadRecord) {
        const auto& bad = *result.firstBadRecord;
        WriteEventLog(QStringLiteral("Registro de alarma descartado, variable: ") + bad.variable +
                      QStringLiteral(", campo ") + bad.field + QStringLiteral(": ") + bad.text);
    }
    if (result.discardedCharacters > 0)
        WriteEventLog(QStringLiteral("Buffer de alarmas excedido, caracteres descartados: ") +
                      QString::number(result.discardedCharacters));
    int applied = 0;
    for (const AlarmRecord& record : result.records) {
        // Records for other users are still cut and checked, but they are neither stored nor
        // counted.
        if (!record.isAddressedTo(user)) continue;
        table_.Actualizar_Alarma(record);
        ++applied;
    }
    return applied;
}

} // namespace qarn
