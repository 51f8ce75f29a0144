#include "CDBCheckThread.h"

#include "CDBFileCheck.h"

#include <QFileInfo>

CDBCheckThread::CDBCheckThread(QObject *parent)
    : QThread(parent)
{
    // Deleted by the event loop of the thread the object lives in, once the
    // check's thread has really ended, never from inside that thread.
    connect(this, &QThread::finished, this, &QObject::deleteLater);
}

CDBCheckThread::~CDBCheckThread()
{
    // A parent that goes first must not pull the object from under a running
    // check.
    wait();
}

void CDBCheckThread::startCheck(const QString &dataFolder, const QString &agentFolder)
{
    // The folders are read by the running thread; they never change under it.
    if (m_started) {
        return;
    }
    m_started = true;
    m_dataFolder = dataFolder;
    m_agentFolder = agentFolder;
    start();
}

void CDBCheckThread::run()
{
    int result = ResultSound;
    const QString localPath = QFileInfo(m_dataFolder + QStringLiteral("/localDataNew.db")).absoluteFilePath();
    if (!CDBFileCheck::isFileSound(QStringLiteral("my_sql_db_check"), localPath)) {
        result |= ResultLocalDamaged;
    }
    if (!m_agentFolder.isEmpty()) {
        const QString agentPath = QFileInfo(m_dataFolder + QLatin1Char('/') + m_agentFolder
                                            + QStringLiteral("/agentDataNew.db"))
                                      .absoluteFilePath();
        if (!CDBFileCheck::isFileSound(QStringLiteral("my_sql_agentdb_check"), agentPath)) {
            result |= ResultAgentDamaged;
        }
    }
    emit signal_dbCheckResult(result);
}
