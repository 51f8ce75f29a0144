/*
 * Exercises DBAgent, which keeps an agent database file for each user under the data root. The
 * tests cover creating the fixed set of tables and indexes, copying an older file once, retrying
 * after a failed copy, restoring dropped objects, adding bIsSecurity to agentMessage shard tables
 * and registering their names, connections per thread, closing, switching users, a folder that
 * cannot be made, and a damaged file. CAgentTestFile borrows a CTempUserDb that is not opened, for
 * its temporary root and global data, and closes DBAgent when it goes. Its names and columns
 * helpers read the file through CTempUserDb's private connections rather than DBAgent's. CTestLog
 * captures logged lines where a test checks errors.
 */
#include "CDbStatement.h"
#include "CGlobalData.h"
#include "CProductPaths.h"
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DBAgent.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSemaphore>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Sorted the way names() orders them, so a comparison checks the exact set and nothing extra.
const QStringList agentTestTables{
    QStringLiteral("agentMessage"),      QStringLiteral("filedisplayinfo"), QStringLiteral("filereceviestatus"),
    QStringLiteral("filestatuslocalinfo"), QStringLiteral("latestFriend"),  QStringLiteral("uncloseSession"),
    QStringLiteral("videoinfo"),
};
// The automatic indexes SQLite makes for PRIMARY KEY columns are not listed, because names() skips
// names starting with "sqlite".
const QStringList agentTestIndexes{
    QStringLiteral("agentMessage_index1"),
    QStringLiteral("agentMessage_index3"),
    QStringLiteral("agentMessage_index_uniquejid_sequenceId"),
    QStringLiteral("agentMessage_index_uniquejid_time"),
};

// The agent file of user "u1" in a temporary data root, closed at the end.
class CAgentTestFile
{
public:
    // The user database itself is never opened, so each test sees DBAgent's own work alone.
    CAgentTestFile()
        : m_user(false)
    {
    }
    // The destructor body runs before m_user is destroyed, so the agent file is closed while the
    // global data it is registered in still exists.
    ~CAgentTestFile() { DBAgent::closeDataBase(); }

    bool open(const QString &userName = QStringLiteral("u1"))
    {
        return DBAgent::initByUserName(userName, m_user.root());
    }
    QString root() const { return m_user.root(); }
    QString path(const QString &userName = QStringLiteral("u1")) const
    {
        return DBAgent::dataBasePath(userName, m_user.root());
    }
    QString oldPath() const { return DBAgent::oldDataBasePath(QStringLiteral("u1"), m_user.root()); }

    QStringList names(const QString &type) const
    {
        // Only called with "table" or "index".
        return CTempUserDb::queryFile(path(), QStringLiteral("SELECT name FROM sqlite_master WHERE type = '%1' "
                                                             "AND name NOT LIKE 'sqlite%' ORDER BY name")
                                                  .arg(type));
    }
    QStringList columns(const QString &table) const
    {
        return CTempUserDb::queryFile(path(), QStringLiteral("SELECT name FROM pragma_table_info('%1')").arg(table));
    }

private:
    CTempUserDb m_user;
};

// An agentMessage of before picSubDir and bIsSecurity, without indexes.
QStringList agentTestOldMessageTable(const QString &table)
{
    // Six columns, without picSubDir and bIsSecurity; double quotes in the name are doubled, so
    // agentMessage"q becomes "agentMessage""q".
    return {QStringLiteral("CREATE TABLE \"%1\" (id VARCHAR(20) PRIMARY KEY, jid VARCHAR(100), "
                           "unique_jid VARCHAR(100), ztime VARCHAR(100), messageid VARCHAR(100), sequenceId INT64)")
                .arg(QString(table).replace(QLatin1Char('"'), QStringLiteral("\"\"")))};
}

QStringList agentTestOldFile()
{
    // One row in each table, so the copy can be seen in both, with an apostrophe in the name to
    // check quoting.
    return agentTestOldMessageTable(QStringLiteral("agentMessage")) +
           QStringList{QStringLiteral("CREATE TABLE latestFriend (uid VARCHAR(20) primary key, name VARCHAR(20))"),
                       QStringLiteral("INSERT INTO latestFriend VALUES ('a1', 'O''Brien')"),
                       QStringLiteral("INSERT INTO agentMessage (id, unique_jid) VALUES ('m1', 'a1')")};
}

bool agentTestConnectionsGone()
{
    // Any connection whose name begins with the agent's connection name counts as left open.
    for (const QString &name : QSqlDatabase::connectionNames()) {
        if (name.startsWith(QStringLiteral("OrvaneIMAgent")))
            return false;
    }
    return true;
}

} // namespace

