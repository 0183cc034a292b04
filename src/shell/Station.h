#pragma once

#include <memory>

namespace qarn {

class MDIFormPrincipal;
class ServerLink;
class StationAlarms;

// The operator station as it runs once the application exists: the main
// window with its display windows, the link to the plant's main server and
// the services that bring the displays' scripts alive. The runtime's entry
// point makes one; end-to-end tests make one in their own process.
class Station {
public:
    Station();
    ~Station();
    Station(const Station&) = delete;
    Station& operator=(const Station&) = delete;

    // Shows the main window and starts the link: the connection window
    // connects at once, the login window waits for the operator (or logs in
    // by itself).
    void start();

    MDIFormPrincipal& mainWindow();
    ServerLink& serverLink();
    StationAlarms& alarms();

private:
    struct Parts;
    std::unique_ptr<Parts> parts_;
};

} // namespace qarn
