// The alarm history query built from arbitrary settings: view kind, column
// flags, table name, time range, filter option and variable names, the names
// coming either from the filter file's bytes or from the settings dialog's
// checked nodes.
//
// Input: a header of 18 bytes, then table NUL view-text NUL names.
//   byte 0 bits 0-1: view kind (table, tree, "vista_datagrid", the view text)
//   byte 0 bit 2: the filter option
//   byte 0 bit 3: names as the dialog gives them (UTF-16, NUL between names,
//                 an empty last entry); otherwise the filter file's text
//                 (Windows-1252, split as the file is read)
//   bytes 1-2: which of the eleven column flags hold 1 (bit i = flag i)
//   byte 3: the value, as a signed byte, of every other flag
//   bytes 4-10, 11-17: from and to: year (16 bits, little end, below 10000),
//                      month, day, hour, minute, second; impossible ones
//                      give no time
//
// Whatever the names hold (apostrophes, line breaks, NULs, "--", lone
// surrogates), the query keeps one shape: each name lies inside one quoted
// literal that gives the name back, the two times are literals that read back
// as the times set, and nothing outside the literals depends on the names.

#include "core/Windows1252.h"
#include "history/HistoryQuery.h"
#include "history/HistorySettings.h"

#include <QList>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace qarn;

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

constexpr qsizetype kHeader = 18;

qint16 HistorySettings::*const kFlags[] = {
    &HistorySettings::Check_Ver_DescVariable,      &HistorySettings::Check_Ver_Estados,
    &HistorySettings::Check_Ver_Reconocida,        &HistorySettings::Check_Ver_Hr_Activacion,
    &HistorySettings::Check_Ver_Hr_DesActivacion,  &HistorySettings::Check_Ver_Hr_Reconocimiento,
    &HistorySettings::Check_Ver_User_Reconocieron, &HistorySettings::Check_Ver_User_Destino,
    &HistorySettings::Check_Ver_Categoria,         &HistorySettings::Check_Ver_Funcion,
    &HistorySettings::Check_Ver_Ubicacion,
};

QDateTime timeFrom(const uint8_t* at) {
    const QDate date((at[0] | at[1] << 8) % 10000, at[2], at[3]);
    const QTime time(at[4], at[5], at[6]);
    if (!date.isValid() || !time.isValid()) return {};
    return QDateTime(date, time);
}

// The dialog's list: every name, then the empty entry its last line break leaves.
QStringList dialogNames(const QByteArray& bytes) {
    QString text(reinterpret_cast<const QChar*>(bytes.constData()), bytes.size() / 2);
    QStringList names;
    for (const QString& name : text.split(QChar(0)))
        if (!name.isEmpty()) names.append(name);
    names.append(QString());
    return names;
}

// The query cut into its literals (their values, doubled apostrophes read as
// one) and the text around them, each literal there as "?". False when a
// literal is left open.
bool cutLiterals(const QString& sql, QString& skeleton, QStringList& literals) {
    for (qsizetype at = 0; at < sql.size();) {
        if (sql[at] != u'\'') {
            skeleton += sql[at++];
            continue;
        }
        QString value;
        for (++at;; ++at) {
            if (at == sql.size()) return false;
            if (sql[at] != u'\'') {
                value += sql[at];
            } else if (at + 1 < sql.size() && sql[at + 1] == u'\'') {
                value += u'\'';
                ++at;
            } else {
                ++at;
                break;
            }
        }
        skeleton += u'?';
        literals.append(value);
    }
    return true;
}

// A time literal reads back as the time set, to the second; no time, no text.
void requireTime(const QString& literal, const QDateTime& time) {
    if (!time.isValid()) {
        require(literal.isEmpty());
        return;
    }
    const QDateTime read = QDateTime::fromString(literal, QStringLiteral("yyyy/MM/dd HH:mm:ss"));
    require(read.isValid() && read == time);
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // Times read back in the zone they were written in; one without daylight
    // saving has no hour that does not exist.
    qputenv("TZ", "UTC");
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < size_t(kHeader)) return 0;
    const QByteArray rest(reinterpret_cast<const char*>(data + kHeader), qsizetype(size) - kHeader);
    QList<QByteArray> parts;
    qsizetype start = 0;
    for (int i = 0; i < 2; ++i) {
        qsizetype nul = rest.indexOf('\0', start);
        if (nul < 0) nul = rest.size();
        parts.append(rest.mid(start, nul - start));
        start = qMin(nul + 1, rest.size());
    }
    const QByteArray names = rest.mid(start);

    HistorySettings s;
    const int view = data[0] & 3;
    const QString views[] = {QString::fromLatin1(HistorySettings::kViewTable),
                             QString::fromLatin1(HistorySettings::kViewTree),
                             QStringLiteral("vista_datagrid"), Windows1252::decode(parts[1])};
    s.Tipo_VISTA = views[view];
    s.FiltrarPorVariables = data[0] & 4;
    s.filtroVariables =
        data[0] & 8 ? dialogNames(names) : filterListFromText(Windows1252::decode(names));
    const unsigned on = data[1] | data[2] << 8;
    for (size_t i = 0; i < std::size(kFlags); ++i)
        s.*kFlags[i] = on & (1u << i) ? qint16(1) : qint16(int8_t(data[3]));
    s.desde = timeFrom(data + 4);
    s.hasta = timeFrom(data + 11);
    s.tabla = Windows1252::decode(parts[0]);

    const QString sql = ConstruirConsultaHistoricos(s);

    // The column part: fixed text for the view, no literal in it; then the
    // table as set.
    const QString from = QStringLiteral(" from ") + s.tabla + u' ';
    const qsizetype columnsEnd = sql.indexOf(QStringLiteral(" from "));
    require(columnsEnd >= 0 && sql.mid(columnsEnd).startsWith(from));
    const QString columns = sql.left(columnsEnd);
    require(!columns.contains(u'\''));
    if (s.Tipo_VISTA == views[0])
        require(columns.startsWith(QStringLiteral(
            "select HistAlarmID ID,HistAlarmFechaHora Fecha,HistAlarmVar Variable_Nombre,")));
    else if (s.Tipo_VISTA == views[1])
        require(columns == QStringLiteral("select * "));
    else
        require(columns.isEmpty());

    // The rest: two time literals, then one literal per name filtered on.
    QString skeleton;
    QStringList literals;
    require(cutLiterals(sql.mid(columnsEnd + from.size()), skeleton, literals));
    QStringList filtered;
    if (s.FiltrarPorVariables && s.filtroVariables.size() > 1)
        for (const QString& name : s.filtroVariables)
            if (!name.isEmpty()) filtered.append(name);
    QString expected = QStringLiteral("where HistAlarmFechaHora >= ? and HistAlarmFechaHora <= ?");
    if (!filtered.isEmpty())
        expected += QStringLiteral(" and (") +
                    QStringLiteral(" HistAlarmVar = ? or").repeated(filtered.size()).chopped(2) +
                    u')';
    require(skeleton == expected);
    require(literals.size() == 2 + filtered.size());
    requireTime(literals[0], s.desde);
    requireTime(literals[1], s.hasta);
    require(literals.mid(2) == filtered);
    return 0;
}
