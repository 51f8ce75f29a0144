/*
 * Drives CHttpApiCall through a small worker shaped like the API families. The worker builds one
 * form POST from its settable options, hands it to the call, and turns the reply's JSON root into
 * one signal. ProbeRun watches that signal and the call's monitor records until the worker is
 * destroyed, which every path here ends in. The CHttpTestWorld is started once for the whole case,
 * and its loopback server is reset before each test. Each test therefore sets its own replies at
 * "/probe" and reads back only its own requests.
 */
#include "CHttpApiCall.h"
#include "CHttpSession.h"
#include "CHttpTestWorld.h"
#include "CTestRunner.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <jsoncpp/json/json.h>

#include <memory>

namespace {

// Two minutes is longer than any timer set here, so a held reply can only end through the call's
// own timer.
const int HoldMs = 120000;

// A worker as the API families write them: its request, then its reply table.
class CProbeWorker : public QObject
{
    Q_OBJECT

public:
    // The call is a child of the worker, so Qt destroys it together with the worker.
    CProbeWorker()
        : m_call(new CHttpApiCall(this))
    {
    }

    CHttpApiCall *call() const { return m_call; }
    void setArrayRoot(bool arrayRoot) { m_arrayRoot = arrayRoot; }
    void setRawHeaders(const QList<QPair<QByteArray, QByteArray>> &headers) { m_rawHeaders = headers; }
    void setRepeat(int attempts, bool failedStatus)
    {
        m_attempts = attempts;
        m_repeatFailedStatus = failedStatus;
    }
    void setAuthCookie(bool authCookie) { m_authCookie = authCookie; }
    void setFinalStatuses(const QList<int> &statuses) { m_finalStatuses = statuses; }

    // The form's values hold characters that need percent-encoding ('&', '=', ' ', '+', non-ASCII)
    // and a "password" field that the monitor record masks. The members set beforehand are copied
    // into the call data here, so every setter must be called before getProbe.
    void getProbe(const QString &url, CHttpCallData::TimeoutForm form = CHttpCallData::NoTimer, int timeoutMs = 0)
    {
        CHttpCallData call;
        call.name = QStringLiteral("CProbeWorker::slot_getProbeFinished");
        call.readerName = QStringLiteral("CProbeWorker::resolveProbeJson");
        call.url = url;
        call.form.add(QStringLiteral("name"), QStringLiteral("a&b=c d+汉~"))
            .add(QStringLiteral("password"), QStringLiteral("p@ss&word=1"))
            .add(QStringLiteral("page"), 2)
            .addBool(QStringLiteral("all"), true);
        call.timeoutForm = form;
        call.timeoutMs = timeoutMs;
        call.refreshOn302 = true;
        call.attempts = m_attempts;
        call.repeatFailedStatus = m_repeatFailedStatus;
        call.arrayRoot = m_arrayRoot;
        call.authCookie = m_authCookie;
        call.finalStatuses = m_finalStatuses;
        call.rawHeaders = m_rawHeaders;
        // With an array root, the count is the array's size. Otherwise success means code 0, and
        // title and count are read from the object. The dispatch rows expect every failed reading
        // to give the same empty title and zero count that onFailure emits.
        call.onJson = [this](const Json::Value &root) {
            if (root.isArray()) {
                emit signal_getProbeFinished(true, QStringLiteral("array"), int(root.size()));
                return;
            }
            const int code = root["code"].asInt();
            const QString title = QString::fromStdString(root["title"].asString());
            const int count = root["count"].asInt();
            emit signal_getProbeFinished(code == 0, title, count);
        };
        call.onFailure = [this] { emit signal_getProbeFinished(false, QString(), 0); };
        m_call->send(call);
    }

signals:
    void signal_getProbeFinished(bool bSucced, const QString &title, int count);

private:
    CHttpApiCall *m_call;
    // By default a call makes one attempt plus the retry allowance. That is the number of requests
    // the "retry" time-out row expects.
    int m_attempts = 1 + CHttpCallData::MaxRetries;
    bool m_repeatFailedStatus = false;
    bool m_arrayRoot = false;
    // Requests carry the imAuthId cookie unless a test turns this off.
    bool m_authCookie = true;
    QList<int> m_finalStatuses;
    QList<QPair<QByteArray, QByteArray>> m_rawHeaders;
};

// One worker's whole run: its results and monitor records, until it is gone.
struct ProbeRun
{
    // call() already exists once the worker's constructor has run, so the records spy is attached
    // before anything is sent.
    ProbeRun()
        : worker(new CProbeWorker)
        , results(worker, &CProbeWorker::signal_getProbeFinished)
        , records(worker->call(), &CHttpApiCall::signal_monitorRecord)
    {
    }
    bool waitUntilGone() const
    {
        return QTest::qWaitFor([this] { return guard.isNull(); }, 20000);
    }
    // Reads the first argument of the i-th record emission. Callers check the spy's size first,
    // since at() on a missing index is not guarded.
    HttpMonitorData record(int i = 0) const { return records.at(i).at(0).value<HttpMonitorData>(); }

