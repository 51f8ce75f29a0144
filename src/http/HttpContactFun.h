#pragma once

#include "CRosterInfoData.h"
#include "SearchOutsideFriendData.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>

class CHttpApiCall;
class CHttpCallData;

namespace Json {
class Value;
}

// The roster API: the user's groups with their members, changes to groups
// and contacts, and the friends from other companies (search, request,
// confirmation, list, removal, request states). One worker serves one
// request and deletes itself once it has answered; every request ends with
// exactly one result or failure signal, an expired sign-on and a time-out
// included.
//
// Only reads are sent again: the roster is asked for up to four times when
// it times out or fails on the way, while a change that timed out may have
// reached the server and is reported as failed rather than made twice.
class HttpContactFun : public QObject
{
    Q_OBJECT

public:
    static const int TimeoutMs = 10000;

    explicit HttpContactFun(QObject *parent = nullptr);

    // The time each attempt may take; TimeoutMs unless set.
    void setTimeout(int ms) { m_timeoutMs = ms; }

    void getGroupList(int nVersion);
    void createGroup(const QString &groupName, bool bInnerGroup);
    void changeGroupName(const QString &groupId, const QString &newGroupName, bool bInnerGroup);
    void deleteGroup(const QString &groupId, bool bInnerGroup);
    void addFriend(const QString &frdjid, const QString &remarkname, const QString &groupid,
                   const QString &strGroupName);
    void deleteFriend(const QString &frdjid);
    void moveFriend(const QString &frdjid, const QString &oldgroupId, const QString &newgroupId, bool bInnerGroup);
    void changeRemark(const QString &frdjid, const QString &remarkname, const QString &userIdToEdit);
    void batchAddFriend(const QStringList &userIdToAdd, const QString &groupid, const QString &strGroupName);

    void searchOutsideFriend(const QString &searchText);
    void addOutsideFriend(const QString &friendUserId, const QString &reason, const QString &groupId,
                          const QString &nickName);
    void deleteOutsideFriend(const QString &friendUserId, const QString &opResource);
    void getOutsideFriendList(int version);
    void confirmOutsideFriend(const QString &inviteRequestId, int status, const QString &groupId,
                              const QString &nickName, const QString &opResource);
    void getRequestStatus(const QStringList &requestIds);

signals:
    void signal_GroupList(GroupInfoList grouplist, int nVersion);
    void signal_getGroupFail();
    void signal_groupCreated(bool bSuccess, QString groupname, QString groupid, bool bInnerGroup);
    void signal_groupNameChanged(bool bSuccess, QString strGroupNameId, QString groupname, bool bInnerGroup);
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
    void signal_getRequestStatus(bool bSuccess, QMap<QString, int> mapData);

private:
    // The kind of request, as the time-out log line names it.
    enum FunType {
        GetGroupList = 0,
        CreateGroup = 2,
        ChangeGroupName = 3,
        DeleteGroup = 4,
        AddFriend = 5,
        DeleteFriend = 6,
        MoveFriend = 7,
        ChangeRemark = 8,
        BatchAddFriend = 9,
        SearchOutsideFriend = 10,
        AddOutsideFriend = 11,
        DeleteOutsideFriend = 12,
        GetOutsideFriendList = 13,
        ConfirmOutsideFriend = 14,
        GetRequestStatus = 15
    };
    // Reads "data" of an accepted reply and emits the result; false when
    // it holds no result, which makes the reply a failure.
    using DataReader = std::function<bool(const Json::Value &data)>;
    // The outcome of an outside-friend request that was not accepted: the
    // service's code, or -1 when there was no readable answer.
    using CodeFailure = std::function<void(int code)>;

    CHttpCallData describe(FunType funType, const char *operation, const QString &url);
    void sendChange(CHttpCallData &call, const DataReader &succeeded, const std::function<void()> &failed);
    void sendOutside(CHttpCallData &call, const DataReader &succeeded, const CodeFailure &failed);
    QString replyText() const;

    CHttpApiCall *m_call;
    int m_timeoutMs = TimeoutMs;
};
