/*
 * Tests the history query settings dialog, FrmConsultasSQL, and the history window, FrmHistorial,
 * with every box and file dialog answered by a recorder. Each test gets fresh temporary program
 * and project folders. The shared historySettings() object is reset to defaults with today's
 * range, because the dialog and the window both read and write that one object. The database tests
 * write a Sis_Config.ini naming the SQLite test source and put three of today's rows in
 * historyalarm. They then wait until busy() clears before checking the grid, the tree, the export
 * and what closing saves.
 */
#include "history/window/FrmConsultasSQL.h"
#include "history/window/FrmHistorial.h"

#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "history/HistorySettings.h"
#include "history/HistoryTableModel.h"
#include "history/HistoryTreeModel.h"
#include "support/OdbcTestDatabases.h"
#include "support/TestFiles.h"
#include "support/WaitFor.h"

#include <QCalendarWidget>
#include <QCheckBox>
#include <QDateTimeEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimeEdit>
#include <QTreeView>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qarn {
namespace {

// Answers the boxes and the save dialog, opens nothing, remembers all.
class RecordingDialogs : public HistoryDialogs {
public:
    void critical(const QString& text) override { messages << text; }
    void information(const QString& text) override { messages << text; }
    QString saveFile(const QString& proposed) override {
        proposals << proposed;
        return saveAs;
    }
    void open(const QString& path) override { opened << path; }

    // messages collects both critical and information texts in order, so a test can compare the
    // exact sequence of boxes shown.
    QStringList messages, proposals, opened;
    // Returned unchanged from every saveFile call.
    QString saveAs;
};

class HistoryWindowTest : public ::testing::Test {
protected:
    // ProgramFolder::setPath points the program's files at the temporary folder. Assigning a
    // default HistorySettings clears whatever an earlier test left in the shared object.
    void SetUp() override {
        ASSERT_TRUE(programDir_.isValid());
        ASSERT_TRUE(projectDir_.isValid());
        ProgramFolder::setPath(programDir_.path());
        HistorySettings& s = historySettings();
        s = HistorySettings();
        s.resetRangeToToday();
    }
    // Ends in a slash because callers append file names directly, as in project() +
    // "Sis_ConfigClienteAlarma.ini".
    QString project() const { return projectDir_.path() + u'/'; }
    QString programFolder() const { return programDir_.path(); }

