/*
 * Tests the error-list window FrmErrores by calling its public methods and reading the results
 * back from child widgets found by object name. The fixture points ProgramFolder at a temporary
 * directory, so sound and Sis_Config.ini lookups resolve to files the test writes. It also injects
 * a RecordingPlayer whose log shows which player commands each report triggers. The cases cover
 * the column layout, duplicate suppression, choice of sound file, the stop box, access from
 * scripts, opening the code viewer, and when reporting instances are kept or deleted.
 */
#include "script/window/FrmErrores.h"

#include "core/ProgramFolder.h"
#include "platform/MediaPlayer.h"
#include "script/QtHostObject.h"
#include "script/window/FrmMostrarCodigo.h"
#include "support/TestFiles.h"
#include "vbscript/ScriptHost.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// Records what the error list asks of its player.
class RecordingPlayer : public MediaPlayer {
public:
    // Holds a reference to a log owned elsewhere, so that list must outlive the player.
    explicit RecordingPlayer(QStringList& log) : log_(log) {}
    // Prefixes the path with "file " so the log tells a file change apart from a command. It
    // always returns true so the window goes on to open and play.
    bool setFileName(const QString& path) override {
        file_ = path;
        log_ << "file " + path;
        return true;
    }
    QString fileName() const override { return file_; }
    bool command(const QString& command) override {
        log_ << command;
        return true;
    }
    // Reports an empty clip that is not playing, for any file.
    qint64 length() const override { return 0; }
    bool playing() const override { return false; }

private:
    QStringList& log_;
    QString file_;
};

class FrmErroresTest : public ::testing::Test {
protected:
    FrmErroresTest() {
        // Saves the current folder so the destructor can restore it for later tests.
        oldFolder = ProgramFolder::path();
        ProgramFolder::setPath(folder.path());
        // findChild gives null for a name it cannot find; the first test asserts that all three
        // lookups succeeded.
        list = window.findChild<QTreeWidget*>("ListView1");
        chStop = window.findChild<QCheckBox*>("ChStop");
        chSound = window.findChild<QCheckBox*>("ChSound");
    }
    ~FrmErroresTest() override { ProgramFolder::setPath(oldFolder); }

    QTemporaryDir folder;
    QString oldFolder;
    QStringList played;
    // Members are built in declaration order, so the window's player logs into a list that already
    // exists, and the window is destroyed before that list.
    FrmErrores window{std::make_unique<RecordingPlayer>(played)};
    QTreeWidget* list = nullptr;
    QCheckBox* chStop = nullptr;
    QCheckBox* chSound = nullptr;
};

TEST_F(FrmErroresTest, FirstEntryCreatesTheNineColumns) {
    ASSERT_TRUE(list && chStop && chSound);
    // Adding the first entry is what creates the columns checked below.
    window.AgregarAList("Boton1 - x - Linea de Script con error: 2", "Division by zero",
                        "y = 1 / 0");
    ASSERT_EQ(list->columnCount(), 9);
    const QStringList captions{"FECHA", "ORIGEN", "Desc.Error", "Codigo", "", "", "", "", ""};
    for (int column = 0; column < 9; ++column) {
        EXPECT_EQ(list->headerItem()->text(column), captions[column]) << column;
        // Columns 0 to 3 are visible; columns 4 to 8 are hidden.
        EXPECT_EQ(list->isColumnHidden(column), column >= 4) << column;
    }
    ASSERT_EQ(list->topLevelItemCount(), 1);
    const QTreeWidgetItem* entry = list->topLevelItem(0);
    // The first column must read as time then date, two digits each except a four-digit year.
    EXPECT_TRUE(QRegularExpression("^\\d\\d:\\d\\d:\\d\\d \\d\\d/\\d\\d/\\d{4}$")
                    .match(entry->text(0))
                    .hasMatch())
        << entry->text(0).toStdString();
    EXPECT_EQ(entry->text(2), "Division by zero");
    EXPECT_EQ(entry->text(3), "y = 1 / 0");
    EXPECT_EQ(entry->text(4), ""); // plain entries carry nothing for the viewer

    // The last five arguments fill hidden columns 4 to 8 in order, with the numbers 12, 3 and 7
    // stored as text.
    window.AgregarAListNumerado("o", "d", "c", "linea", 12, "Function F()", 3, 7);
    const QTreeWidgetItem* numbered = list->topLevelItem(1);
    const QStringList hidden{"linea", "12", "Function F()", "3", "7"};
    for (int column = 4; column < 9; ++column)
        EXPECT_EQ(numbered->text(column), hidden[column - 4]) << column;
}

