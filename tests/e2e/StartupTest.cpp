// The runtime's start-up as an operator's machine sees it: run as a process on
// a program folder of the test's own.
#include "core/IniFile.h"

#include "support/CaseName.h"
#include "support/FakeProgram.h"
#include "support/StationProject.h"
#include "support/TestFiles.h"

#include <QDate>
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>
#include <QThread>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// The runtime's message for an unset or absent default project; the first test looks for it in
// both logs and at the head of the argument sent to the notices program.
const QString kMissingProject =
    QStringLiteral("Error al Iniciar aplicacion predeterminada, no existe o no esta establecida");

// Each test gets a fresh temporary program folder; `running` holds a runtime meant to outlive the
// test body and is ended in TearDown, while runs that end by themselves use a local QProcess.
class StartupTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }
    void TearDown() override {
        // Only a runtime still up is killed, and the wait of up to five seconds lets it end before
        // the fixture's destructor removes the folder it works in.
        if (running.state() != QProcess::NotRunning) {
            running.kill();
            running.waitForFinished(5000);
        }
    }

    // A failed start is recorded as fatal, but an ASSERT inside a void helper only returns from
    // this helper, not from the calling test.
    void start(QProcess& process) {
        process.setProcessEnvironment(environment());
        process.start(QStringLiteral(QARN_BINARY), {"--program-dir", dir.path()});
        ASSERT_TRUE(process.waitForStarted(10000));
    }
    // Gives the exit code of a normal end and -1 for a crash or a kill, so a crash can never match
    // an expected code such as 0.
    int runToEnd() {
        QProcess process;
        start(process);
        EXPECT_TRUE(process.waitForFinished(20000)) << "the runtime did not end by itself";
        return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    }
    // The offscreen platform lets the runtime open its windows on a machine with no display;
    // everything else in the test's own environment is passed on unchanged.
    static QProcessEnvironment environment() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        return env;
    }
    // The suffix is the current year and month taken at call time, so the name read here matches
    // the one the runtime writes only within the same month.
    QString logFile(const QString& name) const {
        return dir.path() + "/logs_sistema/" + name + QDate::currentDate().toString("_yyyy_MM") +
               ".txt";
    }
    // Latin-1 maps every byte to a character, so the text can always be searched for the plain
    // ASCII messages the tests expect.
    QString logText(const QString& name) const {
        return QString::fromLatin1(testfiles::read(logFile(name)));
    }
    // A usable project, and a server that is not there: the runtime logs its
    // first connection attempt at once and then waits a long while.
    QString validProject() {
        // Zero displays means the project lists no display files, so none can be missing and the
        // runtime does not end with code 2.
        testfiles::write(dir.path() + "/plant/p.qpx", "[Config]\r\nCant_Pantallas=0\r\n");
        const QString settings = dir.path() + "/Sis_Config.ini";
        WriteIniValue(settings, "PROYECTO_PREDETERMINADO", "RutaProyecto",
                      dir.path() + "/plant/p.qpx");
        WriteIniValue(settings, "Display", "Puerto_del_Servidor", "1");
        WriteIniValue(settings, "Display", "Base_Tiempo_Conexion_Segundos", "600");
        return dir.path() + "/plant/p.qpx";
    }
    // Concatenates every file in logs_sistema in the directory's name order, so two snapshots are
    // equal only if no log file was added, grown or changed; a missing folder gives an empty
    // array.
    QByteArray allLogs() const {
        QByteArray all;
        for (const QString& name : QDir(dir.path() + "/logs_sistema").entryList(QDir::Files))
            all += testfiles::read(dir.path() + "/logs_sistema/" + name);
        return all;
    }

    // exitCode follows the same rule as runToEnd: -1 when the process did not end normally.
    struct Finished {
        int exitCode = -1;
        QString out;
        QString err;
    };
    // Unlike start, it uses the caller's arguments and environment as they are, so a test can
    // leave out the program folder, the terminal flag or the display variables.
    Finished runWith(const QStringList& arguments, const QProcessEnvironment& env) {
        QProcess process;
        process.setProcessEnvironment(env);
        process.start(QStringLiteral(QARN_BINARY), arguments);
        EXPECT_TRUE(process.waitForFinished(20000)) << "the runtime did not end by itself";
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromLocal8Bit(process.readAllStandardOutput()),
                QString::fromLocal8Bit(process.readAllStandardError())};
    }

    // The program folder each runtime is pointed at; QTemporaryDir removes it with its contents
    // when the fixture is destroyed.
    QTemporaryDir dir;
    QProcess running;
};

