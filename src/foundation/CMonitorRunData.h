#pragma once

#include <QString>

// One run sample of the process: sample time, the logger's second run text
// and exit time, an always empty fourth text, CPU use in percent, the
// machine's physical memory and the process's resident memory in KiB.
class CMonitorRunData
{
public:
    void setSampleTime(const QString &time) { m_sampleTime = time; }
    void setSecondRunText(const QString &text) { m_secondRunText = text; }
    void setExitTime(const QString &time) { m_exitTime = time; }
    void setCpuUsage(const QString &percent) { m_cpuUsage = percent; }
    void setTotalMemoryKb(const QString &kib) { m_totalMemoryKb = kib; }
    void setProcessMemoryKb(const QString &kib) { m_processMemoryKb = kib; }

    QString getSampleTime() const { return m_sampleTime; }
    QString getSecondRunText() const { return m_secondRunText; }
    QString getExitTime() const { return m_exitTime; }
    QString getCpuUsage() const { return m_cpuUsage; }
    QString getTotalMemoryKb() const { return m_totalMemoryKb; }
    QString getProcessMemoryKb() const { return m_processMemoryKb; }

    // The seven texts joined with "|".
    QString toText() const;

private:
    QString m_sampleTime;
    QString m_secondRunText;
    QString m_exitTime;
    QString m_reserved;
    QString m_cpuUsage;
    QString m_totalMemoryKb;
    QString m_processMemoryKb;
};
