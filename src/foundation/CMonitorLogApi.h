#pragma once

#include <QString>

class CMonitorCrashData;
class CMonitorCustomData;
class CMonitorLogger;
class CMonitorPerfData;
class HttpMonitorData;

// The monitor log's front end: every caller reaches the process's
// CMonitorLogger through it. It serves the logger that the global data
// object holds when the front end is first used; before start-up has stored
// one it makes a logger of its own and keeps it for the rest of the process.
// GUI thread only, but for addHttpLog, which any thread may call.
class CMonitorLogApi
{
public:
    static CMonitorLogApi *instance();

    CMonitorLogger *getLogger() const { return m_logger; }

    void setSecondSystemText(const QString &text);
    void setSN(const QString &sn);
    void setQueueFolderName(const QString &name);
    void setSecondRunText(const QString &text);
    void setExitTime(const QString &time);
    void setEnabled(bool enabled);
    void uploadSystemData();
    void addHttpLog(const HttpMonitorData &record);
    void addPerfLog(const CMonitorPerfData &record);
    void addCrashLog(const CMonitorCrashData &record);
    void addCustomLog(const CMonitorCustomData &record);
    void flushAll();

private:
    CMonitorLogApi();
    CMonitorLogApi(const CMonitorLogApi &) = delete;
    CMonitorLogApi &operator=(const CMonitorLogApi &) = delete;

    CMonitorLogger *m_logger;
};
