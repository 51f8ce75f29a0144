#pragma once

#include "DynamicRequestData.h"
#include "DynamicResponseData.h"
#include "FavoriteData.h"
#include "TopicClassData.h"
#include "TopicData.h"

#include <QList>
#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <QStringList>

class HttpDynamicFun;
class QNetworkAccessManager;

// The one object through which the application reaches the service's HTTP
// APIs. It does no HTTP work itself: each operation makes a fresh worker of
// its API, relays the worker's result signals through the facade's signals
// of the same name and starts the request. A caller connects once and hears
// every result of that kind, whoever asked; the feed's nSendReqType tag
// comes back in the results so callers can tell their own requests apart.
//
// The feed signals give their trailing parameters defaults, so listeners
// may connect by a shorter (prefix) parameter list. GUI thread only.
class HttpMgr : public QObject
{
    Q_OBJECT

public:
    static HttpMgr *getInstance();

    explicit HttpMgr(QObject *parent = nullptr);
    ~HttpMgr() override;

    // Feed.
    void publishDynamic(DynamicRequestData request, int nSendReqType);
    void deleteDynamic(DynamicRequestData request, int nSendReqType);
    void getDynamic(DynamicRequestData request, int nSendReqType);
    void updateDynamic(DynamicRequestData request, int nSendReqType);
    void commentDynamic(DynamicRequestData request, int nSendReqType);
    void deleteComment(DynamicRequestData request, int nSendReqType);
    void praiseDynamic(DynamicRequestData request, int nSendReqType);
    void cancelPraise(DynamicRequestData request, int nSendReqType);
    void getNoticeCount(int nSendReqType);
    void clearNotice(DynamicRequestData request, int nSendReqType);
    void getNoticeContent(DynamicRequestData request, int nSendReqType);
    void getCommentContent(DynamicRequestData request, int nSendReqType);
    void searchTopic(DynamicRequestData request, const QString &keys, int nSendReqType);
    void getTopicClassifyList(bool needTopic, int nSendReqType);
    void getTopicListById(DynamicRequestData request, const QString &classId, int nSendReqType);
    void getDynamicById(DynamicRequestData request, int nSendReqType);
    void getLatestTopic(int isForum);
    void getHomeTimeline(DynamicRequestData request, bool isForum, int nSendReqType);
    void getSquareList(DynamicRequestData request, bool isForum, int nSendReqType);
    void getHotTopics(DynamicRequestData request, int nSendReqType);
    void getHotStatus(DynamicRequestData request, int nSendReqType);
    void getLatestStatusId(bool isForum, int nSendReqType);
    void getForumEssenseStatus(DynamicRequestData request);
    void setForumTop(QString statusId, int top, QString topicId, int timeLimit);
    void setForumEssense(QString statusId, int essense);
    void addForumBlackList(QString statusId, int timeLimit);
    void queryForumAdmin();

    // Favourites.
    void getFavoriteList(int pageNo, int pageSize, QString searchText);
    void deleteFavorite(qint64 favoriteCode);

signals:
    void signal_UserAuthorityError(QString strErrorCode);
    void signal_inblack(int nSendReqType = 0);

