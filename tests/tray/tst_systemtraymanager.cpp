/*
 * Tests SystemTrayManager with fakes in place of the desktop and the other windows. The tray owns
 * a recording tray icon, the main-window service points at an object that notes the chats it is
 * asked to open, and CornerWindows hooks answer for the unread box, call toast and control pop-up
 * while noting each request. Bus recorders on the login, chat and user-data receivers journal
 * events and can script answers. Tests describe input as TrayStep lambdas in data tables and
 * compare icons pixel by pixel against pictures loaded from the program's resources. Timer slots
 * are invoked by name rather than awaited, and running timers are found by their interval.
 */
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CMenuEx.h"
#include "CModalDialogDriver.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CTrayIconBackend.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "MainSignalSender.h"
#include "SystemTrayManager.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QImage>
#include <QMenu>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// ---- Stand-ins --------------------------------------------------------------

// The tray icon as a desktop would hold it, at a screen place the test sets.
class RecordingTrayIcon : public CTrayIconBackend
{
public:
    // Returned as the icon's screen rectangle, which the mouse-over checks compare with the
    // cursor.
    QRect place;
    // The last menu passed to `setContextMenu`. It is not owned here.
    QMenu *menu = nullptr;

    void show() override { m_visible = true; }
    void hide() override { m_visible = false; }
    bool isVisible() const override { return m_visible; }
    void setIcon(const QIcon &icon) override { m_icon = icon; }
    QIcon icon() const override { return m_icon; }
    void setToolTip(const QString &tip) override { m_tip = tip; }
    QString toolTip() const override { return m_tip; }
    QRect geometry() const override { return place; }
    void setContextMenu(QMenu *contextMenu) override { menu = contextMenu; }

    // Emits `activated` the way a desktop would on a click. The default reason is a single-click
    // Trigger.
    void click(QSystemTrayIcon::ActivationReason reason = QSystemTrayIcon::Trigger) { emit activated(reason); }

private:
    bool m_visible = false;
    QIcon m_icon;
    QString m_tip;
};

// The main window's side: which conversation the tray asked it to open.
class OpeningMainWindow : public MainWindowServices
{
public:
    // One entry per `openChatDialog` call, in call order: the jid, plus " (service)" when the
    // service flag is set.
    QStringList opened;

    void openChatDialog(const QString &jid, bool service) override
    {
        opened << jid + (service ? QStringLiteral(" (service)") : QString());
    }
};

// The corner windows as the tray sees them: a box whose state the test
// sets, and every request written down in order.
struct CornerWindows
{
    // These three answers are what the tray reads back about the unread box; tests set them
    // directly.
    bool boxVisible = false;
    bool boxHideTimer = false;
    bool cursorInBox = false;
    // Each request the tray made through the hooks, as short phrases in call order.
    QStringList calls;

    // Every hook captures `this`, so this object must outlive the tray. The test keeps it as a
    // member, and `init` reassigns its fields without moving it.
    void attach(CTrayPopupHooks &hooks)
    {
        hooks.unreadIsVisible = [this] { return boxVisible; };
        hooks.unreadHideTimerActive = [this] { return boxHideTimer; };
        hooks.unreadContains = [this](const QPoint &) { return cursorInBox; };
        hooks.unreadShow = [this] { calls << QStringLiteral("box shown"); };
        hooks.unreadHide = [this] { calls << QStringLiteral("box hidden"); };
        hooks.unreadKeepShown = [this] { calls << QStringLiteral("box kept"); };
        // For example, a request with 1000 is noted as "box hides in 1000", as the mouse-over rows
        // expect.
        hooks.unreadStartHideTimer = [this](int ms) { calls << QStringLiteral("box hides in %1").arg(ms); };
        hooks.callReshow = [this] { calls << QStringLiteral("call toast again"); };
        hooks.callClose = [this] { calls << QStringLiteral("call toast closed"); };
        hooks.controlReshow = [this] { calls << QStringLiteral("control again"); };
        hooks.controlClose = [this] { calls << QStringLiteral("control closed"); };
    }
};

using TrayStep = std::function<void(SystemTrayManager &)>;

// ---- Messages and requests --------------------------------------------------

constexpr char kGroupJid[] = "room1024";
// The peer that `call()` and `controlRequest()` use by default.
constexpr char kPeer[] = "bob";

// Sets only the show kind. The tests use 0 for an ordinary unread message, 22 in `call()` and 38
// in the service-account row.
MessageData messageOfType(int typeCode)
{
    MessageData message;
    message.setShowKind(typeCode);
    return message;
}

// A control notice of the given kind from one contact.
TrayNoticeData controlNotice(int kind, const QString &peer = QLatin1String(kPeer))
{
    TrayNoticeData notice;
    notice.setKind(kind);
    notice.setContactJid(peer);
    return notice;
}

// Captures the jid and kind by value, so the step can run long after the table row that built it.
TrayStep unread(const QString &jid, int typeCode = 0)
{
    return [jid, typeCode](SystemTrayManager &tray) { tray.addUnreadMessage(jid, messageOfType(typeCode)); };
}

// Files the call under the caller's own conversation, with the caller as sender jid.
TrayStep call(const QString &caller = QLatin1String(kPeer))
{
    return [caller](SystemTrayManager &tray) {
        MessageData message = messageOfType(22);
        message.setFromJid(caller);
        tray.addUnreadMessage(caller, message);
    };
}

