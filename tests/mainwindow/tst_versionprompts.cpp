/*
 * Drives CMainWindowNew's gray-release offer and its version-check entry points, with the shell
 * services replaced by recording objects: a launcher that counts starts and quits, and an upgrade
 * checker that logs each call into m_upgradeCalls. init publishes a signed-in user, opens that
 * user's database, deletes the users-info file and fills the gray download, address and name in
 * global data. Each test then sets an offered version with offer(), may seed a declined choice
 * with storeDeclined, builds a window and calls its slots. Results are read from GrayUpdateMsgBox,
 * the users-info INI file, the launcher counters and the collected modal texts. cleanup deletes
 * the box and leftover dialogs, resets the services and closes the databases, so no state passes
 * between rows.
 */
#include "CGlobalData.h"
#include "CGrayRelease.h"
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
#include "CommonFun.h"
#include "DBConnection.h"
#include "DpiScale.h"
#include "GrayUpdateMsgBox.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QTextBrowser>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Put into global data by init; acceptanceStartsTheUpdater expects it as the updater's first
// argument, and the https row of the scheme test is the case that gets started.
const QString kVersionPromptsDownload = QStringLiteral("https://dl.example.com/im/5.2.0.9/setup.pkg");

// The version checker as the window drives it: every call, in order.
class VersionPromptsUpgrade : public UpgradeServices
{
public:
    // Keeps references, not copies, so the fixture's list and flag must outlive it, and a flag
    // changed after creation is still what isPromptShowing returns.
    VersionPromptsUpgrade(QStringList &calls, const bool &promptShowing)
        : m_calls(calls)
        , m_promptShowing(promptShowing)
    {
    }

    // Each entry is name=value text, so versionChecks can compare the whole call order as one
    // string list.
    void connectToServer(bool silent) override { m_calls << QStringLiteral("connect silent=") + text(silent); }
    bool isPromptShowing() const override { return m_promptShowing; }
    void setManualCheck(bool on) override { m_calls << QStringLiteral("manual=") + text(on); }
    void setShowSearching(bool on) override { m_calls << QStringLiteral("searching=") + text(on); }

private:
    static QString text(bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); }

    QStringList &m_calls;
    const bool &m_promptShowing;
};

using VersionPromptsAct = std::function<void(CMainWindowNew &)>;

// Finds the auto-update timer by its interval alone (14400000 ms is four hours). It returns null
// when no child timer has that interval, and versionChecks fails on that.
QTimer *versionPromptsAutoTimer(CMainWindowNew &window)
{
    for (QTimer *timer : window.findChildren<QTimer *>()) {
        if (timer->interval() == 14400000)
            return timer;
    }
    return nullptr;
}

} // namespace

// Registers the action type so addColumn and QFETCH can carry one lambda per row.
Q_DECLARE_METATYPE(VersionPromptsAct)

// The gray release offered once and remembered when declined, its
// acceptance handed to the updater (the stand-in program), and the version
// checks the menu and the four-hour timer start.
class TstVersionPrompts : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void offerDecision_data();
    void offerDecision();
    void grayCheckShowsTheBox_data();
    void grayCheckShowsTheBox();
    void secondOfferWhileTheBoxIsOpen();
    void declinedVersionIsNotOfferedAgain();
    void acceptanceStartsTheUpdater();
    void onlyAnHttpsDownloadGoesToTheUpdater_data();
    void onlyAnHttpsDownloadGoesToTheUpdater();
    void failedUpdaterStartKeepsTheClientRunning();
    void versionChecks_data();
    void versionChecks();

private:
    std::unique_ptr<CMainWindowNew> makeWindow();
    void offer(const QString &version, const QString &changeLog = QString());
    void storeDeclined(const QString &flag, const QString &version);
    QVariant usersInfoValue(const QString &key) const;

    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    // Borrowed from m_user in initTestCase and valid only while m_user lives.
    CGlobalData *m_data = nullptr;
    CUserSetting *m_setting = nullptr;
    // Replaced by a fresh value in each init, so starts, quits and beforeStart never carry over
    // between tests.
    CCountingLauncher m_launcher;
    // Shared by reference with every checker that init's factory creates.
    QStringList m_upgradeCalls;
    bool m_promptShowing = false;
};

