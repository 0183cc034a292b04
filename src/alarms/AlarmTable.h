#pragma once

#include "alarms/AlarmRecord.h"

#include <QHash>
#include <QList>
#include <QString>

namespace qarn {

class AlarmTableObserver;

// The alarms of the station, one row per alarm variable, in the order their
// variables first appeared. Row 0 is an empty row the table starts with, so
// the first alarm is row 1, as scripts holding row numbers expect.
class AlarmTable {
public:
    AlarmTable();

    // Observers are told in the order they were added.
    void addObserver(AlarmTableObserver* observer);
    void removeObserver(AlarmTableObserver* observer);

    // The row of `variable` (exact, case-sensitive), appended when the
    // variable is new. Looked up in constant time.
    int DevolverID(const QString& variable);
    // The row of `variable`, or -1 without adding one.
    int find(const QString& variable) const;

    // Stores a record in its variable's row and answers that row; only that
    // row is reported to the observer.
    int Actualizar_Alarma(const AlarmRecord& record);

    // The alarm is marked acknowledged before the server confirms it; only
    // its row is reported.
    void markAcknowledged(int row);

    // Back to the starting row alone: the alarms of another user, or of a
    // connection that is gone, are no longer this station's.
    void clear();

    int size() const { return int(rows_.size()); }
    bool contains(int row) const { return row >= 0 && row < size(); }
    const AlarmRecord& at(int row) const { return rows_.at(row); }
    // Whether the row was ever filled by a record, rather than only made by
    // a look-up or being the starting row.
    bool hasRecord(int row) const { return contains(row) && received_.at(row); }

private:
    QList<AlarmRecord> rows_;
    QList<bool> received_;
    QHash<QString, int> rowOfVariable_;
    QList<AlarmTableObserver*> observers_;
};

} // namespace qarn
