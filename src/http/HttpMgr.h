/*
 * Declares the HttpMgr facade, whose operations mirror the worker APIs and whose signals copy the
 * workers' result signals. Relaying matches a worker signal to a facade signal by its normalized
 * signature text. So every relayed worker signal needs a facade signal here with the same name and
 * the same parameter types, spelled alike; parameter names and default values play no part in the
 * match. The private relay template expands the per-signal connecting at compile time, while
 * relayAs does the run-time lookup and reports any mismatch.
 */
#pragma once

#include "DynamicRequestData.h"
#include "DynamicResponseData.h"
#include "CRosterInfoData.h"
#include "FavoriteData.h"
#include "HttpResponseData.h"
#include "HttpShareFile.h"
#include "LabelData.h"
#include "MessageData.h"
#include "OrgElement.h"
#include "SearchOutsideFriendData.h"
#include "SearchResponseData.h"
#include "SeqRange.h"
#include "ServerMessageData.h"
#include "VcardInfo.h"
#include "VcardParam.h"
#include "TopicClassData.h"
#include "TopicData.h"

#include <QList>
#include <QMap>
#include <QMetaMethod>
#include <QObject>
#include <QString>
#include <QStringList>

// A forward declaration is enough because feed is only declared in this header; it is defined
// where HttpDynamicFun is complete.
class HttpDynamicFun;
// Only a pointer is kept, so the class need not be complete here.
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
    // Creates the shared instance on the first call and returns the same pointer afterwards.
    static HttpMgr *getInstance();

    // Takes the network manager from CGlobalData when one is available, else creates its own.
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
    // isForum is an int here, and any non-zero value selects forum. No request tag is taken, so
    // results arrive with tag 0.
    void getLatestTopic(int isForum);
    void getHomeTimeline(DynamicRequestData request, bool isForum, int nSendReqType);
    void getSquareList(DynamicRequestData request, bool isForum, int nSendReqType);
    void getHotTopics(DynamicRequestData request, int nSendReqType);
    void getHotStatus(DynamicRequestData request, int nSendReqType);
    void getLatestStatusId(bool isForum, int nSendReqType);
    // This and the three forum moderation setters and queryForumAdmin take no request tag, and
    // their result signals carry none.
    void getForumEssenseStatus(DynamicRequestData request);
    void setForumTop(QString statusId, int top, QString topicId, int timeLimit);
    void setForumEssense(QString statusId, int essense);
    void addForumBlackList(QString statusId, int timeLimit);
    void queryForumAdmin();

    // Favourites.
    void getFavoriteList(int pageNo, int pageSize, QString searchText);
    void deleteFavorite(qint64 favoriteCode);

    // Contacts.
    void getGroupList(int nVersion);
    void createGroup(QString groupName, bool bInnerGroup);
    void changeGroupName(QString groupId, QString newName, bool bInnerGroup);
    void deleteGroup(QString groupId, bool bInnerGroup);
    void addFriend(QString userId, QString nickName, QString groupId, QString groupName);
    void deleteFriend(QString userId);
    void moveFriend(QString userIds, QString oldGroupId, QString newGroupId, bool bInnerGroup);
    void changeRemark(QString frdJid, QString remarkName, QString userId);
    void batchAddFriend(QStringList userIds, QString groupId, QString groupName);
    void searchOutsideFriend(QString searchText);
    void addOutsideFriend(QString friendUserId, QString reason, QString groupId, QString nickName);
    void deleteOutsideFriend(QString friendUserId);
    void getOutsideFriendList(int nVersion);
    void confirmOutsideFriend(QString inviteRequestId, int status, QString groupId, QString nickName);
    void getRequestStatus(QStringList requestIds);

    // Profile.
    void getVcard(VcardParam param);
    void updateVcard(QString vCardJson);
    // Answers come through signal_getConfirmLabels, signal_getUnconfirmLabels or the label failure
    // signal.
    void getUserLabels(QString userId, QString confirm);
    // The fourth text is the friend's jid for labelFlag "0" and the label
    // form for labelFlag "1".
    void addUserLabels(QString labelFlag, QString label, QString userId, QString fourth);
    void deleteLabel(QString labelId, QString userId);
    void confirmLabel(QString labelId, QString userId);
    void getEmails(QString ids, bool isRoom);
    // A name or path without a dot is taken for a ".jpg" picture.
    void downloadAvatar(QString id, QString fileName, QString savePath, int tag, QString extra);

    // Organisation.
    void searchOrg(QString orgId, QString companyCode);
    // Answers through one of three signals: found elements, signal_noLocate with a status code, or
    // signal_locateOrgFail with the jid.
    void locateOrg(QString frdJid, bool isOrg);
    void fuzzySearchOrg(QString searchText, int containOrg, int pageNo, int pageSize);

    // Open platform.
    void getAuthRequestStatus(QStringList requestIds, QString type);
    void updateAuthRequestStatus(QString reqId, QString seqId, QString type, QString status);

    // Group shared files.
    void deleteMucShareFile(QString roomJid, QString fileId);
    void downPageFileInfos(QString groupId, QString index, QString page);
    void searchFileInfos(QString groupId, QString index, QString page, QString value);
    void uploadMucShareFile(QString fileDownId, QString fileName, QString groupId, QString fileSize);

    // Message history.
    void getServerMessage(QString sessionId, QList<SeqRange> regions, QString fromClass);
    void deleteMessageBySequence(QString sessionId, QString startSeq, QString endSeq);
    void deleteMessageByTime(QString sessionId, QString startTime, QString endTime);
    void deleteMessageBySequenceList(QString sessionId, QStringList seqList);
    void getNotReceiptMessageSendResult(MessageData message);
    void getNotReceiptMsgListSendResult(QString sessionId, QStringList msgIds);

