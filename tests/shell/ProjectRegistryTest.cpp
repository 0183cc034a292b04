#include "shell/ProjectRegistry.h"

#include "core/IniFile.h"
#include "core/ProgramFolder.h"
#include "platform/SystemNotice.h"

#include "ShellFakes.h"
#include "support/CaseName.h"
#include "support/FakeProgram.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QDir>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>

namespace {

using namespace fakes;

class ProjectRegistryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ProgramFolder::setPath(dir.path());
        ProgramFolder::setExecutableName("QarnV3");
        notices = fakeprogram::create(dir.path() + "/" + SystemNotice::kProgram);
        ProjectRegistry::Services& s = registry.services();
        s.displays = &factory;
        s.wait = &wait;
        s.dialogs = &dialogs;
        s.scripts = &scripts;
        s.login = &login;
        s.alarms = &alarms;
        s.errorList = &errorList;
        s.terminate = [this](ExitCode code) {
            journal << QStringLiteral("END %1").arg(int(code));
            ended = code;
        };
        s.refreshTitles = [this] { journal << "titles"; };
    }

    // A display of the plant: its folder, its file, and how the fake window
    // will see it when opened.
    void addDisplay(const QString& name, const QString& screenName, double objects = 1,
                    const QByteArray& secondLine = "ES_PIZARRA") {
        QDir().mkpath(dir.path() + "/plant/" + name);
        testfiles::write(dir.path() + "/plant/" + name + ".dis", "v\r\n" + secondLine + "\r\n");
        factory.specs[name + ".dis"] = DisplaySpec{screenName, objects, {}, "SI", "Titulo " + name};
    }
    QString writeProject(const QStringList& displays, const QString& initial, const QStringList& sequence = {},
                         const QString& file = "plant/p.qpx") {
        QByteArray text = "[Config]\r\nCant_Pantallas=" + QByteArray::number(displays.size()) +
                          "\r\nPantallaInicial=" + initial.toLatin1() + "\r\n[PantallasDisponibles]\r\n";
        for (int i = 0; i < displays.size(); ++i)
            text += QByteArray::number(i) + "=" + displays[i].toLatin1() + "\r\n";
        text += "[Secuencia_NombrePantallasSecundarias]\r\n";
        for (int j = 0; j < sequence.size(); ++j)
            text += QByteArray::number(j) + "=" + sequence[j].toLatin1() + "\r\n";
        testfiles::write(dir.path() + "/" + file, text);
        return dir.path() + "/" + file;
    }
    void setDefaultProject(const QString& path) {
        WriteIniValue(dir.path() + "/Sis_Config.ini", "PROYECTO_PREDETERMINADO", "RutaProyecto", path);
    }
    QString ownLog() const {
        return QString::fromLatin1(testfiles::read(dir.path() + "/logs_sistema/Log_QarnV3" +
                                                   QDate::currentDate().toString("_yyyy_MM") + ".txt"));
    }
    QStringList windowNames() const {
        QStringList names;
        for (DisplayWindowHandle* w : registry.windows())
            names << w->displayName();
        return names;
    }
    // Opens a plant of three displays: Principal (initial), Bombas, Tanques.
    QString standardPlant(const QStringList& sequence = {}) {
        addDisplay("Principal", "PRINCIPAL", 10);
        addDisplay("Bombas", "BOMBAS", 20);
        addDisplay("Tanques", "TANQUES", 30);
        return writeProject({"Bombas", "Principal", "Tanques"}, "Principal", sequence);
    }

    QTemporaryDir dir;
    QString notices;
    Journal journal;
    FakeDisplayFactory factory{journal};
    FakeWait wait{journal};
    FakeDialogs dialogs{journal};
    FakeScripts scripts{journal};
    FakeLogin login{journal};
    FakeAlarms alarms{journal};
    FakeErrorList errorList{journal};
    std::optional<ExitCode> ended;
    ProjectRegistry registry{ProjectRegistry::Services{}};
};

