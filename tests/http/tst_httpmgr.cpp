/*
 * Tests HttpMgr, a single shared facade. It starts workers for feed, favourites, contacts,
 * profile, organisation, open platform, shared files, history and avatar operations, and relays
 * their signals under its own signals. initTestCase points each URL key the tested operations use
 * at a local path, sends all remaining feed keys to one shared path, and installs a download-point
 * lookup into the record services. Tests start operations through HttpMgr::getInstance(), then spy
 * on the facade's signals or connect to them by string as the application's views do. They check
 * the relayed arguments and the requests the server saw. Other cases compare the facade's declared
 * signals with each worker's meta-object and try the string-based short forms, some of which must
 * be refused.
 */
#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CRecordServices.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"
#include "HttpContactFun.h"
#include "HttpDynamicFun.h"
#include "HttpFavorite.h"
#include "HttpHistoryMsg.h"
#include "HttpMgr.h"
#include "HttpOpenPlatForm.h"
#include "HttpOrgFun.h"
#include "HttpProfileFun.h"
#include "HttpShareFile.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

// Feed, favourite and avatar URL keys that are tested one by one each get a path of their own.
const char NoticeCountPath[] = "/facade/noticeCount";
const char LatestTopicPath[] = "/facade/latestTopic";
const char DeleteDynamicPath[] = "/facade/deleteDynamic";
const char CancelPraisePath[] = "/facade/cancelPraise";
const char HomeTimelinePath[] = "/facade/homeTimeline";
const char ShowByIdPath[] = "/facade/showById";
const char LatestStatusPath[] = "/facade/latestStatus";
const char FavoriteListPath[] = "/facade/favoriteList";
const char FavoriteRemovePath[] = "/facade/favoriteRemove";
const char AvatarPath[] = "/facade/avatar";
// Every other feed operation's URL.
const char FeedPath[] = "/facade/feed";
// All of these keys are pointed at FeedPath, so any operation among them gets the one reply set on
// that path.
const QStringList &otherFeedKeys()
{
    static const QStringList keys{
        "/dynamic/publishdynamic", "/dynamic/getdynamic", "/dynamic/gettopicdynamic", "/dynamic/gettopiclist",
        "/dynamic/updatecommentcount", "/dynamic/commentdynamic", "/dynamic/deletecomment",
        "/dynamic/praisedynamic", "/dynamic/clearnotice", "/dynamic/getnoticecontent", "/dynamic/getcommentcontent",
        "/dynamic/getclasslist", "/dynamic/gettopiclistbyid", "/dynamic/searchtopic", "/dynamic/getSquareList",
        "/dynamic/getHotTopics", "/dynamic/getHotStatus", "/dynamic/getForumEssenseStatus",
        "/dynamic/setForumTop", "/dynamic/setForumEssense", "/dynamic/addForumBlackList", "/dynamic/queryForumAdmin",
    };
    return keys;
}

// The directory, file and history workers' URLs, each at a path of its own.
const QList<QPair<QString, QString>> &familyUrls()
{
    // Each path is distinct, so a failing reply can be set for one family without touching the
    // others.
    static const QList<QPair<QString, QString>> urls{
        { "/roster/contactgroupurl", "/facade/groups" },
        { "/roster/deleteOutsideFriendUrl", "/facade/outsideDelete" },
        { "/roster/batchAddFriendUrl", "/facade/batchAdd" },
        { "/tags/loadurl", "/facade/labels" },
        { "/searchOrg/searchorgurl", "/facade/org" },
        { "/openPlatform/authApplyStatusUrl", "/facade/authStatus" },
        { "/sharefiledele/theurl", "/facade/shareDelete" },
        { "/sharefileup/theurl", "/facade/shareUp" },
        { "/historymsg/deleteMsgByTime", "/facade/historyDelete" },
        { "/historymsg/getMsgListStatusUrl", "/facade/msgListStatus" },
    };
    return urls;
}

// Looks up a family key's local path; an unknown key gives an empty QString.
QString familyPath(const QString &key)
{
    for (const auto &url : familyUrls()) {
        if (url.first == key)
            return url.second;
    }
    return QString();
}

// The request given to every feed operation in these tests; its request id and status id come back
// in the delete and cancel-praise results.
DynamicRequestData statusRequest()
{
    DynamicRequestData data;
    data.setRequestId(QStringLiteral("item-7"));
    data.setStatusId(QStringLiteral("st-1"));
    data.setStatusUid(QStringLiteral("u-1"));
    data.setCount(QStringLiteral("20"));
    return data;
}

