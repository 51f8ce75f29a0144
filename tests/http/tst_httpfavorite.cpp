/*
 * Checks HttpFavorite's list, add and delete requests against a local test server: what each one
 * sends, how replies of each status and body shape are read, which finished signal arguments come
 * back, and what gets logged. Each test creates a worker with new, attaches a CHttpWorkerRun
 * before the call and waits until the worker is gone. It then reads the captured signal arguments
 * and failure records. The list timeout is set short wherever a held reply should trip it.
 */
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "HttpFavorite.h"

#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Local paths that initTestCase points the favourite URL settings at.
const char ListPath[] = "/fav/list";
const char AddPath[] = "/fav/add";
const char RemovePath[] = "/fav/remove";
// The page asked for, checked in the request body and expected back in the list signal.
const int PageNo = 3;
const int PageSize = 20;
// Beyond a double's exact integers: a code that went through one would change.
const qint64 LargeCode = Q_INT64_C(9007199254740993);
// Two minutes, far past any list timeout the tests set, so a held reply only answers after the
// worker has given up.
const int HoldMs = 120000;

// Codes in list order from a signal argument holding QList<FavoriteData>; an argument of any other
// type gives an empty list.
QList<qint64> favoriteCodes(const QVariant &list)
{
    QList<qint64> codes;
    for (const FavoriteData &favourite : list.value<QList<FavoriteData>>())
        codes << favourite.getFavoriteCode();
    return codes;
}

} // namespace

// Lets QList<qint64> serve as a QTest data column and a QCOMPARE operand in listEntries.
Q_DECLARE_METATYPE(QList<qint64>)

class TstHttpFavorite : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void listDispatch_data();
    void listDispatch();
    void listRequest_data();
    void listRequest();
    void listEntries_data();
    void listEntries();
    void listTimeoutReportsOnce();
    void addAndDelete_data();
    void addAndDelete();
    void addAndDeleteRequests();
    void failureLines_data();
    void failureLines();

private:
    // Started once and kept across tests; init resets its server before each one.
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpFavorite::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // Redirects the three favourite endpoints to the local paths; a failure here aborts the test
    // case.
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/favorite/getlisturl"), QLatin1String(ListPath) },
                                 { QStringLiteral("/favorite/addUrl"), QLatin1String(AddPath) },
                                 { QStringLiteral("/favorite/removeUrl"), QLatin1String(RemovePath) } }));
}

void TstHttpFavorite::init()
{
    m_world->resetServer();
}

void TstHttpFavorite::listDispatch_data()
{
    // Only the first body is a well-formed list; the others are malformed JSON, a total given as
    // text, and an object where an array belongs.
    const QList<QPair<const char *, QByteArray>> bodies{
        { "valid", R"({"totalCount":7,"favoriteList":[{"favoriteCode":5,"favoriteType":"webMessage"}]})" },
        { "malformed", R"({"totalCount":7,"favoriteList":[)" },
        { "text total", R"({"totalCount":"7","favoriteList":[]})" },
        // Walking it would take its members for entries.
        { "object list", R"({"totalCount":7,"favoriteList":{"a":{"favoriteType":"webMessage"}}})" },
    };
    // Expands these bodies into rows with the status, body, resultCount and success columns that
    // listDispatch fetches.
    CHttpTestWorld::addDispatchRows(bodies);
}

void TstHttpFavorite::listDispatch()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, resultCount);
    QFETCH(bool, success);

    m_world->server().setReply(QLatin1String(ListPath), CHttpTestWorld::dispatchReply(status, body));
    auto *worker = new HttpFavorite;
    CHttpWorkerRun run(worker, &HttpFavorite::signal_getFavoriteListFinished);
    worker->getFavoriteList(PageNo, PageSize, QString());
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), resultCount);
    // Some statuses give no emission at all, so the argument checks apply only when one came.
    if (resultCount == 1) {
        QCOMPARE(run.result(0).toBool(), success);
        // The page asked for comes back on failure too.
        QCOMPARE(run.result(1).toInt(), PageNo);
        QCOMPARE(run.result(2).toInt(), PageSize);
        // A failure reports a total of 0 and no entries, whatever the body held.
        QCOMPARE(run.result(3).toInt(), success ? 7 : 0);
        QCOMPARE(favoriteCodes(run.result(4)), success ? QList<qint64>{ 5 } : QList<qint64>());
    }
    // Every row leaves exactly one record, whether or not a signal came, and that record must show
    // the row's status as text.
    QCOMPARE(run.records.size(), 1);
    QCOMPARE(CHttpTestWorld::recordStatus(run.record(), status), QString::number(status));
}