TEST_F(ProjectRegistryTest, OpensInitialDisplayFirstThenTheOthersThenShowsTheSequence) {
    const QString project = standardPlant({"Tanques", "NoCargada", "Bombas"});
    ASSERT_TRUE(registry.Levantar_PROYECTO(project));

    EXPECT_EQ(journal, QStringList({"wait show", "open Principal.dis in 0", "open Bombas.dis in 1",
                                    "open Tanques.dis in 2", "relate scripts", "show Principal", "show Tanques",
                                    "show Bombas", "front Principal", "wait close", "login back"}));
    EXPECT_TRUE(registry.projectLoaded());
    EXPECT_EQ(wait.maximum, 60);
    EXPECT_EQ(wait.steps, 3);
    EXPECT_EQ(registry.currentProjectPath(), project);
    EXPECT_EQ(registry.initialDisplayName(), "Principal");
    EXPECT_EQ(registry.initialDisplayPath(), dir.path() + "/plant/Principal");
    EXPECT_EQ(registry.nextFreeSlot(), 3);
    EXPECT_EQ(registry.displayUpperBound(), 3);
    EXPECT_EQ(registry.titleCount(), 3);
    EXPECT_EQ(registry.titles(), QStringList({"PRINCIPAL", "BOMBAS", "TANQUES", ""}));
    EXPECT_EQ(registry.pantallasDisponibles().names, QStringList({"Bombas", "Principal", "Tanques", ""}));
    EXPECT_EQ(registry.pantallasDisponibles().paths[2], dir.path() + "/plant/Tanques");
    // A sequence name that is no display gets an empty path and shows nothing.
    EXPECT_EQ(registry.sequence().names, QStringList({"Tanques", "NoCargada", "Bombas", ""}));
    EXPECT_EQ(registry.sequence().paths, QStringList({dir.path() + "/plant/Tanques", "", dir.path() + "/plant/Bombas", ""}));
    EXPECT_EQ(windowNames(), QStringList({"Principal", "Bombas", "Tanques"}));
    EXPECT_TRUE(registry.Ya_EXISTE_Pantalla("BOMBAS"));
    EXPECT_FALSE(registry.Ya_EXISTE_Pantalla("Bombas")); // names compare as exact text
    EXPECT_EQ(registry.DevolverRuta_dePantalla_En_VectorPantallasDisponibles("Bombas"), dir.path() + "/plant/Bombas");
    EXPECT_EQ(registry.DevolverRuta_dePantalla_En_VectorPantallasDisponibles("bombas"), "");
}

TEST_F(ProjectRegistryTest, SequenceLongerThanTheProjectIsShownWhole) {
    addDisplay("Unica", "UNICA");
    const QString project = writeProject({"Unica"}, "Unica", {"Unica", "Unica", "Unica"});
    ASSERT_TRUE(registry.Levantar_PROYECTO(project));
    EXPECT_EQ(journal.count("show Unica"), 4);
    EXPECT_EQ(registry.sequence().names, QStringList({"Unica", "Unica"}));
}

TEST_F(ProjectRegistryTest, ProjectWithoutDisplaysStillCountsAsLoaded) {
    const QString project = writeProject({}, "Nada");
    ASSERT_TRUE(registry.Levantar_PROYECTO(project));
    EXPECT_TRUE(registry.projectLoaded());
    EXPECT_TRUE(registry.windows().empty());
    EXPECT_FALSE(journal.join('\n').contains("open"));
}

struct AmbiguityCase {
    const char* name;
    QStringList displays;
    QString screenName;
    friend void PrintTo(const AmbiguityCase& c, std::ostream* os) { *os << c.name; }
};

class ScreenNameAmbiguity : public ProjectRegistryTest, public ::testing::WithParamInterface<AmbiguityCase> {};

