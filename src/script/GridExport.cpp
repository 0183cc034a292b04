/*
 * Turns a table model into text lines and writes them to a file. produce walks the visible columns
 * and every row and hands each line to a sink. write supplies a sink that appends CR LF, encodes
 * in Windows-1252 and writes to the file.
 */
#include "script/GridExport.h"

#include "core/Windows1252.h"

#include <QAbstractItemModel>
#include <QFile>
#include <QStringList>

#include <vector>

namespace qarn {

namespace {

bool blank(const QString& text) {
    // Spaces only, as the trimming of the scripts' own Trim.
    for (QChar c : text) {
        // Tabs and other whitespace count as text, so such a header or footer is written.
        if (c != QLatin1Char(' ')) return false;
    }
    return true;
}

} // namespace

bool GridExport::produce(QAbstractItemModel& rows, const std::function<bool(int column)>& visible,
                         const std::function<bool(const QString& line)>& sink) const {
    if (!blank(header) && !sink(header)) return false;
    // Each item is followed by the separator; the line loses its last
    // character (the whole separator only when it is one character long).
    const auto finish = [this](QString& line) {
        // With separator ", " the line "a, b, " loses only the space and becomes "a, b," followed
        // by lineEnd.
        line.chop(1);
        line += lineEnd;
    };
    std::vector<int> columns;
    for (int c = 0; c < rows.columnCount(); ++c) {
        if (!visible || visible(c)) columns.push_back(c);
    }
    QString line;
    for (int c : columns)
        line += rows.headerData(c, Qt::Horizontal).toString() + separator;
    finish(line);
    if (!sink(line)) return false;
    for (int r = 0;; ++r) {
        // fetchMore is tried only once the loop reaches the end of the loaded rows; if the count
        // does not grow, the loop ends.
        if (r >= rows.rowCount() && rows.canFetchMore({})) rows.fetchMore({});
        if (r >= rows.rowCount()) break;
        line.clear();
        for (int c : columns)
            line += rows.data(rows.index(r, c)).toString() + separator;
        finish(line);
        if (!sink(line)) return false;
    }
    return blank(footer) || sink(footer);
}

bool GridExport::write(const QString& file, QAbstractItemModel& rows,
                       const std::function<bool(int column)>& columnVisible) const {
    QFile out(file);
    // Truncate means a shorter export leaves nothing of an older file behind.
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) return false;
    const bool written = produce(rows, columnVisible, [&out](const QString& line) {
        return out.write(Windows1252::encode(line + QStringLiteral("\r\n"))) >= 0;
    });
    // A failed write stops produce at that line; flush and the device error catch failures of
    // buffered writes.
    return written && out.flush() && out.error() == QFileDevice::NoError;
}

} // namespace qarn
