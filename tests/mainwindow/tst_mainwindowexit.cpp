/*
 * Checks how the main window signs out, restarts and exits, by swapping the launcher, tray,
 * database and registration services for fakes and putting bus recorders in place of the plug-ins.
 * The fakes and every recorder's event callback append to one shared journal, so a test can
 * compare the exact order of bus events and service calls. init resets the fakes, the journal, the
 * user's config file and the restart password file, and starts a new config writer when an earlier
 * exit removed it. cleanup deletes leftover dialogs and restores the services. Modal dialogs are
 * answered through answerModal, which a test calls before the act that shows them.
 */
#include "BaseDialogEx.h"
#include "BaseEvent.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CMainWindowExit.h"
#include "CRememberedSize.h"
#include "CMainWindowNew.h"
#include "CModalDialogDriver.h"
#include "CModifyConfigFile.h"
#include "CRestartCommand.h"
#include "CRestartPassword.h"
#include "CShellServices.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "ErrorMessage.h"
#include "EventAddress.h"
#include "MainSignalSender.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QSemaphore>
#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// What the exit and the restarts did, in order, with the bus events the
// plug-ins received among them.
QStringList &journal()
{
    // A function-local static: one list shared by every fake and recorder across all tests,
    // cleared by init and again by makeWindow.
    static QStringList lines;
    return lines;
}

class ExitFakeLauncher : public LauncherServices
{
public:
    // What startDetached reports; a test sets it false to play a copy of the program that does not
    // start.
    bool starts = true;
    QString program;
    QStringList arguments;

    bool startDetached(const QString &startedProgram, const QStringList &startedArguments) override
    {
        // Logs "start" and keeps the program and arguments, so tests can check both the command
        // line and where the start falls among the bus events.
        journal() << QStringLiteral("start");
        program = startedProgram;
        arguments = startedArguments;
        return starts;
    }
    void quit() override { journal() << QStringLiteral("quit"); }
};

class ExitFakeTray : public TrayServices
{
public:
    // A user quit of true appears as "tray quit 1", the line the exit test expects.
    void setIsUserQuit(bool quit) override { journal() << QStringLiteral("tray quit %1").arg(quit); }
    void clickTrayIcon() override { journal() << QStringLiteral("tray click"); }
};

class ExitFakeDatabase : public DatabaseServices
{
public:
    void closeAllDataBase() override { journal() << QStringLiteral("close databases"); }
    void closeAgentDataBase() override { journal() << QStringLiteral("close agent database"); }
    // The uid is written into the line, as in "delete uid u-42" for the account from exitAccount.
    void deleteUid(const QString &uid) override { journal() << QStringLiteral("delete uid ") + uid; }
};

class ExitFakeEnterprise : public EnterpriseRegisterServices
{
public:
    void showEnterpriseRegister(QWidget *parent) override
    {
        // Records the parent's class name, or nothing without a parent, so a test can see the
        // registration opened over CMainWindowNew.
        journal() << QStringLiteral("register window over %1").arg(parent ? parent->metaObject()->className() : "");
    }
};

// The first text comes back as the phone in the registration hand-over and the relogin
// announcement, the jid as /userID:u-42, and the mobile flag as /IsMobileLogin:true or false.
ProxyConfig exitAccount(bool mobile)
{
    ProxyConfig account;
    account.setJid(QStringLiteral("u-42"));
    account.setPresenceFirstText(QStringLiteral("13800000000"));
    account.setPresenceSecondText(QStringLiteral("credential"));
    account.setSpareFlag3(mobile);
    return account;
}

// Builds lines in the recorders' own "event N" form: {4299, 4870} gives "event 4299" and "event
// 4870".
QStringList events(std::initializer_list<int> ids)
{
    QStringList lines;
    for (int id : ids)
        lines << QStringLiteral("event %1").arg(id);
    return lines;
}

