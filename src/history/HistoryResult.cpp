#include "history/HistoryResult.h"

#include "history/OdbcRowReader.h"

#include <QDateTime>
#include <QHash>
#include <QSqlQuery>
#include <QSqlRecord>

#include <cstdio>

namespace qarn {

int HistoryResult::column(const QString& name) const {
    for (int i = 0; i < columns.size(); ++i)
        if (columns.at(i).compare(name, Qt::CaseInsensitive) == 0) return i;
    return -1;
}

bool isHistoryTimeColumn(const QString& name) {
    static const char* const kTimes[] = {
        "HistAlarmFechaHora",
        "Fecha",
        "HistAlarmHr_Act",
        "Hr_Activacion",
        "HistAlarmHr_DesAct",
        "Hr_Desactivacion",
        "HistAlarmHr_Reconocimiento",
        "Hr_Reconocida",
    };
    for (const char* t : kTimes)
        if (name.compare(QLatin1String(t), Qt::CaseInsensitive) == 0) return true;
    return false;
}

namespace {

// The local time of a wall-clock date and time. Asking the system's time
// zone costs a look at its file on every call, and a day of history holds
// a hundred thousand times; so each minute's offset from UTC is asked once,
// and the time carries it. It stands for the same moment as the local time
// and shows the same date and time.
QDateTime localDateTime(const QDate& date, const QTime& time) {
    thread_local QHash<qint64, int> offsets; // by minute of wall time
    if (offsets.size() > 100000) offsets.clear();
    const qint64 minute = date.toJulianDay() * 1440 + time.hour() * 60 + time.minute();
    auto found = offsets.constFind(minute);
    if (found == offsets.constEnd()) {
        const QDateTime probe(date, QTime(time.hour(), time.minute()));
        // A minute the clock skips or repeats (summer time) is left to Qt.
        if (!probe.isValid() || probe.time() != QTime(time.hour(), time.minute()))
            return QDateTime(date, time);
        found = offsets.insert(minute, probe.offsetFromUtc());
    }
    return QDateTime(date, time, Qt::OffsetFromUTC, *found);
}

// "yyyy/MM/dd HH:mm:ss" or "yyyy-MM-dd HH:mm:ss" (or with a "T"), read by
// position: the history holds hundreds of thousands of these, and Qt's
// reading by format costs far more than the rest of a row.
QDateTime fixedFormTime(const QString& t) {
    if (t.size() < 19) return {};
    auto digits = [&](int at, int count, int& out) {
        out = 0;
        for (int i = at; i < at + count; ++i) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9') return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    const QChar d1 = t[4], d2 = t[7], sep = t[10], c1 = t[13], c2 = t[16];
    if (!((d1 == u'/' && d2 == u'/') || (d1 == u'-' && d2 == u'-')) ||
        !(sep == u' ' || sep == u'T') || c1 != u':' || c2 != u':')
        return {};
    int y, mo, d, h, mi, s;
    if (!digits(0, 4, y) || !digits(5, 2, mo) || !digits(8, 2, d) || !digits(11, 2, h) ||
        !digits(14, 2, mi) || !digits(17, 2, s))
        return {};
    int ms = 0;
    if (t.size() > 19) {
        if (t[19] != u'.') return {};
        int scale = 100;
        for (qsizetype i = 20; i < t.size() && i < 23; ++i, scale /= 10) {
            const char16_t c = t[i].unicode();
            if (c < u'0' || c > u'9') return {};
            ms += (c - u'0') * scale;
        }
    }
    const QDate date(y, mo, d);
    const QTime time(h, mi, s, ms);
    if (!date.isValid() || !time.isValid()) return {};
    return localDateTime(date, time);
}

// "dd/MM/yyyy HH:mm:ss", written by hand for the same reason.
QString dayMonthYearTime(const QDateTime& dt) {
    const QDate d = dt.date();
    const QTime t = dt.time();
    char buffer[24];
    std::snprintf(buffer, sizeof buffer, "%02d/%02d/%04d %02d:%02d:%02d", d.day(), d.month(),
                  d.year(), t.hour(), t.minute(), t.second());
    return QString::fromLatin1(buffer);
}

} // namespace

QDateTime historyDateTime(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate) return value.toDate().startOfDay();
    return fixedFormTime(value.toString().trimmed());
}

QString historyValueText(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return dayMonthYearTime(value.toDateTime());
    case QMetaType::QDate:
        return value.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(value.toDouble(), 'g', 15);
    default:
        return value.toString();
    }
}

bool readHistoryResult(QSqlQuery& query, HistoryResult& result,
                       const std::function<void(const HistoryResult&)>& progress,
                       const std::atomic_bool* cancelled) {
    const QSqlRecord record = query.record();
    result.columns.clear();
    result.rows.clear();
    std::vector<bool> times;
    for (int i = 0; i < record.count(); ++i) {
        result.columns << record.fieldName(i);
        times.push_back(isHistoryTimeColumn(record.fieldName(i)));
    }
    const int count = record.count();
    OdbcRowReader reader(query);
    while (query.next()) {
        QVariantList row = reader.read(query);
        for (int i = 0; i < count; ++i) {
            QVariant& v = row[i];
            if (times[size_t(i)] && v.metaType().id() == QMetaType::QString) {
                const QDateTime t = historyDateTime(v);
                if (t.isValid()) v = t;
            }
        }
        result.rows.push_back(std::move(row));
        if ((result.rows.size() & 1023) == 0) {
            if (cancelled && cancelled->load()) return false;
            if (progress) progress(result);
        }
    }
    if (progress) progress(result);
    return true;
}

} // namespace qarn