TEST_F(StartupTest, EmptyProgramFolderWritesDefaultsLogsAndEnds) {
    // fakeprogram::create puts a notices program under the program folder; the path it returns is
    // what waitForArguments later reads the received argument from.
    const QString notices = fakeprogram::create(dir.path() + "/Didare rur Izorazi");

    // With no Sis_Config.ini the runtime writes its defaults, finds no default project and ends
    // with code 1.
    EXPECT_EQ(runToEnd(), 1);

    const QString settings = dir.path() + "/Sis_Config.ini";
    // Each Display default is checked on its own, and the key is streamed on failure, so a wrong
    // or absent value names its key.
    for (const auto& [key, value] : {std::pair{"IP_Del_Servidor", "127.0.0.1"},
                                     {"Puerto_del_Servidor", "1300"},
                                     {"Segundos_KeepALive", "5"},
                                     {"Reintentos_KeepALive", "3"},
                                     {"Desde Servidor Separador 1", "#"},
                                     {"Desde Servidor Separador Variables", "#VAR#"}})
        EXPECT_EQ(ReadIniValue(settings, "Display", key, "<missing>"), value) << key;
    // The key must exist and be empty: an absent key would read back as "<missing>".
    EXPECT_EQ(ReadIniValue(settings, "PROYECTO_PREDETERMINADO", "RutaProyecto", "<missing>"), "");

    // Both logs put '=' before the message; Logs also names the program as "qarn / " in front of
    // it.
    EXPECT_TRUE(logText("Log_qarn").contains("=" + kMissingProject));
    EXPECT_TRUE(logText("Logs").contains("=qarn / " + kMissingProject));
    // The notice travels as one argument, ended by the marker the notices program expects.
    const QString notice = QString::fromUtf8(fakeprogram::waitForArguments(notices));
    EXPECT_TRUE(notice.startsWith(kMissingProject)) << notice.toStdString();
    // The whole argument holds exactly one newline, so the message itself is not split over lines.
    EXPECT_EQ(notice.count('\n'), 1);
}

TEST_F(StartupTest, MissingDisplaysAreNamedAndEndTheProgram) {
    testfiles::write(
        dir.path() + "/plant/p.qpx",
        "[Config]\r\nCant_Pantallas=2\r\n[PantallasDisponibles]\r\n0=Main\r\n1=Pumps\r\n");
    // The project path is written with backslashes, so the runtime has to accept that separator on
    // this platform too.
    WriteIniValue(dir.path() + "/Sis_Config.ini", "PROYECTO_PREDETERMINADO", "RutaProyecto",
                  QString(dir.path() + "/plant/p.qpx").replace('/', '\\'));
    // Code 2 is for displays the project lists but that have no file; code 1 stays for a missing
    // project.
    EXPECT_EQ(runToEnd(), 2);
    // Each missing display is named in brackets, in the order of the project's list: 0=Main, then
    // 1=Pumps.
    EXPECT_TRUE(logText("Log_qarn").contains("=No se pueden abrir los display's: [Main][Pumps]"));
}

TEST_F(StartupTest, UsableProjectKeepsTheRuntimeUp) {
    validProject();
    start(running);
    // No end within 1.5 seconds counts as the runtime staying up; TearDown kills it afterwards.
    EXPECT_FALSE(running.waitForFinished(1500)) << "exit code " << running.exitCode();
}

TEST_F(StartupTest, SecondInstanceEndsAtOnceAndSilently) {
    validProject();
    start(running);
    ASSERT_FALSE(running.waitForFinished(1500));
    // On a loaded machine the first runtime may still be writing its start:
    // the snapshot waits until its files stay as they are for a second.
    QByteArray settingsBefore, logsBefore;
    QDeadlineTimer settled(20000);
    do {
        settingsBefore = testfiles::read(dir.path() + "/Sis_Config.ini");
        logsBefore = allLogs();
        // Each round reads both snapshots, sleeps a second and compares again; the 20-second
        // deadline ends the loop even if the files keep changing.
        QThread::msleep(1000);
    } while ((testfiles::read(dir.path() + "/Sis_Config.ini") != settingsBefore ||
              allLogs() != logsBefore) &&
             !settled.hasExpired());

    // The second runtime ends with 0 while the first keeps running, and it must leave the settings
    // and every log byte for byte as they were.
    EXPECT_EQ(runToEnd(), 0);
    EXPECT_EQ(running.state(), QProcess::Running);
    EXPECT_EQ(testfiles::read(dir.path() + "/Sis_Config.ini"), settingsBefore);
    EXPECT_EQ(allLogs(), logsBefore);
}

