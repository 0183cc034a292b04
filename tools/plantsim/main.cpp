// plantsim: a plant for the operator station to talk to when there is none.
// See README.md in this folder for the options and the plant file.
#include "HistoryKeeper.h"
#include "PlantFile.h"
#include "PlantModel.h"
#include "PlantServer.h"

#include <QCommandLineParser>
#include <QCoreApplication>
#include <QDateTime>

#include <cstdio>

using namespace plantsim;

namespace {
void out(const QString& line) {
    std::fprintf(stdout, "%s\n", line.toLocal8Bit().constData());
    std::fflush(stdout);
}

bool readNumber(const QCommandLineParser& p, const QString& name, int& target) {
    if (!p.isSet(name)) return true;
    bool ok = false;
    const int v = p.value(name).toInt(&ok);
    if (!ok || v < 0) {
        std::fprintf(stderr, "plantsim: --%s wants a whole number\n", qPrintable(name));
        return false;
    }
    target = v;
    return true;
}
} // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("plantsim"));

    QCommandLineParser p;
    p.setApplicationDescription(
        QStringLiteral("Plant simulator: the main server and the alarm server "
                       "speaking the operator station's protocol."));
    p.addHelpOption();
    const QList<QCommandLineOption> options{
        {"listen", "Address to listen on (default 127.0.0.1).", "address"},
        {"port", "Main server port (default 1300; 0 picks a free one).", "port"},
        {"alarm-port", "Alarm server port (default 1001; 0 for none).", "port"},
        {"plant", "Plant description file.", "file"},
        {"csv", "Variables from a CSV file (name;31 fields[;kind]).", "file"},
        {"vars", "Generate N variables (default 20 without --plant or --csv).", "n"},
        {"step-ms", "Simulation step in milliseconds (default 500; 0 holds the process still).",
         "ms"},
        {"update-rate",
         "Send N update records a second, the moving variables in turn (default: every "
         "variable that moved, each step).",
         "n"},
        {"idle-ms", "Send the idle marker after this much silence (default 2000; 0 never).", "ms"},
        {"server-keepalive-ms", "Send the server keep-alive this often (default 0: never).", "ms"},
        {"separator", "Frame separator (default #).", "text"},
        {"var-separator", "Variable separator (default #VAR#).", "text"},
        {"deterministic", "Fixed seed and dates counted in steps: the same run every time."},
        {"seed", "Random seed (default 1).", "n"},
        {"alarms", "Alarm load: N alarms of the alarm server's own, standing from the start.", "n"},
        {"alarm-rate", "Alarm load: records a second changing them (default 10).", "n"},
        {"split", "Fault: send every frame in pieces of random size."},
        {"split-sweep",
         "Fault: send the n-th frame in two pieces, cut at character 1 + n mod (length - 1)."},
        {"noise", "Fault: a few characters of noise (never a separator's) before every frame."},
        {"flood-mib", "Fault: once a station is synchronised, send it this many MiB of noise.",
         "n"},
        {"drop-after-messages", "Fault: cut each link once this many frames went out.", "n"},
        {"faulty-links", "Faults only on the first N links of each server (default 0: all).", "n"},
        {"drop-after-ms", "Fault: cut each link this long after it opened.", "ms"},
        {"silent-after-ms",
         "Fault: send nothing more this long after a link opened (0: never send).", "ms"},
        {"history-dsn", "Record alarm events and variable samples into this ODBC data source.",
         "name"},
        {"history-table", "Alarm history table (default historyalarm).", "table"},
        {"trend-table", "Trend table of the samples (default Tendencias).", "table"},
        {"trend-vars", "Variables sampled, comma-separated (default: the first twenty).", "names"},
        {"trend-ms", "Sample the variables this often (default 5000; 0 never).", "ms"},
        {"history-backfill-days", "First write this many days of invented history.", "days"},
    };
    p.addOptions(options);
    p.process(app);

    ServerOptions o;
    int port = 1300, alarmPort = 1001, vars = -1, seed = 1, silent = -1, alarmRate = 10,
        updateRate = 0;
    if (!readNumber(p, "port", port) || !readNumber(p, "alarm-port", alarmPort) ||
        !readNumber(p, "vars", vars) || !readNumber(p, "step-ms", o.stepMs) ||
        !readNumber(p, "idle-ms", o.idleMarkerMs) ||
        !readNumber(p, "server-keepalive-ms", o.serverKeepAliveMs) ||
        !readNumber(p, "seed", seed) || !readNumber(p, "drop-after-ms", o.faults.dropAfterMs) ||
        !readNumber(p, "silent-after-ms", silent) || !readNumber(p, "alarms", o.loadAlarms) ||
        !readNumber(p, "alarm-rate", alarmRate) || !readNumber(p, "update-rate", updateRate) ||
        !readNumber(p, "flood-mib", o.faults.floodMiB) ||
        !readNumber(p, "drop-after-messages", o.faults.dropAfterMessages) ||
        !readNumber(p, "faulty-links", o.faults.faultyLinks))
        return 2;
    if (port > 65535 || alarmPort > 65535) {
        std::fprintf(stderr, "plantsim: ports go up to 65535\n");
        return 2;
    }
    o.port = quint16(port);
    o.alarmPort = quint16(alarmPort);
    o.seed = quint32(seed);
    o.faults.silentAfterMs = p.isSet("silent-after-ms") ? silent : -1;
    o.faults.splitFrames = p.isSet("split");
    o.faults.splitSweep = p.isSet("split-sweep");
    o.faults.noise = p.isSet("noise");
    o.loadAlarmsPerSecond = alarmRate;
    if (p.isSet("listen") && !o.address.setAddress(p.value("listen"))) {
        std::fprintf(stderr, "plantsim: bad --listen address\n");
        return 2;
    }
    if (p.isSet("separator")) o.separators.field = p.value("separator");
    if (p.isSet("var-separator")) o.separators.variables = p.value("var-separator");
    if (o.separators.field.isEmpty() || o.separators.variables.isEmpty()) {
        std::fprintf(stderr, "plantsim: separators cannot be empty\n");
        return 2;
    }
    // Noise holds no character of either server's separators.
    o.faults.noiseAvoids = o.separators.field + o.separators.variables + u'|';

    PlantModel plant(o.seed);
    plant.setDeterministic(p.isSet("deterministic"));
    if (p.isSet("plant")) {
        if (const QString error = ReadPlantFile(p.value("plant"), plant); !error.isEmpty()) {
            std::fprintf(stderr, "plantsim: %s\n", qPrintable(error));
            return 2;
        }
    }
    if (p.isSet("csv")) {
        if (const QString error = ReadVariablesCsv(p.value("csv"), plant); !error.isEmpty()) {
            std::fprintf(stderr, "plantsim: %s\n", qPrintable(error));
            return 2;
        }
    }
    if (!p.isSet("plant") && !p.isSet("csv") && vars < 0) vars = 20;
    if (vars > 0) plant.generate(vars);
    if (plant.users().empty()) plant.addDefaultUsers();
    if (updateRate > 0) plant.setUpdatesPerStep(double(updateRate) * o.stepMs / 1000.0);

    PlantServer server(plant, o, [](const QString& line) {
        out(QDateTime::currentDateTime().toString(QStringLiteral("HH:mm:ss.zzz ")) + line);
    });
    if (const QString error = server.listen(); !error.isEmpty()) {
        std::fprintf(stderr, "plantsim: %s\n", qPrintable(error));
        return 1;
    }
    std::unique_ptr<HistoryKeeper> history;
    if (p.isSet("history-dsn")) {
        HistoryKeeper::Options h;
        h.dataSource = p.value("history-dsn");
        if (p.isSet("history-table")) h.historyTable = p.value("history-table");
        if (p.isSet("trend-table")) h.trendTable = p.value("trend-table");
        if (p.isSet("trend-vars"))
            h.trendVariables = p.value("trend-vars").split(u',', Qt::SkipEmptyParts);
        int days = 0;
        if (!readNumber(p, "trend-ms", h.sampleMs) || !readNumber(p, "history-backfill-days", days))
            return 2;
        history = std::make_unique<HistoryKeeper>(plant, h, [](const QString& line) { out(line); });
        QString error = history->open();
        if (error.isEmpty() && days > 0) error = history->backfill(days, plant.dateTime());
        if (!error.isEmpty()) {
            std::fprintf(stderr, "plantsim: history: %s\n", qPrintable(error));
            return 1;
        }
        if (const AlarmServer* alarms = server.alarmServer())
            QObject::connect(alarms, &AlarmServer::alarmsChanged, history.get(),
                             &HistoryKeeper::record);
    }
    out(QStringLiteral("plantsim listening main=%1 alarm=%2 variables=%3")
            .arg(server.mainPort())
            .arg(server.alarmPort())
            .arg(plant.variables().size()));
    return QCoreApplication::exec();
}