TEST_P(ScreenNameAmbiguity, EndsTheProgramAfterTellingTheOperator) {
    addDisplay("Principal", "PRINCIPAL");
    addDisplay("Otra", "OTRA");
    addDisplay("Copia", "PRINCIPAL");
    const QString project = writeProject(GetParam().displays, "Principal");
    EXPECT_FALSE(registry.Levantar_PROYECTO(project));
    ASSERT_EQ(ended, ExitCode::AmbiguousScreenNames);
    const QString box = "critical Atencion / Atencion, Ambiguedad de nombres de pantalla: \n" + GetParam().screenName;
    ASSERT_TRUE(journal.contains(box));
    EXPECT_LT(journal.indexOf("wait close"), journal.indexOf(box)); // the box is not hidden behind the wait window
    EXPECT_EQ(journal.indexOf(box) + 1, journal.indexOf("END 4"));
    EXPECT_FALSE(registry.projectLoaded());
}

INSTANTIATE_TEST_SUITE_P(, ScreenNameAmbiguity,
                         ::testing::Values(AmbiguityCase{"SameDisplayListedTwice", {"Principal", "Otra", "Otra"}, "OTRA"},
                                           AmbiguityCase{"TwoFilesOneScreenName", {"Principal", "Copia"}, "PRINCIPAL"}),
                         CaseName());

TEST_F(ProjectRegistryTest, DisplayWithoutScreenNameIsNotAmbiguousAlone) {
    addDisplay("Principal", "");
    addDisplay("Otra", "OTRA");
    ASSERT_TRUE(registry.Levantar_PROYECTO(writeProject({"Principal", "Otra"}, "Principal")));
    EXPECT_FALSE(ended.has_value());
}

TEST_F(ProjectRegistryTest, MissingDisplayStopsTheOpeningButNotTheProgram) {
    addDisplay("Principal", "PRINCIPAL");
    const QString project = writeProject({"Principal", "Perdida"}, "Principal");
    EXPECT_FALSE(registry.Levantar_PROYECTO(project));
    const QString text = "Error de Ruta, en alguna de las pantallas!!, imposible seguir la ejecucion";
    EXPECT_EQ(journal, QStringList({"wait show", "wait close", "critical Atencion / " + text}));
    EXPECT_TRUE(ownLog().contains("=" + text));
    EXPECT_FALSE(ended.has_value());
    EXPECT_FALSE(registry.projectLoaded());
}

TEST_F(ProjectRegistryTest, IncompatibleSecondaryDisplayEndsTheProgramButTheInitialIsNotChecked) {
    addDisplay("Principal", "PRINCIPAL", 1, "viejo");
    addDisplay("Vieja", "VIEJA", 1, "formato viejo");
    addDisplay("Buena", "BUENA");
    EXPECT_FALSE(registry.Levantar_PROYECTO(writeProject({"Principal", "Vieja", "Buena"}, "Principal")));
    EXPECT_EQ(ended, ExitCode::DisplaysIncompatible);
    EXPECT_EQ(QString::fromUtf8(fakeprogram::waitForArguments(notices)),
              "Display's incompatibles con la versión:[Vieja]" + SystemNotice::kEndMarker + "\n");
    EXPECT_FALSE(journal.join('\n').contains("open"));
}

TEST_F(ProjectRegistryTest, DisplayThatFailsToOpenIsReportedAndNothingStaysHalfOpen) {
    const QString project = standardPlant();
    factory.specs["Tanques.dis"].problem = "Archivo Incompatible!";
    EXPECT_FALSE(registry.Levantar_PROYECTO(project));

    const QString box = "critical Atencion / No se pudo abrir el display Tanques: Archivo Incompatible!";
    ASSERT_TRUE(journal.contains(box));
    EXPECT_LT(journal.indexOf("wait close"), journal.indexOf(box));
    EXPECT_TRUE(ownLog().contains("No se pudo abrir el display Tanques"));
    EXPECT_TRUE(registry.windows().empty());
    EXPECT_TRUE(journal.contains("close Principal") && journal.contains("close Bombas"));
    EXPECT_EQ(registry.nextFreeSlot(), 0);
    EXPECT_FALSE(registry.projectLoaded());
    EXPECT_FALSE(wait.shown);
    EXPECT_FALSE(journal.contains("relate scripts"));
}

