#include "BaseEvent.h"
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CMainEventHandler.h"
#include "CMainWindowAdapter.h"
#include "CMainWindowNew.h"
#include "CMonitorLogApi.h"
#include "CServerSettings.h"
#include "CShellServices.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CUrlInfo.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "ContactBtn.h"
#include "DBConnection.h"
#include "DpiScale.h"
#include "ErrorMessage.h"
#include "EventManager.h"
#include "FakePlatformProbes.h"
#include "GrayUpdateMsgBox.h"
#include "MainSignalSender.h"

#include <QApplication>
#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QScreen>
#include <QSqlError>
#include <QSqlQuery>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// ---- Doubles of the window's neighbours -------------------------------------

class CountersTray : public TrayServices
{
public:
    QList<QList<ReminderData>> reminderPages;

    void showReminders(const QList<ReminderData> &reminders) override { reminderPages << reminders; }
};

// The stored applications hold the service accounts given; the pending
// new-application mark is whatever the test sets.
class CountersWorkbench : public WorkbenchServices
{
public:
    QString rootCode;
    bool rootTip = false;
    QStringList clearedTips;
    QList<CServiceNumData> storedServices;
    int loads = 0;
    QPointer<QLabel> panel;

    QWidget *applicationMainWidget() override
    {
        if (!panel)
            panel = new QLabel(QStringLiteral("workbench"));
        return panel;
    }
    void updateAppTip(const QString &code, bool tip) override
    {
        if (!tip)
            clearedTips << code;
    }
    void getRootTip(QString &code, bool &tip) override
    {
        code = rootCode;
        tip = rootTip;
    }
    void loadApplicationFromDB() override
    {
        ++loads;
        for (const CServiceNumData &service : storedServices)
            emit signal_subServiceNum(service);
    }
};

// A picker that behaves as the emoticons' own: opened twice for the same
// type it closes again. Its calls are written down in order.
class CountersEmoticons : public EmoticonServices
{
public:
    static constexpr int PickerHeight = 300;

    QStringList calls;
    QStringList userLoads;
    int addWindowsMade = 0;
    QStringList addFiles;
    std::unique_ptr<QWidget> picker;
    std::unique_ptr<QWidget> addWindow;

    void loadUserEmoticons(const QString &userId) override { userLoads << userId; }
    QWidget *imageSelect() override
    {
        if (!picker) {
            picker = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
            picker->setFixedSize(400, PickerHeight);
        }
        return picker.get();
    }
    void openImageSelectFor(const QString &requester, int type) override
    {
        calls << QStringLiteral("open %1 %2").arg(requester).arg(type);
        picker->setVisible(!(type == m_lastType && picker->isVisible()));
        m_lastType = type;
    }
    void refreshImageSelectGroups() override { calls << QStringLiteral("refresh"); }
    void setImageSelectExtrasVisible(bool visible) override
    {
        calls << QStringLiteral("extras %1").arg(visible ? "shown" : "hidden");
    }
    QWidget *addEmoticonWindow() override
    {
        if (!addWindow) {
            ++addWindowsMade;
            addWindow = std::make_unique<QWidget>(nullptr, Qt::FramelessWindowHint);
            addWindow->setFixedSize(420, 310);
        }
        return addWindow.get();
    }
    void setAddEmoticonFiles(const QStringList &files) override { addFiles = files; }

private:
    int m_lastType = -1;
};

// ---- The window -------------------------------------------------------------

QWidget *part(const CMainWindowNew &window, const char *name)
{
    auto *found = window.findChild<QWidget *>(QLatin1String(name));
    if (!found)
        qFatal("the main window has no %s", name);
    return found;
}

// The badge label a navigation button carries (no object name of its own).
QLabel *badgeOn(const CMainWindowNew &window, const char *button)
{
    for (QLabel *label : part(window, button)->findChildren<QLabel *>(QString(), Qt::FindDirectChildrenOnly)) {
        if (label->objectName().isEmpty() && label->testAttribute(Qt::WA_TransparentForMouseEvents))
            return label;
    }
    return nullptr;
}