    void signal_publishDynamicDone(bool bSucced, int nRepCode = 0, int nSendReqType = 0,
                                   DynamicResponseData repData = DynamicResponseData());
    void signal_deleteDynamicDone(bool bSucced, QString statusId, int nSendReqType = 0);
    void signal_getDynamicDone(bool bSucced, QString strId, DynamicRequestData::DynamicReqType reqType,
                               int nSendReqType = 0,
                               QList<DynamicResponseData> dynamicDataList = QList<DynamicResponseData>(),
                               TopicData topicData = TopicData(), int statuscode = 0);
    void signal_updateDynamicDone(bool bSucced, QString id, int nSendReqType = 0,
                                  QList<DynamicResponseData> dynamicDataList = QList<DynamicResponseData>());
    void signal_commentDynamicDone(bool bSucced, int repCode, int nSendReqType = 0, QString id = QString(),
                                   QString strStatusId = QString(),
                                   DynamicResponseData repData = DynamicResponseData());
    void signal_deleteCommentDone(bool bSucced, int errorCode, QString strStatusId, QString id,
                                  int nSendReqType = 0);
    void signal_praiseDynamicDone(bool bSucced, int repCode, QString id, QString statusId, int nSendReqType = 0,
                                  QString strPraiseId = QString(), int praiseCount = 0);
    void signal_cancelPraiseDone(bool bSucced, int repCode, QString id, QString strStatusId, int nSendReqType = 0,
                                 int praiseCount = 0);
    void signal_getNoticeCountDone(bool bSucced, int noticeCount = 0, int nSendReqType = 0,
                                   QString noticeImgId = QString());
    void signal_clearNoticeDone(bool bSucced, int nSendReqType = 0);
    void signal_getNoticeContentDone(bool bSucced, int nSendReqType = 0,
                                     QList<DynamicResponseData> dynamicDataList = QList<DynamicResponseData>());
    void signal_getCommentContentDone(bool bSucced, QString id, QString statusId, int nSendReqType = 0,
                                      QString dynamicOwnerUid = QString(),
                                      QList<DynamicResponseData> dynamicDataList = QList<DynamicResponseData>());
    void signal_searchTopicDone(bool bSucced, int nSendReqType = 0, QList<TopicData> dataList = QList<TopicData>());
    void signal_getTopicClassDone(bool bSucced, int nSendReqType = 0,
                                  QList<TopicClassData> classList = QList<TopicClassData>(),
                                  QList<TopicData> topiclist = QList<TopicData>());
    void signal_getTopicListByIdDone(bool bSucced, QString classId, int nSendReqType = 0,
                                     QList<TopicData> dataList = QList<TopicData>());
    void signal_getDynamicByIdDone(bool bSucced, int nSendReqType = 0, DynamicResponseData data = DynamicResponseData());
    void signal_getLatestTopicDone(bool bSucced, int nSendReqType = 0, QList<TopicData> topicList = QList<TopicData>());
    void signal_getHomeTimelineFinished(bool bSucced, int nSendReqType = 0,
                                        QList<DynamicResponseData> dynamicDataList = QList<DynamicResponseData>());
    void signal_getSquareListFinished(bool bSucced, int nSendReqType = 0,
                                      QList<DynamicResponseData> dynamicDataList = QList<DynamicResponseData>());
    void signal_getHotTopicsDone(bool bSucced, int nSendReqType = 0, QList<TopicData> dataList = QList<TopicData>());
    void signal_getHotStatusDone(bool bSucced, int nSendReqType = 0,
                                 QList<DynamicResponseData> dynamicDataList = QList<DynamicResponseData>());
    void signal_getLatestStatusIdDone(bool bSucced, int nSendReqType = 0,
                                      DynamicResponseData data = DynamicResponseData());
    void signal_getForumEssenseStatusFinished(
        bool bSucceed, QList<DynamicResponseData> dynamicDataList = QList<DynamicResponseData>());
    void signal_setForumTopFinished(bool bSucceed, int iOperateType, QString strStatusId);
    void signal_setForumEssenseFinished(bool bSucceed, QString strStatusId, int iOperateType);
    void signal_addForumBlackListFinished(bool bSucceed);
    void signal_queryForumAdminFinished(bool bSucceed, QStringList topicList = QStringList());

    void signal_getFavoriteListFinished(bool bSucced, int nPageNumber, int nPageSize, int nTotalCount,
                                        QList<FavoriteData> favoriteDataList);
    void signal_deleteFavoriteFinished(bool bSucced, qlonglong nFavoriteCode);

private:
    // Connects each listed worker signal to the facade's signal of the same
    // signature; the worker is handed back for its request.
    template<typename Worker, typename... Signals>
    Worker *relay(Worker *worker, Signals... workerSignals)
    {
        for (const QMetaMethod &signal : { QMetaMethod::fromSignal(workerSignals)... })
            relayAs(worker, signal, signal.methodSignature());
        return worker;
    }
    void relayAs(QObject *worker, const QMetaMethod &workerSignal, const QByteArray &facadeSignature);

    template<typename... Signals>
    HttpDynamicFun *feed(Signals... workerSignals);

    QNetworkAccessManager *m_networkManager;
};
