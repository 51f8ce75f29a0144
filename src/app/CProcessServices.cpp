/*
 * Builds and tears down the process-wide objects held by the global data. createGlobalData has to
 * run first, because every later step fetches the global data through CommonFun. openLog ties one
 * writer to one log thread. shutdown ends with closeLog, so the exit line still reaches the file.
 */
#include "CProcessServices.h"

#include "CCrashReport.h"
#include "CGlobalData.h"
#include "CLogFileWriter.h"
#include "CLogManger.h"
#include "CLogThread.h"
#include "CModifyConfigFile.h"
#include "CMonitorLogger.h"
#include "CPassportLoginServer.h"
#include "CServerSettings.h"
#include "CommonFun.h"
#include "PluginManager.h"

#include <QDateTime>
#include <QDir>
#include <QTranslator>

namespace {

// Bounded, so a hanging disk cannot keep the process from ending.
constexpr int kLogStopTimeoutMs = 5000;

} // namespace

void CProcessServices::createGlobalData(const QList<QTranslator *> &translators)
{
    auto *data = new CGlobalData;
    CommonFun::setGlobalData(data);
    // The translators are kept here so that shutdown can release them.
    data->setTranslators(translators);
}

void CProcessServices::openLog()
{
    CGlobalData *data = CommonFun::getGlobalData();
    const QString folder = CCrashReport::defaultLogFolder();
    QDir().mkpath(folder);
    auto *writer = new CLogFileWriter(folder + QLatin1String("/Debug.log"));
    data->setLogFileWriter(writer);
    auto *thread = new CLogThread;
    // The writer is shared: the thread writes through it, and the global data keeps it for
    // closeLog to flush and close.
    thread->setWriter(writer);
    data->setLogThread(thread);
    // The thread is started before the first line is logged, so the start banner goes through it.
    thread->start();
    CLogManger::instance()->log(3, QStringLiteral("main:425"),
                                QStringLiteral("IM启动-------------------------------------------------"));
}

void CProcessServices::createServices()
{
    CGlobalData *data = CommonFun::getGlobalData();
    auto *monitor = new CMonitorLogger;
    data->setMonitorLogger(monitor);
    data->setServerSettings(new CServerSettings);
    // The format gives 17 digits, from the year down to the milliseconds.
    monitor->setTimeStamp(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz")));
    data->setPassportLoginServer(new CPassportLoginServer);
    data->setModifyConfigFile(new CModifyConfigFile);
}

void CProcessServices::shutdown()
{
    // Plug-ins are unloaded first, while the global objects they may use still exist.
    PluginManager::instance()->unloadPlugin();
    CGlobalData *data = CommonFun::getGlobalData();
    const QList<QTranslator *> translators = data->getTranslators();
    for (QTranslator *translator : translators)
        translator->deleteLater();
    CMonitorLogger *monitor = data->getMonitorLogger();
    // The pointer is cleared in the global data before the delete, so a later lookup gets null
    // rather than a deleted object.
    data->setMonitorLogger(nullptr);
    delete monitor;
    // Writes queued during the run (the guide flag, settings) reach their files.
    CommonFun::releaseModifyConfigFile();
    CLogManger::instance()->log(3, QStringLiteral("main:588"),
                                QStringLiteral("IM退出-------------------------------------------------"));
    closeLog();
}

void CProcessServices::closeLog()
{
    CGlobalData *data = CommonFun::getGlobalData();
    // The thread first: closing the file under a running thread would lose
    // the lines still in its queue, this run's last lines among them.
    if (CLogThread *thread = data->getLogThread()) {
        // On timeout only a warning is printed; the file is still flushed and closed.
        if (!thread->stopAndWait(kLogStopTimeoutMs))
            qWarning("OrvaneIM: the log thread did not end in time");
    }
    // Each object is checked for null, so closeLog also runs when openLog never did.
    if (CLogFileWriter *writer = data->getLogFileWriter()) {
        writer->flush();
        writer->close();
    }
}
