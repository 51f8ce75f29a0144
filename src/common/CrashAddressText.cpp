/*
 * Copies the instruction and frame pointer registers out of a signal handler's ucontext for the
 * build's processor, then formats them as the crash report's fixed prefix text.
 */
#include "CrashAddressText.h"

#include <ucontext.h>

CrashContextData crashContextFromSignal(const void *signalContext)
{
    CrashContextData data;
    if (!signalContext)
        return data;
    const mcontext_t &machine = static_cast<const ucontext_t *>(signalContext)->uc_mcontext;
#if defined(__x86_64__)
    data.instructionPointer = quint64(machine.gregs[REG_RIP]);
    data.framePointer = quint64(machine.gregs[REG_RBP]);
#elif defined(__i386__)
    data.instructionPointer = quint32(machine.gregs[REG_EIP]);
    data.framePointer = quint32(machine.gregs[REG_EBP]);
#elif defined(__aarch64__)
    data.instructionPointer = machine.pc;
    // Register x29 is the frame pointer in the AArch64 procedure call standard.
    data.framePointer = machine.regs[29];
#else
    Q_UNUSED(machine)
#endif
    return data;
}

QString getCrashAddressText(const CrashContextData &context)
{
    // The parts are joined with no separator, so the first number runs straight into the second
    // label.
    return QStringLiteral("程序崩溃，AddrPC_Offset=") % QString::number(context.instructionPointer)
        % QStringLiteral("AddrFrame.Offset=") % QString::number(context.framePointer);
}
