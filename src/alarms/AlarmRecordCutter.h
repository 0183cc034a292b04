#pragma once

#include "alarms/AlarmRecord.h"

#include <QList>
#include <QString>

#include <optional>

namespace qarn {

// Cuts alarm records out of what the alarm server sends. A record is 13 fields,
// each followed by "|", and one arrival may hold any number of records or end
// in the middle of one: the unfinished record is kept for the next arrival.
class AlarmRecordCutter {
public:
    static constexpr QChar kFieldSeparator = QLatin1Char('|');
    static constexpr int kFieldsPerRecord = 13;
    // An unfinished record longer than this cannot be a real one; it is
    // dropped so that a peer that never finishes cannot grow the station.
    static constexpr qsizetype kDefaultTailLimit = 16 * 1024 * 1024;

    // A record that was dropped because a field would not convert.
    struct BadRecord {
        QString variable; // as far as it could be read
        QString field;    // name of the first field that did not convert
        QString text;     // that field's text
    };

    struct Result {
        QList<AlarmRecord> records; // in the order they arrived
        int droppedRecords = 0;
        // The first bad record of the connection, once: whoever logs it
        // writes one line per connection however many follow.
        std::optional<BadRecord> firstBadRecord;
        // Characters of an unfinished record thrown away for the limit.
        qsizetype discardedCharacters = 0;
    };

    Result cut(const QString& arrival);

    // A new connection: the old tail belongs to the closed one, and the next
    // bad record is reported again.
    void reset();

    void setTailLimit(qsizetype characters) { tailLimit_ = characters; }
    qsizetype tailLimit() const { return tailLimit_; }
    const QString& tail() const { return tail_; }

    // Builds a record from its 13 fields in wire order; empty with the bad
    // field filled in when a number or time does not convert.
    static std::optional<AlarmRecord> fromFields(const QStringList& fields,
                                                 BadRecord* bad = nullptr);
    // The alarm server's time text, or null for an empty one; nullopt when
    // the text is not a time.
    static std::optional<QDateTime> parseTime(const QString& text);

private:
    QString tail_;
    qsizetype tailLimit_ = kDefaultTailLimit;
    bool badRecordReported_ = false;
};

} // namespace qarn
