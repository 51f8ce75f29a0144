#pragma once

#include <QtGlobal>

// CPU and memory figures of this process and the machine, for the monitor's
// run samples. Tests replace the system's answers with a double through
// setBackend().
class CProcessStats
{
public:
    class Backend
    {
    public:
        virtual ~Backend() = default;
        // CPU time the process has used, in 100-nanosecond units; false
        // when the process cannot be queried.
        virtual bool processCpuTime(qint64 processId, quint64 &cpuTime100ns) = 0;
        // The wall clock, in 100-nanosecond units.
        virtual quint64 wallTime100ns() = 0;
        virtual int processorCount() = 0;
        virtual quint64 totalPhysicalMemoryKb() = 0;
        virtual quint32 processMemoryKb() = 0;
    };

    // The process's CPU use in percent: three samples averaged, 0 while
    // there is no earlier sample to compare with.
    static int getCpuUsage();
    // Percent of one sample against the previous one, or -1 when the
    // process cannot be queried, there is no earlier sample or no time passed.
    static int sampleCpuUsage(qint64 processId);
    static int getProcessorCount();
    static quint64 getTotalPhysicalMemoryKb();
    // The resident set of this process.
    static quint32 getProcessMemoryKb();

    // Null restores the system's answers. The backend is not owned.
    static void setBackend(Backend *backend);
    // Forgets the previous CPU sample (tests).
    static void resetSamples();
};
