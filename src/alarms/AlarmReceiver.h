#pragma once

#include "alarms/AlarmRecordCutter.h"

#include <QString>

namespace qarn {

class AlarmTable;

// Applies what the alarm server sends to the alarm table: whole records
// addressed to the logged-in user go in, others are skipped. A bad record
// and a discarded unfinished record are written to the event log, the bad
// record once per connection.
class AlarmReceiver {
public:
    explicit AlarmReceiver(AlarmTable& table) : table_(table) {}

    // A new connection to the alarm server.
    void connectionOpened() { cutter_.reset(); }

    // Returns how many records reached the table.
    int receive(const QString& arrival, const QString& user);

    AlarmRecordCutter& cutter() { return cutter_; }

private:
    AlarmTable& table_;
    AlarmRecordCutter cutter_;
};

} // namespace qarn