using HttpMgrStart = std::function<void(HttpMgr *)>;

} // namespace

// Both declared so operation starters and meta-objects can travel through QFETCH.
Q_DECLARE_METATYPE(HttpMgrStart)
Q_DECLARE_METATYPE(const QMetaObject *)

// Listens the way the application's own views do: by string-based
// connections, some of them by a signal's shorter form.
class CHttpMgrListener : public QObject
{
    Q_OBJECT

public:
    // One entry per slot call: an empty list from slot_any, otherwise the arguments received, in
    // order.
    QList<QVariantList> calls;

public slots:
    void slot_any() { calls.append(QVariantList()); }
    void slot_deleteDynamicDone(bool bSucced, QString statusId) { calls.append({ bSucced, statusId }); }
    void slot_cancelPraiseDone(bool bSucced, int repCode, QString id, QString statusId)
    {
        calls.append({ bSucced, repCode, id, statusId });
    }
};

class TstHttpMgr : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void oneInstance();
    void everyWorkerSignalHasItsCounterpart_data();
    void everyWorkerSignalHasItsCounterpart();
    void noticeCountsKeepTheirTags();
    void latestTopicAsksTheForum();
    void shortForms_data();
    void shortForms();
    void shortFormsReceiveResults();
    void authorityErrorOnlyWhereRelayed_data();
    void authorityErrorOnlyWhereRelayed();
    void blackListRelayed();
    void feedRelaysAuthorityAndBlackList_data();
    void feedRelaysAuthorityAndBlackList();
    void favourites();
    void familiesRelayed_data();
    void familiesRelayed();
    void downloadAvatar_data();
    void downloadAvatar();

private:
    // Waits up to 20 s; true once the spy holds at least count signals, so tests that must rule
    // out extras compare the size afterwards.
    bool waitForCount(const QSignalSpy &spy, int count) const
    {
        return QTest::qWaitFor([&spy, count] { return spy.size() >= count; }, 20000);
    }

    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpMgr::initTestCase()
{
    // Registers the types that worker signals carry, so spies can store them.
    CHttpWorkerRun::registerTypes();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // Each key these tests call directly goes to its own path, so each one's reply can be set
    // alone.
    QVERIFY(m_world->pointUrls({ { "/dynamic/getnoticecount", NoticeCountPath },
                                 { "/dynamic/latesttopic", LatestTopicPath },
                                 { "/dynamic/deletedynamic", DeleteDynamicPath },
                                 { "/dynamic/cancelpraise", CancelPraisePath },
                                 { "/dynamic/homeTimeline", HomeTimelinePath },
                                 { "/dynamic/showbyid", ShowByIdPath },
                                 { "/dynamic/getLatestStatusId", LatestStatusPath },
                                 { "/favorite/getlisturl", FavoriteListPath },
                                 { "/favorite/removeUrl", FavoriteRemovePath },
                                 { "/ImFile/downloadPointUrl", AvatarPath } }));
    // All other feed keys share FeedPath.
    QMap<QString, QString> feedKeys;
    for (const QString &key : otherFeedKeys())
        feedKeys.insert(key, FeedPath);
    QVERIFY(m_world->pointUrls(feedKeys));
    QMap<QString, QString> familyKeys;
    for (const auto &url : familyUrls())
        familyKeys.insert(url.first, url.second);
    QVERIFY(m_world->pointUrls(familyKeys));

    // Only the download-point lookup is installed: CUrlInfo's, which resolves the URL keys that
    // initTestCase points at local paths, including /ImFile/downloadPointUrl at AvatarPath.
    CRecordServices::Functions services;
    services.downloadPointUrl = &CUrlInfo::getDownloadPointUrl;
    CRecordServices::install(services);
}

void TstHttpMgr::init()
{
    m_world->resetServer();
}

void TstHttpMgr::oneInstance()
{
    HttpMgr *first = HttpMgr::getInstance();
    QVERIFY(first);
    // Repeated calls return the same object.
    QCOMPARE(HttpMgr::getInstance(), first);
    // The instance has no parent, so no object tree deletes it.
    QVERIFY(!first->parent());
}

void TstHttpMgr::everyWorkerSignalHasItsCounterpart_data()
{
    QTest::addColumn<const QMetaObject *>("worker");

    QTest::newRow("feed") << &HttpDynamicFun::staticMetaObject;
    QTest::newRow("favourites") << &HttpFavorite::staticMetaObject;
    QTest::newRow("contacts") << &HttpContactFun::staticMetaObject;
    QTest::newRow("profile") << &HttpProfileFun::staticMetaObject;
    QTest::newRow("organisation") << &HttpOrgFun::staticMetaObject;
    QTest::newRow("open platform") << &HttpOpenPlatForm::staticMetaObject;
    QTest::newRow("shared files") << &HttpShareFile::staticMetaObject;
    QTest::newRow("history") << &HttpHistoryMsg::staticMetaObject;
}

