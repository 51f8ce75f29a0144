/*
 * Tests DB::checkLocalDataBase and CDBCheckThread against real SQLite files that the fixtures
 * leave missing, sound, damaged, filled with text, or replaced by a folder. Fixtures write through
 * a connection of their own that is removed before the code under test runs. Damage overwrites the
 * start of a table's root page, so the file still opens but the table no longer reads. init
 * installs a handler that collects warnings from every thread, and cleanup requires that list to
 * be empty, so a check that leaves or replaces a connection fails the test. Probe tests cover both
 * check modes, the state of the file afterwards, and concurrent use; thread tests cover result
 * codes and single delivery.
 */
#include "CDBCheckThread.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "DBHealthProbe.h"

#include <QDir>
#include <QFile>
#include <QMutex>
#include <QPointer>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

// The health probe and the integrity check on real files: sound ones, ones
// with a broken b-tree page, missing ones, and ones that exist but are no
// database (a text file, a folder in the file's place).
namespace {

// Missing creates only the parent folder; Folder puts a directory where the database file would
// be.
enum class EFileState { Missing, Sound, Damaged, NotADatabase, Folder };

// Each name carries something special: non-ASCII text, an SQL quote, the LIKE wildcards % and _,
// or a path separator. The names serve as both jid and content.
const QStringList tstDBCheckNames = {
    QStringLiteral("张三"), QStringLiteral("Alice"), QStringLiteral("O'Brien"),
    QStringLiteral("50%"),  QStringLiteral("a_b"),   QStringLiteral("a/b"),
};

// Runs statements on a file through a connection of the test's own, gone
// before the code under test touches the file.
QVariant tstDBCheckRun(const QString &path, const QStringList &statements)
{
    // A fixed name is reusable because the connection is removed at the end of every call; the
    // inner block destroys the QSqlDatabase and QSqlQuery before removeDatabase, otherwise the SQL
    // module warns that the connection is still in use and cleanup fails.
    const QString name = QStringLiteral("tst_dbcheck_fixture");
    QVariant lastValue;
    {
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        database.setDatabaseName(path);
        if (!database.open()) {
            qWarning() << "cannot open" << path << database.lastError().text();
        }
        QSqlQuery query(database);
        for (const QString &statement : statements) {
            if (!query.exec(statement)) {
                qWarning() << statement << query.lastError().text();
            }
            // Only the first column of the last statement's first row is kept; with no row the
            // result is an empty QVariant, which toInt turns into 0.
            lastValue = query.next() ? query.value(0) : QVariant();
        }
    }
    QSqlDatabase::removeDatabase(name);
    return lastValue;
}

// A small message table with a row per test name; the probe's own table.
void tstDBCheckWriteSound(const QString &path)
{
    QStringList statements = {QStringLiteral("CREATE TABLE msgrecord (id VARCHAR(20) PRIMARY KEY, "
                                             "jid VARCHAR(100), content TEXT)")};
    for (int i = 0; i < tstDBCheckNames.size(); ++i) {
        QString name = tstDBCheckNames.at(i);
        // Apostrophes are doubled for SQL, and %2 is used twice, so jid and content both equal the
        // name.
        statements << QStringLiteral("INSERT INTO msgrecord VALUES ('m%1', '%2', '%2')")
                          .arg(i)
                          .arg(name.replace(QLatin1Char('\''), QStringLiteral("''")));
    }
    tstDBCheckRun(path, statements);
}

// Overwrites the header of a table's root page: the file still opens, but the
// table's b-tree no longer reads.
void tstDBCheckDamage(const QString &path, const QString &table = QStringLiteral("msgrecord"))
{
    // Pages are numbered from 1, so the root page starts at (rootPage - 1) * pageSize; with a page
    // size of 4096 and root page 2, that is offset 4096. rootPage must exceed 1 because page 1
    // holds the file header and schema, and breaking it would make the file unreadable as a whole.
    const int pageSize = tstDBCheckRun(path, {QStringLiteral("PRAGMA page_size")}).toInt();
    const QString rootQuery =
        QStringLiteral("SELECT rootpage FROM sqlite_master WHERE name = '%1'").arg(table);
    const int rootPage = tstDBCheckRun(path, {rootQuery}).toInt();
    QFile file(path);
    QVERIFY(pageSize > 0 && rootPage > 1);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.seek(qint64(rootPage - 1) * pageSize));
    QCOMPARE(file.write(QByteArray(64, '\xff')), qint64(64));
}

