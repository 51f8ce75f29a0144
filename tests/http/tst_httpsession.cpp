/*
 * Tests the HTTP session layer against the local server that CHttpTestWorld runs: the five-manager
 * pool and its shared cookie jar, queue admission and release, the sign-on expiry header, sign-on
 * cookie exchange, redirect rules, TLS trust and timeouts. Before each test, init resets the
 * server and sets two routes: /hold answers only after HoldMs, and /ok answers empty JSON.
 * heldSession parks queued sessions on /hold so that they keep their queue places. cleanup
 * destroys those sessions, wakes the stalled replies and empties the static extra certificate
 * list, so no test inherits another's queue or trust.
 */
#include "CHttpSession.h"
#include "CHttpSessionPool.h"
#include "CHttpTestWorld.h"
#include "CTestRunner.h"
#include "HttpFileDownload.h"

#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QPointer>
#include <QSignalSpy>
#include <QSslCertificate>
#include <QThread>
#include <QtTest>

#include <algorithm>
#include <memory>
#include <vector>

namespace {

// Long enough never to answer while a test looks; the server's stop wakes it.
const int HoldMs = 120000;

// Every POST in these tests is form-encoded; the redirect test checks that this Content-Type
// survives a followed redirect.
QNetworkRequest formRequest(const QString &url)
{
    QNetworkRequest request{ QUrl(url) };
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    return request;
}

// The replies a session hands over, each kept until the test ends.
struct FinishedReplies
{
    // Takes ownership of each finished reply, so replies are deleted only when the helper goes. It
    // must exist before the request is sent, or a fast finish is missed.
    explicit FinishedReplies(CHttpSession *session)
    {
        QObject::connect(session, &CHttpSession::finished, [this](QNetworkReply *reply) {
            replies.emplace_back(reply);
        });
    }
    // The count is cumulative over the helper's life, so the second exchange on the same session
    // waits for 2. It spins the event loop for up to 10 s.
    bool wait(size_t count = 1) const
    {
        return QTest::qWaitFor([&] { return replies.size() >= count; }, 10000);
    }
    // Requires at least one finished reply; back() on an empty vector is undefined.
    QNetworkReply *last() const { return replies.back().get(); }
    // Yields 0 when the reply carries no HTTP status, for example after a TLS handshake failure,
    // because an invalid QVariant converts to 0.
    int status() const { return last()->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(); }
    std::vector<std::unique_ptr<QNetworkReply>> replies;
};

} // namespace

class TstHttpSession : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void poolRotatesFiveManagersSharingOneJar();
    void queueAdmission_data();
    void queueAdmission();
    void releaseGoesToOwnKindOnce();
    void waitingSessionDestroyedIsNeverSent();
    void expiredFlag_data();
    void expiredFlag();
    void signOnCookiesBothWays();
    void redirects_data();
    void redirects();
    void redirectHopsAreBounded();
    void redirectToAnotherOriginDropsTheBody();
    void selfSignedTlsRefusedUnlessTrusted();
    void tlsRedirectNeverDowngrades();
    void timeoutAbortsPartialReply();
    void otherThreadUsesItsOwnPool();

private:
    // Sessions of the queue test, sent to a route that never answers in time.
    CHttpSession *heldSession(short resourceType = 0);

    // Built once in initTestCase and shared by every test; init and cleanup only reset its server
    // state.
    std::unique_ptr<CHttpTestWorld> m_world;
    // Owns the sessions made by heldSession. Erasing one destroys it, which must hand its queue
    // place on; clearing all of them in cleanup frees the whole list.
    std::vector<std::unique_ptr<CHttpSession>> m_sessions;
};

void TstHttpSession::initTestCase()
{
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
}

void TstHttpSession::init()
{
    // The reset comes first, and the two routes every test relies on are set after it.
    m_world->resetServer();
    m_world->server().setReply(QStringLiteral("/hold"), CTestHttpServer::Reply::delayed(HoldMs));
    m_world->server().setReply(QStringLiteral("/ok"), CTestHttpServer::Reply::json("{}"));
}