class TstDbAgent : public QObject
{
    Q_OBJECT

private slots:
    void newFile();
    void emptyFolderMeansDefaultRoot();
    void oldFileCopiedOnceAndEvolved();
    void failedCopyTriedAgain();
    void reopeningRestoresWhatIsMissing();
    void shards_data();
    void shards();

    void threadsGetTheirOwnConnection();
    void twoWritersOnTwoThreads();
    void closing();
    void secondUserClosesTheFirst();
    void unopenableFolder();
    void damagedFileIsKept();

private:
    CTestEnvironment m_env;
};

void TstDbAgent::newFile()
{
    CAgentTestFile file;
    QVERIFY(file.open());
    QCOMPARE(file.names(QStringLiteral("table")), agentTestTables);
    QCOMPARE(file.names(QStringLiteral("index")), agentTestIndexes);
    // Checks that the new file's latestFriend ends with its newest column.
    QCOMPARE(file.columns(QStringLiteral("latestFriend")).last(), QStringLiteral("employeeNumber"));
    // The full current agentMessage has 25 columns, against six in the old table.
    QCOMPARE(file.columns(QStringLiteral("agentMessage")).size(), 25);
    // The file's own videoinfo, not the per-user database's.
    QVERIFY(!file.columns(QStringLiteral("videoinfo")).contains(QStringLiteral("videoDuration")));

    QSqlDatabase database = DBAgent::getDataBase();
    QCOMPARE(database.connectionName(), QStringLiteral("OrvaneIMAgent"));
    QCOMPARE(database.databaseName(), file.path());
    // In SQLite, synchronous 1 means NORMAL.
    QCOMPARE(CDbStatement(database, QStringLiteral("PRAGMA synchronous")).value().toInt(), 1);
    // The global data holds the same named connection that getDataBase returns on this thread.
    QCOMPARE(CommonFun::getGlobalData()->getAgentDatabase()->connectionName(), QStringLiteral("OrvaneIMAgent"));
}

void TstDbAgent::emptyFolderMeansDefaultRoot()
{
    CAgentTestFile file;
    // An empty root falls back to the product's data folder root.
    QVERIFY(DBAgent::initByUserName(QStringLiteral("u1"), QString()));
    const QString expected = CProductPaths::getDataFolderRoot() + QStringLiteral("/u1/agentDataNew.db");
    // Proves that the default root lies inside the test environment's folder before anything is
    // written there.
    QVERIFY(expected.startsWith(m_env.rootPath()));
    // Compared as an absolute path because the connection is opened with one.
    QCOMPARE(DBAgent::getDataBase().databaseName(), QFileInfo(expected).absoluteFilePath());
    QVERIFY(QFileInfo::exists(expected));
}

// The older file's rows arrive in the new file, whose tables gain what the
// old ones lacked, indexes included; the older file is only read, and once
// the new file exists it is ignored.
void TstDbAgent::oldFileCopiedOnceAndEvolved()
{
    CAgentTestFile file;
    // The older file must exist before the first opening, as the copy only happens when the new
    // file is created.
    QVERIFY(CTempUserDb::execOnFile(file.oldPath(), agentTestOldFile()));
    QVERIFY(file.open());

    QCOMPARE(CTempUserDb::queryFile(file.path(), QStringLiteral("SELECT name FROM latestFriend")),
             QStringList{QStringLiteral("O'Brien")});
    QCOMPARE(CTempUserDb::queryFile(file.path(), QStringLiteral("SELECT unique_jid FROM agentMessage")),
             QStringList{QStringLiteral("a1")});
    QVERIFY(file.columns(QStringLiteral("latestFriend")).contains(QStringLiteral("employeeNumber")));
    const QStringList messageColumns = file.columns(QStringLiteral("agentMessage"));
    QVERIFY(messageColumns.contains(QStringLiteral("picSubDir")));
    QVERIFY(messageColumns.contains(QStringLiteral("bIsSecurity")));
    QCOMPARE(file.names(QStringLiteral("index")), agentTestIndexes);
    QCOMPARE(file.names(QStringLiteral("table")), agentTestTables);
    // The older file's latestFriend still has its two columns, so the upgrade touched only the
    // copy.
    QCOMPARE(CTempUserDb::queryFile(file.oldPath(), QStringLiteral("SELECT COUNT(*) FROM pragma_table_info('latestFriend')")),
             QStringList{QStringLiteral("2")});

    // Since the new file already exists, reopening ignores the row added to the older file,
    // leaving only a1.
    QVERIFY(CTempUserDb::execOnFile(file.oldPath(), {QStringLiteral("INSERT INTO latestFriend VALUES ('a2', 'x')")}));
    QVERIFY(file.open());
    QCOMPARE(CTempUserDb::queryFile(file.path(), QStringLiteral("SELECT uid FROM latestFriend")),
             QStringList{QStringLiteral("a1")});
}

