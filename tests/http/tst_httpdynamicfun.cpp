/*
 * Drives each operation of the HttpDynamicFun worker against a local test server from tables,
 * checking what each one posts and what its finished signal carries back. feedOperations describes
 * every operation once: its URL key, its path on the server, how to start it with standardRequest,
 * and which signal ends it. feedOperation finds an entry by name for the data-driven slots.
 * startFeed builds a fresh worker for each run, attaches the result watcher and the black-list and
 * authority spies before starting the call, and hands them back in a FeedRun. initTestCase points
 * every URL key at the test server once, and init resets the server before each row; each test
 * then sets a reply, starts a feed, waits with waitUntilGone and compares results, records and the
 * requests the server saw.
 */
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"
#include "HttpDynamicFun.h"

#include <QSettings>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// The tag every tagged operation is started with; rows expect this same number back in the
// argument named by tagArgument, or in signal_inblack.
const int Tag = 42;
// How long a delayed reply is held back, far longer than ShortTimeoutMs, so in a time-out row the
// session's time-out always fires before any answer arrives.
const int HoldMs = 120000;
// The session's time-out where a row waits for it to pass, and where a row
// waits for an answer: a loaded machine must not turn an answer into a
// time-out.
const int ShortTimeoutMs = 150;
const int AnswerTimeoutMs = 20000;

using Start = std::function<void(HttpDynamicFun *, const DynamicRequestData &)>;
using Watch = std::function<std::unique_ptr<CHttpWorkerRun>(HttpDynamicFun *)>;

// Turns a pointer to one of the worker's finished signals into a Watch, so each table entry can
// name its signal while the run object is built only once a worker exists.
template<typename Signal>
Watch watching(Signal signal)
{
    // The lambda captures the member pointer by value, so the Watch stays usable after watching
    // returns and can be called once per fresh worker.
    return [signal](HttpDynamicFun *worker) { return std::make_unique<CHttpWorkerRun>(worker, signal); };
}

// One operation of the worker as the tables drive it: where it posts, how
// it is started with the standard request, what its result carries back
// and what it sends.
struct FeedOperation
{
    // Names the worker method; used for lookup in feedOperation, as the QTest row name and as the
    // last part of the server path.
    const char *name;
    // The URL setting key that initTestCase redirects to this entry's path on the test server.
    const char *key;
    // Builds the CHttpWorkerRun that records the emissions of this operation's finished signal for
    // one worker.
    Watch watch;
    // Calls the worker method with the given request and, where the method takes one, with Tag.
    Start start;
    // The argument that echoes the caller's tag; -1 for none.
    int tagArgument;
    // Arguments that echo what the request named, in every outcome.
    QList<QPair<int, QVariant>> echoes;
    // Whether a reply with the "black list" body makes the worker emit signal_inblack instead of
    // its finished signal; when false, that body yields an ordinary failed result whose record
    // keeps the code as text.
    bool checksBlackList;
    // Whether a code of 0 with no "data" object still counts as success for this operation.
    bool succeedsWithoutData;
    // The exact form body expected for standardRequest, compared byte for byte in requests(); an
    // empty string means an empty body.
    QByteArray body;
    // Whether the request must carry the clientType header with the value WINDOWS; when false the
    // header must be absent.
    bool sendsClientType;

    // For example, the name "getDynamic" gives "/feed/getDynamic", so every operation has its own
    // path and its own request count.
    QString path() const { return QStringLiteral("/feed/") + QLatin1String(name); }
};

// Every field gets a distinct value, so a body or an echoed argument shows which field fed it. For
// example, commentDynamic sends uid=u-3 from commentUid and replyNick=Ann from nick, while
// getDynamic sends uidReq=u-1 from statusUid.
DynamicRequestData standardRequest()
{
    DynamicRequestData data;
    data.setRequestId(QStringLiteral("item-7"));
    data.setStatusId(QStringLiteral("st-1"));
    data.setStatusUid(QStringLiteral("u-1"));
    data.setUid(QStringLiteral("u-2"));
    data.setNick(QStringLiteral("Ann"));
    data.setStatusNick(QStringLiteral("Cre"));
    data.setCommentUid(QStringLiteral("u-3"));
    data.setCommentNick(QStringLiteral("Com"));
    data.setContent(QStringLiteral("Hi"));
    data.setReplyCmtId(QStringLiteral("c-3"));
    data.setTopicId(QStringLiteral("t-4"));
    data.setStatusIds(QStringLiteral("st-1:u-1"));
    data.setCount(QStringLiteral("20"));
    data.setOffset(QStringLiteral("0"));
    return data;
}

