#pragma once

#include "vbscript/HostHooks.h"

#include <QMessageBox>

namespace qarn {

// MsgBox and InputBox of display scripts as the station's own dialog boxes,
// modal to the station while the operator answers.
vbs::HostHooks scriptDialogHooks();

// The buttons of a MsgBox "buttons" argument (its lowest three bits) and the
// default among them (vbDefaultButton1..4).
struct MsgBoxButtons {
    QList<QMessageBox::StandardButton> buttons;
    QMessageBox::StandardButton defaultButton = QMessageBox::NoButton;
};
MsgBoxButtons msgBoxButtons(int buttons);
// The icon its vbCritical/vbQuestion/vbExclamation/vbInformation bits ask for.
QMessageBox::Icon msgBoxIcon(int buttons);
// What MsgBox answers for the button pressed: vbOK = 1 … vbNo = 7.
int msgBoxResult(QMessageBox::StandardButton pressed);

} // namespace qarn