TEST_F(StartupTest, SnapshotPicturesTheMainWindowAndTheRuntimeRunsOn) {
    validProject();
    const QString picture = dir.path() + "/station.png";
    running.setProcessEnvironment(environment());
    running.start(QStringLiteral(QARN_BINARY),
                  {"--program-dir", dir.path(), "--snapshot", picture, "--snapshot-after", "1"});
    ASSERT_TRUE(running.waitForStarted(10000));
    QDeadlineTimer deadline(20000);
    // Polls every 100 ms until the picture appears, the deadline passes or the runtime ends,
    // whichever comes first; the checks below tell which one it was.
    while (!QFileInfo::exists(picture) && !deadline.hasExpired() &&
           running.state() == QProcess::Running)
        QThread::msleep(100);
    QThread::msleep(300); // the file may still be being written
    const QByteArray png = testfiles::read(picture);
    // The first eight bytes must be the PNG signature, and a picture of a whole window is expected
    // to be larger than 1000 bytes.
    ASSERT_TRUE(png.startsWith("\x89PNG\r\n\x1a\n")) << "no picture at " << picture.toStdString();
    EXPECT_GT(png.size(), 1000);
    // Taking the picture must not end the runtime.
    EXPECT_EQ(running.state(), QProcess::Running);
}

TEST_F(StartupTest, SnapshotPicturesEachDisplayOfTheOpenProjectInFront) {
    QProcess sim;
    testfiles::write(dir.path() + "/plant.txt", "user operador 1234 [Sala][2]\n"
                                                "var Nivel ramp min=0 max=1000 period=1000\n"
                                                "var Copia const value=0\n"
                                                "var Comando const value=0\n");
    // Port 0 for both ports lets the simulator choose free ones; it reports them on its first
    // output line.
    sim.start(QStringLiteral(PLANTSIM_PATH),
              {"--port", "0", "--alarm-port", "0", "--plant", dir.path() + "/plant.txt"});
    ASSERT_TRUE(sim.waitForStarted(10000));
    QDeadlineTimer listening(10000);
    // Waits up to 10 seconds, 200 ms at a time, for that first complete line.
    while (!sim.canReadLine() && !listening.hasExpired())
        sim.waitForReadyRead(200);
    // Takes the text after "main=" up to the next space, e.g. a line holding "main=40123 " gives
    // 40123; with no such text toUInt gives 0, which the next assertion catches.
    const quint16 port = quint16(
        QString::fromLocal8Bit(sim.readLine()).section("main=", 1).section(' ', 0, 0).toUInt());
    ASSERT_NE(port, 0);

    // The level-copying display and a second one the project lists after it.
    stationproject::writeLevelCopy(dir.path(), port);
    const QString plant = dir.path() + "/plant";
    // The project lists Main first and Pumps second, the order the two pictures are checked in.
    testfiles::write(plant + "/p.qpx", "[Config]\r\nCant_Pantallas=2\r\nPantallaInicial=Main\r\n"
                                       "[PantallasDisponibles]\r\n0=Main\r\n1=Pumps\r\n");
    QDir(plant).mkpath("Pumps");
    // Pumps has no objects, so its picture shows only its background, which the red-pixel count
    // below measures.
    testfiles::write(plant + "/Pumps.dis",
                     "[Config_Formulario]\r\nES_PIZARRA=ES_PIZARRA\r\nNombre_Pizarra=BOMBAS\r\n"
                     "WidthFormulario=4500\r\nHeightFormulario=3000\r\nFONDO_PIZARRA=255\r\n"
                     "[Config_Obj]\r\nNum_Obj=0\r\n");

    const QString picture = dir.path() + "/station.png";
    running.setProcessEnvironment(environment());
    running.start(QStringLiteral(QARN_BINARY),
                  {"--program-dir", dir.path(), "--snapshot", picture, "--snapshot-after", "3"});
    ASSERT_TRUE(running.waitForStarted(10000));
    // One picture per display is expected next to the main one, named by adding "-" and the
    // display name to its base name.
    const QString main = dir.path() + "/station-Main.png";
    const QString pumps = dir.path() + "/station-Pumps.png";
    QDeadlineTimer deadline(60000);
    // Waiting on the process notices at once a runtime that ended (one already
    // running on this machine makes it end silently).
    while (!QFileInfo::exists(pumps) && !deadline.hasExpired() &&
           running.state() == QProcess::Running)
        running.waitForFinished(100);
    ASSERT_EQ(running.state(), QProcess::Running) << "the runtime ended: " << running.exitCode();
    QThread::msleep(300); // the file may still be being written
    // A failure prints every log, since the cause of a missing picture is otherwise not visible
    // from the test.
    for (const QString& file : {picture, main, pumps})
        EXPECT_TRUE(testfiles::read(file).startsWith("\x89PNG\r\n\x1a\n"))
            << "no picture at " << file.toStdString() << "\n"
            << QString::fromLatin1(allLogs()).toStdString();
    // The second display, all red, is in front only in its own picture.
    const auto redPixels = [](const QString& file) {
        // Counts pixels exactly equal to pure red; every other colour, including near-reds, counts
        // as 0.
        const QImage image(file);
        int red = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                red += image.pixel(x, y) == qRgb(255, 0, 0);
        return red;
    };
    EXPECT_EQ(redPixels(main), 0);
    // 200 * 100 = 20000 pixels: a red area at least that large must be in front in the Pumps
    // picture, while the Main picture holds none.
    EXPECT_GT(redPixels(pumps), 200 * 100) << "the second display was not brought to the front";
    EXPECT_EQ(running.state(), QProcess::Running);
    // The simulator is not part of the fixture, so it is ended here rather than in TearDown.
    sim.kill();
    sim.waitForFinished(10000);
}