void tstDBCheckMake(EFileState state, const QString &path)
{
    // The parent folder is made in every state, so Missing probes a folder that exists but lacks
    // the file.
    QDir().mkpath(QFileInfo(path).absolutePath());
    switch (state) {
    case EFileState::Missing:
        break;
    case EFileState::Sound:
        tstDBCheckWriteSound(path);
        break;
    case EFileState::Damaged:
        tstDBCheckWriteSound(path);
        tstDBCheckDamage(path);
        break;
    case EFileState::NotADatabase: {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        // 33 bytes repeated 40 times gives 1320 bytes of text; a file that is not empty is needed,
        // because SQLite takes an empty file for an empty database.
        file.write(QByteArray("These are notes, not a database.\n").repeated(40));
        break;
    }
    case EFileState::Folder:
        QVERIFY(QDir().mkpath(path));
        break;
    }
}

int tstDBCheckRowCount(const QString &path, const QString &condition)
{
    // The condition is spliced in raw, so callers quote their own values.
    return tstDBCheckRun(path, {QStringLiteral("SELECT count(*) FROM msgrecord WHERE ") + condition}).toInt();
}

// Warnings from any thread, such as the SQL module's complaints about a
// replaced connection name or a connection removed while still in use.
QMutex tstDBCheckWarningsMutex;
QStringList tstDBCheckWarnings;
QtMessageHandler tstDBCheckPreviousHandler = nullptr;

// Only warnings are collected, under the mutex because checks run on other threads; every message
// still goes on to the handler that was installed before.
void tstDBCheckCollect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg) {
        QMutexLocker locker(&tstDBCheckWarningsMutex);
        tstDBCheckWarnings << text;
    }
    tstDBCheckPreviousHandler(type, context, text);
}

} // namespace

// Needed so EFileState can serve as a QTest data column.
Q_DECLARE_METATYPE(EFileState)

class TstDBCheck : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void probe_data();
    void probe();
    void probeRowLeavesTheFileAsItWas();
    void probeRemovesALeftoverProbeRow();
    void probeMakesAMissingMessageTable();
    void probeRowFallsBackToTheQuickCheck_data();
    void probeRowFallsBackToTheQuickCheck();
    void probesAtOnce();

    void checkThread_data();
    void checkThread();
    void checkThreadStartsOnce();

private:
    QString userFolder() const;

    // Recreated in init, so every test function and every data row gets a fresh environment.
    std::unique_ptr<CTestEnvironment> m_environment;
};

// A user folder whose name holds the characters that break paths built
// carelessly.
QString TstDBCheck::userFolder() const
{
    // The folder name holds non-ASCII text, a space, an apostrophe, % and _.
    return m_environment->makeFolder(QStringLiteral("data/张三 O'Brien 50%_a"));
}

void TstDBCheck::init()
{
    m_environment = std::make_unique<CTestEnvironment>();
    QVERIFY(m_environment->isValid());
    tstDBCheckWarnings.clear();
    tstDBCheckPreviousHandler = qInstallMessageHandler(tstDBCheckCollect);
}

// No check may leave the SQL module complaining, on any thread.
void TstDBCheck::cleanup()
{
    // The previous handler is restored before the comparison, so later output no longer lands in
    // the list.
    qInstallMessageHandler(tstDBCheckPreviousHandler);
    QCOMPARE(tstDBCheckWarnings, QStringList());
}

