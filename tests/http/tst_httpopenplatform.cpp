/*
 * Exercises the open-platform HTTP worker against a local test server, checking the form bodies it
 * sends and the signals it emits for each reply. A single CHttpTestWorld is started once, with its
 * status and answer URLs pointed at two test paths, and its server is reset before every test
 * function. Each test creates a worker, records its signals through COpenPlatFormEvents, and waits
 * on CHttpWorkerRun until the worker is gone before comparing the recorded lines, the requests the
 * server saw and the per-attempt records.
 */
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CTestRunner.h"
#include "HttpOpenPlatForm.h"

#include <QtTest>

#include <memory>

namespace {

const char StatusPath[] = "/open/status";
const char AnswerPath[] = "/open/answer";
const char ReqId[] = "r-1";
// Far longer than the 200 ms worker timeout used in the time-out test, so no attempt ever gets a
// reply.
const int HoldMs = 120000;

using OpenStateMap = QMap<QString, int>;

// Every signal of a worker, in the order it came, as one line each.
class COpenPlatFormEvents : public QObject
{
public:
    explicit COpenPlatFormEvents(HttpOpenPlatForm *worker)
    {
        // QMap iterates in key order, so the joined entries are deterministic: {"r2":3,"r1":1}
        // always prints as "r1=1,r2=3".
        connect(worker, &HttpOpenPlatForm::signal_getAuthRequestStatus, this, [this](bool ok, const OpenStateMap &map) {
            QStringList entries;
            for (auto it = map.cbegin(); it != map.cend(); ++it)
                entries << QStringLiteral("%1=%2").arg(it.key()).arg(it.value());
            lines << QStringLiteral("status %1 {%2}").arg(ok ? "true" : "false", entries.join(QLatin1Char(',')));
        });
        connect(worker, &HttpOpenPlatForm::signal_updateAuthRequestStatus, this,
                [this](bool ok, const QString &id, const QString &state) {
                    lines << QStringLiteral("update %1 %2 %3").arg(ok ? "true" : "false", id, state);
                });
        connect(worker, &HttpOpenPlatForm::signal_regetAuthRequestStatus, this,
                [this](const QStringList &ids, const QString &type) {
                    lines << QStringLiteral("reget %1 %2").arg(ids.join(QLatin1Char(',')), type);
                });
        connect(worker, &HttpOpenPlatForm::signal_operateFailed, this,
                [this](const QString &id) { lines << QStringLiteral("failed %1").arg(id); });
    }

    // Filled in arrival order, so tests can assert both which signals fired and their sequence.
    QStringList lines;
};

} // namespace

class TstHttpOpenPlatForm : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void requests();
    void statusOutcomes_data();
    void statusOutcomes();
    void answerOutcomes_data();
    void answerOutcomes();
    void timeoutsRepeatFourTimes_data();
    void timeoutsRepeatFourTimes();

private:
    // Created once in initTestCase and shared by every test function; only the server state is
    // cleared between them.
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpOpenPlatForm::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // Maps each configured URL key onto a test path, so the worker's requests reach the local
    // server instead of a real host.
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/openPlatform/authApplyStatusUrl"), QLatin1String(StatusPath) },
                                 { QStringLiteral("/openPlatform/confirmAuthApplyUrl"), QLatin1String(AnswerPath) } }));
}

void TstHttpOpenPlatForm::init()
{
    // Clears replies and recorded requests, so request counts in each test start at zero.
    m_world->resetServer();
}