// What a person at a terminal reads when the runtime ends before its message
// loop; the test's pipe stands for the terminal.
TEST_F(StartupTest, EndsBeforeTheMessageLoopAreExplainedOnATerminal) {
    QProcessEnvironment terminal = environment();
    // Setting the variable makes the runtime treat the pipe as a terminal and explain on stderr
    // why it ended.
    terminal.insert("QARN_STDERR_IS_TERMINAL", "1");
    // The log path is compared in native separators, as the runtime prints it.
    const QString log = QDir::toNativeSeparators(logFile("Log_qarn"));

    const Finished noProject = runWith({"--program-dir", dir.path()}, terminal);
    EXPECT_EQ(noProject.exitCode, 1);
    // The whole of stderr is compared, so the explanation is exactly this one line, ending in a
    // newline.
    EXPECT_EQ(noProject.err, "qarn: no default project: RutaProyecto is not set in section "
                             "[PROYECTO_PREDETERMINADO] of " +
                                 QDir::toNativeSeparators(dir.path() + "/Sis_Config.ini") +
                                 "; logged in " + log + "\n");

    WriteIniValue(dir.path() + "/Sis_Config.ini", "PROYECTO_PREDETERMINADO", "RutaProyecto",
                  dir.path() + "/gone.qpx");
    const Finished goneProject = runWith({"--program-dir", dir.path()}, terminal);
    EXPECT_EQ(goneProject.exitCode, 1);
    // Here the project path is matched as it was written to the settings, with forward slashes.
    EXPECT_TRUE(goneProject.err.contains("RutaProyecto names " + dir.path() +
                                         "/gone.qpx, which does not exist"))
        << goneProject.err.toStdString();

    testfiles::write(dir.path() + "/p.qpx",
                     "[Config]\r\nCant_Pantallas=1\r\n[PantallasDisponibles]\r\n0=Main\r\n");
    WriteIniValue(dir.path() + "/Sis_Config.ini", "PROYECTO_PREDETERMINADO", "RutaProyecto",
                  dir.path() + "/p.qpx");
    const Finished missingDisplay = runWith({"--program-dir", dir.path()}, terminal);
    EXPECT_EQ(missingDisplay.exitCode, 2);
    // startsWith plus the newline count below: the line may go on after the log path, but no
    // second line may follow.
    EXPECT_TRUE(missingDisplay.err.startsWith("qarn: the default project " + dir.path() +
                                              "/p.qpx lists missing displays [Main]; logged in " +
                                              log))
        << missingDisplay.err.toStdString();
    EXPECT_EQ(missingDisplay.err.count('\n'), 1);
}

TEST_F(StartupTest, EndsStaySilentWithoutATerminalAndQtKeepsQuietToo) {
    QProcessEnvironment env = environment();
    // Removed explicitly, in case the environment the tests run in sets it.
    env.remove("QARN_STDERR_IS_TERMINAL");
    // Without a session's runtime folder Qt would warn on every start.
    env.remove("XDG_RUNTIME_DIR");
    const Finished run = runWith({"--program-dir", dir.path()}, env);
    EXPECT_EQ(run.exitCode, 1);
    // stderr must be empty: neither the runtime's explanation nor a Qt warning may appear.
    EXPECT_EQ(run.err, "");
}

