#include "core/EventLog.h"

#include "core/IniFile.h"
#include "core/ProgramFolder.h"

#include <QDir>

namespace qarn {

EventLog::EventLog(QString programFolder, QString executableName, Clock clock)
    : programFolder_(std::move(programFolder)), executableName_(std::move(executableName)),
      clock_(std::move(clock)) {}

QString EventLog::folder() const {
    return programFolder_ + QStringLiteral("/logs_sistema");
}

QString EventLog::ownFile(const QDate& date) const {
    return folder() + QStringLiteral("/Log_") + executableName_ + date.toString(u"_yyyy_MM") +
           QStringLiteral(".txt");
}

QString EventLog::sharedFile(const QDate& date) const {
    return folder() + QStringLiteral("/Logs_") + date.toString(u"yyyy_MM") + QStringLiteral(".txt");
}

QString EventLog::sectionFor(const QDate& date) {
    return QStringLiteral("Dia ") + QString::number(date.day());
}

QString EventLog::keyFor(const QDateTime& moment) {
    const QString day = moment.date().toString(u"dd/MM/yyyy");
    const QTime t = moment.time();
    if (t.hour() == 0 && t.minute() == 0 && t.second() == 0) return day;
    return day + u' ' + t.toString(u"HH:mm:ss");
}

void EventLog::write(const QString& text) const {
    // Only one level is created: a missing program folder means there is
    // nowhere to log, and the event is dropped.
    if (!QFileInfo::exists(folder())) QDir().mkdir(folder());

    // The clock is read for each file, as each write is an event of its own.
    QDateTime now = clock_();
    AddIniValue(ownFile(now.date()), sectionFor(now.date()), keyFor(now), text);
    now = clock_();
    AddIniValue(sharedFile(now.date()), sectionFor(now.date()), keyFor(now),
                executableName_ + QStringLiteral(" / ") + text);
}

void WriteEventLog(const QString& text) {
    EventLog(ProgramFolder::path(), ProgramFolder::executableName()).write(text);
}

} // namespace qarn