// Each entry lists, in order: name, key, watch, start, tagArgument, echoes, checksBlackList,
// succeedsWithoutData, body and sendsClientType.
const QList<FeedOperation> &feedOperations()
{
    using W = HttpDynamicFun;
    using D = DynamicRequestData;
    // Built once and kept for the program's life, so the references feedOperation returns stay
    // valid across rows. Entries with tagArgument -1 are started without Tag, so a black-listed
    // answer for them is expected to carry 0.
    static const QList<FeedOperation> operations{
        { "getDynamic", "/dynamic/getdynamic", watching(&W::signal_getDynamicDone),
          [](W *w, const D &d) { w->getDynamic(d, Tag); }, 3, { { 1, "u-1" } }, true, false,
          "nickNum=20&topicId=t-4&count=20&uidReq=u-1&withComments=true&isForum=false", false },
        { "getDynamicById", "/dynamic/showbyid", watching(&W::signal_getDynamicByIdDone),
          [](W *w, const D &d) { w->getDynamicById(d, Tag); }, 1, {}, false, false,
          "statusId=st-1&statusUid=u-1&count=20&isForum=false", false },
        { "getHomeTimeline", "/dynamic/homeTimeline", watching(&W::signal_getHomeTimelineFinished),
          [](W *w, const D &d) { w->getHomeTimeline(d, false, Tag); }, 1, {}, true, false,
          "count=20&withComments=true&isForum=false", false },
        { "getSquareList", "/dynamic/getSquareList", watching(&W::signal_getSquareListFinished),
          [](W *w, const D &d) { w->getSquareList(d, true, Tag); }, 1, {}, true, false,
          "withComments=true&autoFresh=true&count=20&isForum=false", false },
        { "getHotStatus", "/dynamic/getHotStatus", watching(&W::signal_getHotStatusDone),
          [](W *w, const D &d) { w->getHotStatus(d, Tag); }, 1, {}, true, true,
          "offset=0&count=20&withComments=true&isForum=false", false },
        { "getLatestStatusId", "/dynamic/getLatestStatusId", watching(&W::signal_getLatestStatusIdDone),
          [](W *w, const D &) { w->getLatestStatusId(true, Tag); }, 1, {}, true, true, "isForum=true", false },
        { "getForumEssenseStatus", "/dynamic/getForumEssenseStatus",
          watching(&W::signal_getForumEssenseStatusFinished), [](W *w, const D &d) { w->getForumEssenseStatus(d); },
          -1, {}, true, false, "offset=0&count=20", false },
        { "publishDynamic", "/dynamic/publishdynamic", watching(&W::signal_publishDynamicDone),
          [](W *w, const D &d) { w->publishDynamic(d, Tag); }, 2, {}, false, false,
          "nick=Ann&topicId=t-4&content=Hi", true },
        { "deleteDynamic", "/dynamic/deletedynamic", watching(&W::signal_deleteDynamicDone),
          [](W *w, const D &d) { w->deleteDynamic(d, Tag); }, 2, { { 1, "st-1" } }, false, true,
          "statusUid=u-1&statusId=st-1", false },
        { "updateDynamic", "/dynamic/updatecommentcount", watching(&W::signal_updateDynamicDone),
          [](W *w, const D &d) { w->updateDynamic(d, Tag); }, 2, { { 1, "item-7" } }, false, false,
          "statusIds=st-1%3Au-1&nickNum=20", false },
        { "commentDynamic", "/dynamic/commentdynamic", watching(&W::signal_commentDynamicDone),
          [](W *w, const D &d) { w->commentDynamic(d, Tag); }, 2, { { 3, "item-7" }, { 4, "st-1" } }, false, false,
          "statusId=st-1&statusUid=u-1&uid=u-3&nick=Com&replyCMTId=c-3&replyNick=Ann&comment=Hi", true },
        { "deleteComment", "/dynamic/deletecomment", watching(&W::signal_deleteCommentDone),
          [](W *w, const D &d) { w->deleteComment(d, Tag); }, 4, { { 2, "st-1" }, { 3, "item-7" } }, false, true,
          "statusUid=u-1&statusId=st-1&cmtId=c-3", false },
        { "praiseDynamic", "/dynamic/praisedynamic", watching(&W::signal_praiseDynamicDone),
          [](W *w, const D &d) { w->praiseDynamic(d, Tag); }, 4, { { 2, "item-7" }, { 3, "st-1" } }, false, true,
          "statusId=st-1&praiseNick=Ann&bePraiseUid=u-1&bePraiseNick=Cre", true },
        { "cancelPraise", "/dynamic/cancelpraise", watching(&W::signal_cancelPraiseDone),
          [](W *w, const D &d) { w->cancelPraise(d, Tag); }, 4, { { 2, "item-7" }, { 3, "st-1" } }, false, true,
          "statusId=st-1&statusUid=u-1", false },
        { "getCommentContent", "/dynamic/getcommentcontent", watching(&W::signal_getCommentContentDone),
          [](W *w, const D &d) { w->getCommentContent(d, Tag); }, 3,
          { { 1, "item-7" }, { 2, "st-1" }, { 4, "u-1" } }, false, false, "statusUid=u-1&statusId=st-1&count=20",
          false },
        { "getNoticeCount", "/dynamic/getnoticecount", watching(&W::signal_getNoticeCountDone),
          [](W *w, const D &) { w->getNoticeCount(Tag); }, 2, {}, false, false, "", false },
        { "clearNotice", "/dynamic/clearnotice", watching(&W::signal_clearNoticeDone),
          [](W *w, const D &d) { w->clearNotice(d, Tag); }, 1, {}, false, true, "", false },
        { "getNoticeContent", "/dynamic/getnoticecontent", watching(&W::signal_getNoticeContentDone),
          [](W *w, const D &d) { w->getNoticeContent(d, Tag); }, 1, {}, true, false, "count=20&isForum=false",
          false },
        { "getTopicClassifyList", "/dynamic/getclasslist", watching(&W::signal_getTopicClassDone),
          [](W *w, const D &) { w->getTopicClassifyList(false, Tag); }, 1, {}, false, false, "needTopic=false",
          false },
        { "getTopicListById", "/dynamic/gettopiclistbyid", watching(&W::signal_getTopicListByIdDone),
          [](W *w, const D &d) { w->getTopicListById(d, QStringLiteral("c-5"), Tag); }, 2, { { 1, "c-5" } }, false,
          false, "classifyId=c-5&count=20", false },
        { "searchTopic", "/dynamic/searchtopic", watching(&W::signal_searchTopicDone),
          [](W *w, const D &d) { w->searchTopic(d, QStringLiteral("a b&中"), Tag); }, 1, {}, false, false,
          "keys=a%20b%26%E4%B8%AD&count=20&isForum=false", false },
        { "getLatestTopic", "/dynamic/latesttopic", watching(&W::signal_getLatestTopicDone),
          [](W *w, const D &) { w->getLatestTopic(false, Tag); }, 1, {}, false, true, "isForum=false", false },
        { "getHotTopics", "/dynamic/getHotTopics", watching(&W::signal_getHotTopicsDone),
          [](W *w, const D &d) { w->getHotTopics(d, Tag); }, 1, {}, true, false, "count=20", false },
        { "setForumTop", "/dynamic/setForumTop", watching(&W::signal_setForumTopFinished),
          [](W *w, const D &) { w->setForumTop(QStringLiteral("77"), 1, QStringLiteral("5"), 0); }, -1,
          { { 1, 1 }, { 2, "77" } }, false, true, "statusId=77&top=1&topicId=5&timeLimit=0", false },
        { "setForumEssense", "/dynamic/setForumEssense", watching(&W::signal_setForumEssenseFinished),
          [](W *w, const D &) { w->setForumEssense(QStringLiteral("77"), 2); }, -1, { { 1, "77" }, { 2, 2 } }, false,
          true, "statusId=77&essense=2", false },
        { "addForumBlackList", "/dynamic/addForumBlackList", watching(&W::signal_addForumBlackListFinished),
          [](W *w, const D &) { w->addForumBlackList(QStringLiteral("a&b"), 30); }, -1, {}, false, true,
          "statusId=a%26b&timeLimit=30", false },
        { "queryForumAdmin", "/dynamic/queryForumAdmin", watching(&W::signal_queryForumAdminFinished),
          [](W *w, const D &) { w->queryForumAdmin(); }, -1, {}, false, false, "", false },
    };
    return operations;
}

