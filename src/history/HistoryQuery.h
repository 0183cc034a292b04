#pragma once

#include <QDateTime>
#include <QString>

namespace qarn {

struct HistorySettings;

// The alarm history query of the settings: the columns the table view shows
// under their captions (or every column for the tree), the time range, and
// the variable filter when it is on and names at least one variable.
//
// A variable name is put between apostrophes with each apostrophe in it
// doubled, so a name such as O'BRIEN selects that variable instead of
// breaking the query; every other name gives the text it always gave.
QString ConstruirConsultaHistoricos(const HistorySettings& settings);

// "yyyy/MM/dd HH:mm:ss": how the query writes a time.
QString historyQueryTime(const QDateTime& time);

} // namespace qarn