void TstHttpFavorite::listRequest_data()
{
    QTest::addColumn<QString>("searchText");
    QTest::addColumn<QByteArray>("body");

    // Form body expected for page 3 of size 20. searchText is appended only when non-empty and is
    // percent-encoded as UTF-8, with a space as %20 and "+" as %2B, so "a&b=c d+e" cannot split
    // into extra fields.
    const QByteArray page = "pageNo=3&pageSize=20&version=20160930";
    QTest::newRow("no search text") << QString() << page;
    QTest::newRow("reserved characters") << QStringLiteral("a&b=c d+e") << page + "&searchText=a%26b%3Dc%20d%2Be";
    QTest::newRow("Chinese") << QStringLiteral("收藏") << page + "&searchText=%E6%94%B6%E8%97%8F";
}

void TstHttpFavorite::listRequest()
{
    QFETCH(QString, searchText);
    QFETCH(QByteArray, body);

    // The auth id set on the passport must travel as the imAuthId cookie of the request.
    m_world->passport().setImAuthId(QStringLiteral("auth-fav"));
    m_world->server().setReply(QLatin1String(ListPath), CTestHttpServer::Reply::json(R"({"totalCount":0})"));
    auto *worker = new HttpFavorite;
    CHttpWorkerRun run(worker, &HttpFavorite::signal_getFavoriteListFinished);
    worker->getFavoriteList(PageNo, PageSize, searchText);
    QVERIFY(run.waitUntilGone());

    QCOMPARE(m_world->server().requestCount(QLatin1String(ListPath)), 1);
    const CTestHttpServer::Request request = m_world->server().requests().first();
    QCOMPARE(request.method, QByteArray("POST"));
    QCOMPARE(request.cookies().value("imAuthId"), QByteArray("auth-fav"));
    QCOMPARE(request.body, body);
    // Decoding the body's field must give back the exact text.
    if (!searchText.isEmpty())
        QCOMPARE(request.formValue(QStringLiteral("searchText")), searchText);
}

void TstHttpFavorite::listEntries_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<qint64>>("codes");

    // Entries with no favoriteType, with an empty one, or that are not objects are dropped, while
    // totalCount passes through as sent, so the total and the entry count can differ: 4 against 1
    // here.
    QTest::newRow("entries without a kind dropped")
        << QByteArray(R"({"totalCount":4,"favoriteList":[{"favoriteCode":1,"favoriteType":"chatMessage"},
                         {"favoriteCode":2},{"favoriteCode":3,"favoriteType":""},5]})")
        << 4 << QList<qint64>{ 1 };
    QTest::newRow("unknown kind kept")
        << QByteArray(R"({"totalCount":1,"favoriteList":[{"favoriteCode":8,"favoriteType":"laterKind"}]})") << 1
        << QList<qint64>{ 8 };
    QTest::newRow("list absent") << QByteArray(R"({"totalCount":5})") << 5 << QList<qint64>();
    QTest::newRow("list empty") << QByteArray(R"({"totalCount":0,"favoriteList":[]})") << 0 << QList<qint64>();
    // The code must arrive as qint64 without passing through a double, which would turn it into
    // 9007199254740992.
    QTest::newRow("large code exact")
        << QByteArray(R"({"totalCount":1,"favoriteList":[{"favoriteCode":9007199254740993,"favoriteType":"webMessage"}]})")
        << 1 << QList<qint64>{ LargeCode };
}

void TstHttpFavorite::listEntries()
{
    QFETCH(QByteArray, body);
    QFETCH(int, total);
    QFETCH(QList<qint64>, codes);

    m_world->server().setReply(QLatin1String(ListPath), CTestHttpServer::Reply::json(body));
    auto *worker = new HttpFavorite;
    CHttpWorkerRun run(worker, &HttpFavorite::signal_getFavoriteListFinished);
    worker->getFavoriteList(PageNo, PageSize, QString());
    QVERIFY(run.waitUntilGone());

    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), true);
    QCOMPARE(run.result(3).toInt(), total);
    QCOMPARE(favoriteCodes(run.result(4)), codes);
}