// A copy that failed leaves the user on an empty file, and the next opening
// copies the older rows in after all.
void TstDbAgent::failedCopyTriedAgain()
{
    // Captures the log for the whole block, so the count below covers both openings.
    CTestLog log;
    {
        CAgentTestFile file;
        QVERIFY(CTempUserDb::execOnFile(file.oldPath(), agentTestOldFile()));
        // A leftover folder where the copy is written first makes it fail.
        const QString blocker = file.path() + QStringLiteral(".copying");
        QVERIFY(QDir().mkpath(blocker));
        QVERIFY(file.open());
        // The opening still succeeds, but on empty tables.
        QCOMPARE(CTempUserDb::queryFile(file.path(), QStringLiteral("SELECT COUNT(*) FROM latestFriend")),
                 QStringList{QStringLiteral("0")});

        QVERIFY(QDir(blocker).removeRecursively());
        // With the blocker gone, the next opening performs the copy and builds the indexes.
        QVERIFY(file.open());
        QCOMPARE(CTempUserDb::queryFile(file.path(), QStringLiteral("SELECT name FROM latestFriend")),
                 QStringList{QStringLiteral("O'Brien")});
        QCOMPARE(file.names(QStringLiteral("index")), agentTestIndexes);
    }
    const QStringList errors = log.finishLines().filter(QStringLiteral("[ERROR]"));
    // Exactly one error is logged, and it comes from the failed copy.
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral(" fun DBAgent::initByUserName data copy failed")),
             qPrintable(errors.first()));
}

// Whatever a plug-in dropped comes back at the next opening or creation run,
// and the rows stay.
void TstDbAgent::reopeningRestoresWhatIsMissing()
{
    CAgentTestFile file;
    QVERIFY(file.open());
    // A row with non-ASCII text that must survive the repairs below.
    QVERIFY(CDbStatement(DBAgent::getDataBase(),
                         QStringLiteral("INSERT INTO uncloseSession (sessionId, name) VALUES ('s1', '张三')"))
                .exec());
    QVERIFY(CDbStatement(DBAgent::getDataBase(), QStringLiteral("DROP INDEX agentMessage_index3")).exec());
    QVERIFY(CDbStatement(DBAgent::getDataBase(), QStringLiteral("DROP TABLE videoinfo")).exec());

    // Calling createTables directly brings back both the dropped index and the dropped table.
    DBAgent::createTables();
    QCOMPARE(file.names(QStringLiteral("index")), agentTestIndexes);
    QCOMPARE(file.names(QStringLiteral("table")), agentTestTables);
    QVERIFY(CDbStatement(DBAgent::getDataBase(), QStringLiteral("DROP INDEX agentMessage_index1")).exec());
    // A full reopening restores a dropped index too.
    QVERIFY(file.open());
    QCOMPARE(file.names(QStringLiteral("index")), agentTestIndexes);
    // The row is intact, so the repairs only added what was missing.
    QCOMPARE(CTempUserDb::queryFile(file.path(), QStringLiteral("SELECT name FROM uncloseSession")),
             QStringList{QStringLiteral("张三")});
}

void TstDbAgent::shards_data()
{
    QTest::addColumn<QString>("shard");
    QTest::addColumn<QString>("registered");
    QTest::addColumn<bool>("hadColumn");

    // registered is the name as the registry stores it: the shard with a dash is stored in double
    // quotes, the others as written.
    QTest::newRow("plain") << "agentMessage_2026" << "agentMessage_2026" << false;
    QTest::newRow("dash") << "agentMessage-b" << "\"agentMessage-b\"" << false;
    // This shard already has bIsSecurity, so adding the column must not fail on it.
    QTest::newRow("has the column") << "agentMessage_c" << "agentMessage_c" << true;
    QTest::newRow("chinese") << "agentMessage张三" << "agentMessage张三" << false;
    QTest::newRow("apostrophe") << "agentMessage'O" << "agentMessage'O" << false;
    QTest::newRow("percent and underscore") << "agentMessage%_" << "agentMessage%_" << false;
    QTest::newRow("slash and space") << "agentMessage a/b" << "agentMessage a/b" << false;
    QTest::newRow("double quote") << "agentMessage\"q" << "agentMessage\"q" << false;
}