bool shown(const QWidget *widget)
{
    return widget && !widget->isHidden();
}

// What the plug-ins tell or ask the main program, over the real bus; the
// payload the event leaves with.
QByteArray toMainProgram(int messageId, const QByteArray &payload = {})
{
    BaseEvent event(messageId, payload, BusGuids::mainProgram, BusGuids::login, {}, 1, false);
    EventManager::instance()->sendEvent(&event);
    return event.getPayload();
}

CServiceNumData serviceAccount(const QString &code, const QString &name)
{
    CServiceNumData service;
    service.setIServiceCode(code);
    service.setName(name);
    return service;
}

QString reminderLine(const ReminderData &reminder)
{
    return QStringList{reminder.getId(), reminder.getType(), QString::number(reminder.getHireYears()),
                       reminder.getUserName()}
        .join(QLatin1Char('|'));
}

const char ReminderPath[] = "/center/reminder/getReminder.do";

// Closes every message box that comes up modal while it lives, noting its
// text; a second box, which the code must not show, would not hang the test.
class CountersNoticeCloser
{
public:
    QStringList texts;

    CountersNoticeCloser()
    {
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<ErrorMessage *>(QApplication::activeModalWidget())) {
                texts << box->findChild<QLabel *>(QStringLiteral("msgLabel"))->text();
                QMetaObject::invokeMethod(box, "slot_clickedCloseBtn");
            }
        });
        m_timer.start(0);
    }

private:
    QTimer m_timer;
};

} // namespace

// The main window's counters, red dots and reminders, and the emoticon
// windows it opens for the chat windows: each against the window's real
// form, with doubles for the tray, the workbench and the emoticons.
class TstCounters : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();
    void cleanupTestCase();

    void unreadBadge_data();
    void unreadBadge();
    void unreadBadgeMadeHiddenAndHiddenOffline();
    void serviceDot_data();
    void serviceDot();
    void feedNoticeAnswer_data();
    void feedNoticeAnswer();
    void rootTip_data();
    void rootTip();
    void serviceAccountsAreSubscribed();
    void remindersReachTheReminderPage();
    void failedRemindersShowNothing();
    void loginTasksRunOnceEach();
    void transferSizeIsZeroOnFailure_data();
    void transferSizeIsZeroOnFailure();
    void pickerPlacement_data();
    void pickerPlacement();
    void pickerLoadsTheUsersEmoticonsOnce_data();
    void pickerLoadsTheUsersEmoticonsOnce();
    void addEmoticonWindowCentred();
    void missingPictureNoticeOnce();
    void busRequestsReachTheCounters();

private:
    std::unique_ptr<CMainWindowNew> makeWindow() { return std::make_unique<CMainWindowNew>(); }

    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    CServerSettings m_serverSettings;
    CTestHttpServer m_server;
    ProxyConfig m_account;
    CountersTray m_tray;
    HttpServices m_http;
    std::unique_ptr<CountersWorkbench> m_workbench;
    std::unique_ptr<CountersEmoticons> m_emoticons;
    FakeTaskbarAlert m_alert;
    QHash<QString, CBusRecorder *> m_recorders;
};

void TstCounters::initTestCase()
{
    QVERIFY(m_env.isValid());
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
    m_user->globalData()->setServerSettings(&m_serverSettings);
    m_account.setJid(QStringLiteral("ann"));
    CMonitorLogApi::instance()->setEnabled(false);
    QVERIFY(m_server.start());
    CUrlInfo::setFilePath(
        m_env.writeFile(QStringLiteral("allurl.ini"),
                        "[remindermsg]\ngetReminder=" + m_server.url(QLatin1String(ReminderPath)).toUtf8() + "\n"));
    CMainEventHandler::install();
    CMainWindowAdapter::install();
}

