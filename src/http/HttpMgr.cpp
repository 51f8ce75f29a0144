/*
 * Implements the HttpMgr facade. It makes the single instance and picks the network manager that
 * the feed workers share. Each operation takes three steps: create a worker, connect the worker's
 * result signals to the facade signals found under the same signature, then start the request.
 * Connections are made before the request starts, so a result the worker emits at once still
 * reaches the facade. Most workers get this object as parent, but the avatar download uses a
 * parentless transfer worker, and only feed workers are handed the network manager.
 */
#include "HttpMgr.h"

#include "CGlobalData.h"
#include "CHttpFunNew.h"
#include "CommonFun.h"
#include "HttpContactFun.h"
#include "HttpDynamicFun.h"
#include "HttpFavorite.h"
#include "HttpHistoryMsg.h"
#include "HttpOpenPlatForm.h"
#include "HttpOrgFun.h"
#include "HttpProfileFun.h"

#include <QNetworkAccessManager>

namespace {

// Filled by the first getInstance call. The object is created without a parent, and no code in
// this file deletes it or clears this pointer.
HttpMgr *httpMgrInstance = nullptr;

using HttpMgrFeed = HttpDynamicFun;
// Member-function pointers to the feed worker's two shared signals, so each feed operation can
// list them after its own result signal. Which of the two an operation relays differs per
// operation.
constexpr auto HttpMgrAuthority = &HttpDynamicFun::signal_UserAuthorityError;
constexpr auto HttpMgrInBlack = &HttpDynamicFun::signal_inblack;

using HttpMgrContact = HttpContactFun;
using HttpMgrProfile = HttpProfileFun;
using HttpMgrOrg = HttpOrgFun;
using HttpMgrOpen = HttpOpenPlatForm;
using HttpMgrShare = HttpShareFile;
using HttpMgrHistory = HttpHistoryMsg;

// The source the service records for changes made from this client.
const QString HttpMgrSource = QStringLiteral("pc");
// The file type set on every avatar download request in downloadAvatar.
const int HttpMgrObjectDownload = 5;

// A name without an extension is taken for a ".jpg" picture.
QString httpMgrWithPictureSuffix(const QString &name)
{
    // A dot anywhere in the whole string counts. So "avatar" becomes "avatar.jpg", "a.png" stays,
    // and a path such as "C:/my.dir/a" also stays unchanged.
    return name.contains(QLatin1Char('.')) ? name : name + QStringLiteral(".jpg");
}

// Drops everything from the last dot on: "a.b.png" gives "a.b", "avatar" is returned whole, and
// ".png" gives an empty string.
QString httpMgrWithoutSuffix(const QString &name)
{
    const int dot = name.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? name : name.left(dot);
}

} // namespace

// Lazy creation with no lock, so like the rest of the class it assumes the GUI thread. The
// constructor stays public, so other instances with their own workers can exist besides this one.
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
    // Prefers the application's shared manager; both CGlobalData::instance() and the manager it
    // returns are checked for null before use.
    if (CGlobalData *global = CGlobalData::instance())
        m_networkManager = global->getNetworkAccessManager();
    // The fallback manager is a child of this object and is freed with the facade; a manager taken
    // from CGlobalData is not owned here.
    if (!m_networkManager)
        m_networkManager = new QNetworkAccessManager(this);
}

// Workers created with this object as parent are deleted by QObject along with it, as is a
// fallback network manager.
HttpMgr::~HttpMgr() = default;

// Connects one worker signal to the facade signal named by facadeSignature. The lookup is by text,
// so the signature must be in Qt's normalized form, as QMetaMethod::methodSignature gives it.
// connect with QMetaMethod checks argument compatibility at run time, not compile time. A missing
// or mismatched facade signal aborts debug builds through Q_ASSERT_X. Release builds only log it,
// and listeners then never hear that result.
void HttpMgr::relayAs(QObject *worker, const QMetaMethod &workerSignal, const QByteArray &facadeSignature)
{
    // indexOfSignal gives -1 for an unknown signature, and the check before method(index) keeps
    // connect from receiving an invalid method.
    const int index = metaObject()->indexOfSignal(facadeSignature.constData());
    const bool connected = index >= 0 && connect(worker, workerSignal, this, metaObject()->method(index));
    Q_ASSERT_X(connected, "HttpMgr::relayAs", facadeSignature.constData());
    if (!connected)
        qWarning("HttpMgr: no signal %s to relay %s", facadeSignature.constData(),
                 workerSignal.methodSignature().constData());
}

// Every feed worker shares m_networkManager and is parented to this facade. The template is
// defined in this file, where all its uses are.
template<typename... Signals>
HttpDynamicFun *HttpMgr::feed(Signals... workerSignals)
{
    return relay(new HttpDynamicFun(this, m_networkManager), workerSignals...);
}

