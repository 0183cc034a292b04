/*
 * Exercises ProjectRegistry's opening, reloading and closing of plant projects, with every service
 * it calls replaced by a fake that writes to a shared journal. Each test builds displays and a
 * .qpx with PlantFixture, calls a registry entry point, and compares the ordered journal entries
 * for the wait window, slot-numbered opens, script relation, shows and boxes. It also compares the
 * registry's tables of titles, available displays and sequence. Failure cases separate the errors
 * that end the program through the terminate service with an ExitCode from those that only report
 * and leave the registry unloaded. Re-entrant cases use the factory's onOpen hook to close or
 * reopen a project while a display loads.
 */
#include "shell/ProjectRegistry.h"
#include "core/AuditTrail.h"

#include "platform/SystemNotice.h"

#include "PlantFixture.h"
#include "support/CaseName.h"
#include "support/FakeProgram.h"
#include "support/TestFiles.h"

#include <QRegularExpression>

#include <QJsonDocument>

#include <gtest/gtest.h>

#include <optional>

namespace qarn {

namespace {

using namespace fakes;

class ProjectRegistryTest : public ::testing::Test {
protected:
    // The notices program is created in the program folder under SystemNotice::kProgram, so a test
    // can read the arguments it was started with. terminate records the code in ended instead of
    // exiting, and refreshTitles only logs.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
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

    QStringList windowNames() const {
        QStringList names;
        for (DisplayWindowHandle* w : registry.windows())
            names << w->displayName();
        return names;
    }

