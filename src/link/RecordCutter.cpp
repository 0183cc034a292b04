#include "link/RecordCutter.h"

#include "link/Frames.h"

namespace RecordCutter {

namespace {
// The record between the first two separators at the start of the buffer, or
// empty when the buffer does not look like a complete framed record.
QString framedRecordAtStart(const QString& buffer, const QString& sep) {
    const qsizetype n = sep.size();
    const QString head = buffer.left(n);
    const QString tail = buffer.right(n);
    if (head.compare(tail, Qt::CaseInsensitive) != 0 || head.compare(sep, Qt::CaseInsensitive) != 0)
        return {};
    const qsizetype second = buffer.indexOf(head, n, Qt::CaseInsensitive);
    if (second <= n)
        return {};
    return buffer.mid(n, second - n);
}

bool blankWithoutSeparators(const QString& buffer, const QString& sep) {
    QString rest = buffer;
    rest.remove(sep, Qt::CaseInsensitive);
    return rest.trimmed().isEmpty();
}
} // namespace

SyncAnswer cutSynchronisation(QString& buffer, const QString& sep, const SyncRecordHandler& handle) {
    if (sep.isEmpty()) {
        buffer.clear();
        return SyncAnswer::RequestAgain;
    }
    bool fullRecordHandled = false;
    for (int pass = 0; pass < kMaxSyncPasses && !buffer.isEmpty(); ++pass) {
        if (buffer.size() < kMinimumFrameLength) {
            buffer.clear();
            break;
        }
        const QString record = framedRecordAtStart(buffer, sep);
        if (record.isEmpty())
            break; // nothing changes until more data arrives
        buffer.remove(sep + record + sep, Qt::CaseInsensitive);
        if (blankWithoutSeparators(buffer, sep))
            buffer.clear();
        if (handle(record))
            fullRecordHandled = true;
    }
    return fullRecordHandled ? SyncAnswer::StepAcknowledged : SyncAnswer::RequestAgain;
}

QStringList cutNormal(QString& buffer, const QString& sep) {
    const qsizetype n = sep.size();
    if (buffer.isEmpty() || n == 0)
        return {};
    QString text;
    if (buffer.startsWith(sep, Qt::CaseInsensitive)) {
        // Everything up to the last separator is complete. That separator is
        // kept: it may open a record whose text has not arrived yet, and
        // dropping it would lose that record.
        const qsizetype last = buffer.lastIndexOf(sep, -1, Qt::CaseInsensitive);
        if (last <= 0)
            return {};
        text = buffer.left(last + n);
        buffer.remove(0, last);
    } else {
        // Stray text in front: wait until the buffer ends as it begins.
        if (buffer.size() < 2 * n || buffer.left(n) != buffer.right(n))
            return {};
        text = buffer;
        buffer.clear();
    }
    text.replace(sep + sep, sep, Qt::CaseInsensitive);
    text.remove(0, n);
    if (text.size() < kMinimumFrameLength)
        return {};
    return text.split(sep, Qt::SkipEmptyParts, Qt::CaseInsensitive);
}

} // namespace RecordCutter
