#pragma once

namespace qarn {

// Whether the caps-lock key is toggled on, for the login window's warning.
// Read from the keyboard LEDs the kernel exposes; false where there are none
// (a remote or headless session).
bool CapsLockOn();

} // namespace qarn