// Answers the modal dialog the code under test runs: its text goes to the
// journal, then it is accepted or closed.
void answerModal(bool accept)
{
    // Only an ErrorMessage, logged as "box", or a BaseDialogEx, logged as "notice", is answered;
    // any other dialog gets neither a line nor a click from this callback.
    CModalDialogDriver::whenModal([accept](QWidget *dialog) {
        if (auto *box = qobject_cast<ErrorMessage *>(dialog)) {
            journal() << QStringLiteral("box");
            // The slots are called by name, as their buttons would; a name with no matching slot
            // makes invokeMethod return false and leaves the dialog open.
            QMetaObject::invokeMethod(box, accept ? "slot_clickedAccptBtn" : "slot_clickedCloseBtn");
        } else if (auto *notice = qobject_cast<BaseDialogEx *>(dialog)) {
            journal() << QStringLiteral("notice");
            QMetaObject::invokeMethod(notice, accept ? "slot_Ok" : "slot_Close");
        }
    });
}

QList<BaseDialogEx *> visibleNotices()
{
    QList<BaseDialogEx *> notices;
    // Only visible top-level notices count, so one that was closed but not deleted is left out.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *notice = qobject_cast<BaseDialogEx *>(widget); notice && notice->isVisible())
            notices << notice;
    }
    return notices;
}

using ExitWindowAct = std::function<void(CMainWindowNew &)>;

} // namespace

// Lets a data row carry the act to perform on the window as a std::function.
Q_DECLARE_METATYPE(ExitWindowAct)

// Signing out, restarting and exiting, with doubles for the launcher, the
// tray, the databases and the registration window, and recorders for the
// plug-ins the exit tells.
class TstMainWindowExit : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void restartCommandLine_data();
    void restartCommandLine();
    void rememberedSize_data();
    void rememberedSize();
    void exitTellsEveryoneInOrderAndSavesTheSize();
    void exitOfAMaximisedWindowSavesTheChatPagesWidth();
    void signOutRestartsWithItsReason_data();
    void signOutRestartsWithItsReason();
    void failedRestartKeepsTheProgramRunning();
    void registrationReloginKeepsThePasswordOffTheCommandLine();
    void failedRegistrationReloginLeavesNoPasswordBehind();
    void loginElsewhereOffersTheRelogin_data();
    void loginElsewhereOffersTheRelogin();
    void expiredSignOnShowsOneNoticeAtATime();
    void registrationTipShowsOncePerUser_data();
    void registrationTipShowsOncePerUser();
    void registrationTipOpensTheRegistration();
    void hotKeyConflictNotice_data();
    void hotKeyConflictNotice();
    void systemSettingsNeedTheConnection_data();
    void systemSettingsNeedTheConnection();
    void secondStartBringsTheWindowBack();

private:
    std::unique_ptr<CMainWindowNew> makeWindow(bool mobile = false);
    QString configPath() const { return m_setting->getNewConfigPath(); }

    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    CGlobalData *m_data = nullptr;
    CUserSetting *m_setting = nullptr;
    ProxyConfig m_profile;
    ExitFakeLauncher m_launcher;
    ExitFakeTray m_tray;
    ExitFakeDatabase m_database;
    ExitFakeEnterprise m_enterprise;
    // The chat page's recorder is set up to answer a query, and the chat service's is the first to
    // hear of an exit.
    CBusRecorder *m_chatPage = nullptr;
    CBusRecorder *m_chatService = nullptr;
};

void TstMainWindowExit::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Relative paths then resolve against the test program's own folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
    m_data = m_user->globalData();
    m_setting = m_user->userSetting();
    // The profile is a member, so this pointer stays valid; init resets it by assignment instead
    // of replacing the object.
    m_data->setUserProfile(&m_profile);
}

