/*
 * Turns the five fatal signals into a note file and a dump file before the process dies. install()
 * and setNote() run in ordinary code and fill g_state: the paths go into fixed buffers and the
 * note bytes into a double buffer whose published slot index the handler reads. On a signal,
 * crashFilter lets only the first crashing thread through. That thread writes the note and then
 * the dump with CPrivateFile::createFresh and plain write() calls, and finally re-raises the
 * signal under its default action. Any later crashing thread waits to be killed.
 */
#include "CCrashGuard.h"

#include "CPrivateFile.h"

#include <QFile>

#include <atomic>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <execinfo.h>
#include <mutex>
#include <pthread.h>
#include <sys/syscall.h>
#include <unistd.h>

namespace {

// Paths must be shorter than this so that the zero-filled buffer keeps a terminating NUL;
// install() rejects paths of 4096 bytes and longer.
constexpr int kPathCapacity = 4096;
// A note may fill all 16384 bytes; its length is kept in NoteSlot::size, not marked by a
// terminator.
constexpr int kNoteCapacity = 16 * 1024;
constexpr int kMaxFrames = 64;
// backtrace() and the unwinder below it need far more than MINSIGSTKSZ.
constexpr size_t kAltStackSize = 256 * 1024;
// How long a second crashing thread waits for the first one to end the process.
constexpr int kSecondCrashWaitSeconds = 10;

struct GuardedSignal
{
    int number;
    const char *name;
};

// The order here fixes each signal's index into GuardState::previous, so install() and uninstall()
// pair each signal with its own saved action.
constexpr GuardedSignal kSignals[] = {
    {SIGSEGV, "SIGSEGV"}, {SIGBUS, "SIGBUS"}, {SIGILL, "SIGILL"}, {SIGFPE, "SIGFPE"}, {SIGABRT, "SIGABRT"},
};
constexpr int kSignalCount = int(sizeof(kSignals) / sizeof(kSignals[0]));

struct NoteSlot
{
    char bytes[kNoteCapacity];
    int size;
};

// Everything the handler reads lives here, filled before any crash. All
// members are constant-initialised, so the handler never meets a static
// whose construction is still pending.
struct GuardState
{
    char dumpPath[kPathCapacity];
    char notePath[kPathCapacity];
    // A writer fills the slot the handler does not read, then publishes it.
    NoteSlot notes[2];
    // Index, 0 or 1, of the slot the handler reads. It starts at zero, so a crash before any
    // setNote() writes an empty note from slot 0.
    std::atomic<int> activeNote;
    std::atomic<bool> installed;
    // Set by the first handler and never cleared. After that, setNote() refuses, so no writer
    // touches a slot the handler may be reading.
    std::atomic<bool> crashing;
    std::mutex noteMutex;
    std::mutex installMutex;
    struct sigaction previous[kSignalCount];
};

GuardState g_state;
alignas(16) char g_altStack[kAltStackSize];

// A fixed buffer for composing the dump's lines without the heap.
class SignalSafeText
{
public:
    void append(const char *text)
    {
        while (*text && m_size < int(sizeof(m_bytes)))
            m_bytes[m_size++] = *text++;
    }

    // Digits are collected lowest first, padded with zeros and emitted in reverse. For example,
    // 255 in base 16 with minDigits 4 collects f,f,0,0 and writes "00ff". base must not exceed 16.
    void appendNumber(unsigned long long value, unsigned base, int minDigits = 1)
    {
        char digits[32];
        int count = 0;
        do {
            digits[count++] = "0123456789abcdef"[value % base];
            value /= base;
        } while (value && count < int(sizeof(digits)));
        while (count < minDigits && count < int(sizeof(digits)))
            digits[count++] = '0';
        while (count > 0 && m_size < int(sizeof(m_bytes)))
            m_bytes[m_size++] = digits[--count];
    }

