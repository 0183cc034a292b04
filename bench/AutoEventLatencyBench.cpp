// How long a plant value takes to come back from an automatic event that
// copies it: the simulator sends an update record, the station's display
// copies the value to another variable in its next automatic-event pass, and
// the write reaches the simulator. Station and simulator share this process
// and its event loop, over loopback. Samples start at spread-out moments of
// the 500 ms automatic-event period, as updates do in a plant.
#include "PlantModel.h"
#include "PlantServer.h"
#include "core/ProgramFolder.h"
#include "shell/MDIFormPrincipal.h"
#include "shell/Station.h"
#include "support/StationProject.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdio>
#include <random>
#include <vector>

using namespace qarn;
using namespace plantsim;

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    QTemporaryDir dir;
    ProgramFolder::setPath(dir.path());

    PlantModel plant;
    plant.addDefaultUsers();
    // One step, one new level: the level is the step count.
    plant.addVariable("Nivel", PlantModel::Kind::Ramp, 0, 1e9, 1e9);
    plant.addVariable("Copia", PlantModel::Kind::Constant, 0, 0, 1);
    ServerOptions options;
    options.port = 0;
    options.alarmPort = 0;
    options.stepMs = 0; // the bench paces the plant
    QString lastWrite;
    PlantServer server(plant, options, [&](const QString& line) {
        if (line.startsWith("write Copia")) lastWrite = line.section(" = ", 1);
    });
    if (const QString error = server.listen(); !error.isEmpty()) {
        std::fprintf(stderr, "plant: %s\n", qPrintable(error));
        return 1;
    }
    stationproject::writeLevelCopy(dir.path(), server.mainPort());

    Station station;
    station.start();
    server.step();
    if (!stationproject::pumpUntil([&] { return !lastWrite.isEmpty(); }, 60000)) {
        std::fprintf(stderr, "the display never copied the level\n");
        return 1;
    }

    constexpr int kSamples = 40;
    std::mt19937 random(7);
    std::uniform_int_distribution<int> offset(0, 499);
    std::vector<double> ms;
    for (int i = 0; i < kSamples; ++i) {
        stationproject::pumpUntil([] { return false; }, offset(random));
        QElapsedTimer clock;
        clock.start();
        server.step();
        const QString expected = PlantModel::number(plant.find("Nivel")->current);
        if (!stationproject::pumpUntil([&] { return lastWrite == expected; }, 5000)) {
            std::fprintf(stderr, "no copy of %s\n", qPrintable(expected));
            return 1;
        }
        ms.push_back(clock.nsecsElapsed() / 1e6);
    }
    std::sort(ms.begin(), ms.end());
    std::printf("update to automatic-event write, %d samples (automatic-event period 500 ms):\n",
                kSamples);
    std::printf("  median %.1f ms   p90 %.1f ms   min %.1f ms   max %.1f ms\n", ms[ms.size() / 2],
                ms[ms.size() * 9 / 10], ms.front(), ms.back());
    return 0;
}
