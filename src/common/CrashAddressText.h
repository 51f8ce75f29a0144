#pragma once

#include <QString>

// The two addresses a crash report names: where the program was and the
// frame it was in.
struct CrashContextData
{
    quint64 instructionPointer = 0;
    quint64 framePointer = 0;
};

// Reads the addresses from the third argument of an SA_SIGINFO signal
// handler (a ucontext_t). Only plain reads: safe inside the handler. Null
// gives zeros; so does a processor this build does not know.
CrashContextData crashContextFromSignal(const void *signalContext);

// "程序崩溃，AddrPC_Offset=<ip>AddrFrame.Offset=<fp>", both in unsigned
// decimal. Allocates: build it outside the signal handler.
QString getCrashAddressText(const CrashContextData &context);
