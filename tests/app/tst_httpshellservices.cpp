/*
 * Checks that CHttpShellServices, once installed, answers CShellServices' http interface over real
 * HTTP against a local test server. initTestCase writes an allurl.ini that maps getnoticecount to
 * the server's /count URL and points CUrlInfo at it before installing. Each test sets a canned
 * reply, calls the interface, waits for its done signal and then checks the signal's arguments.
 */
#include "CHttpShellServices.h"
#include "CMonitorLogApi.h"
#include "CShellServices.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"

#include <QSignalSpy>
#include <QtTest>

// The main window's HTTP services reach the service: what the window asks
// of its interface goes out as the HTTP library's requests, and their
// answers come back as the interface's signals.
class TstHttpShellServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void noticeCountComesFromTheService();
    void applicationLinkIsResolved();

private:
    CTestEnvironment m_env;
    CTestHttpServer m_server;
};

void TstHttpShellServices::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Monitor records would be uploaded.
    CMonitorLogApi::instance()->setEnabled(false);
    QVERIFY(m_server.start());
    // Written after start(), as the URL comes from the running server.
    const QString ini = m_env.writeFile(QStringLiteral("allurl.ini"),
                                        "[dynamic]\ngetnoticecount=" + m_server.url(QStringLiteral("/count")).toUtf8()
                                            + "\n");
    CUrlInfo::setFilePath(ini);
    CHttpShellServices::install();
}

void TstHttpShellServices::cleanupTestCase()
{
    // An empty path undoes the setFilePath() of initTestCase.
    CUrlInfo::setFilePath(QString());
}

void TstHttpShellServices::noticeCountComesFromTheService()
{
    m_server.setReply(QStringLiteral("/count"),
                      CTestHttpServer::Reply::json(R"({"code":0,"data":{"countNotice":4,"imgId":"img-1"}})"));
    HttpServices *http = CShellServices::instance().http.get();
    QSignalSpy done(http, &HttpServices::signal_getNoticeCountDone);
    // The 1 passed here comes back as the signal's third argument, beside the count and the image
    // id taken from the JSON.
    http->getNoticeCount(1);
    // Waits up to 20 seconds but returns as soon as the signal arrives.
    QVERIFY(done.wait(20000));
    QCOMPARE(done.first().at(0).toBool(), true);
    QCOMPARE(done.first().at(1).toInt(), 4);
    QCOMPARE(done.first().at(2).toInt(), 1);
    QCOMPARE(done.first().at(3).toString(), QStringLiteral("img-1"));
}

void TstHttpShellServices::applicationLinkIsResolved()
{
    // A redirect reply; the expected link is its target.
    m_server.setReply(QStringLiteral("/app"), CTestHttpServer::Reply::redirect("https://app.example.com/home"));
    HttpServices *http = CShellServices::instance().http.get();
    QSignalSpy done(http, &HttpServices::signal_GetThirdPartyRealLinkFinish);
    http->getThirdPartyRealLink(m_server.url(QStringLiteral("/app")));
    QVERIFY(done.wait(20000));
    QCOMPARE(done.first().at(0).toBool(), true);
    QCOMPARE(done.first().at(1).toString(), QStringLiteral("https://app.example.com/home"));
}

ORVANE_TEST_MAIN(TstHttpShellServices)
#include "tst_httpshellservices.moc"
