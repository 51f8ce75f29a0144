/*
 * Tests how the user's database is opened, copied from an older file, handed out per thread and
 * closed again, all through the global DB functions and the shared state behind
 * CommonFun::getGlobalData(). Each test builds a CTempUserDb, sometimes lays out the folder, the
 * older file or the newer file itself first, then opens it and checks the files, the tables and
 * the connection names. Thread tests use semaphores so that connections are taken, compared and
 * released in a fixed order. Closing tests check that no connection whose name starts with
 * OrvaneIM survives DB::closeAllDataBase().
 */
#include "CDbStatement.h"
#include "CGlobalData.h"
#include "CProductPaths.h"
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DBConnection.h"

#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSqlQuery>
#include <QtTest>

#include <thread>

namespace {

// Marker tables: whichever one the opened file contains shows whether its rows came from the older
// file or from the newer one.
const QString oldRowsTable = QStringLiteral("oldrows");
const QString newRowsTable = QStringLiteral("newrows");

// A file holding one table of names seeded the way users write them.
QStringList seededTable(const QString &table)
{
    // Gives one CREATE and three INSERTs, so any seeded table counts 3 rows; the names carry a
    // non-Latin string, an apostrophe and LIKE wildcards.
    QStringList statements{QStringLiteral("CREATE TABLE %1 (name TEXT)").arg(table)};
    for (const QString &name : {QStringLiteral("张三"), QStringLiteral("O'Brien"), QStringLiteral("50%_a/b")})
        statements << QStringLiteral("INSERT INTO %1 VALUES ('%2')").arg(table, QString(name).replace("'", "''"));
    return statements;
}

int rowCount(const QString &table)
{
    // Counts on the calling thread's connection, so on the main thread it reads the file the test
    // has just opened.
    return CDbStatement(DB::getDataBase(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)).value(-1).toInt();
}

// Runs setUp and reads the connection name on the thread runOnThread provides; an empty result
// means that thread got no valid connection, which the closing tests expect.
QString connectionNameOn(const std::function<void()> &setUp = {})
{
    QString name;
    CTempUserDb::runOnThread([&] {
        if (setUp)
            setUp();
        name = DB::getDataBase().connectionName();
    });
    // name is filled inside the lambda, so the returned value is only meaningful once runOnThread
    // has finished running it.
    return name;
}

} // namespace

class TstDbConnection : public QObject
{
    Q_OBJECT

private slots:
    void opening_data();
    void opening();
    void emptyRootMeansDefaultFolder();
    void secondOpeningCopiesNothing();
    void failedCopyRetried_data();
    void failedCopyRetried();

    // Per-thread connection tests: fixed worker names, connections made on demand, and what
    // happens when their threads end.
    void workerNames_data();
    void workerNames();
    void threadWithoutEntryGetsItsOwn();
    void ownConnectionEndsWithItsThread();
    void openerThreadEnds();
    void otherUserReachesEveryThread();
    void twoWritersOnTwoThreads();

    // Closing tests: every connection is removed, and closing with nothing open does no harm.
    void closingRemovesEveryConnection();
    void closingWhenNothingIsOpen();

private:
    // emptyRootMeansDefaultFolder requires the default data folder to lie under this environment's
    // root, so no test writes outside it.
    CTestEnvironment m_env;
};

void TstDbConnection::opening_data()
{
    QTest::addColumn<bool>("create");
    QTest::addColumn<bool>("folder");
    QTest::addColumn<bool>("oldFile");
    QTest::addColumn<bool>("newFile");
    QTest::addColumn<bool>("opened");
    QTest::addColumn<QString>("rowsFrom"); // the marker table the open file carries, if any

    // Example: with create and nothing there the open still succeeds and makes a fresh file that
    // has neither marker table.
    QTest::newRow("create, nothing there") << true << false << false << false << true << QString();
    QTest::newRow("create, old file copied") << true << true << true << false << true << oldRowsTable;
    // When both files exist the newer file is opened as it is and the older one is not copied in.
    QTest::newRow("create, new file wins over old") << true << true << true << true << true << newRowsTable;
    QTest::newRow("create, new file only") << true << true << false << true << true << newRowsTable;
    QTest::newRow("no create, no folder") << false << false << false << false << false << QString();
    QTest::newRow("no create, empty folder") << false << true << false << false << false << QString();
    QTest::newRow("no create, old file copied") << false << true << true << false << true << oldRowsTable;
    QTest::newRow("no create, new file") << false << true << false << true << true << newRowsTable;
}

