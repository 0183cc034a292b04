// The main link's receive path on arbitrary server bytes: the connection
// manager cuts them and dispatches the records to the variable table, in the
// synchronisation dialogue or in normal operation, with the variable list
// model watching the table.
//
// Input: one byte of flags, one byte of arrival length, then the stream.
//   flags bit 0: logged in before the stream (otherwise only login answers count)
//   flags bit 1: synchronised before the stream (normal mode; otherwise the dialogue)
//   flags bit 2: the next arrival comes while a pass pumps the message loop
//   flags bit 3: a receive buffer of 1024 characters instead of 16 MiB
// The stream arrives in pieces of 1 + length byte characters.
//
// The program folder cannot be made: settings are the defaults and the event
// log writes fail silently, as they do on a read-only disk.

#include "core/ProgramFolder.h"
#include "link/ConnectionManager.h"
#include "link/VariableListModel.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <utility>

using namespace qarn;

namespace {

// The server side: bytes wait until the manager reads them.
class ScriptedSocket : public StreamSocket {
public:
    State state() const override { return state_; }
    void connectTo(const QString&, quint16) override { state_ = State::Connected; }
    void close() override { state_ = State::Closed; }
    void send(const QByteArray&) override {}
    QByteArray readPending() override { return std::exchange(pending_, QByteArray()); }

    void arrive(const QByteArray& bytes) {
        pending_ += bytes;
        emit dataArrived();
    }

private:
    State state_ = State::Closed;
    QByteArray pending_;
};

// Stops the fuzzer at the first broken promise of the receive path.
void require(bool condition) {
    if (!condition) std::abort();
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // A folder below a device file cannot be made, not even by root: every
    // settings read and log write fails at once, as on a read-only disk,
    // instead of a log that grows with every input and slows each run.
    ProgramFolder::setPath(QStringLiteral("/dev/null/fuzz-folder"));
    ProgramFolder::setExecutableName(QStringLiteral("linkfuzzer"));
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size < 2) return 0;
    const uint8_t flags = data[0];
    const qsizetype piece = qsizetype(data[1]) + 1;
    const QByteArray stream(reinterpret_cast<const char*>(data + 2), qsizetype(size - 2));

    ScriptedSocket socket;
    ConnectionManager link(&socket, FrameSeparators{}, ConnectionSettings{});
    VariableListModel list(link.table());
    link.setPump([] {});
    link.load(false);
    const qsizetype limit = (flags & 8) ? 1024 : ConnectionManager::kDefaultBufferLimit;
    link.setBufferLimit(limit);
    link.connectionTick(); // connected: asks for the table

    if (flags & 1) {
        link.soicitarLogin(QStringLiteral("ana"), QStringLiteral("pw"));
        socket.arrive("#[LoginOK]ana[FinLoginOK][Zonas][Sala1][2][FinZonas]#");
        require(link.state().logueado);
    }
    if (flags & 2) {
        socket.arrive("#VAR#0#v0.value#1#5#VAR#");
        socket.arrive("#Sinc_Complete#");
        require(link.state().sincronizado);
    }

    qsizetype next = 0;
    auto deliverNext = [&] {
        if (next >= stream.size()) return;
        const QByteArray bytes = stream.mid(next, piece);
        next += bytes.size();
        socket.arrive(bytes);
    };
    if (flags & 4) link.setPump(deliverNext);
    while (next < stream.size()) {
        deliverNext();
        require(link.receiveBuffer().size() <= limit);
    }
    link.keepAliveTick();
    link.syncWatchdogTick();

    // The table behind the list stays whole: every listed row reads.
    require(link.table().rowCount() <= DotFields::kMaxId + 1);
    for (int row = 0; row < list.rowCount(); ++row) {
        require(list.idAt(row) >= 0 && list.idAt(row) < link.table().rowCount());
        for (int column = 0; column < list.columnCount(); ++column)
            (void)list.data(list.index(row, column));
    }
    return 0;
}
