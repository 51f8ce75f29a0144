/*
 * Checks how CMainWindowNew keeps, shows and announces the signed-in user's presence and the
 * server connection. init installs fakes into the service singletons: a tray that logs each call,
 * a database that answers from fields and logs its writes, an emoticon loader, idle and
 * full-screen probes, and bus recorders for eight plug-ins. cleanup takes these out again. Most
 * tests build a window through signedIn, call its slots directly, and then compare the recorded
 * bus events, the tray calls, the status icon's picture and the status values the window and
 * CommonFun answer. initTestCase must run first, because init uses the user it signs in.
 */
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CMainWindowNew.h"
#include "CModifyConfigFile.h"
#include "CQuietLauncher.h"
#include "CShellServices.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FakePlatformProbes.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QMenu>
#include <QSettings>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The tray as the window drives it: every call, in order.
class PresenceTray : public TrayServices
{
public:
    // One entry per tray call, in call order; tool-tip refreshes are only counted in
    // toolTipUpdates, so the order comparisons ignore them.
    QStringList calls;

    void setStatus(int code) override { calls << QStringLiteral("status %1").arg(code); }
    void loginFinished(int code) override { calls << QStringLiteral("icon %1").arg(code); }
    void startLoginIconTimer() override { calls << QStringLiteral("animation"); }
    void showTimeOutErrorMsg() override { calls << QStringLiteral("timed out"); }
    void clearLoggerChanged() override { calls << QStringLiteral("logger cleared"); }
    void slot_setSystemToolTip() override { ++toolTipUpdates; }
    int toolTipUpdates = 0;
};

// Every answer comes from a public field, and every write is logged as one line in call order;
// init assigns a default instance before each test.
class PresenceDatabase : public DatabaseServices
{
public:
    QString friendName;
    QString accountName;
    bool savedLogins = false;
    QStringList writes;

    // A contact the table holds only when it has a name here.
    FriendData loadFriend(const QString &jid) override
    {
        // An empty friendName gives a default FriendData, so the name lookup falls through to
        // getUidAccount.
        if (friendName.isEmpty())
            return {};
        FriendData contact(jid);
        contact.setMySetName(friendName);
        return contact;
    }
    // The argument is ignored: every uid gets accountName.
    QString getUidAccount(const QString &) override { return accountName; }
    bool hasSavedLogins() override { return savedLogins; }
    void deleteOtherUidsOfPhone(const QString &phone, const QString &uid) override
    {
        writes << QStringLiteral("drop %1 of others than %2").arg(phone, uid);
    }
    void saveUidInfo(const QString &uid, const QString &enterprise, const QString &account,
                     const QString &phone) override
    {
        writes << QStringLiteral("save %1 %2 %3 %4").arg(uid, enterprise, account, phone);
    }
    void updateLoginPhoto(const QString &account, const QString &photoUrl) override
    {
        // Only the file name is kept, e.g. "<root>/head.png" logs "photo ann head.png", so the
        // expected lines do not depend on the test root.
        writes << QStringLiteral("photo %1 %2").arg(account, QFileInfo(photoUrl).fileName());
    }
};

class PresenceEmoticons : public EmoticonServices
{
public:
    QStringList loads;
    // Each call appends the user id, so a repeat load shows as a second entry.
    void loadSysEmoticons(const QString &userId) override { loads << userId; }
};

// Stored as the presence value of ann's own record; the choice rows expect it as the second number
// of each 4279 payload.
constexpr int kOwnPresenceValue = 17;

// The status icon by the presence its picture shows, "none" for another.
QString shownIcon(const CMainWindowNew &window)
{
    // The label's picture is compared pixel by pixel with each themed file under the application
    // directory. Each file is first converted to the label's format, so a format difference alone
    // does not break the match. The first match wins, and an empty pixmap answers "none".
    const QImage shown = window.findChild<QLabel *>(QStringLiteral("lblStatus"))->pixmap(Qt::ReturnByValue).toImage();
    for (const char *name : {"Online", "Away", "Busy", "Offline"}) {
        const QString file = QCoreApplication::applicationDirPath()
                             + QStringLiteral("/Resources/Images/MainWindow/zq%1_ThemeGreen.png").arg(QLatin1String(name));
        if (!shown.isNull() && shown == QImage(file).convertToFormat(shown.format()))
            return QLatin1String(name);
    }
    return QStringLiteral("none");
}

// The presence events since the mark, one line each with the payload read.
QStringList presenceEventsSince(int mark)
{
    QStringList lines;
    // Taking mark as the journal size just before an action limits the lines to that action's
    // events.
    const QVector<RecordedEvent> &journal = CBusRecorder::journal();
    for (int i = mark; i < journal.size(); ++i) {
        const RecordedEvent &event = journal.at(i);
        switch (event.messageId) {
        case 4401:
            // A 4401 payload holds one qint32: a payload of 2 gives "4401 2".
            lines << QStringLiteral("4401 %1").arg(std::get<0>(CEventPayload::read<qint32>(event.payload)));
            break;
        case 4279: {
            // A 4279 payload holds two qint32 values, e.g. 2 and 17 give "4279 2 17".
            const auto [code, value] = CEventPayload::read<qint32, qint32>(event.payload);
            lines << QStringLiteral("4279 %1 %2").arg(code).arg(value);
            break;
        }
        // These three are listed by id only, and any other id is skipped, so other bus traffic
        // never disturbs a comparison.
        case 4326:
        case 4235:
        case 4605:
            lines << QString::number(event.messageId);
            break;
        default:
            break;
        }
    }
    return lines;
}

