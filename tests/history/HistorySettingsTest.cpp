/*
 * Exercises loading, saving and connecting for the history settings against two temporary folders.
 * One folder stands for the program folder, where Sis_Config.ini lives, and the other for the
 * project folder, which holds the client ini and the variable filter file. SetUp points
 * ProgramFolder at the first before any test body runs, because the table name and the connection
 * source are read from and written to that folder. Tests read the ini back with ReadIniValue to
 * see what a load or save wrote, and compare the loaded fields with what was stored.
 */
#include "history/HistorySettings.h"

#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "history/HistoryQuery.h"
#include "support/OdbcTestDatabases.h"
#include "support/TestFiles.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {
namespace {

class HistorySettingsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(programDir_.isValid());
        ASSERT_TRUE(projectDir_.isValid());
        // Every later load, save and connection reaches Sis_Config.ini through this folder, so it
        // has to be set first.
        ProgramFolder::setPath(programDir_.path());
    }
    // The project folder is passed to the load and save calls with a trailing slash, and file
    // names are appended to it directly.
    QString project() const { return projectDir_.path() + u'/'; }
    QString projectIni() const { return project() + QStringLiteral("Sis_ConfigClienteAlarma.ini"); }
    QString filterFile() const {
        return project() + QStringLiteral("Sis_ConfigClienteAlarma_FiltroVariables.txt");
    }
    QString mainIni() const { return programDir_.path() + QStringLiteral("/Sis_Config.ini"); }
    // Reads a key of the client section; the <missing> fallback tells an absent key apart from a
    // written 0 or 1.
    QString projectValue(const char* key) const {
        return ReadIniValue(projectIni(), QStringLiteral("Cliente_Qarn_Monitor_De_Alarmas"),
                            QString::fromLatin1(key), QStringLiteral("<missing>"));
    }

private:
    QTemporaryDir programDir_;
    QTemporaryDir projectDir_;
};

// A fresh project folder fills itself with the defaults on the first load.
TEST_F(HistorySettingsTest, AFirstLoadTakesAndWritesTheDefaults) {
    HistorySettings s;
    // A range set before the load shows that loading replaces it with today's whole day.
    s.desde = QDateTime(QDate(2001, 1, 1), QTime(1, 1, 1));
    CargarConfiguracionHistoricos(s, project());

    const QDate today = QDate::currentDate();
    EXPECT_EQ(s.desde, QDateTime(today, QTime(0, 0, 0)));
    EXPECT_EQ(s.hasta, QDateTime(today, QTime(23, 59, 0)));
    EXPECT_EQ(s.tabla, QStringLiteral("historyalarm"));
    EXPECT_EQ(s.Tipo_VISTA, QStringLiteral("VISTA_DATAGRID"));
    EXPECT_EQ(s.Cabecera_De_La_Raiz, QStringLiteral("Cabecera_Por_Func_Cat_Ubi"));
    EXPECT_TRUE(s.VerTodasLasVariables);
    EXPECT_FALSE(s.FiltrarPorVariables);
    // With no filter file the list holds one empty string rather than being empty.
    EXPECT_EQ(s.filtroVariables, QStringList{QString()});
    // The load also rebuilds the query text from the settings it read.
    EXPECT_EQ(s.consulta, ConstruirConsultaHistoricos(s));

    for (const char* key :
         {"SQL_CONSULTAS_Check_Ver_DescVariable", "SQL_CONSULTAS_Check_Ver_Estados",
          "SQL_CONSULTAS_Check_Ver_Reconocida", "SQL_CONSULTAS_Check_Ver_Hr_Activacion",
          "SQL_CONSULTAS_Check_Ver_Hr_DesActivacion", "SQL_CONSULTAS_Check_Ver_Hr_Reconocimiento",
          "SQL_CONSULTAS_Check_Ver_User_Reconocieron", "SQL_CONSULTAS_Check_Ver_User_Destino",
          "SQL_CONSULTAS_Check_Ver_Categoria", "SQL_CONSULTAS_Check_Ver_Funcion",
          "SQL_CONSULTAS_Check_Ver_Ubicacion", "SQL_CONSULTAS_RadioButonVerTodasLasVariables"})
        EXPECT_EQ(projectValue(key), QStringLiteral("1")) << key;
    // Of the flags and options checked here, only the filter option defaults to 0; every other key
    // is written as 1.
    EXPECT_EQ(projectValue("SQL_CONSULTAS_RadioButonFiltrarPorVariables"), QStringLiteral("0"));
    EXPECT_EQ(projectValue("Config_VISTA_CONSULTA_Tipo_VISTA"), QStringLiteral("VISTA_DATAGRID"));
    // The default table name is written to the main ini in the program folder, not to the project
    // ini.
    EXPECT_EQ(ReadIniValue(mainIni(), QStringLiteral("Cliente_Qarn_Monitor_De_Alarmas"),
                           QStringLiteral("Config_TablaHisAlarm"), QString()),
              QStringLiteral("historyalarm"));
}