void HttpMgr::publishDynamic(DynamicRequestData request, int nSendReqType)
{
    // Publish, delete, comment, praise and their undo operations relay the authority error but not
    // the in-black signal.
    feed(&HttpMgrFeed::signal_publishDynamicDone, HttpMgrAuthority)->publishDynamic(request, nSendReqType);
}

void HttpMgr::deleteDynamic(DynamicRequestData request, int nSendReqType)
{
    feed(&HttpMgrFeed::signal_deleteDynamicDone, HttpMgrAuthority)->deleteDynamic(request, nSendReqType);
}

void HttpMgr::getDynamic(DynamicRequestData request, int nSendReqType)
{
    // Reads of feed content like this one relay both shared signals.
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
    // Any non-zero isForum means forum. The request tag is fixed to 0, so listeners of
    // signal_getLatestTopicDone get 0 for every such call.
    feed(&HttpMgrFeed::signal_getLatestTopicDone, HttpMgrAuthority)->getLatestTopic(isForum != 0, 0);
}

void HttpMgr::getHomeTimeline(DynamicRequestData request, bool isForum, int nSendReqType)
{
    // Timeline, square, hot, latest-id and forum operations relay only the in-black signal, never
    // the authority error.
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
    // Favourite workers are given only their parent, not the network manager.
    relay(new HttpFavorite(this), &HttpFavorite::signal_getFavoriteListFinished)
        ->getFavoriteList(pageNo, pageSize, searchText);
}

void HttpMgr::deleteFavorite(qint64 favoriteCode)
{
    relay(new HttpFavorite(this), &HttpFavorite::signal_deleteFavoriteFinished)->deleteFavorite(favoriteCode);
}

void HttpMgr::getGroupList(int nVersion)
{
    // Both the result and the failure signal are relayed, so a listener for the group list should
    // also connect to signal_getGroupFail.
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_GroupList, &HttpMgrContact::signal_getGroupFail)
        ->getGroupList(nVersion);
}

void HttpMgr::createGroup(QString groupName, bool bInnerGroup)
{
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_groupCreated)->createGroup(groupName, bInnerGroup);
}

void HttpMgr::changeGroupName(QString groupId, QString newName, bool bInnerGroup)
{
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_groupNameChanged)
        ->changeGroupName(groupId, newName, bInnerGroup);
}

void HttpMgr::deleteGroup(QString groupId, bool bInnerGroup)
{
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_groupDeleted)->deleteGroup(groupId, bInnerGroup);
}

void HttpMgr::addFriend(QString userId, QString nickName, QString groupId, QString groupName)
{
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_friendAdded, &HttpMgrContact::signal_addFriendFail)
        ->addFriend(userId, nickName, groupId, groupName);
}

void HttpMgr::deleteFriend(QString userId)
{
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_friendDeleted, &HttpMgrContact::signal_delFriendFail)
        ->deleteFriend(userId);
}

void HttpMgr::moveFriend(QString userIds, QString oldGroupId, QString newGroupId, bool bInnerGroup)
{
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_friendMoved)
        ->moveFriend(userIds, oldGroupId, newGroupId, bInnerGroup);
}

void HttpMgr::changeRemark(QString frdJid, QString remarkName, QString userId)
{
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_remarkNameChanged,
          &HttpMgrContact::signal_changeRemarkNameFail)
        ->changeRemark(frdJid, remarkName, userId);
}

void HttpMgr::batchAddFriend(QStringList userIds, QString groupId, QString groupName)
{
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_friendBatchAdded,
          &HttpMgrContact::signal_batchAddFriendFail)
        ->batchAddFriend(userIds, groupId, groupName);
}

void HttpMgr::searchOutsideFriend(QString searchText)
{
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_searchOutsideFriend)->searchOutsideFriend(searchText);
}

void HttpMgr::addOutsideFriend(QString friendUserId, QString reason, QString groupId, QString nickName)
{
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_addOutsideFriend)
        ->addOutsideFriend(friendUserId, reason, groupId, nickName);
}

void HttpMgr::deleteOutsideFriend(QString friendUserId)
{
    // The source tag HttpMgrSource is supplied here; callers of deleteOutsideFriend and
    // confirmOutsideFriend do not pass it.
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_deleteOutsideFriend)
        ->deleteOutsideFriend(friendUserId, HttpMgrSource);
}

void HttpMgr::getOutsideFriendList(int nVersion)
{
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_getOutsideFriendList)->getOutsideFriendList(nVersion);
}

void HttpMgr::confirmOutsideFriend(QString inviteRequestId, int status, QString groupId, QString nickName)
{
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_confirmOutsideFriend)
        ->confirmOutsideFriend(inviteRequestId, status, groupId, nickName, HttpMgrSource);
}