using PresenceStep = std::function<void(CMainWindowNew &)>;

// One second of the clock: what the probes answer, and the presence the
// user has chosen after it (0 when the tick must not run into a change).
struct PresenceTick
{
    // Copied into m_idle.seconds before the tick runs.
    int idleSeconds;
    // Copied into m_fullScreen.fullScreen before the tick runs.
    bool fullScreen;
    int chosenAfter;
};

} // namespace

// These declarations let QTest::addColumn and QFETCH carry steps and tick lists as row data.
Q_DECLARE_METATYPE(PresenceStep)
Q_DECLARE_METATYPE(QVector<PresenceTick>)

// The signed-in user's presence and the server connection as the main
// window keeps, shows and announces them.
class TstPresence : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void choiceByConnectionState_data();
    void choiceByConnectionState();
    void offlineChoice_data();
    void offlineChoice();
    void twoDropsAnnounceOnce();
    void loginPresence_data();
    void loginPresence();
    void publishedCodeScale_data();
    void publishedCodeScale();
    void automaticAwayAndBusy_data();
    void automaticAwayAndBusy();
    void presenceMenu_data();
    void presenceMenu();
    void leftPressOnTheStatusIconOpensTheMenu();
    void reconnectTip_data();
    void reconnectTip();
    void nameFromTheLocalTables_data();
    void nameFromTheLocalTables();
    void profileShownAndStored_data();
    void profileShownAndStored();
    void ownHeadPictureOnly();

private:
    // A window signed in as ann with the login status, connected or not.
    std::unique_ptr<CMainWindowNew> signedIn(int loginStatus, bool connected);
    // Waits for the queued configuration writes.
    void settleWrites();
    // Replaces CommonFun's whole presence map with one record for ann, carrying this show and
    // kOwnPresenceValue.
    void setOwnPresence(PresenceData::ePcShowType show);
    // Pops the presence menu up and triggers its entry at the index from
    // inside the menu's loop; answers the entries' texts.
    QStringList pickFromPresenceMenu(CMainWindowNew &window, int index);
    // Saves a 40×40 picture of one colour under the test root and answers its path; the same name
    // overwrites the earlier file.
    QString writePicture(const QString &name, const QColor &colour);

    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    CGlobalData *m_data = nullptr;
    CUserSetting *m_setting = nullptr;
    CQuietLauncher m_launcher;
    // Handed to the global data as the user profile in initTestCase; nameFromTheLocalTables
    // changes it and then puts it back.
    ProxyConfig m_account;
    PresenceTray m_tray;
    PresenceDatabase m_database;
    PresenceEmoticons m_emoticons;
    FakeIdleTime m_idle;
    FakeFullScreenCheck m_fullScreen;
};

void TstPresence::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Relative paths now resolve against the application's directory, the same place shownIcon
    // reads the status pictures from.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
    m_data = m_user->globalData();
    m_setting = m_user->userSetting();
    m_account.setJid(QStringLiteral("ann"));
    m_account.setPresenceFirstText(QStringLiteral("ann.account"));
    m_account.setPresenceSecondText(QStringLiteral("credential"));
    m_data->setUserProfile(&m_account);
}

void TstPresence::init()
{
    dpiSetFactor(1.0);
    m_user->publish();
    // CommonFun's connection flag and status go back to false and -1, so the values a test reads
    // come from its own window.
    CommonFun::setConnected(false);
    CommonFun::setMyStatus(-1);
    // All three automatic-presence settings are cleared; only automaticAwayAndBusy sets them
    // again.
    for (auto item : {CUserSetting::ChangeToAway, CUserSetting::AwayMinute, CUserSetting::ChangeToBusy})
        m_setting->setText(item, QString());
    setOwnPresence(PresenceData::PcShowOnline);
    m_tray.calls.clear();
    m_tray.toolTipUpdates = 0;
    // The whole fake is replaced, which clears names, saved logins and logged writes together.
    m_database = PresenceDatabase();
    m_emoticons.loads.clear();
    m_idle.seconds = 0;
    m_fullScreen.fullScreen = false;
    // The probes read the fakes from here until cleanup sets both back to nullptr.
    CIdleTime::setBackend(&m_idle);
    CFullScreenCheck::setBackend(&m_fullScreen);

    CHostServices::instance().tray.setObject(&m_tray);
    CShellServices &services = CShellServices::instance();
    services.database.setObject(&m_database);
    services.emoticons.setObject(&m_emoticons);
    services.launcher.setObject(&m_launcher);
    // One recorder per plug-in; the journal keeps growing for the whole test, so tests read it
    // from a mark.
    const QHash<QString, CBusRecorder *> recorders =
        CBusRecorder::installEach({BusGuids::userData, BusGuids::kestoview, BusGuids::pellitview, BusGuids::chatService,
                                   BusGuids::tabrel, BusGuids::sollenview, BusGuids::contacts, BusGuids::account});
    // Message 4340 to the account plug-in is answered with a payload made from m_account's
    // address.
    recorders.value(BusGuids::account)->answer(4340, addressPayload(&m_account));
}

void TstPresence::cleanup()
{
    CIdleTime::setBackend(nullptr);
    CFullScreenCheck::setBackend(nullptr);
    CShellServices::instance() = CShellServices();
    CHostServices::instance().tray.setObject(nullptr);
    CBusRecorder::reset();
    dpiResetFactor();
}

