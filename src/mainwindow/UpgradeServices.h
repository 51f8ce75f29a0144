#pragma once

// The version checker of which the main window keeps one for its whole life.
// Its subsystem registers its maker with CShellServices; until it does, the
// window holds this base, which checks nothing.
class UpgradeServices
{
public:
    virtual ~UpgradeServices() = default;

    // Starts a version check; automatic is false when the user asked for it.
    virtual void connectToServer(bool) {}
};