void HttpMgr::getRequestStatus(QStringList requestIds)
{
    relay(new HttpMgrContact(this), &HttpMgrContact::signal_getRequestStatus)->getRequestStatus(requestIds);
}

void HttpMgr::getVcard(VcardParam param)
{
    // Three signals are relayed: the card info itself, and separate fail and success notices that
    // carry a user name.
    relay(new HttpMgrProfile(this), &HttpMgrProfile::signal_getVcardInfo, &HttpMgrProfile::signal_getVcardInfoFail,
          &HttpMgrProfile::signal_getVcardInfoSuccess)
        ->getVcard(param);
}

void HttpMgr::updateVcard(QString vCardJson)
{
    relay(new HttpMgrProfile(this), &HttpMgrProfile::signal_updateVcard, &HttpMgrProfile::signal_updateVcardFail)
        ->updateVcard(vCardJson);
}

void HttpMgr::getUserLabels(QString userId, QString confirm)
{
    // relay handles only the signals whose facade names match. The failure signal needs relayAs
    // because the facade spells its signal differently, and relay would look up the worker's
    // spelling and fail its assert.
    auto *worker = relay(new HttpMgrProfile(this), &HttpMgrProfile::signal_getConfirmLabels,
                         &HttpMgrProfile::signal_getUnconfirmLabels);
    relayAs(worker, QMetaMethod::fromSignal(&HttpMgrProfile::signal_getUserLabelsFail),
            QByteArrayLiteral("siganl_getUserLabelsFail()"));
    // The request starts only after all three connections exist.
    worker->getUserLabels(userId, confirm);
}

void HttpMgr::addUserLabels(QString labelFlag, QString label, QString userId, QString fourth)
{
    relay(new HttpMgrProfile(this), &HttpMgrProfile::signal_addUserLabels, &HttpMgrProfile::signal_addUserLabelsFail)
        ->addUserLabels(labelFlag, label, userId, fourth);
}

void HttpMgr::deleteLabel(QString labelId, QString userId)
{
    relay(new HttpMgrProfile(this), &HttpMgrProfile::signal_deleteLabel, &HttpMgrProfile::signal_deleteLabelFail)
        ->deleteLabel(labelId, userId);
}

void HttpMgr::confirmLabel(QString labelId, QString userId)
{
    relay(new HttpMgrProfile(this), &HttpMgrProfile::signal_confirmLabel, &HttpMgrProfile::signal_confirmLabelFail)
        ->confirmLabel(labelId, userId);
}

void HttpMgr::getEmails(QString ids, bool isRoom)
{
    relay(new HttpMgrProfile(this), &HttpMgrProfile::signal_getEmailResult)->getEmails(ids, isRoom);
}

void HttpMgr::downloadAvatar(QString id, QString fileName, QString savePath, int tag, QString extra)
{
    // The transfer worker has no parent: it frees itself when the transfer ends.
    auto *worker = new CHttpFunNew();
    // The transfer worker's generic finished signal is relayed under a different facade name, so
    // relayAs is called directly, and it is connected before sendFirstRequest.
    relayAs(worker, QMetaMethod::fromSignal(&CHttpFunNew::signal_httpRequestFinished),
            QByteArrayLiteral("signal_downloadAvatarFinished(HttpResponseData)"));
    HttpRequestData request;
    // Worked example: fileName "abc" gives file id "abc" and name "abc.jpg"; fileName "abc.png"
    // gives id "abc" and name "abc.png".
    request.setFileId(httpMgrWithoutSuffix(fileName));
    request.setFileName(httpMgrWithPictureSuffix(fileName));
    request.setFileType(HttpMgrObjectDownload);
    // The save path follows the same suffix rule as the name, so a path with no dot anywhere gets
    // ".jpg" appended.
    request.setFilePath(httpMgrWithPictureSuffix(savePath));
    request.setId(id);
    // The user id is the signed-in user's own jid, not the id argument.
    request.setUserId(CommonFun::getMyJid());
    request.setEchoNumber(tag);
    request.setEchoText(extra);
    worker->sendFirstRequest(request);
}

void HttpMgr::searchOrg(QString orgId, QString companyCode)
{
    // The organisation worker's failure signal has no signal_ prefix, and the facade declares
    // searchOrgFail under the same name so the lookup finds it.
    relay(new HttpMgrOrg(this), &HttpMgrOrg::signal_searchOrgElements, &HttpMgrOrg::searchOrgFail)
        ->searchOrg(orgId, companyCode);
}

void HttpMgr::locateOrg(QString frdJid, bool isOrg)
{
    relay(new HttpMgrOrg(this), &HttpMgrOrg::signal_locateOrgElements, &HttpMgrOrg::signal_noLocate,
          &HttpMgrOrg::signal_locateOrgFail)
        ->locateOrg(frdJid, isOrg);
}

