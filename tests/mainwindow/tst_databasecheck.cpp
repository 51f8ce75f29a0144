#include "AgentData.h"
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CDatabaseRepair.h"
#include "CGlobalData.h"
#include "CMainWindowNew.h"
#include "CModalAnswers.h"
#include "CModifyConfigFile.h"
#include "CShellServices.h"
#include "CStandInPrograms.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CWaitLoading.h"
#include "CommonFun.h"
#include "DBConnection.h"
#include "DpiScale.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

const QString kDbCheckAgentFolder = QStringLiteral("agent7");

// PATH for one test; the SQLite shell then is found only where the test
// puts it.
class DbCheckPath
{
public:
    explicit DbCheckPath(const QString &path)
        : m_saved(qgetenv("PATH"))
    {
        qputenv("PATH", QFile::encodeName(path));
    }
    ~DbCheckPath() { qputenv("PATH", m_saved); }

private:
    QByteArray m_saved;
};

QList<CWaitLoading *> dbCheckWaitWindows()
{
    QList<CWaitLoading *> windows;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *wait = qobject_cast<CWaitLoading *>(widget))
            windows << wait;
    }
    return windows;
}

bool dbCheckWaitShowing()
{
    for (CWaitLoading *wait : dbCheckWaitWindows()) {
        if (wait->isVisible())
            return true;
    }
    return false;
}

} // namespace

// The check of the user's databases from the "more" menu: its wait window,
// its thread, the outcome shown and the hand-over of damaged files to the
// repair tool (the stand-in program) with the user's database closed.
class TstDatabaseCheck : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void resultTable_data();
    void resultTable();
    void failedRepairStartKeepsTheClientRunning();
    void damagedFileFoundByTheCheckIsRepaired();
    void soundFilesAreReportedSound();
    void cancelledCheckShowsNothing();
    void checkOutlivesItsWindow();
    void withoutTheSqliteShellNothingStarts();
    void shellBesideTheProgramIsEnough();

private:
    std::unique_ptr<CMainWindowNew> makeWindow(bool agent);
    QString userFolder() const { return QFileInfo(m_setting->getUserDataPath()).absoluteFilePath(); }
    QString agentFolder() const { return userFolder() + QLatin1Char('/') + kDbCheckAgentFolder; }
    // A file in the user folder that stands for a database the check found.
    void putFile(const QString &path);
    bool userDataBaseOpen() const { return DB::getDataBase().isOpen(); }

    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    CGlobalData *m_data = nullptr;
    CUserSetting *m_setting = nullptr;
    CCountingLauncher m_launcher;
    AgentData m_agent;
};

void TstDatabaseCheck::initTestCase()
{
    QVERIFY(m_env.isValid());
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
    m_data = m_user->globalData();
    m_setting = m_user->userSetting();
    m_agent.setUserName(kDbCheckAgentFolder);
}

void TstDatabaseCheck::init()
{
    dpiSetFactor(1.0);
    m_user->publish();
    // A hand-over stops the writer; each test starts with one running.
    if (!m_data->getModifyConfigFile())
        m_data->setModifyConfigFile(new CModifyConfigFile);
    QVERIFY(DB::initByUserName(m_setting->getUserName(), m_setting->getDataRootPath(), true));
    m_launcher = CCountingLauncher();
    CShellServices::instance().launcher.setObject(&m_launcher);
    CBusRecorder::install(BusGuids::userData)->answer(4756, addressPayload(&m_agent));
}

void TstDatabaseCheck::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(widget) || qobject_cast<CWaitLoading *>(widget))
            delete widget;
    }
    CShellServices::instance() = CShellServices();
    CBusRecorder::reset();
    DB::closeAllDataBase();
    QDir(m_setting->getUserDataPath()).removeRecursively();
    dpiResetFactor();
}

std::unique_ptr<CMainWindowNew> TstDatabaseCheck::makeWindow(bool agent)
{
    auto window = std::make_unique<CMainWindowNew>();
    ProxyConfig account;
    account.setJid(QStringLiteral("ann"));
    account.setIsAgent(agent);
    window->setLoginRecord(account);
    return window;
}

void TstDatabaseCheck::putFile(const QString &path)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
}