void TstPresence::settleWrites()
{
    // An existing writer is drained, so the configuration files hold every queued value before the
    // test reads them.
    if (CModifyConfigFile *writer = CommonFun::getModifyConfigFile()) {
        writer->waitForPendingWrites();
        return;
    }
    // A sign-out on the way finished the writes and ended the writer.
    m_data->setModifyConfigFile(new CModifyConfigFile);
}

void TstPresence::setOwnPresence(PresenceData::ePcShowType show)
{
    PresenceData own;
    own.setUserId(QStringLiteral("ann"));
    own.setPcShow(show);
    own.setPresenceValue(kOwnPresenceValue);
    CommonFun::setPresenceMap({{QStringLiteral("ann"), own}});
}

std::unique_ptr<CMainWindowNew> TstPresence::signedIn(int loginStatus, bool connected)
{
    // The steps run in a fixed order: skin, a login record carrying loginStatus, the login
    // presence, then a connection. A disconnected window is connected first and then dropped, so
    // it goes through the drop of a live connection. The tray log is cleared at the end, so tests
    // see only their own calls.
    auto window = std::make_unique<CMainWindowNew>();
    window->applyLoginSkin(QString());
    ProxyConfig record = m_account;
    record.setPresence(loginStatus);
    window->setLoginRecord(record);
    window->applyLoginPresence(loginStatus);
    window->slot_IsConnected(true);
    if (!connected)
        window->slot_IsConnected(false);
    m_tray.calls.clear();
    return window;
}

void TstPresence::choiceByConnectionState_data()
{
    QTest::addColumn<PresenceStep>("before");
    QTest::addColumn<PresenceStep>("choose");
    QTest::addColumn<PresenceStep>("after");
    QTest::addColumn<QStringList>("events");
    QTest::addColumn<QStringList>("tray");
    QTest::addColumn<QString>("icon");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("answered");
    QTest::addColumn<int>("published");
    QTest::addColumn<QString>("iconAfter");

    // Steps run on the window before the choice, as the choice, and after it.
    const PresenceStep nothing = [](CMainWindowNew &) {};
    const PresenceStep dropped = [](CMainWindowNew &w) { w.slot_IsConnected(false); };
    const PresenceStep reconnect = [](CMainWindowNew &w) { w.slot_IsConnected(true); };
    // The socket error comes first and the drop second, which the relogin rows depend on.
    const PresenceStep brokenSocket = [](CMainWindowNew &w) {
        w.slot_disconnectnet(false);
        w.slot_IsConnected(false);
    };
    // The login component answers a login again with the login's status.
    const PresenceStep loginAgain = [](CMainWindowNew &w) { w.applyLoginPresence(1); };
    const PresenceStep online = [](CMainWindowNew &w) { w.slot_pActOnline(); };
    const PresenceStep away = [](CMainWindowNew &w) { w.slot_pActAway(); };
    const PresenceStep busy = [](CMainWindowNew &w) { w.slot_pActBusy(); };
    // v is "17", the value setOwnPresence stores.
    const QString v = QString::number(kOwnPresenceValue);
    // The relogin rows expect only these two ids, with no 4401 or 4279.
    const QStringList relogin{QStringLiteral("4326"), QStringLiteral("4235")};

    // Every window signed in busy: the choice is always a change.
    QTest::newRow("connected: online")
        << nothing << online << nothing << QStringList{"4401 1", "4279 1 " + v} << QStringList{"status 1", "icon 1"}
        << "Online" << 1 << 1 << 1 << "Online";
    QTest::newRow("connected: away")
        << nothing << away << nothing << QStringList{"4401 2", "4279 2 " + v} << QStringList{"status 2", "icon 2"}
        << "Away" << 2 << 2 << 2 << "Away";
    // The window keeps busy as 3 on its own scale and answers and publishes 4: compare "chosen" 3
    // with "answered" and "published" 4.
    QTest::newRow("connected: busy")
        << nothing << busy << nothing << QStringList{"4401 4", "4279 4 " + v} << QStringList{"status 4", "icon 4"}
        << "Busy" << 3 << 4 << 4 << "Busy";
    // Offline: the choice waits for the connection.
    QTest::newRow("offline: online")
        << dropped << online << reconnect << QStringList{"4279 1 " + v} << QStringList{"animation"} << "Offline" << 1
        << 1 << 1 << "Online";
    QTest::newRow("offline: away")
        << dropped << away << reconnect << QStringList{"4279 2 " + v} << QStringList{"animation"} << "Offline" << 2
        << 2 << 2 << "Away";
    QTest::newRow("offline: busy")
        << dropped << busy << reconnect << QStringList{"4279 4 " + v} << QStringList{"animation"} << "Offline" << 3
        << 4 << 4 << "Busy";
    // A broken socket logs in again; online keeps what was chosen before.
    QTest::newRow("socket error: online")
        << brokenSocket << online << loginAgain << relogin << QStringList{"animation"} << "Offline" << 3 << 4 << 1
        << "Busy";
    QTest::newRow("socket error: away")
        << brokenSocket << away << loginAgain << relogin << QStringList{"animation"} << "Offline" << 2 << 2 << 2
        << "Away";
    QTest::newRow("socket error: busy")
        << brokenSocket << busy << loginAgain << relogin << QStringList{"animation"} << "Offline" << 3 << 4 << 4
        << "Busy";
}