// The facade finds the signal to relay by the worker signal's signature, so
// a facade signal declared with other parameters would drop results silently.
void TstHttpMgr::everyWorkerSignalHasItsCounterpart()
{
    QFETCH(const QMetaObject *, worker);

    // No operation adds a favourite; the label failure is relayed under the
    // facade's own spelling.
    const QList<QByteArray> notRelayed{ "signal_addFavoriteFinished(bool)", "signal_getUserLabelsFail()" };
    // From methodOffset on: only the worker class's own methods, not those it inherits.
    for (int i = worker->methodOffset(); i < worker->methodCount(); ++i) {
        const QMetaMethod method = worker->method(i);
        // Only signals are checked, and the two listed exceptions are skipped by their exact
        // signatures.
        if (method.methodType() != QMetaMethod::Signal || notRelayed.contains(method.methodSignature()))
            continue;
        // The facade must declare a signal with the identical normalised signature; the message
        // names the missing one.
        QVERIFY2(HttpMgr::staticMetaObject.indexOfSignal(method.methodSignature().constData()) >= 0,
                 method.methodSignature().constData());
    }
    // The label failure must appear on the facade as siganl_getUserLabelsFail(), spelled as it
    // stands.
    QVERIFY(HttpMgr::staticMetaObject.indexOfSignal("siganl_getUserLabelsFail()") >= 0);
}

// Two callers asking at once each find their own answer by its tag.
void TstHttpMgr::noticeCountsKeepTheirTags()
{
    m_world->server().setReply(NoticeCountPath,
                               CTestHttpServer::Reply::json(R"({"code":0,"data":{"countNotice":4}})"));
    HttpMgr *mgr = HttpMgr::getInstance();
    QSignalSpy done(mgr, &HttpMgr::signal_getNoticeCountDone);

    // Two requests in flight at once with tags 0 and 1, both given the same reply.
    mgr->getNoticeCount(0);
    mgr->getNoticeCount(1);
    QVERIFY(waitForCount(done, 2));
    // A zero wait lets any further queued signal arrive, so a duplicate answer would show up in
    // the size check.
    QTest::qWait(0);

    QCOMPARE(done.size(), 2);
    // The answers may arrive in either order, so the tags are sorted before comparing.
    QList<int> tags{ done.at(0).at(2).toInt(), done.at(1).at(2).toInt() };
    std::sort(tags.begin(), tags.end());
    QCOMPARE(tags, (QList<int>{ 0, 1 }));
    for (const QVariantList &result : done) {
        QCOMPARE(result.at(0).toBool(), true);
        // countNotice 4 from the reply comes back as argument 1 of both answers.
        QCOMPARE(result.at(1).toInt(), 4);
    }
}

void TstHttpMgr::latestTopicAsksTheForum()
{
    m_world->server().setReply(LatestTopicPath, CTestHttpServer::Reply::json(R"({"code":0,"data":{}})"));
    HttpMgr *mgr = HttpMgr::getInstance();
    QSignalSpy done(mgr, &HttpMgr::signal_getLatestTopicDone);

    mgr->getLatestTopic(2);
    QVERIFY(waitForCount(done, 1));

    // The request must carry isForum=true.
    QCOMPARE(m_world->server().requests(LatestTopicPath).first().formValue("isForum"), QStringLiteral("true"));
    QCOMPARE(done.first().at(0).toBool(), true);
    QCOMPARE(done.first().at(1).toInt(), 0);
}

