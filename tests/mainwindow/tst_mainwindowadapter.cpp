#include "BaseEvent.h"
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CMainEventHandler.h"
#include "CMainWindowAdapter.h"
#include "CMainWindowNew.h"
#include "CModifyConfigFile.h"
#include "CShellServices.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "EventManager.h"
#include "MucData.h"

#include <QApplication>
#include <QDir>
#include <QSettings>
#include <QtTest>

#include <memory>

namespace {

class AdapterFakeHttp : public HttpServices
{
public:
    int cloudQueries = 0;

    void queryCloudUser(CloudUserData &record) override
    {
        ++cloudQueries;
        record.setImFolderId(QStringLiteral("folder-3"));
        record.setRootId(QStringLiteral("root-3"));
        record.setUserId(QStringLiteral("user-3"));
    }
};

// Restarts and exits start nothing and leave the test's event loop alone.
class AdapterQuietLauncher : public LauncherServices
{
public:
    QStringList starts;
    int quits = 0;

    bool startDetached(const QString &, const QStringList &arguments) override
    {
        starts << arguments.value(0);
        return true;
    }
    void quit() override { ++quits; }
};

// What the plug-ins ask or tell the main program, over the real bus; the
// payload the event leaves with.
QByteArray toMainProgram(int messageId, const QByteArray &payload = {})
{
    BaseEvent event(messageId, payload, BusGuids::mainProgram, BusGuids::login, {}, 1, false);
    EventManager::instance()->sendEvent(&event);
    return event.getPayload();
}

CMainWindowNew *window()
{
    return CMainWindowNew::existingInstance();
}

} // namespace

// The main window as the rest of the program reaches it: through the
// program's event handler and the adapter registered with the host, on the
// real bus. The window is the process's one instance, made by the sign-in's
// events, so the tests run in their order.
class TstMainWindowAdapter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void accountWithoutAddressMakesNoWindow();
    void signInEventsMakeAndShowTheWindow();
    void queriesAnswerFromTheWindow_data();
    void queriesAnswerFromTheWindow();
    void cloudUserAskedOnceForTheBus();
    void republishReachesAccountAndContacts();
    void requestsReachTheirOperations_data();
    void requestsReachTheirOperations();
    void systemCommandsRestartOrQuit_data();
    void systemCommandsRestartOrQuit();
    void closeRequestHidesTheWindow();

private:
    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    CGlobalData *m_data = nullptr;
    CUserSetting *m_setting = nullptr;
    AdapterFakeHttp m_http;
    AdapterQuietLauncher m_launcher;
};

void TstMainWindowAdapter::initTestCase()
{
    QVERIFY(m_env.isValid());
    // The program's folder is the current one, where the skin's pictures are.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    dpiSetFactor(1.0);
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
    m_data = m_user->globalData();
    m_setting = m_user->userSetting();
    // Closing minimises without asking, so no close dialog holds a test up.
    m_user->setUserValue(QStringLiteral("basicSetting/mainwindowWarn"), QStringLiteral("1"));
    m_user->setUserValue(QStringLiteral("basicSetting/closeMainWindow"), QStringLiteral("2"));
    CShellServices::instance().http.setObject(&m_http);
    CShellServices::instance().launcher.setObject(&m_launcher);
    CMainEventHandler::install();
    CMainWindowAdapter::install();
}

void TstMainWindowAdapter::init()
{
    // A test log publishes global data of its own while it lives.
    m_user->publish();
    CBusRecorder::installEach({BusGuids::kestoview, BusGuids::pellitview, BusGuids::account, BusGuids::contacts});
}

void TstMainWindowAdapter::cleanup()
{
    CBusRecorder::reset();
}

void TstMainWindowAdapter::accountWithoutAddressMakesNoWindow()
{
    toMainProgram(4174, CEventPayload::write(qint64(0)));

    QCOMPARE(toMainProgram(4988), CEventPayload::write(false));
    QVERIFY(!window());
}

