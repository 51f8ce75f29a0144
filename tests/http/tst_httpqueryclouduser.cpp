/*
 * Tests the cloud-user query worker against a local test server reached through CHttpTestWorld,
 * which is started once and has its server reset before each test. Each test sets the server's
 * reply for CloudUserPath, then builds a CloudUserRun. Its constructor creates the worker, spies
 * on its monitor-record signal and calls queryCloudUser, keeping the record that call returns. The
 * tests check the ids in that record, the single monitor record, the request the server saw, and
 * that the worker destroys itself afterwards.
 */
#include "CHttpApiCall.h"
#include "CHttpQueryCloudUser.h"
#include "CHttpTestWorld.h"
#include "CTestRunner.h"

#include <QPointer>
#include <QSignalSpy>
#include <QtTest>

#include <memory>

namespace {

const char CloudUserPath[] = "/cloud/user";

// One query from start to finish: the record it returned, the monitor
// records it wrote, and whether the worker is gone afterwards.
struct CloudUserRun
{
    // Members are built in declaration order, so the spy on the worker's call object exists before
    // queryCloudUser runs and catches any record emitted during it. queryCloudUser hands its
    // record back directly, so user is already filled when construction ends.
    CloudUserRun()
        : worker(new CHttpQueryCloudUser)
        , records(worker->call(), &CHttpApiCall::signal_monitorRecord)
        , user(worker->queryCloudUser())
    {
    }
    bool waitUntilGone() const
    {
        // qWaitFor keeps processing events while it polls, for up to 20000 ms. The QPointer turns
        // null only once the worker is destroyed, so true means it was deleted within that time.
        return QTest::qWaitFor([this] { return guard.isNull(); }, 20000);
    }

    // The run never deletes the worker; each test expects the worker to destroy itself.
    CHttpQueryCloudUser *worker;
    QPointer<CHttpQueryCloudUser> guard{ worker };
    QSignalSpy records;
    CloudUserData user;
};

} // namespace

// Declared so the spy can store the record argument and value<HttpMonitorData>() can take it back
// out.
Q_DECLARE_METATYPE(HttpMonitorData)

class TstHttpQueryCloudUser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void replyTable_data();
    void replyTable();
    void requestCarriesTheSignOn();
    void silentServerGivesEmptyRecordAndFreesEverything();

private:
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpQueryCloudUser::initTestCase()
{
    qRegisterMetaType<HttpMonitorData>();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // The service route is paired with CloudUserPath, so the worker's request lands where each
    // test sets its reply and reads requests.
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/Cloud/queryclouduser"), QLatin1String(CloudUserPath) } }));
}

void TstHttpQueryCloudUser::init()
{
    // Clears replies and recorded requests so one test's traffic cannot show up in the next, for
    // example in the request count checked by requestCarriesTheSignOn.
    m_world->resetServer();
}

// An empty expected id means the record leaves that id empty; an empty resCode means no refusal
// was recorded.
void TstHttpQueryCloudUser::replyTable_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("imFolderId");
    QTest::addColumn<QString>("rootId");
    QTest::addColumn<QString>("userId");
    // The service's refusal as the monitor record keeps it.
    QTest::addColumn<QString>("resCode");

    const QByteArray valid = R"({"code":0,"data":{"rootId":11,"imFolderId":22,"userId":33}})";
    QTest::newRow("ids") << 200 << valid << "22" << "11" << "33" << "";
    // Past 2^53 a double would round these.
    QTest::newRow("large ids") << 200
                               << QByteArray(R"({"code":0,"data":{"rootId":9007199254740993,"imFolderId":9223372036854775807,"userId":18446744073709551615}})")
                               << "9223372036854775807" << "9007199254740993" << "18446744073709551615" << "";
    // A zero rootId counts the same as the absent imFolderId: both come back empty.
    QTest::newRow("zero and absent") << 200 << QByteArray(R"({"code":0,"data":{"rootId":0,"userId":5}})") << "" << "" << "5" << "";
    // Numeric text keeps every digit, but "abc" and the text "0" both give an empty id.
    QTest::newRow("ids as text") << 200 << QByteArray(R"({"code":0,"data":{"rootId":"9007199254740993","imFolderId":"abc","userId":"0"}})")
                                 << "" << "9007199254740993" << "" << "";
    // Objects, arrays and a fractional number are not taken as ids.
    QTest::newRow("wrong-typed ids") << 200 << QByteArray(R"({"code":0,"data":{"rootId":{"a":1},"imFolderId":[2],"userId":1.5}})") << "" << "" << "" << "";
    // A nonzero code still fills the ids, and its value becomes the record's resCode.
    QTest::newRow("code not zero keeps ids") << 200 << QByteArray(R"({"code":7,"data":{"rootId":1,"imFolderId":2,"userId":3}})") << "2" << "1" << "3" << "7";
    // A code given as text is not recorded as a refusal, and the ids are still read.
    QTest::newRow("code as text") << 200 << QByteArray(R"({"code":"x","data":{"rootId":1,"imFolderId":2,"userId":3}})") << "2" << "1" << "3" << "";
    QTest::newRow("data not an object") << 200 << QByteArray(R"({"code":0,"data":"1"})") << "" << "" << "" << "";
    QTest::newRow("malformed") << 200 << QByteArray(R"({"code":0,"data":{"rootId":)") << "" << "" << "" << "";
    QTest::newRow("array root") << 200 << QByteArray(R"([{"data":{"rootId":1}}])") << "" << "" << "" << "";
    // Only an answer is read; the sign-on's end and other statuses give nothing.
    for (const int status : { 0, 302, 480, 490, 500 })
        QTest::addRow("status %d", status) << status << valid << "" << "" << "" << "";
}

