// The station in this process against the plant simulator as a process: a
// display whose automatic event copies a live variable into a label and back
// to the plant, and a button whose click writes a variable. What the plant
// receives is read from the simulator's own log of writes.
#include "core/AuditTrail.h"
#include "core/EventLog.h"
#include "core/ProgramFolder.h"
#include "core/Windows1252.h"
#include "display/window/ButtonControl.h"
#include "display/window/ControlArray.h"
#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"
#include "display/window/LabelControl.h"
#include "script/window/FrmErrores.h"
#include "shell/MDIFormPrincipal.h"
#include "shell/MdiDisplayWindowHandle.h"
#include "shell/OperatorDialogs.h"
#include "shell/Station.h"
#include "support/StationProject.h"
#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QDir>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QStatusBar>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qarn {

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

    static constexpr const char* kLevelPlant = "user operador 1234 [Sala][2]\n"
                                               "var Nivel ramp min=0 max=1000 period=1000\n"
                                               "var Copia const value=0\n"
                                               "var Comando const value=0\n";

    quint16 startPlantsim(quint16 port = 0, const QByteArray& plantFile = kLevelPlant) {
        testfiles::write(dir.path() + "/plant.txt", plantFile);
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
            if (auto* window = dynamic_cast<MdiDisplayWindowHandle*>(handle);
                window && window->script())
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

    // This month's audit trail of the station, an object per entry.
    QList<QJsonObject> audit() const {
        const QString exe = ProgramFolder::executableName();
        const AuditTrail trail(EventLog(dir.path(), exe).folder(), exe);
        QList<QJsonObject> entries;
        for (const QByteArray& line :
             testfiles::read(trail.fileFor(QDate::currentDate())).split('\n'))
            if (!line.isEmpty()) entries << QJsonDocument::fromJson(line).object();
        return entries;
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

// What display authors rely on, each reported to the plant by a write: object
// fields in board pixels, variable fields, zones, status constants, the user,
// timers, calls between displays, and an error that does not stop the
// automatic events after it.
TEST_F(LivingDisplay, ProbesOfTheScriptEnvironmentReachThePlant) {
    const QStringList probes{"P_left", "P_caption", "P_hha",  "P_zone", "P_status",
                             "P_user", "P_timer",   "P_call", "P_after"};
    QString plantFile =
        "user operador 1234 [Sala][2]\nvar Nivel ramp min=0 max=1000 period=1000 hha=900\n";
    for (const QString& p : probes)
        plantFile += "var " + p + " const value=0\n";
    const quint16 port = startPlantsim(0, plantFile.toUtf8());
    ASSERT_NE(port, 0);

    const QString plant = dir.path() + "/plant";
    stationproject::writeAutoLogin(dir.path(), port, plant + "/p.qpx");
    testfiles::write(plant + "/p.qpx", "[Config]\r\nCant_Pantallas=2\r\nPantallaInicial=Main\r\n"
                                       "[PantallasDisponibles]\r\n0=Main\r\n1=Other\r\n");
    const auto display = [&](const QString& name, const QString& rest) {
        QDir(plant).mkpath(name);
        testfiles::write(
            plant + "/" + name + ".dis",
            Windows1252::encode(
                "[Config_Formulario]\r\nES_PIZARRA=ES_PIZARRA\r\nNomCarpetaObj=Objetos\r\n"
                "Nombre_Pizarra=" +
                name.toUpper() + "\r\n" + rest));
    };
    const auto codeFile = [&](const QString& path, const QString& text) {
        testfiles::write(plant + "/" + path, Windows1252::encode(text));
    };
    display("Other", "RutFuncionesPizarra=funciones.txt\r\n[Config_Obj]\r\nNum_Obj=0\r\n");
    codeFile("Other/funciones.txt", "Function Doble(x)\r\nDoble = x * 2\r\nEnd Function\r\n");
    display("Main", "RutAutoOpenActionPizarra=abrir.txt\r\n[Config_Obj]\r\nNum_Obj=2\r\n"
                    "[0]\r\nTipoObj=ObjetoTexto\r\nId=1\r\nNombre=LblA\r\nContenido=hola\r\n"
                    "X1=300\r\nY1=450\r\nX2=1800\r\nY2=900\r\nRutAutoCodEvento=falla.txt\r\n"
                    "[1]\r\nTipoObj=ObjetoTexto\r\nId=2\r\nNombre=LblB\r\n"
                    "X1=300\r\nY1=1200\r\nX2=1800\r\nY2=1500\r\nRutAutoCodEvento=despues.txt\r\n"
                    "[2]\r\nTipoObj=ObjetoTimer\r\nId=1\r\nNombre=TmA\r\nHabilitado=1\r\n"
                    "CantIntervalos=2\r\nBaseTiempoIntervalo=100\r\nRutCodEvento=timer.txt\r\n");
    codeFile("Main/abrir.txt", "MODULO.escribir_var \"P_left\", LblA.Left\r\n"
                               "MODULO.escribir_var \"P_caption\", LblA.Caption\r\n"
                               "MODULO.escribir_var \"P_hha\", MODULO.leer_var(\"Nivel.hha\")\r\n"
                               "MODULO.escribir_var \"P_zone\", Acceso(\"Sala\")\r\n"
                               "MODULO.escribir_var \"P_status\", stOK * 10 + stHH\r\n"
                               "MODULO.escribir_var \"P_user\", User\r\n");
    codeFile("Objetos/timer.txt",
             "ticks = ticks + 1\r\nIf ticks = 3 Then MODULO.escribir_var \"P_timer\", ticks\r\n");
    codeFile("Objetos/falla.txt",
             "If Not llamado Then\r\nllamado = True\r\n"
             "MODULO.escribir_var \"P_call\", Other.obj.CodeObject.Doble(21)\r\n"
             "End If\r\nx = 1 / 0\r\n");
    codeFile("Objetos/despues.txt", "MODULO.escribir_var \"P_after\", 1\r\n");

    Station station;
    ASSERT_NE(openStation(station), nullptr);
    const std::pair<const char*, const char*> expected[] = {
        {"P_left", "20"}, {"P_caption", "hola"}, {"P_hha", "900"},
        {"P_zone", "2"},  {"P_status", "54"},    {"P_user", "operador"},
        {"P_timer", "3"}, {"P_call", "42"},      {"P_after", "1"},
    };
    for (const auto& [name, value] : expected) {
        const QString write = QStringLiteral("write %1.VALUE = %2\n").arg(name, value);
        EXPECT_TRUE(pumpUntil([&] { return simLog().contains(write, Qt::CaseInsensitive); }, 5000))
            << "no " << write.toStdString() << "plant log:\n"
            << simLog().toStdString() << "script errors:\n"
            << errorList();
    }
}

TEST_F(LivingDisplay, DisplaysLiveAgainAfterTheLinkIsCutAndMadeAgain) {
    const quint16 port = startPlantsim();
    ASSERT_NE(port, 0);
    stationproject::writeLevelCopy(dir.path(), port);
    stationproject::writeQuickConnectionTick(dir.path());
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

// Between a cut and the reconnection the display keeps its last values: it
// says so over its dimmed board, and so does the status bar; an order asked
// meanwhile is refused, told and audited, and nothing of it reaches the plant
// when it comes back. The reconnection takes the banner away.
TEST_F(LivingDisplay, FrozenValuesAreShownAsFrozenUntilTheLinkIsBack) {
    const quint16 port = startPlantsim();
    ASSERT_NE(port, 0);
    stationproject::writeLevelCopy(dir.path(), port);
    stationproject::writeQuickConnectionTick(dir.path());
    Station station;
    QPointer<FrmPizarra> before = openStation(station);
    ASSERT_TRUE(before);
    ASSERT_TRUE(copiesTheLevel(before));
    EXPECT_EQ(before->staleBanner(), "");
    auto* frozen = station.mainWindow().findChild<QLabel*>("lblValoresCongelados");
    ASSERT_NE(frozen, nullptr);
    EXPECT_TRUE(frozen->isHidden());

    sim.kill();
    sim.waitForFinished(10000);
    ASSERT_TRUE(pumpUntil([&] { return before && !before->staleBanner().isEmpty(); }, 10000));
    EXPECT_TRUE(
        QRegularExpression(QString::fromUtf8("^Sin conexión con el Servidor Principal desde "
                                             "\\d\\d:\\d\\d:\\d\\d — valores congelados$"))
            .match(before->staleBanner())
            .hasMatch())
        << before->staleBanner().toStdString();
    EXPECT_FALSE(frozen->isHidden());
    EXPECT_EQ(frozen->text(), before->staleBanner());

    emit lastElement(before->board()->Boton)->Click();
    EXPECT_EQ(station.mainWindow().statusBar()->currentMessage(),
              QString::fromUtf8("Orden no enviada: sin conexión"));
    std::string entries;
    bool refused = false;
    DrainAudit(); // the entries are synced off this thread
    for (const QJsonObject& e : audit()) {
        refused |= e["event"] == "refused" && e["target"] == "Comando.VALUE" &&
                   e["display"] == "Main" && e["user"] == "operador";
        entries += QJsonDocument(e).toJson(QJsonDocument::Compact).toStdString() + "\n";
    }
    EXPECT_TRUE(refused) << entries;

    ASSERT_EQ(startPlantsim(port), port);
    FrmPizarra* after = nullptr;
    ASSERT_TRUE(
        pumpUntil([&] { return !before && (after = mainDisplay(station)) != nullptr; }, 60000))
        << operatorBoxes.told;
    EXPECT_EQ(after->staleBanner(), "");
    EXPECT_TRUE(frozen->isHidden());
    ASSERT_TRUE(copiesTheLevel(after));
    EXPECT_FALSE(simLog().contains("write Comando")) << "a refused order was sent later";
}

// Every write the plant received is in the audit trail, in the order it was
// sent, and nothing else is.
TEST_F(LivingDisplay, TheAuditTrailListsExactlyTheWritesThePlantReceived) {
    const quint16 port = startPlantsim();
    ASSERT_NE(port, 0);
    stationproject::writeLevelCopy(dir.path(), port);
    Station station;
    FrmPizarra* window = openStation(station);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(copiesTheLevel(window));
    emit lastElement(window->board()->Boton)->Click();
    ASSERT_TRUE(pumpUntil([&] { return simLog().contains("write Comando"); }, 5000));

    QStringList audited;
    for (const QJsonObject& e : audit()) {
        if (e["event"] == "write") audited << e["target"].toString() + " = " + e["new"].toString();
        EXPECT_NE(e["event"], "refused");
    }
    ASSERT_GE(audited.size(), 2);
    // Audited before it is sent: the plant may not have every audited write
    // yet, and may have later ones by the time it has.
    QStringList received;
    ASSERT_TRUE(pumpUntil(
        [&] {
            received.clear();
            for (const QString& line : simLog().split('\n'))
                if (const qsizetype at = line.indexOf("write ");
                    at >= 0 && !line.contains("refused"))
                    received << line.mid(at + 6).trimmed();
            return received.size() >= audited.size();
        },
        5000));
    EXPECT_EQ(received.mid(0, audited.size()), audited);
}

} // namespace

} // namespace qarn
