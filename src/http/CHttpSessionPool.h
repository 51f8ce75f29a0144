#pragma once

#include <QList>
#include <QObject>

class CHttpSession;
class QNetworkAccessManager;
class QNetworkCookieJar;
class QNetworkProxy;

// The network managers, their shared cookie jar and the admission queue of
// the sessions of one thread. Network managers and their replies belong to
// the thread that made them, so every thread that sends gets a pool of its
// own instead of sharing one: no lock is needed and no manager is ever
// touched from a foreign thread. The GUI thread's pool lives until the
// process ends; another thread's pool is freed when that thread finishes.
class CHttpSessionPool : public QObject
{
    Q_OBJECT

public:
    static constexpr int ManagerCount = 5;
    // Sessions of the general kind that may run at once.
    static constexpr int RunningLimit = 20;
    // The one resource type with lists of its own, and how many of it run at once.
    static constexpr short SeparateResourceType = 15;
    static constexpr int SeparateRunningLimit = 6;

    // The calling thread's pool, made on first use.
    static CHttpSessionPool *current();
    // The calling thread's pool, or null when it has none yet.
    static CHttpSessionPool *existing();

    // The managers in turn: the first call gives the second manager, the
    // fifth call the first.
    QNetworkAccessManager *nextManager();
    QNetworkCookieJar *cookieJar() const { return m_jar; }
    void setProxy(const QNetworkProxy &proxy);

    // Admission: true when the session may send now (it is then counted as
    // running), false when it was put at the end of its kind's waiting list.
    bool admit(CHttpSession *session);
    // Takes the session off the running list; returns the first session
    // waiting in the same kind's list, taken off that list, or null.
    CHttpSession *release(CHttpSession *session);
    // Forgets the session wherever it stands; for a session that goes away.
    void forget(CHttpSession *session);

    int runningCount(short resourceType) const;
    int waitingCount(short resourceType) const;
    bool isWaiting(const CHttpSession *session) const;

private:
    CHttpSessionPool();
    static int kindOf(short resourceType);

    QNetworkCookieJar *m_jar;
    QList<QNetworkAccessManager *> m_managers;
    int m_index = 0;
    // Index 0: the general kind; index 1: the separate resource type.
    QList<CHttpSession *> m_running[2];
    QList<CHttpSession *> m_waiting[2];
};