void TstHttpFavorite::listTimeoutReportsOnce()
{
    // The reply is held for HoldMs while the worker's list timeout below is 100 ms, so the timeout
    // fires first.
    m_world->server().setReply(QLatin1String(ListPath), CTestHttpServer::Reply::delayed(HoldMs));
    auto *worker = new HttpFavorite;
    worker->setListTimeout(100);
    CHttpWorkerRun run(worker, &HttpFavorite::signal_getFavoriteListFinished);
    worker->getFavoriteList(PageNo, PageSize, QStringLiteral("x"));
    QVERIFY(run.waitUntilGone());
    // The held reply answering now reaches nobody.
    m_world->server().releaseStalls();

    // One failure emission carrying the page asked for, and one record with error code 103 and the
    // time-out text.
    QCOMPARE(run.results.size(), 1);
    QCOMPARE(run.result(0).toBool(), false);
    QCOMPARE(run.result(1).toInt(), PageNo);
    QCOMPARE(run.result(2).toInt(), PageSize);
    QCOMPARE(run.records.size(), 1);
    QCOMPARE(run.record().getErrorCode(), QStringLiteral("103"));
    QCOMPARE(run.record().getErrorString(), QStringLiteral("Http请求超时!"));
}

void TstHttpFavorite::addAndDelete_data()
{
    QTest::addColumn<bool>("isAdd");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("resultCount");
    QTest::addColumn<bool>("success");

    // Add takes code 1 (already saved) as success; delete does not.
    struct Row
    {
        const char *name;
        int status;
        QByteArray body;
        int resultCount;
        bool addSuccess;
        bool deleteSuccess;
    };
    // Each row yields an add test and a delete test. "code absent" counts as success for both,
    // while a text "0", malformed JSON, a dropped connection and statuses 302 and 500 fail both.
    // Status 480 sends no signal at all yet still leaves a record.
    const QList<Row> rows{
        { "code 0", 200, R"({"code":0})", 1, true, true },
        { "code 1", 200, R"({"code":1})", 1, true, false },
        { "code 2", 200, R"({"code":2})", 1, false, false },
        { "code absent", 200, "{}", 1, true, true },
        { "code as text", 200, R"({"code":"0"})", 1, false, false },
        { "malformed", 200, R"({"code":)", 1, false, false },
        { "dropped", 0, "", 1, false, false },
        { "302", 302, R"({"code":0})", 1, false, false },
        { "500", 500, R"({"code":0})", 1, false, false },
        { "480", 480, R"({"code":0})", 0, false, false },
    };
    for (const Row &row : rows) {
        QTest::addRow("add, %s", row.name) << true << row.status << row.body << row.resultCount << row.addSuccess;
        QTest::addRow("delete, %s", row.name) << false << row.status << row.body << row.resultCount
                                              << row.deleteSuccess;
    }
}

void TstHttpFavorite::addAndDelete()
{
    QFETCH(bool, isAdd);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, resultCount);
    QFETCH(bool, success);

    // The reply is set only on the path of the operation under test.
    m_world->server().setReply(QLatin1String(isAdd ? AddPath : RemovePath), CHttpTestWorld::dispatchReply(status, body));
    auto *worker = new HttpFavorite;
    std::unique_ptr<CHttpWorkerRun> run;
    if (isAdd) {
        run = std::make_unique<CHttpWorkerRun>(worker, &HttpFavorite::signal_addFavoriteFinished);
        // An empty FavoriteData is enough, because the reply alone decides the outcome.
        worker->addFavorite(FavoriteData());
    } else {
        run = std::make_unique<CHttpWorkerRun>(worker, &HttpFavorite::signal_deleteFavoriteFinished);
        worker->deleteFavorite(LargeCode);
    }
    QVERIFY(run->waitUntilGone());

    QCOMPARE(run->results.size(), resultCount);
    if (resultCount == 1) {
        QCOMPARE(run->result(0).toBool(), success);
        // The delete signal hands back the code it was given, checked at full 64-bit precision.
        if (!isAdd)
            QCOMPARE(run->result(1).toLongLong(), LargeCode);
    }
    // Every row leaves exactly one record, including the row with no emission.
    QCOMPARE(run->records.size(), 1);
}

