/*
 * Drives the main window's periodic feature check end to end against a loopback HTTP server.
 * initTestCase starts the server, points the URL file's feature-list entry at it and installs the
 * handlers. Before each test, init republishes the user and empties the server's replies and
 * request log. Each test then sets a reply, runs the check and reads the window's buttons and the
 * stored switches. Both tests share one window instance, and the second runs after the first,
 * whose stored answer it overwrites with setFeatureList.
 */
#include "CFeatureControl.h"
#include "CMainEventHandler.h"
#include "CMainWindowAdapter.h"
#include "CMainWindowNew.h"
#include "CMonitorLogApi.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUrlInfo.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "EventManager.h"
#include "HttpFeatureControl.h"

#include <QDir>
#include <QtTest>

#include <memory>

namespace {

// The path the server answers on and the URL file points to; both sides use this one constant.
const char FeatureListPath[] = "/center/cauth/listCAuth.do";

bool entryShown(const CMainWindowNew &window, const char *name)
{
    const QWidget *button = window.findChild<QWidget *>(QLatin1String(name));
    // isHidden is used rather than isVisible, so the answer does not depend on whether the window
    // itself is on screen.
    return button && !button->isHidden();
}

// Whether the bus's feature control has no request left running.
bool requestsDone()
{
    return EventManager::instance()->featureControl()->findChildren<HttpFeatureControl *>().isEmpty();
}

} // namespace

// The main window's four-hour check, on the road the program takes: the
// bus's feature control asks the (loopback) service through the HTTP
// client, stores the answer, and the window shows the entries it allows.
class TstFeatureSwitchesFromServer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanupTestCase();

    void windowShowsWhatTheServerAllows();
    void failedAnswerKeepsTheSwitches();

private:
    // The window's four-hour check, run now.
    void runAutoUpdate();

    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    CTestHttpServer m_server;
};

void TstFeatureSwitchesFromServer::initTestCase()
{
    QVERIFY(m_env.isValid());
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    dpiSetFactor(1.0);
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
    CMonitorLogApi::instance()->setEnabled(false);
    // The server starts before the URL file is written, since the file's line is built from the
    // server's own URL.
    QVERIFY(m_server.start());
    CUrlInfo::setFilePath(
        m_env.writeFile(QStringLiteral("allurl.ini"),
                        "[featurelist]\ntheurl=" + m_server.url(QLatin1String(FeatureListPath)).toUtf8() + "\n"));
    CMainEventHandler::install();
    CMainWindowAdapter::install();
    HttpFeatureControl::install();
}

void TstFeatureSwitchesFromServer::init()
{
    m_user->publish();
    // Clearing the log lets requests().first() be the request this test caused.
    m_server.clearReplies();
    m_server.clearRequests();
}

void TstFeatureSwitchesFromServer::cleanupTestCase()
{
    // The window goes first, then the request factory, the URL file and finally the server it was
    // talking to.
    delete CMainWindowNew::existingInstance();
    EventManager::instance()->featureControl()->setRequestFactory(nullptr);
    CUrlInfo::setFilePath(QString());
    m_server.stop();
}

void TstFeatureSwitchesFromServer::runAutoUpdate()
{
    // invokeMethod reaches the slot by name, so a private slot runs now instead of four hours
    // later.
    QVERIFY(QMetaObject::invokeMethod(CMainWindowNew::instance(), "slot_autoUpdate"));
    QVERIFY(m_server.waitForRequests(QLatin1String(FeatureListPath), 1, 20000));
    // Seeing the request arrive is not enough: the second wait lasts until no request object is
    // left, so the asserts below see the stored answer.
    QVERIFY(QTest::qWaitFor(requestsDone, 20000));
}

// Before any answer every switch is on; the answer turns off what it does
// not list, and "VOIP" valued "0" is on all the same.
void TstFeatureSwitchesFromServer::windowShowsWhatTheServerAllows()
{
    CMainWindowNew *window = CMainWindowNew::instance();
    window->applyFeatureSwitches();
    QVERIFY(entryShown(*window, "btnApplication"));
    QVERIFY(entryShown(*window, "btnDynamic"));

    m_server.setReply(QLatin1String(FeatureListPath),
                      CTestHttpServer::Reply::json(R"({"code":0,"auths":{"WEIBO_TOPIC":"1","VOIP":"0"}})"));
    runAutoUpdate();

    QCOMPARE(m_server.requests().first().query, QByteArray("dcType=pc"));
    QVERIFY(!entryShown(*window, "btnApplication"));
    QVERIFY(entryShown(*window, "btnDynamic"));
    QVERIFY(CommonFun::isFeatureEnabled(7));
    QVERIFY(!CommonFun::isFeatureEnabled(6));
}

void TstFeatureSwitchesFromServer::failedAnswerKeepsTheSwitches()
{
    CMainWindowNew *window = CMainWindowNew::instance();
    // Only IAPP is on before the check, so btnApplication is shown and btnDynamic hidden.
    CommonFun::setFeatureList({ { QStringLiteral("IAPP"), QStringLiteral("1") } });
    window->applyFeatureSwitches();
    QVERIFY(entryShown(*window, "btnApplication"));
    QVERIFY(!entryShown(*window, "btnDynamic"));

    // Status 500 and a code given as the string "0": this answer must not replace the stored list,
    // so both buttons keep their state below.
    m_server.setReply(QLatin1String(FeatureListPath), CTestHttpServer::Reply::json(R"({"code":"0"})", 500));
    runAutoUpdate();

    QVERIFY(entryShown(*window, "btnApplication"));
    QVERIFY(!entryShown(*window, "btnDynamic"));
    QVERIFY(CommonFun::isFeatureEnabled(6));
    QVERIFY(!CommonFun::isFeatureEnabled(0));
}

ORVANE_TEST_MAIN(TstFeatureSwitchesFromServer)
#include "tst_featureswitchesfromserver.moc"