// A linear search by name over the table.
const FeedOperation &feedOperation(const QString &name)
{
    for (const FeedOperation &operation : feedOperations()) {
        if (name == QLatin1String(operation.name))
            return operation;
    }
    // An unknown name is a broken test table, so the run aborts here instead of carrying on with
    // the wrong operation.
    qFatal("no operation %s", qPrintable(name));
    // Never reached after qFatal; it only gives the function a value to return.
    return feedOperations().first();
}

// One run of an operation, started on a fresh worker and watched to its end.
struct FeedRun
{
    // Records the finished signal's arguments and the record of the exchange for this run.
    std::unique_ptr<CHttpWorkerRun> run;
    // Counts signal_inblack emissions; outcomes expects at most one, and only in black-list rows.
    std::unique_ptr<QSignalSpy> inBlack;
    // Counts signal_UserAuthorityError emissions; outcomes expects one only for HTTP status 490.
    std::unique_ptr<QSignalSpy> authority;
};

// Defaults to the standard request and the long answer time-out; time-out rows pass ShortTimeoutMs
// instead.
FeedRun startFeed(const FeedOperation &operation, const DynamicRequestData &data = standardRequest(),
                  int timeoutMs = AnswerTimeoutMs)
{
    // A fresh worker for every run, so no session or time-out setting carries over between rows.
    auto *worker = new HttpDynamicFun(nullptr, nullptr);
    // Set before the call starts, so the request already uses this time-out.
    worker->setSessionTimeout(timeoutMs);
    FeedRun feed;
    // The watcher and both spies are attached before start is called; in the reverse order, an
    // answer emitted right away could be missed.
    feed.run = operation.watch(worker);
    feed.inBlack = std::make_unique<QSignalSpy>(worker, &HttpDynamicFun::signal_inblack);
    feed.authority = std::make_unique<QSignalSpy>(worker, &HttpDynamicFun::signal_UserAuthorityError);
    operation.start(worker, data);
    return feed;
}

} // namespace

// Runs the data-driven slots below against one CHttpTestWorld shared by all rows.
class TstHttpDynamicFun : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void outcomes_data();
    void outcomes();
    void requests_data();
    void requests();
    void ownerListId_data();
    void ownerListId();
    void publishRequests_data();
    void publishRequests();
    void publishCodes_data();
    void publishCodes();
    void commentCodes_data();
    void commentCodes();
    void praiseAnswers();
    void deleteDynamicAnswers();
    void unsentRequestsFail_data();
    void unsentRequestsFail();
    void smallAnswers_data();
    void smallAnswers();

private:
    // Created in initTestCase and kept for the whole run, so the URL redirection is done only
    // once.
    std::unique_ptr<CHttpTestWorld> m_world;
};

// Types are registered first so the watcher and the spies can hold the custom argument types. Then
// each operation's key is pointed at its own path, which lets every test count requests per path.
void TstHttpDynamicFun::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    QMap<QString, QString> urls;
    for (const FeedOperation &operation : feedOperations())
        urls.insert(QLatin1String(operation.key), operation.path());
    QVERIFY(m_world->pointUrls(urls));
}

// Runs before every row, so earlier rows' replies and requests do not leak in; the checks for
// exactly one request on a path depend on this.
void TstHttpDynamicFun::init()
{
    m_world->resetServer();
}

