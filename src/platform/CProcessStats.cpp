/*
 * Gathers CPU and memory figures through a swappable backend whose default reads /proc and
 * sysconf. sampleCpuUsage compares process CPU time and wall time against a previous sample kept
 * in file-wide variables under a mutex, so its first call only records that sample. getCpuUsage
 * averages three back-to-back samples of this process. setBackend and resetSamples let tests
 * control both the source and the stored sample.
 */
#include "CProcessStats.h"

#include <QCoreApplication>
#include <QFile>
#include <QMutex>
#include <QThread>

#include <atomic>
#include <ctime>
#include <unistd.h>

namespace {

class LinuxBackend final : public CProcessStats::Backend
{
public:
    bool processCpuTime(qint64 processId, quint64 &cpuTime100ns) override
    {
        // Fields 14 and 15 of /proc/<pid>/stat, counted from after the
        // command name, which may itself hold blanks and parentheses.
        QFile file(QStringLiteral("/proc/%1/stat").arg(processId));
        if (!file.open(QIODevice::ReadOnly))
            return false;
        const QByteArray stat = file.readAll();
        const int nameEnd = stat.lastIndexOf(')');
        if (nameEnd < 0)
            return false;
        // mid(nameEnd + 2) skips ')' and the following blank, so the list starts at field 3. utime
        // and stime, fields 14 and 15, then land at indices 11 and 12.
        const QList<QByteArray> fields = stat.mid(nameEnd + 2).split(' ');
        if (fields.size() < 13)
            return false;
        const quint64 ticks = fields.at(11).toULongLong() + fields.at(12).toULongLong();
        const long ticksPerSecond = sysconf(_SC_CLK_TCK);
        if (ticksPerSecond <= 0)
            return false;
        // Ticks become 100 ns units: at 100 ticks per second, 250 ticks give 250 * 10000000 / 100
        // = 25000000, that is 2.5 s.
        cpuTime100ns = ticks * 10000000ULL / quint64(ticksPerSecond);
        return true;
    }

    quint64 wallTime100ns() override
    {
        timespec now {};
        clock_gettime(CLOCK_REALTIME, &now);
        return quint64(now.tv_sec) * 10000000ULL + quint64(now.tv_nsec) / 100;
    }

    int processorCount() override { return qMax(1, QThread::idealThreadCount()); }

    quint64 totalPhysicalMemoryKb() override
    {
        const long pages = sysconf(_SC_PHYS_PAGES);
        const long pageSize = sysconf(_SC_PAGESIZE);
        return pages > 0 && pageSize > 0 ? quint64(pages) * quint64(pageSize) / 1024 : 0;
    }

    quint32 processMemoryKb() override
    {
        // The second field of /proc/self/statm is the resident set in pages.
        QFile file(QStringLiteral("/proc/self/statm"));
        if (!file.open(QIODevice::ReadOnly))
            return 0;
        const QList<QByteArray> fields = file.readAll().split(' ');
        const long pageSize = sysconf(_SC_PAGESIZE);
        if (fields.size() < 2 || pageSize <= 0)
            return 0;
        // E.g. 5000 resident pages of 4096 bytes give 20000 KiB.
        return quint32(fields.at(1).toULongLong() * quint64(pageSize) / 1024);
    }
};

LinuxBackend systemBackend;
std::atomic<CProcessStats::Backend *> activeBackend { &systemBackend };

// The previous sample, shared by all callers.
QMutex sampleMutex;
quint64 lastCpuTime = 0;  // process CPU time divided by the processor count
quint64 lastWallTime = 0;

CProcessStats::Backend &backend()
{
    return *activeBackend.load();
}

} // namespace

int CProcessStats::getProcessorCount()
{
    return backend().processorCount();
}

quint64 CProcessStats::getTotalPhysicalMemoryKb()
{
    return backend().totalPhysicalMemoryKb();
}

quint32 CProcessStats::getProcessMemoryKb()
{
    return backend().processMemoryKb();
}

int CProcessStats::sampleCpuUsage(qint64 processId)
{
    const quint64 now = backend().wallTime100ns();
    quint64 cpuTime = 0;
    if (!backend().processCpuTime(processId, cpuTime))
        return -1;
    // Dividing by the processor count scales the result to the whole machine: two busy cores out
    // of four read as 50.
    cpuTime /= quint64(qMax(1, getProcessorCount()));

    QMutexLocker lock(&sampleMutex);
    // A zero in either stored value means no earlier sample; this call only records one.
    if (lastCpuTime == 0 || lastWallTime == 0) {
        lastCpuTime = cpuTime;
        lastWallTime = now;
        return -1;
    }
    // When the clock stood still or went back, the stored sample is left unchanged.
    if (now <= lastWallTime)
        return -1;
    const quint64 wall = now - lastWallTime;
    const quint64 cpu = cpuTime >= lastCpuTime ? cpuTime - lastCpuTime : 0;
    lastCpuTime = cpuTime;
    lastWallTime = now;
    // Rounded to nearest: 150 CPU units over 400 wall units give (15000 + 200) / 400 = 38.
    return int((cpu * 100 + wall / 2) / wall);
}

int CProcessStats::getCpuUsage()
{
    const qint64 self = QCoreApplication::applicationPid();
    int sum = 0;
    for (int i = 0; i < 3; ++i)
        sum += sampleCpuUsage(self);
    // Three results of -1 sum to -3, whose third is -1, and that is reported as 0.
    const int average = sum / 3;
    return average == -1 ? 0 : average;
}

void CProcessStats::setBackend(Backend *backend)
{
    activeBackend = backend ? backend : &systemBackend;
}

void CProcessStats::resetSamples()
{
    QMutexLocker lock(&sampleMutex);
    lastCpuTime = 0;
    lastWallTime = 0;
}
