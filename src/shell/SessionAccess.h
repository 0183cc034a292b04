#pragma once

#include <QString>

namespace qarn {

// The link and session state the main window reads, and the log-off it does.
// The server link owns the state; the main window never sets the flags.
class SessionAccess {
public:
    virtual ~SessionAccess() = default;
    virtual bool conectadoAlServidor() const = 0;
    virtual bool logueado() const = 0;
    virtual QString User_Logueado() const = 0;
    // Log-off: clears the user name, its title copy and the zones; the link
    // and the logged-in flag stay as they are.
    virtual void clearUser() = 0;
};

} // namespace qarn