// The default kind 1 makes the icon blink. The kind 2 row expects no blinking at all.
TrayStep controlRequest(int kind = 1)
{
    return [kind](SystemTrayManager &tray) { tray.addControlRequest(QLatin1String(kPeer), controlNotice(kind)); };
}

// Runs the steps in list order. Rows such as "newest conversation shows" depend on that order.
TrayStep steps(const QList<TrayStep> &list)
{
    return [list](SystemTrayManager &tray) {
        for (const TrayStep &step : list)
            step(tray);
    };
}

// ---- Pictures ---------------------------------------------------------------

QString programFile(const QString &path)
{
    // Appends the path to the executable's directory, so the path must start with a slash.
    return QCoreApplication::applicationDirPath() + path;
}

QImage imageOf(const QPixmap &pixmap)
{
    // Converting to one format lets pictures loaded in different formats compare equal pixel for
    // pixel.
    return pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
}

// A null icon gives a null image, which is how a blank blink frame and "none" are compared.
// Otherwise the icon is rendered at its first available size.
QImage imageOf(const QIcon &icon)
{
    if (icon.isNull())
        return QImage();
    const QSize size = icon.availableSizes().value(0);
    return imageOf(icon.pixmap(size));
}

// What the blink or the presence should show, named for the table.
QImage expectedPicture(const QString &name, const QString &headFile = QString())
{
    // Some pictures are read straight from program files, with the call, control and default-head
    // pictures rounded to 16 px. Others go through `loadTrayPixmap`, and "head" rounds the file
    // passed in. A name outside the table maps to presence code 0, because `QHash::value` returns
    // 0 for a missing key.
    if (name == QLatin1String("none"))
        return QImage();
    if (name == QLatin1String("calling"))
        return imageOf(QPixmap(programFile(QStringLiteral("/Resources/images/VoIP/ic_voip_calling.png"))));
    if (name == QLatin1String("control"))
        return imageOf(CommonFun::getRoundPixmap(
            programFile(QStringLiteral("/Resources/images/SysTrayIcon/ic_tray_control.png")), 16));
    if (name == QLatin1String("group"))
        return imageOf(SystemTrayManager::loadTrayPixmap(QStringLiteral("/Resources/Images/SysTrayIcon/ic_portrait_group.png")));
    if (name == QLatin1String("default head"))
        return imageOf(CommonFun::getRoundPixmap(
            programFile(QStringLiteral("/Resources/images/FriendDetail/defaultHead.png")), 16));
    if (name == QLatin1String("head"))
        return imageOf(CommonFun::getRoundPixmap(headFile, 16));
    if (name.startsWith(QLatin1String("loading")))
        return imageOf(SystemTrayManager::loadTrayPixmap(
            QStringLiteral("/Resources/Images/SysTrayIcon/%1.png").arg(name)));
    const QHash<QString, int> presence{{"offline", 0}, {"online", 1}, {"leave", 2}, {"busy", 4}};
    return imageOf(SystemTrayManager::loadTrayPixmap(SystemTrayManager::presencePicturePath(presence.value(name))));
}

// Matches timers by interval alone. It returns true if any child timer with that interval is
// active.
bool isTimerRunning(const QObject &owner, int intervalMs)
{
    for (const QTimer *timer : owner.findChildren<QTimer *>())
        if (timer->interval() == intervalMs && timer->isActive())
            return true;
    return false;
}

// Calls the slot synchronously by name, as if its timer had fired, so the test does not wait.
void tick(SystemTrayManager &tray, const char *slot)
{
    QVERIFY(QMetaObject::invokeMethod(&tray, slot));
}

// Separators become "-", so a whole menu layout compares as one string list.
QStringList actionTexts(const QMenu &menu)
{
    QStringList texts;
    for (const QAction *action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    return texts;
}

// Returns the first action whose text matches exactly, or null when none does.
QAction *actionNamed(const QMenu &menu, const QString &text)
{
    for (QAction *action : menu.actions())
        if (action->text() == text)
            return action;
    return nullptr;
}

} // namespace

// Lets TrayStep be a QTest data column and be fetched with QFETCH.
Q_DECLARE_METATYPE(TrayStep)

// The tray manager against a recording tray icon, the real bus with
// recording plug-ins in the login window's and the chat window's places, and
// a main window that notes which conversation it is asked to open.
class TstSystemTrayManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void picturesShipWithTheProgram();
    void presenceIconAndToolTip_data();
    void presenceIconAndToolTip();
    void quittingKeepsTheIconHidden();
    void loginAnimation();
    void networkLoss_data();
    void networkLoss();
    void timeOutMessageOnceAtATime();

    void blink_data();
    void blink();
    void unreadList_data();
    void unreadList();
    void activation_data();
    void activation();

    void menus();
    void menuActions_data();
    void menuActions();
    void menusInTheUsersLanguage();

    void mouseOver_data();
    void mouseOver();

private:
    // Builds a new tray around a fresh recording icon and wires the corner hooks to it.
    std::unique_ptr<SystemTrayManager> makeTray();
    // Clicks the icon once and describes everything the click led to.
    QString clickOutcome(SystemTrayManager &tray);

    // Supplies the root path where the blink test writes a head picture.
    CTestEnvironment m_env;
    // Created once for the run; `init` publishes it again before each test.
    std::unique_ptr<CTestSignedInUser> m_user;
    OpeningMainWindow m_mainWindow;
    // Owned by the current tray. It stays valid only while the tray from the latest `makeTray`
    // call exists.
    RecordingTrayIcon *m_icon = nullptr;
    CornerWindows m_corner;
    // The recorders by receiver, used to script answers such as the one in the unread test.
    QHash<QString, CBusRecorder *> m_recorders;
};

