#pragma once

#include "vbscript/HostHooks.h"

#include <QString>

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>

class QObject;

namespace qarn {

class MediaPlayer;

// What a display's script layer takes from the rest of the station: the
// objects every display script sees by name, and how to reach the session.
// Objects left null are not declared (a test, or a station without them).
struct ScriptServices {
    QObject* Func = nullptr;                 // the main window's script API
    QObject* MODULO = nullptr;               // the display functions object
    QObject* Visor_Alarmas = nullptr;        // the alarm monitor window
    QObject* Visor_ConexionesVars = nullptr; // the connection window
    // The system's printers and the current printer; made by the display's
    // script layer when left null.
    QObject* Printers = nullptr;
    QObject* Printer = nullptr;
    // The logged-in operator, for the "User" variable.
    std::function<QString()> userName;
    // The display's sound player; the Qt Multimedia one when unset.
    std::function<std::unique_ptr<MediaPlayer>()> makeMediaPlayer;
    // Shows the connection window (the code console's button).
    std::function<void()> showConnectionWindow;
    // What MsgBox and InputBox show; without them MsgBox answers OK and
    // InputBox its default at once (tests, and hosts with nobody to ask).
    vbs::HostHooks dialogs;

    // Bounds on one piece of display code, so an endless loop in it ends with
    // an error instead of freezing the station. 0 is no bound. The bound
    // counts statements and loop turns (about a second of looping), not wall
    // time: a long export or query the code asks of the station is one step
    // and is never cut short.
    uint64_t stepBudget = 50'000'000;
    std::chrono::milliseconds timeBudget{0};
    // Bytes one piece of display code may add to what its values hold, so a
    // runaway string or array ends with "Out of memory" instead of taking the
    // station down (the station reads it from ScriptMemoryBudget()).
    size_t memoryBudget = size_t{256} << 20;
};

} // namespace qarn