// Builds 17 rows for each of the 27 operations (11 bodies with status 200 plus 6 other statuses),
// 459 rows in all.
void TstHttpDynamicFun::outcomes_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<bool>("success");
    QTest::addColumn<bool>("inBlack");
    QTest::addColumn<QString>("resCode");

    // Also the body of every non-200 row, so those rows fail on the status alone.
    const QByteArray valid = R"({"code":0,"data":{}})";
    struct Body
    {
        const char *name;
        QByteArray body;
    };
    // Only "valid" and "code 0.0" always succeed; a numeric code equal to 0 passes, while "0"
    // given as text, 0.5, a missing code, malformed JSON, an empty body and an array root all
    // fail.
    const QList<Body> bodies{
        { "valid", valid },
        { "code 0.0", R"({"code":0.0,"data":{}})" },
        { "no data", R"({"code":0})" },
        { "black list", R"({"code":1024,"data":{}})" },
        { "refused", R"({"code":7,"data":{}})" },
        { "code as text", R"({"code":"0","data":{}})" },
        { "fractional code", R"({"code":0.5,"data":{}})" },
        { "code missing", R"({"data":{}})" },
        { "malformed", R"({"code":0,"data":)" },
        { "empty body", "" },
        { "array root", "[0]" },
    };
    // The expectations are derived from the entry's flags instead of being written out per row.
    for (const FeedOperation &op : feedOperations()) {
        for (const Body &body : bodies) {
            const QByteArray name = body.name;
            const bool blackListed = name == "black list";
            // For example, "no data" succeeds for getHotStatus, which has succeedsWithoutData set,
            // but fails for getDynamic.
            const bool success = name == "valid" || name == "code 0.0" || (name == "no data" && op.succeedsWithoutData);
            // For example, "black list" gives inBlack for getDynamic, but not for deleteDynamic,
            // whose flag is false.
            const bool inBlack = blackListed && op.checksBlackList;
            // The record keeps the service's code as text only for "refused" ("7") and for a
            // black-list body the operation does not handle itself ("1024"); for deleteDynamic
            // that row expects "1024", and for getDynamic an empty code.
            const QString resCode = name == "refused" ? "7" : (blackListed && !inBlack ? "1024" : "");
            // Row names such as "getDynamic, 200, valid" or "getDynamic, 500" keep each of the 459
            // rows apart in the test output.
            QTest::addRow("%s, 200, %s", op.name, body.name)
                << op.name << 200 << body.body << success << inBlack << resCode;
        }
        // -1: no answer within the session's time-out.
        for (const int status : { 0, 302, 480, 490, 500, -1 })
            QTest::addRow("%s, %d", op.name, status) << op.name << status << valid << false << false << QString();
    }
}

void TstHttpDynamicFun::outcomes()
{
    QFETCH(QString, operation);
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(bool, success);
    QFETCH(bool, inBlack);
    QFETCH(QString, resCode);

    const FeedOperation &op = feedOperation(operation);
    // A negative status stands for a reply held back for HoldMs; any other status is answered at
    // once with that status and body.
    m_world->server().setReply(op.path(), status < 0 ? CTestHttpServer::Reply::delayed(HoldMs)
                                                     : CHttpTestWorld::dispatchReply(status, body));
    // The short time-out only in the held-back row, so the worker gives up long before HoldMs; the
    // other rows get the long one, so a slow machine cannot turn an answer into a time-out.
    FeedRun feed = startFeed(op, standardRequest(), status < 0 ? ShortTimeoutMs : AnswerTimeoutMs);
    // Must pass before any count is read, so every count reflects a finished run.
    QVERIFY(feed.run->waitUntilGone());
    // Lets go of the held-back reply only after the run has finished, so the late answer cannot
    // reach the worker in time.
    m_world->server().releaseStalls();
    // Handles pending events before counting, so a late or second emission would show up in the
    // checks below.
    QCoreApplication::processEvents();

    // Exactly one answer: the black list, or the result.
    QCOMPARE(feed.inBlack->size(), inBlack ? 1 : 0);
    // A black-listed answer replaces the finished signal, so exactly one of the two counts is 1.
    QCOMPARE(feed.run->results.size(), inBlack ? 0 : 1);
    // Only status 490 raises the authority error, and its first argument carries the status as the
    // text "490".
    QCOMPARE(feed.authority->size(), status == 490 ? 1 : 0);
    if (status == 490)
        QCOMPARE(feed.authority->first().first().toString(), QStringLiteral("490"));
    if (inBlack)
        QCOMPARE(feed.inBlack->first().first().toInt(), op.tagArgument < 0 ? 0 : Tag);
    else {
        // The first argument of every finished signal is the success flag.
        QCOMPARE(feed.run->result(0).toBool(), success);
        // Operations started without a tag are not checked for one.
        if (op.tagArgument >= 0)
            QCOMPARE(feed.run->result(op.tagArgument).toInt(), Tag);
        // The echoed arguments must match what the request named even in failed outcomes; both
        // sides are compared as text, so the integer echoes of setForumTop and setForumEssense
        // compare as "1" and "2".
        for (const auto &echo : op.echoes)
            QCOMPARE(feed.run->result(echo.first).toString(), echo.second.toString());
    }
    // One record per run, black-listed or not, and its code matches the resCode worked out in
    // outcomes_data.
    QCOMPARE(feed.run->records.size(), 1);
    QCOMPARE(feed.run->record().getResCode(), resCode);
    // Exactly one request per row: the worker neither retries on a failing status nor sends twice.
    QCOMPARE(m_world->server().requestCount(op.path()), 1);
}