void TstMainWindowExit::init()
{
    dpiSetFactor(1.0);
    m_user->publish();
    // The exit stops the writer; each test starts with one running.
    if (!m_data->getModifyConfigFile())
        m_data->setModifyConfigFile(new CModifyConfigFile);
    m_profile = ProxyConfig();
    m_launcher.starts = true;
    m_launcher.program.clear();
    m_launcher.arguments.clear();
    journal().clear();
    // No test sees a size, flag or password left by an earlier one.
    QFile::remove(configPath());
    QFile::remove(CRestartPassword::filePath());

    CHostServices::instance().tray.setObject(&m_tray);
    CShellServices &services = CShellServices::instance();
    services.launcher.setObject(&m_launcher);
    services.database.setObject(&m_database);
    services.enterprise.setObject(&m_enterprise);
    // A recorder stands in for each plug-in the exit or a sign-out may tell.
    const QStringList plugins{BusGuids::chatService, BusGuids::kestoview, BusGuids::mostrak, BusGuids::contacts,
                              BusGuids::account,     BusGuids::quellin,   BusGuids::settings};
    // The recorders come back keyed by plug-in id, which the two lookups below rely on.
    const auto recorders = CBusRecorder::installEach(plugins);
    m_chatPage = recorders.value(BusGuids::kestoview);
    m_chatService = recorders.value(BusGuids::chatService);
    for (CBusRecorder *recorder : recorders) {
        // Every delivery becomes a journal line, placing bus events among the fakes' calls in one
        // sequence.
        recorder->onEvent = [](BaseEvent *event) {
            journal() << QStringLiteral("event %1").arg(event->getMessageId());
        };
    }
}

void TstMainWindowExit::cleanup()
{
    // Deletes any dialog a test left up, so visibleNotices starts empty in the next test.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QDialog *>(widget))
            delete widget;
    }
    // A default-constructed value drops the fakes until the next init installs them again.
    CShellServices::instance() = CShellServices();
    CHostServices::instance().tray.setObject(nullptr);
    CBusRecorder::reset();
    // The settings test may leave the program marked as connected.
    CommonFun::setConnected(false);
    dpiResetFactor();
}

std::unique_ptr<CMainWindowNew> TstMainWindowExit::makeWindow(bool mobile)
{
    auto window = std::make_unique<CMainWindowNew>();
    // The journal is cleared after the window is built and given its account, so nothing it sends
    // while starting up is part of what a test compares.
    window->setLoginRecord(exitAccount(mobile));
    journal().clear();
    return window;
}

void TstMainWindowExit::restartCommandLine_data()
{
    QTest::addColumn<int>("action");
    QTest::addColumn<bool>("mobile");
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QStringList>("arguments");

    const QString user = QStringLiteral("/userID:u-42");
    const QString desktop = QStringLiteral("/IsMobileLogin:false");
    // The order is action, user, mobile flag, then the platform only for a forced logout that
    // names one: 0 is relogin, 1 changeUser, 2 forcelogout, and an unknown action such as 7 leaves
    // the action empty.
    QTest::newRow("relogin") << 0 << false << QString() << QStringList{"/action:relogin", user, desktop};
    QTest::newRow("change user, mobile login")
        << 1 << true << QString() << QStringList{"/action:changeUser", user, "/IsMobileLogin:true"};
    QTest::newRow("forced logout from a platform")
        << 2 << false << "android" << QStringList{"/action:forcelogout", user, desktop, "/Platform:android"};
    QTest::newRow("forced logout, platform unknown")
        << 2 << false << QString() << QStringList{"/action:forcelogout", user, desktop};
    QTest::newRow("platform only for a forced logout")
        << 1 << false << "android" << QStringList{"/action:changeUser", user, desktop};
    QTest::newRow("unknown action") << 7 << false << QString() << QStringList{"/action:", user, desktop};
}

void TstMainWindowExit::restartCommandLine()
{
    QFETCH(int, action);
    QFETCH(bool, mobile);
    QFETCH(QString, platform);
    QFETCH(QStringList, arguments);

    QCOMPARE(CRestartCommand::arguments(action, exitAccount(mobile), platform), arguments);
}

