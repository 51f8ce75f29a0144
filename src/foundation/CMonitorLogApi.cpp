/*
 * Forwards every monitor call to one CMonitorLogger, chosen when the singleton front end is first
 * built. It uses the logger that the global data object publishes, or otherwise a new one it
 * creates itself. Most calls run straight through on the calling thread. Only addHttpLog moves to
 * the logger's thread when it is called from another one.
 */
#include "CMonitorLogApi.h"

#include "CGlobalData.h"
#include "CMonitorLogger.h"

#include <QThread>

namespace {

CMonitorLogger *publishedOrOwnLogger()
{
    CGlobalData *data = CGlobalData::instance();
    // A null global data object and a missing logger both lead to a freshly created logger.
    CMonitorLogger *logger = data ? data->getMonitorLogger() : nullptr;
    // Never deleted, like the front end itself.
    return logger ? logger : new CMonitorLogger;
}

} // namespace

CMonitorLogApi::CMonitorLogApi()
    : m_logger(publishedOrOwnLogger())
{
}

CMonitorLogApi *CMonitorLogApi::instance()
{
    // The function-local static is initialised once, and C++11 rules make that initialisation
    // thread-safe. It is never deleted, so the pointer stays valid until exit.
    static CMonitorLogApi *api = new CMonitorLogApi;
    return api;
}

void CMonitorLogApi::setSecondSystemText(const QString &text)
{
    m_logger->setSecondSystemText(text);
}

void CMonitorLogApi::setSN(const QString &sn)
{
    m_logger->setSN(sn);
}

void CMonitorLogApi::setQueueFolderName(const QString &name)
{
    m_logger->setQueueFolderName(name);
}

void CMonitorLogApi::setSecondRunText(const QString &text)
{
    m_logger->setSecondRunText(text);
}

void CMonitorLogApi::setExitTime(const QString &time)
{
    m_logger->setExitTime(time);
}

void CMonitorLogApi::setEnabled(bool enabled)
{
    m_logger->setEnabled(enabled);
}

void CMonitorLogApi::uploadSystemData()
{
    m_logger->uploadSystemData();
}

void CMonitorLogApi::addHttpLog(const HttpMonitorData &record)
{
    // An API worker may run on a thread of its own; its records join the
    // batch on the logger's thread, which the logger's state belongs to.
    if (QThread::currentThread() != m_logger->thread()) {
        // The lambda captures the pointer and a copy of the record by value, because the caller's
        // reference may be gone before the queued call runs.
        CMonitorLogger *logger = m_logger;
        QMetaObject::invokeMethod(logger, [logger, record] { logger->addHttpLog(record); }, Qt::QueuedConnection);
        return;
    }
    m_logger->addHttpLog(record);
}

void CMonitorLogApi::addPerfLog(const CMonitorPerfData &record)
{
    m_logger->addPerfLog(record);
}

void CMonitorLogApi::addCrashLog(const CMonitorCrashData &record)
{
    m_logger->addCrashLog(record);
}

void CMonitorLogApi::addCustomLog(const CMonitorCustomData &record)
{
    m_logger->addCustomLog(record);
}

void CMonitorLogApi::flushAll()
{
    m_logger->flushAll();
}