void TstCounters::init()
{
    dpiSetFactor(1.0);
    m_user->publish();
    m_tray.reminderPages.clear();
    m_alert = FakeTaskbarAlert();
    // Each test gets windows of its own: the window keeps the ones it met.
    m_workbench = std::make_unique<CountersWorkbench>();
    m_emoticons = std::make_unique<CountersEmoticons>();
    CTaskbarAlert::setBackend(&m_alert);
    CHostServices::instance().tray.setObject(&m_tray);
    CShellServices &services = CShellServices::instance();
    services.http.setObject(&m_http);
    services.workbench.setObject(m_workbench.get());
    services.emoticons.setObject(m_emoticons.get());
    m_recorders = CBusRecorder::installEach({BusGuids::account, BusGuids::userData});
    m_recorders.value(BusGuids::account)->answer(4340, addressPayload(&m_account));
}

void TstCounters::cleanup()
{
    delete CMainWindowNew::existingInstance();
    CTaskbarAlert::setBackend(nullptr);
    CShellServices::instance() = CShellServices();
    CHostServices::instance().tray.setObject(nullptr);
    CBusRecorder::reset();
    m_server.clearReplies();
    m_server.clearRequests();
    dpiResetFactor();
}

void TstCounters::cleanupTestCase()
{
    m_user->globalData()->setServerSettings(nullptr);
    CUrlInfo::setFilePath(QString());
}

// ---- Badges and dots --------------------------------------------------------

void TstCounters::unreadBadge_data()
{
    QTest::addColumn<int>("before");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("glyph");

    const QString more(QChar(0xE729));
    // Each count follows the "more" glyph, whose icon font must go again.
    QTest::newRow("0") << 100 << 0 << false << QSize(20, 16) << QString() << true;
    QTest::newRow("below 0") << 100 << -3 << true << QSize(20, 16) << "-3" << false;
    QTest::newRow("9") << 100 << 9 << true << QSize(20, 16) << "9" << false;
    QTest::newRow("10") << 100 << 10 << true << QSize(24, 16) << "10" << false;
    QTest::newRow("99") << 100 << 99 << true << QSize(24, 16) << "99" << false;
    QTest::newRow("100") << 99 << 100 << true << QSize(20, 16) << more << true;
    QTest::newRow("1000") << 5 << 1000 << true << QSize(20, 16) << more << true;
}

// The unread badge's look by the count, at twice the DPI; at 0 it hides
// and keeps its size and font.
void TstCounters::unreadBadge()
{
    QFETCH(int, before);
    QFETCH(int, count);
    QFETCH(bool, visible);
    QFETCH(QSize, size);
    QFETCH(QString, text);
    QFETCH(bool, glyph);
    dpiSetFactor(2.0);
    const auto window = makeWindow();
    window->setMessageCount(before);

    window->setMessageCount(count);

    QLabel *badge = badgeOn(*window, "btnMessage");
    QVERIFY(badge);
    QCOMPARE(shown(badge), visible);
    QCOMPARE(badge->size(), size * 2);
    QCOMPARE(badge->text(), text);
    QCOMPARE(badge->alignment(), Qt::Alignment(Qt::AlignCenter));
    if (glyph) {
        QCOMPARE(badge->font().family(), CommonFun::getIconFont().family());
        QCOMPARE(badge->font().pixelSize(), 40);
    } else {
        QCOMPARE(badge->font().family(), QStringLiteral("Microsoft Yahei"));
    }
}

// The first count makes the badge even when it is 0, in its place on the
// messages button; losing the connection hides it again.
void TstCounters::unreadBadgeMadeHiddenAndHiddenOffline()
{
    dpiSetFactor(2.0);
    const auto window = makeWindow();
    QVERIFY(!badgeOn(*window, "btnMessage"));

    window->slot_showMessageCount(0);
    QLabel *badge = badgeOn(*window, "btnMessage");
    QVERIFY(badge);
    QVERIFY(!shown(badge));
    QCOMPARE(badge->size(), QSize(48, 32));
    const QWidget *button = part(*window, "btnMessage");
    QCOMPARE(badge->pos(), QPoint(button->x() + button->width() / 2, 16));

    window->slot_showMessageCount(7);
    QVERIFY(shown(badge));
    window->slot_IsConnected(false);
    QVERIFY(!shown(badge));
    QCOMPARE(badgeOn(*window, "btnMessage"), badge);
}