// A choice by the connection's state: what is announced, shown and answered
// at once, and what shows once the connection is back.
void TstPresence::choiceByConnectionState()
{
    QFETCH(PresenceStep, before);
    QFETCH(PresenceStep, choose);
    QFETCH(PresenceStep, after);
    QFETCH(QStringList, events);
    QFETCH(QStringList, tray);
    QFETCH(QString, icon);
    QFETCH(int, chosen);
    QFETCH(int, answered);
    QFETCH(int, published);
    QFETCH(QString, iconAfter);
    const auto window = signedIn(4, true);
    before(*window);
    m_tray.calls.clear();
    // Everything in the journal before this index belongs to sign-in and the before step.
    const int mark = CBusRecorder::journal().size();

    choose(*window);

    QCOMPARE(presenceEventsSince(mark), events);
    QCOMPARE(m_tray.calls, tray);
    // While disconnected the icon stays Offline; the chosen presence shows only after the after
    // step.
    QCOMPARE(shownIcon(*window), icon);
    QCOMPARE(window->getChosenStatus(), chosen);
    QCOMPARE(window->getMyStatus(), answered);
    QCOMPARE(CommonFun::getMyStatus(), published);

    after(*window);
    QCOMPARE(shownIcon(*window), iconAfter);
    // Every row ends with the window no longer offline.
    QVERIFY(!window->isOffline());
}

void TstPresence::offlineChoice_data()
{
    QTest::addColumn<bool>("savedLogins");

    QTest::newRow("no saved login") << false;
    QTest::newRow("saved logins") << true;
}

// Offline is announced at once to the tray, the feed and the user data; the
// window's size is remembered for the next run only when a login is saved.
void TstPresence::offlineChoice()
{
    QFETCH(bool, savedLogins);
    m_database.savedLogins = savedLogins;
    // RectNew is removed and synced before the window exists, so a size found later was written by
    // this test.
    QSettings config(m_setting->getNewConfigPath(), QSettings::IniFormat);
    config.remove(QStringLiteral("RectNew"));
    config.sync();
    const auto window = signedIn(1, true);
    window->resize(1000, 700);
    const int mark = CBusRecorder::journal().size();

    window->slot_pActOffline();
    // Queued bus events are delivered here; the 4505 check below depends on it.
    CBusRecorder::deliverPosted();

    QCOMPARE(m_tray.calls, QStringList({"status 0", "icon 0"}));
    QCOMPARE(presenceEventsSince(mark), QStringList{"4279 0 0"});
    const QVector<RecordedEvent> feed = CBusRecorder::events(4505);
    QCOMPARE(CBusRecorder::receiversOf(feed), QStringList{BusGuids::sollenview});
    // The feed's payload must match exactly: true, two zeros and an empty string.
    QCOMPARE(feed.first().payload, CEventPayload::write(true, qint32(0), qint32(0), QString()));
    QCOMPARE(shownIcon(*window), QStringLiteral("Offline"));
    QVERIFY(window->isOffline());
    QCOMPARE(window->getMyStatus(), 0);
    QCOMPARE(CommonFun::getMyStatus(), 0);
    // The size is written through the queued writer, so it is read only after the writes settle.
    settleWrites();
    QCOMPARE(CommonFun::getRectNewSize() == QSize(1000, 700), savedLogins);
}

// The plug-ins hear of a drop once; a second drop before a connection finds
// nothing to announce.
void TstPresence::twoDropsAnnounceOnce()
{
    const auto window = signedIn(1, true);
    const int mark = CBusRecorder::journal().size();

    // Two drops in a row, with no connection in between.
    window->slot_IsConnected(false);
    window->slot_IsConnected(false);

    // Five of the eight recorders get 4356, and the list is compared in this order.
    QCOMPARE(CBusRecorder::receiversOf(CBusRecorder::events(4356)),
             QStringList({BusGuids::userData, BusGuids::pellitview, BusGuids::kestoview, BusGuids::chatService,
                          BusGuids::tabrel}));
    const QVector<RecordedEvent> state = CBusRecorder::events(4299);
    QCOMPARE(state.size(), 1);
    QCOMPARE(state.first().payload, CEventPayload::write(false));
    // The tray hears status 0 on each drop; only the bus announcement happens once.
    QCOMPARE(m_tray.calls, QStringList({"status 0", "status 0"}));
    QCOMPARE(shownIcon(*window), QStringLiteral("Offline"));
    QVERIFY(window->isOffline());
    QVERIFY(!CommonFun::isConnected());
    QVERIFY(presenceEventsSince(mark).isEmpty());

    // Once connected again, the next drop is announced again.
    window->slot_IsConnected(true);
    // The connection flag is set again, so the next drop counts as new; 4299 then totals 2 because
    // the journal kept the first one.
    QVERIFY(CommonFun::isConnected());
    window->slot_IsConnected(false);
    QCOMPARE(CBusRecorder::events(4299).size(), 2);
}

void TstPresence::loginPresence_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("chosen");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("icon");

    // Columns: the login's status, the window's own chosen value, the code it answers and
    // publishes, and the icon once connected.
    QTest::newRow("online") << 1 << 1 << 1 << "Online";
    QTest::newRow("away") << 2 << 2 << 2 << "Away";
    // The mapping the rows set: status 3 becomes chosen 2 and code 2, busy 4 becomes chosen 3, and
    // offline 0 becomes chosen 5.
    QTest::newRow("3 reads as away") << 3 << 2 << 2 << "Away";
    QTest::newRow("busy") << 4 << 3 << 4 << "Busy";
    QTest::newRow("offline") << 0 << 5 << 0 << "Offline";
}

