#pragma once

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QStringList>

#include <initializer_list>

// Benchmarks reach their SQLite history as the station does, through ODBC by
// data-source name, without touching the machine's own odbc.ini.

struct SqliteDataSource {
    QString name;
    QString extraLines; // e.g. "StepAPI = 1\n"
};

// Writes an odbc.ini of the benchmark's own in `folder`, one section per
// source, each opening `database` through the SQLite ODBC driver, and points
// unixODBC at it (ODBCINI). False when the file cannot be written.
inline bool useSqliteDataSources(const QString& folder, const QString& database,
                                 std::initializer_list<SqliteDataSource> sources) {
    QFile ini(folder + QStringLiteral("/odbc.ini"));
    if (!ini.open(QIODevice::WriteOnly)) return false;
    for (const SqliteDataSource& source : sources)
        ini.write(QStringLiteral("[%1]\nDriver = /usr/lib/x86_64-linux-gnu/odbc/libsqlite3odbc.so\n"
                                 "Database = %2\n%3\n")
                      .arg(source.name, database, source.extraLines)
                      .toUtf8());
    ini.close();
    qputenv("ODBCINI", ini.fileName().toLocal8Bit());
    return true;
}

// Runs `statements` in order on a connection of its own to `source`; the
// first error's text, or an empty string when all ran.
inline QString runStatements(const QString& source, const QStringList& statements) {
    QString error;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QODBC"), QStringLiteral("bench-fill"));
        db.setDatabaseName(source);
        if (!db.open()) {
            error = db.lastError().text();
        } else {
            QSqlQuery q(db);
            for (const QString& statement : statements)
                if (!q.exec(statement)) {
                    error = q.lastError().text();
                    break;
                }
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("bench-fill"));
    return error;
}