// Flags are whole numbers of which only 1 shows a column; the options are
// true exactly when their number is 1.
TEST_F(HistorySettingsTest, FlagAndOptionTextsReadAsNumbers) {
    struct Case {
        const char* text;
        qint16 flag;
        bool option;
    };
    // " 1 " is trimmed, "abc" reads as 0 and "1.0" as 1, so both the flag and the option follow
    // the number's value, not the exact text.
    const Case cases[] = {{"1", 1, true},   {"2", 2, false},   {"0", 0, false},
                          {" 1 ", 1, true}, {"abc", 0, false}, {"1.0", 1, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        const QString section = QStringLiteral("Cliente_Qarn_Monitor_De_Alarmas");
        // Both keys get the same text in each round, overwriting the previous round, and a fresh
        // HistorySettings is loaded so nothing carries over.
        WriteIniValue(projectIni(), section, QStringLiteral("SQL_CONSULTAS_Check_Ver_Estados"),
                      QString::fromLatin1(c.text));
        WriteIniValue(projectIni(), section,
                      QStringLiteral("SQL_CONSULTAS_RadioButonFiltrarPorVariables"),
                      QString::fromLatin1(c.text));
        HistorySettings s;
        CargarConfiguracionHistoricos(s, project());
        EXPECT_EQ(s.Check_Ver_Estados, c.flag);
        EXPECT_EQ(s.FiltrarPorVariables, c.option);
    }
}

TEST_F(HistorySettingsTest, TheFilterFileSplitsAtLineBreakPairs) {
    struct Case {
        const char* name;
        QByteArray content;
        QStringList list;
    };
    // A trailing line-break pair leaves an empty last entry, and blanks alone give a single empty
    // entry. The bytes are read as Windows-1252, so 0xD1 becomes Ñ.
    const Case cases[] = {
        {"as saved",
         "TK1_NIVEL\r\nBOMBA_2\r\n",
         {QStringLiteral("TK1_NIVEL"), QStringLiteral("BOMBA_2"), QString()}},
        {"one name without a line break", "TK1_NIVEL", {QStringLiteral("TK1_NIVEL")}},
        {"only blanks and breaks", "  \r\n \r\n", {QString()}},
        {"bare line feeds stay inside an entry", "A\nB\r\n", {QStringLiteral("A\nB"), QString()}},
        {"Windows-1252 names",
         "CA\xd1"
         "ERIA\r\n",
         {QStringLiteral("CAÑERIA"), QString()}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        testfiles::write(filterFile(), c.content);
        HistorySettings s;
        CargarFiltroVariables(s, project());
        EXPECT_EQ(s.filtroVariables, c.list);
    }
    // A missing file still replaces a stale list, leaving one empty entry.
    QFile::remove(filterFile());
    HistorySettings s;
    s.filtroVariables = {QStringLiteral("stale")};
    CargarFiltroVariables(s, project());
    EXPECT_EQ(s.filtroVariables, QStringList{QString()}) << "a missing file gives an empty list";
}

TEST_F(HistorySettingsTest, SavingWritesEverythingBackAndALoadReadsItAgain) {
    HistorySettings s;
    CargarConfiguracionHistoricos(s, project());
    s.Check_Ver_Funcion = 0;
    // 2 does not show a column, but it is stored and read back as it stands.
    s.Check_Ver_Ubicacion = 2;
    s.Tipo_VISTA = QStringLiteral("VISTA_ARBOL");
    s.Cabecera_De_La_Raiz = QStringLiteral("Cabecera_Por_Variables");
    s.tabla = QStringLiteral("otra_tabla");
    s.VerTodasLasVariables = false;
    s.FiltrarPorVariables = true;
    s.filtroVariables = {QStringLiteral("TK1_NIVEL"), QStringLiteral("CAÑERIA"), QString()};
    s.desde = QDateTime(QDate(2020, 5, 5), QTime(1, 2, 3));
    // Saving rebuilds the query and writes each non-empty name followed by a line-break pair in
    // Windows-1252; the trailing empty entry adds no bytes.
    GuardarConfiguracionHistoricos(s, project());

    EXPECT_EQ(s.consulta, ConstruirConsultaHistoricos(s));
    EXPECT_EQ(testfiles::read(filterFile()), QByteArray("TK1_NIVEL\r\nCA\xd1"
                                                        "ERIA\r\n"));
    EXPECT_EQ(projectValue("SQL_CONSULTAS_Check_Ver_Ubicacion"), QStringLiteral("2"));
    EXPECT_EQ(projectValue("SQL_CONSULTAS_RadioButonVerTodasLasVariables"), QStringLiteral("0"));

    // A fresh load from the saved files gets every stored field back, but desde comes back as
    // today, so the range is not stored.
    HistorySettings again;
    CargarConfiguracionHistoricos(again, project());
    EXPECT_EQ(again.Check_Ver_Funcion, 0);
    EXPECT_EQ(again.Check_Ver_Ubicacion, 2);
    EXPECT_EQ(again.Tipo_VISTA, s.Tipo_VISTA);
    EXPECT_EQ(again.Cabecera_De_La_Raiz, s.Cabecera_De_La_Raiz);
    EXPECT_EQ(again.tabla, s.tabla);
    EXPECT_FALSE(again.VerTodasLasVariables);
    EXPECT_TRUE(again.FiltrarPorVariables);
    EXPECT_EQ(again.filtroVariables, s.filtroVariables);
    EXPECT_EQ(again.desde, QDateTime(QDate::currentDate(), QTime(0, 0, 0)))
        << "the range never survives a reload";
}

TEST_F(HistorySettingsTest, AFailedConnectionGivesTheMessageWithNumberAndDescription) {
    // The main ini names the database section P through MOTOR_DE_BASE_DE_DATOS, and P names a data
    // source that does not exist.
    testfiles::write(mainIni(), "[MOTOR_DE_BASE_DE_DATOS]\r\nSECCION=P\r\n"
                                "[P]\r\nNombreDSN=NoSuchSourceAnywhere\r\n");
    testdb::odbcIniPath(); // the test's own odbc.ini, so no machine source answers
    OdbcConnection c;
    // The failure comes back in the outcome: opened is false, and the message joins the fixed
    // heading, an error number and a description.
    const ConnectionOutcome out = AbrirConexionHistoricos(c);
    EXPECT_FALSE(out.opened);
    EXPECT_TRUE(out.message.startsWith(
        QStringLiteral("Error al Generar la conexion con los historicos\nError: -2147467259 - ")))
        << out.message.toStdString();
    // The connection was given the source name from the ini before the open failed.
    EXPECT_EQ(c.dataSourceName(), QStringLiteral("NoSuchSourceAnywhere"));
}

} // namespace
} // namespace qarn