    CProbeWorker *worker;
    // The QPointer becomes null when the worker is destroyed; waitUntilGone polls for that for up
    // to 20 s.
    QPointer<CProbeWorker> guard{ worker };
    QSignalSpy results;
    QSignalSpy records;
};

} // namespace

Q_DECLARE_METATYPE(HttpMonitorData)

class TstHttpApiCall : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void dispatch_data();
    void dispatch();
    void requestIsEncodedAndRecordedWithoutSecrets();
    void requestWithoutSignOnCarriesNoAuthCookie();
    void rawHeadersReachTheService();
    void timeoutForms_data();
    void timeoutForms();
    void expiredSignOnEndsWithoutResult();
    void callWithoutAddressFailsUnsent();
    void failedStatusRepeats_data();
    void failedStatusRepeats();
    void arrayRoot_data();
    void arrayRoot();
    void finalStatusesAreNotRepeated_data();
    void finalStatusesAreNotRepeated();

private:
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpApiCall::initTestCase()
{
    // Registered before any spy exists, so QSignalSpy can store HttpMonitorData arguments.
    qRegisterMetaType<HttpMonitorData>();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
}

void TstHttpApiCall::init()
{
    // Forgets the earlier tests' requests, so requests().first() is always this test's own
    // request.
    m_world->resetServer();
}

void TstHttpApiCall::dispatch_data()
{
    // addDispatchRows crosses these five named bodies with every dispatch status. Only "valid" at
    // status 200 is a success.
    const QList<QPair<const char *, QByteArray>> bodies{
        { "valid", R"({"code":0,"title":"t","count":3})" },
        { "malformed", R"({"code":0,"title":)" },
        // Each of these makes one of the reader's conversions throw.
        { "wrong-typed", R"({"code":0,"title":{"a":1},"count":3})" },
        { "text for a number", R"({"code":"zero","title":"t","count":3})" },
        { "array root", R"([{"code":0}])" },
    };
    CHttpTestWorld::addDispatchRows(bodies);
}

void TstHttpApiCall::dispatch()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, resultCount);
    QFETCH(bool, success);

    m_world->server().setReply(QStringLiteral("/probe"), CHttpTestWorld::dispatchReply(status, body));
    ProbeRun run;
    run.worker->getProbe(m_world->server().url(QStringLiteral("/probe")));
    // Every path ends with the worker gone, 480 included.
    QVERIFY(run.waitUntilGone());

    // A single result for a success carries the body's title "t" and count 3. Any failure carries
    // an empty title and zero, the values onFailure emits.
    QCOMPARE(run.results.size(), resultCount);
    if (resultCount == 1) {
        QCOMPARE(run.results.first().at(0).toBool(), success);
        QCOMPARE(run.results.first().at(1).toString(), success ? QStringLiteral("t") : QString());
        QCOMPARE(run.results.first().at(2).toInt(), success ? 3 : 0);
    }
    QCOMPARE(run.records.size(), 1);
    // recordStatus lets a dropped row (status 0) match a record showing either 200 or no status.
    // Every other row must show its own status.
    QCOMPARE(CHttpTestWorld::recordStatus(run.record(), status), QString::number(status));
    // The network layer's error goes with it; a dropped reply always has one.
    if (status == 0 || status == 200)
        QCOMPARE(run.record().getErrorCode().isEmpty(), status == 200);
}

