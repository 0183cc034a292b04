// The display window: title modes, scroll bars and keys, the fit toggle.
#include "BoardFixture.h"

#include <QCoreApplication>
#include <QKeyEvent>
#include <QPrinter>
#include <QScrollBar>

namespace qarn {

namespace {

using namespace boardfixture;

// QTest would bring in the platform headers, whose X11 names clash with ours.
void press(QWidget& w, int key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    // The event goes straight to the window through the application object, with no text attached
    // to the key.
    QKeyEvent event(QEvent::KeyPress, key, modifiers);
    QCoreApplication::sendEvent(&w, &event);
}

TEST_F(BoardTest, TheTitleFollowsItsMode) {
    fixtures::Version2 file;
    // With an empty title and mode SI while the file is read, the caption stays empty;
    // setTitleMode then follows the mode-change rule, which shows "." for SI with no text and the
    // text itself for an unknown mode such as X.
    file.line4 = {{"MeLblTitulo", ""}, {"MeLblTitulo_S_N", "SI"}};
    open(file);
    EXPECT_EQ(window.windowTitle(), "");
    window.setTitleMode("NO");
    EXPECT_EQ(window.windowTitle(), "");
    window.setTitleMode("SI");
    EXPECT_EQ(window.windowTitle(), ".");
    window.setTitleText("Bombas");
    window.setTitleMode("X");
    EXPECT_EQ(window.windowTitle(), "Bombas");
}

// Frozen values: the whole window is dimmed under a banner across its top,
// which follows the window's size; clicks still reach the board.
TEST_F(BoardTest, AStaleBannerDimsTheWindowUntilItIsTakenAway) {
    fixtures::Version2 file;
    file.line3 = {{"MeWidth", "3000"}, {"MeHeight", "3000"}};
    open(file);
    window.show();
    // This first grab, before any banner, is the reference the last check compares against pixel
    // for pixel.
    window.resize(300, 200);
    const QImage plain = window.grab().toImage();
    window.setStaleBanner("Sin conexión desde 10:00:00");
    EXPECT_EQ(window.staleBanner(), QString::fromUtf8("Sin conexión desde 10:00:00"));
    // The banner lives in a child widget named StaleDataOverlay that lets mouse events pass
    // through to the board and is resized with the window to cover all of it.
    auto* overlay = window.findChild<QWidget*>("StaleDataOverlay");
    ASSERT_NE(overlay, nullptr);
    EXPECT_TRUE(overlay->testAttribute(Qt::WA_TransparentForMouseEvents));
    window.resize(400, 250);
    EXPECT_EQ(overlay->geometry(), window.rect());

    window.resize(300, 200);
    const QImage frozen = window.grab().toImage();
    // (2, 2) lies in the banner strip at the top and (150, 150) lies below it, on the dimmed
    // board.
    const QColor banner = frozen.pixelColor(2, 2), dimmed = frozen.pixelColor(150, 150);
    EXPECT_GT(banner.red(), banner.green() + 60) << "the banner is red";
    EXPECT_LT(dimmed.lightness(), plain.pixelColor(150, 150).lightness()) << "the board is dimmed";

    // An empty text removes the banner, after which the window grabs exactly as before it was set.
    window.setStaleBanner("");
    EXPECT_EQ(window.staleBanner(), "");
    EXPECT_EQ(window.grab().toImage(), plain);
}

TEST_F(BoardTest, AnUnreadableDisplayIsAnswerNotAWindow) {
    // For a file it cannot read, Abrir_Formulario answers with a non-empty message instead of
    // opening it.
    testfiles::write(dir.path() + "/Malo.dis", "VERSION 2\r\nnada\r\n");
    EXPECT_FALSE(window.Abrir_Formulario(dir.path() + "/Malo.dis").isEmpty());
}

TEST_F(BoardTest, ScrollBarsMoveTheBoardAndF12HidesThemForGood) {
    // 3000 / 15 makes a 200-pixel window and the 6000 × 4500 board becomes 400 × 300, so the bars'
    // maxima are 400 − 200 = 200 and 300 − 200 = 100.
    fixtures::Version2 file;
    file.line3 = {{"MeWidth", "3000"},
                  {"MeHeight", "3000"},
                  {"BoxPizarraWidth", "6000"},
                  {"BoxPizarraHeight", "4500"}};
    open(file);
    EXPECT_EQ(window.size(), QSize(200, 200));
    EXPECT_EQ(window.HScroll1()->maximum(), 200);
    EXPECT_EQ(window.VScroll1()->maximum(), 100);
    window.HScroll1()->setValue(50);
    window.VScroll1()->setValue(30);
    // Each scroll value moves the board by its negative.
    EXPECT_EQ(board().pos(), QPoint(-50, -30));

    press(window, Qt::Key_F12);
    EXPECT_FALSE(window.scrollBarsShown());
    // A resize after F12 does not bring the bars back; F11 does, with the horizontal bar on the
    // bottom row of the 250-pixel window.
    window.resize(250, 250);
    EXPECT_FALSE(window.scrollBarsShown());
    press(window, Qt::Key_F11);
    EXPECT_TRUE(window.scrollBarsShown());
    EXPECT_EQ(window.HScroll1()->geometry().bottom(), 249);
}

TEST_F(BoardTest, CtrlEAsksForAReloadWithTheRegistrySlot) {
    open(fixtures::Version2{});
    // Ctrl+E emits reloadRequested carrying the slot given to setRegistrySlot.
    window.setRegistrySlot(4);
    std::vector<int> asked;
    QObject::connect(&window, &FrmPizarra::reloadRequested,
                     [&](int slot) { asked.push_back(slot); });
    press(window, Qt::Key_E, Qt::ControlModifier);
    EXPECT_EQ(asked, std::vector<int>{4});
}

TEST_F(BoardTest, F9TogglesTheFitToTheScreen) {
    // The 15000 × 9000 window is 1000 × 600 pixels and the 30000-wide board is 2000, so fitting to
    // a 1280-wide screen gives 1280 / 2000 = 0.64, and the label's font 10 becomes 6.4.
    fixtures::Version2 file;
    file.line3 = {{"MeWidth", "15000"},
                  {"MeHeight", "9000"},
                  {"BoxPizarraWidth", "30000"},
                  {"BoxPizarraHeight", "9000"}};
    file.objects = {text("T1", "a", 100, 100, 100, 20, 10)};
    open(file);
    window.setScreenSize(QSize(1280, 1024));
    press(window, Qt::Key_F9);
    EXPECT_TRUE(window.ajustado());
    EXPECT_DOUBLE_EQ(window.factor(), 0.64);
    EXPECT_DOUBLE_EQ(board().boardWidth(), 1280);
    EXPECT_DOUBLE_EQ(board().lblTextos.at(1)->FontSize(), 6.4);
    // A second F9 undoes the fit, putting the font, the label's position and the window's size
    // back.
    press(window, Qt::Key_F9);
    EXPECT_FALSE(window.ajustado());
    EXPECT_DOUBLE_EQ(board().lblTextos.at(1)->FontSize(), 10);
    EXPECT_NEAR(board().lblTextos.at(1)->Left(), 100, 1e-9);
    EXPECT_EQ(window.size(), QSize(1000, 600));
}

} // namespace

namespace {

using namespace boardfixture;

// Returns the first n bytes of the file, or an empty array when it cannot be opened.
QByteArray head(const QString& path, int n) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.read(n) : QByteArray();
}

TEST_F(BoardTest, PrintsTheWindowToAPdfInEitherOrientation) {
    fixtures::Version2 file;
    file.objects = {shape("P1", "255", 10, 10, 80, 40)};
    open(file);
    window.printer().setOutputFormat(QPrinter::PdfFormat);
    // Both orientations print through the same printer, each to its own file, and each file must
    // begin with the PDF signature.
    for (const char* name : {"horizontal.pdf", "vertical.pdf"}) {
        window.printer().setOutputFileName(dir.path() + "/" + name);
        const bool printed = QByteArray(name) == "horizontal.pdf" ? window.ImprimirHorizontal()
                                                                  : window.ImprimirVertical();
        EXPECT_TRUE(printed) << name;
        EXPECT_EQ(head(dir.path() + "/" + name, 5), "%PDF-") << name;
    }
    // The vertical print runs last, so the printer is left in portrait.
    EXPECT_EQ(window.printer().pageLayout().orientation(), QPageLayout::Portrait);
}

TEST_F(BoardTest, ACancelledPrinterDialogPrintsNothing) {
    open(fixtures::Version2{});
    window.printer().setOutputFormat(QPrinter::PdfFormat);
    window.printer().setOutputFileName(dir.path() + "/dialogo.pdf");
    // A chooser that returns false acts as a cancelled dialog: Imprimir returns false and writes
    // no file, while one that returns true lets the same print go through.
    window.setPrinterChooser([](QPrinter&) { return false; });
    EXPECT_FALSE(window.Imprimir());
    EXPECT_FALSE(QFile::exists(dir.path() + "/dialogo.pdf"));
    window.setPrinterChooser([](QPrinter&) { return true; });
    EXPECT_TRUE(window.Imprimir());
    EXPECT_EQ(head(dir.path() + "/dialogo.pdf", 5), "%PDF-");
}

} // namespace

} // namespace qarn