void TstSystemTrayManager::initTestCase()
{
    QVERIFY(m_env.isValid());
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
}

void TstSystemTrayManager::init()
{
    dpiSetFactor(1.0);
    m_user->publish();
    LoginUserData me;
    // The employee code E042 is what the tool-tip rows expect after "user".
    me.card.setEmployeeCode(QStringLiteral("E042"));
    m_user->globalData()->setMyData(me);
    // With no friends known, an unread contact shows the default head.
    m_user->globalData()->setFriendMap({});
    // Starts disconnected, so the login animation keeps turning until a test connects.
    CommonFun::setConnected(false);
    m_mainWindow.opened.clear();
    m_corner = CornerWindows();
    CHostServices::instance().mainWindow.setObject(&m_mainWindow);
    // The recorders start fresh in each test, so every journal holds only that test's events.
    m_recorders = CBusRecorder::installEach({BusGuids::login, BusGuids::kestoview, BusGuids::userData});
}

void TstSystemTrayManager::cleanup()
{
    CHostServices::instance().mainWindow.setObject(nullptr);
    CBusRecorder::reset();
    // Undoes the factor set in `init`.
    dpiResetFactor();
}

// Places the icon at x 1000–1023, y 740–763, the area the mouse-over rows are built around. The
// tray takes ownership of the icon, and only a raw pointer is kept here.
std::unique_ptr<SystemTrayManager> TstSystemTrayManager::makeTray()
{
    auto icon = std::make_unique<RecordingTrayIcon>();
    icon->place = QRect(1000, 740, 24, 24);
    m_icon = icon.get();
    auto tray = std::make_unique<SystemTrayManager>(std::move(icon));
    m_corner.attach(tray->popups());
    return tray;
}

// A missing picture would pass every comparison below as an empty icon.
void TstSystemTrayManager::picturesShipWithTheProgram()
{
    // A picture that failed to load would compare equal to a null icon, so each one must load
    // before it is used as an expectation.
    for (const char *name : {"offline", "online", "leave", "busy", "loading1", "loading2", "calling", "control",
                                "group", "default head"})
        QVERIFY2(!expectedPicture(name).isNull(), qPrintable(name));
    // Pairs that looked alike could not tell one presence from another.
    QVERIFY(expectedPicture("online") != expectedPicture("offline"));
    QVERIFY(expectedPicture("leave") != expectedPicture("busy"));
}

// ---- Presence ---------------------------------------------------------------

void TstSystemTrayManager::presenceIconAndToolTip_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("employeeCode");
    QTest::addColumn<QString>("mobile");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("tipFromProfile");

    // Builds the tip from translated parts: the "user" label, the code or mobile, a newline, the
    // "status" label, a full-width colon, then the status text. A null status leaves nothing after
    // the colon.
    const auto tip = [](const QString &who, const char *status) -> QString {
        return QObject::tr("user") + who + "\n" + QObject::tr("status") + QStringLiteral("：") +
               (status ? QObject::tr(status) : QString());
    };
    QTest::newRow("offline") << 0 << "E042" << "" << "offline" << tip("E042", "offline") << tip("E042", "offline");
    QTest::newRow("online") << 1 << "E042" << "" << "online" << tip("E042", "online") << tip("E042", "online");
    QTest::newRow("leave") << 2 << "E042" << "" << "leave" << tip("E042", "leave") << tip("E042", "leave");
    QTest::newRow("busy") << 4 << "E042" << "" << "busy" << tip("E042", "busy") << tip("E042", "busy");
    // A code the menu does not offer looks online, but the profile's tool
    // tip has no status text for it.
    QTest::newRow("unknown code") << 3 << "E042" << "" << "online" << tip("E042", "online") << tip("E042", nullptr);
    // Without an employee code, the mobile number takes its place in the tip.
    QTest::newRow("no employee code") << 1 << "" << "13800000000" << "online" << tip("13800000000", "online")
                                      << tip("13800000000", "online");
}

void TstSystemTrayManager::presenceIconAndToolTip()
{
    QFETCH(int, status);
    QFETCH(QString, employeeCode);
    QFETCH(QString, mobile);
    QFETCH(QString, picture);
    QFETCH(QString, tip);
    QFETCH(QString, tipFromProfile);
    LoginUserData me;
    me.card.setEmployeeCode(employeeCode);
    me.card.setMobile(mobile);
    m_user->globalData()->setMyData(me);
    const auto tray = makeTray();
    // Before login the icon shows the offline picture and the product name as its tip.
    QCOMPARE(imageOf(m_icon->icon()), expectedPicture("offline"));
    QCOMPARE(m_icon->toolTip(), CommonFun::getProductShowName());

    // Finishing the login shows the icon, draws the presence picture and writes the presence tip.
    tray->loginFinished(status);

    QVERIFY(m_icon->isVisible());
    QCOMPARE(imageOf(m_icon->icon()), expectedPicture(picture));
    QCOMPARE(m_icon->toolTip(), tip);
    // Rebuilding the tip from the profile changes it only for the code 3 row, which ends up with
    // an empty status.
    tray->slot_setSystemToolTip();
    QCOMPARE(m_icon->toolTip(), tipFromProfile);
}

