#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace qarn {

// Cuts variable records out of the receive buffer. The server frames every
// record with the variable separator on both sides; in the synchronisation
// dialogue it sends one full record per step, in normal operation any number
// of update records per arrival.
namespace RecordCutter {

// What the client answers after a synchronisation pass.
enum class SyncAnswer {
    StepAcknowledged, // a full record was handled: ask for the next one
    RequestAgain,     // nothing complete arrived: ask again
};

// Handles one synchronisation record; answers whether it was a full record.
using SyncRecordHandler = std::function<bool(const QString& record)>;

inline constexpr int kMaxSyncPasses = 800;
// Shorter buffers cannot hold a framed record.
inline constexpr qsizetype kMinimumFrameLength = 10;

SyncAnswer cutSynchronisation(QString& buffer, const QString& variableSeparator,
                              const SyncRecordHandler& handle);

// Normal mode: a buffer that starts with the separator gives every record
// closed so far and keeps its last separator (and whatever follows it) for
// the next arrival, so a record split at any point is never lost. A buffer
// with stray text in front is taken whole once it ends as it begins.
QStringList cutNormal(QString& buffer, const QString& variableSeparator);

} // namespace RecordCutter

} // namespace qarn