void TstHttpQueryCloudUser::replyTable()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QString, imFolderId);
    QFETCH(QString, rootId);
    QFETCH(QString, userId);
    QFETCH(QString, resCode);

    m_world->server().setReply(QLatin1String(CloudUserPath), CHttpTestWorld::dispatchReply(status, body));
    CloudUserRun run;
    QCOMPARE(run.user.getImFolderId(), imFolderId);
    QCOMPARE(run.user.getRootId(), rootId);
    QCOMPARE(run.user.getUserId(), userId);
    // No row ever fills the spare text fields.
    QVERIFY(run.user.getSpareText1().isEmpty() && run.user.getSpareText2().isEmpty());
    // Exactly one monitor record per query, whatever the status.
    QCOMPARE(run.records.size(), 1);
    const HttpMonitorData record = run.records.first().first().value<HttpMonitorData>();
    QCOMPARE(CHttpTestWorld::recordStatus(record, status), QString::number(status));
    QCOMPARE(record.getResCode(), resCode);
    // Only a recorded refusal carries the raw reply body as its error string.
    if (!resCode.isEmpty())
        QCOMPARE(record.getErrorString(), QString::fromUtf8(body));
    // Freed on every path, the end of the sign-on included.
    QVERIFY(run.waitUntilGone());
}

void TstHttpQueryCloudUser::requestCarriesTheSignOn()
{
    // Set before the query so the request carries it as the imAuthId cookie.
    m_world->passport().setImAuthId(QStringLiteral("auth-9"));
    m_world->server().setReply(QLatin1String(CloudUserPath), CTestHttpServer::Reply::json(R"({"code":0})"));
    CloudUserRun run;
    // Waiting for the worker to go ensures the exchange has ended before the requests are read.
    QVERIFY(run.waitUntilGone());

    const QList<CTestHttpServer::Request> requests = m_world->server().requests(QLatin1String(CloudUserPath));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().method, QByteArray("GET"));
    QCOMPARE(requests.first().cookies().value("imAuthId"), QByteArray("auth-9"));
}

void TstHttpQueryCloudUser::silentServerGivesEmptyRecordAndFreesEverything()
{
    // An answer that would come long after the wait is over.
    CTestHttpServer::Reply late = CTestHttpServer::Reply::json(R"({"code":0,"data":{"rootId":1,"imFolderId":2,"userId":3}})");
    // Ten minutes, far past any wait the query makes.
    late.delayMs = 600000;
    m_world->server().setReply(QLatin1String(CloudUserPath), late);

    CloudUserRun run;
    // The query returns an empty record and writes no monitor record when it gives up.
    QVERIFY(run.user.getUserId().isEmpty());
    QVERIFY(run.user.getRootId().isEmpty());
    QCOMPARE(run.records.size(), 0);
    // The exchange was given up: the worker goes, and letting the server
    // answer now reaches nobody.
    QVERIFY(run.waitUntilGone());
    m_world->server().releaseStalls();
    // Confirms the one request did reach the server, so the empty record comes from the abandoned
    // exchange rather than from a request never sent.
    QVERIFY(m_world->server().waitForRequests(1, 20000));
}

ORVANE_TEST_GUILESS_MAIN(TstHttpQueryCloudUser)
#include "tst_httpqueryclouduser.moc"
