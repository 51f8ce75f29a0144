#pragma once

#include <QString>
#include <QStringList>

// How the main window leaves: starting another program detached (a new copy
// of itself for a relogin, the repair tool, the updater) and ending its own
// event loop. Unlike the other services this base does the real thing; tests
// register a double so that nothing is started and the test run goes on.
class LauncherServices
{
public:
    virtual ~LauncherServices() = default;

    // False when the program could not be started.
    virtual bool startDetached(const QString &program, const QStringList &arguments);
    // Ends the event loop; the program's shutdown follows when it returns.
    virtual void quit();
};