void TstMainWindowExit::rememberedSize_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("saved");

    const QRect normal(10, 10, 900, 640);
    // Sizes are stored unscaled: 2000 x 1400 at factor 2 is saved as 1000 x 700.
    QTest::newRow("as it is") << 1.0 << QSize(1000, 700) << QSize(1000, 700);
    QTest::newRow("unscaled at factor 2") << 2.0 << QSize(2000, 1400) << QSize(1000, 700);
    // One scaled pixel on a side gives the default 880 x 610; a side of 4, or 9 at factor 2, gives
    // the normal rectangle's size unscaled, 900 x 640 or 450 x 320; five is kept.
    QTest::newRow("one pixel high") << 1.0 << QSize(1000, 1) << QSize(880, 610);
    QTest::newRow("one scaled pixel wide at factor 2") << 2.0 << QSize(2, 1400) << QSize(880, 610);
    QTest::newRow("a side under five pixels") << 1.0 << QSize(1000, 4) << QSize(900, 640);
    QTest::newRow("a side under five scaled pixels") << 2.0 << QSize(9, 1400) << QSize(450, 320);
    QTest::newRow("five pixels is enough") << 1.0 << QSize(5, 700) << QSize(5, 700);
}

void TstMainWindowExit::rememberedSize()
{
    QFETCH(double, factor);
    QFETCH(QSize, window);
    QFETCH(QSize, saved);
    dpiSetFactor(factor);

    // The second argument, (10, 10, 900, 640), is the rectangle whose size the under-five rows
    // fall back to.
    QCOMPARE(CRememberedSize::toStore(window, QRect(10, 10, 900, 640)), saved);
}

// The plug-ins hear of the exit in a fixed order, the size lands in the
// user's file after every write queued before, the writer is gone, and the
// event loop ends last.
void TstMainWindowExit::exitTellsEveryoneInOrderAndSavesTheSize()
{
    const auto window = makeWindow();
    window->resize(1000, 700);
    // Writes queued before the exit must land, and not over the saved size:
    // the writer is held until the exit has begun, so they are still queued.
    QSemaphore exitBegun;
    // The lambda holds the writer on the semaphore when it runs, until the chat service hears
    // 4299, so the two writes below stay queued behind it until the exit has started.
    QMetaObject::invokeMethod(CommonFun::getModifyConfigFile(), [&exitBegun] { exitBegun.acquire(); },
                              Qt::QueuedConnection);
    // A stale width of 123: the file must end up with the window's width, so the size is written
    // after everything queued before it.
    CommonFun::setConfigValue(configPath(), QStringLiteral("/RectNew/width"), 123);
    CommonFun::setConfigValue(configPath(), QStringLiteral("/basicSetting/queued"), QStringLiteral("kept"));
    // Replaces the recorder's usual callback; it still journals 4299 itself, then lets the writer
    // go on.
    m_chatService->onEvent = [&exitBegun](BaseEvent *) {
        journal() << QStringLiteral("event 4299");
        exitBegun.release();
    };
    CTestLog log(*m_data);

    // The tray's close request is what starts the exit here.
    emit CHostServices::instance().tray->signal_closeMainWindow();
    // Never leaves the writer held, whatever the exit did.
    exitBegun.release();

    // The plug-ins hear 4299, 4870 and 4326, the tray is told the user quit, then 4583, 4604 and
    // 4777 go out, both databases close, and the event loop's quit comes last.
    const QStringList expected = events({4299, 4870, 4326}) + QStringList{"tray quit 1"} + events({4583, 4604, 4777})
        + QStringList{"close databases", "close agent database", "quit"};
    QCOMPARE(journal(), expected);
    // The exit takes the config writer away.
    QVERIFY(!CommonFun::getModifyConfigFile());
    QSettings file(configPath(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("RectNew/width")).toInt(), window->width());
    QCOMPARE(file.value(QStringLiteral("RectNew/height")).toInt(), window->height());
    QVERIFY(file.contains(QStringLiteral("RectNew/leftwidth")));
    QCOMPARE(file.value(QStringLiteral("basicSetting/queued")).toString(), QStringLiteral("kept"));
    // slot_exitWithoutNotice must run exactly once, entering and leaving.
    const QStringList lines = log.finishLines();
    QCOMPARE(lines.filter(QStringLiteral("entry fun CMainWindowNew::slot_exitWithoutNotice()")).size(), 1);
    QCOMPARE(lines.filter(QStringLiteral("exit fun CMainWindowNew::slot_exitWithoutNotice()")).size(), 1);
}

