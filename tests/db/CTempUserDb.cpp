/*
 * Implements a test fixture that gives one user's database inside a temporary data root, plus
 * static helpers that reach any SQLite file through a short-lived private connection. The
 * constructor publishes its own global data only when none is set yet, then opens the user's
 * database. The destructor closes every database through DB and withdraws the global data only if
 * it published it. The file helpers all go through tempUserDbWithFile, which opens a uniquely
 * named connection, calls back only when opening succeeded, and removes the connection afterwards.
 */
#include "CTempUserDb.h"

#include "CommonFun.h"
#include "DBConnection.h"

#include <QDir>
#include <QFileInfo>
#include <QSqlQuery>
#include <QThread>

#include <atomic>

namespace {

// Atomic so that helper calls made on different threads still get distinct connection names.
std::atomic<int> tempUserDbConnectionCount{0};

// Calls use with a connection to the file that is gone again afterwards.
template <typename Use>
void tempUserDbWithFile(const QString &filePath, Use use)
{
    // The first call is named "CTempUserDb_1", the next "CTempUserDb_2", so a helper never reuses
    // a registered connection.
    const QString name = QStringLiteral("CTempUserDb_%1").arg(++tempUserDbConnectionCount);
    {
        // Kept in its own scope so the handle is destroyed before removeDatabase, which otherwise
        // reports the connection as still in use.
        QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        connection.setDatabaseName(filePath);
        // When opening fails, use is never called, so callers return their initial values: false
        // from execOnFile, an empty list from queryFile.
        if (connection.open())
            use(connection);
        connection.close();
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

CTempUserDb::CTempUserDb(bool open, const QString &userName)
    : m_userName(userName)
{
    // A log fixture may have published the global data already.
    if (!CommonFun::getGlobalData()) {
        // Owned here and published only while no other global data exists; the destructor
        // withdraws only this one.
        m_ownData = std::make_unique<CGlobalData>();
        CommonFun::setGlobalData(m_ownData.get());
    }
    if (open)
        this->open(true);
}

CTempUserDb::~CTempUserDb()
{
    // Runs before m_ownData is released, so the connection registry is closed while the global
    // data is still published.
    DB::closeAllDataBase();
    if (m_ownData)
        CommonFun::setGlobalData(nullptr);
}

bool CTempUserDb::open(bool create)
{
    m_open = DB::initByUserName(m_userName, m_root.path(), create);
    return m_open;
}

QString CTempUserDb::userFolder() const
{
    return m_root.path() + QLatin1Char('/') + m_userName;
}

QString CTempUserDb::filePath() const
{
    return DB::userDataBasePath(m_userName, m_root.path());
}

QString CTempUserDb::oldFilePath() const
{
    return DB::userOldDataBasePath(m_userName, m_root.path());
}

bool CTempUserDb::execOnFile(const QString &filePath, const QStringList &statements)
{
    // SQLite creates a missing file but not its folder, so a user's folder that does not exist yet
    // is made first.
    QDir().mkpath(QFileInfo(filePath).absolutePath());
    bool ok = false;
    tempUserDbWithFile(filePath, [&](QSqlDatabase &connection) {
        // With an opened file and no statements the result is true.
        ok = true;
        // The && short-circuits, so after the first failing statement the remaining ones are not
        // executed.
        for (const QString &statement : statements)
            ok = ok && QSqlQuery(connection).exec(statement);
    });
    return ok;
}

QStringList CTempUserDb::queryFile(const QString &filePath, const QString &query)
{
    QStringList values;
    tempUserDbWithFile(filePath, [&](QSqlDatabase &connection) {
        QSqlQuery rows(connection);
        // A failing query just yields no rows, the same as a query that matches nothing.
        rows.exec(query);
        while (rows.next())
            values << rows.value(0).toString();
    });
    return values;
}

QStringList CTempUserDb::tableNames(const QString &filePath)
{
    return queryFile(filePath, QStringLiteral("SELECT name FROM sqlite_master WHERE type = 'table' ORDER BY name"));
}

void CTempUserDb::runOnThread(const std::function<void()> &job)
{
    // Deleting the thread is only done after wait has returned, once the job has finished.
    std::unique_ptr<QThread> thread(QThread::create(job));
    thread->start();
    thread->wait();
}