// Every shard is registered in the form plug-ins look it up in and gains
// the security column, whatever characters its name holds.
void TstDbAgent::shards()
{
    QFETCH(QString, shard);
    QFETCH(QString, registered);
    QFETCH(bool, hadColumn);

    CAgentTestFile file;
    QStringList statements = agentTestOldMessageTable(shard);
    if (hadColumn)
        statements << QStringLiteral("ALTER TABLE \"%1\" ADD bIsSecurity INT").arg(shard);
    statements << QStringLiteral("INSERT INTO \"%1\" (id) VALUES ('kept')").arg(QString(shard).replace('"', "\"\""));
    // Written straight into the new file, so the opening finds the shard without any copy.
    QVERIFY(CTempUserDb::execOnFile(file.path(), statements));
    QVERIFY(file.open());

    CGlobalData *global = CommonFun::getGlobalData();
    QVERIFY(global->isAgentTableCreated(registered));
    // The base table is not in this registry; only the shards are.
    QVERIFY(!global->isAgentTableCreated(QStringLiteral("agentMessage")));
    // The per-user database's registry is another list.
    QVERIFY(!global->isTableCreated(registered));

    // The table name is bound as a parameter, so it needs no quoting, whatever characters it
    // holds.
    QCOMPARE(CDbStatement(DBAgent::getDataBase(),
                          QStringLiteral("SELECT COUNT(*) FROM pragma_table_info(?) WHERE name = 'bIsSecurity'"), {shard})
                 .value()
                 .toInt(),
             1);
    // The row written before the opening is still there.
    QCOMPARE(CDbStatement(DBAgent::getDataBase(),
                          QStringLiteral("SELECT id FROM \"%1\"").arg(QString(shard).replace('"', "\"\"")))
                 .value()
                 .toString(),
             QStringLiteral("kept"));
}

// The opening thread works on the named connection; any other thread gets
// its own, which ends with the thread.
void TstDbAgent::threadsGetTheirOwnConnection()
{
    CAgentTestFile file;
    QVERIFY(file.open());
    QString otherName;
    bool otherWrote = false;
    // runOnThread waits for the job, so the captured values can be read safely afterwards.
    CTempUserDb::runOnThread([&] {
        QSqlDatabase database = DBAgent::getDataBase();
        otherName = database.connectionName();
        otherWrote = CDbStatement(database, QStringLiteral("INSERT INTO latestFriend (uid) VALUES ('t1')")).exec();
    });
    QVERIFY(!otherName.isEmpty());
    QVERIFY(otherName != QStringLiteral("OrvaneIMAgent"));
    QVERIFY(otherWrote);
    // The other thread's connection was removed when that thread ended.
    QVERIFY(!QSqlDatabase::connectionNames().contains(otherName));
    QCOMPARE(DBAgent::getDataBase().connectionName(), QStringLiteral("OrvaneIMAgent"));
    // The other thread wrote to the same file, so its row is visible on the named connection.
    QCOMPARE(CDbStatement(DBAgent::getDataBase(), QStringLiteral("SELECT uid FROM latestFriend")).value().toString(),
             QStringLiteral("t1"));
}

// Writers on two threads wait for each other's lock instead of failing.
void TstDbAgent::twoWritersOnTwoThreads()
{
    CAgentTestFile file;
    QVERIFY(file.open());
    // Two writers of 200 rows each, so 400 rows are expected.
    constexpr int rows = 200;
    std::atomic<int> failures{0};
    auto writer = [&](const QString &prefix) {
        // prefix is copied into the job because the temporary QString passed to writer is gone
        // before the thread runs.
        return [&, prefix] {
            for (int i = 0; i < rows; ++i) {
                // Called on the writer's thread, so each writer uses its own connection.
                if (!CDbStatement(DBAgent::getDataBase(), QStringLiteral("INSERT INTO latestFriend (uid) VALUES (?)"),
                                  {QString(prefix + QString::number(i))})
                         .exec())
                    ++failures;
            }
        };
    };
    std::unique_ptr<QThread> first(QThread::create(writer(QStringLiteral("a"))));
    std::unique_ptr<QThread> second(QThread::create(writer(QStringLiteral("b"))));
    first->start();
    second->start();
    first->wait();
    second->wait();
    // No insert failed, so the writers waited for each other's lock rather than failing.
    QCOMPARE(failures.load(), 0);
    QCOMPARE(CDbStatement(DBAgent::getDataBase(), QStringLiteral("SELECT COUNT(*) FROM latestFriend")).value().toInt(),
             2 * rows);
}