void TstMainWindowExit::exitOfAMaximisedWindowSavesTheChatPagesWidth()
{
    // The chat page answers the 4934 query with 280.
    m_chatPage->answer(4934, CEventPayload::write(qint32(280)));
    dpiSetFactor(2.0);

    // At factor 2 the 2400 x 1600 size is stored as 1200 x 800, and the chat page's 280 replaces
    // the 250 passed in, as the stored left width and as the return value.
    QCOMPARE(CMainWindowExit::run(QSize(2400, 1600), QRect(), true, 250), 280);

    // The query goes out right after 4299.
    QCOMPARE(journal().mid(0, 2), events({4299, 4934}));
    QSettings file(configPath(), QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("RectNew/width")).toInt(), 1200);
    QCOMPARE(file.value(QStringLiteral("RectNew/height")).toInt(), 800);
    QCOMPARE(file.value(QStringLiteral("RectNew/leftwidth")).toInt(), 280);
}

void TstMainWindowExit::signOutRestartsWithItsReason_data()
{
    QTest::addColumn<ExitWindowAct>("act");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QString>("shown");

    const auto row = [](const char *name, const ExitWindowAct &act, const char *action, const char *shown) {
        QTest::newRow(name) << act << QString::fromLatin1(action) << QString::fromLatin1(shown);
    };
    // Rows whose last column is "notice" show a notice first; the test closes it and the restart
    // still follows.
    row("tray: change user", [](CMainWindowNew &) { emit CHostServices::instance().tray->signal_changeuser("x"); },
        "/action:changeUser", "");
    row("system command: change user", [](CMainWindowNew &window) { window.handleSystemCommand(2); },
        "/action:changeUser", "");
    row("back to the login window", [](CMainWindowNew &window) { window.slot_backToLoginWindow(); },
        "/action:relogin", "");
    row("forced logout",
        [](CMainWindowNew &) { emit MainSignalSender::instance()->signal_forceLogoutByMobile("iphone"); },
        "/action:forcelogout", "");
    row("locked account", [](CMainWindowNew &) { emit MainSignalSender::instance()->signal_accountHasLocked(); },
        "/action:changeUser", "notice");
    row("expired account", [](CMainWindowNew &window) { window.slot_UserOverdue(); }, "/action:relogin", "notice");
}

// Every sign-out starts this program again with its reason, then exits.
void TstMainWindowExit::signOutRestartsWithItsReason()
{
    QFETCH(ExitWindowAct, act);
    QFETCH(QString, action);
    QFETCH(QString, shown);
    const auto window = makeWindow(true);
    // Registered before the act, so the notice is closed through its close button while the act
    // runs.
    if (!shown.isEmpty())
        answerModal(false);

    act(*window);

    // The restart runs this same executable.
    QCOMPARE(m_launcher.program, QCoreApplication::applicationFilePath());
    QCOMPARE(m_launcher.arguments.value(0), action);
    // makeWindow(true) gives u-42 signed in from a mobile device.
    QCOMPARE(m_launcher.arguments.mid(1, 2), QStringList({"/userID:u-42", "/IsMobileLogin:true"}));
    // A notice first, then the announcement, the start and the exit.
    const QStringList before = shown.isEmpty() ? QStringList() : QStringList{shown};
    const QStringList expected = before + events({4583}) + QStringList{"start", "event 4299"};
    QCOMPARE(journal().mid(0, expected.size()), expected);
    // Whatever the exit tells in between, the event loop's quit is the last entry.
    QCOMPARE(journal().last(), QStringLiteral("quit"));
}

