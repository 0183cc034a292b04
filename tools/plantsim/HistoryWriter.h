#pragma once

#include <QDateTime>
#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QStringList>

namespace plantsim {

// One row of the alarm history table, as the plant's history keeper records
// an alarm event. A null time is stored as NULL.
struct HistoryRow {
    qint64 id = 0; // 0: the next free one
    QDateTime fechaHora;
    QString variable;
    QString valor;
    QString varDesc;
    int estado = 5;
    QString estadoDesc;
    int reconocida = 3;
    QString reconocidaDesc;
    QDateTime hrAct;
    QDateTime hrDesAct;
    QDateTime hrReconocimiento;
    QString users;
    QString usersDestino;
    QString funcion;
    QString categoria;
    QString ubicacion;
};

// The plant's history keeper: the outside world that fills the history
// database the station only reads. It makes its tables when they are missing
// and writes alarm events and samples of variables through an ODBC data
// source, the same way the station reaches it.
//
// Tables (see docs/history-database.md):
//  - the alarm history, one row per alarm event, with the HistAlarm* columns,
//    indexed on its time column HistAlarmFechaHora;
//  - a trend table, one row per sample time: the time column "Fecha" and one
//    numeric column per sampled variable, indexed on "Fecha".
//
// Times are written in the database's own time type. SQLite has none: there
// a time is text the station's queries compare as text, so each table keeps
// the form its readers ask with: "yyyy/MM/dd HH:mm:ss" in the alarm history
// (the history window's query) and "yyyy-MM-dd HH:mm:ss" in trend tables
// (the scripts' range query).
class HistoryWriter {
public:
    enum class Dialect { Sqlite, Postgres };

    HistoryWriter();
    ~HistoryWriter();
    HistoryWriter(const HistoryWriter&) = delete;
    HistoryWriter& operator=(const HistoryWriter&) = delete;

    // Opens the data source; the error text on failure, empty on success.
    QString open(const QString& dataSourceName);
    void close();
    Dialect dialect() const { return dialect_; }
    QSqlDatabase database() const;

    // Makes the alarm history table and its index unless they exist.
    QString createHistoryTable(const QString& table);
    // Makes a trend table with a numeric column per name unless it exists.
    QString createTrendTable(const QString& table, const QStringList& columns);
    QString dropTable(const QString& table);

    // Appends rows in one transaction; a row whose id is 0 gets the next
    // one the database hands out.
    QString writeHistory(const QString& table, const QList<HistoryRow>& rows);
    // Appends one sample: the time and one value per column, in order.
    QString writeSample(const QString& table, const QStringList& columns, const QDateTime& time,
                        const QList<double>& values);

    static QStringList historyTableStatements(Dialect dialect, const QString& table);
    static QString trendTableStatement(Dialect dialect, const QString& table,
                                       const QStringList& columns);
    // How a time is stored in a table of this kind.
    static QVariant historyTime(Dialect dialect, const QDateTime& time);
    static QVariant trendTime(Dialect dialect, const QDateTime& time);

private:
    QString run(const QStringList& statements);
    bool tableExists(const QString& table) const;

    QString connectionName_;
    Dialect dialect_ = Dialect::Sqlite;
};

} // namespace plantsim
