/*
 * Keeps alarm rows in a list, with a hash from variable to row and a flag per row telling whether
 * a record ever filled it. Each registered observer hears of additions, changes and clearing.
 * DevolverID finds or appends rows, and Actualizar_Alarma overwrites them.
 */
#include "alarms/AlarmTable.h"

#include "alarms/AlarmTableObserver.h"

namespace qarn {

AlarmTable::AlarmTable() {
    rows_.append(AlarmRecord{});
    received_.append(false);
    // Row 0 is keyed by the empty variable, so DevolverID("") answers 0 rather than appending a
    // row.
    rowOfVariable_.insert(QString(), 0);
}

void AlarmTable::addObserver(AlarmTableObserver* observer) {
    // Null observers and observers already registered are ignored.
    if (observer && !observers_.contains(observer)) observers_.append(observer);
}

void AlarmTable::removeObserver(AlarmTableObserver* observer) {
    observers_.removeAll(observer);
}

void AlarmTable::clear() {
    for (AlarmTableObserver* o : observers_)
        o->alarmsAboutToBeCleared();
    // Keeps only row 0 and re-keys it, so the next new variable becomes row 1 again.
    rows_.resize(1);
    received_.resize(1);
    rowOfVariable_.clear();
    rowOfVariable_.insert(QString(), 0);
    for (AlarmTableObserver* o : observers_)
        o->alarmsCleared();
}

int AlarmTable::find(const QString& variable) const {
    return rowOfVariable_.value(variable, -1);
}

int AlarmTable::DevolverID(const QString& variable) {
    if (const int row = find(variable); row >= 0) return row;
    // New rows always go at the end: with rows 0 to 4 present, a new variable gets row 5.
    const int row = size();
    for (AlarmTableObserver* o : observers_)
        o->alarmAboutToBeAdded(row);
    AlarmRecord fresh;
    fresh.Variable = variable;
    rows_.append(std::move(fresh));
    received_.append(false);
    rowOfVariable_.insert(variable, row);
    for (AlarmTableObserver* o : observers_)
        o->alarmAdded(row);
    return row;
}

int AlarmTable::Actualizar_Alarma(const AlarmRecord& record) {
    const int row = DevolverID(record.Variable);
    rows_[row] = record;
    received_[row] = true;
    for (AlarmTableObserver* o : observers_)
        o->alarmChanged(row);
    return row;
}

void AlarmTable::markAcknowledged(int row) {
    if (!contains(row) || row == 0) return;
    rows_[row].Reconocida = AlarmRecord::kAcknowledged;
    for (AlarmTableObserver* o : observers_)
        o->alarmChanged(row);
}

} // namespace qarn