void TstDbConnection::opening()
{
    QFETCH(bool, create);
    QFETCH(bool, folder);
    QFETCH(bool, oldFile);
    QFETCH(bool, newFile);
    QFETCH(bool, opened);
    QFETCH(QString, rowsFrom);

    // Left unopened so the folder and files can be laid out before open() runs.
    CTempUserDb db(false);
    if (folder)
        QVERIFY(QDir().mkpath(db.userFolder()));
    if (oldFile)
        QVERIFY(CTempUserDb::execOnFile(db.oldFilePath(), seededTable(oldRowsTable)));
    if (newFile)
        QVERIFY(CTempUserDb::execOnFile(db.filePath(), seededTable(newRowsTable)));

    QCOMPARE(db.open(create), opened);
    QCOMPARE(DB::getDataBase().isOpen(), opened);
    // The folder exists afterwards only if the test made it or the open was allowed to create.
    QCOMPARE(QFileInfo::exists(db.userFolder()), folder || create);
    QCOMPARE(QFileInfo::exists(db.filePath()), opened);
    if (!opened)
        return;

    const QStringList tables = CTempUserDb::tableNames(db.filePath());
    QCOMPARE(tables.contains(oldRowsTable), rowsFrom == oldRowsTable);
    QCOMPARE(tables.contains(newRowsTable), rowsFrom == newRowsTable);
    if (!rowsFrom.isEmpty())
        QCOMPARE(rowCount(rowsFrom), 3);
    if (!create)
        QVERIFY(tables.contains(QStringLiteral("loginInfo")));
    // The older file is only ever read.
    if (oldFile)
        QCOMPARE(CTempUserDb::queryFile(db.oldFilePath(), QStringLiteral("SELECT COUNT(*) FROM oldrows")),
                 QStringList{QStringLiteral("3")});
}

void TstDbConnection::emptyRootMeansDefaultFolder()
{
    CTempUserDb db(false);
    QVERIFY(DB::initByUserName(QStringLiteral("u1"), QString(), true));
    const QString expected = CProductPaths::getDataFolderRoot() + QStringLiteral("/u1/localDataNew.db");
    // Guards against a default root that points at a real user folder outside the test
    // environment.
    QVERIFY(expected.startsWith(m_env.rootPath()));
    QVERIFY(QFileInfo::exists(expected));
    QCOMPARE(DB::getDataBase().databaseName(), expected);
}

void TstDbConnection::secondOpeningCopiesNothing()
{
    CTempUserDb db(false);
    QVERIFY(CTempUserDb::execOnFile(db.oldFilePath(), seededTable(oldRowsTable)));
    QVERIFY(db.open());
    // The table copied from the older file is written to, taking it from 3 rows to 4.
    QVERIFY(CDbStatement(DB::getDataBase(), QStringLiteral("INSERT INTO oldrows VALUES (?)"), {"new"}).exec());

    QVERIFY(db.open());
    // Still 4 rather than 3 after opening again, so the inserted row survived and nothing was
    // copied over it.
    QCOMPARE(rowCount(oldRowsTable), 4);
}

// A copy that fails leaves the user on an empty file; the next opening tries
// again unless the user has written into the new file meanwhile.
void TstDbConnection::failedCopyRetried_data()
{
    QTest::addColumn<bool>("userWrote");
    QTest::addColumn<bool>("copied");

    QTest::newRow("new file untouched") << false << true;
    QTest::newRow("user wrote meanwhile") << true << false;
}