void TstHttpApiCall::requestIsEncodedAndRecordedWithoutSecrets()
{
    // The passport's imAuthId is what the request's cookie is expected to carry.
    m_world->passport().setImAuthId(QStringLiteral("auth-7"));
    m_world->server().setReply(QStringLiteral("/probe"), CTestHttpServer::Reply::json(R"({"code":0})"));
    ProbeRun run;
    // The URL carries a query with a signature, yet the record's URL must equal the bare "/probe"
    // URL, so the query stays out of the record.
    run.worker->getProbe(m_world->server().url(QStringLiteral("/probe?signature=s3cr3t&x=1")));
    QVERIFY(run.waitUntilGone());

    const CTestHttpServer::Request request = m_world->server().requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(request.cookies().value("imAuthId"), QByteArray("auth-7"));
    // "a&b=c d+汉~" becomes a%26b%3Dc%20d%2B, then the UTF-8 bytes of 汉 as %E6%B1%89, with '~' left
    // as is. A space is sent as %20, not '+', and the boolean as "true".
    QCOMPARE(request.body, QByteArray("name=a%26b%3Dc%20d%2B%E6%B1%89~&password=p%40ss%26word%3D1&page=2&all=true"));
    QCOMPARE(request.formValue(QStringLiteral("name")), QStringLiteral("a&b=c d+汉~"));
    QCOMPARE(request.formValue(QStringLiteral("password")), QStringLiteral("p@ss&word=1"));

    const HttpMonitorData record = run.record();
    QCOMPARE(record.getUrl(), m_world->server().url(QStringLiteral("/probe")));
    // The recorded body is the sent one with only the password value replaced by "***".
    QCOMPARE(record.getRequestBody(), QStringLiteral("name=a%26b%3Dc%20d%2B%E6%B1%89~&password=***&page=2&all=true"));
    QVERIFY(!record.getBeginTime().isEmpty());
}

