#include "CHttpTestWorld.h"
#include "CHttpWorkerRun.h"
#include "CTestRunner.h"
#include "HttpMgr.h"

#include <QtTest>

#include <functional>
#include <memory>

namespace {

const char NoticeCountPath[] = "/facade/noticeCount";
const char LatestTopicPath[] = "/facade/latestTopic";
const char DeleteDynamicPath[] = "/facade/deleteDynamic";
const char CancelPraisePath[] = "/facade/cancelPraise";
const char HomeTimelinePath[] = "/facade/homeTimeline";
const char ShowByIdPath[] = "/facade/showById";
const char LatestStatusPath[] = "/facade/latestStatus";
const char FavoriteListPath[] = "/facade/favoriteList";
const char FavoriteRemovePath[] = "/facade/favoriteRemove";

DynamicRequestData statusRequest()
{
    DynamicRequestData data;
    data.setId(QStringLiteral("item-7"));
    data.setStatusId(QStringLiteral("st-1"));
    data.setStatusUid(QStringLiteral("u-1"));
    data.setCount(QStringLiteral("20"));
    return data;
}

using HttpMgrStart = std::function<void(HttpMgr *)>;

} // namespace

Q_DECLARE_METATYPE(HttpMgrStart)

// Listens the way the application's own views do: by string-based
// connections, some of them by a signal's shorter form.
class CHttpMgrListener : public QObject
{
    Q_OBJECT

public:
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
    void cleanup();