// A copy that cannot start is reported, and this one stays signed in.
void TstMainWindowExit::failedRestartKeepsTheProgramRunning()
{
    const auto window = makeWindow();
    // The launcher refuses the start, and the notice that reports it is accepted.
    m_launcher.starts = false;
    answerModal(true);
    CTestLog log(*m_data);

    window->slot_backToLoginWindow();

    // Nothing follows the refused start: no 4299 and no quit, so the exit never begins.
    QCOMPARE(journal(), events({4583}) + QStringList({"start", "notice"}));
    // The config writer is still there, as the program keeps running.
    QVERIFY(CommonFun::getModifyConfigFile());
    // Exactly one ERROR line, saying the copy cannot start.
    const QStringList errors = log.finishLines().filter(QStringLiteral("ERROR"));
    QCOMPARE(errors.size(), 1);
    QVERIFY(errors.first().contains(QStringLiteral("cannot start")));
}

// The new copy gets the phone on its command line and the password through
// the private hand-over; the account's row goes before the start.
void TstMainWindowExit::registrationReloginKeepsThePasswordOffTheCommandLine()
{
    const auto window = makeWindow();
    const QString password = QStringLiteral("s3cret-Pass");
    CTestLog log(*m_data);

    window->slot_reloginAfterEnterpriseRegister(password);

    // Only the phone number, 13800000000, reaches the command line.
    QCOMPARE(m_launcher.arguments, CRestartCommand::registerArguments(QStringLiteral("13800000000")));
    QVERIFY(!m_launcher.arguments.join(QLatin1Char(' ')).contains(password));
    // The account's uid is deleted before the new copy starts.
    QCOMPARE(journal().mid(0, 3), events({4583}) + QStringList({"delete uid u-42", "start"}));
    QCOMPARE(journal().last(), QStringLiteral("quit"));
    // Neither the arguments nor the log may carry the password.
    QVERIFY(!log.finish().contains(password));
    // The new copy would read it back by phone number from the hand-over file.
    QCOMPARE(CRestartPassword::take(QStringLiteral("13800000000")), password);
}

void TstMainWindowExit::failedRegistrationReloginLeavesNoPasswordBehind()
{
    const auto window = makeWindow();
    m_launcher.starts = false;
    answerModal(false);

    window->slot_reloginAfterEnterpriseRegister(QStringLiteral("s3cret-Pass"));

    // After the refused start no hand-over file remains, and the program does not quit.
    QVERIFY(!QFile::exists(CRestartPassword::filePath()));
    QVERIFY(!journal().contains(QStringLiteral("quit")));
}

void TstMainWindowExit::loginElsewhereOffersTheRelogin_data()
{
    QTest::addColumn<bool>("relogin");
    QTest::addColumn<QStringList>("afterTheBox");
    QTest::addColumn<bool>("stillAway");

    QTest::newRow("relogin") << true << events({4235}) << false;
    QTest::newRow("sure") << false << QStringList() << true;
}

// The account was signed in on another device: offline, told, and on
// "relogin" the record is announced to the contacts service again.
void TstMainWindowExit::loginElsewhereOffersTheRelogin()
{
    QFETCH(bool, relogin);
    QFETCH(QStringList, afterTheBox);
    QFETCH(bool, stillAway);
    const auto window = makeWindow();
    // Accepting the box means relogin; closing it keeps the account signed out.
    answerModal(relogin);

    // Announces a sign-in from another device, named PC-7.
    emit MainSignalSender::instance()->signal_loggerChanged(QStringLiteral("PC-7"));

    // Going offline may tell the plug-ins more; the contacts service hears
    // of the other device before the user is asked.
    const int boxAt = journal().indexOf(QStringLiteral("box"));
    // The box must follow at least one journal line, with 4326 among those before it.
    QVERIFY(boxAt > 0);
    QVERIFY(journal().mid(0, boxAt).contains(QStringLiteral("event 4326")));
    // After the box, relogin sends only 4235 and closing sends nothing.
    QCOMPARE(journal().mid(boxAt + 1), afterTheBox);
    QCOMPARE(window->isLoggerChanged(), stillAway);
    if (relogin) {
        // The last 4235 goes to the contacts service with the phone, the credential and the
        // address of the window's own login record.
        const RecordedEvent announced = CBusRecorder::events(4235).last();
        QCOMPARE(announced.receiver, BusGuids::contacts);
        const auto [first, second, address] = CEventPayload::read<QString, QString, qint64>(announced.payload);
        QCOMPARE(first, QStringLiteral("13800000000"));
        QCOMPARE(second, QStringLiteral("credential"));
        QCOMPARE(address, EventAddress::toValue(&window->loginRecord()));
    }
}

