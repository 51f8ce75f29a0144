#include "CDbThreadConnections.h"

#include "CDbStatementCache.h"
#include "CLogManger.h"
#include "CProductPaths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <vector>

namespace {

const QString dbThreadConnectionsDriver = QStringLiteral("QSQLITE");
// Several connections write the same file; a writer waits for the lock
// instead of failing at once with "database is locked".
const QString dbThreadConnectionsOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");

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

CDbThreadConnections::CDbThreadConnections(const QString &mainName, const Registry &registry)
    : m_mainName(mainName)
    , m_registry(registry)
{
}

QString CDbThreadConnections::userFolder(const QString &userName, const QString &dataRoot)
{
    const QString root = dataRoot.isEmpty() ? CProductPaths::getDataFolderRoot() : dataRoot;
    return root + QLatin1Char('/') + userName;
}

bool CDbThreadConnections::prepareFile(const QString &userFolder, const QString &filePath)
{
    if (!QDir().mkpath(userFolder))
        return false;
    if (QFileInfo::exists(filePath))
        return true;
    QFile file(filePath);
    return file.open(QIODevice::WriteOnly);
}

bool CDbThreadConnections::open(QSqlDatabase &connection, const QString &filePath) const
{
    connection.setDatabaseName(filePath);
    connection.setConnectOptions(dbThreadConnectionsOptions);
    if (!connection.open())
        return false;
    QSqlQuery(connection).exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    CDbStatementCache::enable(connection);
    return true;
}

QSqlDatabase &CDbThreadConnections::addMain()
{
    closeAll();
    QMutexLocker locker(&m_mutex);
    m_main = QSqlDatabase::addDatabase(dbThreadConnectionsDriver, m_mainName);
    m_mainThread = QThread::currentThreadId();
    if (m_registry.added)
        m_registry.added(&m_main);
    locker.unlock();
    watchThread();
    return m_main;
}

bool CDbThreadConnections::openMain(const QString &filePath)
{
    QMutexLocker locker(&m_mutex);
    if (!open(m_main, filePath))
        return false;
    m_filePath = filePath;
    return true;
}

bool CDbThreadConnections::isMainThread() const
{
    QMutexLocker locker(&m_mutex);
    return m_mainThread == QThread::currentThreadId();
}

bool CDbThreadConnections::openNamed(const QString &name, const QString &filePath)
{
    const Qt::HANDLE thread = QThread::currentThreadId();
    {
        QMutexLocker locker(&m_mutex);
        // A named connection supersedes one made for this thread on demand.
        if (QSqlDatabase *own = m_own.take(thread)) {
            dropConnection(*own);
            delete own;
        }
        dropNamedLocked(name);
        auto *connection = new QSqlDatabase(QSqlDatabase::addDatabase(dbThreadConnectionsDriver, name));
        if (!open(*connection, filePath)) {
            dropConnection(*connection);
            delete connection;
            return false;
        }
        m_named.insert(name, Named{ connection, thread });
        if (m_registry.added)
            m_registry.added(connection);
    }
    watchThread();
    return true;
}

void CDbThreadConnections::closeNamed()
{
    QMutexLocker locker(&m_mutex);
    for (const QString &name : m_named.keys())
        dropNamedLocked(name);
}

QSqlDatabase CDbThreadConnections::connection()
{
    const Qt::HANDLE thread = QThread::currentThreadId();
    QSqlDatabase result;
    {
        QMutexLocker locker(&m_mutex);
        if (thread == m_mainThread)
            return m_main;
        for (const Named &named : qAsConst(m_named)) {
            if (named.thread == thread)
                return *named.connection;
        }
        if (QSqlDatabase *own = m_own.value(thread))
            return *own;
        if (m_filePath.isEmpty() || !m_main.isOpen())
            return QSqlDatabase();
        const QString name = QStringLiteral("%1_thread_%2_%3")
                                 .arg(m_mainName, QString::number(reinterpret_cast<quintptr>(thread), 16))
                                 .arg(++m_count);
        auto *own = new QSqlDatabase(QSqlDatabase::addDatabase(dbThreadConnectionsDriver, name));
        if (!open(*own, m_filePath)) {
            LOG_ERROR << m_mainName << "::getDataBase(),ERROR:thread connection failed.name=" << name
                      << "，数据库错误:" << own->lastError().text();
            dropConnection(*own);
            delete own;
            return QSqlDatabase();
        }
        m_own.insert(thread, own);
        if (m_registry.added)
            m_registry.added(own);
        result = *own;
    }
    watchThread();
    return result;
}

void CDbThreadConnections::closeAll()
{
    QMutexLocker locker(&m_mutex);
    for (const QString &name : m_named.keys())
        dropNamedLocked(name);
    for (Qt::HANDLE thread : m_own.keys())
        dropThreadLocked(thread);
    dropConnection(m_main);
    m_mainThread = nullptr;
    m_filePath.clear();
}

void CDbThreadConnections::threadEnded(Qt::HANDLE thread)
{
    QMutexLocker locker(&m_mutex);
    dropThreadLocked(thread);
    // The main connection stays open for the threads that come later; only
    // the ended thread's claim on it goes.
    if (m_mainThread == thread) {
        m_mainThread = nullptr;
        if (m_registry.removed)
            m_registry.removed(m_mainName);
    }
}

// The thread's own connection and the named ones it opened.
void CDbThreadConnections::dropThreadLocked(Qt::HANDLE thread)
{
    if (QSqlDatabase *own = m_own.take(thread)) {
        dropConnection(*own);
        delete own;
    }
    for (auto it = m_named.begin(); it != m_named.end();) {
        if (it->thread == thread) {
            dropConnection(*it->connection);
            delete it->connection;
            it = m_named.erase(it);
        } else {
            ++it;
        }
    }
}

void CDbThreadConnections::dropNamedLocked(const QString &name)
{
    const auto it = m_named.find(name);
    if (it == m_named.end())
        return;
    dropConnection(*it->connection);
    delete it->connection;
    m_named.erase(it);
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
    if (m_registry.removed)
        m_registry.removed(name);
    CDbStatementCache::forget(name);
    connection.close();
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}