void TstVersionPrompts::initTestCase()
{
    QVERIFY(m_env.isValid());
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
    m_data = m_user->globalData();
    m_setting = m_user->userSetting();
}

void TstVersionPrompts::init()
{
    dpiSetFactor(1.0);
    m_user->publish();
    // Creates a config-file object only when none is set, so one made earlier in the run is kept.
    if (!m_data->getModifyConfigFile())
        m_data->setModifyConfigFile(new CModifyConfigFile);
    // A failed open stops the test here, since later checks ask whether this database is still
    // open.
    QVERIFY(DB::initByUserName(m_setting->getUserName(), m_setting->getDataRootPath(), true));
    // Each test starts without a stored choice; storeDeclined writes one where a row needs it.
    QFile::remove(m_setting->getUsersInfoPath());
    m_launcher = CCountingLauncher();
    m_upgradeCalls.clear();
    m_promptShowing = false;
    CShellServices &services = CShellServices::instance();
    services.launcher.setObject(&m_launcher);
    // The factory captures this, so each checker the window asks for records into this fixture and
    // reads the current m_promptShowing.
    services.upgrade.set(
        [this] { return std::make_unique<VersionPromptsUpgrade>(m_upgradeCalls, m_promptShowing); });
    m_data->setGrayDownloadUrl(kVersionPromptsDownload);
    m_data->setGrayUrl(QStringLiteral("https://im.example.com/gray"));
    m_data->setGrayImName(QStringLiteral("OrvaneIM"));
    // An empty gray version means nothing is offered until a test calls offer.
    m_data->setGrayVersion(QString());
    m_data->setGrayChangeLog(QString());
}

void TstVersionPrompts::cleanup()
{
    // The box is reached through a static instance rather than through the window, so it is
    // deleted here, or isShowing in the next test would still see it.
    delete GrayUpdateMsgBox::instance();
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(widget))
            delete widget;
    }
    // Assigning a default value drops the launcher and checker factory set in init, so nothing
    // reaches this fixture's objects afterwards.
    CShellServices::instance() = CShellServices();
    DB::closeAllDataBase();
    dpiResetFactor();
}

std::unique_ptr<CMainWindowNew> TstVersionPrompts::makeWindow()
{
    return std::make_unique<CMainWindowNew>();
}

// What the upgrade check leaves in the global data for the gray check.
void TstVersionPrompts::offer(const QString &version, const QString &changeLog)
{
    m_data->setGrayVersion(version);
    m_data->setGrayChangeLog(changeLog);
}

void TstVersionPrompts::storeDeclined(const QString &flag, const QString &version)
{
    // Rows with an empty flag or version still write both keys, as empty values.
    QSettings file(m_setting->getUsersInfoPath(), QSettings::IniFormat);
    file.setValue(QStringLiteral("grayNowayTip/ischeaked"), flag);
    file.setValue(QStringLiteral("grayNoTipVersion/versionNum"), version);
}

QVariant TstVersionPrompts::usersInfoValue(const QString &key) const
{
    // Builds a new QSettings on each call, so every read reflects the file as it is at that
    // moment.
    return QSettings(m_setting->getUsersInfoPath(), QSettings::IniFormat).value(key);
}