TEST_F(FrmErroresTest, SameErrorTwiceIsListedAndSoundedOnce) {
    // The file only needs to exist, since the recorded player never reads it. With no setting, the
    // sound is Error.wav in the program folder.
    testfiles::write(folder.path() + "/Error.wav", "RIFF");
    chSound->setChecked(true);
    window.AgregarAList("Boton1", "Division by zero", "y = 1 / 0");
    window.AgregarAList("Boton1", "Division by zero", "y = 1 / 0");
    EXPECT_EQ(list->topLevelItemCount(), 1);
    EXPECT_TRUE(window.yaExisteErrorEnLista("Boton1", "Division by zero", "y = 1 / 0"));
    // One sounded report adds exactly four log lines: close, file, open, play.
    const QStringList once{"close", "file " + folder.path() + "/Error.wav", "open", "play"};
    EXPECT_EQ(played, once);
    // Any column differing makes a new entry.
    window.AgregarAList("Boton1", "Division by zero", "y = 2 / 0");
    window.AgregarAList("Boton2", "Division by zero", "y = 1 / 0");
    window.AgregarAList("Boton1", "Overflow", "y = 1 / 0");
    EXPECT_EQ(list->topLevelItemCount(), 4);
    // Four distinct entries at four log lines each gives 16, so the repeated report added nothing.
    EXPECT_EQ(played.size(), 16);
}

TEST_F(FrmErroresTest, SoundFileFromTheSettingAndOnlyWhenItExists) {
    // The setting holds a relative path with a backslash, which resolves against the program
    // folder to Sonidos/Falla.wav.
    testfiles::write(folder.path() + "/Sis_Config.ini",
                     "[Display]\r\nSONIDO_ERROR=Sonidos\\Falla.wav\r\n");
    // The sound box is still unchecked here, so this entry must stay quiet.
    window.AgregarAList("a", "b", "sin sonido marcado");
    chSound->setChecked(true);
    window.AgregarAList("a", "b", "archivo ausente");
    // Checking the box is not enough; a missing file also keeps the player silent.
    EXPECT_TRUE(played.isEmpty());
    testfiles::write(folder.path() + "/Sonidos/Falla.wav", "RIFF");
    window.AgregarAList("a", "b", "archivo presente");
    EXPECT_TRUE(played.contains("file " + folder.path() + "/Sonidos/Falla.wav"))
        << played.join(",").toStdString();
    // All three entries are listed whether or not a sound played.
    EXPECT_EQ(list->topLevelItemCount(), 3);
}

TEST_F(FrmErroresTest, StopHoldsReportsUntilTheWindowCloses) {
    chStop->setChecked(true);
    // stopped() follows the ChStop box.
    EXPECT_TRUE(window.stopped());
    // While stopped, a report neither adds a row nor shows the window.
    window.reportError("Error Funcion: Leer Variable", "no existe", "");
    EXPECT_EQ(list->topLevelItemCount(), 0);
    EXPECT_TRUE(window.isHidden());

    window.show();
    window.close();
    // Closing the window clears the stop state.
    EXPECT_FALSE(window.stopped());
    window.reportError("Error Funcion: Leer Variable", "no existe", "");
    EXPECT_EQ(list->topLevelItemCount(), 1);
    // A report that is accepted also shows the window.
    EXPECT_FALSE(window.isHidden());
    window.close();
    EXPECT_EQ(list->topLevelItemCount(), 1); // closing keeps the entries
}

TEST_F(FrmErroresTest, ScriptsReachTheListAndItsBoxes) {
    vbs::ScriptHost host;
    // The script reaches the window's child box ChStop and its methods through this wrapper.
    host.addObject("ObjFormularioErrores", wrapQObject(&window));
    ASSERT_TRUE(host.addCode(
        "ObjFormularioErrores.ChStop.Value = 1\r\n"
        "ObjFormularioErrores.AgregarAList \"Script\", \"propio\", \"x\"\r\n"
        "hay = ObjFormularioErrores.yaExisteErrorEnLista(\"Script\", \"propio\", \"x\")"))
        << host.lastError().description;
    EXPECT_TRUE(window.stopped());
    vbs::Variant hay;
    // hay is a script global, read back after the code has run.
    ASSERT_TRUE(host.eval("hay", hay));
    EXPECT_TRUE(vbs::ToBool(hay));
}

