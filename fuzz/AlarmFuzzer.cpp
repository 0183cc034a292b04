// What the alarm server sends, on arbitrary bytes: the receiver cuts records
// out of the arrivals and applies those addressed to the logged-in user to an
// alarm table, with the alarm list watching the table.
//
// Input: one byte of flags, one byte of arrival length, then the stream.
//   flags bits 0-1: the logged-in user ("", "op1", "ANA" or "x")
//   flags bit 2, 3: the list's two filters (only active, show disconnected)
//   flags bit 4: an unfinished record may hold 64 characters instead of 16 MiB
// The stream arrives in pieces of 1 + length byte bytes.
//
// Where no unfinished record is discarded, the records must not depend on how
// the stream was cut into arrivals, and the table must hold the last record of
// each variable addressed to the user.

#include "alarms/AlarmReceiver.h"
#include "alarms/AlarmTable.h"
#include "alarms/LstViewAlarmas.h"
#include "core/ProgramFolder.h"
#include "core/Windows1252.h"

#include <QHash>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

using namespace qarn;

namespace {

void require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A folder below a device file cannot be made, not even by root: every
    // settings read and log write fails at once, as on a read-only disk,
    // instead of a log that grows with every input and slows each run.
    ProgramFolder::setPath(QStringLiteral("/dev/null/fuzz-folder"));
    ProgramFolder::setExecutableName(QStringLiteral("alarmfuzzer"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    static const QString users[] = {QString(), QStringLiteral("op1"), QStringLiteral("ANA"),
                                    QStringLiteral("x")};
    const uint8_t flags = data[0];
    const QString& user = users[flags & 3];
    const qsizetype piece = qsizetype(data[1]) + 1;
    const QByteArray stream(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));
    const bool smallTail = flags & 16;

    AlarmTable table;
    LstViewAlarmas list(table);
    list.setFilters(flags & 4, flags & 8);
    AlarmReceiver receiver(table);
    receiver.connectionOpened();
    if (smallTail) receiver.cutter().setTailLimit(64);
    int applied = 0;
    for (qsizetype at = 0; at < stream.size(); at += piece) {
        applied += receiver.receive(Windows1252::decode(stream.mid(at, piece)), user);
        require(receiver.cutter().tail().size() <= receiver.cutter().tailLimit());
    }
    list.SetearVisibilidadDeTodasLasAlarmas();

    // Every listed row reads, in every role.
    for (int row = 0; row < list.rowCount(); ++row) {
        for (int column = 0; column < list.columnCount(); ++column) {
            const QModelIndex index = list.index(row, column);
            for (int role : {int(Qt::DisplayRole), int(LstViewAlarmas::ColourRole),
                             int(LstViewAlarmas::AlarmIdRole), int(LstViewAlarmas::FlashingRole)})
                (void)list.data(index, role);
        }
    }

    if (smallTail) return 0;
    // The same stream in one arrival gives the same records.
    AlarmRecordCutter whole;
    const AlarmRecordCutter::Result all = whole.cut(Windows1252::decode(stream));
    QHash<QString, AlarmRecord> last;
    int addressed = 0;
    for (const AlarmRecord& record : all.records) {
        if (!record.isAddressedTo(user)) continue;
        last.insert(record.Variable, record);
        ++addressed;
    }
    require(addressed == applied);
    require(whole.tail() == receiver.cutter().tail());
    for (auto it = last.cbegin(); it != last.cend(); ++it) {
        const int row = table.find(it.key());
        require(table.hasRecord(row) && table.at(row) == it.value());
    }
    return 0;
}