void TstSystemTrayManager::quittingKeepsTheIconHidden()
{
    const auto tray = makeTray();
    // A new tray shows its icon at once.
    QVERIFY(m_icon->isVisible());
    tray->setIsUserQuit(true);
    QVERIFY(!m_icon->isVisible());

    // Neither a login, a started animation nor a connected tick may show the icon again once the
    // user quit.
    tray->loginFinished(1);
    tray->startLoginIconTimer();
    CommonFun::setConnected(true);
    tick(*tray, "slot_changeLoginIcon");

    QVERIFY(!m_icon->isVisible());
}

// The animation turns between its two pictures until the connection is
// up, then shows the presence kept meanwhile and stops.
void TstSystemTrayManager::loginAnimation()
{
    const auto tray = makeTray();
    // The presence is set before the animation starts, and the animation shows it only once the
    // connection is up.
    tray->setStatus(4);
    tray->startLoginIconTimer();
    QVERIFY(isTimerRunning(*tray, SystemTrayManager::LoginAnimationMs));

    QStringList frames;
    // Each of three ticks records the frame only if it matches one of the two loading pictures.
    // Any other frame shortens the list, so the comparison fails.
    for (int i = 0; i < 3; ++i) {
        tick(*tray, "slot_changeLoginIcon");
        for (const char *name : {"loading1", "loading2"})
            if (imageOf(m_icon->icon()) == expectedPicture(name))
                frames << name;
    }
    QCOMPARE(frames, QStringList({"loading1", "loading2", "loading1"}));

    // The first tick after connecting draws the kept presence (busy) and stops the animation
    // timer.
    CommonFun::setConnected(true);
    tick(*tray, "slot_changeLoginIcon");
    QCOMPARE(imageOf(m_icon->icon()), expectedPicture("busy"));
    QVERIFY(!isTimerRunning(*tray, SystemTrayManager::LoginAnimationMs));
}

void TstSystemTrayManager::networkLoss_data()
{
    QTest::addColumn<bool>("takenOver");
    QTest::newRow("connection lost") << false;
    QTest::newRow("account taken over by another login") << true;
}

// A lost connection asks the main window for online again and shows the
// login turning; once another login took the account over, it does not.
void TstSystemTrayManager::networkLoss()
{
    QFETCH(bool, takenOver);
    const auto tray = makeTray();
    tray->loginFinished(2);
    const QString tipBefore = m_icon->toolTip();
    // `signal_pAct1` is also what the "online" menu entry emits, so the loss asks for online as if
    // the user had picked it.
    QSignalSpy online(tray.get(), &TrayServices::signal_pAct1);
    // The take-over signal must come before the loss for the loss to be ignored.
    if (takenOver)
        emit MainSignalSender::instance()->signal_loggerChanged(QStringLiteral("device-7"));

    emit MainSignalSender::instance()->signal_disConnectNetForSys();

    // Counts: 1 request after a plain loss, 0 after a take-over.
    QCOMPARE(online.count(), takenOver ? 0 : 1);
    QCOMPARE(isTimerRunning(*tray, SystemTrayManager::LoginAnimationMs), !takenOver);
    QCOMPARE(m_icon->toolTip(), takenOver ? tipBefore : QObject::tr("offline"));

    // The main window forgets the take-over when the user logs in again.
    tray->clearLoggerChanged();
    emit MainSignalSender::instance()->signal_disConnectNetForSys();
    // The counts rise by one in both rows: 1 to 2 after a plain loss, 0 to 1 after a take-over.
    QCOMPARE(online.count(), takenOver ? 1 : 2);
}

// Time-outs arriving while the message is open only draw the offline icon;
// the next one after it closed shows the message again.
void TstSystemTrayManager::timeOutMessageOnceAtATime()
{
    const auto tray = makeTray();
    tray->loginFinished(1);
    int messages = 0;
    // Runs while the first message is still open. Another time-out arriving then must not open a
    // second dialog, yet must draw the offline picture even though `loginFinished(1)` has just
    // drawn online.
    const std::function<void(QWidget *)> answer = [&](QWidget *dialog) {
        ++messages;
        tray->loginFinished(1);
        tray->showTimeOutErrorMsg();
        QCOMPARE(imageOf(m_icon->icon()), expectedPicture("offline"));
        dialog->close();
    };
    // Hands each newly opened modal dialog to `answer`, which closes it so `showTimeOutErrorMsg`
    // can return.
    CModalDialogDriver::whenModal(answer);
    tray->showTimeOutErrorMsg();
    QCOMPARE(messages, 1);

    CModalDialogDriver::whenModal(answer);
    // After the first dialog closed, the next time-out opens a message again.
    tray->showTimeOutErrorMsg();
    QCOMPARE(messages, 2);
}

// ---- Blinking ---------------------------------------------------------------

