/*
 * Loads and saves the history record across three files. The table name lives in the program
 * folder's settings file, while the column flags, view options and filter options live in the
 * project's settings file. The variable list lives in a Windows-1252 text file beside that
 * settings file. Reading writes a key back whenever it holds its default, so first use fills in
 * the files. Both loading and saving rebuild the query text. AbrirConexionHistoricos opens the
 * history connection with the selected profile's data-source name.
 */
#include "history/HistorySettings.h"

#include "alarms/AlarmSettings.h"
#include "core/Configuracion.h"
#include "core/IniFile.h"
#include "core/Windows1252.h"
#include "history/DatabaseSettings.h"
#include "history/HistoryQuery.h"

#include <QFile>
#include <QSaveFile>

#include <cmath>
#include <limits>

namespace qarn {

namespace {

// The history keys live in the same section as the alarm settings.
QString section() {
    return QString::fromLatin1(AlarmSettings::kSection);
}

// Reads a key and writes the default back when the value read equals it.
QString readWithWriteBack(const QString& file, const QString& key, const QString& defaultValue) {
    // Without a project, the default is used and nothing is written.
    if (file.isEmpty()) return defaultValue; // no project folder to read or fill
    return ReadIniValueWritingDefault(file, section(), key, defaultValue);
}

// The text's number as the settings have always taken it: leading blanks
// skipped, then as many characters as make a number; none makes 0.
double leadingNumber(const QString& text) {
    // For example, " 12.5abc" reads "12.5" and gives 12.5. "abc" reads "", which fails to convert
    // and gives 0. "1.2.3" is taken whole and fails, giving 0.
    const QString t = text.trimmed();
    qsizetype end = 0;
    if (end < t.size() && (t[end] == u'-' || t[end] == u'+')) ++end;
    while (end < t.size() && (t[end].isDigit() || t[end] == u'.'))
        ++end;
    bool ok = false;
    const double v = t.left(end).toDouble(&ok);
    return ok ? v : 0.0;
}

// A 16-bit whole number, rounded half to even; out of range gives 0.
qint16 toInt16(const QString& text) {
    // Under the default rounding mode, "2.5" gives 2 and "3.5" gives 4. "40000" is out of range
    // and gives 0.
    const double v = std::nearbyint(leadingNumber(text));
    if (v < std::numeric_limits<qint16>::min() || v > std::numeric_limits<qint16>::max()) return 0;
    return qint16(v);
}

// A pointer to a member lets one loop read or write all eleven flags.
struct FlagKey {
    const char* key;
    qint16 HistorySettings::*flag;
};

// This order is the order of reading and writing the keys. The query's column order is set in
// ConstruirConsultaHistoricos.
const FlagKey kFlags[] = {
    {"SQL_CONSULTAS_Check_Ver_DescVariable", &HistorySettings::Check_Ver_DescVariable},
    {"SQL_CONSULTAS_Check_Ver_Estados", &HistorySettings::Check_Ver_Estados},
    {"SQL_CONSULTAS_Check_Ver_Reconocida", &HistorySettings::Check_Ver_Reconocida},
    {"SQL_CONSULTAS_Check_Ver_Hr_Activacion", &HistorySettings::Check_Ver_Hr_Activacion},
    {"SQL_CONSULTAS_Check_Ver_Hr_DesActivacion", &HistorySettings::Check_Ver_Hr_DesActivacion},
    {"SQL_CONSULTAS_Check_Ver_Hr_Reconocimiento", &HistorySettings::Check_Ver_Hr_Reconocimiento},
    {"SQL_CONSULTAS_Check_Ver_User_Reconocieron", &HistorySettings::Check_Ver_User_Reconocieron},
    {"SQL_CONSULTAS_Check_Ver_User_Destino", &HistorySettings::Check_Ver_User_Destino},
    {"SQL_CONSULTAS_Check_Ver_Categoria", &HistorySettings::Check_Ver_Categoria},
    {"SQL_CONSULTAS_Check_Ver_Funcion", &HistorySettings::Check_Ver_Funcion},
    {"SQL_CONSULTAS_Check_Ver_Ubicacion", &HistorySettings::Check_Ver_Ubicacion},
};

constexpr auto kTableKey = "Config_TablaHisAlarm";
constexpr auto kGroupingKey = "Config_VISTA_CONSULTA_Cabecera_De_La_Raiz";
constexpr auto kViewKey = "Config_VISTA_CONSULTA_Tipo_VISTA";
constexpr auto kAllKey = "SQL_CONSULTAS_RadioButonVerTodasLasVariables";
constexpr auto kFilterKey = "SQL_CONSULTAS_RadioButonFiltrarPorVariables";

QString key(const char* name) {
    return QString::fromLatin1(name);
}

} // namespace

void HistorySettings::resetRangeToToday() {
    const QDate today = QDate::currentDate();
    desde = QDateTime(today, QTime(0, 0, 0));
    hasta = QDateTime(today, QTime(23, 59, 0));
}

// The record is built with its member defaults on first call and shared after that.
HistorySettings& historySettings() {
    static HistorySettings settings;
    return settings;
}

QString historySettingsFile(const QString& projectFolder) {
    return AlarmSettings::coloursFile(projectFolder);
}

// The folder is expected to end with its separator, because the name is appended directly.
QString historyFilterFile(const QString& projectFolder) {
    if (projectFolder.isEmpty()) return {};
    return projectFolder + QString::fromLatin1(HistorySettings::kFilterFile);
}

void CargarConfiguracionHistoricos(HistorySettings& s, const QString& projectFolder) {
    s.resetRangeToToday();
    const HistorySettings defaults;
    // The table name is read from the program folder's file even when no project is open.
    s.tabla = readWithWriteBack(Configuracion::settingsFile(), key(kTableKey), defaults.tabla);
    const QString file = historySettingsFile(projectFolder);
    for (const FlagKey& f : kFlags)
        s.*f.flag = toInt16(readWithWriteBack(file, key(f.key), QStringLiteral("1")));
    s.Cabecera_De_La_Raiz =
        readWithWriteBack(file, key(kGroupingKey), defaults.Cabecera_De_La_Raiz);
    s.Tipo_VISTA = readWithWriteBack(file, key(kViewKey), defaults.Tipo_VISTA);
    s.consulta = ConstruirConsultaHistoricos(s);
    CargarFiltroVariables(s, projectFolder);
}

// The table name is always saved, but the project keys are saved only when a project is open.
void GuardarConfiguracionHistoricos(HistorySettings& s, const QString& projectFolder) {
    WriteIniValue(Configuracion::settingsFile(), section(), key(kTableKey), s.tabla);
    const QString file = historySettingsFile(projectFolder);
    if (!file.isEmpty()) {
        for (const FlagKey& f : kFlags)
            WriteIniValue(file, section(), key(f.key), QString::number(s.*f.flag));
        WriteIniValue(file, section(), key(kGroupingKey), s.Cabecera_De_La_Raiz);
        WriteIniValue(file, section(), key(kViewKey), s.Tipo_VISTA);
    }
    GuardarFiltroVariables(s, projectFolder);
    // The query is rebuilt last, so it reflects the filter just saved as well.
    s.consulta = ConstruirConsultaHistoricos(s);
}

// For example, "\r\n" leaves "" and gives {""}. "A\r\nB\r\n" splits to {"A", "B", ""}, which keeps
// the empty last entry.
QStringList filterListFromText(const QString& text) {
    QString withoutBreaks = text;
    withoutBreaks.remove(u'\r').remove(u'\n');
    // Only blanks count as nothing, as the settings have always trimmed.
    qsizetype first = 0;
    // Only spaces are skipped: a text of tabs is split like any other text.
    while (first < withoutBreaks.size() && withoutBreaks[first] == u' ')
        ++first;
    if (first == withoutBreaks.size()) return {QString()};
    // The split uses the original text, so a lone "\r" or "\n" stays inside a name.
    return text.split(QStringLiteral("\r\n"));
}

void CargarFiltroVariables(HistorySettings& s, const QString& projectFolder) {
    const QString file = historySettingsFile(projectFolder);
    // Only a value that reads as the number 1 turns an option on: "1.0" counts, but "2" does not.
    s.VerTodasLasVariables =
        leadingNumber(readWithWriteBack(file, key(kAllKey), QStringLiteral("1"))) == 1.0;
    s.FiltrarPorVariables =
        leadingNumber(readWithWriteBack(file, key(kFilterKey), QStringLiteral("0"))) == 1.0;
    // The list is reset first, so a missing or unreadable filter file leaves no filter.
    s.filtroVariables = QStringList{QString()};
    QFile f(historyFilterFile(projectFolder));
    if (projectFolder.isEmpty() || !f.open(QIODevice::ReadOnly)) return;
    s.filtroVariables = filterListFromText(Windows1252::decode(f.readAll()));
}

void GuardarFiltroVariables(const HistorySettings& s, const QString& projectFolder) {
    const QString file = historySettingsFile(projectFolder);
    if (file.isEmpty()) return;
    WriteIniValue(file, section(), key(kAllKey),
                  s.VerTodasLasVariables ? QStringLiteral("1") : QStringLiteral("0"));
    WriteIniValue(file, section(), key(kFilterKey),
                  s.FiltrarPorVariables ? QStringLiteral("1") : QStringLiteral("0"));
    const QString filterFile = historyFilterFile(projectFolder);
    // The old file is removed before the new one opens, so if opening fails, no filter file
    // remains.
    QFile::remove(filterFile);
    QSaveFile out(filterFile);
    if (!out.open(QIODevice::WriteOnly)) return;
    // Joining a list whose last entry is empty ends the text with "\r\n", which filterListFromText
    // turns back into the same list.
    out.write(Windows1252::encode(s.filtroVariables.join(QStringLiteral("\r\n"))));
    out.commit();
}

ConnectionOutcome AbrirConexionHistoricos(OdbcConnection& connection) {
    const QString dsn = DatabaseSettings::dataSourceName();
    // The data-source name comes from the profile in use, with its default written back on first
    // read.
    if (connection.open(dsn)) return {true, {}};
    const DatabaseError e = connection.lastError();
    // The message appends the error's number and description, as in "...\nError: <number> -
    // <description>".
    return {false, QStringLiteral("Error al Generar la conexion con los historicos\nError: ") +
                       QString::number(e.number) + QStringLiteral(" - ") + e.description};
}

} // namespace qarn
