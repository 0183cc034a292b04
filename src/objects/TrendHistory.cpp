#include "objects/TrendHistory.h"

#include "history/HistoryResult.h"
#include "history/OdbcConnection.h"

#include <QRegularExpression>
#include <QSqlQuery>

#include <cmath>
#include <limits>
#include <map>
#include <tuple>

namespace qarn {

std::vector<PenHistorySource> penHistorySources(const ChartSettings& s) {
    std::vector<PenHistorySource> sources;
    for (int n = 0; n < int(s.pens.size()); ++n) {
        const ChartPen& pen = s.pens[size_t(n)];
        PenHistorySource source{n,
                                pen.dbDsn.trimmed().isEmpty() ? s.configDsnGlobalDb.trimmed()
                                                              : pen.dbDsn.trimmed(),
                                pen.dbTable.trimmed(), pen.dbColumnX.trimmed(),
                                pen.dbColumnY.trimmed()};
        if (source.dataSource.isEmpty() || source.table.isEmpty() || source.columnX.isEmpty() ||
            source.columnY.isEmpty())
            continue;
        sources.push_back(source);
    }
    return sources;
}

bool isPlainSqlName(const QString& name) {
    static const QRegularExpression plain(
        QStringLiteral("^(?:[A-Za-z_][A-Za-z0-9_]*\\.)?[A-Za-z_][A-Za-z0-9_]*$"));
    return plain.match(name).hasMatch();
}

QString trendHistoryQuery(const QString& table, const QString& columnX,
                          const QStringList& columnsY, const QDateTime& from,
                          const QDateTime& to) {
    const QString pattern = QStringLiteral("yyyy-MM-dd HH:mm:ss");
    return QStringLiteral("SELECT %1, %2 FROM %3 WHERE %1 >= '%4' AND %1 <= '%5' ORDER BY %1")
        .arg(columnX, columnsY.join(QStringLiteral(", ")), table, from.toString(pattern),
             to.toString(pattern));
}

namespace {

int digits(const QChar* p, int n, bool& ok) {
    int v = 0;
    for (int i = 0; i < n; ++i) {
        const char16_t c = p[i].unicode();
        if (c < u'0' || c > u'9') {
            ok = false;
            return 0;
        }
        v = v * 10 + (c - u'0');
    }
    return v;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
qint64 daysFromCivil(int y, int m, int d) {
    y -= m <= 2;
    const qint64 era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    const unsigned doy = unsigned((153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1);
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + qint64(doe) - 719468;
}

} // namespace

std::optional<qint64> HistoryTimeReader::operator()(const QVariant& value) {
    if (value.isNull()) return std::nullopt;
    if (value.metaType().id() == QMetaType::QString) {
        const QString text = value.toString();
        // yyyy-MM-dd HH:mm:ss, '-' or '/', ' ' or 'T', then an optional fraction.
        if (text.size() >= 19) {
            const QChar* p = text.constData();
            const QChar d1 = p[4], d2 = p[7], t = p[10];
            if (d1 == d2 && (d1 == u'-' || d1 == u'/') && (t == u' ' || t == u'T') &&
                p[13] == u':' && p[16] == u':') {
                bool ok = true;
                const int y = digits(p, 4, ok), mo = digits(p + 5, 2, ok),
                          d = digits(p + 8, 2, ok), h = digits(p + 11, 2, ok),
                          mi = digits(p + 14, 2, ok), s = digits(p + 17, 2, ok);
                int ms = 0;
                if (ok && text.size() > 20 && p[19] == u'.') {
                    const int n = int(std::min<qsizetype>(3, text.size() - 20));
                    ms = digits(p + 20, n, ok);
                    for (int i = n; i < 3; ++i)
                        ms *= 10;
                }
                if (ok && mo >= 1 && mo <= 12 && d >= 1 && d <= 31 && h < 24 && mi < 60 &&
                    s < 61) {
                    // The zone's offset, looked up once per hour of the data.
                    const qint64 key = ((qint64(y) * 13 + mo) * 32 + d) * 24 + h;
                    if (key != offsetKey_) {
                        offsetKey_ = key;
                        offsetMs_ = qint64(QDateTime(QDate(y, mo, d), QTime(h, 0)).offsetFromUtc()) *
                                    1000;
                    }
                    const qint64 local =
                        ((daysFromCivil(y, mo, d) * 24 + h) * 60 + mi) * 60'000 + s * 1000 + ms;
                    return local - offsetMs_;
                }
            }
        }
    }
    const QDateTime t = historyDateTime(value);
    if (!t.isValid()) return std::nullopt;
    return t.toMSecsSinceEpoch();
}

TrendHistoryResult readTrendHistory(const std::vector<PenHistorySource>& sources,
                                    const QDateTime& from, const QDateTime& to,
                                    const std::atomic_bool* cancelled) {
    TrendHistoryResult result;
    // One query per data source, table and time column.
    std::map<std::tuple<QString, QString, QString>, std::vector<const PenHistorySource*>> groups;
    for (const PenHistorySource& s : sources)
        groups[{s.dataSource, s.table.toLower(), s.columnX.toLower()}].push_back(&s);

    for (const auto& [key, pens] : groups) {
        const PenHistorySource& first = *pens.front();
        const QString where = first.dataSource + u'/' + first.table;
        QStringList columns;
        bool plain = isPlainSqlName(first.table) && isPlainSqlName(first.columnX);
        for (const PenHistorySource* p : pens) {
            plain = plain && isPlainSqlName(p->columnY);
            columns << p->columnY;
        }
        if (!plain) {
            result.failures << where + QStringLiteral(": not a plain table or column name");
            continue;
        }
        OdbcConnection connection;
        if (!connection.open(first.dataSource)) {
            result.failures << where + QStringLiteral(": ") + connection.lastError().description;
            continue;
        }
        {
            QSqlQuery query(connection.database());
            query.setForwardOnly(true);
            if (!query.exec(trendHistoryQuery(first.table, first.columnX, columns, from, to))) {
                result.failures << where + QStringLiteral(": ") +
                                       OdbcConnection::errorFrom(query.lastError()).description;
                continue;
            }
            const size_t firstPen = result.pens.size();
            for (const PenHistorySource* p : pens)
                result.pens.push_back(PenHistory{p->pen, {}, {}});
            HistoryTimeReader timeOf;
            qsizetype rows = 0;
            while (query.next()) {
                const std::optional<qint64> t = timeOf(query.value(0));
                if (!t) continue;
                for (size_t c = 0; c < pens.size(); ++c) {
                    bool ok = false;
                    const QVariant v = query.value(int(c) + 1);
                    const double number = v.isNull() ? std::numeric_limits<double>::quiet_NaN()
                                                     : v.toDouble(&ok);
                    PenHistory& h = result.pens[firstPen + c];
                    h.times.push_back(*t);
                    h.values.push_back(ok ? number : std::numeric_limits<double>::quiet_NaN());
                }
                if ((++rows & 4095) == 0 && cancelled && cancelled->load()) return result;
            }
        }
    }
    return result;
}

} // namespace qarn
