#pragma once

#include "DynamicRequestData.h"
#include "DynamicResponseData.h"
#include "TopicClassData.h"
#include "TopicData.h"

#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class CHttpApiCall;
class CHttpCallData;
class CHttpFormBody;
class QNetworkAccessManager;

namespace Json {
class Value;
}

// The feed API: statuses, comments, praise, notices, topics and the forum's
// administration. One worker serves one request and deletes itself once it
// has answered with exactly one signal: the operation's result, or
// signal_inblack where the operation checks the black list. An ended
// sign-on and status 490 end in the operation's failure too (490 is also
// announced through signal_UserAuthorityError first), so no caller waits
// for an answer that never comes.
class HttpDynamicFun : public QObject
{
    Q_OBJECT

public:
    // The manager is accepted for the facade's sake; sessions bring their own.
    explicit HttpDynamicFun(QObject *parent = nullptr, QNetworkAccessManager *manager = nullptr);

    // The session's time-out; the session's default unless set.
    void setSessionTimeout(int ms) { m_sessionTimeoutMs = ms; }

    // Status reads.
    void getDynamic(DynamicRequestData data, int nSendReqType);
    void getDynamicById(DynamicRequestData data, int nSendReqType);
    void getHomeTimeline(DynamicRequestData data, bool bAutoFresh, int nSendReqType);
    void getSquareList(DynamicRequestData data, bool bAutoFresh, int nSendReqType);
    void getHotStatus(DynamicRequestData data, int nSendReqType);
    void getLatestStatusId(bool isForum, int nSendReqType);
    void getForumEssenseStatus(DynamicRequestData data);

    // Status writes.
    void publishDynamic(DynamicRequestData data, int nSendReqType);
    void deleteDynamic(DynamicRequestData data, int nSendReqType);
    void updateDynamic(DynamicRequestData data, int nSendReqType);

    // Comments and praise.
    void commentDynamic(DynamicRequestData data, int nSendReqType);
    void deleteComment(DynamicRequestData data, int nSendReqType);
    void praiseDynamic(DynamicRequestData data, int nSendReqType);
    void cancelPraise(DynamicRequestData data, int nSendReqType);
    void getCommentContent(DynamicRequestData data, int nSendReqType);

    // Notices.
    void getNoticeCount(int nSendReqType);
    void clearNotice(DynamicRequestData data, int nSendReqType);
    void getNoticeContent(DynamicRequestData data, int nSendReqType);

    // Topics.
    void getTopicClassifyList(bool needTopic, int nSendReqType);
    void getTopicListById(DynamicRequestData data, const QString &classId, int nSendReqType);
    void searchTopic(DynamicRequestData data, const QString &keys, int nSendReqType);
    void getLatestTopic(bool isForum, int nSendReqType);
    void getHotTopics(DynamicRequestData data, int nSendReqType);

    // Forum administration.
    void setForumTop(QString strStatusId, int iOperateType, QString topicId, int timeLimit);
    void setForumEssense(QString strStatusId, int iEssenseOperateType);
    void addForumBlackList(QString strStatusId, int timeLimit);
    void queryForumAdmin();

    // The result codes of the write operations beside the service's own.
    static const int RepCodeFailed = 10001;
    static const int RepCodeTooLarge = 10003;
    // The service's answer for a status that is gone already.
    static const int CodeAlreadyDeleted = 10002;
    static const int CodeInBlackList = 1024;

signals:
    void signal_UserAuthorityError(QString strErrorCode);
    void signal_inblack(int nSendReqType = 0);

    void signal_getDynamicDone(bool bSucced, QString strId, DynamicRequestData::DynamicReqType reqType,
                               int nSendReqType, QList<DynamicResponseData> dynamicDataList, TopicData topicData,
                               int statuscode);
    void signal_getDynamicByIdDone(bool bSucced, int nSendReqType, DynamicResponseData data);
    void signal_getHomeTimelineFinished(bool bSucced, int nSendReqType, QList<DynamicResponseData> dynamicDataList);
    void signal_getSquareListFinished(bool bSucced, int nSendReqType, QList<DynamicResponseData> dynamicDataList);
    void signal_getHotStatusDone(bool bSucced, int nSendReqType, QList<DynamicResponseData> dynamicDataList);
    void signal_getLatestStatusIdDone(bool bSucced, int nSendReqType, DynamicResponseData data);
    void signal_getForumEssenseStatusFinished(bool bSucceed, QList<DynamicResponseData> dynamicDataList);

    void signal_publishDynamicDone(bool bSucced, int nRepCode, int nSendReqType, DynamicResponseData repData);
    void signal_deleteDynamicDone(bool bSucced, QString statusId, int nSendReqType);
    void signal_updateDynamicDone(bool bSucced, QString id, int nSendReqType,
                                  QList<DynamicResponseData> dynamicDataList);