TEST_F(ProjectRegistryTest, DefaultProjectOpensAfterLoginAndTheAlarmMonitorFollows) {
    setDefaultProject(standardPlant());
    registry.Inciar_Aplicacion_Predeterminada();
    const qsizetype done = journal.indexOf("login event Aplicacion Predeterminada iniciada");
    ASSERT_GE(done, 0);
    EXPECT_EQ(journal.mid(done), QStringList({"login event Aplicacion Predeterminada iniciada", "login hide",
                                              "alarms show", "alarms topmost 1", "titles"}));
    EXPECT_TRUE(ownLog().contains("=Aplicacion Predeterminada iniciada"));
}

struct DefaultFailureCase {
    const char* name;
    bool projectExists;
    QString loginText;
    QString logText;
    friend void PrintTo(const DefaultFailureCase& c, std::ostream* os) { *os << c.name; }
};

class DefaultProjectFailure : public ProjectRegistryTest, public ::testing::WithParamInterface<DefaultFailureCase> {};

TEST_P(DefaultProjectFailure, IsToldOnTheLoginWindowAndTheAlarmMonitorStillOpens) {
    const QString project = standardPlant();
    factory.specs["Bombas.dis"].problem = "roto";
    setDefaultProject(GetParam().projectExists ? project : dir.path() + "/no/esta.qpx");
    registry.Inciar_Aplicacion_Predeterminada();
    EXPECT_TRUE(journal.contains("login event " + GetParam().loginText));
    EXPECT_FALSE(journal.contains("login hide"));
    EXPECT_TRUE(ownLog().contains("=" + GetParam().logText));
    EXPECT_EQ(journal.mid(journal.size() - 3), QStringList({"alarms show", "alarms topmost 1", "titles"}));
}

INSTANTIATE_TEST_SUITE_P(
    , DefaultProjectFailure,
    ::testing::Values(DefaultFailureCase{"DisplayFails", true, "Error al Levantar Aplicacion Predeterminada",
                                         "Error al levantar Aplicacion Predeterminada"},
                      DefaultFailureCase{"ProjectMissing", false,
                                         "Error al Iniciar aplicacion predeterminada, no existe o no esta establecida",
                                         "Error al Iniciar aplicacion predeterminada, no existe o no esta establecida"}),
    CaseName());

TEST_F(ProjectRegistryTest, ClosingTheProjectUnloadsEverythingAndReloadReturnsToTheDefault) {
    setDefaultProject(standardPlant());
    registry.Inciar_Aplicacion_Predeterminada();
    journal.clear();

    registry.Descargar_Pantallas_And_Vector();
    EXPECT_EQ(journal, QStringList({"errors close", "close Principal", "close Bombas", "close Tanques",
                                    "scripts clear", "alarms close"}));
    EXPECT_FALSE(registry.projectLoaded());
    EXPECT_TRUE(registry.windows().empty());
    EXPECT_EQ(registry.nextFreeSlot(), 0);
    EXPECT_EQ(registry.titles(), QStringList({"", "", "", ""}));
    EXPECT_EQ(registry.pantallasDisponibles().names, QStringList({"", "", "", ""}));

    registry.ReLoad();
    EXPECT_TRUE(registry.projectLoaded());
    EXPECT_EQ(windowNames(), QStringList({"Principal", "Bombas", "Tanques"}));
    EXPECT_FALSE(ended.has_value()); // the titles counter was reset: no false ambiguity
}

