#pragma once

#include <QDateTime>
#include <QString>
#include <QVariant>

#include <functional>

class QAbstractItemModel;

namespace qarn {

// What a grid offers the spreadsheet export: its columns (visible or hidden)
// with their captions, and its rows' values.
class WorkbookGrid {
public:
    virtual ~WorkbookGrid() = default;
    virtual int columnCount() const = 0;
    virtual bool columnVisible(int column) const = 0;
    virtual QString caption(int column) const = 0;
    virtual qsizetype rowCount() const = 0;
    virtual QVariant value(qsizetype row, int column) const = 0;
};

// A model's columns and rows as a grid: captions from the horizontal header,
// values from Qt::UserRole when the model gives one there (the raw value),
// else the displayed text.
class ModelGrid : public WorkbookGrid {
public:
    explicit ModelGrid(const QAbstractItemModel& model, std::function<bool(int column)> hidden = {})
        : model_(model), hidden_(std::move(hidden)) {}
    int columnCount() const override;
    bool columnVisible(int column) const override;
    QString caption(int column) const override;
    qsizetype rowCount() const override;
    QVariant value(qsizetype row, int column) const override;

private:
    const QAbstractItemModel& model_;
    std::function<bool(int)> hidden_;
};

struct HistoryResult;

// The rows of a history result as a grid, read straight from the result:
// what the history window exports, a hundred thousand rows at a time.
class ResultGrid : public WorkbookGrid {
public:
    explicit ResultGrid(const HistoryResult& result, std::function<bool(int column)> hidden = {})
        : result_(result), hidden_(std::move(hidden)) {}
    int columnCount() const override;
    bool columnVisible(int column) const override;
    QString caption(int column) const override;
    qsizetype rowCount() const override;
    QVariant value(qsizetype row, int column) const override;

private:
    const HistoryResult& result_;
    std::function<bool(int)> hidden_;
};

// The report a grid makes as a workbook (.xlsx), laid out as the alarm
// history has always been exported:
//   row 1, column c (c = every grid column, visible or not): the date stamp,
//   size 8;
//   row 3: "Reporte: " and "ALARMAS", bold, size 14;
//   row 5: captions of the visible columns packed to the left, bold;
//   rows 6..5+n: the values, times as dates, numbers as numbers;
//   right footer "&11&Z&F" (size 11, path and file name);
//   columns A..Z as wide as their widest text.
// Rows are streamed to the file, so memory does not grow with the row count.
namespace HistoryWorkbook {

inline constexpr auto kNoRowsMessage = "No hay datos para exportar a excel";
inline constexpr auto kCancelledMessage = "Exportacion cancelada";
inline constexpr qsizetype kProgressRows = 1024;
inline constexpr auto kFooter = "&R&11&Z&F";

// The date stamp of row 1: the date and time in the system's short forms.
QString stampText(const QDateTime& now);

// Writes the workbook; the error text, or empty on success. A grid without
// rows writes nothing and answers the message above. `progress`, when given,
// hears the grid rows written so far now and then (every kProgressRows and
// after the last, before the file is compressed and saved); answering false
// stops the writing: the file is removed and the answer is kCancelledMessage.
QString write(const QString& path, const WorkbookGrid& grid, const QString& stamp,
              const std::function<bool(qsizetype written)>& progress = {});

// "Alarmas yyyy-MM-dd.xlsx" in the folder: the name proposed to the operator.
QString defaultPath(const QString& folder, const QDate& date);

} // namespace HistoryWorkbook

} // namespace qarn
