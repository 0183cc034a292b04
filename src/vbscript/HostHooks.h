#pragma once

// What a host plugs into the engine besides its objects: the dialogs of
// MsgBox and InputBox, and the classes `New` can create.

#include <functional>
#include <memory>
#include <string>

namespace vbs {

class HostObject;

// Calls into the embedding application (dialogs of MsgBox/InputBox).
struct HostHooks {
    // Returns the button pressed (vbOK = 1, ...).
    std::function<int(const std::string& prompt, int buttons, const std::string& title)> msgBox;
    // Returns false when cancelled.
    std::function<bool(const std::string& prompt, const std::string& title, std::string& answer)>
        inputBox;
};

// The answer of a message box nobody could see (no hook, or a console):
// the default button of the set `buttons` asks for (vbDefaultButton1..4),
// e.g. vbYes for vbYesNo, so scripts take their usual road.
int DefaultMsgBoxAnswer(int buttons);

// Creates objects for `New Name` of classes the host or library provide.
using ClassFactory = std::function<std::shared_ptr<HostObject>()>;

} // namespace vbs