// The login's status goes to the user data and the tray as it came; the
// window keeps it on its own scale and answers with the code. The window
// comes up, and the emoticons load once however often the login comes.
void TstPresence::loginPresence()
{
    QFETCH(int, status);
    QFETCH(int, chosen);
    QFETCH(int, code);
    QFETCH(QString, icon);
    // Built directly rather than through signedIn, so reading the journal from 0 sees this login's
    // events.
    CMainWindowNew window;
    window.applyLoginSkin(QString());
    window.setLoginRecord(m_account);

    window.applyLoginPresence(status);

    // 4401 carries the status as it came: status 3 gives "4401 3" even though the code is 2.
    QCOMPARE(presenceEventsSince(0), QStringList({QStringLiteral("4401 %1").arg(status), "4605"}));
    QCOMPARE(CBusRecorder::receiversOf(CBusRecorder::events(4605)), QStringList{BusGuids::kestoview});
    QCOMPARE(m_tray.calls,
             QStringList({"logger cleared", QStringLiteral("status %1").arg(status), QStringLiteral("icon %1").arg(status)}));
    QVERIFY(window.isVisible());
    QVERIFY(!window.isOffline());
    QCOMPARE(window.getChosenStatus(), chosen);
    QCOMPARE(window.getMyStatus(), code);
    QCOMPARE(CommonFun::getMyStatus(), code);
    QCOMPARE(m_emoticons.loads, QStringList{"ann"});

    // The icon is only checked after a connection, because it follows the connection state.
    window.slot_IsConnected(true);
    QCOMPARE(shownIcon(window), icon);

    // A second login must not load the emoticons again.
    window.applyLoginPresence(status);
    QCOMPARE(m_emoticons.loads, QStringList{"ann"});
}

void TstPresence::publishedCodeScale_data()
{
    QTest::addColumn<PresenceStep>("act");
    QTest::addColumn<int>("code");

    // Wraps a slot pointer into a step, so rows can name slots directly.
    const auto choose = [](void (CMainWindowNew::*slot)()) { return PresenceStep([slot](CMainWindowNew &w) { (w.*slot)(); }); };
    QTest::newRow("online") << choose(&CMainWindowNew::slot_pActOnline) << 1;
    QTest::newRow("away") << choose(&CMainWindowNew::slot_pActAway) << 2;
    QTest::newRow("busy") << choose(&CMainWindowNew::slot_pActBusy) << 4;
    QTest::newRow("offline") << choose(&CMainWindowNew::slot_pActOffline) << 0;
    // A login after busy keeps code 4, but a login after offline takes the login's 2.
    QTest::newRow("login again after busy")
        << PresenceStep([](CMainWindowNew &w) {
               w.slot_pActBusy();
               w.applyLoginPresence(1);
           })
        << 4;
    QTest::newRow("login again after offline")
        << PresenceStep([](CMainWindowNew &w) {
               w.slot_pActOffline();
               w.applyLoginPresence(2);
           })
        << 2;
}

// What the plug-ins read back as the user's status, published and answered
// to the presence query, is on the scale they compare with: 1, 2, 4 or 0.
void TstPresence::publishedCodeScale()
{
    QFETCH(PresenceStep, act);
    QFETCH(int, code);
    // Signed in away (2), so choosing online, busy or offline is a change.
    const auto window = signedIn(2, true);

    act(*window);

    QCOMPARE(window->getMyStatus(), code);
    QCOMPARE(CommonFun::getMyStatus(), code);
}

void TstPresence::automaticAwayAndBusy_data()
{
    QTest::addColumn<QString>("changeToAway");
    QTest::addColumn<QString>("awayMinute");
    QTest::addColumn<QString>("changeToBusy");
    QTest::addColumn<bool>("connected");
    QTest::addColumn<PresenceStep>("chooseFirst");
    QTest::addColumn<QVector<PresenceTick>>("ticks");
    QTest::addColumn<QList<bool>>("awayTicks");

    const PresenceStep nothing = [](CMainWindowNew &) {};
    const auto choose = [](void (CMainWindowNew::*slot)()) { return PresenceStep([slot](CMainWindowNew &w) { (w.*slot)(); }); };
    using Ticks = QVector<PresenceTick>;

    // Settings are "1" or "0" switches, and awayMinute is minutes. Each tick gives idle seconds,
    // whether a full screen is up, and the chosen value after the tick; awayTicks lists the bool
    // of each 4754 event in order.
    QTest::newRow("away without minutes: at the first idle second")
        << "1" << "" << "0" << true << nothing << Ticks{{0, false, 1}, {1, false, 2}, {0, false, 1}}
        << QList<bool>{true, false};
    // Five minutes is 300 seconds: 299 stays online (1), 300 and 301 are away (2), and idle 0
    // returns to 1, announced as true then false.
    QTest::newRow("away after the minutes set")
        << "1" << "5" << "0" << true << nothing << Ticks{{299, false, 1}, {300, false, 2}, {301, false, 2}, {0, false, 1}}
        << QList<bool>{true, false};
    QTest::newRow("away switched off")
        << "0" << "" << "0" << true << nothing << Ticks{{100000, false, 1}, {0, false, 1}} << QList<bool>{};
    // A value that is not a number turns away on at the first idle second.
    QTest::newRow("away minutes not a number: at once")
        << "1" << "soon" << "0" << true << nothing << Ticks{{1, false, 2}} << QList<bool>{true};
    QTest::newRow("away chosen by hand stays")
        << "1" << "" << "0" << true << choose(&CMainWindowNew::slot_pActAway) << Ticks{{600, false, 2}, {0, false, 2}}
        << QList<bool>{};
    QTest::newRow("idle while disconnected")
        << "1" << "" << "1" << false << nothing << Ticks{{600, true, 1}, {0, false, 1}} << QList<bool>{};
    QTest::newRow("busy while a full screen is in front")
        << "0" << "" << "1" << true << nothing << Ticks{{0, true, 3}, {0, true, 3}, {0, false, 1}} << QList<bool>{};
    QTest::newRow("busy switched off")
        << "0" << "" << "0" << true << nothing << Ticks{{0, true, 1}} << QList<bool>{};
    QTest::newRow("busy chosen by hand stays")
        << "0" << "" << "1" << true << choose(&CMainWindowNew::slot_pActBusy) << Ticks{{0, true, 3}, {0, false, 3}}
        << QList<bool>{};
    QTest::newRow("away first, then a full screen")
        << "1" << "" << "1" << true << nothing << Ticks{{5, true, 3}, {0, true, 1}, {0, true, 3}, {0, false, 1}}
        << QList<bool>{true, false};
}