void TstCounters::serviceDot_data()
{
    QTest::addColumn<bool>("windowShown");
    QTest::addColumn<bool>("alert");
    QTest::addColumn<int>("alerts");

    QTest::newRow("shown, alert") << true << true << 1;
    QTest::newRow("shown, quiet") << true << false << 0;
    QTest::newRow("closed to the tray, alert") << false << true << 0;
}

// A customer-service count shows the dot; the task-bar entry flashes only
// when asked and the window is up. A count of 0 takes the dot away.
void TstCounters::serviceDot()
{
    QFETCH(bool, windowShown);
    QFETCH(bool, alert);
    QFETCH(int, alerts);
    const auto window = makeWindow();
    if (windowShown)
        window->show();

    window->setAgentUnreadMessageCount(3, alert);

    QLabel *dot = badgeOn(*window, "btnCustomerService");
    QVERIFY(shown(dot));
    QCOMPARE(dot->size(), QSize(8, 8));
    QCOMPARE(m_alert.alerts, alerts);
    if (alerts)
        QCOMPARE(m_alert.lastWindow, window->windowHandle());

    window->setAgentUnreadMessageCount(0, true);
    QVERIFY(!shown(dot));
    QCOMPARE(badgeOn(*window, "btnCustomerService"), dot);
    QCOMPARE(m_alert.alerts, alerts);
}

void TstCounters::feedNoticeAnswer_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("imageId");

    QTest::newRow("answered") << true << "8" << "img-8";
    QTest::newRow("failed") << false << "3" << "img-3";
}

// The service's feed notice count goes to the feed badge; a failed request
// leaves the badge and the notice's image as they were.
void TstCounters::feedNoticeAnswer()
{
    QFETCH(bool, ok);
    QFETCH(QString, text);
    QFETCH(QString, imageId);
    const auto window = makeWindow();
    window->setDynamicNoticeCount(3, QStringLiteral("img-3"));

    emit m_http.signal_getNoticeCountDone(ok, 8, 0, QStringLiteral("img-8"));

    QCOMPARE(badgeOn(*window, "btnDynamic")->text(), text);
    QCOMPARE(window->getDynamicNoticeImageId(), imageId);
}

void TstCounters::rootTip_data()
{
    QTest::addColumn<bool>("workbenchOpen");
    QTest::addColumn<QString>("code");
    QTest::addColumn<bool>("tip");
    QTest::addColumn<bool>("dotBefore");
    QTest::addColumn<bool>("dotAfter");
    QTest::addColumn<QStringList>("cleared");

    const QStringList none;
    QTest::newRow("workbench open, marked") << true << "app-7" << true << true << false << QStringList{"app-7"};
    QTest::newRow("workbench open, nothing new") << true << "" << true << true << false << none;
    QTest::newRow("elsewhere, marked") << false << "app-7" << true << false << true << none;
    QTest::newRow("elsewhere, mark cleared") << false << "app-7" << false << true << false << none;
    QTest::newRow("elsewhere, nothing new") << false << "" << true << true << true << none;
}

// The new-application mark shows on the workbench button unless the
// workbench is on screen, which counts as having seen it.
void TstCounters::rootTip()
{
    QFETCH(bool, workbenchOpen);
    QFETCH(QString, code);
    QFETCH(bool, tip);
    QFETCH(bool, dotBefore);
    QFETCH(bool, dotAfter);
    QFETCH(QStringList, cleared);
    const auto window = makeWindow();
    window->findChild<QStackedWidget *>(QStringLiteral("mainStackedWidget"))->setCurrentIndex(workbenchOpen ? 2 : 0);
    QLabel *dot = badgeOn(*window, "btnApplication");
    dot->setVisible(dotBefore);
    m_workbench->rootCode = code;
    m_workbench->rootTip = tip;

    emit MainSignalSender::instance()->signal_updateRootTip();

    QCOMPARE(shown(dot), dotAfter);
    QCOMPARE(m_workbench->clearedTips, cleared);
}

