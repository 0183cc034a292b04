// `qarn --render`: a display drawn to a PNG by the runtime, as a designer
// previews it; the pixels are checked where the display puts its objects.
#include "../display/DisplayFixtures.h"

#include <QColor>
#include <QDir>
#include <QImage>
#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace qarn {

namespace {

using fixtures::tagged;

// Outcome of one render process; exitCode stays -1 and errors stays empty when the process timed
// out or crashed, so a test that checks the code fails without reading stale output.
struct RenderRun {
    int exitCode = -1;
    QByteArray errors;
};

// Runs the qarn binary with the given arguments and waits up to 30 seconds for it to end; standard
// error is read only after a normal exit.
RenderRun runRender(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    // The offscreen platform plugin lets the process build and paint widgets with no screen or
    // window server, so the render works on headless test machines.
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QARN_BINARY), arguments);
    RenderRun run;
    // A crash counts like a timeout: in both cases the exit code would mean nothing.
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the render did not end by itself";
        // Killing and then waiting keeps a hung render from outliving the QProcess that owns it.
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.errors = process.readAllStandardError();
    return run;
}

// Each test gets a fresh temporary folder holding Previa.dis, a five-object display, and its
// picture; the tests render that file at different scales.
class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        // Sizes are in twips, 15 per pixel: MeWidth 3000 / 15 = 200 and MeHeight 2250 / 15 = 150,
        // the image size the first test expects.
        fixtures::Version2 file;
        // A 200 × 150 white board (sizes in twips).
        file.line3 = {
            {"MeWidth", "3000"},          {"MeHeight", "2250"}, {"BoxPizarraWidth", "3000"},
            {"BoxPizarraHeight", "2250"}, {"MeTop", "0"},       {"MeLeft", "0"}};
        // Colours are packed with red in the low byte, as the object comments show: 255 is red and
        // 16711680 is blue, so 16777215 is white.
        file.line5 = {{"Nombre_Pizarra", "PREVIA"}, {"BoxPizarraBackColor", "16777215"}};
        // For shapes, pictures and buttons, Px2 and Py2 are width and height; for the line they
        // are its end point. For example, the rectangle's Px2 1500 gives 100 pixels wide, but the
        // line's Px2 2700 puts its end at x = 180.
        file.objects = {
            // A red rectangle at (10, 20), 100 × 50, opaque, black border.
            tagged("ObjetoPoligono", {{"Nombre", "Tanque"},
                                      {"ColorBorde", "0"},
                                      {"EstiloBorde", "1"},
                                      {"GrosorLinea", "1"},
                                      {"ColorFondo", "255"},
                                      {"EstiloFondo", "1"},
                                      {"TipoShape", "0"},
                                      {"VisibleUser", "1"},
                                      {"Habilitado", "1"},
                                      {"TipEvento", "0"},
                                      {"Px1", "150"},
                                      {"Py1", "300"},
                                      {"Px2", "1500"},
                                      {"Py2", "750"}}),
            // A green horizontal line at y = 120 from x = 20 to x = 180, 3 pixels wide.
            tagged("ObjetoLinea", {{"Nombre", "Tubo"},
                                   {"ColorBorde", "65280"},
                                   {"GrosorLinea", "3"},
                                   {"EstiloBorde", "1"},
                                   {"VisibleUser", "1"},
                                   {"Habilitado", "1"},
                                   {"TipEvento", "0"},
                                   {"Px1", "300"},
                                   {"Py1", "1800"},
                                   {"Px2", "2700"},
                                   {"Py2", "1800"}}),
            // A blue circle drawn after the rectangle, overlapping its right end.
            tagged("ObjetoPoligono", {{"Nombre", "Valvula"},
                                      {"ColorBorde", "16711680"},
                                      {"EstiloBorde", "1"},
                                      {"GrosorLinea", "1"},
                                      {"ColorFondo", "16711680"},
                                      {"EstiloFondo", "1"},
                                      {"TipoShape", "3"},
                                      {"VisibleUser", "1"},
                                      {"Habilitado", "1"},
                                      {"TipEvento", "0"},
                                      {"Px1", "1350"},
                                      {"Py1", "300"},
                                      {"Px2", "750"},
                                      {"Py2", "750"}}),
        };
        // A 20 × 20 magenta picture in the objects folder, shown at (150, 10) in a 40 × 30 box.
        QImage picture(20, 20, QImage::Format_RGB32);
        // Every pixel of the picture is magenta, so any pixel sampled inside its box is magenta at
        // whatever size it is stretched to.
        picture.fill(QColor(255, 0, 255));
        // The picture is read from disk during the render, so its folder and file must exist
        // before any test runs the binary.
        QDir(dir.path()).mkpath("Previa");
        // Asserting the save here keeps a failed write from showing up later as a missing picture
        // in the render.
        ASSERT_TRUE(picture.save(dir.path() + "/Previa/bomba.png"));
        file.objects << tagged("ObjetoImagen", {{"Nombre", "Foto"},
                                                {"Px1", "2250"},
                                                {"Py1", "150"},
                                                {"Px2", "600"},
                                                {"Py2", "450"},
                                                {"EstiloBorde", "0"},
                                                {"VisibleUser", "1"},
                                                {"Habilitado", "1"},
                                                {"TipEvento", "0"},
                                                {"RutImg", "bomba.png"}});
        // A button at (20, 90), 60 × 24: drawn in the button face, not the board's white.
        file.objects << tagged("ObjetoBoton", {{"Nombre", "Marcha"},
                                               {"Px1", "300"},
                                               {"Py1", "1350"},
                                               {"Px2", "900"},
                                               {"Py2", "360"},
                                               {"VisibleUser", "1"},
                                               {"Habilitado", "1"},
                                               {"TipEvento", "0"},
                                               {"Texto", "OK"}});
        // Every test that renders the shared display passes this path to --render.
        display = dir.path() + "/Previa.dis";
        testfiles::write(display, file.bytes());
    }

    // QColor built from a QRgb ignores the alpha byte and is fully opaque, so it compares equal to
    // the opaque colours written in the tests.
    QColor at(const QImage& image, int x, int y) { return QColor(image.pixel(x, y)); }

    QTemporaryDir dir;
    QString display;
};

