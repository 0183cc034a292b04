// The station in this process against the plant simulator as a process: a
// display whose automatic event copies a live variable into a label and back
// to the plant, and a button whose click writes a variable. What the plant
// receives is read from the simulator's own log of writes.
#include "core/ProgramFolder.h"
#include "display/window/ButtonControl.h"
#include "display/window/ControlArray.h"
#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"
#include "display/window/LabelControl.h"
#include "script/FrmErrores.h"
#include "shell/MDIFormPrincipal.h"
#include "shell/OperatorDialogs.h"
#include "shell/PizarraWindow.h"
#include "shell/Station.h"
#include "support/StationProject.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

using stationproject::pumpUntil;

// A box would wait for an operator who is not there: the test reads it instead.
class ToldOperator : public OperatorDialogs {
public:
    bool confirm(const QString&, const QString& text) override { return note(text), false; }
    void critical(const QString&, const QString& text) override { note(text); }
    void warning(const QString&, const QString& text) override { note(text); }
    void information(const QString&, const QString& text) override { note(text); }
    QString chooseFile(const QString&, const QString&) override { return {}; }
    std::string told;

private:
    void note(const QString& text) { told += text.toStdString() + "\n"; }
};

class LivingDisplay : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ProgramFolder::setPath(dir.path());
    }
    void TearDown() override {
        if (sim.state() != QProcess::NotRunning) {
            sim.kill();
            sim.waitForFinished(10000);
        }
    }

    quint16 startPlantsim(quint16 port = 0) {
        testfiles::write(dir.path() + "/plant.txt", "user operador 1234 [Sala][2]\n"
                                                    "var Nivel ramp min=0 max=1000 period=1000\n"
                                                    "var Copia const value=0\n"
                                                    "var Comando const value=0\n");
        sim.setProcessChannelMode(QProcess::MergedChannels);
        simOutput.clear();
        sim.start(QStringLiteral(PLANTSIM_PATH),
                  {"--port", QString::number(port), "--alarm-port", "0", "--plant",
                   dir.path() + "/plant.txt", "--step-ms", "100"});
        if (!sim.waitForStarted(10000)) return 0;
        QDeadlineTimer deadline(10000);
        while (!sim.canReadLine() && !deadline.hasExpired())
            sim.waitForReadyRead(200);
        const QString ready = QString::fromLocal8Bit(sim.readLine());
        return quint16(ready.section("main=", 1).section(' ', 0, 0).toUInt());
    }

    // Writes the simulator logged so far, one "name value" each.
    QString simLog() {
        simOutput += QString::fromLocal8Bit(sim.readAll());
        return simOutput;
    }

    // The display has one object of the kind; element 0 is the template.
    template <typename Control> static Control* lastElement(const ControlArray<Control>& array) {
        return array.count() > 1 ? array.at(array.count() - 1) : nullptr;
    }

    static std::string errorList() {
        std::string text;
        if (auto* list = FrmErrores::reporting().findChild<QTreeWidget*>("ListView1")) {
            for (int i = 0; i < list->topLevelItemCount(); ++i)
                text += (list->topLevelItem(i)->text(1) + " | " + list->topLevelItem(i)->text(2) +
                         " | " + list->topLevelItem(i)->text(3))
                            .toStdString() +
                        "\n";
        }
        return text;
    }

    FrmPizarra* mainDisplay(Station& station) {
        for (DisplayWindowHandle* handle : station.mainWindow().registry().windows()) {
            if (auto* window = dynamic_cast<PizarraWindow*>(handle); window && window->script())
                return window->window();
        }
        return nullptr;
    }

    // Opens the station on the project and waits for its display.
    FrmPizarra* openStation(Station& station) {
        station.mainWindow().setDialogs(&operatorBoxes);
        station.start();
        FrmPizarra* window = nullptr;
        if (!pumpUntil([&] { return (window = mainDisplay(station)) != nullptr; }, 30000))
            ADD_FAILURE() << "the project's display never opened; the operator was told:\n"
                          << operatorBoxes.told;
        return window;
    }

    // The automatic event put a live level into the label and sent it back
    // to the plant as another variable.
    ::testing::AssertionResult copiesTheLevel(FrmPizarra* window) {
        LabelControl* label = lastElement(window->board()->lblTextos);
        if (!label) return ::testing::AssertionFailure() << "no label";
        bool number = false;
        if (!pumpUntil([&] { return label->Caption().toDouble(&number) > 0 && number; }, 10000))
            return ::testing::AssertionFailure()
                   << "label: " << label->Caption().toStdString() << "\nscript errors:\n"
                   << errorList();
        if (!pumpUntil(
                [&] { return simLog().contains(QRegularExpression("write Copia\\S* = [0-9.]+")); },
                5000))
            return ::testing::AssertionFailure() << "the plant got no copy:\n"
                                                 << simLog().toStdString();
        return ::testing::AssertionSuccess();
    }

    ToldOperator operatorBoxes;
    QTemporaryDir dir;
    QProcess sim;
    QString simOutput;
};

TEST_F(LivingDisplay, AutomaticEventFollowsThePlantAndAClickWritesBack) {
    const quint16 port = startPlantsim();
    ASSERT_NE(port, 0);
    stationproject::writeLevelCopy(dir.path(), port);
    Station station;
    FrmPizarra* window = openStation(station);
    ASSERT_NE(window, nullptr);
    EXPECT_TRUE(copiesTheLevel(window));

    ButtonControl* button = lastElement(window->board()->Boton);
    ASSERT_NE(button, nullptr);
    emit button->Click();
    EXPECT_TRUE(pumpUntil(
        [&] { return simLog().contains(QRegularExpression("write Comando\\S* = 7")); }, 5000))
        << simLog().toStdString();
}

TEST_F(LivingDisplay, DisplaysLiveAgainAfterTheLinkIsCutAndMadeAgain) {
    const quint16 port = startPlantsim();
    ASSERT_NE(port, 0);
    stationproject::writeLevelCopy(dir.path(), port);
    Station station;
    QPointer<FrmPizarra> before = openStation(station);
    ASSERT_TRUE(before);
    ASSERT_TRUE(copiesTheLevel(before));

    // The plant goes away and comes back on the same port: the station
    // unloads its displays, links again and opens them anew.
    sim.kill();
    sim.waitForFinished(10000);
    ASSERT_EQ(startPlantsim(port), port);
    FrmPizarra* after = nullptr;
    ASSERT_TRUE(
        pumpUntil([&] { return !before && (after = mainDisplay(station)) != nullptr; }, 60000))
        << "the display was not opened again; the operator was told:\n"
        << operatorBoxes.told;
    EXPECT_TRUE(copiesTheLevel(after));
}

} // namespace
