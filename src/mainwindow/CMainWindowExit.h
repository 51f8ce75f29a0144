#pragma once

#include <QRect>
#include <QSize>

// The one way the signed-in program ends, whether the user quits, changes
// user, is logged out or restarts into a new account: the plug-ins are told
// in a fixed order, the window's size is remembered, the player, the
// databases and the configuration writer are finished, and the event loop
// ends. The program's shutdown follows when the loop returns.
class CMainWindowExit
{
public:
    CMainWindowExit() = delete;

    // Runs the exit. The list column's width is saved as given, or as the
    // chat page answers when the window is maximised; returns what was saved.
    static int run(const QSize &windowSize, const QRect &normalRect, bool maximized, int leftWidth);

private:
    static void saveSize(const QSize &size, int leftWidth);
    static void closeDatabases();
};
