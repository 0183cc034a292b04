/*
 * Checks the SQL text that ConstruirConsultaHistoricos builds from a HistorySettings, with one
 * parameterized case per rule. Each case starts from onlyDescription, whose fixed one-day range
 * gives the shared kRange tail. It then applies its change lambda and compares the whole string
 * byte for byte. The cases cover which column flags add columns and in what order, how the view
 * kind picks the select part, and when the variable filter adds an or-joined condition. They also
 * cover how apostrophes are escaped and that the table name and times come from the settings.
 */
#include "history/HistoryQuery.h"

#include "history/HistorySettings.h"
#include "support/CaseName.h"

#include <gtest/gtest.h>

namespace qarn {
namespace {

HistorySettings onlyDescription() {
    HistorySettings s;
    // Ten flags are set to 0 in one chained assignment. Check_Ver_DescVariable keeps its default,
    // so the description is the only optional column, as kExample shows.
    s.Check_Ver_Estados = s.Check_Ver_Reconocida = s.Check_Ver_Hr_Activacion =
        s.Check_Ver_Hr_DesActivacion = s.Check_Ver_Hr_Reconocimiento =
            s.Check_Ver_User_Reconocieron = s.Check_Ver_User_Destino = s.Check_Ver_Categoria =
                s.Check_Ver_Funcion = s.Check_Ver_Ubicacion = 0;
    // Range times are printed as yyyy/MM/dd HH:mm:ss inside quotes, so this pair yields exactly
    // the text of kRange.
    s.desde = QDateTime(QDate(2026, 12, 4), QTime(0, 0, 0));
    s.hasta = QDateTime(QDate(2026, 12, 4), QTime(23, 59, 0));
    return s;
}

struct QueryCase {
    const char* name;
    std::function<void(HistorySettings&)> change;
    const char* expected;
};

// Starts with a space and ends at the range, so either a condition or nothing can follow it; each
// view kind puts its own select part in front.
const char* const kRange = " from historyalarm where HistAlarmFechaHora >= '2026/12/04 00:00:00' "
                           "and HistAlarmFechaHora <= '2026/12/04 23:59:00'";

class HistoryQueryTest : public ::testing::TestWithParam<QueryCase> {};

TEST_P(HistoryQueryTest, BuildsTheQueryText) {
    HistorySettings s = onlyDescription();
    GetParam().change(s);
    EXPECT_EQ(ConstruirConsultaHistoricos(s).toStdString(), std::string(GetParam().expected));
}

const std::string kExample =
    "select HistAlarmID ID,HistAlarmFechaHora Fecha,HistAlarmVar Variable_Nombre,HistAlarmValor "
    "Valor,HistAlarmVarDesc Descripcion_de_Variable from historyalarm where HistAlarmFechaHora >= "
    "'2026/12/04 00:00:00' and HistAlarmFechaHora <= '2026/12/04 23:59:00' and ( HistAlarmVar = "
    "'TK1_NIVEL' )";
const std::string kTableStart = "select HistAlarmID ID,HistAlarmFechaHora Fecha,"
                                "HistAlarmVar Variable_Nombre,HistAlarmValor Valor";
const std::string kAllColumns =
    kTableStart +
    ",HistAlarmVarDesc Descripcion_de_Variable,HistAlarmEstado Estado,HistAlarmEstadoDesc "
    "Estado_Descripcion,HistAlarmReconocida Reconocida,HistAlarmReconocidaDesc "
    "Reconocida_Descripcion,HistAlarmHr_Act Hr_Activacion,HistAlarmHr_DesAct Hr_Desactivacion,"
    "HistAlarmHr_Reconocimiento Hr_Reconocida,HistAlarmUsers Visto_Users,HistUsersDestino "
    "Destinado_a_Users,HistAlarmFuncion Funcion,HistAlarmCategoria Categoria,HistAlarmUbicacion "
    "Ubicacion" +
    kRange;
const std::string kNoFlags = kTableStart + kRange;
const std::string kTwoFlags = kTableStart +
                              ",HistAlarmReconocida Reconocida,HistAlarmReconocidaDesc "
                              "Reconocida_Descripcion,HistAlarmUbicacion Ubicacion" +
                              kRange;
// The select part ends with a space and kRange starts with one, hence the two spaces before
// "from".
const std::string kTree = std::string("select * ") + kRange;
// A view kind that is neither VISTA_DATAGRID nor VISTA_ARBOL, here differing only in case, gives
// no select part at all, only the range.
const std::string kOtherView = kRange;
const std::string kTwoNames =
    std::string("select * ") + kRange + " and ( HistAlarmVar = 'A' or HistAlarmVar = 'B' )";
const std::string kApostrophe =
    std::string("select * ") + kRange + " and ( HistAlarmVar = 'O''BRIEN' or HistAlarmVar = 'X' )";
const std::string kOtherTableAndTimes =
    "select *  from hist2 where HistAlarmFechaHora >= '2025/01/02 03:04:05' and "
    "HistAlarmFechaHora <= '2026/11/30 09:08:07'";

void filter(HistorySettings& s, QStringList names) {
    s.FiltrarPorVariables = true;
    s.filtroVariables = names;
}

const QueryCase kCases[] = {
    {"the example, byte for byte",
     [](HistorySettings& s) {
         filter(s, {QStringLiteral("TK1_NIVEL"), QString()});
     },
     kExample.c_str()},
    {"every flag on, in the set order",
     [](HistorySettings& s) {
         // Default settings switch every flag on; copying them over s while keeping the range
         // gives the full column list in its fixed order.
         HistorySettings defaults;
         defaults.desde = s.desde;
         defaults.hasta = s.hasta;
         s = defaults;
     },
     kAllColumns.c_str()},
    {"every flag off: the four fixed columns",
     [](HistorySettings& s) { s.Check_Ver_DescVariable = 0; }, kNoFlags.c_str()},
    {"only a value of 1 switches a column on",
     [](HistorySettings& s) {
         // Flags are compared with 1 exactly: 2 and -1 leave their columns out, so only Reconocida
         // (with its description column) and Ubicacion are added.
         s.Check_Ver_DescVariable = 2;
         s.Check_Ver_Reconocida = 1;
         s.Check_Ver_Ubicacion = 1;
         s.Check_Ver_Estados = -1;
     },
     kTwoFlags.c_str()},
    {"the tree takes every column",
     [](HistorySettings& s) { s.Tipo_VISTA = QStringLiteral("VISTA_ARBOL"); }, kTree.c_str()},
    {"another view kind starts empty",
     [](HistorySettings& s) { s.Tipo_VISTA = QStringLiteral("vista_datagrid"); },
     kOtherView.c_str()},
    {"filter option off: no condition",
     [](HistorySettings& s) {
         s.Tipo_VISTA = QStringLiteral("VISTA_ARBOL");
         filter(s, {QStringLiteral("A"), QString()});
         // The list would filter, but with the option cleared the query carries no condition.
         s.FiltrarPorVariables = false;
     },
     kTree.c_str()},
    {"a list of one entry does not filter",
     [](HistorySettings& s) {
         s.Tipo_VISTA = QStringLiteral("VISTA_ARBOL");
         // A list needs more than one entry to filter, so a single name, even a non-empty one,
         // adds no condition.
         filter(s, {QStringLiteral("ONLY")});
     },
     kTree.c_str()},
    {"empty entries are skipped, the first one included",
     [](HistorySettings& s) {
         s.Tipo_VISTA = QStringLiteral("VISTA_ARBOL");
         // Both empty entries are dropped, leaving two names joined by "or".
         filter(s, {QStringLiteral("A"), QString(), QStringLiteral("B"), QString()});
     },
     kTwoNames.c_str()},
    {"an apostrophe in a name is doubled",
     [](HistorySettings& s) {
         s.Tipo_VISTA = QStringLiteral("VISTA_ARBOL");
         // O'BRIEN is written as 'O''BRIEN' inside the condition.
         filter(s, {QStringLiteral("O'BRIEN"), QStringLiteral("X"), QString()});
     },
     kApostrophe.c_str()},
    {"table name and times as set",
     [](HistorySettings& s) {
         s.Tipo_VISTA = QStringLiteral("VISTA_ARBOL");
         s.tabla = QStringLiteral("hist2");
         s.desde = QDateTime(QDate(2025, 1, 2), QTime(3, 4, 5));
         s.hasta = QDateTime(QDate(2026, 11, 30), QTime(9, 8, 7));
     },
     kOtherTableAndTimes.c_str()},
};

// Each case runs as its own test, named through CaseName.
INSTANTIATE_TEST_SUITE_P(Cases, HistoryQueryTest, ::testing::ValuesIn(kCases), CaseName());

} // namespace
} // namespace qarn
