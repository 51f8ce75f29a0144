/*
 * Tests the resolver that turns a sign-on link into the address a browser should open. It runs
 * against two loopback servers: the shared test world's server, which counts as a service host,
 * and a second server standing for an application's own host. Each test sets a canned reply,
 * builds a RealLinkRun whose spies attach before the call, and waits until the resolver object is
 * destroyed. It then checks the single answer and the monitor record. The cases cover which
 * cookies reach which host, how each status and redirect target maps to success and address, the
 * time-out, links that are not web addresses, certificate checking, and whether the resolver's
 * network manager is destroyed with it. init resets both servers before each test, and cleanup
 * releases held replies.
 */
#include "CHttpGetThirdPartyRealLink.h"
#include "CHttpSession.h"
#include "CHttpTestWorld.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"

#include <QNetworkAccessManager>
#include <QPointer>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QtTest>

#include <memory>

namespace {

const char LinkPath[] = "/sso/app/open";
// The redirect target used by the 302 rows; a successful run must hand back exactly this string.
const char RealLink[] = "https://app.example.com/real?ticket=t1";
// Held far longer than the 100 ms time-out set in timeoutHandsBackTheLink, so only the time-out
// can end that run; cleanup releases the held reply afterwards.
const int HoldMs = 120000;

// One resolver's run: its answers, until it is gone.
struct RealLinkRun
{
    // Both spies attach to the resolver before resolve() starts the request, so a signal emitted
    // during the call itself is still caught.
    RealLinkRun()
        : resolver(new CHttpGetThirdPartyRealLink)
        , answers(resolver, &CHttpGetThirdPartyRealLink::signal_GetThirdPartyRealLinkFinish)
        , records(resolver, &CHttpGetThirdPartyRealLink::signal_monitorRecord)
    {
    }
    // Asks the way the callers do: the answer is connected after the call.
    bool resolve(const QString &link)
    {
        // Nothing is connected to the resolver except the two spies, so the run learns the outcome
        // only from them.
        resolver->GetThirdPartyRealLink(link);
        // Waits up to 20 s for the resolver object to be destroyed, which guard sees as null. Only
        // then is the run finished, with every answer and record in the spies. Returns false if
        // the resolver is still alive after 20 s.
        return QTest::qWaitFor([this] { return guard.isNull(); }, 20000);
    }
    // Both accessors read the first answer only, so at least one answer must have been caught
    // before either is called.
    bool success() const { return answers.first().at(0).toBool(); }
    QString address() const { return answers.first().at(1).toString(); }

    // Not deleted by the run; once the run ends the object is gone, and only guard may be
    // consulted.
    CHttpGetThirdPartyRealLink *resolver;
    // Declared after resolver, so it is constructed from an already-set pointer.
    QPointer<CHttpGetThirdPartyRealLink> guard{ resolver };
    QSignalSpy answers;
    QSignalSpy records;
};

} // namespace

// Declared so data rows can carry server replies through QFETCH.
Q_DECLARE_METATYPE(CTestHttpServer::Reply)
Q_DECLARE_METATYPE(HttpMonitorData)

class TstHttpGetThirdPartyRealLink : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void signOnGoesOnlyToServiceHosts();
    void answers_data();
    void answers();
    void timeoutHandsBackTheLink();
    void linkThatIsNoWebAddressIsNotAsked_data();
    void linkThatIsNoWebAddressIsNotAsked();
    void tlsIsVerified();
    void networkManagerGoesWithTheResolver();

private:
    // The service server's URL for LinkPath; initTestCase checks that its origin counts as a
    // service host.
    QString serviceLink() const { return m_world->server().url(QLatin1String(LinkPath)); }

    std::unique_ptr<CHttpTestWorld> m_world;
    // An application's own host: not in the URL table.
    CTestHttpServer m_thirdParty;
};