// The sign-in's events in their order: the account record makes the window
// (hidden), the login's presence shows it, the skin colours its column and
// the post-login tasks start the cache trimmer.
void TstMainWindowAdapter::signInEventsMakeAndShowTheWindow()
{
    ProxyConfig account;
    account.setJid(QStringLiteral("ann"));
    account.setPresenceFirstText(QStringLiteral("ann.account"));

    toMainProgram(4174, CEventPayload::write(EventAddress::toValue(&account)));
    QVERIFY(window());
    QCOMPARE(window()->loginRecord().getJid(), QStringLiteral("ann"));
    QVERIFY(&window()->loginRecord() != &account);
    QVERIFY(!window()->isVisible());
    QCOMPARE(toMainProgram(4988), CEventPayload::write(false));

    toMainProgram(4177, CEventPayload::write(qint32(1)));
    QVERIFY(window()->isVisible());
    QCOMPARE(toMainProgram(4988), CEventPayload::write(true));

    toMainProgram(4198, CEventPayload::write(QStringLiteral("ThemeBlue")));
    const QString gradient = CommonFun::getSysUIData().getTransGradientStart();
    QVERIFY(!gradient.isEmpty());
    QVERIFY(window()->findChild<QWidget *>(QStringLiteral("transWidget"))->styleSheet().contains(gradient));

    toMainProgram(4691);
    QCOMPARE(CBusRecorder::events(4919).size(), 1);
}

void TstMainWindowAdapter::queriesAnswerFromTheWindow_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("answer");

    // Read when the row is made: the window exists from the sign-in on.
    CMainWindowNew *w = window();
    QVERIFY(w);
    QTest::newRow("4176 chosen presence") << 4176 << CEventPayload::write(qint32(w->getChosenStatus()));
    QTest::newRow("4464 presence code") << 4464 << CEventPayload::write(qint32(w->getMyStatus()));
    QTest::newRow("4465 offline") << 4465 << CEventPayload::write(w->isOffline());
    QTest::newRow("4506 feed notices") << 4506 << CEventPayload::write(qint32(w->getDynamicNoticeCount()));
    QTest::newRow("4692 feed notice image") << 4692 << CEventPayload::write(w->getDynamicNoticeImageId());
    QTest::newRow("4820 emoticon picker") << 4820 << CEventPayload::write(w->isImageSelectVisible());
    QTest::newRow("4988 shown") << 4988 << CEventPayload::write(true);
}

void TstMainWindowAdapter::queriesAnswerFromTheWindow()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, answer);

    QCOMPARE(toMainProgram(messageId), answer);
}

// The first plug-in to ask gets the user the HTTP query found; later ones
// get what the bus keeps, without a second request.
void TstMainWindowAdapter::cloudUserAskedOnceForTheBus()
{
    const QByteArray expected = CEventPayload::write(QString(), QString(), QStringLiteral("folder-3"),
                                                     QStringLiteral("root-3"), QStringLiteral("user-3"));

    QCOMPARE(toMainProgram(4233), expected);
    QCOMPARE(toMainProgram(4233), expected);
    QCOMPARE(m_http.cloudQueries, 1);
}

void TstMainWindowAdapter::republishReachesAccountAndContacts()
{
    toMainProgram(4589);

    const QVector<RecordedEvent> events = CBusRecorder::events(4235);
    QCOMPARE(CBusRecorder::receiversOf(events), QStringList({BusGuids::account, BusGuids::contacts}));
    const auto [first, second, address] = CEventPayload::read<QString, QString, qint64>(events.first().payload);
    QCOMPARE(first, QStringLiteral("ann.account"));
    QCOMPARE(address, EventAddress::toValue(&window()->loginRecord()));
}