void TstSystemTrayManager::blink_data()
{
    QTest::addColumn<TrayStep>("start");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<TrayStep>("stop");
    QTest::addColumn<QString>("pictureAfterStop");

    const TrayStep forgetUnread = [](SystemTrayManager &tray) { tray.abortAllShake(); };
    const TrayStep endCall = [](SystemTrayManager &tray) { tray.clearCallingState(); };
    const TrayStep peerClosesRequest = [](SystemTrayManager &tray) { tray.closeRemoteControlBox(kPeer); };

    // A group conversation blinks the group picture. Forgetting all unread returns the icon to the
    // busy presence set in `blink()`.
    QTest::newRow("group unread, forgotten") << unread(kGroupJid) << "group" << forgetUnread << "busy";
    // A contact missing from the friend map blinks the default head.
    QTest::newRow("contact unread, read elsewhere")
        << unread("carol") << "default head"
        << TrayStep([](SystemTrayManager &tray) { tray.delfrdMsgById("carol", QString()); }) << "busy";
    // Dave is given a photo in `blink()`, so his head picture blinks.
    QTest::newRow("contact with a head picture") << unread("dave") << "head" << forgetUnread << "busy";
    // The latest unread decides the picture: the group picture, not Carol's default head.
    QTest::newRow("newest conversation shows") << steps({unread("carol"), unread(kGroupJid)}) << "group"
                                               << forgetUnread << "busy";
    // A call blinks the calling picture until the call ends.
    QTest::newRow("call, ended") << call() << "calling" << endCall << "busy";
    QTest::newRow("call, ended by its caller")
        << call() << "calling" << TrayStep([](SystemTrayManager &tray) { tray.closeSipPhoneBox(kPeer); }) << "busy";
    // Erin's call was replaced by the peer's call, so closing Erin's box keeps the calling
    // picture.
    QTest::newRow("call outlasts an earlier call's end")
        << steps({call("erin"), call()}) << "calling"
        << TrayStep([](SystemTrayManager &tray) { tray.closeSipPhoneBox("erin"); }) << "calling";
    // A call outranks unread messages, so forgetting the unread leaves the calling picture.
    QTest::newRow("call outlasts forgetting the unread") << steps({unread("carol"), call()}) << "calling"
                                                         << forgetUnread << "calling";
    // A call outranks a waiting request; once the call ends, the request's control picture blinks.
    QTest::newRow("call before a request") << steps({controlRequest(), call()}) << "calling" << endCall
                                           << "control";
    // The request blinks until the peer that sent it closes it.
    QTest::newRow("request, closed by its peer") << controlRequest() << "control" << peerClosesRequest << "busy";
    // Closing the box for a different peer leaves this request blinking.
    QTest::newRow("request outlasts another peer's close")
        << controlRequest() << "control"
        << TrayStep([](SystemTrayManager &tray) { tray.closeRemoteControlBox("erin"); }) << "control";
    // Dismissing all requests returns the icon to the presence picture.
    QTest::newRow("request, all dismissed")
        << controlRequest() << "control"
        << TrayStep([](SystemTrayManager &tray) { tray.closeRemoteControlBoxAlways(); }) << "busy";
    // A request outranks unread messages; clearing the request flag falls back to the group
    // picture.
    QTest::newRow("request before unread") << steps({unread(kGroupJid), controlRequest()}) << "control"
                                           << TrayStep([](SystemTrayManager &tray) { tray.clearRemoteControlFlag(); })
                                           << "group";
    // A notice of another kind shows the pop-up but waits for nothing.
    QTest::newRow("notice that is no request") << controlRequest(2) << "none" << forgetUnread << "none";
}

void TstSystemTrayManager::blink()
{
    QFETCH(TrayStep, start);
    QFETCH(QString, picture);
    QFETCH(TrayStep, stop);
    QFETCH(QString, pictureAfterStop);
    // Writes a 20x20 magenta picture, so the "head" expectation is that file rounded to 16 px.
    const QString head = m_env.rootPath() + QStringLiteral("/dave.png");
    QImage headImage(20, 20, QImage::Format_ARGB32);
    headImage.fill(Qt::magenta);
    QVERIFY(headImage.save(head));
    FriendData dave;
    dave.card.setPhotoPath(head);
    m_user->globalData()->setFriendMap({{QStringLiteral("dave"), dave}});
    const auto tray = makeTray();
    tray->loginFinished(4);
    // The busy presence, against which a stopped blink is compared at the end.
    const QImage presence = imageOf(m_icon->icon());

    start(*tray);
    // "none" rows expect no blink timer at all and end here.
    const bool blinks = picture != QLatin1String("none");
    QCOMPARE(isTimerRunning(*tray, SystemTrayManager::BlinkMs), blinks);
    if (!blinks)
        return;
    // The first tick draws the picture, the second draws a null icon, so the blink alternates the
    // two.
    tick(*tray, "slot_timeOutShakeHead");
    QCOMPARE(imageOf(m_icon->icon()), expectedPicture(picture, head));
    tick(*tray, "slot_timeOutShakeHead");
    QVERIFY(m_icon->icon().isNull());

    // The tick after stopping follows a blank frame. It draws the next picture, or the presence
    // when nothing is left to blink.
    stop(*tray);
    tick(*tray, "slot_timeOutShakeHead");
    QCOMPARE(imageOf(m_icon->icon()), expectedPicture(pictureAfterStop, head));
    // Only rows whose after-stop picture is "busy" expect the timer to stop.
    const bool stillBlinks = pictureAfterStop != QLatin1String("busy");
    QCOMPARE(isTimerRunning(*tray, SystemTrayManager::BlinkMs), stillBlinks);
    if (!stillBlinks)
        QCOMPARE(imageOf(m_icon->icon()), presence);
}

// ---- The unread list --------------------------------------------------------