TEST_F(FrmErroresTest, ChoosingAnEntryOpensTheViewerOnIt) {
    // The code holds two lines, and the fourth argument names the one the viewer should mark.
    window.AgregarAListNumerado("Boton1 - d - Linea de Script con error: 2", "Division by zero",
                                "x = 1\r\ny = x / 0", "y = x / 0", 8, "", 0, 0);
    // Emits the signal directly, as a double click or Enter on the row would.
    emit list->itemActivated(list->topLevelItem(0), 0);
    FrmMostrarCodigo* viewer = window.findChild<FrmMostrarCodigo*>();
    ASSERT_NE(viewer, nullptr);
    EXPECT_TRUE(viewer->isVisible());
    const QListWidget* info = viewer->findChild<QListWidget*>("LstInfo");
    // The viewer's info list has three lines; the second is "Objeto: " followed by the entry's
    // origin.
    ASSERT_EQ(info->count(), 3);
    EXPECT_EQ(info->item(1)->text(), "Objeto: Boton1 - d - Linea de Script con error: 2");
    EXPECT_EQ(viewer->markedText(), "y = x / 0");
}

TEST(FrmErroresInstances, ReportingDefaultAndForwarding) {
    FrmErrores& first = FrmErrores::reporting();
    // Repeated calls return the same window, which is not the default instance.
    EXPECT_EQ(&FrmErrores::reporting(), &first);
    EXPECT_NE(&FrmErrores::defaultInstance(), &first);

    // A new instance becomes the one that reporting() returns.
    FrmErrores* second = FrmErrores::newReportingInstance();
    EXPECT_EQ(&FrmErrores::reporting(), second);
    EXPECT_NE(second, &first);

    // The forwarding reporter follows whichever window reports at the time.
    FrmErrores::reporter().reportError("Error Funcion: Leer Variable", "no existe: X", "");
    auto* list = second->findChild<QTreeWidget*>("ListView1");
    EXPECT_EQ(list->topLevelItemCount(), 1);
    second->close();

    // A reporting window that went away is replaced, never used dangling.
    delete second;
    // After the reporting window is deleted, reporting() supplies a new window.
    FrmErrores& third = FrmErrores::reporting();
    FrmErrores::reporter().reportError("o", "d", "c");
    EXPECT_EQ(third.findChild<QTreeWidget*>("ListView1")->topLevelItemCount(), 1);
    third.close();
}

// Every display load makes a reporting instance; a station reloads its
// project at each reconnection, so the instances it no longer needs must go:
// one stays while its display's scripts can reach it or while reports go to
// it, and one the operator is looking at stays until it is closed.
TEST(FrmErroresInstances, AnInstanceGoesOnceNeitherItsDisplayNorTheReportsNeedIt) {
    // Objects queued with deleteLater die only when DeferredDelete events are delivered. No event
    // loop runs here, so the test delivers them for all objects by hand.
    const auto deferredDeletes = [] {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    };
    auto one = std::make_unique<QObject>();
    auto two = std::make_unique<QObject>();
    // Each instance is tied to an owner object. QPointer turns null when the window is deleted,
    // which lets the test observe the deletion.
    QPointer<FrmErrores> first = FrmErrores::newReportingInstance(one.get());
    QPointer<FrmErrores> second = FrmErrores::newReportingInstance(two.get());
    deferredDeletes();
    ASSERT_TRUE(first) << "its display's scripts still reach it";
    // first was already replaced by second, so losing its owner leaves nothing holding it.
    one.reset();
    deferredDeletes();
    EXPECT_FALSE(first) << "replaced, and its display is gone";

    // second is still the reporting window, so it survives the loss of its owner.
    two.reset();
    deferredDeletes();
    ASSERT_TRUE(second) << "reports still go to it";
    EXPECT_EQ(&FrmErrores::reporting(), second.data());

    // A shown window survives both being replaced and losing its owner.
    second->show();
    auto three = std::make_unique<QObject>();
    QPointer<FrmErrores> third = FrmErrores::newReportingInstance(three.get());
    deferredDeletes();
    ASSERT_TRUE(second) << "the operator is reading it";
    second->close();
    deferredDeletes();
    // Once closed, nothing keeps second, and the deferred delete removes it.
    EXPECT_FALSE(second);
    EXPECT_TRUE(third);
    // The default instance is still available after all this.
    EXPECT_NE(&FrmErrores::defaultInstance(), nullptr);
}

} // namespace

} // namespace qarn