// Only the expired sign-on asks for a relogin, and never twice at once;
// closing the notice or Escape lets the next failure ask again, OK restarts.
void TstMainWindowExit::expiredSignOnShowsOneNoticeAtATime()
{
    const auto window = makeWindow();

    // A failure with any other code shows no notice.
    window->onHttpLoginFailed(QStringLiteral("otherCode"), QString());
    QCOMPARE(visibleNotices().size(), 0);

    window->onHttpLoginFailed(QStringLiteral("loginPassportByWrongParam"), QString());
    // The second failure while the first notice is up adds no second one.
    window->onHttpLoginFailed(QStringLiteral("loginPassportByWrongParam"), QString());
    QCOMPARE(visibleNotices().size(), 1);
    QVERIFY(visibleNotices().first()->isModal());

    // Close and Escape each dismiss it without a restart, and the next failure may show it again.
    QMetaObject::invokeMethod(visibleNotices().first(), "slot_Close");
    QCOMPARE(visibleNotices().size(), 0);
    window->onHttpLoginFailed(QStringLiteral("loginPassportByWrongParam"), QString());
    QCOMPARE(visibleNotices().size(), 1);
    QTest::keyClick(visibleNotices().first(), Qt::Key_Escape);
    QCOMPARE(visibleNotices().size(), 0);
    window->onHttpLoginFailed(QStringLiteral("loginPassportByWrongParam"), QString());
    QCOMPARE(visibleNotices().size(), 1);
    // No restart and no bus event happened while notices came and went.
    QVERIFY(journal().isEmpty());

    // OK restarts with /action:relogin and then quits.
    QMetaObject::invokeMethod(visibleNotices().first(), "slot_Ok");
    QCOMPARE(m_launcher.arguments.value(0), QStringLiteral("/action:relogin"));
    QCOMPARE(journal().last(), QStringLiteral("quit"));
}

void TstMainWindowExit::registrationTipShowsOncePerUser_data()
{
    QTest::addColumn<QString>("companyCode");
    QTest::addColumn<QVariant>("stored");
    QTest::addColumn<bool>("shown");

    // The tip shows with no stored flag or a stored true, not after a stored false, and never for
    // a user whose profile has a company code.
    QTest::newRow("first time") << QString() << QVariant() << true;
    QTest::newRow("asked to show") << QString() << QVariant(true) << true;
    QTest::newRow("shown before") << QString() << QVariant(false) << false;
    QTest::newRow("user of an enterprise") << QStringLiteral("ent-1") << QVariant() << false;
}

void TstMainWindowExit::registrationTipShowsOncePerUser()
{
    QFETCH(QString, companyCode);
    QFETCH(QVariant, stored);
    QFETCH(bool, shown);
    m_profile.setCompanyCode(companyCode);
    const QString path = m_setting->getUserDataPath() + QStringLiteral("/newConfig.ini");
    {
        QSettings file(path, QSettings::IniFormat);
        file.setValue(QStringLiteral("other/key"), 1);
        // Without a stored value the flag is left out of the file.
        if (stored.isValid())
            file.setValue(QStringLiteral("ShowCompanyRegister/showFlag"), stored);
    }
    const auto window = makeWindow();

    window->showCompanyRegisterTip();
    QCOMPARE(visibleNotices().size(), shown ? 1 : 0);
    for (BaseDialogEx *notice : visibleNotices())
        notice->close();
    // What the tip wrote has reached the file.
    CommonFun::releaseModifyConfigFile();
    // A second call, after the tip was shown and its flag written, shows nothing.
    window->showCompanyRegisterTip();

    QCOMPARE(visibleNotices().size(), 0);
    // The flag reads back as the string "false".
    if (shown)
        QCOMPARE(QSettings(path, QSettings::IniFormat).value(QStringLiteral("ShowCompanyRegister/showFlag")),
                 QVariant(QStringLiteral("false")));
}