void TstSystemTrayManager::unreadList_data()
{
    QTest::addColumn<TrayStep>("steps");
    QTest::addColumn<int>("unreadCountInChat");
    QTest::addColumn<QStringList>("unread");
    QTest::addColumn<bool>("tipCleared");
    // While something waits, the tray watches the mouse.
    QTest::addColumn<bool>("mouseCheck");

    // An empty sequence reads the whole conversation. An empty jid together with an empty sequence
    // reads everything.
    const auto readElsewhere = [](const char *jid, const char *sequence) {
        return TrayStep([=](SystemTrayManager &tray) { tray.delfrdMsgById(jid, sequence); });
    };
    // Blocking arrives as a main-window signal, not as a call on the tray.
    const auto blocked = [](const char *jid) {
        return TrayStep([=](SystemTrayManager &) { emit MainSignalSender::instance()->signal_StrToBlock(jid); });
    };

    // Conversations are listed newest first.
    QTest::newRow("newest first") << unread("a") << 0 << QStringList{"a"} << true << true;
    // A repeated conversation moves to the front and never appears twice.
    QTest::newRow("again from the newest") << steps({unread("a"), unread("b"), unread("b")}) << 0
                                           << QStringList{"b", "a"} << true << true;
    QTest::newRow("an older one moves to the front") << steps({unread("a"), unread("b"), unread("a")}) << 0
                                                     << QStringList{"a", "b"} << true << true;
    // A call neither joins the list nor clears it.
    QTest::newRow("a call never enters") << steps({unread("a"), call()}) << 0 << QStringList{"a"} << true << true;
    // A call alone keeps the tool tip, although the mouse check still runs.
    QTest::newRow("a call keeps the tool tip") << call() << 0 << QStringList{} << false << true;
    QTest::newRow("read in its chat") << steps({unread("a"), unread("b"), readElsewhere("a", "")}) << 0
                                      << QStringList{"b"} << true << true;
    // Reading the last conversation restores the tool tip and stops the mouse check.
    QTest::newRow("last one read brings the tool tip back") << steps({unread("a"), readElsewhere("a", "")}) << 0
                                                            << QStringList{} << false << false;
    // The two "one message read" rows differ only in the chat's scripted count: with 0,
    // conversation "a" leaves the list; with 3, it stays in place.
    QTest::newRow("one message read, none left") << steps({unread("a"), unread("b"), readElsewhere("a", "m7")}) << 0
                                                 << QStringList{"b"} << true << true;
    QTest::newRow("one message read, more left") << steps({unread("a"), unread("b"), readElsewhere("a", "m7")}) << 3
                                                 << QStringList{"b", "a"} << true << true;
    QTest::newRow("everything read") << steps({unread("a"), unread("b"), readElsewhere("", "")}) << 0
                                     << QStringList{} << false << false;
    // Blocking a contact removes its conversation from the list.
    QTest::newRow("blocked contact") << steps({unread("a"), unread("b"), blocked("b")}) << 0 << QStringList{"a"}
                                     << true << true;
}

void TstSystemTrayManager::unreadList()
{
    QFETCH(TrayStep, steps);
    QFETCH(int, unreadCountInChat);
    QFETCH(QStringList, unread);
    QFETCH(bool, tipCleared);
    QFETCH(bool, mouseCheck);
    // Scripts the chat receiver's answer to event 4255 with the row's `unreadCountInChat` value.
    m_recorders.value(BusGuids::kestoview)->answer(4255, CEventPayload::write(unreadCountInChat));
    const auto tray = makeTray();
    tray->loginFinished(1);

    steps(*tray);

    QCOMPARE(tray->unreadConversations(), unread);
    QCOMPARE(tray->hasUnreadMessage(), !unread.isEmpty());
    // The tool tip is empty while something waits and comes back once nothing does.
    QCOMPARE(m_icon->toolTip().isEmpty(), tipCleared);
    // The mouse check runs exactly while something waits.
    QCOMPARE(isTimerRunning(*tray, SystemTrayManager::MouseCheckMs), mouseCheck);
}

// ---- Clicks -----------------------------------------------------------------

// What one click on the icon led to, in words.
QString TstSystemTrayManager::clickOutcome(SystemTrayManager &tray)
{
    // Set up before the click, so a main-window request emitted during it is caught.
    QSignalSpy mainWindow(&tray, &TrayServices::signal_showMainWindow);
    m_corner.calls.clear();
    m_mainWindow.opened.clear();
    // Only journal entries past this count belong to this click.
    const QVector<RecordedEvent> before = CBusRecorder::journal();
    m_icon->click();
    // Delivers bus events posted during the click, so they reach the journal.
    CBusRecorder::deliverPosted();
    QStringList outcome = m_corner.calls;
    for (const QString &jid : m_mainWindow.opened)
        outcome << QStringLiteral("open ") + jid;
    for (int i = before.size(); i < CBusRecorder::journal().size(); ++i) {
        const RecordedEvent &event = CBusRecorder::journal().at(i);
        // Names the login and chat receivers; any other receiver appears as its id.
        outcome << QStringLiteral("%1 to %2").arg(event.messageId).arg(event.receiver == BusGuids::login ? "login" : event.receiver == BusGuids::kestoview ? "chat" : event.receiver);
    }
    // Each click contributes, in order: hook calls, chats opened, bus events, then "main window".
    if (!mainWindow.isEmpty())
        outcome << QStringLiteral("main window");
    return outcome.join(QStringLiteral(", "));
}

