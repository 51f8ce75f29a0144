/*
 * Stores three sign-on cookie values behind one read-write lock, so getters take the shared lock
 * and setters the exclusive one. Empty writes are dropped before any lock is taken, and the
 * refresh and overdue handlers only log.
 */
#include "CPassportLoginServer.h"

#include "CLogManger.h"

CPassportLoginServer::CPassportLoginServer(QObject *parent)
    : QObject(parent)
{
}

QString CPassportLoginServer::getImAuthId() const
{
    return read(m_imAuthId);
}

QString CPassportLoginServer::getIMTGC() const
{
    return read(m_imTgc);
}

QString CPassportLoginServer::getImIdsRMe() const
{
    return read(m_imIdsRMe);
}

void CPassportLoginServer::setImAuthId(const QString &value)
{
    store(m_imAuthId, value);
}

void CPassportLoginServer::setIMTGC(const QString &value)
{
    store(m_imTgc, value);
}

void CPassportLoginServer::setImIdsRMe(const QString &value)
{
    store(m_imIdsRMe, value);
}

QString CPassportLoginServer::read(const QString &member) const
{
    QReadLocker locker(&m_lock);
    // The copy is made while the read lock is still held, so a reader never sees a value that is
    // only partly written.
    return member;
}

void CPassportLoginServer::store(QString &member, const QString &value)
{
    // Returning before the lock means an empty value neither waits for readers nor replaces the
    // stored one.
    if (value.isEmpty())
        return;
    QWriteLocker locker(&m_lock);
    member = value;
}

void CPassportLoginServer::ManualRefreshAuthID()
{
    LOG_DEBUG << "ManualRefreshAuthID authid =" << stateText(getImAuthId()) << ", TGC = " << stateText(getIMTGC())
              << ",ids_r = " << stateText(getImIdsRMe());
    LOG_DEBUG << "CPassportLoginServer::ManualRefreshAuthID return direct.";
}

void CPassportLoginServer::UserOverdue()
{
    LOG_DEBUG << "CPassportLoginServer::UserOverdue return direct.";
}

QString CPassportLoginServer::stateText(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("unset") : QStringLiteral("set");
}
