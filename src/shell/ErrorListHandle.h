#pragma once

// The script error list window, closed with the project.
class ErrorListHandle {
public:
    virtual ~ErrorListHandle() = default;
    virtual void close() = 0;
};