void TstDbConnection::failedCopyRetried()
{
    QFETCH(bool, userWrote);
    QFETCH(bool, copied);

    CTestLog log;
    CTempUserDb db(false);
    QVERIFY(CTempUserDb::execOnFile(db.oldFilePath(), seededTable(oldRowsTable)));
    // A leftover folder where the copy is written first makes it fail.
    const QString blocker = db.filePath() + QStringLiteral(".copying");
    // A directory at that path keeps the copy from being written, so the first open succeeds on an
    // empty file.
    QVERIFY(QDir().mkpath(blocker));

    QVERIFY(db.open());
    // The first open succeeds but carries none of the older file's rows.
    QVERIFY(!CTempUserDb::tableNames(db.filePath()).contains(oldRowsTable));
    if (userWrote) {
        QVERIFY(CDbStatement(DB::getDataBase(), QStringLiteral("CREATE TABLE chats (text TEXT)")).exec());
        QVERIFY(CDbStatement(DB::getDataBase(), QStringLiteral("INSERT INTO chats VALUES ('hi')")).exec());
    }

    QVERIFY(QDir(blocker).removeRecursively());
    // With the blocker gone, the retry copies only if nothing was written into the new file;
    // otherwise the chats table is kept.
    QVERIFY(db.open());
    QCOMPARE(CTempUserDb::tableNames(db.filePath()).contains(oldRowsTable), copied);
    QCOMPARE(CTempUserDb::tableNames(db.filePath()).contains(QStringLiteral("chats")), userWrote);
    if (copied)
        QCOMPARE(rowCount(oldRowsTable), 3);

    // Tried once more at most: a third opening keeps what is there.
    QVERIFY(CDbStatement(DB::getDataBase(), QStringLiteral("CREATE TABLE IF NOT EXISTS later (v)")).exec());
    QVERIFY(db.open());
    QVERIFY(CTempUserDb::tableNames(db.filePath()).contains(QStringLiteral("later")));

    // Exactly one copy failure is logged in both cases; giving up is logged only when the user's
    // writes block the retry.
    const QStringList errors = log.finishLines().filter(QStringLiteral("[ERROR]"));
    QCOMPARE(errors.filter(QStringLiteral("data copy failed")).size(), 1);
    QCOMPARE(errors.filter(QStringLiteral("data copy given up")).size(), userWrote ? 1 : 0);
}

void TstDbConnection::workerNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("opened");

    // Only these exact, case-sensitive worker names get a worker connection.
    QTest::newRow("chat messages") << "OrvaneIMThread_ChatMsgMgr" << true;
    QTest::newRow("protocol buffers") << "OrvaneIMThread_Protobuffer" << true;
    QTest::newRow("main name") << "OrvaneIM" << false;
    QTest::newRow("other case") << "orvaneimthread_chatmsgmgr" << false;
    QTest::newRow("empty") << "" << false;
}

void TstDbConnection::workerNames()
{
    QFETCH(QString, name);
    QFETCH(bool, opened);

    CTempUserDb db;
    QString seen;
    // Starts at the opposite of the expected value, so the compare fails if the lambda never
    // assigns it.
    bool result = !opened;
    seen = connectionNameOn([&] { result = DB::initThreadDataBase(db.userName(), db.root(), name); });
    QCOMPARE(result, opened);
    if (opened)
        QCOMPARE(seen, name);
    else
        QVERIFY(!QSqlDatabase::contains(name) || name == QLatin1String("OrvaneIM"));
    // Whatever the worker thread did, the main thread keeps the main connection.
    QCOMPARE(DB::getDataBase().connectionName(), QStringLiteral("OrvaneIM"));
}

void TstDbConnection::threadWithoutEntryGetsItsOwn()
{
    CTempUserDb db;
    QVERIFY(db.isOpen());

    // Two threads alive at the same time: each has its own connection on
    // the same file, and neither is the opener's.
    QSemaphore bothHaveOne;
    // bothHaveOne makes both threads hold a connection at the same moment and done keeps them
    // alive until the main thread has seen both, so distinct names cannot come from one reused
    // connection.
    QSemaphore done;
    QString names[2];
    QString files[2];
    QList<QThread *> threads;
    for (int i = 0; i < 2; ++i) {
        threads << QThread::create([&, i] {
            const QSqlDatabase own = DB::getDataBase();
            names[i] = own.connectionName();
            files[i] = own.isOpen() ? own.databaseName() : QString();
            bothHaveOne.release();
            done.acquire();
        });
        threads.last()->start();
    }
    bothHaveOne.acquire(2);
    done.release(2);
    for (QThread *thread : threads) {
        thread->wait();
        delete thread;
    }

    QVERIFY(!names[0].isEmpty());
    QVERIFY(!names[1].isEmpty());
    QVERIFY(names[0] != names[1]);
    // Threads other than the opener never get the main connection.
    QVERIFY(names[0] != QLatin1String("OrvaneIM") && names[1] != QLatin1String("OrvaneIM"));
    QCOMPARE(files[0], db.filePath());
    QCOMPARE(files[1], db.filePath());
    QCOMPARE(DB::getDataBase().connectionName(), QStringLiteral("OrvaneIM"));

    // A worker connection is the thread's own; one made on demand before is
    // replaced by it.
    bool workerOpened = false;
    const QString worker = connectionNameOn([&] {
        // An on-demand connection is made first, so initThreadDataBase has to replace it with the
        // worker connection.
        DB::getDataBase();
        workerOpened =
            DB::initThreadDataBase(db.userName(), db.root(), QStringLiteral("OrvaneIMThread_ChatMsgMgr"));
    });
    QVERIFY(workerOpened);
    QCOMPARE(worker, QStringLiteral("OrvaneIMThread_ChatMsgMgr"));
}

