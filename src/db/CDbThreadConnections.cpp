#include "CDbThreadConnections.h"

#include "CDbStatementCache.h"
#include "CLogManger.h"

#include <QCoreApplication>
#include <QSqlError>
#include <QThread>

#include <vector>

namespace {

const QString dbThreadConnectionsDriver = QStringLiteral("QSQLITE");

// What the calling thread has to tell the connection sets when it ends.
struct DbThreadConnectionsGuard
{
    std::vector<const void *> watchedBy;
    std::vector<std::function<void()>> onEnd;
    ~DbThreadConnectionsGuard()
    {
        for (const auto &ended : onEnd)
            ended();
    }
};

DbThreadConnectionsGuard &dbThreadConnectionsGuard()
{
    static thread_local DbThreadConnectionsGuard guard;
    return guard;
}

} // namespace

CDbThreadConnections::CDbThreadConnections(const QString &mainName, const QString &connectOptions,
                                           const OpenedHook &opened)
    : m_mainName(mainName)
    , m_options(connectOptions)
    , m_opened(opened)
{
}

QSqlDatabase &CDbThreadConnections::addMain()
{
    closeAll();
    QMutexLocker locker(&m_mutex);
    m_main = QSqlDatabase::addDatabase(dbThreadConnectionsDriver, m_mainName);
    m_mainThread = QThread::currentThreadId();
    locker.unlock();
    watchThread();
    return m_main;
}

bool CDbThreadConnections::openMain(const QString &filePath)
{
    QMutexLocker locker(&m_mutex);
    m_main.setDatabaseName(filePath);
    m_main.setConnectOptions(m_options);
    if (!m_main.open())
        return false;
    CDbStatementCache::enable(m_main);
    if (m_opened)
        m_opened(m_main);
    m_filePath = filePath;
    return true;
}

QSqlDatabase CDbThreadConnections::connection()
{
    const Qt::HANDLE thread = QThread::currentThreadId();
    QSqlDatabase result;
    {
        QMutexLocker locker(&m_mutex);
        if (thread == m_mainThread)
            return m_main;
        if (QSqlDatabase *own = m_own.value(thread))
            return *own;
        if (m_filePath.isEmpty())
            return QSqlDatabase();
        const QString name = QStringLiteral("%1_thread_%2_%3")
                                 .arg(m_mainName, QString::number(reinterpret_cast<quintptr>(thread), 16))
                                 .arg(++m_count);
        auto *own = new QSqlDatabase(QSqlDatabase::addDatabase(dbThreadConnectionsDriver, name));
        own->setDatabaseName(m_filePath);
        own->setConnectOptions(m_options);
        if (!own->open()) {
            LOG_ERROR << m_mainName << "::getDataBase(),ERROR:thread connection failed.name=" << name
                      << "，数据库错误:" << own->lastError().text();
            dropConnection(*own);
            delete own;
            return QSqlDatabase();
        }
        CDbStatementCache::enable(*own);
        if (m_opened)
            m_opened(*own);
        m_own.insert(thread, own);
        result = *own;
    }
    watchThread();
    return result;
}

void CDbThreadConnections::closeAll()
{
    QMutexLocker locker(&m_mutex);
    for (Qt::HANDLE thread : m_own.keys())
        dropOwnLocked(thread);
    dropConnection(m_main);
    m_mainThread = nullptr;
    m_filePath.clear();
}

void CDbThreadConnections::threadEnded(Qt::HANDLE thread)
{
    QMutexLocker locker(&m_mutex);
    dropOwnLocked(thread);
    // The named connection stays open for the threads that come later; only
    // the ended thread's claim on it goes.
    if (m_mainThread == thread)
        m_mainThread = nullptr;
}

void CDbThreadConnections::dropOwnLocked(Qt::HANDLE thread)
{
    if (QSqlDatabase *own = m_own.take(thread)) {
        dropConnection(*own);
        delete own;
    }
}

// A thread id can be reused by a later thread, so nothing stays under the id
// of a thread that has ended, whichever way the thread was started.
void CDbThreadConnections::watchThread()
{
    // The application's thread ends with the process, when nothing is left
    // to clean up.
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && application->thread() == QThread::currentThread())
        return;
    DbThreadConnectionsGuard &guard = dbThreadConnectionsGuard();
    for (const void *watcher : guard.watchedBy) {
        if (watcher == this)
            return;
    }
    guard.watchedBy.push_back(this);
    const Qt::HANDLE id = QThread::currentThreadId();
    guard.onEnd.push_back([this, id] { threadEnded(id); });
    // A QThread's waiters wake before its thread-local data is gone.
    if (QThread *thread = QThread::currentThread())
        QObject::connect(thread, &QThread::finished, [this, id] { threadEnded(id); });
}

// Our handle goes before the name leaves Qt's registry, so no live handle
// keeps the removed connection's driver.
void CDbThreadConnections::dropConnection(QSqlDatabase &connection)
{
    const QString name = connection.connectionName();
    if (name.isEmpty())
        return;
    CDbStatementCache::forget(name);
    connection.close();
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}