void TstHttpApiCall::requestWithoutSignOnCarriesNoAuthCookie()
{
    m_world->passport().setImAuthId(QStringLiteral("auth-8"));
    m_world->server().setReply(QStringLiteral("/probe"), CTestHttpServer::Reply::json(R"({"code":0})"));
    ProbeRun run;
    run.worker->setAuthCookie(false);
    run.worker->getProbe(m_world->server().url(QStringLiteral("/probe")));
    QVERIFY(run.waitUntilGone());

    const CTestHttpServer::Request request = m_world->server().requests().first();
    // The passport holds an imAuthId, yet with setAuthCookie(false) no cookie of that name is
    // sent.
    QVERIFY(!request.cookies().contains("imAuthId"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(run.results.size(), 1);
}

void TstHttpApiCall::rawHeadersReachTheService()
{
    m_world->server().setReply(QStringLiteral("/probe"), CTestHttpServer::Reply::json(R"({"code":0})"));
    ProbeRun run;
    // A raw Content-Type replaces the default form type rather than being sent beside it; the form
    // body is still encoded the same way.
    run.worker->setRawHeaders({ { "Content-Type", "application/x-www-form-urlencoded; charset=UTF-8" },
                                { "User-Agent", "ProbeClient" },
                                // Never sent, whoever sets it.
                                { "Authorization", "Basic c2VjcmV0" } });
    run.worker->getProbe(m_world->server().url(QStringLiteral("/probe")));
    QVERIFY(run.waitUntilGone());

    const CTestHttpServer::Request request = m_world->server().requests().first();
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded; charset=UTF-8"));
    QCOMPARE(request.header("User-Agent"), QByteArray("ProbeClient"));
    QVERIFY(request.header("Authorization").isEmpty());
    QCOMPARE(request.formValue(QStringLiteral("name")), QStringLiteral("a&b=c d+汉~"));
}

void TstHttpApiCall::timeoutForms_data()
{
    QTest::addColumn<int>("form");
    QTest::addColumn<int>("requests");
    QTest::addColumn<int>("records");
    QTest::addColumn<QString>("recordStatus");
    QTest::addColumn<QString>("recordError");

    // Per form: requests the server sees, monitor records, and the first record's status and
    // error. A reporting timer gives one record with no status and error "103". A bare one ends
    // the call with no record at all.
    QTest::newRow("reporting") << int(CHttpCallData::ReportingTimeout) << 1 << 1 << "" << "103";
    QTest::newRow("bare") << int(CHttpCallData::BareTimeout) << 1 << 0 << "" << "";
    // The aborted reply reaches the reply table, without a status.
    QTest::newRow("abort") << int(CHttpCallData::AbortTimeout) << 1 << 1 << "0"
                           << QString::number(int(QNetworkReply::OperationCanceledError));
    // Every time-out is on record before the request goes again.
    QTest::newRow("retry") << int(CHttpCallData::RetryTimeout) << 1 + CHttpCallData::MaxRetries
                           << 1 + CHttpCallData::MaxRetries << "" << "103";
}

void TstHttpApiCall::timeoutForms()
{
    QFETCH(int, form);
    QFETCH(int, requests);
    QFETCH(int, records);
    QFETCH(QString, recordStatus);
    QFETCH(QString, recordError);

    // The reply is held for HoldMs, so only the 100 ms timer passed below can end the exchange.
    m_world->server().setReply(QStringLiteral("/probe"), CTestHttpServer::Reply::delayed(HoldMs));
    ProbeRun run;
    run.worker->getProbe(m_world->server().url(QStringLiteral("/probe")), CHttpCallData::TimeoutForm(form), 100);
    QVERIFY(run.waitUntilGone());

    // Every form ends with one failed result.
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.results.first().at(0).toBool(), false);
    // Waits until the server has logged the expected count before comparing it exactly, so a
    // request still arriving is counted.
    QVERIFY(m_world->server().waitForRequests(requests));
    QCOMPARE(m_world->server().requestCount(), requests);
    QCOMPARE(run.records.size(), records);
    if (records > 0) {
        QCOMPARE(run.record().getStatusCode(), recordStatus);
        QCOMPARE(run.record().getErrorCode(), recordError);
    }
}

void TstHttpApiCall::expiredSignOnEndsWithoutResult()
{
    // A reply carrying "passport.login.flag: true" makes the passport object emit
    // signal_UserOverdue once. The worker then ends with no result, which the next lines check.
    m_world->server().setReply(QStringLiteral("/probe"), CTestHttpServer::Reply::json(R"({"code":0})")
                                                             .withHeader("passport.login.flag", "true"));
    QSignalSpy overdue(&m_world->passport(), &CPassportLoginServer::signal_UserOverdue);
    ProbeRun run;
    // A timer that would report is stopped with the exchange.
    run.worker->getProbe(m_world->server().url(QStringLiteral("/probe")), CHttpCallData::ReportingTimeout, 60000);
    QVERIFY(run.waitUntilGone());
    QCOMPARE(run.results.size(), 0);
    QCOMPARE(overdue.size(), 1);
}

// A key the deployment leaves out: nothing goes out, and the failure comes
// from the event loop, so a caller that connects after the call hears it.
void TstHttpApiCall::callWithoutAddressFailsUnsent()
{
    ProbeRun run;
    // With an empty URL nothing is sent and no record is made. The result is not emitted inside
    // getProbe, since none exists right after the call; it comes once the event loop runs.
    run.worker->getProbe(QString(), CHttpCallData::RetryTimeout, 50);
    QCOMPARE(run.results.size(), 0);
    QVERIFY(run.waitUntilGone());
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.results.first().at(0).toBool(), false);
    QCOMPARE(run.records.size(), 0);
    QCOMPARE(m_world->server().requestCount(), 0);
}

