#pragma once

#include <QString>
#include <QStringList>

// Hands the user's files over to a program beside ours that needs them
// closed and the client gone: the database repair tool and the updater.
// Before the start, the queued configuration writes are finished, the
// databases closed and the log flushed, so nothing is lost when the process
// ends right after. When the program cannot be started, the failure is
// logged and shown, the user's database is opened again and the client keeps
// running.
class CProgramHandOver
{
public:
    CProgramHandOver() = delete;

    // The program's absolute path in the program folder. Started by path,
    // never looked up in PATH.
    static QString programPath(const QString &name);
    // The folder programs are taken from; the executable's own unless a
    // test has set another (an empty text goes back to it).
    static QString programFolder();
    static void setProgramFolder(const QString &folder);

    // Prepares and starts the program detached with the arguments as they
    // are (no shell). True when it started: the caller then ends the client.
    static bool start(const QString &name, const QStringList &arguments);

    // The file names of the two programs on this platform.
    static const QString RepairTool;
    static const QString Updater;
};
