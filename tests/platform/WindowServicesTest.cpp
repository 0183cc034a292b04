/*
 * Checks that SetWindowTopMost sets and clears the stay-on-top flag while the window stays shown
 * at the position and size it had, and that a null window is ignored.
 */
#include "platform/WindowServices.h"

#include <QWindow>

#include <gtest/gtest.h>

namespace qarn {

TEST(WindowServices, TopMostBandIsEnteredAndLeftWithoutHidingTheWindow) {
    QWindow window;
    window.setGeometry(10, 20, 200, 100);
    window.show();
    SetWindowTopMost(&window, true);
    EXPECT_TRUE(window.flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());
    // The geometry set before the call must come through the flag change unaltered.
    EXPECT_EQ(window.geometry(), QRect(10, 20, 200, 100));
    SetWindowTopMost(&window, false);
    EXPECT_FALSE(window.flags() & Qt::WindowStaysOnTopHint);
    EXPECT_TRUE(window.isVisible());
    SetWindowTopMost(nullptr, true); // no window: nothing happens
}

} // namespace qarn
