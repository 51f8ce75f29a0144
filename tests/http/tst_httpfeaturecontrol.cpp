/*
 * Drives HttpFeatureControl::getFeatureList against a local test server and checks what its done
 * signal reports. One CHttpTestWorld is started for the whole case, with the feature-list URL key
 * pointed at a fixed path, and init clears the server before every test function. Each test sets
 * the server's reply for that path, creates a heap worker and wraps it in a CHttpWorkerRun that
 * collects the signal's arguments and the monitor records. It then calls getFeatureList and waits
 * until the worker is gone before reading anything, so every check sees a finished exchange.
 */
#include "CHttpFixture.h"
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CTestRunner.h"
#include "HttpFeatureControl.h"

#include <QtTest>

#include <memory>

namespace {

using FeatureMap = QMap<QString, QString>;

// Server path that initTestCase points the feature-list URL key at. Every reply, request count and
// request lookup in these tests is keyed on it, so both uses must name the same path.
const char FeatureListPath[] = "/cauth/listCAuth";

// Builds an expected map from literal name/value pairs, decoding both as UTF-8. A repeated name
// keeps its later value, because QMap::insert replaces an existing key.
FeatureMap featureMap(std::initializer_list<std::pair<const char *, const char *>> entries)
{
    FeatureMap map;
    for (const auto &[name, value] : entries)
        map.insert(QString::fromUtf8(name), QString::fromUtf8(value));
    return map;
}

} // namespace

// The Qt test framework calls initTestCase once, init before each test function, and each *_data
// function to build the rows for the function of the same name.
class TstHttpFeatureControl : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void dispatch_data();
    void dispatch();
    void request();
    void auths_data();
    void auths();

private:
    // Created in initTestCase, after the metatypes are registered, and shared by every test
    // function and row.
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpFeatureControl::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    // The signal's map argument is read back with value<FeatureMap>(), so the type is registered
    // here before any worker runs.
    qRegisterMetaType<FeatureMap>();
    m_world = std::make_unique<CHttpTestWorld>();
    // A failed QVERIFY in initTestCase skips every test function, rather than letting each one hit
    // an unmapped URL.
    QVERIFY(m_world->start());
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/featurelist/theurl"), QLatin1String(FeatureListPath) } }));
}

void TstHttpFeatureControl::init()
{
    // Clears the previous test's replies and recorded requests, so requestCount and
    // requests().first() see only this test's traffic.
    m_world->resetServer();
}

void TstHttpFeatureControl::dispatch_data()
{
    // Each body is paired with a row-name prefix. addDispatchRows expands the pairs into rows that
    // dispatch reads as status, body, resultCount and success.
    const QList<QPair<const char *, QByteArray>> bodies{
        { "valid", R"({"code":0,"auths":{"VOIP":"0"}})" },
        { "malformed", R"({"code":0,"auths":{"VOIP":)" },
        // Each of these would make a conversion throw inside the reply slot.
        { "auths an array", R"({"code":0,"auths":["VOIP"]})" },
        { "auth an object", R"({"code":0,"auths":{"VOIP":{"on":1}}})" },
        { "code an object", R"({"code":{"v":0},"auths":{"VOIP":"0"}})" },
    };
    CHttpTestWorld::addDispatchRows(bodies);
}

void TstHttpFeatureControl::dispatch()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, resultCount);
    QFETCH(bool, success);

    // dispatchReply turns the row's status and body into the reply served on the feature-list
    // path.
    m_world->server().setReply(QLatin1String(FeatureListPath), CHttpTestWorld::dispatchReply(status, body));
    // Created with no parent and never deleted here: the run waits for the worker to go away by
    // itself.
    auto *worker = new HttpFeatureControl;
    CHttpWorkerRun run(worker, &HttpFeatureControl::signal_getFeatureListDone);
    worker->getFeatureList();
    // Every path ends with the worker gone, 480 included.
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), resultCount);
    // When one result is emitted, argument 0 is the success flag and argument 1 the map. The map
    // must be {VOIP: "0"} on success and empty on failure.
    if (resultCount == 1) {
        QCOMPARE(run.result(0).toBool(), success);
        QCOMPARE(run.result(1).value<FeatureMap>(), success ? featureMap({ { "VOIP", "0" } }) : FeatureMap());
    }
    // Every row gives exactly one monitor record, whatever the status. recordStatus reads that
    // record's status so it can be compared as text.
    QCOMPARE(run.records.size(), 1);
    QCOMPARE(CHttpTestWorld::recordStatus(run.record(), status), QString::number(status));
}