// The clock's automatic presences: each ends by itself only when the clock
// set it, and nothing changes while the connection is down.
void TstPresence::automaticAwayAndBusy()
{
    QFETCH(QString, changeToAway);
    QFETCH(QString, awayMinute);
    QFETCH(QString, changeToBusy);
    QFETCH(bool, connected);
    QFETCH(PresenceStep, chooseFirst);
    QFETCH(QVector<PresenceTick>, ticks);
    QFETCH(QList<bool>, awayTicks);
    m_setting->setText(CUserSetting::ChangeToAway, changeToAway);
    m_setting->setText(CUserSetting::AwayMinute, awayMinute);
    m_setting->setText(CUserSetting::ChangeToBusy, changeToBusy);
    const auto window = signedIn(1, connected);
    // The user data answers a change by updating the own presence record.
    const auto recordChange = [&] {
        // The user data's answer is copied back here: chosen 1 is recorded as online and any other
        // value, busy 3 included, as away.
        setOwnPresence(window->getChosenStatus() == 1 ? PresenceData::PcShowOnline : PresenceData::PcShowAway);
    };
    chooseFirst(*window);
    recordChange();

    for (int i = 0; i < ticks.size(); ++i) {
        const PresenceTick &tick = ticks.at(i);
        m_idle.seconds = tick.idleSeconds;
        m_fullScreen.fullScreen = tick.fullScreen;
        // Each call runs exactly one second of the clock against the probes set just above.
        window->slot_timeUpDate();
        recordChange();
        QVERIFY2(window->getChosenStatus() == tick.chosenAfter,
                 qPrintable(QStringLiteral("tick %1: chosen %2").arg(i).arg(window->getChosenStatus())));
    }

    QList<bool> announced;
    // Every 4754 event must reach only kestoview.
    for (const RecordedEvent &event : CBusRecorder::events(4754)) {
        QCOMPARE(event.receiver, BusGuids::kestoview);
        announced << std::get<0>(CEventPayload::read<bool>(event.payload));
    }
    QCOMPARE(announced, awayTicks);
}

QStringList TstPresence::pickFromPresenceMenu(CMainWindowNew &window, int index)
{
    QStringList texts;
    // Queued before the menu opens, so it runs inside the menu's loop. Triggering the entry and
    // closing the menu ends that loop, and texts is filled before showPresenceMenu returns.
    QTimer::singleShot(0, &window, [&window, &texts, index] {
        auto *menu = window.findChild<QMenu *>();
        QVERIFY(menu && menu->isVisible());
        for (const QAction *action : menu->actions())
            texts << action->text();
        menu->actions().at(index)->trigger();
        menu->close();
    });
    window.showPresenceMenu();
    return texts;
}

QString TstPresence::writePicture(const QString &name, const QColor &colour)
{
    QImage picture(40, 40, QImage::Format_ARGB32);
    picture.fill(colour);
    const QString path = QDir(m_env.rootPath()).filePath(name);
    picture.save(path);
    return path;
}

void TstPresence::presenceMenu_data()
{
    QTest::addColumn<int>("index");
    QTest::addColumn<QStringList>("tray");

    // The index is the entry's place in the menu; "leave" gives tray status 2, and busy gives 4.
    QTest::newRow("online") << 0 << QStringList{"status 1", "icon 1"};
    QTest::newRow("leave") << 1 << QStringList{"status 2", "icon 2"};
    QTest::newRow("busy") << 2 << QStringList{"status 4", "icon 4"};
    QTest::newRow("offline") << 3 << QStringList{"status 0", "icon 0"};
}

// The menu under the status icon offers the four presences in this order;
// a pick changes the presence and the tray's tool tip is read again.
void TstPresence::presenceMenu()
{
    QFETCH(int, index);
    QFETCH(QStringList, tray);
    const auto window = signedIn(4, true);

    const QStringList texts = pickFromPresenceMenu(*window, index);

    QCOMPARE(texts, QStringList({QObject::tr("online"), QObject::tr("leave"), QObject::tr("busy"), QObject::tr("offline")}));
    QCOMPARE(m_tray.calls, tray);
    // Exactly one tool-tip refresh per pick.
    QCOMPARE(m_tray.toolTipUpdates, 1);
    // Made once: a second pop-up uses the same menu.
    pickFromPresenceMenu(*window, index);
    // The second pick finds the menu already made, so there is still only one QMenu child.
    QCOMPARE(window->findChildren<QMenu *>().size(), 1);
}