void TstHttpGetThirdPartyRealLink::initTestCase()
{
    // QSignalSpy can store the record signal's argument only if its type is registered.
    qRegisterMetaType<HttpMonitorData>();
    // The world's allurl.ini names the loopback server, so it is one of the
    // service's hosts.
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    QVERIFY(m_thirdParty.start());
    // These two checks are the premise of signOnGoesOnlyToServiceHosts: one origin may get the
    // sign-on cookies, the other must not.
    QVERIFY(CUrlInfo::isServiceOrigin(QUrl(serviceLink())));
    QVERIFY(!CUrlInfo::isServiceOrigin(QUrl(m_thirdParty.url(QLatin1String(LinkPath)))));
}

void TstHttpGetThirdPartyRealLink::init()
{
    // Clears the service server's replies and requests, so each test's first() and requestCount()
    // see only its own traffic.
    m_world->resetServer();
    m_thirdParty.clearReplies();
    m_thirdParty.clearRequests();
}

void TstHttpGetThirdPartyRealLink::cleanup()
{
    // Lets any reply still held by a delayed reply go out, so no stalled connection carries into
    // the next test.
    m_world->server().releaseStalls();
    m_thirdParty.releaseStalls();
}

// First with nothing signed on yet, then with values; the application's host
// never sees a cookie.
void TstHttpGetThirdPartyRealLink::signOnGoesOnlyToServiceHosts()
{
    // The same 302 reply on both hosts, so only the cookies can differ between the service and
    // application runs.
    const CTestHttpServer::Reply redirect = CTestHttpServer::Reply::redirect(RealLink);
    m_world->server().setReply(QLatin1String(LinkPath), redirect);
    m_thirdParty.setReply(QLatin1String(LinkPath), redirect);

    // Before any passport value is set, the two sign-on cookies still go out, each with an empty
    // value.
    RealLinkRun signedOff;
    QVERIFY(signedOff.resolve(serviceLink()));
    QMap<QByteArray, QByteArray> cookies = m_world->server().requests().first().cookies();
    QCOMPARE(cookies, (QMap<QByteArray, QByteArray>{ { "IMTGC", "" }, { "im_ids_r_me", "" } }));

    m_world->passport().setImAuthId(QStringLiteral("auth-1"));
    m_world->passport().setIMTGC(QStringLiteral("tgc-1"));
    m_world->passport().setImIdsRMe(QStringLiteral("remember-1"));
    RealLinkRun service;
    QVERIFY(service.resolve(serviceLink()));
    // last() is the second run's request, because the first run's request is still in the list.
    const CTestHttpServer::Request serviceRequest = m_world->server().requests().last();
    QCOMPARE(serviceRequest.method, QByteArray("GET"));
    // The auth id is for the APIs, not for links.
    QCOMPARE(serviceRequest.cookies(),
             (QMap<QByteArray, QByteArray>{ { "IMTGC", "tgc-1" }, { "im_ids_r_me", "remember-1" } }));

    RealLinkRun application;
    // The application's host is asked exactly once and still yields a successful answer, just
    // without cookies.
    QVERIFY(application.resolve(m_thirdParty.url(QLatin1String(LinkPath))));
    QCOMPARE(m_thirdParty.requestCount(QLatin1String(LinkPath)), 1);
    QVERIFY(m_thirdParty.requests().first().header("Cookie").isEmpty());
    QCOMPARE(application.success(), true);
    QCOMPARE(application.address(), QLatin1String(RealLink));
}

