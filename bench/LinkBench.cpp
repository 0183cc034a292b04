// The server link's two figures: synchronising 10,000 variables with the plant
// simulator over loopback, and update records applied to the variable table
// and its list model per second.
#include "PlantServer.h"
#include "core/ProgramFolder.h"
#include "core/Windows1252.h"
#include "link/ConnectionManager.h"
#include "link/VariableListModel.h"
#include "platform/TcpStreamSocket.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

using namespace qarn;
using namespace plantsim;

namespace {

// A socket that is always connected and hands over what the bench feeds it.
class FeedSocket : public StreamSocket {
public:
    State state() const override { return State::Connected; }
    void connectTo(const QString&, quint16) override {}
    void close() override {}
    void send(const QByteArray&) override {}
    QByteArray readPending() override { return std::exchange(pending_, QByteArray()); }
    void feed(const QByteArray& bytes) {
        pending_ = bytes;
        emit dataArrived();
    }

private:
    QByteArray pending_;
};

QString fullRecord(int id) {
    QStringList e{QString::number(id), QStringLiteral("V%1").arg(id)};
    for (int i = 0; i < 31; ++i)
        e << QString::number(i);
    e << QString();
    return e.join('#');
}

void ApplyUpdateRecords(benchmark::State& state) {
    QTemporaryDir dir;
    ProgramFolder::setPath(dir.path());
    constexpr int kVariables = 10000;
    FeedSocket socket;
    ConnectionManager link(&socket, FrameSeparators{}, ConnectionSettings{});
    link.setPump([] {});
    link.load(false);
    VariableListModel model(link.table());
    for (int id = 0; id < kVariables; ++id)
        link.table().desglozarVariable_ModoSincronizar(fullRecord(id));
    link.connectionTick(); // connected: asks for synchronisation
    socket.feed("#[LoginOK][FinLoginOK][Zonas][FinZonas]#");
    socket.feed("#Sinc_Complete#");
    if (!link.state().sincronizado) state.SkipWithError("not synchronised");

    // One arrival of 1,000 update records, every variable in turn.
    constexpr int kPerArrival = 1000;
    std::vector<QByteArray> arrivals;
    for (int a = 0; a < kVariables / kPerArrival; ++a) {
        QString text;
        for (int i = 0; i < kPerArrival; ++i) {
            const int id = a * kPerArrival + i;
            text += QStringLiteral("#VAR#%1#V%1.value#%2#5#%2#12/12/2026 10:00:00##VAR#")
                        .arg(id)
                        .arg(id % 97);
        }
        arrivals.push_back(Windows1252::encode(text));
    }
    size_t next = 0;
    for (auto _ : state) {
        socket.feed(arrivals[next]);
        next = (next + 1) % arrivals.size();
    }
    state.SetItemsProcessed(state.iterations() * kPerArrival);
}
BENCHMARK(ApplyUpdateRecords)->Unit(benchmark::kMillisecond);

void SynchroniseOverLoopback(benchmark::State& state) {
    QTemporaryDir dir;
    ProgramFolder::setPath(dir.path());
    const int variables = int(state.range(0));
    for (auto _ : state) {
        PlantModel plant;
        plant.setDeterministic(true);
        plant.addDefaultUsers();
        plant.generate(variables);
        ServerOptions options;
        options.port = 0;
        options.alarmPort = 0;
        options.stepMs = 0;
        PlantServer server(plant, options, [](const QString&) {});
        if (!server.listen().isEmpty()) {
            state.SkipWithError("cannot listen");
            return;
        }
        ConnectionSettings settings;
        settings.serverAddress = QStringLiteral("127.0.0.1");
        settings.serverPort = QString::number(server.mainPort());
        auto* socket = new TcpStreamSocket;
        ConnectionManager link(socket, FrameSeparators{}, settings);
        socket->setParent(&link);
        link.load(false);
        QDeadlineTimer deadline(60000);
        while (!link.socketConnected() && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        link.connectionTick();
        link.soicitarLogin(QStringLiteral("operador"), QStringLiteral("1234"));
        while (!link.state().sincronizado && !deadline.hasExpired())
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (!link.state().sincronizado) {
            state.SkipWithError("synchronisation did not complete");
            return;
        }
    }
    state.SetItemsProcessed(state.iterations() * variables);
}
BENCHMARK(SynchroniseOverLoopback)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->Iterations(3);

} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