void TstVersionPrompts::offerDecision_data()
{
    QTest::addColumn<QString>("client");
    QTest::addColumn<QString>("gray");
    QTest::addColumn<QString>("declinedFlag");
    QTest::addColumn<QString>("declinedVersion");
    QTest::addColumn<bool>("offered");

    // The second part decides, 3 > 2, so the gray's 9 later on never counts and the gray is older.
    QTest::newRow("second part decides") << "5.3.0.1" << "5.2.9" << "" << "" << false;
    QTest::newRow("last part newer") << "5.2.0.1" << "5.2.0.2" << "" << "" << true;
    QTest::newRow("a missing part counts as 0") << "5.2.0" << "5.2.0.1" << "" << "" << true;
    QTest::newRow("a missing zero part is the same version") << "5.2.0.0" << "5.2.0" << "" << "" << false;
    QTest::newRow("numbers, not texts") << "5.2.0.1" << "5.10.0.0" << "" << "" << true;
    QTest::newRow("the same") << "5.2.0.1" << "5.2.0.1" << "" << "" << false;
    QTest::newRow("older") << "5.2.0.1" << "5.1.9.9" << "" << "" << false;
    QTest::newRow("none offered") << "5.2.0.1" << "" << "" << "" << false;
    QTest::newRow("that version declined") << "5.2.0.1" << "5.2.0.2" << "1" << "5.2.0.2" << false;
    QTest::newRow("an earlier version declined") << "5.2.0.1" << "5.2.0.3" << "1" << "5.2.0.2" << true;
    QTest::newRow("declined without a version") << "5.2.0.1" << "5.2.0.2" << "1" << "" << true;
    QTest::newRow("accepted before") << "5.2.0.1" << "5.2.0.2" << "0" << "5.2.0.2" << true;
}

void TstVersionPrompts::offerDecision()
{
    QFETCH(QString, client);
    QFETCH(QString, gray);
    QFETCH(QString, declinedFlag);
    QFETCH(QString, declinedVersion);

    QTEST(CGrayRelease::isWorthOffering(client, gray, declinedFlag, declinedVersion), "offered");
}

// The same decision taken through the window, with the result read from whether the box is
// showing.
void TstVersionPrompts::grayCheckShowsTheBox_data()
{
    QTest::addColumn<QString>("gray");
    QTest::addColumn<QString>("declinedFlag");
    QTest::addColumn<QString>("declinedVersion");
    QTest::addColumn<bool>("shown");

    // The client is 5.2.0.1.
    QTest::newRow("newer") << "5.2.0.2" << "" << "" << true;
    // The client's missing fifth part counts as 0, so 1 > 0 makes the gray newer.
    QTest::newRow("newer by a part the client lacks") << "5.2.0.1.1" << "" << "" << true;
    QTest::newRow("the client's own") << "5.2.0.1" << "" << "" << false;
    QTest::newRow("none") << "" << "" << "" << false;
    QTest::newRow("declined") << "5.2.0.2" << "1" << "5.2.0.2" << false;
    QTest::newRow("another declined") << "5.2.0.3" << "1" << "5.2.0.2" << true;
}

void TstVersionPrompts::grayCheckShowsTheBox()
{
    QFETCH(QString, gray);
    QFETCH(QString, declinedFlag);
    QFETCH(QString, declinedVersion);
    QFETCH(bool, shown);
    storeDeclined(declinedFlag, declinedVersion);
    offer(gray, QStringLiteral("Faster start"));
    const auto window = makeWindow();

    window->slot_checkGrayVersion();

    QCOMPARE(GrayUpdateMsgBox::isShowing(), shown);
}

// A second offer while the box is open shows the new change log.
void TstVersionPrompts::secondOfferWhileTheBoxIsOpen()
{
    const auto window = makeWindow();
    offer(QStringLiteral("5.2.0.2"), QStringLiteral("First offer"));
    window->slot_checkGrayVersion();
    QVERIFY(GrayUpdateMsgBox::isShowing());

    offer(QStringLiteral("5.2.0.3"), QStringLiteral("Second offer"));
    window->slot_checkGrayVersion();

    QVERIFY(GrayUpdateMsgBox::isShowing());
    // The box is still showing, and its change-log view must hold the second offer's text.
    const auto *view = GrayUpdateMsgBox::instance()->findChild<QTextBrowser *>(QStringLiteral("textBrowserTip"));
    QCOMPARE(view->toPlainText(), QStringLiteral("Second offer"));
}