void TstHttpGetThirdPartyRealLink::answers_data()
{
    QTest::addColumn<CTestHttpServer::Reply>("reply");
    QTest::addColumn<bool>("success");
    // The address answered; "link" stands for the link that was asked.
    QTest::addColumn<QString>("address");

    using Reply = CTestHttpServer::Reply;
    // A placeholder that answers() replaces with serviceLink(), because the real URL depends on
    // the server's port.
    const QString link = QStringLiteral("link");
    QTest::newRow("302") << Reply::redirect(RealLink) << true << QString::fromLatin1(RealLink);
    // Only a 302 is the service's answer.
    QTest::newRow("301") << Reply::redirect(RealLink, 301) << false << link;
    QTest::newRow("303") << Reply::redirect(RealLink, 303) << false << link;
    QTest::newRow("307") << Reply::redirect(RealLink, 307) << false << link;
    QTest::newRow("200") << Reply::text("<html></html>") << false << link;
    // The only row where answers() expects one UserOverdue line in the log.
    QTest::newRow("480") << Reply::text("", 480) << false << link;
    QTest::newRow("500") << Reply::text("", 500) << false << link;
    // The connection closes with no reply; answers() expects its record to carry status 0.
    QTest::newRow("dropped") << Reply::dropped() << false << link;
    // The caller then opens nothing.
    QTest::newRow("302 without a target") << Reply::text("", 302) << true << QString();
    // "self" is another placeholder: answers() resolves it against the service server, so a
    // relative target becomes that server's absolute URL.
    QTest::newRow("302 to a path of the same host") << Reply::redirect("/apps/real?x=1") << true << "self";
    // A plain http target is accepted as well as https and is handed back unchanged.
    QTest::newRow("302 to http") << Reply::redirect("http://app.example.com/a") << true
                                 << "http://app.example.com/a";
    // Other schemes would reach local handlers instead of the browser.
    QTest::newRow("302 to a file") << Reply::redirect("file:///etc/passwd") << false << link;
    QTest::newRow("302 to a script") << Reply::redirect("javascript:alert(1)") << false << link;
    QTest::newRow("302 to a mail") << Reply::redirect("mailto:a@example.com") << false << link;
    // An https target with an empty host is refused like the other non-web targets, handing back
    // the asked link.
    QTest::newRow("302 to no host") << Reply::redirect("https:///nohost") << false << link;
}

void TstHttpGetThirdPartyRealLink::answers()
{
    QFETCH(CTestHttpServer::Reply, reply);
    QFETCH(bool, success);
    QFETCH(QString, address);

    m_world->server().setReply(QLatin1String(LinkPath), reply);
    // Captures the log for this run so the UserOverdue finish lines can be counted afterwards.
    CTestLog log(m_world->data());
    RealLinkRun run;
    QVERIFY(run.resolve(serviceLink()));

    // One answer per run, whatever the reply, including a dropped connection.
    QCOMPARE(run.answers.size(), 1);
    QCOMPARE(run.success(), success);
    // Every exchange leaves its record, an expired sign-on included, and
    // only an expired one tells the sign-on holder.
    QCOMPARE(run.records.size(), 1);
    // A dropped reply has no status, so the expected record status is 0; otherwise it is the
    // reply's own, e.g. 500 for the "500" row.
    const int status = reply.drop ? 0 : reply.status;
    // The record's status text must equal the expected number as text, e.g. "0" for the dropped
    // row and "480" for the expired one.
    QCOMPARE(CHttpTestWorld::recordStatus(run.records.first().first().value<HttpMonitorData>(), status),
             QString::number(status));
    const QStringList told = log.finishLines().filter(QStringLiteral("CPassportLoginServer::UserOverdue"));
    QCOMPARE(told.size(), reply.status == 480 ? 1 : 0);
    // Turns the placeholders into real URLs, e.g. "self" becomes the service server's URL for
    // /apps/real?x=1.
    if (address == QLatin1String("link"))
        address = serviceLink();
    else if (address == QLatin1String("self"))
        address = m_world->server().url(QStringLiteral("/apps/real?x=1"));
    QCOMPARE(run.address(), address);
}