// The service accounts among the stored applications go to the user-data
// service, each as its own copy; loading again at the next login does not
// announce them twice.
void TstCounters::serviceAccountsAreSubscribed()
{
    m_workbench->storedServices = {serviceAccount(QStringLiteral("svc-1"), QStringLiteral("Canteen")),
                                   serviceAccount(QStringLiteral("svc-2"), QStringLiteral("Travel"))};
    const auto window = makeWindow();

    window->slot_getMyApplication();
    window->slot_getMyApplication();
    CBusRecorder::deliverPosted();

    QCOMPARE(m_workbench->loads, 2);
    const QVector<RecordedEvent> events = CBusRecorder::events(4629);
    QCOMPARE(CBusRecorder::receiversOf(events), QStringList({BusGuids::userData, BusGuids::userData, BusGuids::userData, BusGuids::userData}));
    QStringList announced;
    for (const RecordedEvent &event : events) {
        const std::unique_ptr<CServiceNumData> copy(
            std::get<0>(CEventPayload::read<AddressOf<CServiceNumData>>(event.payload)));
        QVERIFY(copy);
        announced << copy->getIServiceCode() + QLatin1Char(' ') + copy->getName();
    }
    QCOMPARE(announced, QStringList({"svc-1 Canteen", "svc-2 Travel", "svc-1 Canteen", "svc-2 Travel"}));
}

// ---- Reminders --------------------------------------------------------------

// The reminder request goes to the (loopback) service and its list, as the
// service sent it, to the tray's reminder page.
void TstCounters::remindersReachTheReminderPage()
{
    m_server.setReply(QLatin1String(ReminderPath),
                      CTestHttpServer::Reply::json(R"({"code":0,"result":[
                          {"id":"r1","type":"1","hireYears":0,"userName":"张三"},
                          {"id":"r2","type":"2","hireYears":5,"userName":"Bob"}]})"));
    const auto window = makeWindow();

    window->slot_showRemindPage();

    QTRY_COMPARE(m_tray.reminderPages.size(), 1);
    QStringList lines;
    for (const ReminderData &reminder : m_tray.reminderPages.first())
        lines << reminderLine(reminder);
    QCOMPARE(lines, QStringList({"r1|1|0|张三", "r2|2|5|Bob"}));
    QCOMPARE(m_server.requests(QLatin1String(ReminderPath)).first().formValue(QStringLiteral("clientType")),
             QStringLiteral("PC"));
}

void TstCounters::failedRemindersShowNothing()
{
    ReminderData reminder;
    reminder.setId(QStringLiteral("r1"));
    const auto window = makeWindow();

    window->slot_getReminderListFinished(false, {reminder});

    QVERIFY(m_tray.reminderPages.isEmpty());
}