void TstDatabaseCheck::resultTable_data()
{
    QTest::addColumn<int>("result");
    QTest::addColumn<bool>("agent");
    QTest::addColumn<bool>("accept");
    QTest::addColumn<bool>("localFile");
    QTest::addColumn<QString>("agentFile");
    // The repair tool's arguments with <user> and <agent> for the folders;
    // empty when it must not start.
    QTest::addColumn<QStringList>("arguments");
    // The tr() keys of the dialogs shown, in order.
    QTest::addColumn<QStringList>("dialogs");

    const QString datapath = QStringLiteral("datapath:");
    const QString agentpath = QStringLiteral("agentDataPath:");
    const QStringList asked{"sqldamage"};
    const QStringList notThere{"sqldamage", "sqlnotexist"};
    QTest::newRow("0: sound") << 0 << false << true << true << QString() << QStringList() << QStringList{"sqlnormal"};
    QTest::newRow("1: local damaged, repaired")
        << 1 << false << true << true << QString()
        << QStringList{datapath + "<user>", agentpath, "repariType:1"} << asked;
    QTest::newRow("1: declined") << 1 << false << false << true << QString() << QStringList() << asked;
    QTest::newRow("1: local file gone") << 1 << false << true << false << QString() << QStringList() << notThere;
    QTest::newRow("2: agent damaged, repaired")
        << 2 << true << true << true << "agent" << QStringList{datapath, agentpath + "<agent>", "repariType:2"}
        << asked;
    QTest::newRow("2: no agent, agent file looked for in the user folder")
        << 2 << false << true << true << "user" << QStringList{datapath, agentpath + "<user>", "repariType:2"}
        << asked;
    QTest::newRow("2: agent file gone") << 2 << true << true << true << QString() << QStringList() << notThere;
    QTest::newRow("2: declined") << 2 << true << false << true << "agent" << QStringList() << asked;
    QTest::newRow("3: both there")
        << 3 << true << true << true << "agent"
        << QStringList{datapath + "<user>", agentpath + "<agent>", "repariType:3"} << asked;
    QTest::newRow("3: only the agent file there")
        << 3 << true << true << false << "agent"
        << QStringList{datapath + "<user>", agentpath + "<agent>", "repariType:3"} << asked;
    QTest::newRow("3: only the local file there")
        << 3 << true << true << true << QString()
        << QStringList{datapath + "<user>", agentpath + "<agent>", "repariType:3"} << asked;
    QTest::newRow("3: neither there") << 3 << true << true << false << QString() << QStringList() << notThere;
    QTest::newRow("3: declined") << 3 << true << false << true << "agent" << QStringList() << asked;
    QTest::newRow("unknown result") << 4 << false << true << true << QString() << QStringList() << QStringList();
}

// A check the user started reports its result: a notice, or the question
// whether to repair, and on yes the repair tool gets the damaged files'
// folders while the user's database is closed, and the client ends.
void TstDatabaseCheck::resultTable()
{
    QFETCH(int, result);
    QFETCH(bool, agent);
    QFETCH(bool, accept);
    QFETCH(bool, localFile);
    QFETCH(QString, agentFile);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, dialogs);
    if (!localFile) {
        DB::closeAllDataBase();
        QVERIFY(QFile::remove(userFolder() + QStringLiteral("/localDataNew.db")));
    }
    if (agentFile == QLatin1String("agent"))
        putFile(agentFolder() + QStringLiteral("/agentDataNew.db"));
    else if (agentFile == QLatin1String("user"))
        putFile(userFolder() + QStringLiteral("/agentDataNew.db"));
    CStandInPrograms programs({CProgramHandOver::RepairTool});
    bool openAtStart = true;
    m_launcher.beforeStart = [&openAtStart, this] { openAtStart = userDataBaseOpen(); };
    const auto window = makeWindow(agent);
    {
        // No shell anywhere: the check is only marked as asked for.
        DbCheckPath noShell(programs.folder());
        window->checkDB();
    }
    QVERIFY(!window->databaseCheckThread());
    CModalAnswers answers({accept, true});

    window->slot_dbCheckResult(result);

    QCOMPARE(answers.seen.size(), dialogs.size());
    for (int i = 0; i < dialogs.size(); ++i)
        QVERIFY2(answers.seen.at(i).contains(dialogs.at(i)), qPrintable(answers.seen.at(i)));
    if (arguments.isEmpty()) {
        QCOMPARE(m_launcher.starts, 0);
        QCOMPARE(m_launcher.quits, 0);
        QCOMPARE(userDataBaseOpen(), localFile);
        return;
    }
    arguments.replaceInStrings(QStringLiteral("<user>"), userFolder());
    arguments.replaceInStrings(QStringLiteral("<agent>"), agentFolder());
    QCOMPARE(programs.waitForArguments(), arguments);
    QVERIFY(!openAtStart);
    QCOMPARE(m_launcher.quits, 1);
}

// A repair tool that cannot start is reported; the client goes on with its
// database open again.
void TstDatabaseCheck::failedRepairStartKeepsTheClientRunning()
{
    CStandInPrograms programs({});
    const auto window = makeWindow(false);
    {
        DbCheckPath noShell(programs.folder());
        window->checkDB();
    }
    CModalAnswers answers({true, true});
    CTestLog log(*m_data);

    window->slot_dbCheckResult(CDatabaseRepair::LocalDamaged);

    QCOMPARE(answers.seen.size(), 2);
    QVERIFY2(answers.seen.last().contains(QStringLiteral("startProgramFailed")), qPrintable(answers.seen.last()));
    QCOMPARE(m_launcher.starts, 1);
    QCOMPARE(m_launcher.quits, 0);
    QVERIFY(userDataBaseOpen());
    QVERIFY(!log.finishLines().filter(QStringLiteral("ERROR")).filter(QStringLiteral("Ferrow")).isEmpty());
}