void HttpMgr::fuzzySearchOrg(QString searchText, int containOrg, int pageNo, int pageSize)
{
    relay(new HttpMgrOrg(this), &HttpMgrOrg::signal_searchFinished, &HttpMgrOrg::signal_fuzzySearchFail)
        ->fuzzySearchOrg(searchText, containOrg, pageNo, pageSize);
}

void HttpMgr::getAuthRequestStatus(QStringList requestIds, QString type)
{
    // Calls the open-platform worker's getRequestStatus, not the contact worker's one that
    // HttpMgr::getRequestStatus reaches. Failures of both open-platform operations share
    // signal_operateFailed.
    relay(new HttpMgrOpen(this), &HttpMgrOpen::signal_getAuthRequestStatus, &HttpMgrOpen::signal_operateFailed)
        ->getRequestStatus(requestIds, type);
}

void HttpMgr::updateAuthRequestStatus(QString reqId, QString seqId, QString type, QString status)
{
    // Three signals are relayed. signal_regetAuthRequestStatus carries a request id list and a
    // type, the same arguments getAuthRequestStatus takes.
    relay(new HttpMgrOpen(this), &HttpMgrOpen::signal_updateAuthRequestStatus,
          &HttpMgrOpen::signal_regetAuthRequestStatus, &HttpMgrOpen::signal_operateFailed)
        ->agrOrCancel(reqId, seqId, type, status);
}

void HttpMgr::deleteMucShareFile(QString roomJid, QString fileId)
{
    // Shared-file workers take only their parent, and each of these operations relays one success
    // and one failure signal.
    relay(new HttpMgrShare(this), &HttpMgrShare::signal_deleteSuccess, &HttpMgrShare::signal_deleteFailed)
        ->deleteShareFile(roomJid, fileId);
}

void HttpMgr::downPageFileInfos(QString groupId, QString index, QString page)
{
    relay(new HttpMgrShare(this), &HttpMgrShare::signal_mucpageFileInfoRecved,
          &HttpMgrShare::signal_downPagefileInfosFailed)
        ->getPageFileInfo(groupId, index, page);
}

void HttpMgr::searchFileInfos(QString groupId, QString index, QString page, QString value)
{
    relay(new HttpMgrShare(this), &HttpMgrShare::signal_searchFileInfoRecved,
          &HttpMgrShare::signal_searchfileInfosFailed)
        ->searchFileInfo(groupId, index, page, value);
}

void HttpMgr::uploadMucShareFile(QString fileDownId, QString fileName, QString groupId, QString fileSize)
{
    relay(new HttpMgrShare(this), &HttpMgrShare::signal_mucShareFileUploadSuccess,
          &HttpMgrShare::signal_mucShareFileUploadFailed)
        ->mucShareFileUpload(fileDownId, fileName, groupId, fileSize);
}

void HttpMgr::getServerMessage(QString sessionId, QList<SeqRange> regions, QString fromClass)
{
    // The finished signal carries a strFromClass alongside the session id, so listeners can
    // compare it with the value they passed to pick out their own results.
    relay(new HttpMgrHistory(this), &HttpMgrHistory::signal_getServerMessageFinished)
        ->getServerMessage(sessionId, regions, fromClass);
}

void HttpMgr::deleteMessageBySequence(QString sessionId, QString startSeq, QString endSeq)
{
    // All three deletions share signal_deleteMessageFinished, which carries only a success flag
    // and the session id, so listeners cannot tell which kind of deletion finished.
    relay(new HttpMgrHistory(this), &HttpMgrHistory::signal_deleteMessageFinished)
        ->deleteMessageBySequence(sessionId, startSeq, endSeq);
}

void HttpMgr::deleteMessageByTime(QString sessionId, QString startTime, QString endTime)
{
    relay(new HttpMgrHistory(this), &HttpMgrHistory::signal_deleteMessageFinished)
        ->deleteMessageByTime(sessionId, startTime, endTime);
}

void HttpMgr::deleteMessageBySequenceList(QString sessionId, QStringList seqList)
{
    relay(new HttpMgrHistory(this), &HttpMgrHistory::signal_deleteMessageFinished)
        ->deleteMessageBySequenceList(sessionId, seqList);
}

void HttpMgr::getNotReceiptMessageSendResult(MessageData message)
{
    // The single-message check answers with a MessageData. The list form instead answers with a
    // session id and a string-to-bool status map.
    relay(new HttpMgrHistory(this), &HttpMgrHistory::signal_getNotReceiptMessageSendResultFinished)
        ->getNotReceiptMessageSendResult(message);
}

void HttpMgr::getNotReceiptMsgListSendResult(QString sessionId, QStringList msgIds)
{
    relay(new HttpMgrHistory(this), &HttpMgrHistory::signal_getNotReceiptMsgListSendResultFinished)
        ->getNotReceiptMsgListSendResult(sessionId, msgIds);
}