void TstHttpSession::cleanup()
{
    // Sessions are destroyed before the stalls are released, so the held replies that now answer
    // reach no session.
    m_sessions.clear();
    m_world->server().releaseStalls();
    // The extra certificate list is set on the class, not on a session, so one TLS test's trust
    // would otherwise carry into the next.
    CHttpSession::setExtraCaCertificates({});
}

// Type 0 counts as general. Each session either runs and keeps its place until /hold answers or
// cleanup, or waits in the list; callers check isWaiting to tell which.
CHttpSession *TstHttpSession::heldSession(short resourceType)
{
    m_sessions.push_back(std::make_unique<CHttpSession>());
    CHttpSession *session = m_sessions.back().get();
    session->setNeedQueue(true);
    session->setResourceType(resourceType);
    session->post(formRequest(m_world->server().url(QStringLiteral("/hold"))), QStringLiteral("a=1"));
    return session;
}

// Six draws from a pool of five give five distinct managers, and the sixth is the first again,
// which proves round-robin reuse. Every manager uses the one shared jar.
void TstHttpSession::poolRotatesFiveManagersSharingOneJar()
{
    QList<QNetworkAccessManager *> managers;
    for (int i = 0; i < 6; ++i)
        managers << CHttpSession::nextNetworkManager();
    QCOMPARE(QSet<QNetworkAccessManager *>(managers.begin(), managers.end()).size(), 5);
    QCOMPARE(managers.at(5), managers.at(0));
    for (QNetworkAccessManager *manager : qAsConst(managers))
        QCOMPARE(manager->cookieJar(), CHttpSession::sharedCookieJar());
}

// Columns: running general sessions, running type-15 sessions, the newcomer's type, and whether it
// must wait. For example, 20 general fill the general list so a 21st waits; 14 general plus 6 type
// 15 fill neither, so a general newcomer runs.
void TstHttpSession::queueAdmission_data()
{
    QTest::addColumn<int>("general");
    QTest::addColumn<int>("separate");
    QTest::addColumn<int>("newType");
    QTest::addColumn<bool>("waits");

    QTest::newRow("19 general, a 20th runs") << 19 << 0 << 0 << false;
    QTest::newRow("20 general, a 21st waits") << 20 << 0 << 0 << true;
    QTest::newRow("5 of type 15, a 6th runs") << 0 << 5 << 15 << false;
    QTest::newRow("6 of type 15, a 7th waits") << 0 << 6 << 15 << true;
    QTest::newRow("general full holds type 15 back") << 20 << 0 << 15 << true;
    QTest::newRow("type 15 never fills the general list") << 14 << 6 << 0 << false;
    QTest::newRow("other types count as general") << 20 << 0 << 3 << true;
}

void TstHttpSession::queueAdmission()
{
    QFETCH(int, general);
    QFETCH(int, separate);
    QFETCH(int, newType);
    QFETCH(bool, waits);

    // Each filler must run, which proves that places stay free up to the limit.
    for (int i = 0; i < general; ++i)
        QVERIFY(!heldSession()->isWaiting());
    for (int i = 0; i < separate; ++i)
        QVERIFY(!heldSession(15)->isWaiting());
    CHttpSession *newcomer = heldSession(short(newType));
    QCOMPARE(newcomer->isWaiting(), waits);
    // A waiting session has sent nothing.
    if (waits) {
        // First lets every running session's request reach the server, then pauses 50 ms so that a
        // late send by the newcomer would show in the count.
        QVERIFY(m_world->server().waitForRequests(general + separate));
        QTest::qWait(50);
        QCOMPARE(m_world->server().requestCount(), general + separate);
    }
}