TEST_F(RenderTest, DrawsShapesAndLinesInTheirColoursAndOrder) {
    const QString png = dir.path() + "/previa.png";
    const RenderRun run = runRender({"--render", display, png});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(200, 150));
    EXPECT_EQ(at(image, 40, 45), QColor(255, 0, 0));       // inside the rectangle
    // The rectangle starts at Px1 150 / 15 = 10 and Py1 300 / 15 = 20, so its corner pixel belongs
    // to the black border.
    EXPECT_EQ(at(image, 10, 20), QColor(0, 0, 0));         // its top-left border pixel
    // The circle has Px1 1350 → 90, Py1 300 → 20 and is 50 × 50, so (115, 45) is its centre.
    EXPECT_EQ(at(image, 115, 45), QColor(0, 0, 255));      // the circle, drawn over the rectangle
    // The line sits at Py1 1800 / 15 = 120; with a width of 3, row 121 is still green while row
    // 126 is board.
    EXPECT_EQ(at(image, 100, 120), QColor(0, 255, 0));     // on the line
    EXPECT_EQ(at(image, 100, 121), QColor(0, 255, 0));     // its width
    EXPECT_EQ(at(image, 100, 126), QColor(255, 255, 255)); // the board beside it
    EXPECT_EQ(at(image, 5, 5), QColor(255, 255, 255));
    // The picture's box spans x 150 to 190 and y 10 to 40, so (188, 38) is near its far corner and
    // (192, 25) lies just right of it.
    EXPECT_EQ(at(image, 170, 25), QColor(255, 0, 255)); // the picture, stretched over its box
    EXPECT_EQ(at(image, 188, 38), QColor(255, 0, 255));
    EXPECT_EQ(at(image, 192, 25), QColor(255, 255, 255)); // beside it
    // The button's box is x 20 to 80 and y 90 to 114; the face colour is not fixed, so the check
    // only requires it not to be the board's white.
    EXPECT_NE(at(image, 50, 102), QColor(255, 255, 255)); // the button
}