void TstDBCheck::probe_data()
{
    QTest::addColumn<EFileState>("state");
    QTest::addColumn<bool>("quickCheck");
    QTest::addColumn<bool>("healthy");

    // A missing file counts as healthy in both modes; only damaged files, text files and folders
    // fail.
    QTest::newRow("missing, quick check") << EFileState::Missing << true << true;
    QTest::newRow("missing, probe row") << EFileState::Missing << false << true;
    QTest::newRow("sound, quick check") << EFileState::Sound << true << true;
    QTest::newRow("sound, probe row") << EFileState::Sound << false << true;
    QTest::newRow("damaged, quick check") << EFileState::Damaged << true << false;
    QTest::newRow("damaged, probe row") << EFileState::Damaged << false << false;
    QTest::newRow("not a database, quick check") << EFileState::NotADatabase << true << false;
    QTest::newRow("not a database, probe row") << EFileState::NotADatabase << false << false;
    QTest::newRow("folder in its place, quick check") << EFileState::Folder << true << false;
    QTest::newRow("folder in its place, probe row") << EFileState::Folder << false << false;
}

void TstDBCheck::probe()
{
    QFETCH(EFileState, state);
    QFETCH(bool, quickCheck);
    QFETCH(bool, healthy);

    const QString path = userFolder() + QStringLiteral("/localDataNew.db");
    tstDBCheckMake(state, path);
    // The check must neither add nor remove connection names.
    const QStringList connectionsBefore = QSqlDatabase::connectionNames();

    // The check is given the folder, not the file, and looks for localDataNew.db inside it; the
    // second argument selects the quick check (true) or the probe row (false).
    QCOMPARE(DB::checkLocalDataBase(userFolder(), quickCheck), healthy);
    QCOMPARE(QSqlDatabase::connectionNames(), connectionsBefore);
    // Checking a missing file must not leave an empty one behind.
    QCOMPARE(QFileInfo::exists(path), state != EFileState::Missing);
}

void TstDBCheck::probeRowLeavesTheFileAsItWas()
{
    const QString path = userFolder() + QStringLiteral("/localDataNew.db");
    tstDBCheckMake(EFileState::Sound, path);

    QVERIFY(DB::checkLocalDataBase(userFolder(), false));
    // The probe row uses the id checkid; afterwards no such row remains, and every original row
    // keeps its jid and content.
    QCOMPARE(tstDBCheckRowCount(path, QStringLiteral("id = 'checkid'")), 0);
    for (const QString &name : tstDBCheckNames) {
        QString quoted = name;
        quoted.replace(QLatin1Char('\''), QStringLiteral("''"));
        const QString condition = QStringLiteral("jid = '%1' AND content = '%1'").arg(quoted);
        QCOMPARE(tstDBCheckRowCount(path, condition), 1);
    }
}

void TstDBCheck::probeRemovesALeftoverProbeRow()
{
    const QString path = userFolder() + QStringLiteral("/localDataNew.db");
    tstDBCheckMake(EFileState::Sound, path);
    // A leftover checkid row is already present, so the probe must succeed despite it; afterwards
    // that row is gone and only the six named rows remain.
    tstDBCheckRun(path, {QStringLiteral("INSERT INTO msgrecord (id) VALUES ('checkid')")});

    QVERIFY(DB::checkLocalDataBase(userFolder(), false));
    QCOMPARE(tstDBCheckRowCount(path, QStringLiteral("id = 'checkid'")), 0);
    QCOMPARE(tstDBCheckRowCount(path, QStringLiteral("1")), tstDBCheckNames.size());
}

