#pragma once

// The version checker of which the main window keeps one for its whole life.
// Its subsystem registers its maker with CShellServices; until it does, the
// window holds this base, which checks nothing.
class UpgradeServices
{
public:
    virtual ~UpgradeServices() = default;

    // Starts a version check; silent checks show no network error.
    virtual void connectToServer(bool /*silent*/) {}
    // True while one of the checker's own prompts waits for the user; no
    // check is started then.
    virtual bool isPromptShowing() const { return false; }
    // A check the user asked for (answers and failures are shown) or an
    // automatic one (the login window is told the outcome).
    virtual void setManualCheck(bool) {}
    // Whether the search window and the up-to-date and failure boxes show.
    virtual void setShowSearching(bool) {}
};