void TstPresence::leftPressOnTheStatusIconOpensTheMenu()
{
    const auto window = signedIn(4, true);
    auto *status = window->findChild<QLabel *>(QStringLiteral("lblStatus"));
    QVERIFY(status);

    // A right press creates no menu at all, not just a hidden one.
    QTest::mouseClick(status, Qt::RightButton);
    QVERIFY(!window->findChild<QMenu *>());

    bool shown = false;
    // Queued before the left press, so it runs once the menu is up and records whether the menu is
    // visible.
    QTimer::singleShot(0, window.get(), [&window, &shown] {
        auto *menu = window->findChild<QMenu *>();
        shown = menu && menu->isVisible();
        if (menu)
            menu->close();
    });
    QTest::mouseClick(status, Qt::LeftButton);
    QVERIFY(shown);
}

void TstPresence::reconnectTip_data()
{
    QTest::addColumn<PresenceStep>("before");
    QTest::addColumn<PresenceStep>("meanwhile");
    QTest::addColumn<bool>("armed");
    QTest::addColumn<bool>("told");

    const PresenceStep nothing = [](CMainWindowNew &) {};
    const PresenceStep brokenSocket = [](CMainWindowNew &w) {
        w.slot_disconnectnet(false);
        w.slot_IsConnected(false);
    };
    // Columns: the state before the pick, what happens while the tip waits, whether the 45-second
    // tip is armed, and whether the tray is told.
    QTest::newRow("login again, no server") << brokenSocket << nothing << true << true;
    QTest::newRow("login again, connected meanwhile")
        << brokenSocket << PresenceStep([](CMainWindowNew &w) { w.slot_IsConnected(true); }) << true << false;
    QTest::newRow("login again, offline chosen meanwhile")
        << brokenSocket << PresenceStep([this](CMainWindowNew &w) { pickFromPresenceMenu(w, 3); }) << true << false;
    QTest::newRow("connected: a plain change") << nothing << nothing << false << false;
    QTest::newRow("offline: a wish")
        << PresenceStep([](CMainWindowNew &w) { w.slot_IsConnected(false); }) << nothing << false << false;
}

// A login again from the menu that finds no server in 45 seconds is told
// so by the tray, unless the connection came back or the user went offline.
void TstPresence::reconnectTip()
{
    QFETCH(PresenceStep, before);
    QFETCH(PresenceStep, meanwhile);
    QFETCH(bool, armed);
    QFETCH(bool, told);
    const auto window = signedIn(1, true);
    before(*window);

    // Index 1 is "leave", as in presenceMenu_data.
    pickFromPresenceMenu(*window, 1);

    QTimer *tip = nullptr;
    // The tip is found as the single-shot child timer with a 45000 ms interval; a row that arms
    // nothing finds none or an inactive one.
    for (QTimer *timer : window->findChildren<QTimer *>()) {
        if (timer->interval() == 45000 && timer->isSingleShot())
            tip = timer;
    }
    QCOMPARE(tip && tip->isActive(), armed);
    if (!armed)
        return;
    // Runs after the tip is armed, so it can cancel the tip before the tip fires.
    meanwhile(*window);
    m_tray.calls.clear();
    // Run out at once rather than wait.
    if (tip->isActive())
        tip->start(0);
    // Two passes of the event loop let the restarted zero-interval timer fire and its effects
    // reach the tray.
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
    QCOMPARE(m_tray.calls.contains(QStringLiteral("timed out")), told);
    QVERIFY(!tip->isActive());
}

void TstPresence::nameFromTheLocalTables_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("accountText");
    QTest::addColumn<QString>("friendName");
    QTest::addColumn<QString>("accountName");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("toolTip");

    QTest::newRow("contact's name") << "ann" << "ann.account" << "Ann" << "a.lee" << "Ann" << "Ann";
    // The tool tip escapes '<' as "&lt;" and leaves '>' alone, while the label shows the raw
    // markup as plain text.
    QTest::newRow("markup shows as typed") << "ann" << "ann.account" << "<b>A</b>" << "" << "<b>A</b>"
                                           << "&lt;b>A&lt;/b>";
    QTest::newRow("long name elided") << "ann" << "ann.account" << "Annabelle Leonora Montgomery" << ""
                                      << "Annabelle Leonora Montgomery" << "Annabelle Leonora Montgomery";
    QTest::newRow("account table's name") << "ann" << "ann.account" << "" << "a.lee" << "a.lee" << "a.lee";
    QTest::newRow("no name at all: unchanged") << "ann" << "ann.account" << "" << "" << "" << "";
    // With an empty account text or an empty user id, nothing is shown, even though both tables
    // have names.
    QTest::newRow("no account text: unchanged") << "ann" << "" << "Ann" << "a.lee" << "" << "";
    QTest::newRow("no user id: unchanged") << "" << "ann.account" << "Ann" << "a.lee" << "" << "";
}

// The name under the head picture, shown as plain text within the column,
// whole in its tool tip.
void TstPresence::nameFromTheLocalTables()
{
    QFETCH(QString, uid);
    QFETCH(QString, accountText);
    QFETCH(QString, friendName);
    QFETCH(QString, accountName);
    QFETCH(QString, name);
    QFETCH(QString, toolTip);
    const ProxyConfig saved = m_account;
    m_account.setJid(uid);
    m_account.setPresenceFirstText(accountText);
    m_database.friendName = friendName;
    m_database.accountName = accountName;
    CMainWindowNew window;

    window.showMyName();
    // Restored right after the call, so the following tests see the profile from initTestCase.
    m_account = saved;

    const auto *label = window.findChild<QLabel *>(QStringLiteral("lblName"));
    QCOMPARE(label->toolTip(), toolTip);
    if (name.isEmpty()) {
        QVERIFY(label->text().isEmpty());
        return;
    }
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // The text must fit in the title widget's width minus 10.
    const int room = window.findChild<QWidget *>(QStringLiteral("titleWidget"))->width() - 10;
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= room);
    const QString shown = label->text();
    // A shortened text ends in U+2026 and the rest is a prefix of the name, e.g. "Annabelle Leo…".
    if (shown != name) {
        QVERIFY2(shown.endsWith(QChar(0x2026)) && name.startsWith(shown.chopped(1)), qPrintable(shown));
    }
}

