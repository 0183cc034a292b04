/*
 * Accumulates arrivals in a tail buffer, splits it at each '|', and turns every complete group of
 * 13 fields into an AlarmRecord through fromFields, which uses toShort and parseTime. Fields after
 * the last complete group stay in the tail and are split again with the next arrival. reset must
 * run on each new connection to drop the old tail and re-arm the one-time bad-record report.
 */
#include "alarms/AlarmRecordCutter.h"

#include <QStringList>

#include <limits>

namespace qarn {

namespace {

// Activa and Reconocida are 16-bit on both ends.
std::optional<qint16> toShort(const QString& text) {
    bool ok = false;
    // Surrounding spaces are allowed; the range test rejects, for example, "40000" rather than
    // letting it wrap.
    const int v = text.trimmed().toInt(&ok);
    if (!ok || v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max())
        return std::nullopt;
    return qint16(v);
}

} // namespace

std::optional<QDateTime> AlarmRecordCutter::parseTime(const QString& text) {
    const QString t = text.trimmed();
    // A valid empty optional holding a null time, unlike nullopt for unreadable text.
    if (t.isEmpty()) return QDateTime();
    // The alarm server writes its times in ISO order; stations configured
    // the Spanish way also see day/month/year with or without a time.
    static const char* const formats[] = {
        "yyyy-MM-dd'T'HH:mm:ss", "yyyy-MM-dd HH:mm:ss", "yyyy-MM-dd HH:mm", "yyyy-MM-dd",
        "d/M/yyyy H:mm:ss",      "d/M/yyyy H:mm",       "d/M/yyyy",
    };
    // The first format that yields a valid time wins, so ISO forms are tried before day/month/year
    // ones.
    for (const char* format : formats) {
        const QDateTime dt = QDateTime::fromString(t, QLatin1String(format));
        if (dt.isValid()) return dt;
    }
    return std::nullopt;
}

std::optional<AlarmRecord> AlarmRecordCutter::fromFields(const QStringList& f, BadRecord* bad) {
    // Without 13 fields nothing is reported in `bad`; cut only ever calls this with 13.
    if (f.size() != kFieldsPerRecord) return std::nullopt;
    AlarmRecord r;
    r.USERS_Destino = f[0];
    r.Variable = f[1];
    r.Desc = f[2];
    r.Funcion = f[3];
    r.Categoria = f[4];
    r.Ubicacion = f[5];
    r.Valor = f[8];
    r.User_Que_Reconocio = f[12];
    // The text fields are filled first, so a failure can report the variable's name.
    auto fail = [&](const char* field, const QString& text) -> std::optional<AlarmRecord> {
        if (bad) *bad = BadRecord{r.Variable, QString::fromLatin1(field), text};
        return std::nullopt;
    };
    // Conversions run in wire order, so only the first field that fails is reported.
    const auto activa = toShort(f[6]);
    if (!activa) return fail("Activa", f[6]);
    r.Activa = *activa;
    const auto reconocida = toShort(f[7]);
    if (!reconocida) return fail("Reconocida", f[7]);
    r.Reconocida = *reconocida;
    const auto activation = parseTime(f[9]);
    if (!activation) return fail("Hr_Activacion", f[9]);
    r.Hr_Activacion = *activation;
    const auto deactivation = parseTime(f[10]);
    if (!deactivation) return fail("Hr_DesActivacion", f[10]);
    r.Hr_DesActivacion = *deactivation;
    const auto acknowledged = parseTime(f[11]);
    if (!acknowledged) return fail("Hr_Reconocida", f[11]);
    r.Hr_Reconocida = *acknowledged;
    return r;
}

AlarmRecordCutter::Result AlarmRecordCutter::cut(const QString& arrival) {
    Result result;
    tail_ += arrival;
    // Take every run of 13 finished fields; the fields after the last such
    // run belong to a record still arriving.
    QStringList fields;
    qsizetype start = 0;
    qsizetype consumed = 0;
    for (;;) {
        const qsizetype end = tail_.indexOf(kFieldSeparator, start);
        // Text after the last '|' is an unfinished field: it is left unread until the next
        // arrival.
        if (end < 0) break;
        fields.append(tail_.mid(start, end - start));
        start = end + 1;
        if (fields.size() < kFieldsPerRecord) continue;
        BadRecord bad;
        if (auto record = fromFields(fields, &bad)) {
            result.records.append(std::move(*record));
        } else {
            ++result.droppedRecords;
            if (!badRecordReported_) {
                badRecordReported_ = true;
                result.firstBadRecord = std::move(bad);
            }
        }
        fields.clear();
        // Only text up to the end of a complete record is consumed. With an arrival of "a|b|", two
        // fields are read, nothing is consumed, and "a|b|" stays in the tail to be read again.
        consumed = start;
    }
    tail_.remove(0, consumed);
    // The limit applies to what remains after complete records are removed; all of that remainder
    // is discarded and counted.
    if (tail_.size() > tailLimit_) {
        result.discardedCharacters = tail_.size();
        tail_.clear();
    }
    return result;
}

void AlarmRecordCutter::reset() {
    tail_.clear();
    // The limit is kept across connections.
    badRecordReported_ = false;
}

} // namespace qarn
