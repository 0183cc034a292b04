/*
 * Writes a grid of history values to an .xlsx file with libxlsxwriter. ModelGrid reads a Qt model,
 * preferring raw UserRole values, and ResultGrid reads a HistoryResult, both behind WorkbookGrid.
 * write() puts out a stamp, a title, the captions and then every value row in order, as
 * constant-memory mode requires. It tracks the widest text of columns A..Z to size them and lets a
 * progress callback cancel, which deletes the file. It answers an error text, or an empty string
 * on success.
 */
#include "history/HistoryWorkbook.h"

#include "history/HistoryResult.h"

#include <QAbstractItemModel>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLocale>

#include <xlsxwriter.h>

#include <algorithm>
#include <utility>
#include <vector>

namespace qarn {

int ModelGrid::columnCount() const {
    return model_.columnCount();
}

bool ModelGrid::columnVisible(int column) const {
    // Without a hidden_ function every column is shown.
    return !hidden_ || !hidden_(column);
}

QString ModelGrid::caption(int column) const {
    return model_.headerData(column, Qt::Horizontal).toString();
}

qsizetype ModelGrid::rowCount() const {
    return model_.rowCount();
}

QVariant ModelGrid::value(qsizetype row, int column) const {
    const QModelIndex index = model_.index(int(row), column);
    const QVariant raw = model_.data(index, Qt::UserRole);
    // The raw value keeps its type, so dates and numbers become typed cells; a model without one
    // gives its display text.
    return raw.isValid() ? raw : model_.data(index, Qt::DisplayRole);
}

int ResultGrid::columnCount() const {
    return int(result_.columns.size());
}

bool ResultGrid::columnVisible(int column) const {
    return !hidden_ || !hidden_(column);
}

QString ResultGrid::caption(int column) const {
    return result_.columns.value(column);
}

qsizetype ResultGrid::rowCount() const {
    return result_.rowCount();
}

QVariant ResultGrid::value(qsizetype row, int column) const {
    // value() returns a null QVariant past a short row's end, leaving the cell empty.
    return result_.rows[size_t(row)].value(column);
}

namespace HistoryWorkbook {

namespace {

constexpr int kHeaderRow = 4;       // row 5, counted from 0
constexpr int kAutoFitColumns = 26; // A..Z

// A text that reads entirely as a number in the invariant form.
bool asNumber(const QString& text, double& number) {
    // Text with surrounding spaces stays text.
    if (text.isEmpty() || text.front().isSpace() || text.back().isSpace()) return false;
    // Most texts of a history start with a letter that no number starts
    // with: they are not read as one at all.
    const char16_t first = text.front().unicode();
    // Non-ASCII first characters and letters other than i, I, n and N are rejected before the full
    // parse.
    if (first > 0x7f || (QChar::isLetter(first) && !QStringView(u"iInN").contains(QChar(first))))
        return false;
    bool ok = false;
    // The C locale always uses '.', so "3.5" becomes a number and "3,5" stays text.
    number = QLocale::c().toDouble(text, &ok);
    return ok;
}

// The width of a column as wide as its widest text, in character units.
struct Widths {
    // One slot for each of A..Z; later columns are not measured.
    std::vector<double> chars = std::vector<double>(kAutoFitColumns, 0.0);
    void see(int column, const QString& text, double scale = 1.0) {
        if (column < kAutoFitColumns)
            chars[size_t(column)] = std::max(chars[size_t(column)], text.size() * scale);
    }
};

class Writer {
public:
    explicit Writer(const QString& path) {
        lxw_workbook_options options{};
        // In constant-memory mode rows are flushed as written, so each row must come after the
        // previous one.
        options.constant_memory = LXW_TRUE;
        book_ = workbook_new_opt(path.toLocal8Bit().constData(), &options);
        // On failure sheet_ stays null, and ok() answers false.
        if (!book_) return;
        sheet_ = workbook_add_worksheet(book_, nullptr);
        stamp_ = workbook_add_format(book_);
        format_set_font_size(stamp_, 8);
        title_ = workbook_add_format(book_);
        format_set_bold(title_);
        format_set_font_size(title_, 14);
        bold_ = workbook_add_format(book_);
        format_set_bold(bold_);
        time_ = workbook_add_format(book_);
        format_set_num_format(time_, "dd/mm/yyyy hh:mm:ss");
    }
    ~Writer() {
        if (book_) workbook_close(book_); // only on a failed write
    }
    bool ok() const { return book_ && sheet_; }

    void text(int row, int column, const QString& text, lxw_format* format) {
        worksheet_write_string(sheet_, lxw_row_t(row), lxw_col_t(column), text.toUtf8().constData(),
                               format);
    }