TEST_F(RenderTest, ScalesTheBoardAndItsObjects) {
    const QString png = dir.path() + "/doble.png";
    // At scale 2 every coordinate doubles: (80, 90) is the rectangle's (40, 45), and (200, 240) is
    // the line's (100, 120).
    const RenderRun run = runRender({"--render", display, png, "--scale", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(400, 300));
    EXPECT_EQ(at(image, 80, 90), QColor(255, 0, 0));
    EXPECT_EQ(at(image, 200, 240), QColor(0, 255, 0));
    EXPECT_EQ(at(image, 10, 10), QColor(255, 255, 255));
}

// A trend chart at (20, 20), 360 × 240 on a 400 × 300 board: a black plot, a
// white title, a green pen in the legend; no database is needed to draw it.
fixtures::Pairs chartKeys(bool version1) {
    // Version 1 names pen keys with a dot, such as PEN1.Color, and version 2 without one, such as
    // PEN1Color; the other keys are the same in both.
    const QString dot = version1 ? "." : "";
    return {{"Title", "Niveles"},
            {"TitleFontColor", "16777215"},
            {"ControlBackground", "12632256"},
            {"GraphicBackground", "0"},
            {"GridXColorMajorLines", "65535"},
            {"PEN1" + dot + "Color", "32768"},
            {"PEN1" + dot + "Variable", "Tanque1"},
            {"PEN1" + dot + "Alias", "Nivel"},
            {"PEN1" + dot + "DB_DSN", "NoSuchDataSource"},
            {"PEN1" + dot + "DB_Table", "Tendencias"},
            {"PEN1" + dot + "DB_Column_X", "Fecha"},
            {"PEN1" + dot + "DB_Column_Y", "Tanque1"}};
}

// Checks a chart rendered from chartKeys at the given scale, with the box scaled by the same
// factor. In the key colours, 12632256 is grey (192, 192, 192), 65535 is yellow (255, 255, 0) and
// 32768 is green (0, 128, 0).
void expectChart(const QImage& image, double scale) {
    const auto countWhere = [&](QRect area, const auto& wanted) {
        int n = 0;
        // QRect's bottom() and right() are the last rows and columns inside it, so the inclusive
        // loops visit exactly the area's pixels.
        for (int y = area.top(); y <= area.bottom(); ++y)
            for (int x = area.left(); x <= area.right(); ++x)
                n += wanted(QColor(image.pixel(x, y)));
        return n;
    };
    const auto count = [&](QRgb colour, QRect area) {
        return countWhere(area, [&](const QColor& c) { return c.rgb() == colour; });
    };
    const QRect box(int(20 * scale), int(20 * scale), int(360 * scale), int(240 * scale));
    EXPECT_EQ(QColor(image.pixel(box.center())), QColor(0, 0, 0)) << "the plot";
    EXPECT_EQ(QColor(image.pixel(box.left() + 1, box.bottom() - 1)), QColor(192, 192, 192))
        << "the chart's own background";
    // (5, 5) lies outside the box at both scales, since the box starts at 20 × scale.
    EXPECT_EQ(QColor(image.pixel(5, 5)), QColor(255, 255, 255)) << "the board around it";
    // The grid threshold grows with the scale because the grid lines get longer as the chart
    // grows.
    EXPECT_GT(count(qRgb(255, 255, 0), box), 200 * scale) << "the time grid";
    // The title's letters, smoothed against the grey: nearly white.
    EXPECT_GT(countWhere(box.adjusted(0, 0, 0, -box.height() + 30),
                         [](const QColor& c) { return c.lightness() > 230; }),
              10)
        << "the title";
    EXPECT_GT(count(qRgb(0, 128, 0), box), 50) << "the legend's swatch of the pen";
}

// The chart keys give 6000 × 4500 twips, a 400 × 300 board, and put the chart at Px1 300 → 20 with
// 5400 × 3600 → 360 × 240, the box that expectChart assumes.
TEST_F(RenderTest, DrawsTrendChartsOfBothLayoutsWithoutADatabase) {
    fixtures::Version2 v2;
    v2.line3 = {{"MeWidth", "6000"},          {"MeHeight", "4500"}, {"BoxPizarraWidth", "6000"},
                {"BoxPizarraHeight", "4500"}, {"MeTop", "0"},       {"MeLeft", "0"}};
    v2.line5 = {{"Nombre_Pizarra", "GRAFICA"}, {"BoxPizarraBackColor", "16777215"}};
    fixtures::Pairs pairs{{"Nombre", "G"}, {"VerLeyenda", "1"}, {"Px1", "300"},
                          {"Py1", "300"},  {"Px2", "5400"},     {"Py2", "3600"}};
    const fixtures::Pairs keys2 = chartKeys(false);
    pairs.insert(pairs.end(), keys2.begin(), keys2.end());
    v2.objects = {tagged("ObjetoGrafica", pairs)};
    testfiles::write(dir.path() + "/Grafica2.dis", v2.bytes());

    // Version 1 has no legend switch: the chart draws none, and the pen's
    // swatch is looked for in the plot instead (no samples: none there).
    fixtures::Version1 v1;
    // Version 1 places objects by corners X1 to Y2 in a numbered section, not by Px and Py pairs.
    fixtures::Pairs section{{"TipoObj", "ObjetoGrafica"}, {"Id", "1"}, {"Nombre", "G"},
                            {"X1", "300"}, {"Y1", "300"}, {"X2", "5400"}, {"Y2", "3600"}};
    const fixtures::Pairs keys1 = chartKeys(true);
    section.insert(section.end(), keys1.begin(), keys1.end());
    v1.section("Config_Formulario", {{"ES_PIZARRA", "ES_PIZARRA"},
                                     {"NomCarpetaObj", "Grafica1"},
                                     {"BoxPizarraWidth", "6000"},
                                     {"BoxPizarraHeight", "4500"},
                                     {"BoxPizarraBackColor", "16777215"}})
        .section("Config_Obj", {{"Num_Obj", "0"}})
        .section("0", section);
    testfiles::write(dir.path() + "/Grafica1.dis", v1.bytes());

    // Both scales write to the same PNG, and each result is checked before the next render
    // overwrites it.
    for (const double scale : {1.0, 2.0}) {
        const QString png = dir.path() + "/grafica2.png";
        RenderRun run = runRender({"--render", dir.path() + "/Grafica2.dis", png, "--scale",
                                   QString::number(scale)});
        ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
        const QImage image(png);
        ASSERT_EQ(image.size(), QSize(400, 300) * scale);
        expectChart(image, scale);
    }
    // The version 1 chart is checked at scale 1 only, by its plot and background; the legend
    // checks are left out because this layout draws none.
    const QString png = dir.path() + "/grafica1.png";
    const RenderRun run = runRender({"--render", dir.path() + "/Grafica1.dis", png});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(png);
    const QRect box(20, 20, 360, 240);
    EXPECT_EQ(QColor(image.pixel(box.center())), QColor(0, 0, 0)) << "the plot";
    EXPECT_EQ(QColor(image.pixel(box.left() + 1, box.bottom() - 1)), QColor(192, 192, 192));
}

// Expected exit codes: 2 when the input cannot be rendered, with a reason on standard error and no
// PNG written, and 64 for bad arguments such as a missing output path or a negative scale.
TEST_F(RenderTest, AFileThatIsNoDisplayFailsWithAReason) {
    testfiles::write(dir.path() + "/Otro.dis", "hola\r\n");
    const RenderRun run = runRender({"--render", dir.path() + "/Otro.dis", dir.path() + "/x.png"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(run.errors.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.path() + "/x.png"));
    EXPECT_EQ(runRender({"--render", display}).exitCode, 64);
    EXPECT_EQ(runRender({"--render", display, dir.path() + "/y.png", "--scale", "-1"}).exitCode,
              64);
    // Scale 1000 would make the 200-pixel side 200000 pixels, so the render refuses it and names
    // the limit.
    const RenderRun huge =
        runRender({"--render", display, dir.path() + "/z.png", "--scale", "1000"});
    EXPECT_EQ(huge.exitCode, 2);
    EXPECT_TRUE(huge.errors.contains("largest side")) << huge.errors.toStdString();
}

// A data grid is drawn with no database: its frame, its column header and
// its empty cells.
TEST(RenderGridTest, AnUnboundGridShowsItsHeaderAndEmptyCells) {
    // This test renders its own display in its own folder and does not use the fixture's.
    QTemporaryDir dir;
    fixtures::Version2 file;
    // A 300 × 200 yellow board with a grid at (20, 20), 200 × 120.
    file.line3 = {{"MeWidth", "4500"},          {"MeHeight", "3000"}, {"BoxPizarraWidth", "4500"},
                  {"BoxPizarraHeight", "3000"}, {"MeTop", "0"},       {"MeLeft", "0"}};
    // 65535 is yellow in the red-low-byte packing, and 4500 × 3000 twips is 300 × 200 pixels.
    file.line5 = {{"Nombre_Pizarra", "GRILLA"}, {"BoxPizarraBackColor", "65535"}};
    // The grid spans x 20 to 220 and y 20 to 140, so (230, 150) lies outside it, (20, 80) is on
    // its left edge, row 25 is in its header and (180, 125) is in its cells.
    file.objects = {tagged("ObjetoDataGrid", {{"Nombre", "Grilla"},
                                              {"VisibleUser", "1"},
                                              {"Px1", "300"},
                                              {"Py1", "300"},
                                              {"Px2", "3000"},
                                              {"Py2", "1800"}})};
    const QString display = dir.path() + "/Grilla.dis";
    testfiles::write(display, file.bytes());
    const QString png = dir.path() + "/grilla.png";
    const RenderRun run = runRender({"--render", display, png});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(300, 200));
    const QColor yellow(255, 255, 0), white(255, 255, 255);
    EXPECT_EQ(QColor(image.pixel(10, 10)), yellow);   // the board
    EXPECT_EQ(QColor(image.pixel(230, 150)), yellow); // beside and below the grid
    EXPECT_NE(QColor(image.pixel(20, 80)), yellow);   // its frame
    const QColor header(image.pixel(150, 25));
    EXPECT_NE(header, yellow);
    EXPECT_NE(header, white);
    EXPECT_EQ(QColor(image.pixel(180, 125)), white); // the cells
}

} // namespace

} // namespace qarn