// The whole way: a broken file found by the check thread, the wait window
// while it runs, the thread gone by itself afterwards, the repair started.
void TstDatabaseCheck::damagedFileFoundByTheCheckIsRepaired()
{
    DB::closeAllDataBase();
    {
        QFile broken(userFolder() + QStringLiteral("/localDataNew.db"));
        QVERIFY(broken.open(QIODevice::WriteOnly | QIODevice::Truncate));
        broken.write(QByteArray(8192, 'x'));
    }
    CStandInPrograms programs({CProgramHandOver::RepairTool});
    const auto window = makeWindow(false);
    CModalAnswers answers({true});

    window->checkDB();

    QPointer<QThread> thread = window->databaseCheckThread();
    QVERIFY(thread);
    QVERIFY(dbCheckWaitShowing());
    QCOMPARE(programs.waitForArguments(),
             QStringList({"datapath:" + userFolder(), "agentDataPath:", "repariType:1"}));
    QCOMPARE(answers.seen.size(), 1);
    QVERIFY(!dbCheckWaitShowing());
    QVERIFY(!window->databaseCheckThread());
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 10000);
    QCOMPARE(m_launcher.quits, 1);
}

void TstDatabaseCheck::soundFilesAreReportedSound()
{
    const auto window = makeWindow(true);
    putFile(agentFolder() + QStringLiteral("/agentDataNew.db"));
    CModalAnswers answers({true});

    window->checkDB();

    QTRY_COMPARE_WITH_TIMEOUT(answers.seen.size(), 1, 10000);
    QVERIFY2(answers.seen.first().contains(QStringLiteral("sqlnormal")), qPrintable(answers.seen.first()));
    // The agent's folder is the user-data service's to name.
    QVERIFY(!CBusRecorder::events(4756).isEmpty());
    QCOMPARE(CBusRecorder::events(4756).first().payload, CEventPayload::write(QStringLiteral("ann")));
    QCOMPARE(m_launcher.starts, 0);
}

// Giving up waiting drops the result when it comes: no notice, no
// question, the wait window and the thread gone.
void TstDatabaseCheck::cancelledCheckShowsNothing()
{
    const auto window = makeWindow(false);
    CModalAnswers answers({true});
    window->checkDB();
    QPointer<QThread> thread = window->databaseCheckThread();
    QVERIFY(thread);
    QCOMPARE(dbCheckWaitWindows().size(), 1);
    QPointer<CWaitLoading> wait = dbCheckWaitWindows().first();

    wait->slot_close();

    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 10000);
    QTRY_VERIFY(wait.isNull());
    QVERIFY(!window->databaseCheckThread());
    QVERIFY(answers.seen.isEmpty());
    QCOMPARE(m_launcher.starts, 0);

    // The next check starts afresh and is answered again.
    window->checkDB();
    QVERIFY(window->databaseCheckThread());
    QTRY_COMPARE_WITH_TIMEOUT(answers.seen.size(), 1, 10000);
}

// A window that goes while its check runs takes its wait window along; the
// check ends and deletes itself unheard.
void TstDatabaseCheck::checkOutlivesItsWindow()
{
    auto window = makeWindow(false);
    CModalAnswers answers({true});
    window->checkDB();
    QPointer<QThread> thread = window->databaseCheckThread();
    QVERIFY(thread);

    window.reset();

    QVERIFY(dbCheckWaitWindows().isEmpty());
    QTRY_VERIFY_WITH_TIMEOUT(thread.isNull(), 10000);
    QVERIFY(answers.seen.isEmpty());
}

void TstDatabaseCheck::withoutTheSqliteShellNothingStarts()
{
    CStandInPrograms programs({CProgramHandOver::RepairTool});
    DbCheckPath noShell(programs.folder());
    const auto window = makeWindow(false);
    CTestLog log(*m_data);

    window->checkDB();

    QVERIFY(!window->databaseCheckThread());
    QVERIFY(dbCheckWaitWindows().isEmpty());
    QCOMPARE(log.finishLines().filter(QStringLiteral("CMainWindowNew::checkDB:sqlite3.exe not exists")).size(), 1);
}

void TstDatabaseCheck::shellBesideTheProgramIsEnough()
{
    CStandInPrograms programs({QStringLiteral("sqlite3")});
    DbCheckPath noShell(m_env.makeFolder(QStringLiteral("empty")));

    QCOMPARE(CDatabaseRepair::sqliteShell(), QDir(programs.folder()).filePath(QStringLiteral("sqlite3")));
}

ORVANE_TEST_MAIN(TstDatabaseCheck)
#include "tst_databasecheck.moc"