void TstHttpMgr::shortForms_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<bool>("connects");

    // connects is whether a string-based connect finds exactly that signature among the facade's
    // signals.
    QTest::newRow("delete, shortest") << QByteArray("signal_deleteDynamicDone(bool,QString)") << true;
    QTest::newRow("delete, too short") << QByteArray("signal_deleteDynamicDone(bool)") << false;
    QTest::newRow("publish, shortest") << QByteArray("signal_publishDynamicDone(bool)") << true;
    QTest::newRow("get, between") << QByteArray(
        "signal_getDynamicDone(bool,QString,DynamicRequestData::DynamicReqType,int)") << true;
    QTest::newRow("comment delete, shortest")
        << QByteArray("signal_deleteCommentDone(bool,int,QString,QString)") << true;
    // Dropping the last QString of the shortest form is refused.
    QTest::newRow("comment delete, too short") << QByteArray("signal_deleteCommentDone(bool,int,QString)") << false;
    QTest::newRow("cancel praise, shortest") << QByteArray("signal_cancelPraiseDone(bool,int,QString,QString)") << true;
    QTest::newRow("comments, shortest") << QByteArray("signal_getCommentContentDone(bool,QString,QString)") << true;
    QTest::newRow("topics by id, shortest") << QByteArray("signal_getTopicListByIdDone(bool,QString)") << true;
    QTest::newRow("latest status, shortest") << QByteArray("signal_getLatestStatusIdDone(bool)") << true;
    QTest::newRow("forum admin, shortest") << QByteArray("signal_queryForumAdminFinished(bool)") << true;
    QTest::newRow("black list, no arguments") << QByteArray("signal_inblack()") << true;
    // Leaving out the tag while keeping the QString after it matches no form the facade declares.
    QTest::newRow("tag left out") << QByteArray("signal_getNoticeCountDone(bool,int,QString)") << false;
    QTest::newRow("authority has no short form") << QByteArray("signal_UserAuthorityError()") << false;
    QTest::newRow("forum top has no short form") << QByteArray("signal_setForumTopFinished(bool)") << false;
    QTest::newRow("favourites have no short form") << QByteArray("signal_deleteFavoriteFinished(bool)") << false;
}

void TstHttpMgr::shortForms()
{
    QFETCH(QByteArray, signature);
    QFETCH(bool, connects);

    CHttpMgrListener listener;
    // A refused connect prints Qt's "No such signal" warning; this expects that warning, and the
    // test fails if it is not printed.
    if (!connects)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QObject::connect: No such signal"));
    // Prefixing QSIGNAL_CODE builds at run time the same string that SIGNAL() would build from the
    // signature.
    const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + signature;
    // A refused connect gives an invalid connection, which converts to false.
    QCOMPARE(bool(QObject::connect(HttpMgr::getInstance(), signal.constData(), &listener, SLOT(slot_any()))),
             connects);
}

// The saved-post manager's connections: the short forms hear the results,
// cut to their length.
void TstHttpMgr::shortFormsReceiveResults()
{
    m_world->server().setReply(DeleteDynamicPath, CTestHttpServer::Reply::json(R"({"code":0})"));
    m_world->server().setReply(CancelPraisePath, CTestHttpServer::Reply::json(R"({"code":0,"data":{}})"));
    HttpMgr *mgr = HttpMgr::getInstance();
    CHttpMgrListener deleted;
    CHttpMgrListener unpraised;
    QVERIFY(QObject::connect(mgr, SIGNAL(signal_deleteDynamicDone(bool, QString)), &deleted,
                             SLOT(slot_deleteDynamicDone(bool, QString))));
    QVERIFY(QObject::connect(mgr, SIGNAL(signal_cancelPraiseDone(bool, int, QString, QString)), &unpraised,
                             SLOT(slot_cancelPraiseDone(bool, int, QString, QString))));

    // Both operations get tag 9 and the same request, on separate paths.
    mgr->deleteDynamic(statusRequest(), 9);
    mgr->cancelPraise(statusRequest(), 9);
    QVERIFY(QTest::qWaitFor([&] { return !deleted.calls.isEmpty() && !unpraised.calls.isEmpty(); }, 20000));

    // The delete short form gets only success and the status id st-1 from statusRequest.
    QCOMPARE(deleted.calls, (QList<QVariantList>{ { true, QStringLiteral("st-1") } }));
    QCOMPARE(unpraised.calls.size(), 1);
    QCOMPARE(unpraised.calls.first().at(0).toBool(), true);
    // Arguments 2 and 3 carry the request id and status id that statusRequest set.
    QCOMPARE(unpraised.calls.first().at(2).toString(), QStringLiteral("item-7"));
    QCOMPARE(unpraised.calls.first().at(3).toString(), QStringLiteral("st-1"));
}

void TstHttpMgr::authorityErrorOnlyWhereRelayed_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<HttpMgrStart>("start");
    QTest::addColumn<bool>("relayed");

    QTest::newRow("status by id") << QString(ShowByIdPath)
                                  << HttpMgrStart(
                                         [](HttpMgr *mgr) { mgr->getDynamicById(statusRequest(), 3); })
                                  << true;
    QTest::newRow("home timeline") << QString(HomeTimelinePath)
                                   << HttpMgrStart(
                                          [](HttpMgr *mgr) { mgr->getHomeTimeline(statusRequest(), false, 3); })
                                   << false;
}