void TstDBCheck::probeMakesAMissingMessageTable()
{
    const QString path = userFolder() + QStringLiteral("/localDataNew.db");
    // The file has a table but no msgrecord. The probe must create msgrecord with exactly these
    // columns and indexes and leave it empty. sql IS NOT NULL skips indexes that SQLite makes by
    // itself for the primary key.
    tstDBCheckRun(path, {QStringLiteral("CREATE TABLE loginInfo (trueAccount VARCHAR(100) primary key)")});

    QVERIFY(DB::checkLocalDataBase(userFolder(), false));
    QCOMPARE(tstDBCheckRowCount(path, QStringLiteral("1")), 0);
    const QString columns = tstDBCheckRun(path, {QStringLiteral("SELECT group_concat(name, ' ') "
                                                                "FROM pragma_table_info('msgrecord')")})
                                .toString();
    QCOMPARE(columns, QStringLiteral("id jid unique_jid sender time content true_content message_flag "
                                     "title_color message_type receivetime readed senderJid ztime msgStatus "
                                     "burnFlag messageid videoRotate extension1 extension2 extension3 atlist "
                                     "sequenceId picSubDir bIsSecurity"));
    const QString indexes = tstDBCheckRun(path, {QStringLiteral("SELECT group_concat(name, ' ') FROM "
                                                                "(SELECT name FROM sqlite_master WHERE "
                                                                "type = 'index' AND sql IS NOT NULL "
                                                                "ORDER BY name)")})
                                .toString();
    QCOMPARE(indexes, QStringLiteral("msgrecord_index1 msgrecord_index3 msgrecord_index_uniquejid_sequenceId "
                                     "msgrecord_index_uniquejid_time"));
}

void TstDBCheck::probeRowFallsBackToTheQuickCheck_data()
{
    QTest::addColumn<bool>("damaged");
    QTest::addColumn<bool>("healthy");

    QTest::newRow("sound") << false << true;
    QTest::newRow("damaged") << true << false;
}

// A probe row that cannot be written for a reason that says nothing about the
// file's content (here a view holds the message table's name) leaves the
// answer to the quick check.
void TstDBCheck::probeRowFallsBackToTheQuickCheck()
{
    QFETCH(bool, damaged);
    QFETCH(bool, healthy);

    const QString path = userFolder() + QStringLiteral("/localDataNew.db");
    tstDBCheckMake(EFileState::Sound, path);
    // SQLite cannot write into a view, so the probe row fails for a reason unrelated to damage;
    // the damage goes on msgarchive, since a view has no root page of its own.
    tstDBCheckRun(path, {QStringLiteral("ALTER TABLE msgrecord RENAME TO msgarchive"),
                         QStringLiteral("CREATE VIEW msgrecord AS SELECT * FROM msgarchive")});
    if (damaged) {
        tstDBCheckDamage(path, QStringLiteral("msgarchive"));
    }

    QCOMPARE(DB::checkLocalDataBase(userFolder(), false), healthy);
}

// Probes on several threads at once, each writing and deleting its probe row
// on the same file: none may take another's connection or see the other's
// lock as damage.
void TstDBCheck::probesAtOnce()
{
    const QString folder = userFolder();
    tstDBCheckMake(EFileState::Sound, folder + QStringLiteral("/localDataNew.db"));

    // 4 threads of 25 rounds give 100 checks. (round + t) % 3 == 0 picks the quick check, so
    // thread 0 uses it in rounds 0, 3, 6 and so on, and the offset by t mixes both modes within
    // each round.
    const int threadCount = 4;
    const int rounds = 25;
    std::atomic<int> failures{0};
    std::atomic<int> ready{0};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            // A spin barrier, so all threads start checking at about the same moment.
            ++ready;
            while (ready < threadCount) {
                QThread::yieldCurrentThread();
            }
            for (int round = 0; round < rounds; ++round) {
                if (!DB::checkLocalDataBase(folder, (round + t) % 3 == 0)) {
                    ++failures;
                }
            }
        }));
        threads.back()->start();
    }
    for (const auto &thread : threads) {
        thread->wait();
    }

    QCOMPARE(failures.load(), 0);
    // Every per-thread connection must be gone once the threads end, and no probe row may remain.
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
    const QString path = folder + QStringLiteral("/localDataNew.db");
    QCOMPARE(tstDBCheckRowCount(path, QStringLiteral("id = 'checkid'")), 0);
}

