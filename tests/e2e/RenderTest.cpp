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

struct RenderRun {
    int exitCode = -1;
    QByteArray errors;
};

RenderRun runRender(const QStringList& arguments) {
    QProcess process;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    process.setProcessEnvironment(env);
    process.start(QStringLiteral(QARN_BINARY), arguments);
    RenderRun run;
    if (!process.waitForFinished(30000) || process.exitStatus() != QProcess::NormalExit) {
        ADD_FAILURE() << "the render did not end by itself";
        process.kill();
        process.waitForFinished();
        return run;
    }
    run.exitCode = process.exitCode();
    run.errors = process.readAllStandardError();
    return run;
}

class RenderTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        fixtures::Version2 file;
        // A 200 × 150 white board (sizes in twips).
        file.line3 = {
            {"MeWidth", "3000"},          {"MeHeight", "2250"}, {"BoxPizarraWidth", "3000"},
            {"BoxPizarraHeight", "2250"}, {"MeTop", "0"},       {"MeLeft", "0"}};
        file.line5 = {{"Nombre_Pizarra", "PREVIA"}, {"BoxPizarraBackColor", "16777215"}};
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
        picture.fill(QColor(255, 0, 255));
        QDir(dir.path()).mkpath("Previa");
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
        display = dir.path() + "/Previa.dis";
        testfiles::write(display, file.bytes());
    }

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
    EXPECT_EQ(at(image, 10, 20), QColor(0, 0, 0));         // its top-left border pixel
    EXPECT_EQ(at(image, 115, 45), QColor(0, 0, 255));      // the circle, drawn over the rectangle
    EXPECT_EQ(at(image, 100, 120), QColor(0, 255, 0));     // on the line
    EXPECT_EQ(at(image, 100, 121), QColor(0, 255, 0));     // its width
    EXPECT_EQ(at(image, 100, 126), QColor(255, 255, 255)); // the board beside it
    EXPECT_EQ(at(image, 5, 5), QColor(255, 255, 255));
    EXPECT_EQ(at(image, 170, 25), QColor(255, 0, 255)); // the picture, stretched over its box
    EXPECT_EQ(at(image, 188, 38), QColor(255, 0, 255));
    EXPECT_EQ(at(image, 192, 25), QColor(255, 255, 255)); // beside it
    EXPECT_NE(at(image, 50, 102), QColor(255, 255, 255)); // the button
}

TEST_F(RenderTest, ScalesTheBoardAndItsObjects) {
    const QString png = dir.path() + "/doble.png";
    const RenderRun run = runRender({"--render", display, png, "--scale", "2"});
    ASSERT_EQ(run.exitCode, 0) << run.errors.toStdString();
    const QImage image(png);
    ASSERT_EQ(image.size(), QSize(400, 300));
    EXPECT_EQ(at(image, 80, 90), QColor(255, 0, 0));
    EXPECT_EQ(at(image, 200, 240), QColor(0, 255, 0));
    EXPECT_EQ(at(image, 10, 10), QColor(255, 255, 255));
}

TEST_F(RenderTest, AFileThatIsNoDisplayFailsWithAReason) {
    testfiles::write(dir.path() + "/Otro.dis", "hola\r\n");
    const RenderRun run = runRender({"--render", dir.path() + "/Otro.dis", dir.path() + "/x.png"});
    EXPECT_EQ(run.exitCode, 2);
    EXPECT_FALSE(run.errors.isEmpty());
    EXPECT_FALSE(QFile::exists(dir.path() + "/x.png"));
    EXPECT_EQ(runRender({"--render", display}).exitCode, 64);
    EXPECT_EQ(runRender({"--render", display, dir.path() + "/y.png", "--scale", "-1"}).exitCode,
              64);
    const RenderRun huge =
        runRender({"--render", display, dir.path() + "/z.png", "--scale", "1000"});
    EXPECT_EQ(huge.exitCode, 2);
    EXPECT_TRUE(huge.errors.contains("largest side")) << huge.errors.toStdString();
}

// A data grid is drawn with no database: its frame, its column header and
// its empty cells.
TEST(RenderGridTest, AnUnboundGridShowsItsHeaderAndEmptyCells) {
    QTemporaryDir dir;
    fixtures::Version2 file;
    // A 300 × 200 yellow board with a grid at (20, 20), 200 × 120.
    file.line3 = {{"MeWidth", "4500"},          {"MeHeight", "3000"}, {"BoxPizarraWidth", "4500"},
                  {"BoxPizarraHeight", "3000"}, {"MeTop", "0"},       {"MeLeft", "0"}};
    file.line5 = {{"Nombre_Pizarra", "GRILLA"}, {"BoxPizarraBackColor", "65535"}};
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