// After a login the window loads the stored applications, asks for the
// reminders, fills in the pinyin of names stored without it and offers a
// newer trial version, each after its own delay (2, 5, 20 and 600 seconds,
// here milliseconds), and each once.
void TstCounters::loginTasksRunOnceEach()
{
    m_server.setReply(QLatin1String(ReminderPath),
                      CTestHttpServer::Reply::json(R"({"code":0,"result":[{"id":"r1","type":"1"}]})"));
    CUserSetting *setting = m_user->userSetting();
    QVERIFY(DB::initByUserName(setting->getUserName(), setting->getDataRootPath(), true));
    const auto closeDatabase = qScopeGuard([setting] {
        DB::closeAllDataBase();
        QFile::remove(setting->getLocalDbPath());
    });
    QSqlQuery insert(DB::getDataBase());
    QVERIFY2(insert.exec(QStringLiteral("INSERT INTO localfriendNew(jid, nickname, namePY) VALUES('f1', '张三', '')")),
             qPrintable(insert.lastError().text()));
    const auto pinyin = [] {
        QSqlQuery query(DB::getDataBase());
        return query.exec(QStringLiteral("SELECT namePY FROM localfriendNew WHERE jid = 'f1'")) && query.next()
                   ? query.value(0).toString()
                   : QString();
    };
    m_user->globalData()->setGrayVersion(QStringLiteral("999.0.0"));
    const auto noTrialVersion = qScopeGuard([this] {
        m_user->globalData()->setGrayVersion(QString());
        if (GrayUpdateMsgBox::isShowing())
            GrayUpdateMsgBox::instance()->closeBox();
    });
    CBusRecorder::install(BusGuids::kestoview);
    const auto window = makeWindow();
    window->setLoginTaskSecond(1);

    window->onLoginFinished();

    // Nothing runs before its delay.
    QCOMPARE(m_workbench->loads, 0);
    QCOMPARE(m_server.requestCount(QLatin1String(ReminderPath)), 0);
    QVERIFY(!GrayUpdateMsgBox::isShowing());
    QTRY_VERIFY2(m_workbench->loads > 0, "the stored applications were not loaded");
    QTRY_VERIFY2(!m_tray.reminderPages.isEmpty(), "the reminders did not reach the reminder page");
    QTRY_VERIFY2(pinyin() == QLatin1String("zhangsan"), "the name's pinyin was not filled in");
    QTRY_VERIFY2(GrayUpdateMsgBox::isShowing(), "the newer trial version was not offered");
    GrayUpdateMsgBox::instance()->closeBox();

    // As long again as the longest delay: none of them comes back.
    QTest::qWait(700);
    QCOMPARE(m_workbench->loads, 1);
    QCOMPARE(m_server.requestCount(QLatin1String(ReminderPath)), 1);
    QCOMPARE(m_tray.reminderPages.size(), 1);
    QVERIFY2(!GrayUpdateMsgBox::isShowing(), "the trial version was offered again");
}

// ---- Transfer size ----------------------------------------------------------

void TstCounters::transferSizeIsZeroOnFailure_data()
{
    QTest::addColumn<bool>("ok");
    QTest::addColumn<qlonglong>("size");
    QTest::addColumn<qlonglong>("stored");

    QTest::newRow("answered") << true << qlonglong(104857600) << qlonglong(104857600);
    QTest::newRow("failed") << false << qlonglong(104857600) << qlonglong(0);
}

// Nothing connects the slot: whoever learns the limit calls it by name.
void TstCounters::transferSizeIsZeroOnFailure()
{
    QFETCH(bool, ok);
    QFETCH(qlonglong, size);
    QFETCH(qlonglong, stored);
    CommonFun::setFileTransferMaxSize(777);
    const auto window = makeWindow();

    QVERIFY(QMetaObject::invokeMethod(window.get(), "slot_getFileTransferMaxSize", Q_ARG(bool, ok),
                                      Q_ARG(qlonglong, size)));

    QCOMPARE(CommonFun::getFileTransferMaxSize(), stored);
}

// ---- Emoticon windows -------------------------------------------------------

void TstCounters::pickerPlacement_data()
{
    QTest::addColumn<QPoint>("at");
    QTest::addColumn<QPoint>("placed");

    const int top = QGuiApplication::primaryScreen()->availableGeometry().top();
    const int height = CountersEmoticons::PickerHeight;
    QTest::newRow("room above") << QPoint(120, top + 450) << QPoint(120, top + 450 - height);
    QTest::newRow("just room above") << QPoint(120, top + height) << QPoint(120, top);
    QTest::newRow("near the top") << QPoint(120, top + height - 1) << QPoint(120, top + height - 1);
}

// The picker stands on the point it is opened at, or hangs from it when it
// would rise above the screen; it opens for the requester each time.
void TstCounters::pickerPlacement()
{
    QFETCH(QPoint, at);
    QFETCH(QPoint, placed);
    const auto window = makeWindow();

    window->showImageSelect(QStringLiteral("chat-1"), at, 1, true);

    QCOMPARE(m_emoticons->picker->pos(), placed);
    QCOMPARE(m_emoticons->calls, QStringList({"open chat-1 1", "refresh", "extras shown"}));
    QVERIFY(window->isImageSelectVisible());
}

void TstCounters::pickerLoadsTheUsersEmoticonsOnce_data()
{
    QTest::addColumn<bool>("accountAnswers");
    QTest::addColumn<QStringList>("loads");

    QTest::newRow("the account answers") << true << QStringList{"ann"};
    // The account service missing: an empty account, no crash.
    QTest::newRow("no answer") << false << QStringList{QString()};
}

