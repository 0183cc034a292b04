#include "history/HistoryResult.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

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

QDateTime historyDateTime(const QVariant& value) {
    if (value.isNull()) return {};
    if (value.metaType().id() == QMetaType::QDateTime) return value.toDateTime();
    if (value.metaType().id() == QMetaType::QDate) return value.toDate().startOfDay();
    const QString text = value.toString().trimmed();
    static const char* const kForms[] = {"yyyy/MM/dd HH:mm:ss", "yyyy-MM-dd HH:mm:ss",
                                         "yyyy-MM-ddTHH:mm:ss", "yyyy/MM/dd HH:mm:ss.z",
                                         "yyyy-MM-dd HH:mm:ss.z"};
    for (const char* form : kForms) {
        const QDateTime t = QDateTime::fromString(text, QLatin1String(form));
        if (t.isValid()) return t;
    }
    return {};
}

QString historyValueText(const QVariant& value) {
    if (value.isNull()) return {};
    switch (value.metaType().id()) {
    case QMetaType::QDateTime:
        return value.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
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
                       const std::function<void(qsizetype)>& progress,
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
    while (query.next()) {
        QVariantList row;
        row.reserve(count);
        for (int i = 0; i < count; ++i) {
            QVariant v = query.value(i);
            if (times[size_t(i)] && v.metaType().id() == QMetaType::QString) {
                const QDateTime t = historyDateTime(v);
                if (t.isValid()) v = t;
            }
            row.append(std::move(v));
        }
        result.rows.push_back(std::move(row));
        if ((result.rows.size() & 1023) == 0) {
            if (cancelled && cancelled->load()) return false;
            if (progress) progress(result.rowCount());
        }
    }
    if (progress) progress(result.rowCount());
    return true;
}

} // namespace qarn