TEST_F(ProjectRegistryTest, ClosingWhileADisplayLoadsStopsTheOpening) {
    const QString project = standardPlant();
    int opened = 0;
    factory.onOpen = [&] {
        // The second display's loading lets a reconnection run, which closes the project.
        if (++opened == 2)
            registry.Descargar_Pantallas_And_Vector();
    };
    EXPECT_FALSE(registry.Levantar_PROYECTO(project));
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(registry.windows().empty());
    EXPECT_FALSE(registry.projectLoaded());
    EXPECT_FALSE(wait.shown);
    EXPECT_FALSE(journal.contains("relate scripts"));
}

TEST_F(ProjectRegistryTest, SmallerProjectAfterALargerOneScansOnlyItsOwnDisplays) {
    ASSERT_TRUE(registry.Levantar_PROYECTO(standardPlant()));
    registry.Descargar_Pantallas_And_Vector();
    addDisplay("Sola", "SOLA");
    journal.clear();
    ASSERT_TRUE(registry.Levantar_PROYECTO(writeProject({"Sola"}, "Sola", {}, "plant/o.qpx")));
    EXPECT_EQ(registry.pantallasDisponibles().names, QStringList({"Sola", ""}));
    EXPECT_EQ(journal.filter("open"), QStringList({"open Sola.dis in 0"}));
}

TEST_F(ProjectRegistryTest, ReloadingOneDisplayRebuildsItInItsSlot) {
    ASSERT_TRUE(registry.Levantar_PROYECTO(standardPlant()));
    journal.clear();
    registry.Unload_PANTALLA(1);
    EXPECT_EQ(journal, QStringList({"wait show", "close Bombas", "open Bombas.dis in 1", "register Bombas",
                                    "relate scripts", "wait close", "show Bombas"}));
    EXPECT_EQ(wait.maximum, 20);
    EXPECT_EQ(windowNames(), QStringList({"Principal", "Bombas", "Tanques"}));
    EXPECT_EQ(registry.window(1)->displayFile(), dir.path() + "/plant/Bombas.dis");

    journal.clear();
    factory.specs["Bombas.dis"].problem = "roto";
    registry.Unload_PANTALLA(1);
    EXPECT_TRUE(journal.contains("critical Atencion / No se pudo abrir el display Bombas: roto"));
    EXPECT_EQ(registry.window(1), nullptr);
    EXPECT_FALSE(wait.shown);
    registry.Unload_PANTALLA(1); // an empty slot: nothing to do
    registry.Unload_PANTALLA(7);
}

TEST_F(ProjectRegistryTest, OpeningAnotherProjectClosesTheCurrentOneFirst) {
    setDefaultProject(standardPlant());
    registry.Inciar_Aplicacion_Predeterminada();
    addDisplay("Sola", "SOLA");
    const QString other = writeProject({"Sola"}, "Sola", {}, "plant/o.qpx");

    dialogs.chosenFile.clear(); // cancelled
    registry.Inciar_OtraAplicacion();
    EXPECT_EQ(windowNames(), QStringList({"Principal", "Bombas", "Tanques"}));

    dialogs.chosenFile = other;
    journal.clear();
    registry.Inciar_OtraAplicacion();
    EXPECT_EQ(journal.first(), "choose  Seleccione el Proyecto a abrir  / QPX (*.qpx)");
    EXPECT_LT(journal.indexOf("close Tanques"), journal.indexOf("open Sola.dis in 0"));
    EXPECT_EQ(windowNames(), QStringList({"Sola"}));
    EXPECT_EQ(registry.currentProjectPath(), other);
    EXPECT_TRUE(testfiles::read(dir.path() + "/Sis_Config.ini").contains("plant/p.qpx")); // still the default
}

TEST_F(ProjectRegistryTest, LineTrackingVariablesAreResetInEveryDisplay) {
    ASSERT_TRUE(registry.Levantar_PROYECTO(standardPlant()));
    journal.clear();
    registry.ponerVariables_a_0();
    EXPECT_EQ(journal, QStringList({"exec PRINCIPAL_id_de_lineas_scripts=0", "exec BOMBAS_id_de_lineas_scripts=0",
                                    "exec TANQUES_id_de_lineas_scripts=0"}));
}

} // namespace