void TstSystemTrayManager::activation_data()
{
    QTest::addColumn<TrayStep>("state");
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QStringList>("clicks");

    const QString openA = QStringLiteral("open a");
    // An empty TrayStep, which `activation()` skips. Each row clicks once per expected outcome.
    QTest::newRow("logged out, nothing waits") << TrayStep() << false << QStringList{"4230 to login", "4230 to login"};
    QTest::newRow("logged in, nothing waits") << TrayStep() << true << QStringList{"main window", "main window"};
    // The first click opens the newest conversation.
    QTest::newRow("unread") << steps({unread("b"), unread("a")}) << true << QStringList{openA, "main window"};
    // An open unread box is hidden before the chat opens.
    QTest::newRow("unread box shown")
        << steps({unread("a"), [this](SystemTrayManager &) { m_corner.boxVisible = true; }}) << true
        << QStringList{"box hidden, " + openA, "main window"};
    QTest::newRow("service account") << unread("s", 38) << true << QStringList{"open s (service)", "main window"};
    // One click handles one kind of waiting item, in this order: the call toast, then the request
    // (which also sends an event to chat), then unread messages.
    QTest::newRow("call first") << steps({unread("a"), controlRequest(), call()}) << true
                                << QStringList{"call toast closed", "control closed, 4576 to chat", openA,
                                               "main window"};
    // A waiting request is handled before the login window is asked for.
    QTest::newRow("request before the login window") << controlRequest() << false
                                                     << QStringList{"control closed, 4576 to chat", "4230 to login"};
}

void TstSystemTrayManager::activation()
{
    QFETCH(TrayStep, state);
    QFETCH(bool, loggedIn);
    QFETCH(QStringList, clicks);
    const auto tray = makeTray();
    // Puts the tray into its logged-in mode, which also switches the menu.
    if (loggedIn)
        emit MainSignalSender::instance()->signal_login();
    if (state)
        state(*tray);

    QStringList outcomes;
    for (int i = 0; i < clicks.size(); ++i)
        outcomes << clickOutcome(*tray);

    QCOMPARE(outcomes, clicks);
}

// ---- Menus ------------------------------------------------------------------

void TstSystemTrayManager::menus()
{
    const auto tray = makeTray();
    // The tray hands its own menu to the icon.
    QCOMPARE(m_icon->menu, tray->menu());
    // Before login the menu offers only the login window and exit.
    QCOMPARE(actionTexts(*tray->menu()), QStringList({QObject::tr("openlogindialog"), QObject::tr("exit")}));

    emit MainSignalSender::instance()->signal_login();
    QCOMPARE(actionTexts(*tray->menu()),
             QStringList({QObject::tr("online"), QObject::tr("leave"), QObject::tr("busy"), QObject::tr("offline"), "-", QObject::tr("changeUser"), "-",
                          QObject::tr("openMainPanel"), QObject::tr("exit")}));

    // Going back to the login menu also restores the product name as the tool tip.
    tray->setLoginMenu();
    QCOMPARE(actionTexts(*tray->menu()), QStringList({QObject::tr("openlogindialog"), QObject::tr("exit")}));
    QCOMPARE(m_icon->toolTip(), CommonFun::getProductShowName());
}

void TstSystemTrayManager::menuActions_data()
{
    QTest::addColumn<bool>("loggedIn");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QByteArray>("signal");
    QTest::addColumn<QString>("statusText");
    QTest::addColumn<QString>("event");

    // Signals are named through `SIGNAL()` so the spy can be built from the data row. Login-window
    // entries emit nothing and are checked by their bus events instead.
    QTest::newRow("online") << true << "online" << QByteArray(SIGNAL(signal_pAct1())) << "online" << "";
    QTest::newRow("leave") << true << "leave" << QByteArray(SIGNAL(signal_pAct2())) << "leave" << "";
    QTest::newRow("busy") << true << "busy" << QByteArray(SIGNAL(signal_pAct3())) << "busy" << "";
    QTest::newRow("offline") << true << "offline" << QByteArray(SIGNAL(signal_pAct5())) << "offline" << "";
    QTest::newRow("change user") << true << "changeUser" << QByteArray(SIGNAL(signal_changeuser(QString))) << ""
                                 << "";
    QTest::newRow("main panel") << true << "openMainPanel" << QByteArray(SIGNAL(signal_showMainWindow())) << ""
                                << "";
    QTest::newRow("exit") << true << "exit" << QByteArray(SIGNAL(signal_closeMainWindow())) << "" << "";
    QTest::newRow("login window") << false << "openlogindialog" << QByteArray() << "" << "4230 to login";
    QTest::newRow("exit the login window") << false << "exit" << QByteArray() << "" << "4231 to login";
}

// Each entry reaches the main window's signal or the login window's
// event; the presence entries also set the presence the tool tip names.
void TstSystemTrayManager::menuActions()
{
    QFETCH(bool, loggedIn);
    QFETCH(QString, entry);
    QFETCH(QByteArray, signal);
    QFETCH(QString, statusText);
    QFETCH(QString, event);
    const auto tray = makeTray();
    if (loggedIn)
        emit MainSignalSender::instance()->signal_login();
    tray->loginFinished(2);
    // One unread conversation, so the test can check which entries forget it.
    tray->addUnreadMessage(QStringLiteral("a"), MessageData());
    std::unique_ptr<QSignalSpy> spy;
    if (!signal.isEmpty())
        spy = std::make_unique<QSignalSpy>(tray.get(), signal.constData());
    QAction *action = actionNamed(*tray->menu(), QObject::tr(entry.toUtf8().constData()));
    QVERIFY(action);

    action->trigger();
    CBusRecorder::deliverPosted();

    if (spy) {
        QCOMPARE(spy->count(), 1);
        // A signal with arguments, here `signal_changeuser`, must carry empty strings.
        for (const QVariant &argument : spy->first())
            QCOMPARE(argument.toString(), QString());
    }
    QStringList events;
    // Events with id 4255 are left out, so only what the menu entry sent is compared.
    for (const RecordedEvent &recorded : CBusRecorder::journal())
        if (recorded.messageId != 4255)
            events << QStringLiteral("%1 to %2").arg(recorded.messageId).arg(recorded.receiver == BusGuids::login ? "login" : recorded.receiver);
    QCOMPARE(events.join(", "), event);
    if (!statusText.isEmpty()) {
        // Rebuilding the tip must show the status text that the entry just set.
        tray->slot_setSystemToolTip();
        QVERIFY2(m_icon->toolTip().endsWith(QStringLiteral("：") + QObject::tr(statusText.toUtf8().constData())),
                 qPrintable(m_icon->toolTip()));
    }
    // Bringing the main window back forgets the unread conversations.
    QCOMPARE(tray->hasUnreadMessage(), entry != QLatin1String("openMainPanel"));
}