signals:
    // Relayed only from feed operations that list the authority signal when their worker is made.
    // The timeline, square, hot topic, hot status, latest status id and forum operations leave it
    // out.
    void signal_UserAuthorityError(QString strErrorCode);
    // Not relayed by publish, delete, comment, delete-comment, praise, cancel-praise,
    // clear-notice, or the topic lookups searchTopic, getTopicClassifyList, getTopicListById and
    // getLatestTopic.
    void signal_inblack(int nSendReqType = 0);

    // Defaults let listeners connect with a shorter list, but relay always connects the full
    // signature, so the worker's signal must carry every parameter declared here.
    void signal_publishDynamicDone(bool bSucced, int nRepCode = 0, int nSendReqType = 0,
                                   DynamicResponseData repData = DynamicResponseData());
    void signal_deleteDynamicDone(bool bSucced, QString statusId, int nSendReqType = 0);
    // The qualified enum name is part of the signature text, so the worker must spell this
    // parameter type the same way.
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
    // The order differs between the two: setForumTop puts the operate type before the status id,
    // while setForumEssense puts it after.
    void signal_setForumTopFinished(bool bSucceed, int iOperateType, QString strStatusId);
    void signal_setForumEssenseFinished(bool bSucceed, QString strStatusId, int iOperateType);
    void signal_addForumBlackListFinished(bool bSucceed);
    void signal_queryForumAdminFinished(bool bSucceed, QStringList topicList = QStringList());

    void signal_getFavoriteListFinished(bool bSucced, int nPageNumber, int nPageSize, int nTotalCount,
                                        QList<FavoriteData> favoriteDataList);
    // Signatures are compared as text, so qlonglong here must match the worker's spelling of this
    // parameter exactly.
    void signal_deleteFavoriteFinished(bool bSucced, qlonglong nFavoriteCode);

    void signal_GroupList(GroupInfoList grouplist, int nVersion);
    // Has no parameters, so a listener cannot tell which getGroupList call failed.
    void signal_getGroupFail();
    void signal_groupCreated(bool bSuccess, QString groupname, QString groupid, bool bInnerGroup);
    void signal_groupNameChanged(bool bSuccess, QString strGroupId, QString strNewName, bool bInnerGroup);
    void signal_groupDeleted(bool bSuccess, QString strGroupId, bool bInnerGroup);
    void signal_friendAdded(QString frdjid, QString remarkname, QString groupid, QString strGroupName,
                            bool bInnerFriend);
    void signal_addFriendFail(QString frdjid, QString remarkname, QString groupid, QString strGroupName);
    void signal_friendDeleted(QString frdjid);
    void signal_delFriendFail(QString frdjid);
    void signal_friendMoved(bool bSuccess, QString frdjid, QString oldgroupId, QString newgroupId, bool bInnerGroup);
    void signal_remarkNameChanged(QString frdjid, QString remarkname);
    void signal_changeRemarkNameFail(QString frdjid, QString remarkname);
    void signal_friendBatchAdded(QStringList userIdToAdd, QString groupid, QString strGroupName);
    void signal_batchAddFriendFail(QStringList userIdToAdd, QString groupid, QString strGroupName);
    void signal_searchOutsideFriend(SearchOutsideFriendData searchData, bool bSuccess, int nErrorCode);
    void signal_addOutsideFriend(QString strUid, bool bSuccess, int nCode);
    void signal_deleteOutsideFriend(QString strUid, bool bSuccess);
    void signal_getOutsideFriendList(GroupInfoList grouplist, int nVersion, bool bSuccess);
    void signal_confirmOutsideFriend(QString strInviteRequestId, int nConfirmStatus, bool bSuccess, int nCode);
    // Same parameter shape as signal_getAuthRequestStatus but relayed from the contact worker. The
    // two are separate signals, so a listener on one never hears the other.
    void signal_getRequestStatus(bool bSuccess, QMap<QString, int> mapData);

    void signal_getVcardInfo(VcardInfo info);
    void signal_getVcardInfoFail(QString username);
    void signal_getVcardInfoSuccess(QString username);
    void signal_updateVcard();
    void signal_updateVcardFail();
    void signal_getConfirmLabels(QString jid, QMap<QString, QString> labelNames);
    void signal_getUnconfirmLabels(QMap<QString, QStringList> labelGroups, QMap<QString, QString> labelNames);
    // Spelled so; the worker's is signal_getUserLabelsFail.
    void siganl_getUserLabelsFail();
    void signal_addUserLabels(LabelData labelData);
    void signal_addUserLabelsFail();
    void signal_deleteLabel();
    void signal_deleteLabelFail();
    void signal_confirmLabel();
    void signal_confirmLabelFail();
    void signal_getEmailResult(QString strEmail);
    // Relayed from the transfer worker's signal_httpRequestFinished, not from a signal of this
    // name.
    void signal_downloadAvatarFinished(HttpResponseData data);

    void signal_searchOrgElements(OrgElementList orgElementList, QString strCompanyCode);
    // Named without the signal_ prefix because the organisation worker's signal is, and the match
    // is by name.
    void searchOrgFail(QString strSearchOrgElementId, int nStatusCode);
    void signal_locateOrgElements(OrgElementList orgElementList, QString strFrdJid);
    void signal_noLocate(int nStatusCode);
    void signal_locateOrgFail(QString strFrdJid);
    void signal_searchFinished(SearchResponseData searchResData, int iOrgCount, OrgElementList orgElementList,
                               QString strSearchText = QString());
    void signal_fuzzySearchFail(QString strSearchText);

    void signal_getAuthRequestStatus(bool bIsSuccess, QMap<QString, int> mapData);
    void signal_updateAuthRequestStatus(bool bIsSuccess, QString strRequestId, QString strStatus);
    // Carries a request id list and a type, the same arguments getAuthRequestStatus takes.
    void signal_regetAuthRequestStatus(QStringList requestIdList, QString strType);
    // Shared by both open-platform operations, and it carries only a request id.
    void signal_operateFailed(QString strRequestId);

    void signal_deleteSuccess(QString strRoomJid, QString fileid);
    void signal_deleteFailed(QString strRoomJid, QString fileid);
    void signal_mucpageFileInfoRecved(QString roomjid, ShareFileMap files);
    void signal_downPagefileInfosFailed(QString roomjid);
    void signal_searchFileInfoRecved(QString strRoomJid, ShareFileMap files);
    void signal_searchfileInfosFailed(QString roomjid);
    void signal_mucShareFileUploadSuccess(QString roomjid, QString deleid, QString fileid);
    void signal_mucShareFileUploadFailed(QString roomjid, QString fileid);

    void signal_getServerMessageFinished(bool bSucced, QString strSessionId, QString strFromClass,
                                         QList<ServerMessageData> msgDataList);
    void signal_deleteMessageFinished(bool bSucced, QString strSessionId);
    void signal_getNotReceiptMessageSendResultFinished(bool bIsNeedSetMsgSendFailStatus, MessageData messageData);
    void signal_getNotReceiptMsgListSendResultFinished(bool bIsSuccess, QString strSessionId,
                                                       QMap<QString, bool> statusMap);

private:
    // Connects each listed worker signal to the facade's signal of the same
    // signature; the worker is handed back for its request.
    template<typename Worker, typename... Signals>
    Worker *relay(Worker *worker, Signals... workerSignals)
    {
        // Expands to one QMetaMethod per signal pointer, so at least one signal must be given,
        // because an empty brace list has no deducible type. A pointer to a member that is not a
        // signal gives an invalid QMetaMethod, whose empty signature then fails the lookup in
        // relayAs.
        for (const QMetaMethod &signal : { QMetaMethod::fromSignal(workerSignals)... })
            relayAs(worker, signal, signal.methodSignature());
        // Returned with its own type so the caller can start the worker-specific request on it.
        return worker;
    }
    // Also called directly when the facade signal's name differs from the worker's.
    void relayAs(QObject *worker, const QMetaMethod &workerSignal, const QByteArray &facadeSignature);

    // Defined in the facade's source file, so it can only be instantiated there.
    template<typename... Signals>
    HttpDynamicFun *feed(Signals... workerSignals);

    // Passed to every feed worker; owned by this object only when it created the fallback.
    QNetworkAccessManager *m_networkManager;
};