void TstHttpDynamicFun::requests_data()
{
    QTest::addColumn<QString>("operation");
    for (const FeedOperation &op : feedOperations())
        QTest::newRow(op.name) << op.name;
}

void TstHttpDynamicFun::requests()
{
    QFETCH(QString, operation);

    const FeedOperation &op = feedOperation(operation);
    // Set before the run, so the request must carry this id in its imAuthId cookie.
    m_world->passport().setImAuthId(QStringLiteral("auth-feed"));
    m_world->server().setReply(op.path(), CTestHttpServer::Reply::json(R"({"code":0,"data":{}})"));
    FeedRun feed = startFeed(op);
    QVERIFY(feed.run->waitUntilGone());

    // Only requests on this operation's path are counted, which works because each operation has a
    // path of its own.
    const QList<CTestHttpServer::Request> requests = m_world->server().requests(op.path());
    QCOMPARE(requests.size(), 1);
    const CTestHttpServer::Request &request = requests.first();
    QCOMPARE(request.method, QByteArray("POST"));
    // The exact body, down to the order of fields and the percent encoding: searchTopic sends "a
    // b&中" with the space as %20, the ampersand as %26 and the non-ASCII character as
    // percent-encoded UTF-8 bytes.
    QCOMPARE(request.body, op.body);
    QCOMPARE(request.cookies().value("imAuthId"), QByteArray("auth-feed"));
    // An absent header reads as an empty QByteArray, so operations without the flag must not send
    // clientType at all.
    QCOMPARE(request.header("clientType"), op.sendsClientType ? QByteArray("WINDOWS") : QByteArray());
}

void TstHttpDynamicFun::ownerListId_data()
{
    QTest::addColumn<QString>("uid");
    QTest::addColumn<QString>("topicId");
    QTest::addColumn<QString>("statusUid");
    QTest::addColumn<QString>("strId");
    QTest::addColumn<QByteArray>("body");

    // The most specific name of the list wins.
    QTest::newRow("user") << "u1" << "" << "" << "u1" << QByteArray("nickNum=20&withComments=true&isForum=false");
    // Only uid and topicId are set: the list id becomes the topic, and topicId appears in the
    // body.
    QTest::newRow("topic over user") << "u1" << "t1" << "" << "t1"
                                     << QByteArray("nickNum=20&topicId=t1&withComments=true&isForum=false");
    // statusUid outranks both others and is also sent as uidReq.
    QTest::newRow("author over topic") << "u1" << "t1" << "a1" << "a1"
                                       << QByteArray("nickNum=20&topicId=t1&uidReq=a1&withComments=true&isForum=false");
}

// The request is built from scratch, so fields left empty must stay out of the body; the second
// argument of the finished signal is the list id the worker chose.
void TstHttpDynamicFun::ownerListId()
{
    QFETCH(QString, uid);
    QFETCH(QString, topicId);
    QFETCH(QString, statusUid);
    QFETCH(QString, strId);
    QFETCH(QByteArray, body);

    DynamicRequestData data;
    data.setUid(uid);
    data.setTopicId(topicId);
    data.setStatusUid(statusUid);
    const FeedOperation &op = feedOperation(QStringLiteral("getDynamic"));
    m_world->server().setReply(op.path(), CTestHttpServer::Reply::json(R"({"code":0,"data":{}})"));
    FeedRun feed = startFeed(op, data);
    QVERIFY(feed.run->waitUntilGone());

    QCOMPARE(feed.run->result(1).toString(), strId);
    QCOMPARE(m_world->server().requests(op.path()).first().body, body);
}

void TstHttpDynamicFun::publishRequests_data()
{
    QTest::addColumn<DynamicRequestData>("data");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("info");

    // A single picture: its QRect becomes width and height, "800,600", with the comma
    // percent-encoded.
    DynamicRequestData pictures;
    pictures.setNick(QStringLiteral("Ann"));
    pictures.setContent(QStringLiteral("Hi there"));
    pictures.setPicUrls({ "p1" });
    pictures.setPicSizes({ "1024" });
    pictures.setPicRects({ QRect(0, 0, 800, 600) });
    QTest::newRow("one picture") << pictures
                                 << QByteArray("nick=Ann&content=Hi%20there&picUrls=p1&picSizes=1024&picRects=800%2C600")
                                 << QString();

    // The expected picUrls drop the leading empty entry but keep the empty one between p2 and p4,
    // giving "p2,,p4". nick is sent empty even when unset, while the empty content and picSizes
    // are left out.
    DynamicRequestData lists;
    lists.setPicUrls({ "", "p2", "", "p4" });
    lists.setPicRects({ QRect(0, 0, 800, 600), QRect(0, 0, 300, 400) });
    QTest::newRow("empty picture ids") << lists << QByteArray("nick=&picUrls=p2%2C%2Cp4&picRects=800%2C600%2C300%2C400")
                                       << QString();

    // Non-ASCII text becomes percent-encoded UTF-8, and the characters & and = inside a value are
    // encoded, so they cannot split the form.
    DynamicRequestData text;
    text.setNick(QStringLiteral("安"));
    text.setContent(QStringLiteral("a&b=c"));
    text.setTitle(QStringLiteral("x y"));
    QTest::newRow("text encoded") << text << QByteArray("nick=%E5%AE%89&content=a%26b%3Dc&title=x%20y") << QString();

    // Type 3 with no share set still sends an empty info field.
    DynamicRequestData video;
    video.setType(3);
    QTest::newRow("video sends an empty info") << video << QByteArray("nick=&type=3&info=") << QString();

    // An empty body means the body is not compared; instead the form's type and info are checked,
    // info being the share as indented JSON text with its keys in sorted order and partakeNum sent
    // as the string "0".
    DynamicRequestData topic;
    topic.setType(1);
    ShareTopicInfo shareTopic;
    shareTopic.setTopicId(QStringLiteral("9"));
    shareTopic.setName(QStringLiteral("N"));
    topic.setShareTopic(shareTopic);
    QTest::newRow("topic share")
        << topic << QByteArray()
        << "{\n   \"desc\" : \"\",\n   \"name\" : \"N\",\n   \"partakeNum\" : \"0\",\n   \"photoId\" : \"\",\n"
           "   \"topicId\" : \"9\"\n}\n";

    // The vote share goes out under short keys; vid carries the vote id and sm the share mode.
    DynamicRequestData vote;
    vote.setType(4);
    ShareVoteInfo shareVote;
    shareVote.setVoteId(QStringLiteral("v1"));
    shareVote.setShareMode(true);
    vote.setShareVote(shareVote);
    QTest::newRow("vote share") << vote << QByteArray()
                                << "{\n   \"n\" : \"\",\n   \"sm\" : true,\n   \"t\" : \"\",\n   \"uid\" : \"\",\n"
                                   "   \"vid\" : \"v1\"\n}\n";
}