void TstHttpMgr::authorityErrorOnlyWhereRelayed()
{
    QFETCH(QString, path);
    QFETCH(HttpMgrStart, start);
    QFETCH(bool, relayed);

    // A 490 reply on the started operation's path; the relayed notice must carry the text "490".
    m_world->server().setReply(path, CTestHttpServer::Reply::json("{}", 490));
    HttpMgr *mgr = HttpMgr::getInstance();
    QSignalSpy authority(mgr, &HttpMgr::signal_UserAuthorityError);
    // Both result signals are spied, since either operation may be the one started.
    QSignalSpy byId(mgr, &HttpMgr::signal_getDynamicByIdDone);
    QSignalSpy timeline(mgr, &HttpMgr::signal_getHomeTimelineFinished);

    start(mgr);
    // The worker answers its operation's failure after the 490 notice.
    QVERIFY(QTest::qWaitFor([&] { return byId.size() + timeline.size() > 0; }, 20000));

    // Exactly one result arrives, from whichever operation was started.
    QCOMPARE(byId.size() + timeline.size(), 1);
    QCOMPARE(authority.size(), relayed ? 1 : 0);
    if (relayed)
        QCOMPARE(authority.first().first().toString(), QStringLiteral("490"));
}

void TstHttpMgr::blackListRelayed()
{
    // A 200 reply with code 1024, which must make this operation give the black-list notice.
    m_world->server().setReply(LatestStatusPath, CTestHttpServer::Reply::json(R"({"code":1024,"data":{}})"));
    HttpMgr *mgr = HttpMgr::getInstance();
    QSignalSpy inBlack(mgr, &HttpMgr::signal_inblack);
    CHttpMgrListener shortForm;
    QVERIFY(QObject::connect(mgr, SIGNAL(signal_inblack()), &shortForm, SLOT(slot_any())));

    // Tag 1 must come back as the notice's argument.
    mgr->getLatestStatusId(true, 1);
    QVERIFY(waitForCount(inBlack, 1));

    QCOMPARE(inBlack.first().first().toInt(), 1);
    // The argument-less short form also gets exactly one call.
    QCOMPARE(shortForm.calls.size(), 1);
}

// Each feed operation relays the authority notice and the black-list notice
// only where the facade's table says so; a notice it does not relay reaches
// no listener of the facade.
void TstHttpMgr::feedRelaysAuthorityAndBlackList_data()
{
    QTest::addColumn<HttpMgrStart>("start");
    QTest::addColumn<bool>("authorityRelayed");
    QTest::addColumn<bool>("blackListRelayed");
    // The caller's tag, which the black-list notice carries back: 0 where
    // the operation takes none.
    QTest::addColumn<int>("tag");

    // Captured by value in each starter, so every row that takes a request gets the same one.
    const DynamicRequestData r = statusRequest();
    const struct
    {
        const char *name;
        HttpMgrStart start;
        bool authority;
        bool blackList;
        int tag;
    } operations[] = {
        { "publishDynamic", [r](HttpMgr *m) { m->publishDynamic(r, 5); }, true, false, 5 },
        { "deleteDynamic", [r](HttpMgr *m) { m->deleteDynamic(r, 5); }, true, false, 5 },
        { "getDynamic", [r](HttpMgr *m) { m->getDynamic(r, 5); }, true, true, 5 },
        { "updateDynamic", [r](HttpMgr *m) { m->updateDynamic(r, 5); }, true, true, 5 },
        { "commentDynamic", [r](HttpMgr *m) { m->commentDynamic(r, 5); }, true, false, 5 },
        { "deleteComment", [r](HttpMgr *m) { m->deleteComment(r, 5); }, true, false, 5 },
        { "praiseDynamic", [r](HttpMgr *m) { m->praiseDynamic(r, 5); }, true, false, 5 },
        { "cancelPraise", [r](HttpMgr *m) { m->cancelPraise(r, 5); }, true, false, 5 },
        { "getNoticeCount", [](HttpMgr *m) { m->getNoticeCount(5); }, true, true, 5 },
        { "clearNotice", [r](HttpMgr *m) { m->clearNotice(r, 5); }, true, false, 5 },
        { "getNoticeContent", [r](HttpMgr *m) { m->getNoticeContent(r, 5); }, true, true, 5 },
        { "getCommentContent", [r](HttpMgr *m) { m->getCommentContent(r, 5); }, true, true, 5 },
        { "searchTopic", [r](HttpMgr *m) { m->searchTopic(r, QStringLiteral("k"), 5); }, true, false, 5 },
        { "getTopicClassifyList", [](HttpMgr *m) { m->getTopicClassifyList(true, 5); }, true, false, 5 },
        { "getTopicListById", [r](HttpMgr *m) { m->getTopicListById(r, QStringLiteral("c1"), 5); }, true, false, 5 },
        { "getDynamicById", [r](HttpMgr *m) { m->getDynamicById(r, 5); }, true, true, 5 },
        { "getLatestTopic", [](HttpMgr *m) { m->getLatestTopic(1); }, true, false, 0 },
        { "getHomeTimeline", [r](HttpMgr *m) { m->getHomeTimeline(r, false, 5); }, false, true, 5 },
        { "getSquareList", [r](HttpMgr *m) { m->getSquareList(r, false, 5); }, false, true, 5 },
        { "getHotTopics", [r](HttpMgr *m) { m->getHotTopics(r, 5); }, false, true, 5 },
        { "getHotStatus", [r](HttpMgr *m) { m->getHotStatus(r, 5); }, false, true, 5 },
        { "getLatestStatusId", [](HttpMgr *m) { m->getLatestStatusId(false, 5); }, false, true, 5 },
        { "getForumEssenseStatus", [r](HttpMgr *m) { m->getForumEssenseStatus(r); }, false, true, 0 },
        { "setForumTop", [](HttpMgr *m) { m->setForumTop("st-1", 1, "t-1", 60); }, false, true, 0 },
        { "setForumEssense", [](HttpMgr *m) { m->setForumEssense("st-1", 1); }, false, true, 0 },
        { "addForumBlackList", [](HttpMgr *m) { m->addForumBlackList("st-1", 60); }, false, true, 0 },
        { "queryForumAdmin", [](HttpMgr *m) { m->queryForumAdmin(); }, false, true, 0 },
    };
    // One data row per operation, named after it.
    for (const auto &operation : operations)
        QTest::newRow(operation.name) << operation.start << operation.authority << operation.blackList << operation.tag;
}

