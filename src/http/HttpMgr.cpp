#include "HttpMgr.h"

#include "CGlobalData.h"
#include "HttpDynamicFun.h"
#include "HttpFavorite.h"

#include <QNetworkAccessManager>

namespace {

HttpMgr *httpMgrInstance = nullptr;

using HttpMgrFeed = HttpDynamicFun;
constexpr auto HttpMgrAuthority = &HttpDynamicFun::signal_UserAuthorityError;
constexpr auto HttpMgrInBlack = &HttpDynamicFun::signal_inblack;

} // namespace

HttpMgr *HttpMgr::getInstance()
{
    if (!httpMgrInstance)
        httpMgrInstance = new HttpMgr();
    return httpMgrInstance;
}

HttpMgr::HttpMgr(QObject *parent)
    : QObject(parent)
    , m_networkManager(nullptr)
{
    if (CGlobalData *global = CGlobalData::instance())
        m_networkManager = global->getNetworkAccessManager();
    if (!m_networkManager)
        m_networkManager = new QNetworkAccessManager(this);
}

HttpMgr::~HttpMgr() = default;

void HttpMgr::relayAs(QObject *worker, const QMetaMethod &workerSignal, const QByteArray &facadeSignature)
{
    const int index = metaObject()->indexOfSignal(facadeSignature.constData());
    const bool connected = index >= 0 && connect(worker, workerSignal, this, metaObject()->method(index));
    Q_ASSERT_X(connected, "HttpMgr::relayAs", facadeSignature.constData());
    if (!connected)
        qWarning("HttpMgr: no signal %s to relay %s", facadeSignature.constData(),
                 workerSignal.methodSignature().constData());
}

template<typename... Signals>
HttpDynamicFun *HttpMgr::feed(Signals... workerSignals)
{
    return relay(new HttpDynamicFun(this, m_networkManager), workerSignals...);
}

void HttpMgr::publishDynamic(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_publishDynamicDone, HttpMgrAuthority)->publishDynamic(request, nSendReqType);
}

void HttpMgr::deleteDynamic(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_deleteDynamicDone, HttpMgrAuthority)->deleteDynamic(request, nSendReqType);
}

void HttpMgr::getDynamic(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_getDynamicDone, HttpMgrAuthority, HttpMgrInBlack)->getDynamic(request, nSendReqType);
}

void HttpMgr::updateDynamic(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_updateDynamicDone, HttpMgrAuthority, HttpMgrInBlack)
        ->updateDynamic(request, nSendReqType);
}

void HttpMgr::commentDynamic(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_commentDynamicDone, HttpMgrAuthority)->commentDynamic(request, nSendReqType);
}

void HttpMgr::deleteComment(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_deleteCommentDone, HttpMgrAuthority)->deleteComment(request, nSendReqType);
}

void HttpMgr::praiseDynamic(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_praiseDynamicDone, HttpMgrAuthority)->praiseDynamic(request, nSendReqType);
}

void HttpMgr::cancelPraise(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_cancelPraiseDone, HttpMgrAuthority)->cancelPraise(request, nSendReqType);
}

void HttpMgr::getNoticeCount(int nSendReqType)
{
    feed(&HttpMgrFeed::signal_getNoticeCountDone, HttpMgrAuthority, HttpMgrInBlack)->getNoticeCount(nSendReqType);
}

void HttpMgr::clearNotice(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_clearNoticeDone, HttpMgrAuthority)->clearNotice(request, nSendReqType);
}

void HttpMgr::getNoticeContent(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_getNoticeContentDone, HttpMgrAuthority, HttpMgrInBlack)
        ->getNoticeContent(request, nSendReqType);
}

void HttpMgr::getCommentContent(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_getCommentContentDone, HttpMgrAuthority, HttpMgrInBlack)
        ->getCommentContent(request, nSendReqType);
}

void HttpMgr::searchTopic(DynamicRequestData request, const QString &keys, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_searchTopicDone, HttpMgrAuthority)->searchTopic(request, keys, nSendReqType);
}

void HttpMgr::getTopicClassifyList(bool needTopic, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_getTopicClassDone, HttpMgrAuthority)->getTopicClassifyList(needTopic, nSendReqType);
}

void HttpMgr::getTopicListById(DynamicRequestData request, const QString &classId, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_getTopicListByIdDone, HttpMgrAuthority)
        ->getTopicListById(request, classId, nSendReqType);
}

void HttpMgr::getDynamicById(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_getDynamicByIdDone, HttpMgrAuthority, HttpMgrInBlack)
        ->getDynamicById(request, nSendReqType);
}

void HttpMgr::getLatestTopic(int isForum)
{
    feed(&HttpMgrFeed::signal_getLatestTopicDone, HttpMgrAuthority)->getLatestTopic(isForum != 0, 0);
}

void HttpMgr::getHomeTimeline(DynamicRequestData request, bool isForum, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_getHomeTimelineFinished, HttpMgrInBlack)->getHomeTimeline(request, isForum, nSendReqType);
}

void HttpMgr::getSquareList(DynamicRequestData request, bool isForum, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_getSquareListFinished, HttpMgrInBlack)->getSquareList(request, isForum, nSendReqType);
}

void HttpMgr::getHotTopics(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_getHotTopicsDone, HttpMgrInBlack)->getHotTopics(request, nSendReqType);
}

void HttpMgr::getHotStatus(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_getHotStatusDone, HttpMgrInBlack)->getHotStatus(request, nSendReqType);
}

void HttpMgr::getLatestStatusId(bool isForum, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_getLatestStatusIdDone, HttpMgrInBlack)->getLatestStatusId(isForum, nSendReqType);
}

void HttpMgr::getForumEssenseStatus(DynamicRequestData request)
{
    feed(&HttpMgrFeed::signal_getForumEssenseStatusFinished, HttpMgrInBlack)->getForumEssenseStatus(request);
}

void HttpMgr::setForumTop(QString statusId, int top, QString topicId, int timeLimit)
{
    feed(&HttpMgrFeed::signal_setForumTopFinished, HttpMgrInBlack)->setForumTop(statusId, top, topicId, timeLimit);
}

void HttpMgr::setForumEssense(QString statusId, int essense)
{
    feed(&HttpMgrFeed::signal_setForumEssenseFinished, HttpMgrInBlack)->setForumEssense(statusId, essense);
}

void HttpMgr::addForumBlackList(QString statusId, int timeLimit)
{
    feed(&HttpMgrFeed::signal_addForumBlackListFinished, HttpMgrInBlack)->addForumBlackList(statusId, timeLimit);
}

void HttpMgr::queryForumAdmin()
{
    feed(&HttpMgrFeed::signal_queryForumAdminFinished, HttpMgrInBlack)->queryForumAdmin();
}

void HttpMgr::getFavoriteList(int pageNo, int pageSize, QString searchText)
{
    relay(new HttpFavorite(this), &HttpFavorite::signal_getFavoriteListFinished)
        ->getFavoriteList(pageNo, pageSize, searchText);
}

void HttpMgr::deleteFavorite(qint64 favoriteCode)
{
    relay(new HttpFavorite(this), &HttpFavorite::signal_deleteFavoriteFinished)->deleteFavorite(favoriteCode);
}