void TstHttpApiCall::failedStatusRepeats_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("repeatStatus");
    QTest::addColumn<int>("attempts");
    QTest::addColumn<int>("requests");

    // attempts counts every request, the first included. A repeated 500 with 4 attempts means 4
    // requests, with 2 it means 2, and without repeatFailedStatus a 500 is sent once.
    QTest::newRow("500 repeated") << 500 << QByteArray() << true << 4 << 4;
    QTest::newRow("500 twice in all") << 500 << QByteArray() << true << 2 << 2;
    QTest::newRow("500 not repeated") << 500 << QByteArray() << false << 4 << 1;
    // The service answered: a refusal or an unreadable answer is final.
    QTest::newRow("200 refused") << 200 << QByteArray(R"({"code":7})") << true << 4 << 1;
    QTest::newRow("200 malformed") << 200 << QByteArray("{") << true << 4 << 1;
    // 480 is sent once and, unlike the others, gives no result.
    QTest::newRow("480 ends") << 480 << QByteArray() << true << 4 << 1;
}

// A repeated read ends like a single one: one result at the end, one
// monitor record per attempt.
void TstHttpApiCall::failedStatusRepeats()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, repeatStatus);
    QFETCH(int, attempts);
    QFETCH(int, requests);

    m_world->server().setReply(QStringLiteral("/probe"), CHttpTestWorld::dispatchReply(status, body));
    ProbeRun run;
    run.worker->setRepeat(attempts, repeatStatus);
    run.worker->getProbe(m_world->server().url(QStringLiteral("/probe")));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(m_world->server().requestCount(), requests);
    QCOMPARE(run.records.size(), requests);
    // Every row but 480 ends with exactly one failed result, however many attempts were made.
    QCOMPARE(run.results.size(), status == 480 ? 0 : 1);
    if (!run.results.isEmpty())
        QCOMPARE(run.results.first().at(0).toBool(), false);
}

void TstHttpApiCall::arrayRoot_data()
{
    QTest::addColumn<bool>("expectArray");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<int>("count");

    // The count is the array's size: 3 for an array of mixed element types, 0 for an empty one.
    QTest::newRow("array expected, array") << true << QByteArray(R"([{"a":1},2,"x"])") << true << 3;
    QTest::newRow("array expected, empty array") << true << QByteArray("[]") << true << 0;
    // When an array is expected, any other root fails with count 0. The last row shows that an
    // array fails when an object is expected.
    QTest::newRow("array expected, object") << true << QByteArray(R"({"code":0})") << false << 0;
    QTest::newRow("array expected, number") << true << QByteArray("5") << false << 0;
    QTest::newRow("object expected, array") << false << QByteArray("[]") << false << 0;
}

void TstHttpApiCall::arrayRoot()
{
    QFETCH(bool, expectArray);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(int, count);

    m_world->server().setReply(QStringLiteral("/probe"), CTestHttpServer::Reply::json(body));
    ProbeRun run;
    run.worker->setArrayRoot(expectArray);
    run.worker->getProbe(m_world->server().url(QStringLiteral("/probe")));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.results.first().at(0).toBool(), success);
    QCOMPARE(run.results.first().at(2).toInt(), count);
}

void TstHttpApiCall::finalStatusesAreNotRepeated_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("requests");

    // With finalStatuses {401, 403}, a 403 ends after one request although repeats are on. A 500
    // still uses all 3 attempts.
    QTest::newRow("final status answers at once") << 403 << 1;
    QTest::newRow("other status still repeated") << 500 << 3;
}

void TstHttpApiCall::finalStatusesAreNotRepeated()
{
    QFETCH(int, status);
    QFETCH(int, requests);

    m_world->server().setReply(QStringLiteral("/probe"), CHttpTestWorld::dispatchReply(status, QByteArray()));
    ProbeRun run;
    run.worker->setRepeat(3, true);
    run.worker->setFinalStatuses({ 401, 403 });
    run.worker->getProbe(m_world->server().url(QStringLiteral("/probe")));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(m_world->server().requestCount(), requests);
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.results.first().at(0).toBool(), false);
}


ORVANE_TEST_GUILESS_MAIN(TstHttpApiCall)
#include "tst_httpapicall.moc"