// "Not now" keeps the version for every account of the computer; the next
// check stays quiet for it and offers the next version again.
void TstVersionPrompts::declinedVersionIsNotOfferedAgain()
{
    const auto window = makeWindow();
    offer(QStringLiteral("5.2.0.2"));
    window->slot_checkGrayVersion();

    // Called by name through the meta-object system, the same slot the refuse button reaches.
    // Within one thread the call runs before the next line.
    QMetaObject::invokeMethod(GrayUpdateMsgBox::instance(), "slot_refuse");

    QVERIFY(!GrayUpdateMsgBox::isShowing());
    CommonFun::releaseModifyConfigFile();
    QCOMPARE(usersInfoValue(QStringLiteral("grayNowayTip/ischeaked")).toString(), QStringLiteral("1"));
    QCOMPARE(usersInfoValue(QStringLiteral("grayNoTipVersion/versionNum")).toString(), QStringLiteral("5.2.0.2"));
    window->slot_checkGrayVersion();
    QVERIFY(!GrayUpdateMsgBox::isShowing());
    offer(QStringLiteral("5.2.0.3"));
    window->slot_checkGrayVersion();
    QVERIFY(GrayUpdateMsgBox::isShowing());
    QCOMPARE(m_launcher.starts, 0);
}

// "Update now": the choice is in the file before the updater starts with
// its three arguments, the user's database is closed for it, and the
// client ends.
void TstVersionPrompts::acceptanceStartsTheUpdater()
{
    // A stored flag 1 lets the test see acceptance rewrite it to 0 before the updater starts.
    storeDeclined(QStringLiteral("1"), QStringLiteral("5.2.0.1"));
    CStandInPrograms programs({CProgramHandOver::Updater});
    QString flagAtStart;
    bool databaseOpenAtStart = true;
    // Records the flag and the database state when the launcher runs beforeStart, not after the
    // slot returns.
    m_launcher.beforeStart = [&] {
        flagAtStart = usersInfoValue(QStringLiteral("grayNowayTip/ischeaked")).toString();
        databaseOpenAtStart = DB::getDataBase().isOpen();
    };
    const auto window = makeWindow();
    offer(QStringLiteral("5.2.0.9"));
    window->slot_checkGrayVersion();

    QMetaObject::invokeMethod(GrayUpdateMsgBox::instance(), "slot_accept");

    // Expects the download, gray address and gray name set in init, in that order.
    QCOMPARE(programs.waitForArguments(),
             QStringList({kVersionPromptsDownload, "https://im.example.com/gray", "OrvaneIM"}));
    QCOMPARE(flagAtStart, QStringLiteral("0"));
    QVERIFY(!databaseOpenAtStart);
    QVERIFY(!GrayUpdateMsgBox::isShowing());
    // The client asks to end exactly once, after starting the updater.
    QCOMPARE(m_launcher.quits, 1);
}

void TstVersionPrompts::onlyAnHttpsDownloadGoesToTheUpdater_data()
{
    QTest::addColumn<QString>("download");
    QTest::addColumn<bool>("started");

    QTest::newRow("https") << kVersionPromptsDownload << true;
    // The scheme check ignores case.
    QTest::newRow("https in capitals") << "HTTPS://dl.example.com/setup.pkg" << true;
    QTest::newRow("http") << "http://dl.example.com/setup.pkg" << false;
    QTest::newRow("ftp") << "ftp://dl.example.com/setup.pkg" << false;
    QTest::newRow("local file") << "file:///tmp/setup.pkg" << false;
    QTest::newRow("no host") << "https:///setup.pkg" << false;
    QTest::newRow("no scheme") << "dl.example.com/setup.pkg" << false;
    // A value starting with -- has no https scheme, so it is refused and never reaches the
    // updater's arguments.
    QTest::newRow("an option for the updater") << "--install=http://evil.example/x" << false;
    QTest::newRow("empty") << "" << false;
}

void TstVersionPrompts::onlyAnHttpsDownloadGoesToTheUpdater()
{
    QFETCH(QString, download);
    QFETCH(bool, started);
    CStandInPrograms programs({CProgramHandOver::Updater});
    m_data->setGrayDownloadUrl(download);
    const auto window = makeWindow();
    offer(QStringLiteral("5.2.0.9"));
    window->slot_checkGrayVersion();
    // Gives one answer and records the text of each modal it meets in seen; refused rows expect
    // exactly one.
    CModalAnswers answers({true});

    QMetaObject::invokeMethod(GrayUpdateMsgBox::instance(), "slot_accept");

    // A refused address yields neither a start nor a quit; an accepted one yields one of each.
    QCOMPARE(m_launcher.starts, started ? 1 : 0);
    QCOMPARE(m_launcher.quits, started ? 1 : 0);
    if (started) {
        QCOMPARE(programs.waitForArguments().value(0), download);
        return;
    }
    // Refused in the open: a notice, and the client goes on.
    QCOMPARE(answers.seen.size(), 1);
    QVERIFY2(answers.seen.first().contains(QStringLiteral("updateAddressNotSecure")), qPrintable(answers.seen.first()));
    // A refused download leaves the user's database open, while a started updater finds it closed.
    QVERIFY(DB::getDataBase().isOpen());
}