    Journal journal;
    FakeDisplayFactory factory{journal};
    PlantFixture plant{factory};
    // An alias for the fixture's folder, which is also the program folder.
    const QTemporaryDir& dir = plant.dir;
    QString notices;
    FakeWait wait{journal};
    FakeDialogs dialogs{journal};
    FakeScripts scripts{journal};
    FakeLogin login{journal};
    FakeAlarms alarms{journal};
    FakeErrorList errorList{journal};
    std::optional<ExitCode> ended;
    // Built last from empty Services. SetUp fills them through services() before any test calls
    // the registry.
    ProjectRegistry registry{ProjectRegistry::Services{}};
};

TEST_F(ProjectRegistryTest, OpensInitialDisplayFirstThenTheOthersThenShowsTheSequence) {
    const QString project = plant.standardPlant({"Tanques", "NoCargada", "Bombas"});
    ASSERT_TRUE(registry.Levantar_PROYECTO(project));

    // Principal is the initial display, so it opens first in slot 0 even though it is second in
    // the list; Bombas and Tanques follow in list order in slots 1 and 2. The sequence shows
    // Tanques, skips NoCargada and shows Bombas, and Principal is brought to the front last.
    EXPECT_EQ(journal, QStringList({"wait show", "open Principal.dis in 0", "open Bombas.dis in 1",
                                    "open Tanques.dis in 2", "relate scripts", "show Principal",
                                    "show Tanques", "show Bombas", "front Principal", "wait close",
                                    "login back"}));
    EXPECT_TRUE(registry.projectLoaded());
    // The wait maximum is the sum of the specs' object counts, 10 + 20 + 30 = 60, and the wait
    // advances once per display.
    EXPECT_EQ(wait.maximum, 60);
    EXPECT_EQ(wait.steps, 3);
    EXPECT_EQ(registry.currentProjectPath(), project);
    EXPECT_EQ(registry.initialDisplayName(), "Principal");
    EXPECT_EQ(registry.initialDisplayPath(), dir.path() + "/plant/Principal");
    EXPECT_EQ(registry.nextFreeSlot(), 3);
    EXPECT_EQ(registry.displayUpperBound(), 3);
    EXPECT_EQ(registry.titleCount(), 3);
    // Titles are the screen names in slot order, and each table carries one empty entry past the
    // last display. pantallasDisponibles keeps the .qpx order rather than the slot order.
    EXPECT_EQ(registry.titles(), QStringList({"PRINCIPAL", "BOMBAS", "TANQUES", ""}));
    EXPECT_EQ(registry.pantallasDisponibles().names,
              QStringList({"Bombas", "Principal", "Tanques", ""}));
    EXPECT_EQ(registry.pantallasDisponibles().paths[2], dir.path() + "/plant/Tanques");
    // A sequence name that is no display gets an empty path and shows nothing.
    EXPECT_EQ(registry.sequence().names, QStringList({"Tanques", "NoCargada", "Bombas", ""}));
    EXPECT_EQ(registry.sequence().paths,
              QStringList({dir.path() + "/plant/Tanques", "", dir.path() + "/plant/Bombas", ""}));
    EXPECT_EQ(windowNames(), QStringList({"Principal", "Bombas", "Tanques"}));
    // Ya_EXISTE_Pantalla matches screen names, while the path lookup below matches display names.
    EXPECT_TRUE(registry.Ya_EXISTE_Pantalla("BOMBAS"));
    EXPECT_FALSE(registry.Ya_EXISTE_Pantalla("Bombas")); // names compare as exact text
    EXPECT_EQ(registry.DevolverRuta_dePantalla_En_VectorPantallasDisponibles("Bombas"),
              dir.path() + "/plant/Bombas");
    EXPECT_EQ(registry.DevolverRuta_dePantalla_En_VectorPantallasDisponibles("bombas"), "");
}

// A frozen-values banner reaches the open displays and those opened while
// it stands; taking it away clears every display.
TEST_F(ProjectRegistryTest, TheStaleBannerReachesEveryDisplayOpenOrOpenedLater) {
    plant.addDisplay("Unica", "UNICA");
    registry.setStaleBanner("frozen");
    ASSERT_TRUE(registry.Levantar_PROYECTO(plant.writeProject({"Unica"}, "Unica", {"Unica"})));
    // While the banner stands, the one display opened gets it once. Clearing the banner sends an
    // empty one to Unica.
    EXPECT_EQ(journal.filter("banner"), QStringList({"banner : frozen"}));
    journal.clear();
    registry.setStaleBanner("");
    EXPECT_EQ(journal, QStringList({"banner Unica: "}));
    EXPECT_EQ(registry.staleBanner(), "");
}

// Opening, reloading and closing a project are in the audit trail.
TEST_F(ProjectRegistryTest, ProjectOpenReloadAndCloseAreAudited) {
    plant.addDisplay("Unica", "UNICA");
    const QString project = plant.writeProject({"Unica"}, "Unica", {"Unica"});
    ASSERT_TRUE(registry.Levantar_PROYECTO(project));
    // No default project is set here: the reload closes it and opens nothing.
    registry.ReLoad();
    registry.Descargar_Pantallas_And_Vector(); // nothing open: nothing to close
    DrainAudit();                              // the entries are synced off this thread

    // Reads today's audit file, one JSON object per line, and keeps each line's event plus the
    // last path part of its target.
    const AuditTrail trail(plant.dir.path() + "/logs_sistema", "QarnV3");
    QStringList events;
    for (const QByteArray& line : testfiles::read(trail.fileFor(QDate::currentDate())).split('\n'))
        if (!line.isEmpty())
            events << QJsonDocument::fromJson(line)["event"].toString() + " " +
                          QJsonDocument::fromJson(line)["target"].toString().section('/', -1);
    EXPECT_EQ(events,
              (QStringList{"project-open p.qpx", "project-reload p.qpx", "project-close p.qpx"}));
}

// The table is sized one past the display count, so it keeps only two of the three names. Yet
// Unica is shown four times: once as the initial display and once for each of the three sequence
// entries.
TEST_F(ProjectRegistryTest, SequenceLongerThanTheProjectIsShownWhole) {
    plant.addDisplay("Unica", "UNICA");
    const QString project = plant.writeProject({"Unica"}, "Unica", {"Unica", "Unica", "Unica"});
    ASSERT_TRUE(registry.Levantar_PROYECTO(project));
    EXPECT_EQ(journal.count("show Unica"), 4);
    EXPECT_EQ(registry.sequence().names, QStringList({"Unica", "Unica"}));
}

TEST_F(ProjectRegistryTest, ProjectWithoutDisplaysStillCountsAsLoaded) {
    // The initial name Nada matches no display, and loading still succeeds without a single open.
    const QString project = plant.writeProject({}, "Nada");
    ASSERT_TRUE(registry.Levantar_PROYECTO(project));
    EXPECT_TRUE(registry.projectLoaded());
    EXPECT_TRUE(registry.windows().empty());
    EXPECT_FALSE(journal.join('\n').contains("open"));
}

struct AmbiguityCase {
    const char* name;
    QStringList displays;
    // The screen name that the ambiguity box is expected to report.
    QString screenName;
    friend void PrintTo(const AmbiguityCase& c, std::ostream* os) { *os << c.name; }
};

class ScreenNameAmbiguity : public ProjectRegistryTest,
                            public ::testing::WithParamInterface<AmbiguityCase> {};

TEST_P(ScreenNameAmbiguity, EndsTheProgramAfterTellingTheOperator) {
    plant.addDisplay("Principal", "PRINCIPAL");
    plant.addDisplay("Otra", "OTRA");
    plant.addDisplay("Copia", "PRINCIPAL");
    const QString project = plant.writeProject(GetParam().displays, "Principal");
    EXPECT_FALSE(registry.Levantar_PROYECTO(project));
    ASSERT_EQ(ended, ExitCode::AmbiguousScreenNames);
    const QString box = "critical Atencion / Atencion, Ambiguedad de nombres de pantalla: \n" +
                        GetParam().screenName;
    ASSERT_TRUE(journal.contains(box));
    // The box must come after the wait window closes, and the terminate entry must immediately
    // follow the box.
    EXPECT_LT(journal.indexOf("wait close"),
              journal.indexOf(box)); // the box is not hidden behind the wait window
    EXPECT_EQ(journal.indexOf(box) + 1, journal.indexOf("END 4"));
    EXPECT_FALSE(registry.projectLoaded());
}

INSTANTIATE_TEST_SUITE_P(
    , ScreenNameAmbiguity,
    ::testing::Values(
        AmbiguityCase{"SameDisplayListedTwice", {"Principal", "Otra", "Otra"}, "OTRA"},
        AmbiguityCase{"TwoFilesOneScreenName", {"Principal", "Copia"}, "PRINCIPAL"}),
    CaseName());

TEST_F(ProjectRegistryTest, DisplayWithoutScreenNameIsNotAmbiguousAlone) {
    // Only one display has an empty screen name here, so no repeat exists.
    plant.addDisplay("Principal", "");
    plant.addDisplay("Otra", "OTRA");
    ASSERT_TRUE(registry.Levantar_PROYECTO(plant.writeProject({"Principal", "Otra"}, "Principal")));
    EXPECT_FALSE(ended.has_value());
}

TEST_F(ProjectRegistryTest, MissingDisplayStopsTheOpeningButNotTheProgram) {
    plant.addDisplay("Principal", "PRINCIPAL");
    const QString project = plant.writeProject({"Principal", "Perdida"}, "Principal");
    EXPECT_FALSE(registry.Levantar_PROYECTO(project));
    const QString text =
        "Error de Ruta, en alguna de las pantallas!!, imposible seguir la ejecucion";
    // The display Perdida is listed but never written, so its path check fails. The wait window
    // opens and closes before the critical box, and the same text is logged after "=" without
    // ending the program.
    EXPECT_EQ(journal, QStringList({"wait show", "wait close", "critical Atencion / " + text}));
    EXPECT_TRUE(plant.ownLog().contains("=" + text));
    EXPECT_FALSE(ended.has_value());
    EXPECT_FALSE(registry.projectLoaded());
}

// Both Principal and Vieja have a second line other than ES_PIZARRA, but only Vieja is named in
// the notice, so the check skips the initial display. Nothing is opened before the program ends
// with DisplaysIncompatible.
TEST_F(ProjectRegistryTest, IncompatibleSecondaryDisplayEndsTheProgramButTheInitialIsNotChecked) {
    plant.addDisplay("Principal", "PRINCIPAL", 1, "viejo");
    plant.addDisplay("Vieja", "VIEJA", 1, "formato viejo");
    plant.addDisplay("Buena", "BUENA");
    EXPECT_FALSE(registry.Levantar_PROYECTO(
        plant.writeProject({"Principal", "Vieja", "Buena"}, "Principal")));
    EXPECT_EQ(ended, ExitCode::DisplaysIncompatible);
    EXPECT_EQ(QString::fromUtf8(fakeprogram::waitForArguments(notices)),
              "Display's incompatibles con la versión:[Vieja]" + SystemNotice::kEndMarker + "\n");
    EXPECT_FALSE(journal.join('\n').contains("open"));
}

TEST_F(ProjectRegistryTest, DisplayThatFailsToOpenIsReportedAndNothingStaysHalfOpen) {
    const QString project = plant.standardPlant();
    // Tanques, the third display to open, fails. The two already open are closed, the slot counter
    // returns to 0, and the wait window closes before the box appears.
    factory.specs["Tanques.dis"].problem = "Archivo Incompatible!";
    EXPECT_FALSE(registry.Levantar_PROYECTO(project));

    const QString box =
        "critical Atencion / No se pudo abrir el display Tanques: Archivo Incompatible!";
    ASSERT_TRUE(journal.contains(box));
    EXPECT_LT(journal.indexOf("wait close"), journal.indexOf(box));
    EXPECT_TRUE(plant.ownLog().contains("No se pudo abrir el display Tanques"));
    EXPECT_TRUE(registry.windows().empty());
    EXPECT_TRUE(journal.contains("close Principal") && journal.contains("close Bombas"));
    EXPECT_EQ(registry.nextFreeSlot(), 0);
    EXPECT_FALSE(registry.projectLoaded());
    EXPECT_FALSE(wait.shown);
    EXPECT_FALSE(journal.contains("relate scripts"));
}

TEST_F(ProjectRegistryTest, DefaultProjectOpensAfterLoginAndTheAlarmMonitorFollows) {
    plant.setDefaultProject(plant.standardPlant());
    registry.Inciar_Aplicacion_Predeterminada();
    // After the default project loads, the login window gets the success event and hides. The
    // alarm monitor then shows and is put on top, and the titles refresh last.
    const qsizetype done = journal.indexOf("login event Aplicacion Predeterminada iniciada");
    ASSERT_GE(done, 0);
    EXPECT_EQ(journal.mid(done),
              QStringList({"login event Aplicacion Predeterminada iniciada", "login hide",
                           "alarms show", "alarms topmost 1", "titles"}));
    EXPECT_TRUE(plant.ownLog().contains("=Aplicacion Predeterminada iniciada"));
}

struct DefaultFailureCase {
    const char* name;
    bool projectExists;
    QString loginText;
    QString logText;
    friend void PrintTo(const DefaultFailureCase& c, std::ostream* os) { *os << c.name; }
};

class DefaultProjectFailure : public ProjectRegistryTest,
                              public ::testing::WithParamInterface<DefaultFailureCase> {};

TEST_P(DefaultProjectFailure, IsToldOnTheLoginWindowAndTheAlarmMonitorStillOpens) {
    const QString project = plant.standardPlant();
    factory.specs["Bombas.dis"].problem = "roto";
    // Either a display that fails or a default path that points nowhere. In both rows the login
    // window is told but stays shown, and the alarm monitor still opens, with the titles
    // refreshing as the last entry.
    plant.setDefaultProject(GetParam().projectExists ? project : dir.path() + "/no/esta.qpx");
    registry.Inciar_Aplicacion_Predeterminada();
    EXPECT_TRUE(journal.contains("login event " + GetParam().loginText));
    EXPECT_FALSE(journal.contains("login hide"));
    EXPECT_TRUE(plant.ownLog().contains("=" + GetParam().logText));
    EXPECT_EQ(journal.mid(journal.size() - 3),
              QStringList({"alarms show", "alarms topmost 1", "titles"}));
}

INSTANTIATE_TEST_SUITE_P(
    , DefaultProjectFailure,
    ::testing::Values(
        DefaultFailureCase{"DisplayFails", true, "Error al Levantar Aplicacion Predeterminada",
                           "Error al levantar Aplicacion Predeterminada"},
        DefaultFailureCase{
            "ProjectMissing", false,
            "Error al Iniciar aplicacion predeterminada, no existe o no esta establecida",
            "Error al Iniciar aplicacion predeterminada, no existe o no esta establecida"}),
    CaseName());

TEST_F(ProjectRegistryTest, ClosingTheProjectUnloadsEverythingAndReloadReturnsToTheDefault) {
    plant.setDefaultProject(plant.standardPlant());
    registry.Inciar_Aplicacion_Predeterminada();
    journal.clear();

    registry.Descargar_Pantallas_And_Vector();
    // The close order is the error list, the displays in slot order, the script clear, then the
    // alarm monitor. The tables keep their size but are emptied.
    EXPECT_EQ(journal, QStringList({"errors close", "close Principal", "close Bombas",
                                    "close Tanques", "scripts clear", "alarms close"}));
    EXPECT_FALSE(registry.projectLoaded());
    EXPECT_TRUE(registry.windows().empty());
    EXPECT_EQ(registry.nextFreeSlot(), 0);
    EXPECT_EQ(registry.titles(), QStringList({"", "", "", ""}));
    EXPECT_EQ(registry.pantallasDisponibles().names, QStringList({"", "", "", ""}));

    // ReLoad opens the default project from Sis_Config.ini again.
    registry.ReLoad();
    EXPECT_TRUE(registry.projectLoaded());
    EXPECT_EQ(windowNames(), QStringList({"Principal", "Bombas", "Tanques"}));
    EXPECT_FALSE(ended.has_value()); // the titles counter was reset: no false ambiguity
}

TEST_F(ProjectRegistryTest, ClosingWhileADisplayLoadsStopsTheOpening) {
    const QString project = plant.standardPlant();
    int opened = 0;
    // onOpen runs on each display open. Closing the project during the second open makes the outer
    // Levantar_PROYECTO return false, without opening the third display or relating scripts, and
    // the wait window ends closed.
    factory.onOpen = [&] {
        // The second display's loading lets a reconnection run, which closes the project.
        if (++opened == 2) registry.Descargar_Pantallas_And_Vector();
    };
    EXPECT_FALSE(registry.Levantar_PROYECTO(project));
    EXPECT_EQ(opened, 2);
    EXPECT_TRUE(registry.windows().empty());
    EXPECT_FALSE(registry.projectLoaded());
    EXPECT_FALSE(wait.shown);
    EXPECT_FALSE(journal.contains("relate scripts"));
}

TEST_F(ProjectRegistryTest, OpeningStartedWhileAnotherLoadsTakesOver) {
    const QString project = plant.standardPlant();
    int opened = 0;
    factory.onOpen = [&] {
        if (++opened == 2) {
            // The nested opening succeeds, and its windows are the ones left. The outer call then
            // returns false.
            EXPECT_TRUE(registry.Levantar_PROYECTO(project));
        }
    };
    EXPECT_FALSE(registry.Levantar_PROYECTO(project));
    EXPECT_TRUE(registry.projectLoaded());
    EXPECT_EQ(windowNames(), QStringList({"Principal", "Bombas", "Tanques"}));
    EXPECT_FALSE(ended.has_value());
    // The outer opening's first window was replaced, its second never placed: both closed.
    EXPECT_EQ(journal.filter(QRegularExpression("^close ")),
              QStringList({"close Principal", "close Bombas.dis"}));
}

TEST_F(ProjectRegistryTest, SmallerProjectAfterALargerOneScansOnlyItsOwnDisplays) {
    ASSERT_TRUE(registry.Levantar_PROYECTO(plant.standardPlant()));
    registry.Descargar_Pantallas_And_Vector();
    plant.addDisplay("Sola", "SOLA");
    journal.clear();
    // After a three-display project, the one-display project's table has just two entries, and
    // only Sola is opened.
    ASSERT_TRUE(
        registry.Levantar_PROYECTO(plant.writeProject({"Sola"}, "Sola", {}, "plant/o.qpx")));
    EXPECT_EQ(registry.pantallasDisponibles().names, QStringList({"Sola", ""}));
    EXPECT_EQ(journal.filter("open"), QStringList({"open Sola.dis in 0"}));
}

TEST_F(ProjectRegistryTest, ReloadingOneDisplayRebuildsItInItsSlot) {
    ASSERT_TRUE(registry.Levantar_PROYECTO(plant.standardPlant()));
    journal.clear();
    // Reloading slot 1 closes Bombas and reopens it in the same slot, with a wait maximum equal to
    // its 20 objects. It then registers it, relates scripts and closes the wait window before
    // showing it.
    registry.Unload_PANTALLA(1);
    EXPECT_EQ(journal,
              QStringList({"wait show", "close Bombas", "open Bombas.dis in 1", "register Bombas",
                           "relate scripts", "wait close", "show Bombas"}));
    EXPECT_EQ(wait.maximum, 20);
    EXPECT_EQ(windowNames(), QStringList({"Principal", "Bombas", "Tanques"}));
    EXPECT_EQ(registry.window(1)->displayFile(), dir.path() + "/plant/Bombas.dis");

    journal.clear();
    factory.specs["Bombas.dis"].problem = "roto";
    // When the reopen fails, the box names the display and its problem, the slot is left empty,
    // and the wait window is closed.
    registry.Unload_PANTALLA(1);
    EXPECT_TRUE(journal.contains("critical Atencion / No se pudo abrir el display Bombas: roto"));
    EXPECT_EQ(registry.window(1), nullptr);
    EXPECT_FALSE(wait.shown);
    registry.Unload_PANTALLA(1); // an empty slot: nothing to do
    // An index past the displays is ignored, as is an empty slot.
    registry.Unload_PANTALLA(7);
}

TEST_F(ProjectRegistryTest, OpeningAnotherProjectClosesTheCurrentOneFirst) {
    plant.setDefaultProject(plant.standardPlant());
    registry.Inciar_Aplicacion_Predeterminada();
    plant.addDisplay("Sola", "SOLA");
    const QString other = plant.writeProject({"Sola"}, "Sola", {}, "plant/o.qpx");

    // With the chooser cancelled, the current project stays loaded. With a file chosen, the
    // current project closes before the new one opens, and Sis_Config.ini still names the old
    // default.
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
    EXPECT_TRUE(testfiles::read(dir.path() + "/Sis_Config.ini")
                    .contains("plant/p.qpx")); // still the default
}

TEST_F(ProjectRegistryTest, LineTrackingVariablesAreResetInEveryDisplay) {
    ASSERT_TRUE(registry.Levantar_PROYECTO(plant.standardPlant()));
    journal.clear();
    // Runs one script statement per display in slot order, built from its screen name followed by
    // _id_de_lineas_scripts=0.
    registry.ponerVariables_a_0();
    EXPECT_EQ(journal, QStringList({"exec PRINCIPAL_id_de_lineas_scripts=0",
                                    "exec BOMBAS_id_de_lineas_scripts=0",
                                    "exec TANQUES_id_de_lineas_scripts=0"}));
}

} // namespace

} // namespace qarn
