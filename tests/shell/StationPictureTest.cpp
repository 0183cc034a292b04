// The station's picture (--snapshot) holds every window where it stands, in
// the order they stand on screen, and the alarm banner says what waits.
#include "shell/StationPicture.h"
#include "shell/AlarmBanner.h"

#include <QDateTime>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// A plain window of one colour at a place of the screen.
std::unique_ptr<QWidget> window(const QColor& colour, const QRect& place,
                                Qt::WindowFlags flags = {}) {
    auto w = std::make_unique<QWidget>(nullptr, flags);
    w->setAutoFillBackground(true);
    QPalette palette = w->palette();
    palette.setColor(QPalette::Window, colour);
    w->setPalette(palette);
    w->setGeometry(place);
    w->setWindowTitle("Visor de Alarmas");
    w->show();
    EXPECT_TRUE(QTest::qWaitForWindowExposed(w.get()));
    return w;
}

TEST(StationPicture, EveryWindowWhereItStandsTheOnesKeptAboveOnTop) {
    const auto main = window(Qt::blue, QRect(40, 60, 300, 200));
    const auto above = window(Qt::red, QRect(200, 160, 200, 150), Qt::WindowStaysOnTopHint);
    const auto other = window(Qt::green, QRect(250, 200, 200, 150));
    const QImage picture = stationPicture(main.get());
    ASSERT_FALSE(picture.isNull());

    // The canvas holds the windows and their frames; find a window's pixel by
    // its place relative to the main window's.
    const QPoint origin = main->geometry().topLeft();
    const QPoint mainInPicture = [&] {
        for (int y = 0; y < picture.height(); ++y)
            for (int x = 0; x < picture.width(); ++x)
                if (picture.pixelColor(x, y) == QColor(Qt::blue)) return QPoint(x, y);
        return QPoint(-1, -1);
    }();
    ASSERT_NE(mainInPicture, QPoint(-1, -1)) << "the main window is in the picture";
    const auto at = [&](int x, int y) {
        return picture.pixelColor(mainInPicture + QPoint(x, y) - origin);
    };
    EXPECT_EQ(at(100, 100), QColor(Qt::blue)) << "main window alone";
    EXPECT_EQ(at(420, 320), QColor(Qt::green)) << "a window beside it";
    EXPECT_EQ(at(300, 250), QColor(Qt::red)) << "the window kept above, over both";
    EXPECT_EQ(at(230, 180), QColor(Qt::red));
    // Without frames from the platform, a title strip names each window.
    if (main->frameGeometry().top() > main->geometry().top() - 10) {
        EXPECT_EQ(at(390, 142), QColor(0x2b, 0x4f, 0x7c)) << "the red window's strip above it";
    }
}

TEST(AlarmBanner, Texts) {
    const QDateTime time(QDate(2026, 12, 13), QTime(7, 30));
    EXPECT_EQ(AlarmBanner::bannerText(0, "", {}), "Sin alarmas por reconocer");
    EXPECT_EQ(AlarmBanner::bannerText(1, "TK1 - Nivel alto", time),
              "1 alarma sin reconocer | Última: TK1 - Nivel alto (13/12/2026 07:30:00)");
    EXPECT_EQ(AlarmBanner::bannerText(3, "TEMP", {}), "3 alarmas sin reconocer | Última: TEMP");
}

} // namespace

} // namespace qarn
