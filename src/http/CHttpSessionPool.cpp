/*
 * Gives each thread its own pool, made on first use and found through a thread-local pointer,
 * which holds five network managers that share one cookie jar, plus a running list and a waiting
 * list for each of two kinds of session. admit() either counts a session as running or appends it
 * to its kind's waiting list. release() takes a session off its running list and hands back the
 * next waiter of the same kind. That waiter is then on no list at all. forget() removes a session
 * from all four lists.
 */
#include "CHttpSessionPool.h"

#include "CHttpSession.h"

#include <QCoreApplication>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkProxy>
#include <QThread>

namespace {
// Each thread sees its own copy, which stays null until current() first runs on that thread.
thread_local CHttpSessionPool *t_sessionPool = nullptr;
}

CHttpSessionPool::CHttpSessionPool()
    : m_jar(new QNetworkCookieJar(this))
{
    for (int i = 0; i < ManagerCount; ++i) {
        auto *manager = new QNetworkAccessManager(this);
        manager->setCookieJar(m_jar);
        // Setting a jar hands it to the manager; all five share ours.
        m_jar->setParent(this);
        m_managers.append(manager);
    }
}

CHttpSessionPool *CHttpSessionPool::current()
{
    if (t_sessionPool)
        return t_sessionPool;
    // The pool is made without a parent, so its lifetime depends only on the thread check below.
    t_sessionPool = new CHttpSessionPool;
    QThread *thread = QThread::currentThread();
    const QCoreApplication *application = QCoreApplication::instance();
    // The application thread's pool is never deleted. Any other thread's pool, or any thread's
    // pool when no application exists, is freed when that thread finishes.
    if (!application || thread != application->thread()) {
        // Sessions of a thread die with the thread's objects, so its pool may go too.
        CHttpSessionPool *pool = t_sessionPool;
        // A direct connection runs the lambda in the finishing thread itself, where the
        // thread-local is that thread's own. The pointer is cleared only if it still names this
        // pool.
        QObject::connect(thread, &QThread::finished, pool, [pool] {
            if (t_sessionPool == pool)
                t_sessionPool = nullptr;
            delete pool;
        }, Qt::DirectConnection);
    }
    return t_sessionPool;
}

CHttpSessionPool *CHttpSessionPool::existing()
{
    return t_sessionPool;
}

QNetworkAccessManager *CHttpSessionPool::nextManager()
{
    m_index = m_index >= ManagerCount - 1 ? 0 : m_index + 1;
    return m_managers.at(m_index);
}

void CHttpSessionPool::setProxy(const QNetworkProxy &proxy)
{
    for (QNetworkAccessManager *manager : qAsConst(m_managers))
        manager->setProxy(proxy);
}

int CHttpSessionPool::kindOf(short resourceType)
{
    // Only type 15 maps to list 1; every other type, 0 included, shares list 0.
    return resourceType == SeparateResourceType ? 1 : 0;
}

bool CHttpSessionPool::admit(CHttpSession *session)
{
    const int kind = kindOf(session->getResourceType());
    // The separate kind has its own small limit and never enters the general
    // list, but it is still held back while the general list is full.
    const bool separateFull = kind == 1 && m_running[1].size() >= SeparateRunningLimit;
    // Example: with 20 general sessions running, a separate-kind session waits even if fewer than
    // 6 of its kind run. With 6 of its kind running, it waits even though the general list has
    // room.
    if (separateFull || m_running[0].size() >= RunningLimit) {
        m_waiting[kind].append(session);
        return false;
    }
    m_running[kind].append(session);
    return true;
}

CHttpSession *CHttpSessionPool::release(CHttpSession *session)
{
    const int kind = kindOf(session->getResourceType());
    // Releasing a session that was not running changes no running list but still pops a waiter.
    m_running[kind].removeAll(session);
    return m_waiting[kind].isEmpty() ? nullptr : m_waiting[kind].takeFirst();
}

void CHttpSessionPool::forget(CHttpSession *session)
{
    for (int kind = 0; kind < 2; ++kind) {
        m_running[kind].removeAll(session);
        m_waiting[kind].removeAll(session);
    }
}

int CHttpSessionPool::runningCount(short resourceType) const
{
    return m_running[kindOf(resourceType)].size();
}

int CHttpSessionPool::waitingCount(short resourceType) const
{
    return m_waiting[kindOf(resourceType)].size();
}

bool CHttpSessionPool::isWaiting(const CHttpSession *session) const
{
    // contains() needs the non-const pointer type; nothing is modified.
    return m_waiting[0].contains(const_cast<CHttpSession *>(session))
        || m_waiting[1].contains(const_cast<CHttpSession *>(session));
}
