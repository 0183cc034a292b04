/*
 * Tests WaitWindowOnScreen, which holds the current FrmEspera and exposes it through current().
 * ShowWaitWindow always builds a new modeless window with empty messages and a zero bar, and the
 * previous window stops being visible. The other calls act on the current window and do nothing
 * when there is none.
 */
#include "shell/FrmEspera.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>

#include <gtest/gtest.h>

namespace qarn {

namespace {

TEST(FrmEspera, EachOpeningGetsAFreshWindow) {
    WaitWindowOnScreen wait;
    wait.ShowWaitWindow();
    // QPointer goes null if the first window is deleted, so the check further down holds whether
    // it was deleted or only hidden.
    QPointer<FrmEspera> first = wait.current();
    ASSERT_TRUE(first);
    EXPECT_TRUE(first->isVisible());
    EXPECT_FALSE(first->isModal());
    EXPECT_EQ(first->message(0)->text(), "");
    EXPECT_EQ(first->message(1)->text(), "");
    EXPECT_EQ(first->progressBar()->value(), 0);

    wait.SetWaitMessage("x", "y");
    wait.ShowWaitWindow();
    ASSERT_TRUE(wait.current());
    EXPECT_NE(wait.current(), first.data());
    EXPECT_FALSE(first && first->isVisible());
    // The messages set before reopening are not carried into the new window.
    EXPECT_EQ(wait.current()->message(0)->text(), "");

    wait.CloseWaitWindow();
    EXPECT_EQ(wait.current(), nullptr);
}

TEST(FrmEspera, BarStartsOverWhenItWouldPassItsMaximum) {
    WaitWindowOnScreen wait;
    wait.ShowWaitWindow();
    wait.SetWaitMaximum(2);
    QList<int> values;
    for (int i = 0; i < 4; ++i) {
        wait.AdvanceWait();
        values << wait.current()->progressBar()->value();
    }
    // With a maximum of 2, the bar goes 1, 2, then wraps to 0 instead of passing the maximum.
    EXPECT_EQ(values, QList<int>({1, 2, 0, 1}));
}

TEST(FrmEspera, MessagesAreShownInCapitalsWithoutTheFileExtension) {
    WaitWindowOnScreen wait;
    wait.ShowWaitWindow();
    wait.SetWaitMessage("Archivo: Bombas.DIS", "Sala de bombas.dis");
    // The first message loses its extension and is capitalised; the second is only capitalised, so
    // ".DIS" stays.
    EXPECT_EQ(wait.current()->message(0)->text(), "ARCHIVO: BOMBAS");
    EXPECT_EQ(wait.current()->message(1)->text(), "SALA DE BOMBAS.DIS");
}

TEST(FrmEspera, RoutinesWithoutAWindowDoNothing) {
    WaitWindowOnScreen wait;
    wait.SetWaitMaximum(3);
    wait.AdvanceWait();
    wait.SetWaitMessage("a", "b");
    wait.CloseWaitWindow();
    EXPECT_EQ(wait.current(), nullptr);
}

} // namespace

} // namespace qarn