void TstHttpFeatureControl::request()
{
    // The worker must send this value as its imAuthId cookie.
    m_world->passport().setImAuthId(QStringLiteral("auth-feat"));
    m_world->server().setReply(QLatin1String(FeatureListPath), CTestHttpServer::Reply::json(R"({"code":0})"));
    auto *worker = new HttpFeatureControl;
    CHttpWorkerRun run(worker, &HttpFeatureControl::signal_getFeatureListDone);
    worker->getFeatureList();
    QVERIFY(run.waitUntilGone());

    // A single POST whose only query is dcType=pc. It carries a form content type but an empty
    // body.
    QCOMPARE(m_world->server().requestCount(QLatin1String(FeatureListPath)), 1);
    const CTestHttpServer::Request request = m_world->server().requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.query, QByteArray("dcType=pc"));
    QCOMPARE(request.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    QCOMPARE(request.cookies().value("imAuthId"), QByteArray("auth-feat"));
    QVERIFY(request.body.isEmpty());
    // A success with no auths at all: an empty map, which callers keep out
    // of the store.
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), true);
    QCOMPARE(run.result(1).value<FeatureMap>(), FeatureMap());
}

void TstHttpFeatureControl::auths_data()
{
    // Each row gives a reply body, the expected success flag and the exact map the worker keeps.
    // For example, a JSON number 2 must come back as the text "2", and a JSON null drops its name.
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<FeatureMap>("features");

    // Only the names the client acts on are kept, whatever their values.
    QTest::newRow("every known auth, unknown ones dropped")
        << httpFixture(QStringLiteral("switch/featurelist-full.json")) << true
        << featureMap({ { "WEIBO_TOPIC", "1" }, { "MUC_FILE_SIZE", "50" }, { "MUC_FILE_SHARE", "1" },
                        { "PAN_SIZE", "100" }, { "PAN", "1" }, { "ISERV", "1" }, { "IAPP", "1" }, { "VOIP", "0" },
                        { "VNC", "1" }, { "IAPPBOX", "1" }, { "TOPIC", "1" }, { "VIDEO", "1" }, { "BIU_MSG", "1" },
                        { "BBS", "1" }, { "SEND_BLESSINGS", "1" } });
    // Present means on: the store never looks at the value.
    QTest::newRow("a switch valued 0, false or empty is kept")
        << QByteArray(R"({"code":0,"auths":{"VOIP":"0","PAN":false,"BBS":""}})") << true
        << featureMap({ { "VOIP", "0" }, { "PAN", "false" }, { "BBS", "" } });
    QTest::newRow("numbers as their text")
        << QByteArray(R"({"code":0,"auths":{"MUC_FILE_SIZE":2,"PAN_SIZE":-7}})") << true
        << featureMap({ { "MUC_FILE_SIZE", "2" }, { "PAN_SIZE", "-7" } });
    QTest::newRow("a null auth is absent") << QByteArray(R"({"code":0,"auths":{"VOIP":null,"IAPP":"1"}})")
                                           << true << featureMap({ { "IAPP", "1" } });
    // A lower-case name and a name with a trailing space are both dropped. The result is an empty
    // map, yet the row still counts as a success.
    QTest::newRow("names match exactly") << QByteArray(R"({"code":0,"auths":{"voip":"1","VOIP ":"1"}})") << true
                                         << FeatureMap();
    QTest::newRow("code absent counts as 0") << QByteArray(R"({"auths":{"PAN":"1"}})") << true
                                             << featureMap({ { "PAN", "1" } });
    QTest::newRow("auths absent") << QByteArray(R"({"code":0})") << true << FeatureMap();
    QTest::newRow("code not 0") << QByteArray(R"({"code":500,"auths":{"PAN":"1"}})") << false << FeatureMap();
    // A code of another form is no answer, even when its text is "0".
    QTest::newRow("code 0 as text") << QByteArray(R"({"code":"0","auths":{"PAN":"1"}})") << false << FeatureMap();
    // A wrongly typed auths value fails the whole reply and keeps nothing.
    QTest::newRow("auths a text") << QByteArray(R"({"code":0,"auths":"PAN"})") << false << FeatureMap();
    // A single array entry fails the whole reply, so even the valid IAPP entry is not kept.
    QTest::newRow("auth an array") << QByteArray(R"({"code":0,"auths":{"IAPP":"1","PAN":[1]}})") << false
                                   << FeatureMap();
}

void TstHttpFeatureControl::auths()
{
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(FeatureMap, features);

    // No status is given, so the body alone decides each row's outcome.
    m_world->server().setReply(QLatin1String(FeatureListPath), CTestHttpServer::Reply::json(body));
    auto *worker = new HttpFeatureControl;
    CHttpWorkerRun run(worker, &HttpFeatureControl::signal_getFeatureListDone);
    worker->getFeatureList();
    QVERIFY(run.waitUntilGone());

    // Every row yields exactly one result, failures included.
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), success);
    QCOMPARE(run.result(1).value<FeatureMap>(), features);
}

ORVANE_TEST_GUILESS_MAIN(TstHttpFeatureControl)
#include "tst_httpfeaturecontrol.moc"