void TstHttpDynamicFun::publishRequests()
{
    QFETCH(DynamicRequestData, data);
    QFETCH(QByteArray, body);
    QFETCH(QString, info);

    const FeedOperation &op = feedOperation(QStringLiteral("publishDynamic"));
    // The id lies above 2^53, where a double can no longer hold every integer exactly, so
    // "9007199254740993" comes back only if the worker keeps the id's digits instead of rounding
    // it through a double. The createTime of 1234.5 is expected back as "1234".
    m_world->server().setReply(op.path(), CTestHttpServer::Reply::json(
                                              R"({"code":0,"data":{"statusId":9007199254740993,"createTime":1234.5}})"));
    FeedRun feed = startFeed(op, data);
    QVERIFY(feed.run->waitUntilGone());

    const CTestHttpServer::Request request = m_world->server().requests(op.path()).first();
    // Rows with an empty expected body skip the body check and rely on the info check below.
    if (!body.isEmpty())
        QCOMPARE(request.body, body);
    if (!info.isEmpty()) {
        QCOMPARE(request.formValue(QStringLiteral("type")), QString::number(data.getType()));
        QCOMPARE(request.formValue(QStringLiteral("info")), info);
    }
    // The new status as the caller described it, with the service's id and time.
    QCOMPARE(feed.run->result(0).toBool(), true);
    // The fourth argument carries the new status as the caller described it, completed with the
    // service's id and time.
    const DynamicResponseData published = feed.run->result(3).value<DynamicResponseData>();
    QCOMPARE(published.id, QStringLiteral("9007199254740993"));
    QCOMPARE(published.create, QStringLiteral("1234"));
    QCOMPARE(published.nick, data.getNick());
    QCOMPARE(published.content, data.getContent());
    QCOMPARE(published.pictures, data.getPicUrls());
    QCOMPARE(published.pictureDimensions.size(), data.getPicRects().size());
    // The status type is expected only for share rows; the video row, whose info is empty, expects
    // no type even though it set type 3.
    QCOMPARE(published.type, info.isEmpty() ? QString() : QString::number(data.getType()));
    QCOMPARE(published.shareTopic.topicId, data.getShareTopic().topicId);
    QCOMPARE(published.shareVote.voteId, data.getShareVote().voteId);
}

// Each row names the code expected in the second argument: 413 maps to 10003 and a 404 is passed
// on as it is. A 302, a dropped connection, a time-out, malformed JSON and a code of 0 without
// data all give 10001, never 0.
void TstHttpDynamicFun::publishCodes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("repCode");

    QTest::newRow("too large") << 413 << QByteArray() << 10003;
    QTest::newRow("other status passed on") << 404 << QByteArray() << 404;
    QTest::newRow("302") << 302 << QByteArray() << 10001;
    // The success code never stands for a failure.
    QTest::newRow("dropped") << 0 << QByteArray() << 10001;
    QTest::newRow("time-out") << -1 << QByteArray() << 10001;
    QTest::newRow("malformed") << 200 << QByteArray("{") << 10001;
    QTest::newRow("service code") << 200 << QByteArray(R"({"code":9})") << 9;
    QTest::newRow("black list is a code") << 200 << QByteArray(R"({"code":1024})") << 1024;
    QTest::newRow("no data") << 200 << QByteArray(R"({"code":0})") << 10001;
}

void TstHttpDynamicFun::publishCodes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, repCode);

    const FeedOperation &op = feedOperation(QStringLiteral("publishDynamic"));
    m_world->server().setReply(op.path(), status < 0 ? CTestHttpServer::Reply::delayed(HoldMs)
                                                     : CHttpTestWorld::dispatchReply(status, body));
    // As in outcomes, the short session time-out is used only in the held-back row.
    FeedRun feed = startFeed(op, standardRequest(), status < 0 ? ShortTimeoutMs : AnswerTimeoutMs);
    QVERIFY(feed.run->waitUntilGone());

    // Every row fails, yet still produces exactly one result carrying the code and the tag.
    QCOMPARE(feed.run->results.size(), 1);
    QCOMPARE(feed.run->result(0).toBool(), false);
    QCOMPARE(feed.run->result(1).toInt(), repCode);
    QCOMPARE(feed.run->result(2).toInt(), Tag);
}