    // A grid value: times as dates, numbers as numbers, the rest as text;
    // answers the text it shows, for the column's width.
    QString value(int row, int column, const QVariant& v) {
        const auto r = lxw_row_t(row);
        const auto c = lxw_col_t(column);
        // A null value leaves no cell and adds no width.
        if (v.isNull()) return {};
        const int type = v.metaType().id();
        if (type == QMetaType::QDateTime || type == QMetaType::QDate) {
            const QDateTime t = historyDateTime(v);
            lxw_datetime d{t.date().year(), t.date().month(),  t.date().day(),
                           t.time().hour(), t.time().minute(), double(t.time().second())};
            worksheet_write_datetime(sheet_, r, c, &d, time_);
            // The returned text only measures the column: it is as long as a date in the format
            // the cell shows.
            return QStringLiteral("00/00/0000 00:00:00");
        }
        if (type == QMetaType::Int || type == QMetaType::LongLong || type == QMetaType::UInt ||
            type == QMetaType::ULongLong || type == QMetaType::Double || type == QMetaType::Float ||
            type == QMetaType::Short || type == QMetaType::Bool) {
            // A Bool is written as 0 or 1.
            worksheet_write_number(sheet_, r, c, v.toDouble(), nullptr);
            return historyValueText(v);
        }
        const QString t = v.toString();
        double number = 0;
        // A string that reads fully as a number becomes a numeric cell; an empty string writes no
        // cell.
        if (asNumber(t, number))
            worksheet_write_number(sheet_, r, c, number, nullptr);
        else if (!t.isEmpty())
            text(row, column, t, nullptr);
        return t;
    }

    lxw_workbook* book_ = nullptr;
    lxw_worksheet* sheet_ = nullptr;
    lxw_format* stamp_ = nullptr;
    lxw_format* title_ = nullptr;
    lxw_format* bold_ = nullptr;
    lxw_format* time_ = nullptr;
};

} // namespace

QString stampText(const QDateTime& now) {
    const QLocale locale = QLocale::system();
    return locale.toString(now.date(), QLocale::ShortFormat) + QStringLiteral(" - ") +
           locale.toString(now.time(), QStringLiteral("HH:mm:ss"));
}

QString defaultPath(const QString& folder, const QDate& date) {
    return QDir(folder).filePath(QStringLiteral("Alarmas ") +
                                 date.toString(QStringLiteral("yyyy-MM-dd")) +
                                 QStringLiteral(".xlsx"));
}

QString write(const QString& path, const WorkbookGrid& grid, const QString& stamp,
              const std::function<bool(qsizetype written)>& progress) {
    const qsizetype rows = grid.rowCount();
    // With no rows, no file is created.
    if (rows == 0) return QString::fromLatin1(kNoRowsMessage);
    Writer w(path);
    if (!w.ok()) return QStringLiteral("No se puede crear ") + path;

    std::vector<int> visible;
    for (int c = 0; c < grid.columnCount(); ++c)
        if (grid.columnVisible(c)) visible.push_back(c);

    Widths widths;
    worksheet_set_footer(w.sheet_, kFooter);
    // Rows go to the file in order: the stamp, the title, the captions, the values.
    const int stampColumn = std::max(grid.columnCount(), 1) - 1;
    w.text(0, stampColumn, stamp, w.stamp_);
    widths.see(stampColumn, stamp, 0.7);
    worksheet_set_row(w.sheet_, 2, 18.75, w.title_);
    w.text(2, 0, QStringLiteral("Reporte: "), w.title_);
    w.text(2, 1, QStringLiteral("ALARMAS"), w.title_);
    widths.see(0, QStringLiteral("Reporte: "), 1.3);
    widths.see(1, QStringLiteral("ALARMAS"), 1.3);
    worksheet_set_row(w.sheet_, kHeaderRow, LXW_DEF_ROW_HEIGHT, w.bold_);
    // Visible columns are written side by side at k, so hidden ones leave no gap.
    for (size_t k = 0; k < visible.size(); ++k) {
        const QString caption = grid.caption(visible[k]);
        w.text(kHeaderRow, int(k), caption, w.bold_);
        widths.see(int(k), caption, 1.1);
    }
    for (qsizetype j = 0; j < rows; ++j) {
        for (size_t k = 0; k < visible.size(); ++k)
            widths.see(int(k), w.value(int(kHeaderRow + 1 + j), int(k), grid.value(j, visible[k])));
        const qsizetype written = j + 1;
        // Progress is reported every kProgressRows rows and on the last one; a false answer
        // cancels.
        if (progress && (written % kProgressRows == 0 || written == rows) && !progress(written)) {
            // Half a report is no report: what was written goes.
            workbook_close(std::exchange(w.book_, nullptr));
            QFile::remove(path);
            return QString::fromLatin1(kCancelledMessage);
        }
    }
    // Each measured column gets its widest text plus 2, capped at 255, the largest width the
    // format allows.
    for (int c = 0; c < kAutoFitColumns; ++c)
        if (widths.chars[size_t(c)] > 0)
            worksheet_set_column(w.sheet_, lxw_col_t(c), lxw_col_t(c),
                                 std::min(255.0, widths.chars[size_t(c)] + 2.0), nullptr);

    // Clearing book_ first keeps the destructor from closing the workbook again.
    lxw_workbook* book = std::exchange(w.book_, nullptr);
    if (const lxw_error e = workbook_close(book); e != LXW_NO_ERROR)
        return QStringLiteral("No se puede guardar ") + path + QStringLiteral(": ") +
               QString::fromLatin1(lxw_strerror(e));
    return {};
}

} // namespace HistoryWorkbook

} // namespace qarn