void TstDbConnection::ownConnectionEndsWithItsThread()
{
    CTempUserDb db;
    // Snapshot taken after the main open; the threads below must leave this list unchanged.
    const QStringList before = QSqlDatabase::connectionNames();

    const QString onQThread = connectionNameOn();
    QVERIFY(!onQThread.isEmpty());
    QString onStdThread;
    // A plain std::thread, so cleanup cannot rely on QThread finishing the job.
    std::thread([&] { onStdThread = DB::getDataBase().connectionName(); }).join();
    QVERIFY(!onStdThread.isEmpty());
    // A worker connection goes with its thread as well: a later thread that
    // happens to get the same id must not find it.
    bool workerOpened = false;
    std::thread([&] {
        workerOpened = DB::initThreadDataBase(db.userName(), db.root(), QStringLiteral("OrvaneIMThread_Protobuffer"));
    }).join();
    QVERIFY(workerOpened);

    QCOMPARE(QSqlDatabase::connectionNames(), before);
    // Only one thread entry remains after three threads have ended, so none of theirs was kept.
    QCOMPARE(CommonFun::getGlobalData()->getThreadDatabases().size(), 1);
}

// The user's file stays open when the thread that opened it ends; a later
// thread, whatever id it gets, works on a connection of its own.
void TstDbConnection::openerThreadEnds()
{
    CTempUserDb db(false);
    bool opened = false;
    QString openerName;
    // The file is opened from a thread that ends before the checks below.
    CTempUserDb::runOnThread([&] {
        opened = db.open();
        openerName = DB::getDataBase().connectionName();
    });
    QVERIFY(opened);
    QCOMPARE(openerName, QStringLiteral("OrvaneIM"));

    QVERIFY(CommonFun::getGlobalData()->getLocalDatabase()->isOpen());
    // The opener's thread entry is gone with its thread, while the file itself stays open.
    QVERIFY(CommonFun::getGlobalData()->getThreadDatabases().isEmpty());
    const QString later = connectionNameOn();
    QVERIFY(!later.isEmpty());
    QVERIFY(later != QLatin1String("OrvaneIM"));
    // The main thread now gets a connection of its own on the same file, not the main one.
    QVERIFY(DB::getDataBase().connectionName() != QLatin1String("OrvaneIM"));
    QCOMPARE(DB::getDataBase().databaseName(), db.filePath());
}

void TstDbConnection::otherUserReachesEveryThread()
{
    CTempUserDb first;
    // The second user's file is not opened yet; the worker thread has to pick it up after the
    // switch.
    CTempUserDb second(false, QStringLiteral("u2"));

    QSemaphore asked;
    QSemaphore switched;
    QSemaphore done;
    QStringList files;
    // asked lets the first read happen before the switch, and switched holds the thread until
    // second.open() returns, so one thread sees both files in turn.
    QScopedPointer<QThread> thread(QThread::create([&] {
        files << DB::getDataBase().databaseName();
        asked.release();
        switched.acquire();
        files << DB::getDataBase().databaseName();
        done.release();
    }));
    thread->start();
    asked.acquire();
    QVERIFY(second.open());
    switched.release();
    done.acquire();
    thread->wait();

    QCOMPARE(files, QStringList({first.filePath(), second.filePath()}));
}