void TstHttpSession::releaseGoesToOwnKindOnce()
{
    std::vector<CHttpSession *> running;
    for (int i = 0; i < 20; ++i)
        running.push_back(heldSession());
    // The type-15 session waits because the general list is full (see the "general full holds type
    // 15 back" row), and it joins the list before the two general waiters.
    CHttpSession *separateWaiter = heldSession(15);
    CHttpSession *firstWaiter = heldSession();
    CHttpSession *secondWaiter = heldSession();
    QVERIFY(separateWaiter->isWaiting() && firstWaiter->isWaiting() && secondWaiter->isWaiting());

    // An abort reports the end through the reply and once more itself; it
    // must still free one place only.
    FinishedReplies finished(running.front());
    running.front()->abort();
    QVERIFY(finished.wait());
    QCOMPARE(finished.replies.size(), size_t(1));
    // Only the earlier general waiter gets the freed place. The type-15 waiter, queued earlier
    // still, stays put, so a released general place goes to a general waiter.
    QVERIFY(!firstWaiter->isWaiting());
    QVERIFY(secondWaiter->isWaiting());
    QVERIFY(separateWaiter->isWaiting());

    // A session that dies while running hands its place on too.
    m_sessions.erase(m_sessions.begin() + 1);
    QVERIFY(!secondWaiter->isWaiting());
    QVERIFY(separateWaiter->isWaiting());

    // Posting again while waiting keeps one place in the list, with the new body.
    CHttpSession *thirdWaiter = heldSession();
    thirdWaiter->post(formRequest(m_world->server().url(QStringLiteral("/hold"))), QStringLiteral("b=2"));
    QVERIFY(thirdWaiter->isWaiting());
    // Frees one more general place by aborting the last running session.
    FinishedReplies third(running.back());
    running.back()->abort();
    QVERIFY(third.wait());
    QVERIFY(!thirdWaiter->isWaiting());
    // Passes only if the request that reached /hold carries the second body, b=2, and not the
    // first, a=1.
    QVERIFY(QTest::qWaitFor([this] {
        const auto held = m_world->server().requests(QStringLiteral("/hold"));
        return std::any_of(held.begin(), held.end(), [](const auto &request) { return request.body == "b=2"; });
    }, 10000));
    // Nothing of it stays behind in the list.
    QCOMPARE(CHttpSessionPool::current()->waitingCount(0), 0);
    QCOMPARE(CHttpSessionPool::current()->waitingCount(15), 1);
}

// Fills the general list with 20 running sessions so that the next one waits.
void TstHttpSession::waitingSessionDestroyedIsNeverSent()
{
    for (int i = 0; i < 20; ++i)
        heldSession();
    auto waiter = std::make_unique<CHttpSession>();
    waiter->setNeedQueue(true);
    // /never has no route set; the test only counts whether any request reaches it.
    waiter->post(formRequest(m_world->server().url(QStringLiteral("/never"))), QString());
    QVERIFY(waiter->isWaiting());
    waiter.reset();

    // Its place in the list is gone: a released place goes to nobody.
    FinishedReplies finished(m_sessions.front().get());
    // Frees a place after the waiter is gone; the place must not revive the destroyed session.
    m_sessions.front()->abort();
    QVERIFY(finished.wait());
    // All 20 held requests arrived, and the 50 ms pause gives a stray send time to show before
    // /never is counted.
    QVERIFY(m_world->server().waitForRequests(20, 20000));
    QTest::qWait(50);
    QCOMPARE(m_world->server().requestCount(QStringLiteral("/never")), 0);
}

// Only the exact lower-case text true marks the sign-on as expired; True, 1 and false all count as
// not expired.
void TstHttpSession::expiredFlag_data()
{
    QTest::addColumn<QByteArray>("flag");
    QTest::addColumn<bool>("expired");

    QTest::newRow("true") << QByteArray("true") << true;
    QTest::newRow("True") << QByteArray("True") << false;
    QTest::newRow("1") << QByteArray("1") << false;
    QTest::newRow("false") << QByteArray("false") << false;
}

