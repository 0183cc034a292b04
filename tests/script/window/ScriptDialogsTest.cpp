// MsgBox and InputBox of display scripts: which buttons and icon a "buttons"
// argument asks for, what the script gets back, and a real box answered by
// the test as an operator would.
#include "script/window/ScriptDialogs.h"
#include "vbscript/ScriptHost.h"

#include <QApplication>
#include <QInputDialog>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

#include <gtest/gtest.h>

namespace qarn {

namespace {

using B = QMessageBox::StandardButton;

// A buttons value is a sum of three fields: 0 to 5 choose the button set, 16, 32, 48 or 64 choose
// the icon, and 256, 512 or 768 make the second, third or fourth button the default. For example,
// 3 + 512 + 32 gives Yes, No and Cancel, with Cancel as the default and the Question icon.
TEST(ScriptDialogsTest, ButtonsArgumentChoosesButtonsDefaultAndIcon) {
    struct Case {
        int buttons;
        QList<B> expected;
        B defaultButton;
        QMessageBox::Icon icon;
    };
    const Case cases[] = {
        {0, {B::Ok}, B::Ok, QMessageBox::NoIcon},
        {1 + 16, {B::Ok, B::Cancel}, B::Ok, QMessageBox::Critical},
        {2 + 256, {B::Abort, B::Retry, B::Ignore}, B::Retry, QMessageBox::NoIcon},
        {3 + 512 + 32, {B::Yes, B::No, B::Cancel}, B::Cancel, QMessageBox::Question},
        {4 + 256 + 48, {B::Yes, B::No}, B::No, QMessageBox::Warning},
        {5 + 64, {B::Retry, B::Cancel}, B::Retry, QMessageBox::Information},
        // A default past the last button falls back to the first.
        {4 + 768, {B::Yes, B::No}, B::Yes, QMessageBox::NoIcon},
    };
    for (const Case& c : cases) {
        // The button list, its order and the default all come from one number; the icon is read
        // from the same number separately.
        const MsgBoxButtons got = msgBoxButtons(c.buttons);
        EXPECT_EQ(got.buttons, c.expected) << c.buttons;
        EXPECT_EQ(got.defaultButton, c.defaultButton) << c.buttons;
        EXPECT_EQ(msgBoxIcon(c.buttons), c.icon) << c.buttons;
    }
}

TEST(ScriptDialogsTest, PressedButtonBecomesTheVbConstant) {
    // NoButton, a box closed without pressing any button, gives 2, the same value as Cancel.
    const std::pair<B, int> cases[] = {{B::Ok, 1},    {B::Cancel, 2},  {B::Abort, 3},
                                       {B::Retry, 4}, {B::Ignore, 5},  {B::Yes, 6},
                                       {B::No, 7},    {B::NoButton, 2}};
    for (const auto& [pressed, result] : cases)
        EXPECT_EQ(msgBoxResult(pressed), result) << int(pressed);
}

// Answers the next modal dialog the way `answer` says, once it is up.
void answerNextDialog(std::function<void(QWidget*)> answer) {
    // The box runs its own event loop inside addCode, so the answer has to come from a timer
    // firing inside that loop. The timer checks every 10 ms and, once a modal widget is active,
    // stops and deletes itself, so it answers only that one dialog.
    auto* poll = new QTimer;
    QObject::connect(poll, &QTimer::timeout, [poll, answer] {
        if (QWidget* modal = QApplication::activeModalWidget()) {
            poll->stop();
            poll->deleteLater();
            answer(modal);
        }
    });
    poll->start(10);
}

TEST(ScriptDialogsTest, ScriptSeesTheOperatorsAnswers) {
    vbs::ScriptHost host;
    // The hooks make the script's MsgBox and InputBox open real Qt boxes.
    host.setHooks(scriptDialogHooks());

    answerNextDialog([](QWidget* modal) {
        auto* box = qobject_cast<QMessageBox*>(modal);
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->windowTitle(), "Bomba");
        EXPECT_EQ(box->text(), "¿Arrancar?");
        // Pressing No must reach the script as 7.
        box->button(B::No)->click();
    });
    ASSERT_TRUE(host.addCode("r = MsgBox(\"¿Arrancar?\", vbYesNo + vbQuestion, \"Bomba\")"))
        << host.lastError().description;
    vbs::Variant r;
    ASSERT_TRUE(host.eval("r", r));
    EXPECT_EQ(vbs::ToLong(r), 7);

    answerNextDialog([](QWidget* modal) {
        auto* dialog = qobject_cast<QInputDialog*>(modal);
        ASSERT_NE(dialog, nullptr);
        // The third InputBox argument is shown as the prefilled text.
        EXPECT_EQ(dialog->textValue(), "50");
        dialog->setTextValue("75");
        dialog->accept();
    });
    ASSERT_TRUE(host.addCode("c = InputBox(\"Consigna\", \"Tanque\", \"50\")"))
        << host.lastError().description;
    ASSERT_TRUE(host.eval("c", r));
    EXPECT_EQ(vbs::ToString(r), "75");

    // Rejecting the dialog is the same as the operator pressing Cancel.
    answerNextDialog([](QWidget* modal) { qobject_cast<QDialog*>(modal)->reject(); });
    ASSERT_TRUE(host.addCode("c = InputBox(\"Consigna\", \"Tanque\", \"50\")"))
        << host.lastError().description;
    // The comparison is evaluated in the script, so the result checks the value the script
    // actually holds.
    ASSERT_TRUE(host.eval("c = \"\"", r));
    EXPECT_TRUE(vbs::ToBool(r)) << "a cancelled InputBox gives the empty text";
}

} // namespace

} // namespace qarn