void TstPresence::profileShownAndStored_data()
{
    QTest::addColumn<bool>("employee");
    QTest::addColumn<QString>("nickName");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<bool>("photo");
    QTest::addColumn<QString>("lastUserBefore");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("writes");
    QTest::addColumn<QString>("lastUser");

    // Columns: employee flag, nickname, mobile, whether the card has the picture, lastuser before,
    // the name tool tip, the database writes in order, and lastuser after.
    QTest::newRow("mobile and photo")
        << true << "Ann" << "139" << true << "" << "Ann"
        << QStringList{"drop 139 of others than ann", "photo ann head.png", "save ann C1 E7 139"} << "E7";
    // With a picture, an existing lastuser of bob is kept.
    QTest::newRow("a last user stays")
        << true << "Ann" << "139" << true << "bob" << "Ann"
        << QStringList{"drop 139 of others than ann", "photo ann head.png", "save ann C1 E7 139"} << "bob";
    // Without a picture the last user is the card's, whoever it was.
    QTest::newRow("extension, no photo")
        << true << "Ann" << "" << false << "bob" << "Ann" << QStringList{"save ann C1 E7 801"} << "E7";
    QTest::newRow("no nickname: the display name")
        << true << "" << "" << false << "" << "E7" << QStringList{"save ann C1 E7 801"} << "E7";
    // A user who left gets only the drop of other uids for the mobile: no name, picture or saved
    // record.
    QTest::newRow("left the company") << false << "Ann" << "139" << true << "" << ""
                                      << QStringList{"drop 139 of others than ann"} << "";
}

// The own profile shows in the head area and goes to the account table and
// the shared file the login window greets from; a user who left the company
// gets nothing of it.
void TstPresence::profileShownAndStored()
{
    QFETCH(bool, employee);
    QFETCH(QString, nickName);
    QFETCH(QString, mobile);
    QFETCH(bool, photo);
    QFETCH(QString, lastUserBefore);
    QFETCH(QString, name);
    QFETCH(QStringList, writes);
    QFETCH(QString, lastUser);
    const QString usersInfo = m_setting->getUsersInfoPath();
    // Through the settings, which the process caches, not around them.
    CModifyConfigFile::applyRemoval(usersInfo, QStringLiteral("/accounts"), 1);
    // Runs after the /accounts group is removed, so lastuser holds only what this row sets.
    if (!lastUserBefore.isEmpty())
        CModifyConfigFile::applyValue(usersInfo, QStringLiteral("/accounts/lastuser"), lastUserBefore, 1);
    VcardInfo card;
    card.setIsEmployee(employee);
    card.setNickName(nickName);
    card.setMobile(mobile);
    card.setExtension(QStringLiteral("801"));
    card.setCompanyCode(QStringLiteral("C1"));
    card.setEmployeeCode(QStringLiteral("E7"));
    // The picture is always written, but it reaches the card only when photo is true.
    const QString head = writePicture(QStringLiteral("head.png"), Qt::red);
    if (photo)
        card.setPhotoPath(head);
    LoginUserData me;
    me.setVcardInfo(card);
    CommonFun::setMyData(me);
    CMainWindowNew window;
    const auto *photoLabel = window.findChild<QLabel *>(QStringLiteral("lblPhoto"));
    // The middle point is taken before the slot and reused for the colour check after it.
    const QPoint middle(photoLabel->width() / 2, photoLabel->height() / 2);

    window.slot_setMyProfileData();
    settleWrites();

    QCOMPARE(m_database.writes, writes);
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblName"))->toolTip(), name);
    // The middle pixel is red only when the card has the picture and the user is an employee.
    QCOMPARE(photoLabel->pixmap(Qt::ReturnByValue).toImage().pixelColor(middle) == QColor(Qt::red), photo && employee);
    const QSettings file(usersInfo, QSettings::IniFormat);
    QCOMPARE(file.value(QStringLiteral("accounts/lastuser")).toString(), lastUser);
    // lastpath holds the picture's path in the same case, and is empty otherwise.
    QCOMPARE(file.value(QStringLiteral("accounts/lastpath")).toString(), photo && employee ? head : QString());
}

// Only the signed-in user's own new head picture reaches the head area.
void TstPresence::ownHeadPictureOnly()
{
    CMainWindowNew window;
    const auto *photo = window.findChild<QLabel *>(QStringLiteral("lblPhoto"));
    const QPoint middle(photo->width() / 2, photo->height() / 2);
    const auto middleColour = [&] { return photo->pixmap(Qt::ReturnByValue).toImage().pixelColor(middle); };

    // bob's blue picture must leave the head area unchanged; ann's green one must replace it.
    window.slot_updateFrdHead(QStringLiteral("bob"), writePicture(QStringLiteral("bob.png"), Qt::blue));
    QVERIFY(middleColour() != QColor(Qt::blue));
    window.slot_updateFrdHead(QStringLiteral("ann"), writePicture(QStringLiteral("ann.png"), Qt::green));
    QCOMPARE(middleColour(), QColor(Qt::green));
}

ORVANE_TEST_MAIN(TstPresence)
#include "tst_presence.moc"