void TstHttpSession::expiredFlag()
{
    QFETCH(QByteArray, flag);
    QFETCH(bool, expired);

    m_world->server().setReply(QStringLiteral("/flagged"),
                               CTestHttpServer::Reply::json("{}").withHeader("passport.login.flag", flag));
    // These 19 plus the flagged session fill the 20 general places, so the following waiter
    // depends on the flagged session releasing its place.
    for (int i = 0; i < 19; ++i)
        heldSession();
    m_sessions.push_back(std::make_unique<CHttpSession>());
    CHttpSession *flagged = m_sessions.back().get();
    flagged->setNeedQueue(true);
    QSignalSpy overdue(flagged, &CHttpSession::signal_userOverdue);
    QSignalSpy holderOverdue(&m_world->passport(), &CPassportLoginServer::signal_UserOverdue);
    FinishedReplies finished(flagged);
    flagged->post(formRequest(m_world->server().url(QStringLiteral("/flagged"))), QString());
    CHttpSession *waiter = heldSession();
    QVERIFY(waiter->isWaiting());

    // Either way the exchange ends once and gives its queue place back.
    QVERIFY(QTest::qWaitFor([&] { return !overdue.isEmpty() || !finished.replies.empty(); }, 10000));
    // An expired reply raises the overdue signal on the session and on the passport holder and
    // emits no finished reply; any other flag gives exactly one finished reply and no overdue
    // signal.
    QCOMPARE(overdue.size(), expired ? 1 : 0);
    QCOMPARE(holderOverdue.size(), expired ? 1 : 0);
    QCOMPARE(finished.replies.size(), size_t(expired ? 0 : 1));
    // In both cases the flagged session hands its place to the waiter.
    QVERIFY(!waiter->isWaiting());
}

// Checks that sign-on cookies are copied from the passport holder into outgoing requests, and that
// the reply's cookies are copied back to the holder.
void TstHttpSession::signOnCookiesBothWays()
{
    CTestHttpServer &server = m_world->server();
    // Nothing stored yet: no sign-on cookie travels.
    CHttpSession session;
    FinishedReplies finished(&session);
    session.get(QNetworkRequest(QUrl(server.url(QStringLiteral("/ids/api")))));
    QVERIFY(finished.wait(1));
    // With the holder still empty, the first request carries no cookies at all.
    QVERIFY(server.requests().last().cookies().isEmpty());

    m_world->passport().setImAuthId(QStringLiteral("auth-1"));
    m_world->passport().setIMTGC(QStringLiteral("tgc-1"));
    // The reply sets a new imAuthId, an empty IMTGC and an unrelated cookie. The holder must take
    // the first, ignore the second and have no im_ids_r_me afterwards.
    server.setReply(QStringLiteral("/ids/api"), CTestHttpServer::Reply::json("{}")
                                                    .withHeader("Set-Cookie", "imAuthId=auth-2; Path=/")
                                                    .withHeader("Set-Cookie", "IMTGC=; Path=/")
                                                    .withHeader("Set-Cookie", "other=x; Path=/"));
    session.get(QNetworkRequest(QUrl(server.url(QStringLiteral("/ids/api")))));
    QVERIFY(finished.wait(2));
    // Holder to jar: the set values, for the passport's URL.
    const QMap<QByteArray, QByteArray> sent = server.requests().last().cookies();
    QCOMPARE(sent.value("imAuthId"), QByteArray("auth-1"));
    QCOMPARE(sent.value("IMTGC"), QByteArray("tgc-1"));
    QVERIFY(!sent.contains("im_ids_r_me"));
    // Jar to holder: a new value replaces, an empty one keeps the old.
    QCOMPARE(m_world->passport().getImAuthId(), QStringLiteral("auth-2"));
    QCOMPARE(m_world->passport().getIMTGC(), QStringLiteral("tgc-1"));
    QVERIFY(m_world->passport().getImIdsRMe().isEmpty());
}

