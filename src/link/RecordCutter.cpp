#include "link/RecordCutter.h"

#include "link/Frames.h"

namespace qarn {

namespace RecordCutter {

namespace {
// The record between the separator the buffer starts with and the next one;
// empty while the record is still arriving. What follows the record may be the
// start of the next one and does not have to be complete.
QString framedRecordAtStart(QString& buffer, const QString& sep) {
    const qsizetype n = sep.size();
    if (!buffer.startsWith(sep, Qt::CaseInsensitive)) return {};
    // An empty record between two separators would block the buffer for good.
    while (buffer.size() >= 2 * n && buffer.mid(n, n).compare(sep, Qt::CaseInsensitive) == 0)
        buffer.remove(0, n);
    const qsizetype second = buffer.indexOf(sep, n, Qt::CaseInsensitive);
    if (second <= n) return {};
    return buffer.mid(n, second - n);
}

bool blankWithoutSeparators(const QString& buffer, const QString& sep) {
    QString rest = buffer;
    rest.remove(sep, Qt::CaseInsensitive);
    return rest.trimmed().isEmpty();
}
} // namespace

SyncAnswer cutSynchronisation(QString& buffer, const QString& sep,
                              const SyncRecordHandler& handle) {
    if (sep.isEmpty()) {
        buffer.clear();
        return SyncAnswer::RequestAgain;
    }
    bool fullRecordHandled = false;
    for (int pass = 0; pass < kMaxSyncPasses && !buffer.isEmpty(); ++pass) {
        if (buffer.size() < kMinimumFrameLength) {
            // Too short for a record: dropped, unless it is one that has only
            // begun to arrive.
            if (!buffer.startsWith(sep, Qt::CaseInsensitive)) buffer.clear();
            break;
        }
        const QString record = framedRecordAtStart(buffer, sep);
        if (record.isEmpty()) break; // nothing changes until more data arrives
        buffer.remove(sep + record + sep, Qt::CaseInsensitive);
        if (blankWithoutSeparators(buffer, sep)) buffer.clear();
        if (handle(record)) fullRecordHandled = true;
    }
    return fullRecordHandled ? SyncAnswer::StepAcknowledged : SyncAnswer::RequestAgain;
}

QStringList cutNormal(QString& buffer, const QString& sep) {
    const qsizetype n = sep.size();
    if (buffer.isEmpty() || n == 0) return {};
    QString text;
    if (buffer.startsWith(sep, Qt::CaseInsensitive)) {
        // Everything up to the last separator is complete. That separator is
        // kept: it may open a record whose text has not arrived yet, and
        // dropping it would lose that record.
        const qsizetype last = buffer.lastIndexOf(sep, -1, Qt::CaseInsensitive);
        if (last <= 0) return {};
        text = buffer.left(last + n);
        buffer.remove(0, last);
    } else {
        // Stray text in front: wait until the buffer ends as it begins.
        if (buffer.size() < 2 * n || buffer.left(n) != buffer.right(n)) return {};
        text = buffer;
        buffer.clear();
    }
    text.replace(sep + sep, sep, Qt::CaseInsensitive);
    text.remove(0, n);
    if (text.size() < kMinimumFrameLength) return {};
    return text.split(sep, Qt::SkipEmptyParts, Qt::CaseInsensitive);
}

} // namespace RecordCutter

} // namespace qarn