void TstDBCheck::checkThread_data()
{
    QTest::addColumn<EFileState>("local");
    QTest::addColumn<EFileState>("agent");
    QTest::addColumn<QString>("agentFolder");
    QTest::addColumn<int>("result");

    // The expected result adds 1 for a failing local file and 2 for a failing agent file, so both
    // failing gives 3. An empty agentFolder means the agent file under agent/agentDataNew.db is
    // not checked, which is why the damaged agent file in the fifth row still gives 1.
    const QString agent = QStringLiteral("agent");
    QTest::newRow("both sound") << EFileState::Sound << EFileState::Sound << agent << 0;
    QTest::newRow("no files at all") << EFileState::Missing << EFileState::Missing << agent << 0;
    QTest::newRow("no agent user") << EFileState::Sound << EFileState::Missing << QString() << 0;
    QTest::newRow("agent file missing") << EFileState::Sound << EFileState::Missing << agent << 0;
    QTest::newRow("local damaged") << EFileState::Damaged << EFileState::Sound << agent << 1;
    QTest::newRow("local damaged, agent not looked at")
        << EFileState::Damaged << EFileState::Damaged << QString() << 1;
    QTest::newRow("local not a database") << EFileState::NotADatabase << EFileState::Sound << agent << 1;
    QTest::newRow("local is a folder") << EFileState::Folder << EFileState::Missing << QString() << 1;
    QTest::newRow("agent damaged") << EFileState::Sound << EFileState::Damaged << agent << 2;
    QTest::newRow("agent not a database") << EFileState::Sound << EFileState::NotADatabase << agent << 2;
    QTest::newRow("agent is a folder") << EFileState::Missing << EFileState::Folder << agent << 2;
    QTest::newRow("both damaged") << EFileState::Damaged << EFileState::Damaged << agent << 3;
    QTest::newRow("neither a database") << EFileState::NotADatabase << EFileState::Folder << agent << 3;
}

// The result arrives once, on the starter's thread, after which the thread
// object is gone and so are its connections.
void TstDBCheck::checkThread()
{
    QFETCH(EFileState, local);
    QFETCH(EFileState, agent);
    QFETCH(QString, agentFolder);
    QFETCH(int, result);

    const QString folder = userFolder();
    tstDBCheckMake(local, folder + QStringLiteral("/localDataNew.db"));
    tstDBCheckMake(agent, folder + QStringLiteral("/agent/agentDataNew.db"));

    // The QPointer turns null once the thread object is deleted; the wait of up to 60 seconds
    // keeps the locals written by the lambda alive until then.
    QPointer<CDBCheckThread> thread = new CDBCheckThread;
    QList<int> results;
    QList<QThread *> receivingThreads;
    connect(thread, &CDBCheckThread::signal_dbCheckResult, this, [&](int nResult) {
        results << nResult;
        receivingThreads << QThread::currentThread();
    });
    thread->startCheck(folder, agentFolder);

    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 60000);
    QCOMPARE(results, QList<int>{result});
    // The result must be delivered on the test's own thread, not on the checking thread.
    QCOMPARE(receivingThreads, QList<QThread *>{QThread::currentThread()});
    QCOMPARE(QSqlDatabase::connectionNames(), QStringList());
}

// A second start while the first check runs must neither change the folders
// under it nor bring a second result.
void TstDBCheck::checkThreadStartsOnce()
{
    const QString damagedFolder = userFolder();
    const QString soundFolder = m_environment->makeFolder(QStringLiteral("data/other"));
    tstDBCheckMake(EFileState::Damaged, damagedFolder + QStringLiteral("/localDataNew.db"));
    tstDBCheckMake(EFileState::Sound, soundFolder + QStringLiteral("/localDataNew.db"));

    QPointer<CDBCheckThread> thread = new CDBCheckThread;
    QList<int> results;
    connect(thread, &CDBCheckThread::signal_dbCheckResult, this, [&](int nResult) { results << nResult; });
    // The second start comes immediately; the single result of 1 belongs to the damaged folder, so
    // the second start must leave the running check untouched and bring no result of its own.
    thread->startCheck(damagedFolder, QString());
    thread->startCheck(soundFolder, QString());

    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 60000);
    QCOMPARE(results, QList<int>{1});
}

ORVANE_TEST_GUILESS_MAIN(TstDBCheck)
#include "tst_dbcheck.moc"
