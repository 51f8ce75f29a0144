/*
 * Keeps one notice keeper for the whole process. A timer started by startCheck fires slot_timeout
 * every checkMs milliseconds; addNotice and slot_timeout take the same mutex.
 */
#include "CQuiclMsgNoticeMgr.h"

#include <QMutexLocker>

CQuiclMsgNoticeMgr *CQuiclMsgNoticeMgr::instance()
{
    // Lives as long as the process.
    static CQuiclMsgNoticeMgr *manager = new CQuiclMsgNoticeMgr;
    return manager;
}

CQuiclMsgNoticeMgr::CQuiclMsgNoticeMgr()
{
    connect(&m_timer, &QTimer::timeout, this, &CQuiclMsgNoticeMgr::slot_timeout);
}

bool CQuiclMsgNoticeMgr::addNotice(const QString &jid, const MessageData &message)
{
    Q_UNUSED(jid)
    Q_UNUSED(message)
    QMutexLocker lock(&m_mutex);
    return true;
}

void CQuiclMsgNoticeMgr::startCheck()
{
    m_timer.start(checkMs);
}

void CQuiclMsgNoticeMgr::slot_timeout()
{
    QMutexLocker lock(&m_mutex);
}
