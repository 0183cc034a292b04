// The demo plant's history display, its own code run against the embedded
// history database as the plant's history keeper fills it.
#include "core/ProgramFolder.h"
#include "script/DatabaseFunctions.h"
#include "script/QtHostObject.h"
#include "script/ScriptFunctions.h"
#include "support/FakeDataGrid.h"
#include "support/OdbcTestDatabases.h"
#include "support/TestFiles.h"
#include "vbscript/ScriptHost.h"

#include <QAbstractItemModel>
#include <QDate>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// Stands in for a label of the display: the script's Caption writes straight into caption.
class Label : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption)
public:
    QString caption;
};

// "Func" as the display's code uses it: the database functions and FORMATO.
class Func : public DatabaseFunctions {
    Q_OBJECT
public:
    // Lets the display's code call FORMATO on Func, forwarding to the shared script function.
    Q_INVOKABLE QString FORMATO(const QVariant& Texto, const QString& FORMATO_TEXTO) {
        return ScriptFunctions::FORMATO(Texto, FORMATO_TEXTO);
    }
};

// Reads one of the demo plant's history display scripts as text.
std::string code(const char* file) {
    return testfiles::read(QStringLiteral(DEMO_PLANT_DIR "/Historial/") + file).toStdString();
}

TEST(DemoHistoryDisplay, CountsTodaysAlarmsShowsThemAndExportsThem) {
    using testdb::Backend;
    // Starts from an empty history table in the embedded SQLite database.
    ASSERT_EQ(testdb::recreateHistoryTable(Backend::Sqlite), QString());
    const QDate today = QDate::currentDate();
    QList<plantsim::HistoryRow> rows;
    // Three alarms: one a second before today begins, and two today at midnight and midday, so
    // today's count is 2.
    for (const auto& [day, time, variable] :
         {std::tuple{today.addDays(-1), QTime(23, 59, 59), "Tanque1"},
          std::tuple{today, QTime(0, 0, 0), "Tanque2"},
          std::tuple{today, QTime(12, 30, 0), "Temperatura"}}) {
        plantsim::HistoryRow row;
        row.fechaHora = QDateTime(day, time);
        row.variable = QString::fromLatin1(variable);
        row.estadoDesc = QStringLiteral("Alta");
        rows.append(row);
    }
    ASSERT_EQ(testdb::insertHistoryRows(Backend::Sqlite, rows), QString());

    QTemporaryDir programFolder;
    ProgramFolder::setPath(programFolder.path());
    Func functions;
    const QString source = testdb::dataSource(Backend::Sqlite);
    functions.setDataSourceName([source] { return source; });
    Label count, message;
    FakeDataGrid grid;
    vbs::ScriptHost host;
    host.addObject("Func", wrapQObject(&functions));
    host.addObject("LblAlarmasHoy", wrapQObject(&count));
    host.addObject("LblMensaje", wrapQObject(&message));
    host.addObject("GridHistorial", wrapQObject(&grid));
    // The scripts are added in the order the display runs them: shared functions, opening, then
    // the export button's click.
    for (const char* file : {"funciones.txt", "abrir.txt", "click_exportar.txt"})
        ASSERT_TRUE(host.addCode(code(file))) << file << ": " << host.lastError().description;

    EXPECT_EQ(count.caption, "Alarmas de hoy: 2");
    ASSERT_NE(grid.dataSource(), nullptr);
    EXPECT_EQ(grid.dataSource()->rowCount(), 2);
    const QString file = "historial_" + today.toString("yyyyMMdd") + ".csv";
    EXPECT_EQ(message.caption, "Exportado a " + file);
    const QStringList lines =
        QString::fromLatin1(testfiles::read(programFolder.filePath(file))).split("\r\n");
    // Splitting on CR LF also yields an empty last piece after the final line break.
    ASSERT_EQ(lines.size(), 5) << lines.join('|').toStdString(); // header, captions, 2 rows, end
    EXPECT_TRUE(lines[0].startsWith("Historial de alarmas del "));
    EXPECT_EQ(lines[1], "Hora;Variable;Valor;Estado;Reconocida");
    // The newest first.
    EXPECT_TRUE(lines[2].contains(";Temperatura;")) << lines[2].toStdString();
    // Valor and Reconocida come out empty because the rows never set them.
    EXPECT_TRUE(lines[3].endsWith(" 00:00:00;Tanque2;;Alta;")) << lines[3].toStdString();
}

} // namespace

} // namespace qarn

#include "DemoHistoryDisplayTest.moc"