// Unlike publishCodes, a 500 here maps to 10001 instead of being passed on, and an answered
// comment has code 0.
void TstHttpDynamicFun::commentCodes_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<int>("repCode");

    // The numeric cmtId 77 is expected back as "77", and the createTime 1234.0 as "1234".
    QTest::newRow("answered") << 200 << QByteArray(R"({"code":0,"data":{"cmtId":77,"createTime":1234.0}})") << 0;
    QTest::newRow("too large") << 413 << QByteArray() << 10003;
    QTest::newRow("other status") << 500 << QByteArray() << 10001;
    QTest::newRow("no data") << 200 << QByteArray(R"({"code":0})") << 10001;
    QTest::newRow("service code") << 200 << QByteArray(R"({"code":1024})") << 1024;
}

void TstHttpDynamicFun::commentCodes()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(int, repCode);

    const FeedOperation &op = feedOperation(QStringLiteral("commentDynamic"));
    m_world->server().setReply(op.path(), CHttpTestWorld::dispatchReply(status, body));
    FeedRun feed = startFeed(op);
    QVERIFY(feed.run->waitUntilGone());

    QCOMPARE(feed.run->results.size(), 1);
    // Success is derived from the code alone: only code 0 counts as success.
    QCOMPARE(feed.run->result(0).toBool(), repCode == 0);
    QCOMPARE(feed.run->result(1).toInt(), repCode);
    // The sixth argument is the comment; its fields are checked only after a success.
    const DynamicResponseData comment = feed.run->result(5).value<DynamicResponseData>();
    if (repCode == 0) {
        QCOMPARE(comment.commentId, QStringLiteral("77"));
        QCOMPARE(comment.create, QStringLiteral("1234"));
        QCOMPARE(comment.comment, QStringLiteral("Hi"));
        QCOMPARE(comment.replyCmtId, QStringLiteral("c-3"));
        // uid comes from the request's uid (u-2) and commenterUid from its commentUid (u-3), so
        // swapping the two fields would show up here.
        QCOMPARE(comment.uid, QStringLiteral("u-2"));
        QCOMPARE(comment.commenterUid, QStringLiteral("u-3"));
        QCOMPARE(comment.statusUid, QStringLiteral("u-1"));
    }
}

void TstHttpDynamicFun::praiseAnswers()
{
    const FeedOperation &praise = feedOperation(QStringLiteral("praiseDynamic"));
    const FeedOperation &cancel = feedOperation(QStringLiteral("cancelPraise"));
    // The praise's id and count stand beside the code, not under "data".
    m_world->server().setReply(praise.path(), CTestHttpServer::Reply::json(
                                                  R"({"code":0,"id":5,"countPraise":12,"data":{"id":6,"countPraise":1}})"));
    m_world->server().setReply(cancel.path(), CTestHttpServer::Reply::json(R"({"code":0})"));
    // Both runs start before either wait, so the two operations are in flight on the server at the
    // same time.
    FeedRun praised = startFeed(praise);
    FeedRun cancelled = startFeed(cancel);
    QVERIFY(praised.run->waitUntilGone());
    QVERIFY(cancelled.run->waitUntilGone());

    // The praise id and count are read from beside the code, 5 and 12, not from the object under
    // data, 6 and 1.
    QCOMPARE(praised.run->result(5).toString(), QStringLiteral("5"));
    QCOMPARE(praised.run->result(6).toInt(), 12);
    QCOMPARE(cancelled.run->result(0).toBool(), true);
    // A cancel answer without an id or count still succeeds and gives 0 for the sixth argument.
    QCOMPARE(cancelled.run->result(5).toInt(), 0);
}

void TstHttpDynamicFun::deleteDynamicAnswers()
{
    const FeedOperation &op = feedOperation(QStringLiteral("deleteDynamic"));
    // Code 10002 counts as success for a delete.
    m_world->server().setReply(op.path(), CTestHttpServer::Reply::json(R"({"code":10002})"));
    FeedRun gone = startFeed(op);
    QVERIFY(gone.run->waitUntilGone());
    QCOMPARE(gone.run->result(0).toBool(), true);
    QCOMPARE(m_world->server().requestCount(op.path()), 1);

    // A status that never reached the service: nothing to send, still an answer.
    DynamicRequestData unsent = standardRequest();
    // With statusId "0", the worker answers at once without sending anything.
    unsent.setStatusId(QStringLiteral("0"));
    FeedRun local = startFeed(op, unsent);
    QVERIFY(local.run->waitUntilGone());
    QCOMPARE(local.run->results.size(), 1);
    QCOMPARE(local.run->result(0).toBool(), false);
    // The second argument echoes the id that was asked for, "0", and the third carries the tag.
    QCOMPARE(local.run->result(1).toString(), QStringLiteral("0"));
    QCOMPARE(local.run->result(2).toInt(), Tag);
    // Still 1 from the first run, which proves the second one sent nothing.
    QCOMPARE(m_world->server().requestCount(op.path()), 1);
}