// The type stays with the worker; ids and states go out encoded, so an id
// cannot break into the next field.
void TstHttpOpenPlatForm::requests()
{
    m_world->passport().setImAuthId(QStringLiteral("auth-open"));
    // One success reply for both paths, so both workers finish and their request bodies can be
    // inspected.
    m_world->server().setDefaultReply(CTestHttpServer::Reply::json(R"({"code":0,"data":{}})"));
    auto *status = new HttpOpenPlatForm;
    CHttpWorkerRun statusRun(status, &HttpOpenPlatForm::signal_getAuthRequestStatus);
    status->getRequestStatus({ QStringLiteral("a"), QStringLiteral("b") }, QStringLiteral("kind"));
    auto *answer = new HttpOpenPlatForm;
    CHttpWorkerRun answerRun(answer, &HttpOpenPlatForm::signal_updateAuthRequestStatus);
    answer->agrOrCancel(QStringLiteral("r&1"), QStringLiteral("9"), QStringLiteral("kind"), QStringLiteral("同意"));
    QVERIFY(statusRun.waitUntilGone());
    QVERIFY(answerRun.waitUntilGone());

    const CTestHttpServer::Request statusRequest = m_world->server().requests(QLatin1String(StatusPath)).first();
    // The ids are joined with a comma before form encoding, so "a" and "b" become "a,b", and the
    // comma goes out as %2C.
    QCOMPARE(statusRequest.body, QByteArray("requestIdList=a%2Cb"));
    QCOMPARE(statusRequest.formValue(QStringLiteral("requestIdList")), QStringLiteral("a,b"));
    QCOMPARE(statusRequest.header("User-Agent"), QByteArray("PcClient"));
    QCOMPARE(statusRequest.header("Content-Type"), QByteArray("application/x-www-form-urlencoded; charset=UTF-8"));
    QCOMPARE(statusRequest.cookies().value("imAuthId"), QByteArray("auth-open"));

    const CTestHttpServer::Request answerRequest = m_world->server().requests(QLatin1String(AnswerPath)).first();
    // The '&' in "r&1" is encoded as %26, so it cannot start a new field; the non-ASCII status is
    // sent as percent-encoded UTF-8 bytes.
    QCOMPARE(answerRequest.body, QByteArray("reqId=r%261&seqId=9&status=%E5%90%8C%E6%84%8F"));
    QCOMPARE(answerRequest.header("User-Agent"), QByteArray("PcClient"));
}

void TstHttpOpenPlatForm::statusOutcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("line");

    const QString failed = QStringLiteral("status false {}");
    QTest::newRow("code 0") << 200 << QByteArray(R"({"code":0,"data":{"r1":1,"r2":3}})") << "status true {r1=1,r2=3}";
    QTest::newRow("code 0, no entries") << 200 << QByteArray(R"({"code":0,"data":{}})") << "status true {}";
    // A JSON number equal to zero counts as success even when written as 0.0, while 0.5 and the
    // string "0" are rejected below.
    QTest::newRow("code 0.0") << 200 << QByteArray(R"({"code":0.0,"data":{"r1":2}})") << "status true {r1=2}";
    QTest::newRow("code 7") << 200 << QByteArray(R"({"code":7,"data":{"r1":1}})") << failed;
    QTest::newRow("code missing") << 200 << QByteArray(R"({"data":{"r1":1}})") << failed;
    QTest::newRow("code as text") << 200 << QByteArray(R"({"code":"0","data":{"r1":1}})") << failed;
    QTest::newRow("code 0.5") << 200 << QByteArray(R"({"code":0.5,"data":{"r1":1}})") << failed;
    QTest::newRow("data missing") << 200 << QByteArray(R"({"code":0})") << failed;
    // One non-numeric state fails the whole reply, so no partial map is emitted.
    QTest::newRow("state as text") << 200 << QByteArray(R"({"code":0,"data":{"r1":"1"}})") << failed;
    QTest::newRow("unparsable") << 200 << QByteArray(R"({"code":0,)") << failed;
    // Status 0 makes the server drop the connection without any reply.
    QTest::newRow("dropped") << 0 << QByteArray() << failed;
    // A redirect fails even with a valid body, so only a 200 reply is accepted.
    QTest::newRow("302") << 302 << QByteArray(R"({"code":0,"data":{}})") << failed;
    QTest::newRow("404") << 404 << QByteArray() << failed;
    QTest::newRow("480") << 480 << QByteArray() << failed;
    QTest::newRow("490") << 490 << QByteArray() << failed;
    QTest::newRow("500") << 500 << QByteArray() << failed;
}

// Whatever comes back, one answer and one request: a reply is never repeated.
void TstHttpOpenPlatForm::statusOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, line);

    m_world->server().setReply(QLatin1String(StatusPath), CHttpTestWorld::dispatchReply(status, body));
    auto *worker = new HttpOpenPlatForm;
    COpenPlatFormEvents events(worker);
    CHttpWorkerRun run(worker, &HttpOpenPlatForm::signal_getAuthRequestStatus);
    worker->getRequestStatus({ QStringLiteral("r1") }, QStringLiteral("kind"));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(events.lines, QStringList{ line });
    // A failure or error reply is not retried; only time-outs lead to more attempts.
    QCOMPARE(m_world->server().requestCount(), 1);
    // One record per attempt, so one here means exactly one attempt.
    QCOMPARE(run.records.size(), 1);
}

