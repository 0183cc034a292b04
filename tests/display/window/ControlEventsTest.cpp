// What the controls of display objects tell the layer that runs display
// code: mouse buttons and positions, clicks, text changes and keys.
#include "display/window/LabelControl.h"
#include "display/window/TextBoxControl.h"

#include <QLineEdit>
#include <QTest>

#include <gtest/gtest.h>

#include <tuple>
#include <vector>

namespace qarn {

namespace {

// What the controls tell the layer that runs display code.
TEST(ControlEvents, MouseButtonsAndPositionsInTwipsAndAClickOnRelease) {
    QWidget board;
    LabelControl label(&board);
    label.setLeft(10);
    label.setTop(10);
    label.setWidth(100);
    label.setHeight(40);
    board.show();
    std::vector<std::tuple<QString, int, double, double>> seen;
    int clicks = 0;
    QObject::connect(&label, &DisplayControl::MouseDown,
                     [&](int b, double x, double y) { seen.emplace_back("down", b, x, y); });
    QObject::connect(&label, &DisplayControl::MouseUp,
                     [&](int b, double x, double y) { seen.emplace_back("up", b, x, y); });
    QObject::connect(&label, &DisplayControl::Click, [&] { ++clicks; });
    QTest::mousePress(&label, Qt::LeftButton, {}, QPoint(4, 6));
    QTest::mouseRelease(&label, Qt::LeftButton, {}, QPoint(8, 2));
    QTest::mousePress(&label, Qt::RightButton, {}, QPoint(1, 1));
    QTest::mouseRelease(&label, Qt::RightButton, {}, QPoint(1, 1));
    ASSERT_EQ(seen.size(), 4u);
    EXPECT_EQ(seen[0], std::make_tuple(QString("down"), 1, 60.0, 90.0));
    EXPECT_EQ(seen[1], std::make_tuple(QString("up"), 1, 120.0, 30.0));
    EXPECT_EQ(std::get<1>(seen[2]), 2);
    EXPECT_EQ(clicks, 1); // only the left button clicks
}

TEST(ControlEvents, TextBoxTellsEveryChangeAndEachKeyTyped) {
    TextBoxControl box;
    box.setWidth(100);
    box.setHeight(20);
    box.show();
    int changes = 0;
    std::vector<int> keys;
    QObject::connect(&box, &TextBoxControl::Change, [&] { ++changes; });
    QObject::connect(&box, &TextBoxControl::KeyPress, [&](int k) { keys.push_back(k); });
    box.setText("set by code");
    EXPECT_EQ(changes, 1);
    QTest::keyClick(box.editor(), Qt::Key_A);
    QTest::keyClick(box.editor(), Qt::Key_Return);
    EXPECT_EQ(keys, (std::vector<int>{'a', 13}));
    EXPECT_EQ(changes, 2);
}

} // namespace

} // namespace qarn
