#include "SystemProbes.h"

#include "CDiskSpace.h"
#include "CLogManger.h"
#include "CProcessStats.h"
#include "CScreenDpi.h"

int getCpuUsage()
{
    return CProcessStats::getCpuUsage();
}

int sampleCpuUsage(int processId)
{
    return CProcessStats::sampleCpuUsage(processId);
}

int getProcessorCount()
{
    return CProcessStats::getProcessorCount();
}

quint64 getTotalPhysicalMemoryKb()
{
    return CProcessStats::getTotalPhysicalMemoryKb();
}

quint32 getProcessMemoryKb()
{
    return CProcessStats::getProcessMemoryKb();
}

qint64 getDiskFreeMb(const QString &path)
{
    const std::optional<qint64> bytes = CDiskSpace::freeBytes(path);
    if (!bytes) {
        // Callers rely on the customary answer, which reads as plenty of
        // room; the log is where the failed query stays visible.
        LOG_WARN << "getDiskFreeMb ERROR,free space unknown,path=" << path;
        return kUnknownDiskFreeMb;
    }
    return *bytes / 1024 / 1024;
}

int getScreenLogicalDpi()
{
    return CScreenDpi::logicalDpi();
}