// An empty targetPath means that no second request may happen and that the first status reaches
// the caller unchanged. Otherwise the followed request must go to targetPath with the given method
// and body.
void TstHttpSession::redirects_data()
{
    QTest::addColumn<bool>("fileSession");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("location");
    QTest::addColumn<int>("finalStatus");
    QTest::addColumn<QString>("targetPath");
    QTest::addColumn<QByteArray>("targetMethod");
    QTest::addColumn<QByteArray>("targetBody");

    // The first request's own URL with a query: the first request again.
    QTest::newRow("302 back to itself") << false << 302 << QByteArray("/start?ticket=1") << 200 << "/start"
                                        << QByteArray("POST") << QByteArray("b=2");
    QTest::newRow("301 elsewhere, same origin") << false << 301 << QByteArray("/ok") << 200 << "/ok"
                                                << QByteArray("POST") << QByteArray("b=2");
    // Without a Location there is nothing to follow, so the 302 itself is delivered.
    QTest::newRow("302 without a target") << false << 302 << QByteArray() << 302 << "" << QByteArray()
                                          << QByteArray();
    // A file-scheme target is never followed; the 302 is delivered as the final reply.
    QTest::newRow("302 to a file URL") << false << 302 << QByteArray("file:///etc/passwd") << 302 << ""
                                       << QByteArray() << QByteArray();
    // A file session refuses a target whose query carries one of these access-key parameters, for
    // 302 here and for 301 in the next row.
    QTest::newRow("storage target refused") << true << 302 << QByteArray("/ok?tolkAccessKeyId=k") << 302
                                            << "" << QByteArray() << QByteArray();
    QTest::newRow("301 to storage refused") << true << 301 << QByteArray("/ok?VRELLAccessKeyId=k") << 301
                                            << "" << QByteArray() << QByteArray();
    // The same file session follows a plain same-origin target normally.
    QTest::newRow("file session follows others") << true << 302 << QByteArray("/ok") << 200 << "/ok"
                                                 << QByteArray("POST") << QByteArray("b=2");
}