    void appendLine(const char *label, long long value)
    {
        append(label);
        if (value < 0)
            append("-");
        // Negating in unsigned arithmetic also covers the most negative value; -5 becomes 5 after
        // the "-".
        appendNumber(value < 0 ? 0ULL - (unsigned long long)(value) : (unsigned long long)(value), 10);
        append("\n");
    }

    const char *data() const { return m_bytes; }
    int size() const { return m_size; }

private:
    char m_bytes[512];
    int m_size = 0;
};

// Retries on EINTR and continues after partial writes; any other failure or a zero-byte write ends
// the loop quietly.
void writeAll(int fd, const char *data, size_t size)
{
    while (size > 0) {
        const ssize_t written = write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        size -= size_t(written);
    }
}

const char *signalName(int signalNumber)
{
    for (const GuardedSignal &guarded : kSignals) {
        if (guarded.number == signalNumber)
            return guarded.name;
    }
    return "?";
}

// The handler runs with the signal blocked, so the default action is restored and the signal
// unblocked before raise() ends the process by it. The _exit with 128 + number (139 for SIGSEGV)
// is reached only if raise() returns.
[[noreturn]] void dieOf(int signalNumber)
{
    struct sigaction fallback;
    std::memset(&fallback, 0, sizeof(fallback));
    fallback.sa_handler = SIG_DFL;
    sigemptyset(&fallback.sa_mask);
    sigaction(signalNumber, &fallback, nullptr);
    sigset_t unblock;
    sigemptyset(&unblock);
    sigaddset(&unblock, signalNumber);
    pthread_sigmask(SIG_UNBLOCK, &unblock, nullptr);
    raise(signalNumber);
    _exit(128 + signalNumber);
}

// Sleeps in one-second steps for up to ten seconds, expecting the first thread's re-raise to end
// the process in the meantime.
[[noreturn]] void waitForFirstCrash(int signalNumber)
{
    for (int second = 0; second < kSecondCrashWaitSeconds; ++second) {
        struct timespec delay = {1, 0};
        nanosleep(&delay, nullptr);
    }
    _exit(128 + signalNumber);
}

void setPath(char (&target)[kPathCapacity], const QByteArray &path)
{
    std::memset(target, 0, sizeof(target));
    std::memcpy(target, path.constData(), size_t(path.size()));
}

// sigaltstack applies only to the calling thread; when it fails, install() leaves out SA_ONSTACK.
bool installAltStack()
{
    stack_t stack;
    std::memset(&stack, 0, sizeof(stack));
    stack.ss_sp = g_altStack;
    stack.ss_size = sizeof(g_altStack);
    return sigaltstack(&stack, nullptr) == 0;
}

} // namespace

// Paths are checked before the lock is taken, and an already installed guard just takes the new
// paths.
bool CCrashGuard::install(const QString &dumpPath, const QString &notePath)
{
    const QByteArray dump = QFile::encodeName(dumpPath);
    const QByteArray note = QFile::encodeName(notePath);
    if (dump.isEmpty() || note.isEmpty() || dump.size() >= kPathCapacity || note.size() >= kPathCapacity)
        return false;
    std::lock_guard<std::mutex> lock(g_state.installMutex);
    setPath(g_state.dumpPath, dump);
    setPath(g_state.notePath, note);
    if (g_state.installed)
        return true;

    // backtrace() loads libgcc on its first call, which must not happen
    // inside the handler.
    void *frame[1];
    backtrace(frame, 1);

    struct sigaction action;
    std::memset(&action, 0, sizeof(action));
    action.sa_sigaction = &CCrashGuard::crashFilter;
    action.sa_flags = SA_SIGINFO | (installAltStack() ? SA_ONSTACK : 0);
    // A second fatal signal during the dump then ends the process at once
    // instead of entering the handler again.
    sigemptyset(&action.sa_mask);
    for (const GuardedSignal &guarded : kSignals)
        sigaddset(&action.sa_mask, guarded.number);

    // On failure, i is the signal that failed; the inner loop restores only the earlier ones, in
    // reverse.
    for (int i = 0; i < kSignalCount; ++i) {
        if (sigaction(kSignals[i].number, &action, &g_state.previous[i]) != 0) {
            while (--i >= 0)
                sigaction(kSignals[i].number, &g_state.previous[i], nullptr);
            return false;
        }
    }
    g_state.installed = true;
    return true;
}

