#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <csignal>

// Catches the fatal signals of the process (SIGSEGV, SIGBUS, SIGILL, SIGFPE,
// SIGABRT) and leaves two files behind before the process dies of the signal:
//
//  - the dump: a short text naming the signal, its code, the faulting address,
//    the process and thread ids, the time and a backtrace;
//  - the note: bytes the program handed over beforehand (its current state),
//    written with mode 0600 because they may be private.
//
// A signal handler may only make async-signal-safe calls, so everything it
// needs (paths, the note) is prepared here beforehand in fixed buffers, and
// nothing of Qt runs in it. Reading, packing and sending the files is left
// to the next start of the program.
class CCrashGuard
{
public:
    CCrashGuard() = delete;

    // Installs the handlers, or moves an installed guard to new paths. The
    // handlers run on an alternate stack on the calling thread, so a stack
    // overflow there is still caught. False when a path is too long or a
    // handler could not be installed (then no handler is left installed).
    static bool install(const QString &dumpPath, const QString &notePath);
    // Puts the handlers back that were there before install().
    static void uninstall();
    static bool isInstalled();

    // The bytes the next crash writes to the note file; replaces the previous
    // ones. Safe from any thread. False when the note is too long (the
    // previous one stays).
    static bool setNote(const QByteArray &note);
    static int maxNoteSize();

    static QList<int> guardedSignals();

private:
    // The handler: writes the note and the dump, then lets the signal's
    // default action end the process, so the parent sees the signal.
    static void crashFilter(int signalNumber, siginfo_t *info, void *context);
    static void writeMiniDump(int signalNumber, const siginfo_t *info);
    static void writeNote();
};