void TstHttpSession::redirects()
{
    QFETCH(bool, fileSession);
    QFETCH(int, status);
    QFETCH(QByteArray, location);
    QFETCH(int, finalStatus);
    QFETCH(QString, targetPath);
    QFETCH(QByteArray, targetMethod);
    QFETCH(QByteArray, targetBody);

    CTestHttpServer &server = m_world->server();
    // Rows without a location get a bodiless text reply with the row's status.
    CTestHttpServer::Reply first = CTestHttpServer::Reply::text(QByteArray(), status);
    if (!location.isEmpty())
        first = CTestHttpServer::Reply::redirect(location, status);
    // The queued reply answers only the first request to /start. The self-redirect row therefore
    // gets the JSON reply and 200 on its second request.
    server.queueReply(QStringLiteral("/start"), first);
    server.setReply(QStringLiteral("/start"), CTestHttpServer::Reply::json("{}"));

    // HttpFileDownload is held through a CHttpSession pointer, so the same checks run on both
    // kinds of session.
    std::unique_ptr<CHttpSession> session(fileSession ? new HttpFileDownload : new CHttpSession);
    FinishedReplies finished(session.get());
    QNetworkRequest request = formRequest(server.url(QStringLiteral("/start")));
    request.setRawHeader("X-Probe", "kept");
    session->post(request, QStringLiteral("b=2"));
    QVERIFY(finished.wait());
    QCOMPARE(finished.status(), finalStatus);
    // In a refused row exactly one request reached the server.
    if (targetPath.isEmpty()) {
        QCOMPARE(server.requestCount(), 1);
        return;
    }
    // A followed same-origin 301 or 302 resends the POST with its body and Content-Type, not a
    // bodiless GET.
    QCOMPARE(server.requestCount(), 2);
    const CTestHttpServer::Request second = server.requests().last();
    QCOMPARE(second.path, targetPath);
    QCOMPARE(second.method, targetMethod);
    QCOMPARE(second.body, targetBody);
    QCOMPARE(second.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
}

void TstHttpSession::redirectHopsAreBounded()
{
    CTestHttpServer &server = m_world->server();
    // /loop always redirects to itself with a query, so only the hop bound ends the exchange.
    server.setReply(QStringLiteral("/loop"), CTestHttpServer::Reply::redirect("/loop?again"));
    CHttpSession session;
    FinishedReplies finished(&session);
    session.get(QNetworkRequest(QUrl(server.url(QStringLiteral("/loop")))));
    QVERIFY(finished.wait());
    QCOMPARE(finished.status(), 302);
    // The original request plus MaxRedirectHops followed hops. With a bound of N the server sees N
    // + 1 requests, and the last 302 is delivered.
    QCOMPARE(server.requestCount(QStringLiteral("/loop")), CHttpSession::MaxRedirectHops + 1);

    // The bound is per exchange: the next one starts from zero.
    server.clearRequests();
    session.get(QNetworkRequest(QUrl(server.url(QStringLiteral("/loop")))));
    QVERIFY(finished.wait(2));
    QCOMPARE(server.requestCount(QStringLiteral("/loop")), CHttpSession::MaxRedirectHops + 1);
}

// A redirect to a second server on another port must not carry the form body, so the password
// never leaves the first origin.
void TstHttpSession::redirectToAnotherOriginDropsTheBody()
{
    CTestHttpServer other;
    QVERIFY(other.start());
    other.setReply(QStringLiteral("/elsewhere"), CTestHttpServer::Reply::json("{}"));
    m_world->server().setReply(QStringLiteral("/start"),
                               CTestHttpServer::Reply::redirect(other.url(QStringLiteral("/elsewhere")).toUtf8()));
    CHttpSession session;
    FinishedReplies finished(&session);
    session.post(formRequest(m_world->server().url(QStringLiteral("/start"))), QStringLiteral("password=secret"));
    QVERIFY(finished.wait());
    QCOMPARE(finished.status(), 200);
    QCOMPARE(other.requestCount(), 1);
    // The request that crosses origins goes out as a bodiless GET.
    QCOMPARE(other.requests().first().method, QByteArray("GET"));
    QVERIFY(other.requests().first().body.isEmpty());
}

void TstHttpSession::selfSignedTlsRefusedUnlessTrusted()
{
    CTestHttpServer tls;
    tls.setTls(true);
    QVERIFY(tls.start());
    tls.setReply(QStringLiteral("/ok"), CTestHttpServer::Reply::json("{}"));

    CHttpSession session;
    FinishedReplies finished(&session);
    session.get(QNetworkRequest(QUrl(tls.url(QStringLiteral("/ok")))));
    QVERIFY(finished.wait());
    QCOMPARE(finished.last()->error(), QNetworkReply::SslHandshakeFailedError);
    // The handshake fails before any HTTP request is read, so the TLS server counts zero.
    QCOMPARE(tls.requestCount(), 0);

    // Trust comes only from the extra authority list.
    CHttpSession::setExtraCaCertificates(QSslCertificate::fromData(tls.certificatePem()));
    session.get(QNetworkRequest(QUrl(tls.url(QStringLiteral("/ok")))));
    QVERIFY(finished.wait(2));
    QCOMPARE(finished.last()->error(), QNetworkReply::NoError);
    QCOMPARE(finished.status(), 200);
}

// An https reply that redirects to plain http is not followed; the 302 is what the caller gets,
// and the plain server sees nothing.
void TstHttpSession::tlsRedirectNeverDowngrades()
{
    CTestHttpServer tls;
    tls.setTls(true);
    QVERIFY(tls.start());
    CHttpSession::setExtraCaCertificates(QSslCertificate::fromData(tls.certificatePem()));
    tls.setReply(QStringLiteral("/start"),
                 CTestHttpServer::Reply::redirect(m_world->server().url(QStringLiteral("/ok")).toUtf8()));

    CHttpSession session;
    FinishedReplies finished(&session);
    session.post(formRequest(tls.url(QStringLiteral("/start"))), QStringLiteral("a=1"));
    QVERIFY(finished.wait());
    QCOMPARE(finished.status(), 302);
    QCOMPARE(m_world->server().requestCount(), 0);

    // Nor does an unverified https target get the request.
    CTestHttpServer untrusted;
    untrusted.setTls(true);
    QVERIFY(untrusted.start());
    tls.setReply(QStringLiteral("/start"),
                 CTestHttpServer::Reply::redirect(untrusted.url(QStringLiteral("/ok")).toUtf8()));
    session.post(formRequest(tls.url(QStringLiteral("/start"))), QStringLiteral("a=1"));
    QVERIFY(finished.wait(2));
    QCOMPARE(finished.last()->error(), QNetworkReply::SslHandshakeFailedError);
    QCOMPARE(untrusted.requestCount(), 0);
}

void TstHttpSession::timeoutAbortsPartialReply()
{
    // The /partial route stalls before its reply is complete, so only the session's timeout can
    // end the exchange.
    m_world->server().setReply(QStringLiteral("/partial"),
                               CTestHttpServer::Reply::stalled(R"({"code":0,"list":[1,2,3]})", 8));
    // These 19 plus the timed session fill the general list, so both sessions made after it wait.
    for (int i = 0; i < 19; ++i)
        heldSession();
    m_sessions.push_back(std::make_unique<CHttpSession>());
    CHttpSession *session = m_sessions.back().get();
    session->setNeedQueue(true);
    // 300 ms, well under the stall, so the timeout is what ends the exchange.
    session->setTimeout(300);
    FinishedReplies finished(session);
    session->post(formRequest(m_world->server().url(QStringLiteral("/partial"))), QString());
    CHttpSession *waiter = heldSession();
    CHttpSession *secondWaiter = heldSession();
    QVERIFY(waiter->isWaiting());

    QVERIFY(finished.wait());
    // A timeout is reported as a cancelled reply that is already finished.
    QCOMPARE(finished.last()->error(), QNetworkReply::OperationCanceledError);
    QVERIFY(finished.last()->isFinished());
    // The timed-out session frees exactly one place: the first waiter runs and the second still
    // waits.
    QVERIFY(!waiter->isWaiting());
    QVERIFY(secondWaiter->isWaiting());
    m_world->server().releaseStalls();
}

// Checks that a manager drawn on a worker thread lives in that thread and serves a request there,
// while the main thread's manager stays in the main thread.
void TstHttpSession::otherThreadUsesItsOwnPool()
{
    QNetworkAccessManager *mainManager = CHttpSession::nextNetworkManager();
    QThread *managerThread = nullptr;
    int status = -1;
    const QString url = m_world->server().url(QStringLiteral("/ok"));
    // The lambda runs its own event loop until the reply comes in. status and managerThread are
    // read only after the thread has finished.
    std::unique_ptr<QThread> thread(QThread::create([&] {
        managerThread = CHttpSession::nextNetworkManager()->thread();
        CHttpSession session;
        QEventLoop loop;
        QObject::connect(&session, &CHttpSession::finished, [&](QNetworkReply *reply) {
            status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
            // The reply is deleted from this loop, since nothing else on the thread keeps it.
            reply->deleteLater();
            loop.quit();
        });
        session.get(QNetworkRequest{ QUrl(url) });
        loop.exec();
    }));
    thread->start();
    QVERIFY(QTest::qWaitFor([&] { return thread->isFinished(); }, 10000));
    QCOMPARE(status, 200);
    QCOMPARE(managerThread, thread.get());
    QVERIFY(mainManager->thread() != thread.get());
}

ORVANE_TEST_GUILESS_MAIN(TstHttpSession)
#include "tst_httpsession.moc"
