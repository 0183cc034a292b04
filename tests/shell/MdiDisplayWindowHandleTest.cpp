// The registry's handle on a real display window: opening with progress,
// what it reports back, showing and closing inside the main window.
#include "shell/MdiDisplayWindowHandle.h"

#include "core/ProgramFolder.h"
#include "display/DisplayFixtures.h"
#include "display/window/DisplayBoard.h"
#include "display/window/FrmPizarra.h"
#include "shell/MDIFormPrincipal.h"

#include <QCoreApplication>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// Stands in for the wait window. It keeps the last two message lines and counts each advance, so
// the test can check what opening a display reports.
class RecordingWait : public WaitProgress {
public:
    void SetWaitMessage(const QString& l1, const QString& l2) override { lines = {l1, l2}; }
    void AdvanceWait() override { ++steps; }
    QStringList lines;
    int steps = 0;
};

class MdiDisplayWindowHandleTest : public ::testing::Test {
protected:
    // Points ProgramFolder at the temporary folder, where each test writes the .dis file it opens.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        ProgramFolder::setPath(dir.path());
    }
    QTemporaryDir dir;
};

TEST_F(MdiDisplayWindowHandleTest, OpensTheDisplayAndReportsItToTheRegistry) {
    fixtures::Version2 file;
    // line4 carries the title text and its switch. Two tagged objects make objectCount return 2,
    // and opening is expected to advance the wait twice.
    file.line4 = {{"MeLblTitulo", "Bombas"}, {"MeLblTitulo_S_N", "SI"}};
    file.objects = {
        fixtures::tagged("ObjetoTexto", {{"Nombre", "T1"}, {"Texto", "a"}, {"VisibleUser", "1"}}),
        fixtures::tagged("ObjetoBoton", {{"Nombre", "B1"}, {"Texto", "b"}, {"VisibleUser", "1"}})};
    testfiles::write(dir.path() + "/Bombas.dis", file.bytes());

    MDIFormPrincipal main;
    MdiDisplayWindowFactory factory(main);
    EXPECT_EQ(factory.objectCount(dir.path() + "/Bombas.dis"), 2);
    std::unique_ptr<DisplayWindowHandle> handle = factory.create(3);
    RecordingWait wait;
    EXPECT_EQ(handle->Abrir_Formulario(dir.path() + "/Bombas.dis", wait), "");
    // The wait lines name the file and the screen name PANTALLA_BOMBAS, which the handle then also
    // reports as screenName.
    EXPECT_EQ(wait.lines, QStringList({"Archivo: Bombas.dis", "PANTALLA_BOMBAS"}));
    EXPECT_EQ(wait.steps, 2);
    EXPECT_EQ(handle->screenName(), "PANTALLA_BOMBAS");
    EXPECT_EQ(handle->titleSwitch(), "SI");
    EXPECT_EQ(handle->titleText(), "Bombas");
    auto* pizarra = static_cast<MdiDisplayWindowHandle*>(handle.get())->window();
    ASSERT_NE(pizarra, nullptr);
    // The window keeps the slot number it was created for by the factory.
    EXPECT_EQ(pizarra->registrySlot(), 3);
    EXPECT_NE(pizarra->board()->Boton.at(1), nullptr);

    // AutoOpenAction places the window in the main window's MDI area as its only sub-window.
    handle->AutoOpenAction();
    ASSERT_EQ(main.mdiArea()->subWindowList().size(), 1);
    // The display's window size (9000 × 6000 twips) is the sub-window's, frame included.
    EXPECT_EQ(main.mdiArea()->subWindowList().front()->size(), QSize(600, 400));
    // The display widget is narrower than its sub-window because the frame takes part of the 600
    // pixels.
    EXPECT_LT(pizarra->width(), 600);
    handle->close();
    handle.reset();
    // The sub-window goes away only when deferred deletes run, so they are flushed before checking
    // that the list is empty.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(main.mdiArea()->subWindowList().isEmpty());
}

TEST_F(MdiDisplayWindowHandleTest, ADisplayThatCannotBeReadSaysWhy) {
    testfiles::write(dir.path() + "/Malo.dis", "nada\r\n");
    MDIFormPrincipal main;
    MdiDisplayWindowFactory factory(main);
    std::unique_ptr<DisplayWindowHandle> handle = factory.create(0);
    RecordingWait wait;
    // A file that cannot be read makes Abrir_Formulario return a non-empty reason, and objectCount
    // returns 0 for it.
    EXPECT_FALSE(handle->Abrir_Formulario(dir.path() + "/Malo.dis", wait).isEmpty());
    EXPECT_EQ(factory.objectCount(dir.path() + "/Malo.dis"), 0);
}

} // namespace

} // namespace qarn