void TstVersionPrompts::failedUpdaterStartKeepsTheClientRunning()
{
    // With no program handed over, the start is attempted once but fails, so the client must not
    // quit.
    CStandInPrograms programs({});
    const auto window = makeWindow();
    offer(QStringLiteral("5.2.0.9"));
    window->slot_checkGrayVersion();
    CModalAnswers answers({true});
    // Collects the log lines written from here on; finishLines must include an ERROR line that
    // mentions Hoprun.
    CTestLog log(*m_data);

    QMetaObject::invokeMethod(GrayUpdateMsgBox::instance(), "slot_accept");

    QCOMPARE(m_launcher.starts, 1);
    QCOMPARE(m_launcher.quits, 0);
    QCOMPARE(answers.seen.size(), 1);
    QVERIFY2(answers.seen.first().contains(QStringLiteral("startProgramFailed")), qPrintable(answers.seen.first()));
    QVERIFY(DB::getDataBase().isOpen());
    QVERIFY(!log.finishLines().filter(QStringLiteral("ERROR")).filter(QStringLiteral("Hoprun")).isEmpty());
}

void TstVersionPrompts::versionChecks_data()
{
    QTest::addColumn<VersionPromptsAct>("act");
    QTest::addColumn<bool>("promptShowing");
    QTest::addColumn<QStringList>("calls");
    QTest::addColumn<bool>("timerRuns");

    // Three entry points: the menu slot, system command 1 and the timer's slot.
    const VersionPromptsAct menu = [](CMainWindowNew &window) { window.slot_checkUpdate(); };
    const VersionPromptsAct command = [](CMainWindowNew &window) { window.handleSystemCommand(1); };
    const VersionPromptsAct timer = [](CMainWindowNew &window) { window.slot_autoUpdate(); };
    // A user check turns on manual mode and the search window before connecting non-silently. The
    // timer's check makes the same calls in the same order with every value reversed.
    const QStringList asked{"manual=true", "searching=true", "connect silent=false"};
    const QStringList silent{"manual=false", "searching=false", "connect silent=true"};
    QTest::newRow("menu") << menu << false << asked << false;
    // While the checker reports a prompt, no call is made at all. The timer row still restarts the
    // timer.
    QTest::newRow("menu while the checker asks the user") << menu << true << QStringList() << false;
    QTest::newRow("system command") << command << false << asked << false;
    QTest::newRow("four-hour timer") << timer << false << silent << true;
    QTest::newRow("four-hour timer while the checker asks the user") << timer << true << QStringList() << true;
}

// The user's check shows its search window and outcome, the timer's is
// silent; neither starts while the checker waits for the user. The
// four-hour timer runs again after its check either way.
void TstVersionPrompts::versionChecks()
{
    QFETCH(VersionPromptsAct, act);
    QFETCH(bool, promptShowing);
    const auto window = makeWindow();
    // Set after the window is built but before act; the checker reads it by reference, so the
    // value at the moment of the call is what counts.
    m_promptShowing = promptShowing;
    QTimer *autoTimer = versionPromptsAutoTimer(*window);
    QVERIFY(autoTimer);
    // The timer must start inactive, so an active timer after act shows that the timer's own slot
    // restarted it; user checks leave it stopped.
    QVERIFY(!autoTimer->isActive());

    act(*window);

    QTEST(m_upgradeCalls, "calls");
    QTEST(autoTimer->isActive(), "timerRuns");
}

ORVANE_TEST_MAIN(TstVersionPrompts)
#include "tst_versionprompts.moc"