// The user's own emoticons load the first time the picker is asked for;
// asked again for the same type, the picker closes and says so.
void TstCounters::pickerLoadsTheUsersEmoticonsOnce()
{
    QFETCH(bool, accountAnswers);
    QFETCH(QStringList, loads);
    if (!accountAnswers)
        CBusRecorder::reset();
    const auto window = makeWindow();

    window->showImageSelect(QStringLiteral("chat-1"), QPoint(100, 500), 2, false);
    window->showImageSelect(QStringLiteral("chat-1"), QPoint(100, 500), 2, false);

    QCOMPARE(m_emoticons->userLoads, loads);
    QVERIFY(!window->isImageSelectVisible());
}

// The add-emoticon window is made once, gets each new list of files and
// comes up in the middle of the screen's usable area.
void TstCounters::addEmoticonWindowCentred()
{
    const auto window = makeWindow();
    const QRect area = QGuiApplication::primaryScreen()->availableGeometry();

    window->showAddEmoticon({QStringLiteral("/tmp/a.png")});
    window->showAddEmoticon({QStringLiteral("/tmp/b.png"), QStringLiteral("/tmp/c.gif")});

    QWidget *added = m_emoticons->addWindow.get();
    QCOMPARE(m_emoticons->addWindowsMade, 1);
    QCOMPARE(m_emoticons->addFiles, QStringList({"/tmp/b.png", "/tmp/c.gif"}));
    QVERIFY(added->isVisible());
    QCOMPARE(added->pos(), QPoint(area.x() + (area.width() - 420) / 2, area.y() + (area.height() - 310) / 2));
    // The picker is taken along, not opened.
    QVERIFY(m_emoticons->picker);
    QVERIFY(m_emoticons->calls.isEmpty());
}

// However often the window was opened, a missing picture gives one notice,
// in the user's language.
void TstCounters::missingPictureNoticeOnce()
{
    CTestTranslation english;
    QVERIFY(english.install(QStringLiteral("en")));
    const auto window = makeWindow();
    window->showAddEmoticon({QStringLiteral("/tmp/a.png")});
    window->showAddEmoticon({QStringLiteral("/tmp/a.png")});
    CountersNoticeCloser closer;

    emit m_emoticons->signal_picNotexist();
    english.remove();

    QCOMPARE(closer.texts, QStringList{"The picture no longer exists"});
}

// ---- Through the bus --------------------------------------------------------

// The plug-ins' requests reach the window's counters through the program's
// event handler; the picker's visibility is answered from the picker.
void TstCounters::busRequestsReachTheCounters()
{
    toMainProgram(4622, CEventPayload::write(qint32(12)));
    CMainWindowNew *window = CMainWindowNew::existingInstance();
    QVERIFY(window);
    QCOMPARE(badgeOn(*window, "btnMessage")->text(), QStringLiteral("12"));

    toMainProgram(4802, CEventPayload::write(qint32(2), false));
    QVERIFY(shown(badgeOn(*window, "btnCustomerService")));

    QCOMPARE(toMainProgram(4820), CEventPayload::write(false));
    toMainProgram(4814, CEventPayload::write(QStringLiteral("chat-9"), QPoint(50, 550), qint32(3), true));
    QCOMPARE(m_emoticons->calls, QStringList({"open chat-9 3", "refresh", "extras shown"}));
    QCOMPARE(m_emoticons->picker->pos(), QPoint(50, 550 - CountersEmoticons::PickerHeight));
    QCOMPARE(toMainProgram(4820), CEventPayload::write(true));

    toMainProgram(4817, CEventPayload::write(QStringList{QStringLiteral("/tmp/d.png")}));
    QCOMPARE(m_emoticons->addFiles, QStringList{"/tmp/d.png"});
    QVERIFY(m_emoticons->addWindow->isVisible());
}

ORVANE_TEST_MAIN(TstCounters)
#include "tst_counters.moc"