    void oneInstance();
    void noticeCountsKeepTheirTags();
    void latestTopicAsksTheForum();
    void shortForms_data();
    void shortForms();
    void shortFormsReceiveResults();
    void authorityErrorOnlyWhereRelayed_data();
    void authorityErrorOnlyWhereRelayed();
    void blackListRelayed();
    void favourites();

private:
    bool waitForCount(const QSignalSpy &spy, int count) const
    {
        return QTest::qWaitFor([&spy, count] { return spy.size() >= count; }, 20000);
    }

    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstHttpMgr::initTestCase()
{
    CHttpWorkerRun::registerTypes();
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    QVERIFY(m_world->pointUrls({ { "/dynamic/getnoticecount", NoticeCountPath },
                                 { "/dynamic/latesttopic", LatestTopicPath },
                                 { "/dynamic/deletedynamic", DeleteDynamicPath },
                                 { "/dynamic/cancelpraise", CancelPraisePath },
                                 { "/dynamic/homeTimeline", HomeTimelinePath },
                                 { "/dynamic/showbyid", ShowByIdPath },
                                 { "/dynamic/getLatestStatusId", LatestStatusPath },
                                 { "/favorite/getlisturl", FavoriteListPath },
                                 { "/favorite/removeUrl", FavoriteRemovePath } }));
}

void TstHttpMgr::init()
{
    m_world->resetServer();
}

void TstHttpMgr::cleanup()
{
    m_world->server().releaseStalls();
}

void TstHttpMgr::oneInstance()
{
    HttpMgr *first = HttpMgr::getInstance();
    QVERIFY(first);
    QCOMPARE(HttpMgr::getInstance(), first);
    QVERIFY(!first->parent());
}

// Two callers asking at once each find their own answer by its tag.
void TstHttpMgr::noticeCountsKeepTheirTags()
{
    m_world->server().setReply(NoticeCountPath,
                               CTestHttpServer::Reply::json(R"({"code":0,"data":{"countNotice":4}})"));
    HttpMgr *mgr = HttpMgr::getInstance();
    QSignalSpy done(mgr, &HttpMgr::signal_getNoticeCountDone);

    mgr->getNoticeCount(0);
    mgr->getNoticeCount(1);
    QVERIFY(waitForCount(done, 2));
    QTest::qWait(0);

    QCOMPARE(done.size(), 2);
    QList<int> tags{ done.at(0).at(2).toInt(), done.at(1).at(2).toInt() };
    std::sort(tags.begin(), tags.end());
    QCOMPARE(tags, (QList<int>{ 0, 1 }));
    for (const QVariantList &result : done) {
        QCOMPARE(result.at(0).toBool(), true);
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

    QCOMPARE(m_world->server().requests(LatestTopicPath).first().formValue("isForum"), QStringLiteral("true"));
    QCOMPARE(done.first().at(0).toBool(), true);
    QCOMPARE(done.first().at(1).toInt(), 0);
}

void TstHttpMgr::shortForms_data()
{
    QTest::addColumn<QByteArray>("signature");
    QTest::addColumn<bool>("connects");

    QTest::newRow("delete, shortest") << QByteArray("signal_deleteDynamicDone(bool,QString)") << true;
    QTest::newRow("delete, too short") << QByteArray("signal_deleteDynamicDone(bool)") << false;
    QTest::newRow("publish, shortest") << QByteArray("signal_publishDynamicDone(bool)") << true;
    QTest::newRow("get, between") << QByteArray(
        "signal_getDynamicDone(bool,QString,DynamicRequestData::DynamicReqType,int)") << true;
    QTest::newRow("comment delete, shortest")
        << QByteArray("signal_deleteCommentDone(bool,int,QString,QString)") << true;
    QTest::newRow("comment delete, too short") << QByteArray("signal_deleteCommentDone(bool,int,QString)") << false;
    QTest::newRow("cancel praise, shortest") << QByteArray("signal_cancelPraiseDone(bool,int,QString,QString)") << true;
    QTest::newRow("comments, shortest") << QByteArray("signal_getCommentContentDone(bool,QString,QString)") << true;
    QTest::newRow("topics by id, shortest") << QByteArray("signal_getTopicListByIdDone(bool,QString)") << true;
    QTest::newRow("latest status, shortest") << QByteArray("signal_getLatestStatusIdDone(bool)") << true;
    QTest::newRow("forum admin, shortest") << QByteArray("signal_queryForumAdminFinished(bool)") << true;
    QTest::newRow("black list, no arguments") << QByteArray("signal_inblack()") << true;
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
    if (!connects)
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("QObject::connect: No such signal"));
    const QByteArray signal = QByteArray::number(QSIGNAL_CODE) + signature;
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

    mgr->deleteDynamic(statusRequest(), 9);
    mgr->cancelPraise(statusRequest(), 9);
    QVERIFY(QTest::qWaitFor([&] { return !deleted.calls.isEmpty() && !unpraised.calls.isEmpty(); }, 20000));

    QCOMPARE(deleted.calls, (QList<QVariantList>{ { true, QStringLiteral("st-1") } }));
    QCOMPARE(unpraised.calls.size(), 1);
    QCOMPARE(unpraised.calls.first().at(0).toBool(), true);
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

    m_world->server().setReply(path, CTestHttpServer::Reply::json("{}", 490));
    HttpMgr *mgr = HttpMgr::getInstance();
    QSignalSpy authority(mgr, &HttpMgr::signal_UserAuthorityError);
    QSignalSpy byId(mgr, &HttpMgr::signal_getDynamicByIdDone);
    QSignalSpy timeline(mgr, &HttpMgr::signal_getHomeTimelineFinished);

    start(mgr);
    // The worker answers its operation's failure after the 490 notice.
    QVERIFY(QTest::qWaitFor([&] { return byId.size() + timeline.size() > 0; }, 20000));

    QCOMPARE(byId.size() + timeline.size(), 1);
    QCOMPARE(authority.size(), relayed ? 1 : 0);
    if (relayed)
        QCOMPARE(authority.first().first().toString(), QStringLiteral("490"));
}

void TstHttpMgr::blackListRelayed()
{
    m_world->server().setReply(LatestStatusPath, CTestHttpServer::Reply::json(R"({"code":1024,"data":{}})"));
    HttpMgr *mgr = HttpMgr::getInstance();
    QSignalSpy inBlack(mgr, &HttpMgr::signal_inblack);
    CHttpMgrListener shortForm;
    QVERIFY(QObject::connect(mgr, SIGNAL(signal_inblack()), &shortForm, SLOT(slot_any())));

    mgr->getLatestStatusId(true, 1);
    QVERIFY(waitForCount(inBlack, 1));

    QCOMPARE(inBlack.first().first().toInt(), 1);
    QCOMPARE(shortForm.calls.size(), 1);
}

void TstHttpMgr::favourites()
{
    m_world->server().setReply(FavoriteRemovePath, CTestHttpServer::Reply::json(R"({"code":0})"));
    m_world->server().setReply(FavoriteListPath, CTestHttpServer::Reply::json(
                                                     R"({"code":0,"data":{"totalCount":0,"list":[]}})"));
    HttpMgr *mgr = HttpMgr::getInstance();
    QSignalSpy removed(mgr, &HttpMgr::signal_deleteFavoriteFinished);
    QSignalSpy listed(mgr, &HttpMgr::signal_getFavoriteListFinished);

    mgr->deleteFavorite(Q_INT64_C(9007199254740993));
    mgr->getFavoriteList(2, 10, QStringLiteral("a b"));
    QVERIFY(waitForCount(removed, 1));
    QVERIFY(waitForCount(listed, 1));

    QCOMPARE(removed.first().at(1).toLongLong(), Q_INT64_C(9007199254740993));
    QCOMPARE(listed.first().at(1).toInt(), 2);
    QCOMPARE(listed.first().at(2).toInt(), 10);
}

ORVANE_TEST_GUILESS_MAIN(TstHttpMgr)
#include "tst_httpmgr.moc"
