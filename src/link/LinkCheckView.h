// Where the link check shows that it waits for the module (up to five seconds when it is
// silent): the main window's busy cursor and status line; nothing in the command line.
#pragma once

namespace zr60b {

class LinkCheckView {
public:
    virtual ~LinkCheckView() = default;
    // Before each check; `attempt` counts from 1 to `attempts`.
    virtual void linkCheckAttempt(int attempt, int attempts) = 0;
    // The check is over, the link established or not (before any message about it).
    virtual void linkCheckEnded() = 0;
};

}  // namespace zr60b