void TstHttpOpenPlatForm::answerOutcomes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QStringList>("lines");

    const QStringList failed{ "update false r-1 2" };
    // Each accepted code maps to a fixed state: 0 gives "1" and 2 gives "3", whatever status was
    // passed to agrOrCancel.
    QTest::newRow("code 0") << 200 << QByteArray(R"({"code":0})") << QStringList{ "update true r-1 1" };
    // Code 1 sends no update; it only asks for the id's status to be fetched again, passing along
    // the type given to agrOrCancel.
    QTest::newRow("code 1") << 200 << QByteArray(R"({"code":1})") << QStringList{ "reget r-1 kind" };
    QTest::newRow("code 2") << 200 << QByteArray(R"({"code":2})") << QStringList{ "update true r-1 3" };
    // Codes 4 and 5 emit a successful update with state "2" first and then an operation failure
    // for the same id, in that order.
    QTest::newRow("code 4") << 200 << QByteArray(R"({"code":4})") << QStringList{ "update true r-1 2", "failed r-1" };
    QTest::newRow("code 5") << 200 << QByteArray(R"({"code":5})") << QStringList{ "update true r-1 2", "failed r-1" };
    // Any other code, a missing or textual code, or a transport error gives the same failed update
    // with state "2".
    QTest::newRow("code 3") << 200 << QByteArray(R"({"code":3})") << failed;
    QTest::newRow("code missing") << 200 << QByteArray("{}") << failed;
    QTest::newRow("code as text") << 200 << QByteArray(R"({"code":"0"})") << failed;
    QTest::newRow("unparsable") << 200 << QByteArray("<html>") << failed;
    QTest::newRow("dropped") << 0 << QByteArray() << failed;
    QTest::newRow("404") << 404 << QByteArray(R"({"code":0})") << failed;
    QTest::newRow("480") << 480 << QByteArray() << failed;
    QTest::newRow("500") << 500 << QByteArray() << failed;
}

void TstHttpOpenPlatForm::answerOutcomes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QStringList, lines);

    m_world->server().setReply(QLatin1String(AnswerPath), CHttpTestWorld::dispatchReply(status, body));
    auto *worker = new HttpOpenPlatForm;
    COpenPlatFormEvents events(worker);
    CHttpWorkerRun run(worker, &HttpOpenPlatForm::signal_updateAuthRequestStatus);
    // The "kind" type is passed here so the code 1 case can echo it in the reget line.
    worker->agrOrCancel(QLatin1String(ReqId), QStringLiteral("9"), QStringLiteral("kind"), QStringLiteral("1"));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(events.lines, lines);
    QCOMPARE(m_world->server().requestCount(), 1);
}

void TstHttpOpenPlatForm::timeoutsRepeatFourTimes_data()
{
    QTest::addColumn<bool>("isAnswer");
    QTest::addColumn<QString>("line");

    QTest::newRow("status request") << false << "status false {}";
    // A timed-out answer ends with only an operation failure, with no update line, unlike the
    // failed status request.
    QTest::newRow("answer") << true << "failed r-1";
}

// Four attempts with the same body, each on record as a time-out; then one
// failure.
void TstHttpOpenPlatForm::timeoutsRepeatFourTimes()
{
    QFETCH(bool, isAnswer);
    QFETCH(QString, line);

    m_world->server().setDefaultReply(CTestHttpServer::Reply::delayed(HoldMs));
    auto *worker = new HttpOpenPlatForm;
    // Combined with the delayed default reply, this makes every attempt time out after 200 ms.
    worker->setTimeoutMs(200);
    COpenPlatFormEvents events(worker);
    CHttpWorkerRun run(worker, &HttpOpenPlatForm::signal_updateAuthRequestStatus);
    if (isAnswer)
        worker->agrOrCancel(QLatin1String(ReqId), QStringLiteral("9"), QStringLiteral("kind"), QStringLiteral("1"));
    else
        worker->getRequestStatus({ QLatin1String(ReqId) }, QStringLiteral("kind"));
    QVERIFY(run.waitUntilGone());

    QCOMPARE(events.lines, QStringList{ line });
    // Waits until all four attempts have reached the server before the recorded requests are read.
    QVERIFY(m_world->server().waitForRequests(4));
    const QList<CTestHttpServer::Request> requests = m_world->server().requests();
    QCOMPARE(requests.size(), 4);
    for (const CTestHttpServer::Request &request : requests)
        QCOMPARE(request.body, requests.first().body);
    QCOMPARE(run.records.size(), 4);
    for (int i = 0; i < 4; ++i)
        QCOMPARE(run.record(i).getErrorCode(), QStringLiteral("103"));
}

ORVANE_TEST_GUILESS_MAIN(TstHttpOpenPlatForm)
#include "tst_httpopenplatform.moc"
