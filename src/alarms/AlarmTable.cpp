#include "alarms/AlarmTable.h"

#include "alarms/AlarmTableObserver.h"

namespace qarn {

AlarmTable::AlarmTable() {
    rows_.append(AlarmRecord{});
    received_.append(false);
    rowOfVariable_.insert(QString(), 0);
}

int AlarmTable::find(const QString& variable) const {
    return rowOfVariable_.value(variable, -1);
}

int AlarmTable::DevolverID(const QString& variable) {
    if (const int row = find(variable); row >= 0) return row;
    const int row = size();
    if (observer_) observer_->alarmAboutToBeAdded(row);
    AlarmRecord fresh;
    fresh.Variable = variable;
    rows_.append(std::move(fresh));
    received_.append(false);
    rowOfVariable_.insert(variable, row);
    if (observer_) observer_->alarmAdded(row);
    return row;
}

int AlarmTable::Actualizar_Alarma(const AlarmRecord& record) {
    const int row = DevolverID(record.Variable);
    rows_[row] = record;
    received_[row] = true;
    if (observer_) observer_->alarmChanged(row);
    return row;
}

void AlarmTable::markAcknowledged(int row) {
    if (!contains(row) || row == 0) return;
    rows_[row].Reconocida = AlarmRecord::kAcknowledged;
    if (observer_) observer_->alarmChanged(row);
}

} // namespace qarn