// The tip's OK opens the registration over the window; a registration that
// succeeds restarts into the new account.
void TstMainWindowExit::registrationTipOpensTheRegistration()
{
    QSettings(m_setting->getUserDataPath() + QStringLiteral("/newConfig.ini"), QSettings::IniFormat)
        .setValue(QStringLiteral("other/key"), 1);
    const auto window = makeWindow();
    window->showCompanyRegisterTip();
    QCOMPARE(visibleNotices().size(), 1);

    // OK on the tip opens the registration over the main window, and nothing else is journaled.
    QMetaObject::invokeMethod(visibleNotices().first(), "slot_Ok");
    QCOMPARE(journal(), QStringList{"register window over CMainWindowNew"});
    // The fake registration reports success with a password, which starts the relogin.
    emit m_enterprise.signal_loginAgain(QStringLiteral("pw"));

    QCOMPARE(m_launcher.arguments.value(0), QStringLiteral("/action:reloginAfterEnterpriseRegister"));
    // Exactly one start for the whole sequence.
    QCOMPARE(journal().filter(QStringLiteral("start")).size(), 1);
}

void TstMainWindowExit::hotKeyConflictNotice_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("shown");

    // Types 0 and 1 show the box; type 3 never does.
    QTest::newRow("pick message") << 0 << true;
    QTest::newRow("screen capture") << 1 << true;
    QTest::newRow("never told") << 3 << false;
}

// The notice does not hold the user up; its link opens the hot-key settings.
void TstMainWindowExit::hotKeyConflictNotice()
{
    QFETCH(int, type);
    QFETCH(bool, shown);
    const auto window = makeWindow();

    window->showHotKeyConflictNotice(type);

    QList<ErrorMessage *> boxes;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *box = qobject_cast<ErrorMessage *>(widget); box && box->isVisible())
            boxes << box;
    }
    QCOMPARE(boxes.size(), shown ? 1 : 0);
    if (!shown)
        return;
    // The box is not modal, and it keeps the type it was shown for.
    QVERIFY(!boxes.first()->isModal());
    QCOMPARE(boxes.first()->hotKeyType(), type);
    emit boxes.first()->signal_OpenSysSetUi();
    // The request its link makes is posted, not sent, so it is delivered before the journal is
    // read.
    CBusRecorder::deliverPosted();
    // The link leads to 4227 and to nothing else.
    QCOMPARE(journal(), events({4227}));
}

void TstMainWindowExit::systemSettingsNeedTheConnection_data()
{
    QTest::addColumn<bool>("connected");
    QTest::addColumn<QStringList>("done");

    QTest::newRow("connected") << true << events({4305});
    QTest::newRow("offline") << false << QStringList{"notice"};
}

void TstMainWindowExit::systemSettingsNeedTheConnection()
{
    QFETCH(bool, connected);
    QFETCH(QStringList, done);
    const auto window = makeWindow();
    CommonFun::setConnected(connected);
    // Offline, a notice is shown and accepted, and no event goes out.
    if (!connected)
        answerModal(true);

    window->slot_showSysSettingDig();

    QCOMPARE(journal(), done);
    // Connected, 4305 goes out with a payload of 0.
    if (connected)
        QCOMPARE(CBusRecorder::events(4305).first().payload, CEventPayload::write(qint32(0)));
}

// Starting the program again while it runs shows this window and the
// newest unread conversation instead.
void TstMainWindowExit::secondStartBringsTheWindowBack()
{
    const auto window = makeWindow();
    window->showMinimized();

    // The reopen signal stands for the second start.
    emit MainSignalSender::instance()->signal_application_reopen();

    QVERIFY(window->isVisible());
    QVERIFY(!window->isMinimized());
    // Restoring goes through the tray click, which is the only journal line.
    QCOMPARE(journal(), QStringList{"tray click"});
}

ORVANE_TEST_MAIN(TstMainWindowExit)
#include "tst_mainwindowexit.moc"