// Two threads write batches at the same moment; the second waits for the
// first instead of failing on the locked file.
void TstDbConnection::twoWritersOnTwoThreads()
{
    CTempUserDb db;
    QVERIFY(CDbStatement(DB::getDataBase(), QStringLiteral("CREATE TABLE notes (writer INTEGER, n INTEGER)")).exec());

    // Two writers of 300 rows each, so the table must end with 600.
    constexpr int rowsPerWriter = 300;
    QSemaphore ready;
    QSemaphore go;
    bool results[2] = {false, false};
    QList<QThread *> threads;
    for (int writer = 0; writer < 2; ++writer) {
        threads << QThread::create([&, writer] {
            const QSqlDatabase connection = DB::getDataBase();
            ready.release();
            go.acquire();
            // The batch lambda stops at the first failed insert and returns false, which becomes
            // this writer's result.
            results[writer] = CDbStatement::runBatch(
                connection,
                [&] {
                    for (int n = 0; n < rowsPerWriter; ++n) {
                        if (!CDbStatement(connection, QStringLiteral("INSERT INTO notes VALUES (?, ?)"), {writer, n})
                                 .write(DB_FAILURE("Test::write(),ERROR:write failed.n="), QString::number(n)))
                            return false;
                    }
                    return true;
                },
                DB_FAILURE("Test::batch(),ERROR:batch failed.writer="), QString::number(writer));
        });
        threads.last()->start();
    }
    // Waits until both threads hold a connection, then releases them together so their batches
    // overlap.
    ready.acquire(2);
    go.release(2);
    for (QThread *thread : threads) {
        thread->wait();
        delete thread;
    }

    QVERIFY(results[0]);
    QVERIFY(results[1]);
    QCOMPARE(rowCount(QStringLiteral("notes")), 2 * rowsPerWriter);
}

void TstDbConnection::closingRemovesEveryConnection()
{
    CTempUserDb db;
    const QStringList before = QSqlDatabase::connectionNames();
    // The opener's own entry is replaced by a worker connection: the main
    // connection has to close all the same.
    QVERIFY(DB::initThreadDataBase(db.userName(), db.root(), QStringLiteral("OrvaneIMThread_Protobuffer")));
    QSemaphore asked;
    QSemaphore closed;
    // This thread keeps an on-demand connection alive while the main thread closes everything.
    QScopedPointer<QThread> thread(QThread::create([&] {
        DB::getDataBase();
        asked.release();
        closed.acquire();
    }));
    thread->start();
    asked.acquire();

    DB::closeAllDataBase();
    closed.release();
    thread->wait();

    // Covers the main connection, the worker connection and the other thread's connection alike.
    for (const QString &name : QSqlDatabase::connectionNames())
        QVERIFY2(!name.startsWith(QLatin1String("OrvaneIM")), qPrintable(name));
    // Confirms the main connection existed before, so its absence afterwards means something.
    QVERIFY(before.contains(QStringLiteral("OrvaneIM")));
    QCOMPARE(CommonFun::getGlobalData()->getLocalDatabase(), nullptr);
    QVERIFY(CommonFun::getGlobalData()->getThreadDatabases().isEmpty());
    // After closing, no thread, main or other, can get a valid connection.
    QVERIFY(!DB::getDataBase().isValid());
    QVERIFY(connectionNameOn().isEmpty());
}

void TstDbConnection::closingWhenNothingIsOpen()
{
    CTempUserDb db(false);
    // Both close calls must be harmless when nothing is open.
    DB::closeAllDataBase();
    DB::closeThreadDataBase();
    QCOMPARE(CommonFun::getGlobalData()->getLocalDatabase(), nullptr);
    QVERIFY(!DB::getDataBase().isValid());
    QVERIFY(connectionNameOn().isEmpty());

    // A failed opening leaves no thread with a connection to a file.
    QVERIFY(!db.open(false));
    // A failed open must not leave the main thread with an open connection either.
    QVERIFY(!DB::getDataBase().isOpen());
    QVERIFY(connectionNameOn().isEmpty());
}

// Runs the test class without a GUI application.
ORVANE_TEST_GUILESS_MAIN(TstDbConnection)
#include "tst_dbconnection.moc"
