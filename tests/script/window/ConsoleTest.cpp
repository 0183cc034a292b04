#include "script/ConsoleAccessCode.h"
#include "script/ScriptConsoleTarget.h"
#include "script/window/ConsoleFrame.h"
#include "script/window/ConsoleKey.h"
#include "script/window/FrmConsola.h"

#include "core/ProgramFolder.h"
#include "support/TestFiles.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextEdit>

#include <gtest/gtest.h>

namespace qarn {

namespace {

// A display as a console sees it: records what it is asked to run.
class FakeDisplay : public QObject, public ScriptConsoleTarget {
public:
    void runConsoleCode(const QString& code, const QString& origin) override {
        runs << origin + "|" + code;
    }
    QString declarationLog() const override { return "Dim tank1\nSub Abrir()"; }
    QString screenName() const override { return "PLANTA"; }
    void showConnectionWindow() override { ++connectionWindowShown; }

    QStringList runs;
    int connectionWindowShown = 0;
};

// A made-up code kept as a libsodium password hash: "Sala de control".
constexpr auto kHashedCode =
    "$argon2id$v=19$m=8,t=1,p=1$8R9uHTihU7OobG6hcLU2Ew$l1aw/S3jRsolHkeEmKFCxL70okXCfyyrJByA+XRs62M";

class ConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        ProgramFolder::setPath(dir.path());
        ProgramFolder::setExecutableName("consoletest");
        window.resize(400, 300);
    }
    void TearDown() override {
        for (QWidget* w : QApplication::topLevelWidgets())
            if (qobject_cast<FrmConsola*>(w)) delete w;
    }
    void setting(const QByteArray& value) {
        testfiles::write(dir.path() + "/Sis_Config.ini",
                         "[Display]\r\nCLAVE_CONSOLA=" + value + "\r\n");
    }
    static QList<FrmConsola*> consoles() {
        QList<FrmConsola*> out;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (auto* c = qobject_cast<FrmConsola*>(w); c && c->isVisible()) out << c;
        return out;
    }
    void pressF10(ConsoleKey& key, std::optional<QString> answer) {
        key.setAskCode([answer](QWidget*) { return answer; });
        QKeyEvent press(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
        QApplication::sendEvent(&window, &press);
    }

    QTemporaryDir dir;
    FakeDisplay display;
    QWidget window;
};

TEST_F(ConsoleTest, AccessCodeIsExactAndMayBeKeptAsAHash) {
    struct Case {
        const char* entered;
        const char* setting;
        bool opens;
    };
    const Case cases[] = {
        {"TELQOR", "TELQOR", true},
        {"telqor", "TELQOR", false},
        {"TELQOR ", "TELQOR", false},
        {"TELQO", "TELQOR", false},
        {"", "", false},
        {"Sala de control", kHashedCode, true},
        {"sala de control", kHashedCode, false},
        {kHashedCode, kHashedCode, false},
        {"x", "$argon2id$garbage", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ConsoleAccessCode::accepts(c.entered, c.setting), c.opens)
            << c.entered << " / " << c.setting;
}

TEST_F(ConsoleTest, AccessCodeSettingDefaultsAndIsWrittenBack) {
    EXPECT_EQ(ConsoleAccessCode::setting(), "TELQOR");
    EXPECT_TRUE(testfiles::read(dir.path() + "/Sis_Config.ini").contains("CLAVE_CONSOLA=TELQOR"));
    setting("Otra");
    EXPECT_FALSE(ConsoleAccessCode::accepts("TELQOR"));
    EXPECT_TRUE(ConsoleAccessCode::accepts("Otra"));
}

TEST_F(ConsoleTest, F10WithTheRightCodeOpensAConsoleForThatDisplay) {
    ConsoleKey key(display, &window);
    pressF10(key, QString("telqor"));
    pressF10(key, std::nullopt);
    pressF10(key, QString());
    EXPECT_TRUE(consoles().isEmpty()) << "wrong case, cancel and nothing open nothing";

    pressF10(key, QString("TELQOR"));
    pressF10(key, QString("TELQOR"));
    const auto open = consoles();
    ASSERT_EQ(open.size(), 2) << "one console per request";
    EXPECT_EQ(open[0]->windowTitle(), "Consola - Display:PLANTA");

    setting(kHashedCode);
    pressF10(key, QString("TELQOR"));
    EXPECT_EQ(consoles().size(), 2);
    pressF10(key, QString("Sala de control"));
    EXPECT_EQ(consoles().size(), 3);
}

TEST_F(ConsoleTest, OtherKeysAskNothing) {
    ConsoleKey key(display, &window);
    int asked = 0;
    key.setAskCode([&asked](QWidget*) {
        ++asked;
        return std::optional<QString>("TELQOR");
    });
    QKeyEvent f9(QEvent::KeyPress, Qt::Key_F9, Qt::NoModifier);
    QApplication::sendEvent(&window, &f9);
    EXPECT_EQ(asked, 0);
    QKeyEvent f10(QEvent::KeyPress, Qt::Key_F10, Qt::NoModifier);
    QApplication::sendEvent(&window, &f10);
    EXPECT_EQ(asked, 1);
}

TEST_F(ConsoleTest, ConsoleWindowRunsItsTextInTheDisplay) {
    FrmConsola* console = FrmConsola::Mostrar_Consola(display, &window);
    console->BtnPruebaDeCodigo_Click();
    console->RichTextBox1()->setPlainText("  \n ");
    console->findChild<QPushButton*>("BtnPruebaDeCodigo")->click();
    EXPECT_TRUE(display.runs.isEmpty()) << "empty text runs nothing";

    console->RichTextBox1()->setPlainText("Sub Nueva()\nEnd Sub");
    console->findChild<QPushButton*>("BtnPruebaDeCodigo")->click();
    EXPECT_EQ(display.runs, QStringList{"Consola de Codigo|Sub Nueva()\nEnd Sub"});

    console->findChild<QPushButton*>("BtnHelpPrueba")->click();
    EXPECT_EQ(console->RichTextBox1()->toPlainText(), "Dim tank1\nSub Abrir()");
    console->findChild<QPushButton*>("BtnSeleccionarTodo")->click();
    EXPECT_EQ(console->RichTextBox1()->textCursor().selectedText().size(),
              QString("Dim tank1\nSub Abrir()").size());
    console->findChild<QPushButton*>("BtnLimpiarConsola")->click();
    EXPECT_TRUE(console->RichTextBox1()->toPlainText().isEmpty());
    console->findChild<QPushButton*>("Command1")->click();
    EXPECT_EQ(display.connectionWindowShown, 1);
}

TEST_F(ConsoleTest, ConsoleClosesWhenItsDisplayGoes) {
    auto* target = new FakeDisplay;
    QPointer<FrmConsola> console = FrmConsola::Mostrar_Consola(*target);
    ASSERT_TRUE(console->isVisible());
    delete target;
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(console.isNull() || !console->isVisible());
}

TEST_F(ConsoleTest, FrameRunsWithItsOwnOriginAndOpensTheWindow) {
    int opened = 0;
    ConsoleFrame frame(
        display, [&opened] { ++opened; }, &window);
    frame.findChild<QPushButton*>("BtnPruebaDeCodigo")->click();
    EXPECT_TRUE(display.runs.isEmpty());
    frame.TxtPruebaDeCodigo()->setPlainText("x = 1");
    frame.findChild<QPushButton*>("BtnPruebaDeCodigo")->click();
    EXPECT_EQ(display.runs, QStringList{"ControlPRUEBA|x = 1"});

    frame.findChild<QPushButton*>("BtnHelpPrueba")->click();
    EXPECT_EQ(frame.TxtPruebaDeCodigo()->toPlainText(), "Dim tank1\nSub Abrir()");
    EXPECT_TRUE(frame.TxtPruebaDeCodigo()->textCursor().atEnd());
    frame.findChild<QPushButton*>("BtnLimpiarConsola")->click();
    EXPECT_TRUE(frame.TxtPruebaDeCodigo()->toPlainText().isEmpty());
    frame.findChild<QPushButton*>("BtnOcultarConsola")->click();
    EXPECT_EQ(opened, 1);
}

TEST_F(ConsoleTest, FrameIsDraggedByItsHandleWithTheLeftButton) {
    ConsoleFrame frame(display, {}, &window);
    window.show();
    frame.move(10, 20);
    QLabel* handle = frame.LblConsola();
    QTest::mousePress(handle, Qt::RightButton, {}, QPoint(5, 5));
    QTest::mouseRelease(handle, Qt::RightButton, {}, QPoint(5, 5));
    EXPECT_EQ(frame.pos(), QPoint(10, 20));

    QTest::mousePress(handle, Qt::LeftButton, {}, QPoint(5, 5));
    QMouseEvent move(QEvent::MouseMove, QPointF(35, 45), handle->mapToGlobal(QPointF(35, 45)),
                     Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(handle, &move);
    QTest::mouseRelease(handle, Qt::LeftButton, {}, QPoint(35, 45));
    EXPECT_EQ(frame.pos(), QPoint(40, 60));
}

} // namespace

} // namespace qarn
