#include "DBConnection.h"

#include "CAllUserInfoDB.h"
#include "CDbStatementCache.h"
#include "CGlobalData.h"
#include "CLogManger.h"
#include "COldFileCopy.h"
#include "CProductPaths.h"
#include "CommonFun.h"
#include "DBSchema.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>

#include <atomic>

namespace {

const QString dbConnectionDriver = QStringLiteral("QSQLITE");
const QString dbConnectionMainName = QStringLiteral("OrvaneIM");
const QString dbConnectionWorkerNames[] = {QStringLiteral("OrvaneIMThread_ChatMsgMgr"),
                                           QStringLiteral("OrvaneIMThread_Protobuffer")};
constexpr int dbConnectionWorkerCount = 2;
// Several connections write the same file; a writer waits for the lock
// instead of failing at once with "database is locked".
const QString dbConnectionOptions = QStringLiteral("QSQLITE_BUSY_TIMEOUT=5000");
// Tables whose rows the schema writes by itself or that the older file also
// carries: rows there do not make a fresh file worth keeping over the copy.
const COldFileCopy dbConnectionOldFileCopy("DB::initByUserName",
                                           {QStringLiteral("loginInfo"), QStringLiteral("last_time"),
                                            QStringLiteral("dingmsglasttime")});

// The connection objects live for the whole process (the global data keeps
// pointers to them) and are never destroyed, so no driver is torn down after
// its plug-in is gone at exit.
struct DBConnectionState
{
    QMutex mutex;
    QSqlDatabase main;
    QSqlDatabase workers[dbConnectionWorkerCount];
    std::atomic<Qt::HANDLE> mainThread{nullptr};
    Qt::HANDLE workerThreads[dbConnectionWorkerCount] = {nullptr, nullptr};
    QString filePath; // the open user's file; empty while closed
    QHash<Qt::HANDLE, QSqlDatabase *> ownConnections;
    quint64 connectionCount = 0;
};

DBConnectionState &dbConnectionState()
{
    static DBConnectionState *state = new DBConnectionState;
    return *state;
}

CGlobalData *dbConnectionGlobal()
{
    return CommonFun::getGlobalData();
}

// Releases our handle before the name leaves Qt's registry, so no live
// handle keeps the closed connection's driver.
void dbConnectionDrop(QSqlDatabase &connection)
{
    const QString name = connection.connectionName();
    if (name.isEmpty())
        return;
    if (CGlobalData *global = dbConnectionGlobal())
        global->takeThreadDatabase(name);
    CDbStatementCache::forget(name);
    connection.close();
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

bool dbConnectionOpen(QSqlDatabase &connection, const QString &filePath)
{
    connection.setDatabaseName(filePath);
    connection.setConnectOptions(dbConnectionOptions);
    if (!connection.open())
        return false;
    // NORMAL keeps the file consistent on power loss; OFF would not.
    QSqlQuery(connection).exec(QStringLiteral("PRAGMA synchronous = NORMAL"));
    CDbStatementCache::enable(connection);
    return true;
}

QString dbConnectionThreadTag(Qt::HANDLE thread)
{
    return QString::number(reinterpret_cast<quintptr>(thread), 16);
}

// Under the state's lock.
void dbConnectionDropOwnLocked(DBConnectionState &state, Qt::HANDLE thread)
{
    if (QSqlDatabase *connection = state.ownConnections.take(thread)) {
        dbConnectionDrop(*connection);
        delete connection;
    }
}

void dbConnectionDropOwn(Qt::HANDLE thread)
{
    DBConnectionState &state = dbConnectionState();
    QMutexLocker locker(&state.mutex);
    dbConnectionDropOwnLocked(state, thread);
}

// A thread id can be reused by a later thread, so nothing stays registered
// under the id of a thread that has ended.
void dbConnectionThreadEnded(Qt::HANDLE thread)
{
    DBConnectionState &state = dbConnectionState();
    QMutexLocker locker(&state.mutex);
    dbConnectionDropOwnLocked(state, thread);
    for (int slot = 0; slot < dbConnectionWorkerCount; ++slot) {
        if (state.workerThreads[slot] == thread) {
            state.workerThreads[slot] = nullptr;
            dbConnectionDrop(state.workers[slot]);
        }
    }
    // The main connection stays open for the threads that come later; only
    // the ended thread's claim on it goes.
    if (state.mainThread == thread) {
        state.mainThread = nullptr;
        if (CGlobalData *global = dbConnectionGlobal())
            global->takeThreadDatabase(dbConnectionMainName);
    }
}

// Ends the thread's own connection with the thread, whichever way the
// thread was started.
struct DBConnectionThreadGuard
{
    ~DBConnectionThreadGuard() { dbConnectionThreadEnded(QThread::currentThreadId()); }
};

void dbConnectionWatchThread()
{
    // The application's thread ends with the process, when there is nothing
    // left to clean up and the global data may be gone already.
    const QCoreApplication *application = QCoreApplication::instance();
    if (application && application->thread() == QThread::currentThread())
        return;
    static thread_local DBConnectionThreadGuard guard;
    static thread_local bool watched = false;
    (void)guard;
    if (watched)
        return;
    watched = true;
    if (QThread *thread = QThread::currentThread()) {
        const Qt::HANDLE id = QThread::currentThreadId();
        // A QThread's waiters wake before its thread-local data is gone.
        QObject::connect(thread, &QThread::finished, [id] { dbConnectionThreadEnded(id); });
    }
}

// A connection of the calling thread's own, made on its first use while a
// user is open.
QSqlDatabase dbConnectionOwn()
{
    DBConnectionState &state = dbConnectionState();
    CGlobalData *global = dbConnectionGlobal();
    const Qt::HANDLE thread = QThread::currentThreadId();
    QSqlDatabase own;
    {
        QMutexLocker locker(&state.mutex);
        if (QSqlDatabase *connection = state.ownConnections.value(thread))
            return *connection;
        if (!global || state.filePath.isEmpty() || !state.main.isOpen())
            return QSqlDatabase();
        const QString name = QStringLiteral("OrvaneIM_thread_%1_%2")
                                 .arg(dbConnectionThreadTag(thread))
                                 .arg(++state.connectionCount);
        auto *connection = new QSqlDatabase(QSqlDatabase::addDatabase(dbConnectionDriver, name));
        if (!dbConnectionOpen(*connection, state.filePath)) {
            LOG_ERROR << "DB::getDataBase(),ERROR:thread connection failed.name=" << name << "，数据库错误:"
                      << connection->lastError().text() << "\n";
            dbConnectionDrop(*connection);
            delete connection;
            return QSqlDatabase();
        }
        state.ownConnections.insert(thread, connection);
        global->addThreadDatabase(connection);
        own = *connection;
    }
    dbConnectionWatchThread();
    return own;
}

bool dbConnectionPrepareFile(const QString &userFolder, const QString &filePath, bool create)
{
    if (!create)
        return QFileInfo::exists(userFolder) && QFileInfo::exists(filePath);
    if (!QDir().mkpath(userFolder))
        return false;
    if (QFileInfo::exists(filePath))
        return true;
    QFile file(filePath);
    return file.open(QIODevice::WriteOnly);
}

int dbConnectionWorkerSlot(const QString &connectionName)
{
    for (int slot = 0; slot < dbConnectionWorkerCount; ++slot) {
        if (dbConnectionWorkerNames[slot] == connectionName)
            return slot;
    }
    return -1;
}

QString dbConnectionUserFolder(const QString &userName, const QString &dataRoot)
{
    const QString root = dataRoot.isEmpty() ? CProductPaths::getDataFolderRoot() : dataRoot;
    return root + QLatin1Char('/') + userName;
}

} // namespace

namespace DB {

QString userDataBasePath(const QString &userName, const QString &dataRoot)
{
    return QFileInfo(dbConnectionUserFolder(userName, dataRoot) + QStringLiteral("/localDataNew.db"))
        .absoluteFilePath();
}

QString userOldDataBasePath(const QString &userName, const QString &dataRoot)
{
    return QFileInfo(dbConnectionUserFolder(userName, dataRoot) + QStringLiteral("/localData.db"))
        .absoluteFilePath();
}

bool initByUserName(const QString &userName, const QString &dataRoot, bool create)
{
    CGlobalData *global = dbConnectionGlobal();
    if (!global)
        return false;
    DBConnectionState &state = dbConnectionState();
    // A new user closes everything of the one before; a first opening leaves
    // the other files (the account index) alone.
    if (state.main.isOpen())
        closeAllDataBase();

    QMutexLocker locker(&state.mutex);
    dbConnectionDrop(state.main); // what a failed opening left behind
    state.main = QSqlDatabase::addDatabase(dbConnectionDriver, dbConnectionMainName);
    state.mainThread = QThread::currentThreadId();
    global->addThreadDatabase(&state.main);
    global->setLocalDatabase(&state.main);
    dbConnectionWatchThread();

    const QString userFolder = dbConnectionUserFolder(userName, dataRoot);
    const QString filePath = userDataBasePath(userName, dataRoot);
    const bool copied = dbConnectionOldFileCopy.copy(userOldDataBasePath(userName, dataRoot), filePath);
    if (!dbConnectionPrepareFile(userFolder, filePath, create) || !dbConnectionOpen(state.main, filePath))
        return false;
    state.filePath = filePath;

    if (copied)
        updateOldDBData(state.main);
    if (create)
        createTables(state.main);
    else
        createLoginInfoTable(state.main);
    return true;
}

bool initThreadDataBase(const QString &userName, const QString &dataRoot, const QString &connectionName)
{
    const int slot = dbConnectionWorkerSlot(connectionName);
    CGlobalData *global = dbConnectionGlobal();
    if (slot < 0 || !global)
        return false;
    // A worker connection supersedes one made for this thread on demand.
    dbConnectionDropOwn(QThread::currentThreadId());

    DBConnectionState &state = dbConnectionState();
    QMutexLocker locker(&state.mutex);
    dbConnectionDrop(state.workers[slot]);
    QSqlDatabase connection = QSqlDatabase::addDatabase(dbConnectionDriver, connectionName);
    if (!dbConnectionOpen(connection, userDataBasePath(userName, dataRoot))) {
        connection = QSqlDatabase();
        QSqlDatabase::removeDatabase(connectionName);
        return false;
    }
    state.workers[slot] = connection;
    state.workerThreads[slot] = QThread::currentThreadId();
    global->addThreadDatabase(&state.workers[slot]);
    dbConnectionWatchThread();
    return true;
}

QSqlDatabase getDataBase()
{
    CGlobalData *global = dbConnectionGlobal();
    if (!global)
        return QSqlDatabase();
    QSqlDatabase *registered = global->getThreadDatabase();
    QSqlDatabase *main = global->getLocalDatabase();
    // The main connection belongs to the thread that opened it; any other
    // thread that the global data sends there gets its own instead.
    if (registered && (registered != main || dbConnectionState().mainThread == QThread::currentThreadId()))
        return *registered;
    return dbConnectionOwn();
}

void closeAllDataBase()
{
    CAllUserInfoDB::closeDataBase();
    DBConnectionState &state = dbConnectionState();
    {
        QMutexLocker locker(&state.mutex);
        dbConnectionDrop(state.main);
        state.mainThread = nullptr;
        state.filePath.clear();
        if (CGlobalData *global = dbConnectionGlobal())
            global->setLocalDatabase(nullptr);
        for (Qt::HANDLE thread : state.ownConnections.keys())
            dbConnectionDropOwnLocked(state, thread);
    }
    closeThreadDataBase();
}

void closeThreadDataBase()
{
    DBConnectionState &state = dbConnectionState();
    QMutexLocker locker(&state.mutex);
    for (int slot = 0; slot < dbConnectionWorkerCount; ++slot) {
        dbConnectionDrop(state.workers[slot]);
        state.workerThreads[slot] = nullptr;
    }
}

bool isAgentTableCreated(const QString &name)
{
    CGlobalData *global = dbConnectionGlobal();
    return global && global->isAgentTableCreated(name);
}

void addCreatedAgentTable(const QString &name)
{
    if (CGlobalData *global = dbConnectionGlobal())
        global->addCreatedAgentTable(name);
}

} // namespace DB
