#pragma once

#include <QString>

#include <functional>

class QAbstractItemModel;

namespace qarn {

// A grid's rows written as separated text, the way display scripts export
// them: an optional header line, the caption line, one line per row, an
// optional footer line; columns the operator hid are left out of both the
// captions and the rows, so every caption stays over its cells. Each caption or
// cell is followed by the separator, then the line's last character is
// dropped and `lineEnd` appended; every line ends with CR LF. Text is written
// in Windows-1252.
struct GridExport {
    QString separator;
    QString lineEnd;
    QString header; // written only when not blank
    QString footer; // written only when not blank

    // Writes `rows` (captions: horizontal header texts; cells: display texts)
    // to `file`, replacing it; rows the model has not read yet are fetched on
    // the way. False when the file cannot be written.
    bool write(const QString& file, QAbstractItemModel& rows,
               const std::function<bool(int column)>& columnVisible) const;

private:
    // Hands each line to `sink` in file order; stops when it answers false.
    bool produce(QAbstractItemModel& rows, const std::function<bool(int column)>& visible,
                 const std::function<bool(const QString& line)>& sink) const;
};

} // namespace qarn
