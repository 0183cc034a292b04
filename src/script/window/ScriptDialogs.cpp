#include "script/window/ScriptDialogs.h"

#include <QApplication>
#include <QInputDialog>
#include <QPushButton>

namespace qarn {

namespace {

QString fromUtf8(const std::string& text) {
    return QString::fromUtf8(text.data(), qsizetype(text.size()));
}

} // namespace

MsgBoxButtons msgBoxButtons(int buttons) {
    using B = QMessageBox::StandardButton;
    MsgBoxButtons result;
    switch (buttons & 7) {
    case 1:
        result.buttons = {B::Ok, B::Cancel};
        break;
    case 2:
        result.buttons = {B::Abort, B::Retry, B::Ignore};
        break;
    case 3:
        result.buttons = {B::Yes, B::No, B::Cancel};
        break;
    case 4:
        result.buttons = {B::Yes, B::No};
        break;
    case 5:
        result.buttons = {B::Retry, B::Cancel};
        break;
    default:
        result.buttons = {B::Ok};
        break;
    }
    // A default beyond the buttons there are falls back to the first, as
    // the original dialog does.
    const qsizetype chosen = (buttons >> 8) & 3;
    result.defaultButton = result.buttons.value(chosen < result.buttons.size() ? chosen : 0);
    return result;
}

QMessageBox::Icon msgBoxIcon(int buttons) {
    switch (buttons & 0x70) {
    case 16:
        return QMessageBox::Critical;
    case 32:
        return QMessageBox::Question;
    case 48:
        return QMessageBox::Warning;
    case 64:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}

int msgBoxResult(QMessageBox::StandardButton pressed) {
    using B = QMessageBox::StandardButton;
    switch (pressed) {
    case B::Ok:
        return 1;
    case B::Cancel:
        return 2;
    case B::Abort:
        return 3;
    case B::Retry:
        return 4;
    case B::Ignore:
        return 5;
    case B::Yes:
        return 6;
    case B::No:
        return 7;
    default:
        return 2; // closed without a button: as Cancel
    }
}

vbs::HostHooks scriptDialogHooks() {
    vbs::HostHooks hooks;
    hooks.msgBox = [](const std::string& prompt, int buttons, const std::string& title) {
        QMessageBox box(msgBoxIcon(buttons), fromUtf8(title), fromUtf8(prompt),
                        QMessageBox::NoButton, QApplication::activeWindow());
        const MsgBoxButtons chosen = msgBoxButtons(buttons);
        for (QMessageBox::StandardButton b : chosen.buttons)
            box.addButton(b);
        box.setDefaultButton(chosen.defaultButton);
        // vbSystemModal and vbMsgBoxSetForeground: above every window.
        if (buttons & (0x1000 | 0x10000)) box.setWindowFlag(Qt::WindowStaysOnTopHint);
        box.exec();
        return msgBoxResult(box.standardButton(box.clickedButton()));
    };
    hooks.inputBox = [](const std::string& prompt, const std::string& title, std::string& answer) {
        bool accepted = false;
        const QString text =
            QInputDialog::getText(QApplication::activeWindow(), fromUtf8(title), fromUtf8(prompt),
                                  QLineEdit::Normal, fromUtf8(answer), &accepted);
        if (accepted) answer = text.toStdString();
        return accepted;
    };
    return hooks;
}

} // namespace qarn