void TstDbAgent::closing()
{
    CAgentTestFile file;
    QVERIFY(file.open());
    // A thread's own connection that is still alive goes with the file.
    QSemaphore opened;
    QSemaphore closed;
    bool validAfterClosing = true;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        DBAgent::getDataBase();
        opened.release();
        closed.acquire();
        validAfterClosing = DBAgent::getDataBase().isValid();
    }));
    thread->start();
    opened.acquire();

    // Closing must also remove the other thread's connection and clear the global data's pointer.
    DBAgent::closeDataBase();
    QVERIFY(agentTestConnectionsGone());
    QCOMPARE(CommonFun::getGlobalData()->getAgentDatabase(), nullptr);
    QVERIFY(!DBAgent::getDataBase().isValid());
    closed.release();
    thread->wait();
    // After the close, the waiting thread does not get a usable connection.
    QVERIFY(!validAfterClosing);
    // A second close is harmless.
    DBAgent::closeDataBase();
    QVERIFY(!DBAgent::getDataBase().isValid());
}

void TstDbAgent::secondUserClosesTheFirst()
{
    CAgentTestFile file;
    QVERIFY(file.open(QStringLiteral("u1")));
    // Leaves behind a thread connection for u1, created on a thread that has since ended.
    CTempUserDb::runOnThread([] { DBAgent::getDataBase(); });
    // Opening u2 replaces u1, so both the named connection and new threads' connections point at
    // u2's file.
    QVERIFY(file.open(QStringLiteral("u2")));
    QCOMPARE(DBAgent::getDataBase().databaseName(), file.path(QStringLiteral("u2")));
    QString otherFile;
    CTempUserDb::runOnThread([&] { otherFile = DBAgent::getDataBase().databaseName(); });
    QCOMPARE(otherFile, file.path(QStringLiteral("u2")));
}

// A user folder that cannot be made: no file, false, and every statement
// fails instead of crashing.
void TstDbAgent::unopenableFolder()
{
    CAgentTestFile file;
    // A plain file named u1 stands where the user's folder must go, so the folder cannot be made.
    QFile blocker(file.root() + QStringLiteral("/u1"));
    QVERIFY(blocker.open(QIODevice::WriteOnly));
    blocker.close();

    QVERIFY(!file.open());
    // The global data still holds the agent entry, even though the file is not open.
    QVERIFY(CommonFun::getGlobalData()->getAgentDatabase());
    QVERIFY(!DBAgent::getDataBase().isOpen());
    QVERIFY(!CDbStatement(DBAgent::getDataBase(), QStringLiteral("SELECT 1")).exec());
    bool otherOpen = true;
    // Another thread also gets a connection that is not open.
    CTempUserDb::runOnThread([&] { otherOpen = DBAgent::getDataBase().isOpen(); });
    QVERIFY(!otherOpen);
}

// A file that is not a database is left as it is for the repair tool, and
// the failed creation is logged.
void TstDbAgent::damagedFileIsKept()
{
    CTestLog log;
    // 4096 bytes that do not form an SQLite header.
    const QByteArray garbage(4096, 'z');
    {
        CAgentTestFile file;
        QVERIFY(QDir().mkpath(QFileInfo(file.path()).absolutePath()));
        QFile damaged(file.path());
        QVERIFY(damaged.open(QIODevice::WriteOnly));
        damaged.write(garbage);
        damaged.close();

        // The result is ignored; the test only looks at what follows.
        file.open();
        QVERIFY(!CDbStatement(DBAgent::getDataBase(), QStringLiteral("SELECT COUNT(*) FROM latestFriend")).exec());
        // Closed before reading, so no connection still holds the file.
        DBAgent::closeDataBase();
        QFile kept(file.path());
        QVERIFY(kept.open(QIODevice::ReadOnly));
        // The file is unchanged byte for byte.
        QCOMPARE(kept.readAll(), garbage);
    }
    const QStringList lines = log.finishLines();
    QVERIFY(!lines.isEmpty());
    // The first logged line comes from the failed table creation.
    QVERIFY2(lines.first().contains(QStringLiteral("DBAgent::createTables")), qPrintable(lines.first()));
}

ORVANE_TEST_GUILESS_MAIN(TstDbAgent)
#include "tst_dbagent.moc"