TEST_F(StartupTest, SecondInstanceNamesTheProcessThatHoldsTheMachine) {
    validProject();
    start(running);
    ASSERT_FALSE(running.waitForFinished(1500));
    QProcessEnvironment terminal = environment();
    terminal.insert("QARN_STDERR_IS_TERMINAL", "1");
    const Finished second = runWith({"--program-dir", dir.path()}, terminal);
    EXPECT_EQ(second.exitCode, 0);
    // The first runtime's pid comes from its QProcess, so the message must name that exact
    // process.
    EXPECT_TRUE(second.err.startsWith(
        QStringLiteral("qarn: another instance runs (pid %1, qarn)").arg(running.processId())))
        << second.err.toStdString();
}

TEST_F(StartupTest, WithoutADisplayItSaysHowToRunHeadless) {
    QProcessEnvironment env = environment();
    // With none of the three variables set, the runtime has no platform to open and must refuse
    // with its own message.
    for (const char* name : {"QT_QPA_PLATFORM", "DISPLAY", "WAYLAND_DISPLAY"})
        env.remove(name);
    const Finished run = runWith({"--program-dir", dir.path()}, env);
    // Code 69 is what this no-display case must return.
    EXPECT_EQ(run.exitCode, 69);
    EXPECT_EQ(run.err, "qarn: no display (DISPLAY and WAYLAND_DISPLAY are unset); to run "
                       "headless set QT_QPA_PLATFORM=offscreen\n");
}

struct ArgumentCase {
    std::string name;
    QStringList arguments;
    int exitCode;
    QString out; // a text stdout holds; "" = stdout empty
    QString err; // the first line of stderr; "" = stderr empty
    // Lets gtest print a failing case by its name alone instead of dumping its fields.
    friend void PrintTo(const ArgumentCase& c, std::ostream* os) { *os << c.name; }
};

// Built on StartupTest so each case reuses runWith and environment and gets its own temporary
// folder.
class Arguments : public StartupTest, public testing::WithParamInterface<ArgumentCase> {};

TEST_P(Arguments, AnswerWithTheDocumentedExitCode) {
    const ArgumentCase& c = GetParam();
    // Each case passes only its own arguments; none of them names a program folder.
    const Finished run = runWith(c.arguments, environment());
    EXPECT_EQ(run.exitCode, c.exitCode);
    // A non-empty out is searched for anywhere in stdout, while err is compared with the first
    // line of stderr only, so a usage text may follow it.
    if (c.out.isEmpty())
        EXPECT_EQ(run.out, "");
    else
        EXPECT_TRUE(run.out.contains(c.out)) << run.out.toStdString();
    if (c.err.isEmpty())
        EXPECT_EQ(run.err, "");
    else
        EXPECT_EQ(run.err.section('\n', 0, 0), c.err) << run.err.toStdString();
}

// QARN_VERSION is joined to the literal at compile time, so the expected version line follows the
// binary's build; every refused command line in the list expects 64.
INSTANTIATE_TEST_SUITE_P(
    Cases, Arguments,
    testing::Values(
        ArgumentCase{"help_lists_the_render", {"--help"}, 0, "\n  --render FILE.dis OUT.png ", ""},
        ArgumentCase{"help_lists_the_version", {"--help"}, 0, "\n  --version ", ""},
        ArgumentCase{"version", {"--version"}, 0, "qarn " QARN_VERSION "\n", ""},
        ArgumentCase{"unknown_option_is_named",
                     {"--frobnicate"},
                     64,
                     "",
                     "qarn: unknown option --frobnicate"},
        ArgumentCase{"missing_value", {"--program-dir"}, 64, "", "qarn: --program-dir needs DIR"},
        ArgumentCase{"bad_scale",
                     {"--render", "a.dis", "o.png", "--scale", "big"},
                     64,
                     "",
                     "qarn: --scale wants a positive number, not 'big'"},
        ArgumentCase{"two_commands",
                     {"--help", "--version"},
                     64,
                     "",
                     "qarn: only one command at a time (--check-display, --check-project, "
                     "--render, --help, --version)"}),
    CaseName());

TEST_F(StartupTest, UnknownArgumentIsRefused) {
    QProcess process;
    process.setProcessEnvironment(environment());
    process.start(QStringLiteral(QARN_BINARY), {"--no-such-option"});
    ASSERT_TRUE(process.waitForFinished(10000));
    EXPECT_EQ(process.exitCode(), 64);
    // QByteArray::contains is case-sensitive, so "usage" must appear in lower case.
    EXPECT_TRUE(process.readAllStandardError().contains("usage"));
}

} // namespace

} // namespace qarn