void TstHttpMgr::feedRelaysAuthorityAndBlackList()
{
    QFETCH(HttpMgrStart, start);
    QFETCH(bool, authorityRelayed);
    QFETCH(bool, blackListRelayed);
    QFETCH(int, tag);

    HttpMgr *mgr = HttpMgr::getInstance();
    // Which answers make a worker give either notice is each operation's
    // own affair; here the operation's worker gives both, and then fails.
    for (const QString &path : { NoticeCountPath, LatestTopicPath, DeleteDynamicPath, CancelPraisePath,
                                 HomeTimelinePath, ShowByIdPath, LatestStatusPath, FeedPath })
        m_world->server().setReply(path, CTestHttpServer::Reply::json("{}", 500));
    QSignalSpy authority(mgr, &HttpMgr::signal_UserAuthorityError);
    QSignalSpy blackList(mgr, &HttpMgr::signal_inblack);

    start(mgr);
    // Exactly one feed worker must exist as the facade's child right after the start: the one just
    // started.
    const QList<HttpDynamicFun *> workers = mgr->findChildren<HttpDynamicFun *>();
    QCOMPARE(workers.size(), 1);
    // The notices are emitted straight from the worker, so only the facade's relay decides whether
    // they reach the spies.
    emit workers.first()->signal_UserAuthorityError(QStringLiteral("490"));
    emit workers.first()->signal_inblack(tag);
    // Waits until the worker is destroyed, so nothing it emits later reaches the next row's spies.
    QVERIFY2(QTest::qWaitFor([mgr] { return mgr->findChildren<HttpDynamicFun *>().isEmpty(); }, 20000),
             "the feed worker did not finish");

    QCOMPARE(authority.size(), authorityRelayed ? 1 : 0);
    QCOMPARE(blackList.size(), blackListRelayed ? 1 : 0);
    if (blackListRelayed)
        QCOMPARE(blackList.first().first().toInt(), tag);
}