void TstHttpFavorite::addAndDeleteRequests()
{
    // One default reply serves both paths, so both workers can run at once against the same
    // server.
    m_world->server().setDefaultReply(CTestHttpServer::Reply::json(R"({"code":0})"));
    FavoriteWebContent web;
    // A title with "&" and quotes and a link with a query string check that the JSON goes out as a
    // single form value.
    web.setTitle(QStringLiteral("标题 & \"quotes\""));
    web.setHlk(QStringLiteral("https://example.com/a?b=1&c=2"));
    FavoriteData favourite;
    favourite.setFavoriteType(FavoriteData::kWebMessage);
    favourite.setWebMessage(web);

    auto *adder = new HttpFavorite;
    CHttpWorkerRun added(adder, &HttpFavorite::signal_addFavoriteFinished);
    adder->addFavorite(favourite);
    auto *remover = new HttpFavorite;
    CHttpWorkerRun removed(remover, &HttpFavorite::signal_deleteFavoriteFinished);
    remover->deleteFavorite(LargeCode);
    QVERIFY(added.waitUntilGone());
    QVERIFY(removed.waitUntilGone());

    const QList<CTestHttpServer::Request> adds = m_world->server().requests(QLatin1String(AddPath));
    QCOMPARE(adds.size(), 1);
    const QList<QPair<QString, QString>> fields = adds.first().formFields();
    // Exactly one form field: an unescaped "&" inside the JSON would have split it into more.
    QCOMPARE(fields.size(), 1);
    QCOMPARE(fields.first().first, QStringLiteral("favoriteJson"));
    // The whole JSON text arrives as one value, however many "&" it holds.
    QCOMPARE(fields.first().second, favourite.toJson());

    const QList<CTestHttpServer::Request> removes = m_world->server().requests(QLatin1String(RemovePath));
    QCOMPARE(removes.size(), 1);
    // The code is written as its exact decimal digits, not by way of a double.
    QCOMPARE(removes.first().body, QByteArray("favoriteCode=9007199254740993"));
}

void TstHttpFavorite::failureLines_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QString>("line");

    // A status of -1 in a row stands for a held reply that trips the list time-out, not for an
    // answer.
    QTest::newRow("list") << "list" << 500 << "HttpFavorite::slot_getFavoriteListFinished ERROR,获取收藏列表失败,statusCode=500";
    QTest::newRow("list time-out") << "list" << -1 << "HttpFavorite::slot_getFavoriteListTimeOut(),请求收藏列表超时.";
    QTest::newRow("add") << "add" << 490 << "HttpFavorite::slot_addFavoriteFinished ERROR,添加收藏失败，http返回码为490";
    QTest::newRow("delete") << "delete" << 0 << "HttpFavorite::slot_deleteFavoriteFinished ERROR,删除收藏失败，http返回码为0";
}

void TstHttpFavorite::failureLines()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QString, line);

    // Set as the passport's auth id; no captured log line may contain it.
    const QByteArray secret = "auth-secret-4711";
    m_world->passport().setImAuthId(QString::fromLatin1(secret));
    // Rows with a negative status get a reply held far past the 100 ms list timeout.
    m_world->server().setDefaultReply(status < 0 ? CTestHttpServer::Reply::delayed(HoldMs) : CHttpTestWorld::dispatchReply(status, "{}"));
    // Kept so the global data in use before the log scope can be set back afterwards.
    CGlobalData *const world = CGlobalData::instance();
    QStringList lines;
    {
        // The log lives only for this block, and its data is pointed at the test world's passport
        // while lines are captured.
        CTestLog log;
        log.data().setPassportLoginServer(&m_world->passport());
        auto *worker = new HttpFavorite;
        worker->setListTimeout(100);
        // No run is attached here, so completion is seen through the QPointer turning null once
        // the worker is destroyed.
        const QPointer<HttpFavorite> guard(worker);
        if (operation == QLatin1String("list"))
            worker->getFavoriteList(PageNo, PageSize, QString());
        else if (operation == QLatin1String("add"))
            worker->addFavorite(FavoriteData());
        else
            worker->deleteFavorite(1);
        // Waits up to 20 s for the worker to be destroyed before the log lines are taken.
        QVERIFY(QTest::qWaitFor([&guard] { return guard.isNull(); }, 20000));
        lines = log.finishLines();
    }
    // Restores the global instance that was in use before the log scope.
    CGlobalData::setInstance(world);

    // A logged line may carry text before the message, so only its ending is matched.
    const auto endsWithLine = [&line](const QString &logged) { return logged.endsWith(line); };
    QVERIFY2(std::any_of(lines.cbegin(), lines.cend(), endsWithLine), qPrintable(lines.join(QLatin1Char('\n'))));
    // With all lines joined, the secret must appear nowhere.
    QVERIFY(!lines.join(QLatin1Char('\n')).contains(QString::fromLatin1(secret)));
}

ORVANE_TEST_GUILESS_MAIN(TstHttpFavorite)
#include "tst_httpfavorite.moc"