void TstHttpDynamicFun::unsentRequestsFail_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QString>("removedKey");
    QTest::addColumn<int>("reqType");

    // Each row either removes one URL key from the settings file, or keeps every key and asks for
    // a list of a type that getDynamic does not send.
    QTest::newRow("clear without address") << "clearNotice" << "/dynamic/clearnotice" << 0;
    QTest::newRow("status without address") << "getDynamicById" << "/dynamic/showbyid" << 0;
    QTest::newRow("list of no known type") << "getDynamic" << "" << 1;
}

void TstHttpDynamicFun::unsentRequestsFail()
{
    QFETCH(QString, operation);
    QFETCH(QString, removedKey);
    QFETCH(int, reqType);

    // The key is removed straight from the ini file that CUrlInfo reads; setFilePath is then
    // called on the same path so the change is loaded before the worker starts.
    const QString iniPath = CUrlInfo::filePath();
    if (!removedKey.isEmpty()) {
        QSettings ini(iniPath, QSettings::IniFormat);
        ini.remove(removedKey);
    }
    CUrlInfo::setFilePath(iniPath);
    const FeedOperation &op = feedOperation(operation);
    DynamicRequestData data = standardRequest();
    data.setReqType(DynamicRequestData::DynamicReqType(reqType));
    // A default reply would answer any path, so a request count of zero shows that nothing was
    // sent to any path.
    m_world->server().setDefaultReply(CTestHttpServer::Reply::json(R"({"code":0,"data":{}})"));
    FeedRun feed = startFeed(op, data);
    // The result is stored instead of being checked at once, so the removed key is put back first;
    // a failed wait would otherwise leave the settings broken for every later row.
    const bool gone = feed.run->waitUntilGone();
    if (!removedKey.isEmpty())
        QVERIFY(m_world->pointUrls({ { removedKey, op.path() } }));
    QVERIFY(gone);

    QCOMPARE(feed.run->results.size(), 1);
    QCOMPARE(feed.run->result(0).toBool(), false);
    // Only operations with a tag appear in this table, so tagArgument is never -1 here.
    QCOMPARE(feed.run->result(op.tagArgument).toInt(), Tag);
    // The count over all paths, not only this operation's.
    QCOMPARE(m_world->server().requestCount(), 0);
    if (operation == QLatin1String("getDynamic"))
        QCOMPARE(int(feed.run->result(2).value<DynamicRequestData::DynamicReqType>()), reqType);
    if (operation == QLatin1String("getDynamicById"))
        QCOMPARE(feed.run->result(2).value<DynamicResponseData>().id, QStringLiteral("st-1"));
}

void TstHttpDynamicFun::smallAnswers_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<int>("argument");
    QTest::addColumn<QVariant>("value");

    // One reply gives two rows: the count is read from argument 1 and the picture id from argument
    // 3.
    const QByteArray count = R"({"code":0,"data":{"countNotice":3,"imgId":"p1"}})";
    QTest::newRow("notice count") << "getNoticeCount" << count << 1 << QVariant(3);
    QTest::newRow("notice picture") << "getNoticeCount" << count << 3 << QVariant("p1");
    // Missing fields give defaults, an empty picture id and a count of 0, rather than a failure.
    QTest::newRow("notice picture missing") << "getNoticeCount" << QByteArray(R"({"code":0,"data":{}})") << 3
                                            << QVariant("");
    QTest::newRow("notice count missing") << "getNoticeCount" << QByteArray(R"({"code":0,"data":{}})") << 1
                                          << QVariant(0);
    // -1: the latest status id inside the record.
    QTest::newRow("latest status") << "getLatestStatusId" << QByteArray(R"({"code":0,"data":{"statusId":42}})") << -1
                                   << QVariant(42);
    QTest::newRow("latest status without data") << "getLatestStatusId" << QByteArray(R"({"code":0})") << -1
                                                << QVariant(0);
    // A numeric topic, 7, is expected back as the text "7" in the list.
    QTest::newRow("forum topics") << "queryForumAdmin" << QByteArray(R"({"code":0,"data":{"topics":["a",7]}})") << 1
                                  << QVariant(QStringList{ "a", "7" });
    QTest::newRow("forum without topics") << "queryForumAdmin" << QByteArray(R"({"code":0,"data":{}})") << 1
                                          << QVariant(QStringList());
}

// The answers whose values are a count or an id rather than a list.
void TstHttpDynamicFun::smallAnswers()
{
    QFETCH(QString, operation);
    QFETCH(QByteArray, reply);
    QFETCH(int, argument);
    QFETCH(QVariant, value);

    const FeedOperation &op = feedOperation(operation);
    m_world->server().setReply(op.path(), CTestHttpServer::Reply::json(reply));
    FeedRun feed = startFeed(op);
    QVERIFY(feed.run->waitUntilGone());

    QCOMPARE(feed.run->results.size(), 1);
    QCOMPARE(feed.run->result(0).toBool(), true);
    // A list is compared as a list, so an empty QStringList means no topics at all; every other
    // value is compared as text, so 3 and "3" are treated alike.
    if (argument < 0)
        QCOMPARE(feed.run->result(2).value<DynamicResponseData>().latestStatusId, value.toInt());
    else if (value.type() == QVariant::StringList)
        QCOMPARE(feed.run->result(argument).toStringList(), value.toStringList());
    else
        QCOMPARE(feed.run->result(argument).toString(), value.toString());
}

ORVANE_TEST_GUILESS_MAIN(TstHttpDynamicFun)
#include "tst_httpdynamicfun.moc"