    RecordingDialogs dialogs;

private:
    QTemporaryDir programDir_;
    QTemporaryDir projectDir_;
};

// The dialog's date rules: each choice that breaks one is told and undone.
TEST_F(HistoryWindowTest, TheSettingsDialogKeepsTheRangeInOrder) {
    const QDate today = QDate::currentDate();
    // Each case acts on a fresh dialog. It names the one message expected (none when empty) and
    // the range Guardar_Valores must then store.
    struct Case {
        const char* name;
        std::function<void(FrmConsultasSQL&)> act;
        QString message;
        QDate start, end;
        QTime startTime, endTime;
    };
    auto calendar = [](FrmConsultasSQL& d, const char* name) {
        return d.findChild<QCalendarWidget*>(QLatin1String(name));
    };
    auto time = [](FrmConsultasSQL& d, const char* name) {
        return d.findChild<QTimeEdit*>(QLatin1String(name));
    };
    // The expected values show the range after resetRangeToToday: today from 00:00 to 23:59, which
    // is also what a refused choice falls back to.
    const Case cases[] = {
        {"a start day after today",
         [&](FrmConsultasSQL& d) {
             calendar(d, "MView_Fecha_Inicio")->setSelectedDate(today.addDays(1));
         },
         QStringLiteral("Fecha incorrecta. (Tiene que ser menor a la actual)"), today, today,
         QTime(0, 0), QTime(23, 59)},
        {"an end day before the start day",
         [&](FrmConsultasSQL& d) {
             // The start moves two days back and is kept. The end picked a day earlier is refused
             // and set to the start day, so both end up two days back.
             calendar(d, "MView_Fecha_Inicio")->setSelectedDate(today.addDays(-2));
             calendar(d, "MView_Fecha_Final")->setSelectedDate(today.addDays(-3));
         },
         QStringLiteral(
             "Fecha incorrecta. (Tiene que ser mayor o igual a la fecha inicial que selecciono)"),
         today.addDays(-2), today.addDays(-2), QTime(0, 0), QTime(23, 59)},
        {"the same day with the start time after the end time",
         [&](FrmConsultasSQL& d) {
             // The end time is set first, while start is still 00:00, so only the later start time
             // breaks the rule; both times then fall back to 00:00 and 23:59.
             time(d, "DTPiker_HR_Final")->setTime(QTime(9, 0));
             time(d, "DTPiker_HR_inicio")->setTime(QTime(10, 0));
         },
         QStringLiteral("Fecha/Hora Inicial y Fecha/Hora Final, no concuerda"), today, today,
         QTime(0, 0), QTime(23, 59)},
        {"a good range",
         [&](FrmConsultasSQL& d) {
             // On different days the times are not compared, so a 10:00 start and a 09:00 end are
             // both kept.
             calendar(d, "MView_Fecha_Inicio")->setSelectedDate(today.addDays(-1));
             time(d, "DTPiker_HR_inicio")->setTime(QTime(10, 0));
             time(d, "DTPiker_HR_Final")->setTime(QTime(9, 0));
         },
         QString(), today.addDays(-1), today, QTime(10, 0), QTime(9, 0)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case starts from today's range and no messages, since the dialog is built from the
        // current settings.
        historySettings().resetRangeToToday();
        dialogs.messages.clear();
        FrmConsultasSQL dialog(historySettings(), project(), {}, dialogs);
        c.act(dialog);
        EXPECT_EQ(dialogs.messages, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        // Called directly to store the dialog's values, without the save button.
        dialog.Guardar_Valores();
        EXPECT_EQ(historySettings().desde, QDateTime(c.start, c.startTime));
        EXPECT_EQ(historySettings().hasta, QDateTime(c.end, c.endTime));
    }
}

TEST_F(HistoryWindowTest, TheSettingsDialogChecksNodesAndStoresTheRecord) {
    HistorySettings& s = historySettings();
    // BOMBA_2 starts checked, and the empty entry is kept through the save, as the expected list
    // at the end shows.
    s.filtroVariables = {QStringLiteral("BOMBA_2"), QString()};
    // TK1_NIVEL is listed twice but must appear once. Variables are grouped under their prefix,
    // giving the top-level nodes TK1 and BOMBA in that order.
    FrmConsultasSQL dialog(s, project(),
                           {QStringLiteral("TK1_NIVEL"), QStringLiteral("TK1_TEMP"),
                            QStringLiteral("BOMBA_1"), QStringLiteral("BOMBA_2"),
                            QStringLiteral("TK1_NIVEL")},
                           dialogs);
    auto* vars = dialog.findChild<QTreeWidget*>(QStringLiteral("TreeViewVars"));
    ASSERT_TRUE(vars);
    EXPECT_FALSE(vars->isEnabled()) << "the tree follows the filter option";
    ASSERT_EQ(vars->topLevelItemCount(), 2);
    QTreeWidgetItem* tk1 = vars->topLevelItem(0);
    QTreeWidgetItem* bomba = vars->topLevelItem(1);
    EXPECT_EQ(tk1->childCount(), 2) << "each variable once";
    // Only BOMBA_2 of BOMBA's two children is checked, yet the parent shows Checked, not partially
    // checked, and is expanded.
    EXPECT_EQ(dialog.Buscar(QStringLiteral("BOMBA_2"))->checkState(0), Qt::Checked);
    EXPECT_EQ(bomba->checkState(0), Qt::Checked);
    EXPECT_TRUE(bomba->isExpanded());

    // The same rule on TK1: one checked child checks the parent, unchecking it clears the parent,
    // and checking the parent checks every child.
    tk1->child(0)->setCheckState(0, Qt::Checked);
    EXPECT_EQ(tk1->checkState(0), Qt::Checked);
    tk1->child(0)->setCheckState(0, Qt::Unchecked);
    EXPECT_EQ(tk1->checkState(0), Qt::Unchecked);
    tk1->setCheckState(0, Qt::Checked);
    EXPECT_EQ(tk1->child(0)->checkState(0), Qt::Checked);
    EXPECT_EQ(tk1->child(1)->checkState(0), Qt::Checked);

    // Filtering by variables turns the tree on. The next options pick the tree view grouped by
    // variable with the function column off.
    dialog.findChild<QRadioButton*>(QStringLiteral("OptionFiltrarPorVariables"))->setChecked(true);
    EXPECT_TRUE(vars->isEnabled());
    dialog.findChild<QCheckBox*>(QStringLiteral("ChFuncionAlarma"))->setChecked(false);
    dialog.findChild<QRadioButton*>(QStringLiteral("OptArbol"))->setChecked(true);
    dialog.findChild<QRadioButton*>(QStringLiteral("OptVerArbolPorVar"))->setChecked(true);
    // The save button accepts the dialog, stores the options and writes the filter file in the
    // project folder.
    dialog.findChild<QPushButton*>(QStringLiteral("BtnGuardarSQL"))->click();

    EXPECT_EQ(dialog.result(), QDialog::Accepted);
    EXPECT_TRUE(s.FiltrarPorVariables);
    EXPECT_FALSE(s.VerTodasLasVariables);
    EXPECT_EQ(s.Tipo_VISTA, QStringLiteral("VISTA_ARBOL"));
    EXPECT_EQ(s.Cabecera_De_La_Raiz, QStringLiteral("Cabecera_Por_Variables"));
    EXPECT_EQ(s.Check_Ver_Funcion, 0);
    EXPECT_EQ(s.Check_Ver_Categoria, 1);
    // The stored filter lists every checked node, each parent before its checked children, so the
    // unchecked BOMBA_1 is absent. The file holds the same names, each followed by CRLF.
    const QStringList expected{QStringLiteral("TK1"),      QStringLiteral("TK1_NIVEL"),
                               QStringLiteral("TK1_TEMP"), QStringLiteral("BOMBA"),
                               QStringLiteral("BOMBA_2"),  QString()};
    EXPECT_EQ(s.filtroVariables, expected);
    EXPECT_EQ(testfiles::read(project() + "Sis_ConfigClienteAlarma_FiltroVariables.txt"),
              QByteArray("TK1\r\nTK1_NIVEL\r\nTK1_TEMP\r\nBOMBA\r\nBOMBA_2\r\n"));
}

// The window over a real SQLite data source named in the settings.
class HistoryWindowDatabaseTest : public HistoryWindowTest {
protected:
    void SetUp() override {
        HistoryWindowTest::SetUp();
        const testdb::Backend b = testdb::Backend::Sqlite;
        ASSERT_FALSE(testdb::dataSource(b).isEmpty()) << testdb::failure(b).toStdString();
        // SECCION points at the Historicos section, where NombreDSN names the SQLite test source.
        testfiles::write(programFolder() + "/Sis_Config.ini",
                         "[MOTOR_DE_BASE_DE_DATOS]\r\nSECCION=Historicos\r\n[Historicos]\r\n"
                         "NombreDSN=" +
                             testdb::dataSource(b).toLatin1() + "\r\n");
        ASSERT_EQ(testdb::recreateHistoryTable(b), QString());
        QList<plantsim::HistoryRow> rows;
        // Rows at 08:01, 08:02 and 08:03 today for TK1_NIVEL to TK3_NIVEL, with values 1.5, 3 and
        // 4.5 and function Bombeo, so today's default range selects all three.
        for (int i = 1; i <= 3; ++i) {
            plantsim::HistoryRow r;
            r.id = i;
            r.fechaHora = QDateTime(QDate::currentDate(), QTime(8, i, 0));
            r.variable = QStringLiteral("TK%1_NIVEL").arg(i);
            r.valor = QString::number(i * 1.5);
            r.funcion = QStringLiteral("Bombeo");
            rows << r;
        }
        ASSERT_EQ(testdb::insertHistoryRows(b, rows), QString());
    }

    // The window starts loading as soon as it is built, which is why each test waits for busy() to
    // clear right after.
    std::unique_ptr<FrmHistorial> open() {
        auto w =
            std::make_unique<FrmHistorial>(FrmHistorial::Context{project(), {}, QIcon(), &dialogs});
        return w;
    }
    static bool waitLoaded(FrmHistorial& w) {
        // False means busy() never cleared within waitFor's limit.
        return testsupport::waitFor([&] { return !w.busy(); });
    }
};

TEST_F(HistoryWindowDatabaseTest, ShowsTheDaysRowsAndKeepsThemWhenAQueryFails) {
    auto w = open();
    ASSERT_TRUE(waitLoaded(*w));
    EXPECT_TRUE(dialogs.messages.isEmpty()) << dialogs.messages.join(u'\n').toStdString();
    // The header is lower-cased before comparing, so the case the driver reports does not matter.
    EXPECT_EQ(w->gridModel()->rowCount(), 3);
    EXPECT_EQ(w->gridModel()->headerData(2, Qt::Horizontal).toString().toLower(),
              QStringLiteral("variable_nombre"));
    EXPECT_EQ(w->statusText(), QStringLiteral("3 filas"));

    // A table that does not exist makes the refresh fail.
    historySettings().tabla = QStringLiteral("no_such_table");
    w->MnuRefresh();
    ASSERT_TRUE(waitLoaded(*w));
    EXPECT_EQ(w->gridModel()->rowCount(), 3) << "the previous rows stay";
    EXPECT_TRUE(w->statusText().startsWith(QStringLiteral("La consulta fallo: ")))
        << w->statusText().toStdString();

    historySettings().tabla = QStringLiteral("historyalarm");
    // Reloading with the tree type switches the stacked widget from the grid to the tree.
    historySettings().Tipo_VISTA = QStringLiteral("VISTA_ARBOL");
    w->Cargar_Historicos();
    ASSERT_TRUE(waitLoaded(*w));
    auto* tree = w->findChild<QTreeView*>(QStringLiteral("TreeViewHistorial"));
    auto* views = w->findChild<QStackedWidget*>();
    EXPECT_EQ(views->currentWidget(), tree);
    EXPECT_EQ(w->treeModel()->rowCount(), 3);
    EXPECT_EQ(w->treeModel()->rowCount(w->treeModel()->index(0, 0)), 1) << "BOMBEO";
    // Opened down to a time node (BOMBEO, TK1_NIVEL, the date, the time), the
    // tree shows that row's details.
    QModelIndex node = w->treeModel()->index(0, 0);
    // From the first top-level node, four steps down reach BOMBEO, TK1_NIVEL, the date and the
    // 08:01:00 time node, expanding each on the way.
    for (int depth = 0; depth < 4; ++depth) {
        tree->expand(node);
        node = w->treeModel()->index(0, 0, node);
    }
    tree->expand(node);
    EXPECT_EQ(node.data().toString(), QStringLiteral("08:01:00"));
    // Twelve detail lines of the form " Label: value" with a leading space: the variable first,
    // the value third, the function last.
    ASSERT_EQ(w->treeModel()->rowCount(node), 12);
    EXPECT_EQ(w->treeModel()->index(0, 0, node).data().toString(),
              QStringLiteral(" Variable: TK1_NIVEL"));
    EXPECT_EQ(w->treeModel()->index(2, 0, node).data().toString(), QStringLiteral(" Valor: 1.5"));
    EXPECT_EQ(w->treeModel()->index(11, 0, node).data().toString(),
              QStringLiteral(" Funcion: Bombeo"));

    w->close();
    // The empty default makes a missing key fail the comparison.
    EXPECT_EQ(ReadIniValue(project() + "Sis_ConfigClienteAlarma.ini",
                           QStringLiteral("Cliente_Qarn_Monitor_De_Alarmas"),
                           QStringLiteral("Config_VISTA_CONSULTA_Tipo_VISTA"), QString()),
              QStringLiteral("VISTA_ARBOL"))
        << "closing saves the settings";
}

TEST_F(HistoryWindowDatabaseTest, ExportsTheGridAndOpensTheWorkbook) {
    QTemporaryDir out;
    dialogs.saveAs = out.filePath(QStringLiteral("chosen.xlsx"));
    auto w = open();
    ASSERT_TRUE(waitLoaded(*w));
    // The export runs with the first grid column hidden.
    w->findChild<QTableView*>(QStringLiteral("DT_Grid"))->setColumnHidden(0, true);
    // Export proposes a name ending in "Alarmas " plus today's date, writes the workbook to the
    // recorded answer and asks to open it.
    w->MnuExportar();
    ASSERT_EQ(dialogs.proposals.size(), 1);
    EXPECT_TRUE(dialogs.proposals.front().endsWith(
        QStringLiteral("Alarmas ") + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) +
        QStringLiteral(".xlsx")));
    EXPECT_TRUE(QFile::exists(dialogs.saveAs));
    EXPECT_EQ(dialogs.opened, QStringList{dialogs.saveAs});

    // A day without rows: the message, no dialog, nothing written.
    w->findChild<QDateTimeEdit*>(QStringLiteral("DTPicker1"))
        ->setDateTime(QDateTime(QDate(2001, 1, 1), QTime(0, 0)));
    // A range on a day with no rows empties the grid after the refresh.
    w->findChild<QDateTimeEdit*>(QStringLiteral("DTPicker2"))
        ->setDateTime(QDateTime(QDate(2001, 1, 1), QTime(23, 59)));
    w->MnuRefresh();
    ASSERT_TRUE(waitLoaded(*w));
    EXPECT_EQ(w->gridModel()->rowCount(), 0);
    w->MnuExportar();
    // With no rows, export only shows the message: no save dialog, so one proposal remains.
    EXPECT_EQ(dialogs.messages, QStringList{QStringLiteral("No hay datos para exportar a excel")});
    EXPECT_EQ(dialogs.proposals.size(), 1);
}

TEST_F(HistoryWindowTest, AMissingDataSourceIsToldAndTheWindowStillOpens) {
    testdb::odbcIniPath(); // the test's own odbc.ini: no machine source answers
    // No Sis_Config.ini is written here, so the window uses its default source name, which the
    // check below reads back from Sis_Config.ini.
    FrmHistorial w(FrmHistorial::Context{project(), {}, QIcon(), &dialogs});
    ASSERT_TRUE(testsupport::waitFor([&] { return !w.busy(); }));
    // Exactly one box, the connection error with its number and the driver's words. The load still
    // finishes and reports the failure in the status.
    ASSERT_EQ(dialogs.messages.size(), 1);
    EXPECT_TRUE(dialogs.messages.front().startsWith(
        QStringLiteral("Error al Generar la conexion con los historicos\nError: -2147467259 - ")));
    EXPECT_EQ(ReadIniValue(programFolder() + "/Sis_Config.ini", QString(),
                           QStringLiteral("NombreDSN"), QString()),
              QStringLiteral("MySQL_KORAXConfig"));
    EXPECT_TRUE(w.statusText().startsWith(QStringLiteral("La consulta fallo: ")));
}

} // namespace
} // namespace qarn
