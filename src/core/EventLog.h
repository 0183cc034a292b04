#pragma once

#include <QDateTime>
#include <QString>

#include <functional>

namespace qarn {

// The monthly event log: INI-form files in the log folder, one own file per
// program ("Log_<exe>_YYYY_MM.txt") and one shared by all programs of the
// installation ("Logs_YYYY_MM.txt"); a section per day, a key per second.
class EventLog {
public:
    using Clock = std::function<QDateTime()>;

    // `programFolder` without trailing separator.
    EventLog(QString programFolder, QString executableName,
             Clock clock = &QDateTime::currentDateTime);

    // Writes the event into both files. Never fails visibly: an event that
    // cannot be written is lost and the caller goes on. A second event in the
    // same second does not replace the first: it goes under "<key> (2)".
    void write(const QString& text) const;

    QString folder() const;
    QString ownFile(const QDate& date) const;
    QString sharedFile(const QDate& date) const;

    static QString sectionFor(const QDate& date);
    // Short date, a blank, the time to the second; a time of exactly midnight
    // is left out, as the general date format does.
    static QString keyFor(const QDateTime& moment);

private:
    QString programFolder_;
    QString executableName_;
    Clock clock_;
};

// The runtime's own log, in the program folder.
void WriteEventLog(const QString& text);

} // namespace qarn