void TstHttpGetThirdPartyRealLink::timeoutHandsBackTheLink()
{
    m_world->server().setReply(QLatin1String(LinkPath), CTestHttpServer::Reply::delayed(HoldMs, 302));
    RealLinkRun run;
    // A 100 ms time-out against a reply held for HoldMs, so the time-out is what ends the request.
    run.resolver->setTimeout(100);
    // resolve() still waits for the resolver's destruction, so this also shows that the resolver
    // is destroyed after a time-out.
    QVERIFY(run.resolve(serviceLink()));

    QCOMPARE(run.answers.size(), 1);
    QCOMPARE(run.success(), false);
    // On time-out the asked link itself comes back, the same as for the failing statuses in
    // answers().
    QCOMPARE(run.address(), serviceLink());
}

void TstHttpGetThirdPartyRealLink::linkThatIsNoWebAddressIsNotAsked_data()
{
    QTest::addColumn<QString>("link");
    QTest::newRow("file") << QStringLiteral("file:///tmp/app.desktop");
    QTest::newRow("mail") << QStringLiteral("mailto:a@example.com");
    QTest::newRow("no scheme") << QStringLiteral("app.example.com/open");
    // A null QString, the empty case: refused without a request, like the other rows.
    QTest::newRow("empty") << QString();
}

// Handing such a link back would have the caller open it: nothing comes back.
void TstHttpGetThirdPartyRealLink::linkThatIsNoWebAddressIsNotAsked()
{
    QFETCH(QString, link);

    RealLinkRun run;
    QVERIFY(run.resolve(link));

    QCOMPARE(run.answers.size(), 1);
    QCOMPARE(run.success(), false);
    QCOMPARE(run.address(), QString());
    // The service server saw no request at all, so the link was refused before any network use.
    QCOMPARE(m_world->server().requestCount(), 0);
}

// A host whose certificate nobody vouches for is refused; the same host
// answers once its authority is trusted.
void TstHttpGetThirdPartyRealLink::tlsIsVerified()
{
    // A local TLS server whose certificate no system authority has issued.
    CTestHttpServer tlsHost;
    tlsHost.setTls(true);
    QVERIFY(tlsHost.start());
    tlsHost.setReply(QLatin1String(LinkPath), CTestHttpServer::Reply::redirect(RealLink));
    const QString link = tlsHost.url(QLatin1String(LinkPath));

    RealLinkRun untrusted;
    QVERIFY(untrusted.resolve(link));
    // A refused handshake is a failure like any other: success false, and the asked link handed
    // back.
    QCOMPARE(untrusted.success(), false);
    QCOMPARE(untrusted.address(), link);

    // Adds the server's own certificate as an extra authority for sessions created after this
    // call.
    CHttpSession::setExtraCaCertificates(QSslCertificate::fromData(tlsHost.certificatePem()));
    RealLinkRun trusted;
    const bool done = trusted.resolve(link);
    // Reset before any check, so a failing QVERIFY, which returns at once, cannot leave the extra
    // authority in place for later tests.
    CHttpSession::setExtraCaCertificates({});
    QVERIFY(done);
    QCOMPARE(trusted.success(), true);
    QCOMPARE(trusted.address(), QLatin1String(RealLink));
}

void TstHttpGetThirdPartyRealLink::networkManagerGoesWithTheResolver()
{
    m_world->server().setReply(QLatin1String(LinkPath), CTestHttpServer::Reply::redirect(RealLink));
    RealLinkRun run;
    // Found as the resolver's child before resolving, and held in a QPointer so its destruction
    // can be observed.
    const QPointer<QNetworkAccessManager> manager = run.resolver->findChild<QNetworkAccessManager *>();
    QVERIFY(manager);
    QVERIFY(run.resolve(serviceLink()));
    // Null once the resolver is gone: the manager, being its child, is destroyed with it.
    QVERIFY(manager.isNull());
}

ORVANE_TEST_GUILESS_MAIN(TstHttpGetThirdPartyRealLink)
#include "tst_httpgetthirdpartyreallink.moc"
