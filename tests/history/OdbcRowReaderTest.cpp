/*
 * Checks that OdbcRowReader gives each row exactly as QSqlQuery::value does, comparing type,
 * NULL-ness and text column by column. A fixture builds a four-row table on each backend with
 * integers, a double, texts beyond Latin-1 and beyond the BMP, a very long text, a timestamp, a
 * date, a time and mostly-NULL rows. Two forward-only queries run the same select on one
 * connection. One is read by the query itself and one by the reader, in lockstep. reader.direct()
 * is expected true for the plain table and false once a binary column is added.
 */
#include "history/OdbcRowReader.h"

#include "history/OdbcConnection.h"
#include "support/OdbcTestDatabases.h"

#include <QDateTime>
#include <QSqlQuery>
#include <QSqlRecord>

#include <gtest/gtest.h>

namespace qarn {
namespace {

// A value as text with its type and whether it is NULL, for comparing rows.
QString described(const QVariant& v) {
    // An invalid QMetaType has a null name, so it is replaced by "invalid". An integer 7 gives
    // "int:7", and a NULL value gets " null" after its type name.
    return QStringLiteral("%1%2:%3").arg(
        QLatin1String(v.metaType().name() ? v.metaType().name() : "invalid"),
        v.isNull() ? QStringLiteral(" null") : QString(), v.toString());
}

// One line per column, so a mismatch shows which column differs.
std::string described(const QVariantList& row) {
    QStringList out;
    for (const QVariant& v : row)
        out << described(v);
    return out.join(u'\n').toStdString();
}

class OdbcRowReaderTest : public testdb::BothDatabases {
protected:
    // Every row of the query, read by the reader and by the query itself.
    void readBothWays(const QString& sql, bool direct) {
        OdbcConnection c;
        ASSERT_TRUE(c.open(dsn())) << c.lastError().description.toStdString();
        // Each side gets its own query on the same SQL, so the reader consumes a result set of its
        // own while byQuery supplies the expected values.
        QSqlQuery byQuery(c.database());
        byQuery.setForwardOnly(true);
        ASSERT_TRUE(byQuery.exec(sql));
        QSqlQuery byReader(c.database());
        byReader.setForwardOnly(true);
        ASSERT_TRUE(byReader.exec(sql));
        // The reader is built from the executed query before its first next(), and is then read
        // once after each next() on that same query.
        OdbcRowReader reader(byReader);
        EXPECT_EQ(reader.direct(), direct);
        int rows = 0;
        while (byQuery.next()) {
            // Lockstep: the reader's query must have a row wherever the plain one does. After the
            // loop it must have none left, and the count pins the four inserted rows.
            ASSERT_TRUE(byReader.next());
            QVariantList expected;
            for (int i = 0; i < byQuery.record().count(); ++i)
                expected << byQuery.value(i);
            EXPECT_EQ(described(reader.read(byReader)), described(expected)) << "row " << rows;
            ++rows;
        }
        EXPECT_FALSE(byReader.next());
        EXPECT_EQ(rows, 4);
    }

    void makeTable(const QString& more = {}) {
        // pg picks the PostgreSQL spelling of string functions and column types; any other backend
        // gets the SQLite spelling.
        const bool pg = backend() == testdb::Backend::Postgres;
        // Letters outside Latin-1 and a character that takes two UTF-16
        // units, made by the database (a statement's text reaches the SQLite
        // driver in Latin-1).
        const QString odd = pg ? QStringLiteral("'ñandú ' || chr(931) || ' ' || chr(128512)")
                               : QStringLiteral("'ñandú ' || char(931) || ' ' || char(128512)");
        // A text longer than any buffer.
        const QString longText =
            pg ? QStringLiteral("repeat('ñandú ' || chr(931) || chr(128512) || ';', 9000)")
               : QStringLiteral("replace(hex(zeroblob(9000)), '00', 'ñandú ' || char(931) || "
                                "char(128512) || ';')");
        // The timestamp column is TEXT on SQLite and TIMESTAMP on PostgreSQL, and %2 appends any
        // extra column. On SQLite, hex(zeroblob(9000)) is 18000 zeros, so replacing each '00' pair
        // gives 9000 copies of the piece, as repeat(..., 9000) does. Row 2 leaves every column but
        // id NULL. Row 3 has negative numbers and fractional seconds. Row 4 has an escaped quote
        // and a 255-character note.
        ASSERT_EQ(
            testdb::exec(
                backend(),
                {QStringLiteral("DROP TABLE IF EXISTS readercases"),
                 QStringLiteral(
                     "CREATE TABLE readercases (id INTEGER, big BIGINT, amount DOUBLE "
                     "PRECISION, name VARCHAR(255), note TEXT, at %1, small SMALLINT, day "
                     "DATE, clock TIME%2)")
                     .arg(pg ? QStringLiteral("TIMESTAMP") : QStringLiteral("TEXT"), more),
                 QStringLiteral(
                     "INSERT INTO readercases (id, big, amount, name, note, at, small, day, "
                     "clock) VALUES (1, 1234567890123, 2.5, 'TK1_NIVEL', %1, "
                     "'2026-12-04 10:20:30', -7, '2026-12-04', '10:20:30')")
                     .arg(odd),
                 QStringLiteral("INSERT INTO readercases (id) VALUES (2)"),
                 QStringLiteral("INSERT INTO readercases (id, big, amount, name, note, at) VALUES "
                                "(3, -7, -0.125, '', %1, '2026-12-05 07:00:01.250')")
                     .arg(longText),
                 QStringLiteral("INSERT INTO readercases (id, name, note) VALUES (4, "
                                "'O''BRIEN', '%1')")
                     .arg(QString(255, u'x'))})
                .toStdString(),
            "");
    }
};

TEST_P(OdbcRowReaderTest, GivesWhatTheQueryGivesColumnForColumn) {
    makeTable();
    // true: every column in this table is expected to be read by the reader itself.
    readBothWays(QStringLiteral("select * from readercases order by id"), true);
}

TEST_P(OdbcRowReaderTest, AColumnOfAnotherKindIsReadThroughTheQuery) {
    // The added binary column is NULL in every row. With it in the result the reader must not be
    // direct, yet the rows must still match, that column's NULLs included.
    makeTable(backend() == testdb::Backend::Postgres ? QStringLiteral(", raw BYTEA")
                                                     : QStringLiteral(", raw BLOB"));
    readBothWays(QStringLiteral("select * from readercases order by id"), false);
}

INSTANTIATE_FOR_BOTH_DATABASES(OdbcRowReaderTest);

} // namespace
} // namespace qarn