void TstHttpMgr::favourites()
{
    m_world->server().setReply(FavoriteRemovePath, CTestHttpServer::Reply::json(R"({"code":0})"));
    m_world->server().setReply(FavoriteListPath, CTestHttpServer::Reply::json(
                                                     R"({"code":0,"data":{"totalCount":0,"list":[]}})"));
    HttpMgr *mgr = HttpMgr::getInstance();
    QSignalSpy removed(mgr, &HttpMgr::signal_deleteFavoriteFinished);
    QSignalSpy listed(mgr, &HttpMgr::signal_getFavoriteListFinished);

    // A 64-bit id that must come back unchanged as argument 1 of the removal result.
    mgr->deleteFavorite(Q_INT64_C(9007199254740993));
    // 2 and 10 must come back as arguments 1 and 2 of the list result.
    mgr->getFavoriteList(2, 10, QStringLiteral("a b"));
    QVERIFY(waitForCount(removed, 1));
    QVERIFY(waitForCount(listed, 1));

    QCOMPARE(removed.first().at(1).toLongLong(), Q_INT64_C(9007199254740993));
    QCOMPARE(listed.first().at(1).toInt(), 2);
    QCOMPARE(listed.first().at(2).toInt(), 10);
}

// One operation of each worker family, refused by the server: the worker's
// answer reaches the facade's listeners under the facade's name, with the
// arguments the operation gave.
void TstHttpMgr::familiesRelayed_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<HttpMgrStart>("start");
    QTest::addColumn<QByteArray>("signature");
    // The result argument to compare with value, or -1 where the signal's arguments are not
    // checked.
    QTest::addColumn<int>("argument");
    QTest::addColumn<QVariant>("value");
    QTest::addColumn<QString>("formKey");
    QTest::addColumn<QString>("formValue");

    // getGroupList's 3 goes out as version=3; its failure signal takes no arguments.
    QTest::newRow("contacts") << "/roster/contactgroupurl"
                              << HttpMgrStart([](HttpMgr *mgr) { mgr->getGroupList(3); })
                              << QByteArray("signal_getGroupFail()") << -1 << QVariant() << "version" << "3";
    // The form carries opResource=pc, and the friend id f-1 comes back as argument 0.
    QTest::newRow("outside friends, from this client")
        << "/roster/deleteOutsideFriendUrl"
        << HttpMgrStart([](HttpMgr *mgr) { mgr->deleteOutsideFriend(QStringLiteral("f-1")); })
        << QByteArray("signal_deleteOutsideFriend(QString,bool)") << 0 << QVariant("f-1") << "opResource" << "pc";
    QTest::newRow("labels, under the facade's spelling")
        << "/tags/loadurl"
        << HttpMgrStart([](HttpMgr *mgr) { mgr->getUserLabels(QStringLiteral("u-1"), QStringLiteral("1")); })
        << QByteArray("siganl_getUserLabelsFail()") << -1 << QVariant() << "userId" << "u-1";
    QTest::newRow("organisation")
        << "/searchOrg/searchorgurl"
        << HttpMgrStart([](HttpMgr *mgr) { mgr->searchOrg(QStringLiteral("o-1"), QStringLiteral("c-2")); })
        << QByteArray("searchOrgFail(QString,int)") << 0 << QVariant("o-1") << "orgId" << "o-1";
    // The request ids go out comma-joined as r1,r2, and the relayed result's first argument is
    // false.
    QTest::newRow("open platform")
        << "/openPlatform/authApplyStatusUrl"
        << HttpMgrStart([](HttpMgr *mgr) {
               mgr->getAuthRequestStatus({ QStringLiteral("r1"), QStringLiteral("r2") }, QStringLiteral("t"));
           })
        << QByteArray("signal_getAuthRequestStatus(bool,QMap<QString,int>)") << 0 << QVariant(false)
        << "requestIdList" << "r1,r2";
    // The file id f-9 is sent as fileid and comes back as the failure's second argument.
    QTest::newRow("shared file removal")
        << "/sharefiledele/theurl"
        << HttpMgrStart([](HttpMgr *mgr) { mgr->deleteMucShareFile(QStringLiteral("room@c"), QStringLiteral("f-9")); })
        << QByteArray("signal_deleteFailed(QString,QString)") << 1 << QVariant("f-9") << "fileid" << "f-9";
    // The file name goes out with its space as the form value "a b.txt".
    QTest::newRow("shared file upload, its failure too")
        << "/sharefileup/theurl"
        << HttpMgrStart([](HttpMgr *mgr) {
               mgr->uploadMucShareFile(QStringLiteral("d-1"), QStringLiteral("a b.txt"), QStringLiteral("room@c"),
                                       QStringLiteral("12"));
           })
        << QByteArray("signal_mucShareFileUploadFailed(QString,QString)") << -1 << QVariant() << "filename"
        << "a b.txt";
    QTest::newRow("history removal, its end too")
        << "/historymsg/deleteMsgByTime"
        << HttpMgrStart([](HttpMgr *mgr) {
               mgr->deleteMessageByTime(QStringLiteral("s-1"), QStringLiteral("1"), QStringLiteral("2"));
           })
        << QByteArray("signal_deleteMessageFinished(bool,QString)") << 1 << QVariant("s-1") << "startTime" << "1";
    QTest::newRow("send status")
        << "/historymsg/getMsgListStatusUrl"
        << HttpMgrStart([](HttpMgr *mgr) {
               mgr->getNotReceiptMsgListSendResult(QStringLiteral("s-1"), { QStringLiteral("m1"), QStringLiteral("m2") });
           })
        << QByteArray("signal_getNotReceiptMsgListSendResultFinished(bool,QString,QMap<QString,bool>)") << 1
        << QVariant("s-1") << "msgIds" << "m1,m2";
}

