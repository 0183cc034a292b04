#pragma once

namespace qarn {

// The script error list window, closed with the project.
class ErrorListHandle {
public:
    virtual ~ErrorListHandle() = default;
    virtual void close() = 0;
};

} // namespace qarn