void TstMainWindowAdapter::requestsReachTheirOperations_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("logged");

    const auto row = [](int id, const QByteArray &payload, const char *logged) {
        QTest::addRow("%d", id) << id << payload << QString::fromLatin1(logged);
    };
    const QString ann = QStringLiteral("ann");
    static MessageData message;
    static MucData group;
    row(4668, {}, "CMainWindowNew::slot_showMainWindow()");
    row(4224, {}, "CMainWindowNew::slot_showReceiveMessage()");
    row(4226, {}, "CMainWindowNew::slot_showScreenshot()");
    row(4527, {}, "CMainWindowNew::slot_skinChangeWidgetShow()");
    row(4665, {}, "CMainWindowNew::closeMainWindow()");
    row(4666, {}, "CMainWindowNew::minMainWindow()");
    // Maximising logs the screen's heights under the same name as well.
    row(4667, {}, "entry fun CMainWindowNew::maxMainWindow()");
    row(4909, {}, "CMainWindowNew::slot_openEnterpriseRegisterWidget()");
    row(4905, {}, "CMainWindowNew::openAddContact()");
    row(4906, {}, "CMainWindowNew::openApplicationCenter()");
    row(4933, CEventPayload::write(qint32(0), qint32(300)), "CMainWindowNew::setLeftWidth()");
    row(4188, CEventPayload::write(ann, false), "CMainWindowNew::openChatDialog()");
    row(4390, CEventPayload::write(ann), "CMainWindowNew::shakeWindow()");
    row(4420, CEventPayload::write(ann, ann, QStringList{ann}), "CMainWindowNew::openChatSession()");
    row(4382, CEventPayload::write(ann, true), "CMainWindowNew::relayToPage()");
    row(4804, CEventPayload::write(ann), "CMainWindowNew::relayToPage()");
    row(4383, addressPayload(&group), "CMainWindowNew::relayToPage()");
    row(4252, CEventPayload::write(ann, ann, ann, ann, true), "CMainWindowNew::relayToPage()");
    row(4672, CEventPayload::write(ann), "CMainWindowNew::relayToPage()");
    row(4677, CEventPayload::write(ann, false), "CMainWindowNew::relayToPage()");
    row(4584, CEventPayload::write(ann, ann), "CMainWindowNew::openFileManager()");
    row(4251, CEventPayload::write(ann, address(&message)), "CMainWindowNew::notifyNewMessage()");
    row(4505, CEventPayload::write(qint32(3), QStringLiteral("img-1")), "CMainWindowNew::setDynamicNoticeCount()");
    row(4310, CEventPayload::write(ann), "CMainWindowNew::showDynamicWidget()");
    row(4695, CEventPayload::write(ann), "CMainWindowNew::showDynamicDetail()");
    row(4607, CEventPayload::write(QMap<QString, QString>()), "CMainWindowNew::applyFeatureSwitches()");
    // A conflict of type 3 is one the user is never told about.
    row(4539, CEventPayload::write(qint32(3)), "CMainWindowNew::showHotKeyConflictNotice()");
    row(4610, CEventPayload::write(QStringLiteral("otherCode"), QString()), "CMainWindowNew::onHttpLoginFailed()");
    row(4207, {}, "CMainWindowNew::slot_checkGrayVersion()");
}

// Each request arrives once, at the window's operation of its own name.
void TstMainWindowAdapter::requestsReachTheirOperations()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    QFETCH(QString, logged);
    CTestLog log;
    CommonFun::setUserSetting(m_setting);

    toMainProgram(messageId, payload);

    QCOMPARE(log.finishLines().filter(logged).size(), 1);
}

void TstMainWindowAdapter::systemCommandsRestartOrQuit_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QStringList>("starts");

    QTest::newRow("4670 change user") << 4670 << QStringList{"/action:changeUser"};
    QTest::newRow("4671 quit") << 4671 << QStringList();
}

// Both end the program, one through a new copy for the next user; the
// launcher double starts nothing and keeps the test's event loop.
void TstMainWindowAdapter::systemCommandsRestartOrQuit()
{
    QFETCH(int, messageId);
    QFETCH(QStringList, starts);
    m_launcher.starts.clear();
    m_launcher.quits = 0;

    toMainProgram(messageId);

    QCOMPARE(m_launcher.starts, starts);
    QCOMPARE(m_launcher.quits, 1);
}

// 4326 closes a shown window, and closing only hides it.
void TstMainWindowAdapter::closeRequestHidesTheWindow()
{
    window()->show();

    toMainProgram(4326);

    QVERIFY(window());
    QVERIFY(!window()->isVisible());
    QCOMPARE(toMainProgram(4988), CEventPayload::write(false));
}

ORVANE_TEST_MAIN(TstMainWindowAdapter)
#include "tst_mainwindowadapter.moc"