void TstHttpMgr::familiesRelayed()
{
    QFETCH(QString, key);
    QFETCH(HttpMgrStart, start);
    QFETCH(QByteArray, signature);
    QFETCH(int, argument);
    QFETCH(QVariant, value);
    QFETCH(QString, formKey);
    QFETCH(QString, formValue);

    const QString path = familyPath(key);
    m_world->server().setReply(path, CTestHttpServer::Reply::json("{}", 500));
    HttpMgr *mgr = HttpMgr::getInstance();
    // Built at run time, because the signature comes from the data row.
    const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + signature;
    QSignalSpy relayed(mgr, signal.constData());
    // Invalid when the facade declares no such signal, in which case the wait below could never
    // succeed.
    QVERIFY(relayed.isValid());

    start(mgr);
    QVERIFY(waitForCount(relayed, 1));
    // A zero wait lets a duplicate relay arrive before the count is checked.
    QTest::qWait(0);

    QCOMPARE(relayed.size(), 1);
    if (argument >= 0)
        QCOMPARE(relayed.first().at(argument), value);
    // The first request to the family's path must carry the row's form field and value.
    QCOMPARE(m_world->server().requests(path).first().formValue(formKey), formValue);
}

void TstHttpMgr::downloadAvatar_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("savePath");
    QTest::addColumn<QString>("objectId");
    QTest::addColumn<QString>("sentName");
    QTest::addColumn<QString>("localPath");

    // A name without an extension: objectId is the name itself, and ".jpg" is added both to the
    // name sent and to the local path.
    QTest::newRow("bare name") << "head" << "C:/tmp/head" << "head" << "head.jpg" << "C:/tmp/head.jpg";
    // A name with an extension loses only its last one for objectId: "a.b.png" gives "a.b", while
    // the name sent and the local path keep ".png".
    QTest::newRow("dotted name") << "a.b.png" << "C:/tmp/a.b.png" << "a.b" << "a.b.png" << "C:/tmp/a.b.png";
    // A dot in the folder but not in the name still sends head.jpg, yet the local path stays
    // exactly as given, C:/tmp.d/head.
    QTest::newRow("dot only in the folder") << "head" << "C:/tmp.d/head" << "head" << "head.jpg" << "C:/tmp.d/head";
}

// The refused first request ends the transfer; its record still answers
// the caller's tag and extra text.
void TstHttpMgr::downloadAvatar()
{
    QFETCH(QString, fileName);
    QFETCH(QString, savePath);
    QFETCH(QString, objectId);
    QFETCH(QString, sentName);
    QFETCH(QString, localPath);

    // Code 9 refuses the first request, which ends the transfer.
    m_world->server().setReply(AvatarPath, CTestHttpServer::Reply::json(R"({"code":9})"));
    HttpMgr *mgr = HttpMgr::getInstance();
    QSignalSpy finished(mgr, &HttpMgr::signal_downloadAvatarFinished);

    // req-1, 3 and "x" are the id, number and text that the result must echo.
    mgr->downloadAvatar(QStringLiteral("req-1"), fileName, savePath, 3, QStringLiteral("x"));
    QVERIFY(waitForCount(finished, 1));

    const CTestHttpServer::Request sent = m_world->server().requests(AvatarPath).first();
    QCOMPARE(sent.formValue("objectId"), objectId);
    QCOMPARE(sent.formValue("fileName"), sentName);
    const HttpResponseData result = finished.first().first().value<HttpResponseData>();
    QCOMPARE(result.id, QStringLiteral("req-1"));
    QCOMPARE(result.echoNumber, 3);
    QCOMPARE(result.echoText, QStringLiteral("x"));
    // The local path follows the rules in the data rows, even though nothing was downloaded.
    QCOMPARE(result.filePath, localPath);
}

ORVANE_TEST_GUILESS_MAIN(TstHttpMgr)
#include "tst_httpmgr.moc"
