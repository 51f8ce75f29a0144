/*
 * Records what a CApplicationManager announces and reads back its state in forms a test can
 * compare as strings. ApplicationManagerProbe turns each announced signal into a text line and
 * notes the thread that emitted it. Its mutex lets the manager's thread append while the test's
 * thread reads copies. applicationTreeLines flattens the manager's parent/child tree breadth-first
 * into sorted lines. storedApplicationRows renders the database rows in a fixed order.
 * drainManagerThread waits until work already posted to the manager's thread has run, which a test
 * needs before reading the probe or the tree.
 */
#pragma once

#include "CApplicationManager.h"
#include "DBAppNumber.h"
#include "MainSignalSender.h"

#include <QMutex>
#include <QMutexLocker>
#include <QSet>
#include <QStringList>
#include <QThread>

#include <algorithm>

// Writes down what a manager announces, as it is emitted and on the thread
// that emits it: "update a1", "delete a2", "service a1", "rootTip",
// "tree root", "fail", "result a1 1 ok".
class ApplicationManagerProbe
{
public:
    explicit ApplicationManagerProbe(CApplicationManager *manager)
    {
        using M = CApplicationManager;
        // Direct connections run each lambda at once on the thread that emits, so m_threads holds
        // the emitting thread even when it is not the manager's own thread.
        const auto direct = Qt::DirectConnection;
        // Each connection is kept for the destructor. The manager is the context object, so Qt
        // also drops these lambdas if the manager dies first.
        m_connections << QObject::connect(manager, &M::signal_notifyUpdateApplication, manager,
                                          [this](const CApplicationData &app) { add("update " + app.appCode); },
                                          direct)
                      << QObject::connect(manager, &M::signal_notifyDeleteApplication, manager,
                                          [this](const QString &code) { add("delete " + code); }, direct)
                      << QObject::connect(manager, &M::signal_subServiceNum, manager,
                                          [this](const CServiceNumData &service) {
                                              add("service " + service.iServiceCode);
                                          },
                                          direct)
                      << QObject::connect(
                             manager, &M::signal_notifyAddApplication, manager,
                             [this](const QString &root, const QMultiMap<QString, CApplicationData> &) {
                                 // Only the root code is recorded; the map of applications is
                                 // ignored, so "tree" lines show which roots were announced, not
                                 // what they held.
                                 add("tree " + root);
                             },
                             direct)
                      << QObject::connect(manager, &M::signal_notifyGetMyAPPFail, manager,
                                          [this] { add(QStringLiteral("fail")); }, direct)
                      << QObject::connect(manager, &M::signal_NotifyApplicationOperationResult, manager,
                                          [this](const QString &code, int type, bool ok) {
                                              // Example: code a1, type 1 and success true give
                                              // "result a1 1 ok"; the same with false gives
                                              // "result a1 1 failed".
                                              add(QStringLiteral("result %1 %2 %3")
                                                      .arg(code)
                                                      .arg(type)
                                                      .arg(ok ? "ok" : "failed"));
                                          },
                                          direct)
                      << QObject::connect(MainSignalSender::instance(), &MainSignalSender::signal_updateRootTip,
                                          manager, [this] { add(QStringLiteral("rootTip")); }, direct);
    }

    // The lambdas capture this, and the manager and MainSignalSender may outlive the probe, so
    // every connection must be cut here.
    ~ApplicationManagerProbe()
    {
        for (const QMetaObject::Connection &connection : qAsConst(m_connections))
            QObject::disconnect(connection);
    }

    // Returns a copy taken under the lock, so the caller can iterate it while the manager's thread
    // keeps appending.
    QStringList lines() const
    {
        QMutexLocker locker(&m_lock);
        return m_lines;
    }
    // Counts exact matches only: count("update a1") does not count "update a10".
    int count(const QString &line) const { return lines().count(line); }
    QSet<QThread *> threads() const
    {
        QMutexLocker locker(&m_lock);
        return m_threads;
    }
    void clear()
    {
        QMutexLocker locker(&m_lock);
        m_lines.clear();
        m_threads.clear();
    }

private:
    // Runs on whichever thread emitted. The lock keeps a line and its thread appended together, so
    // a reader never sees one without the other.
    void add(const QString &line)
    {
        QMutexLocker locker(&m_lock);
        m_lines << line;
        m_threads << QThread::currentThread();
    }

    // Mutable so the const readers can lock it.
    mutable QMutex m_lock;
    QStringList m_lines;
    QSet<QThread *> m_threads;
    QList<QMetaObject::Connection> m_connections;
};

// The manager's tree as lines "parent>child,child" (codes sorted), walked
// from the root's empty parent code.
inline QStringList applicationTreeLines(const CApplicationManager &manager)
{
    QStringList lines;
    // The walk starts from the empty parent code, which is also the first key in seen.
    QStringList queue{QString()};
    QSet<QString> seen;
    while (!queue.isEmpty()) {
        const QString parent = queue.takeFirst();
        // Each parent is expanded once, so a code listed under two parents, or a cycle in the
        // data, cannot loop forever or repeat a line.
        if (seen.contains(parent))
            continue;
        seen.insert(parent);
        QStringList codes;
        for (const CApplicationData &child : manager.getChildApplications(parent))
            codes << child.appCode;
        // Sorting makes the lines independent of the manager's child order. Example: root children
        // b and a give ">a,b"; if a has child c, the next line is "a>c".
        std::sort(codes.begin(), codes.end());
        // A code without children adds no line, but it is still queued and marked seen.
        if (!codes.isEmpty())
            lines << parent + QLatin1Char('>') + codes.join(QLatin1Char(','));
        // Children are queued in sorted order, so lines come out level by level in a fixed order.
        queue << codes;
    }
    return lines;
}

// The stored rows as "code parent d<isdelete> t<istip>", sorted by code.
inline QStringList storedApplicationRows()
{
    QStringList rows;
    // Example: code a1 with parent p and flags 0 and 1 gives "a1 p d0 t1".
    for (const DBApplicationData &row : DBAppNumber::getAllAppNumber())
        rows << QStringLiteral("%1 %2 d%3 t%4").arg(row.appCode, row.parentId).arg(row.isDelete).arg(row.isTip);
    // The code leads each row, so a whole-string sort orders the rows by code whatever order the
    // database returned.
    std::sort(rows.begin(), rows.end());
    return rows;
}

// Waits until the manager's thread has handled everything posted to it
// before this call.
inline void drainManagerThread(CApplicationManager *manager)
{
    // BlockingQueuedConnection posts an empty lambda to the manager's thread and blocks until it
    // has run. That thread handles posted events in order, so everything posted before has run
    // too. Calling this from the manager's own thread would deadlock.
    QMetaObject::invokeMethod(
        manager, [] {}, Qt::BlockingQueuedConnection);
}