void CCrashGuard::uninstall()
{
    std::lock_guard<std::mutex> lock(g_state.installMutex);
    if (!g_state.installed)
        return;
    for (int i = 0; i < kSignalCount; ++i)
        sigaction(kSignals[i].number, &g_state.previous[i], nullptr);
    g_state.installed = false;
}

bool CCrashGuard::isInstalled()
{
    return g_state.installed;
}

// The copy goes into the slot not currently published, and the release store then makes it the
// active one. The acquire load in writeNote() pairs with that store, so the handler sees the whole
// copy. Example: with active 0, slot 1 is filled and 1 becomes active.
bool CCrashGuard::setNote(const QByteArray &note)
{
    if (note.size() > kNoteCapacity)
        return false;
    std::lock_guard<std::mutex> lock(g_state.noteMutex);
    if (g_state.crashing)
        return false;
    const int spare = 1 - g_state.activeNote.load();
    NoteSlot &slot = g_state.notes[spare];
    if (!note.isEmpty())
        std::memcpy(slot.bytes, note.constData(), size_t(note.size()));
    slot.size = note.size();
    g_state.activeNote.store(spare, std::memory_order_release);
    return true;
}

int CCrashGuard::maxNoteSize()
{
    return kNoteCapacity;
}

QList<int> CCrashGuard::guardedSignals()
{
    QList<int> numbers;
    for (const GuardedSignal &guarded : kSignals)
        numbers << guarded.number;
    return numbers;
}

void CCrashGuard::crashFilter(int signalNumber, siginfo_t *info, void *)
{
    // exchange() returns the previous value, so exactly one thread sees false and goes on.
    if (g_state.crashing.exchange(true))
        waitForFirstCrash(signalNumber);
    // The note first: it is tiny, and it tells the next start that a crash
    // happened even when the dump cannot be completed.
    writeNote();
    writeMiniDump(signalNumber, info);
    dieOf(signalNumber);
}

void CCrashGuard::writeNote()
{
    const int fd = CPrivateFile::createFresh(g_state.notePath);
    if (fd < 0)
        return;
    const NoteSlot &slot = g_state.notes[g_state.activeNote.load(std::memory_order_acquire)];
    writeAll(fd, slot.bytes, size_t(slot.size));
    close(fd);
}

// The header is written before backtrace() so that it survives a failing unwind, and
// backtrace_symbols_fd() writes frames straight to fd without allocating. A null info prints code
// 0 and an all-zero address, padded to two hex digits per pointer byte.
void CCrashGuard::writeMiniDump(int signalNumber, const siginfo_t *info)
{
    const int fd = CPrivateFile::createFresh(g_state.dumpPath);
    if (fd < 0)
        return;
    struct timespec now = {0, 0};
    clock_gettime(CLOCK_REALTIME, &now);

    SignalSafeText text;
    text.append("OrvaneIM crash dump\nsignal: ");
    text.appendNumber(unsigned(signalNumber), 10);
    text.append(" ");
    text.append(signalName(signalNumber));
    text.append("\n");
    text.appendLine("code: ", info ? info->si_code : 0);
    text.append("address: 0x");
    text.appendNumber(quintptr(info ? info->si_addr : nullptr), 16, int(2 * sizeof(void *)));
    text.append("\n");
    text.appendLine("pid: ", getpid());
    text.appendLine("tid: ", syscall(SYS_gettid));
    text.appendLine("time: ", now.tv_sec);
    text.append("backtrace:\n");
    writeAll(fd, text.data(), size_t(text.size()));

    void *frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, count, fd);
    close(fd);
}
