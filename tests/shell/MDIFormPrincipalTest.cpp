/*
 * Checks the main window's programs menu, which is built from Config_StartUp.ini in the program
 * folder, including the extra item that stays hidden, the signal a visible item sends when
 * triggered, and that closing the frame is refused.
 */
#include "shell/MDIFormPrincipal.h"

#include "core/ProgramFolder.h"

#include "support/TestFiles.h"

#include <QAction>
#include <QSignalSpy>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

class MDIFormPrincipalTest : public ::testing::Test {
protected:
    // Points ProgramFolder at this test's fresh temporary folder before the window is constructed,
    // so the ini that the test writes is the one found.
    void SetUp() override {
        ProgramFolder::setPath(dir.path());
        ProgramFolder::setExecutableName("QarnV3");
    }
    QTemporaryDir dir;
};

TEST_F(MDIFormPrincipalTest, ProgramsMenuListsTheInstallationsPrograms) {
    // Of the five sections, only Editor and Alarmas become entries, in file order. CONFIG is
    // skipped, qarnv3 is skipped (it matches the executable name QarnV3 apart from case), and the
    // nameless section is skipped.
    testfiles::write(dir.path() + "/Config_StartUp.ini",
                     "[CONFIG]\r\nx=1\r\n[Editor]\r\nTITULO=Editor de pantallas\r\nEXE=editor\r\n"
                     "[qarnv3]\r\nTITULO=own\r\n[]\r\nTITULO=nameless\r\n[Alarmas]\r\nTITULO="
                     "Servidor de alarmas\r\n");
    MDIFormPrincipal window;
    ASSERT_EQ(window.programEntries().size(), 2);
    EXPECT_EQ(window.programEntries()[0].exe, "editor");
    const QList<QAction*>& items = window.programItems();
    // There are three items: the two programs plus one more, which the next test shows exists even
    // with no programs and stays hidden.
    ASSERT_EQ(items.size(), 3);
    EXPECT_EQ(items[0]->text(), "Editor de pantallas");
    EXPECT_EQ(items[1]->text(), "Servidor de alarmas");
    EXPECT_TRUE(items[0]->isVisible() && items[1]->isVisible());
    EXPECT_FALSE(items[2]->isVisible());

    QSignalSpy chosen(&window, &MDIFormPrincipal::programChosen);
    items[1]->trigger();
    ASSERT_EQ(chosen.size(), 1);
    EXPECT_EQ(chosen[0][0].value<ProgramEntry>().name, "Alarmas");
}

TEST_F(MDIFormPrincipalTest, NoProgramsLeavesTheDesignItemAlone) {
    MDIFormPrincipal window;
    ASSERT_EQ(window.programItems().size(), 1);
    EXPECT_FALSE(window.programItems()[0]->isVisible());
}

TEST_F(MDIFormPrincipalTest, ClosingTheFrameDoesNothing) {
    MDIFormPrincipal window;
    window.show();
    EXPECT_FALSE(window.close());
    EXPECT_TRUE(window.isVisible());
}

} // namespace

} // namespace qarn