    void signal_commentDynamicDone(bool bSucced, int repCode, int nSendReqType, QString id, QString strStatusId,
                                   DynamicResponseData repData);
    void signal_deleteCommentDone(bool bSucced, int errorCode, QString strStatusId, QString id, int nSendReqType);
    void signal_praiseDynamicDone(bool bSucced, int repCode, QString id, QString statusId, int nSendReqType,
                                  QString strPraiseId, int praiseCount);
    void signal_cancelPraiseDone(bool bSucced, int repCode, QString id, QString strStatusId, int nSendReqType,
                                 int praiseCount);
    void signal_getCommentContentDone(bool bSucced, QString id, QString statusId, int nSendReqType,
                                      QString dynamicOwnerUid, QList<DynamicResponseData> dynamicDataList);

    void signal_getNoticeCountDone(bool bSucced, int noticeCount, int nSendReqType, QString noticeImgId);
    void signal_clearNoticeDone(bool bSucced, int nSendReqType);
    void signal_getNoticeContentDone(bool bSucced, int nSendReqType, QList<DynamicResponseData> dynamicDataList);

    void signal_getTopicClassDone(bool bSucced, int nSendReqType, QList<TopicClassData> classList,
                                  QList<TopicData> topiclist);
    void signal_getTopicListByIdDone(bool bSucced, QString classId, int nSendReqType, QList<TopicData> dataList);
    void signal_searchTopicDone(bool bSucced, int nSendReqType, QList<TopicData> dataList);
    void signal_getLatestTopicDone(bool bSucced, int nSendReqType, QList<TopicData> topicList);
    void signal_getHotTopicsDone(bool bSucced, int nSendReqType, QList<TopicData> dataList);

    void signal_setForumTopFinished(bool bSucceed, int iOperateType, QString strStatusId);
    void signal_setForumEssenseFinished(bool bSucceed, QString strStatusId, int iEssenseOperateType);
    void signal_addForumBlackListFinished(bool bSucceed);
    void signal_queryForumAdminFinished(bool bSucceed, QStringList topicList);

private:
    using JsonReader = std::function<void(const Json::Value &root)>;
    using DataReader = std::function<void(const Json::Value &data)>;
    using Failure = std::function<void()>;
    using ListAnswer = std::function<void(bool ok, const QList<DynamicResponseData> &list)>;
    using TopicAnswer = std::function<void(bool ok, const QList<TopicData> &topics)>;

    // How an operation reads the envelope around its data.
    enum EnvelopeRule {
        // Code 1024 is answered with signal_inblack alone.
        ChecksBlackList = 1,
        // Code 0 without "data" is a success with nothing read.
        EmptyDataSucceeds = 2
    };
    // What a topic list adds to each of its topics.
    struct TopicShape
    {
        bool detailed;
        bool setsClass;
        QString classId;
    };

    CHttpCallData describe(const char *operation, const QString &url) const;
    void send(CHttpCallData call, const JsonReader &onJson, const Failure &onFailure);
    int replyStatus() const;
    // The service's code when it is a whole number; false otherwise.
    bool takeCode(const Json::Value &root, int &code);
    // The service refused: its code and answer go into the monitor record.
    void refuse(int code);
    // code, black list, refusal and "data": read hands "data" on, or fail.
    void readEnvelope(const Json::Value &root, int rules, const DataReader &read, const Failure &fail);

    void sendStatusList(const char *operation, const QString &url, const CHttpFormBody &form, int listKind,
                        const ListAnswer &answer);
    void sendTopicList(const char *operation, const QString &url, const CHttpFormBody &form, int rules,
                       const TopicShape &shape, const TopicAnswer &answer);
    void sendForumChange(const char *operation, const QString &url, const CHttpFormBody &form,
                         const std::function<void(bool)> &answer);
    void keepCommentIds(const DynamicRequestData &data, int nSendReqType);

    void resolveGetDynamicJson(const Json::Value &root);
    void resolvePublishDynamicJson(const Json::Value &root);
    void resolveCommentDynamicJson(const Json::Value &root);
    void resolvePraiseJson(const Json::Value &root, bool isPraise);

    void getDynamicFailed();
    void publishFailed(int repCode);
    void commentFailed(int repCode);
    void praiseFailed(int repCode, bool isPraise);

    CHttpApiCall *m_call;
    int m_sessionTimeoutMs = 0;
    QString m_strId;
    QString m_strStatusId;
    QString m_strDynamicOwnerUid;
    int m_iOperateType = 0;
    DynamicRequestData::DynamicReqType m_reqType = DynamicRequestData::UserTimeline;
    DynamicResponseData m_repData;
    int m_nSendReqType = 0;
};
