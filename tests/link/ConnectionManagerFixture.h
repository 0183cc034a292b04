#pragma once

#include "ProgramFolderFixture.h"
#include "link/ConnectionManager.h"
#include "support/FakeStreamSocket.h"

#include <memory>

namespace qarn {

// A connection manager over a scripted socket, in a program folder of its own,
// loaded as the connection window loads it but with no timer running and no
// message loop pumped: the test drives every tick and feeds every arrival.
class ConnectionManagerFixture : public ProgramFolderFixture {
protected:
    void SetUp() override {
        ProgramFolderFixture::SetUp();
        link =
            std::make_unique<ConnectionManager>(&socket, FrameSeparators{}, connectionSettings());
        link->setPump([] {});
        link->load(false);
    }

    // The settings the manager starts with; the defaults unless a test says otherwise.
    virtual ConnectionSettings connectionSettings() const { return {}; }

    // Linked: the socket connects and a tick sees it; what the tick sent is dropped.
    void linkUp() {
        socket.setState(StreamSocket::State::Connected);
        link->connectionTick();
        socket.takeSent();
    }

    // Declared before the manager, which listens to it until it is gone.
    FakeStreamSocket socket;
    std::unique_ptr<ConnectionManager> link;
};

} // namespace qarn