// No entry of either menu, nor the tool tip, shows a bare translation key.
void TstSystemTrayManager::menusInTheUsersLanguage()
{
    CTestTranslation english;
    const auto tray = makeTray();
    emit MainSignalSender::instance()->signal_login();
    // English is installed after the tray is built, so the texts appear only if `retranslateMenu`
    // redoes them.
    QVERIFY(english.install(QStringLiteral("en")));
    tray->loginFinished(4);
    tray->retranslateMenu();
    QStringList texts = actionTexts(*tray->menu());
    tray->setLoginMenu();
    texts << actionTexts(*tray->menu());
    // The comma expression runs `loginFinished(1)` first, then reads the tip while English is
    // still installed.
    const QString tip = (tray->loginFinished(1), m_icon->toolTip());
    english.remove();

    QCOMPARE(texts, QStringList({"Online", "Away", "Busy", "Offline", "-", "Switch account", "-", "Open main panel",
                                 "Exit", "Open login window", "Exit"}));
    // Even in English the tip keeps the full-width colon after "Status".
    QCOMPARE(tip, QStringLiteral("User: E042\nStatus：Online"));
}

// ---- The mouse over the icon ------------------------------------------------

void TstSystemTrayManager::mouseOver_data()
{
    QTest::addColumn<TrayStep>("state");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<bool>("boxVisible");
    QTest::addColumn<bool>("boxHideTimer");
    QTest::addColumn<bool>("cursorInBox");
    QTest::addColumn<QStringList>("calls");

    // The icon covers x 1000..1023 and y 740..763; its edges do not count.
    const QPoint over(1010, 750);
    // Far from the icon.
    const QPoint away(500, 300);
    // Over the icon with the box hidden: show the box.
    QTest::newRow("over, box hidden") << unread("a") << over << false << false << false << QStringList{"box shown"};
    // Over the icon while the box is counting down: keep the box shown.
    QTest::newRow("over, box leaving") << unread("a") << over << true << true << false << QStringList{"box kept"};
    QTest::newRow("over, box staying") << unread("a") << over << true << false << false << QStringList{};
    // x 1000 is the icon's left edge and counts as away, so the open box is told to hide in 1000
    // ms.
    QTest::newRow("left edge") << unread("a") << QPoint(1000, 750) << true << false << false
                               << QStringList{"box hides in 1000"};
    // y 764 lies just below the icon, so it counts as away; with no box shown, nothing is asked.
    QTest::newRow("bottom edge") << unread("a") << QPoint(1010, 764) << false << false << false << QStringList{};
    // The first point inside both edges counts as over.
    QTest::newRow("just inside the corner") << unread("a") << QPoint(1001, 741) << false << false << false
                                            << QStringList{"box shown"};
    QTest::newRow("away, box shown") << unread("a") << away << true << false << false
                                     << QStringList{"box hides in 1000"};
    // With the cursor inside the box, the box is left alone.
    QTest::newRow("away, in the box") << unread("a") << away << true << false << true << QStringList{};
    // A box already counting down is not asked again.
    QTest::newRow("away, already leaving") << unread("a") << away << true << true << false << QStringList{};
    // A ringing call also brings the call toast back before the box.
    QTest::newRow("over, call ringing") << steps({unread("a"), call()}) << over << false << false << false
                                        << QStringList{"call toast again", "box shown"};
    // A waiting request brings back only the control pop-up.
    QTest::newRow("over, request waiting") << controlRequest() << over << false << false << false
                                           << QStringList{"control again"};
}

void TstSystemTrayManager::mouseOver()
{
    QFETCH(TrayStep, state);
    QFETCH(QPoint, cursor);
    QFETCH(bool, boxVisible);
    QFETCH(bool, boxHideTimer);
    QFETCH(bool, cursorInBox);
    QFETCH(QStringList, calls);
    const auto tray = makeTray();
    // Every position check reads this fixed point instead of the real cursor.
    tray->setCursorSource([cursor] { return cursor; });
    state(*tray);
    // Waiting items start the mouse check before the box state is set.
    QVERIFY(isTimerRunning(*tray, SystemTrayManager::MouseCheckMs));
    m_corner.boxVisible = boxVisible;
    m_corner.boxHideTimer = boxHideTimer;
    m_corner.cursorInBox = cursorInBox;

    // One check of the cursor; its requests are compared in order.
    tick(*tray, "slot_checkMousePos");

    QCOMPARE(m_corner.calls, calls);
}

ORVANE_TEST_MAIN(TstSystemTrayManager)
#include "tst_systemtraymanager.moc"
