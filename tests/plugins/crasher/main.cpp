// Installs the crash guard and then dies the way it is told to:
//
//     orvane_crasher <dump path> <note path> <how> [note as hex]
//
// <how> is segv, bus, ill, fpe, abort, thread (a fault on a second thread)
// or none (a healthy run that exits with 0). Each fault is a real one where
// the processor can produce it, not a raise().

#include "CCrashGuard.h"

#include <QByteArray>
#include <QString>
#include <QTemporaryFile>

#include <cstdio>
#include <cstdlib>
#include <sys/mman.h>
#include <sys/resource.h>
#include <thread>

namespace {

void writeThroughNull()
{
    int *volatile pointer = nullptr;
    *pointer = 1;
}

// Reading a mapped page that lies beyond the end of its file.
void readPastMappedFile()
{
    QTemporaryFile file;
    if (!file.open())
        return;
    void *page = mmap(nullptr, 4096, PROT_READ, MAP_SHARED, file.handle(), 0);
    if (page == MAP_FAILED)
        return;
    std::printf("%d\n", *static_cast<volatile char *>(page));
}

void divideByZero()
{
    // Both operands unknown, or the compiler folds 1 / x into a comparison.
    volatile int one = 1;
    volatile int zero = 0;
    volatile int quotient = one / zero;
    (void)quotient;
}

void crash(const QByteArray &how)
{
    if (how == "segv")
        writeThroughNull();
    else if (how == "bus")
        readPastMappedFile();
    else if (how == "ill")
        __builtin_trap();
    else if (how == "fpe")
        divideByZero();
    else if (how == "abort")
        std::abort();
    else if (how == "thread")
        std::thread(writeThroughNull).join();
}

} // namespace

int main(int argc, char *argv[])
{
    if (argc < 4)
        return 2;
    // No core files in the tests' folders.
    const struct rlimit noCore = {0, 0};
    setrlimit(RLIMIT_CORE, &noCore);

    if (!CCrashGuard::install(QString::fromLocal8Bit(argv[1]), QString::fromLocal8Bit(argv[2])))
        return 3;
    if (argc > 4 && !CCrashGuard::setNote(QByteArray::fromHex(argv[4])))
        return 4;
    crash(argv[3]);
    return 0;
}
