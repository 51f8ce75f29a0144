/*
 * Sends the roster requests and turns their replies into signals. Each public method builds a call
 * with describe, adds its form fields and hands it to sendChange or sendOutside. sendChange serves
 * the group list and the in-company changes, and reports failure with no arguments. sendOutside
 * serves the outside-friend requests, and reports the service's code, or -1 for a lost or
 * unreadable answer. Both check the reply's code before they let the method's reader look at
 * "data". The calls share m_call, which sends them and keeps the last reply, and m_timeoutMs,
 * which describe copies at build time, so setTimeout must come before the request it should
 * affect.
 */
#include "HttpContactFun.h"

#include "CContactReader.h"
#include "CHttpApiCall.h"
#include "CJsonField.h"
#include "CLogManger.h"
#include "CUrlInfo.h"


#include <jsoncpp/json/json.h>

namespace {

// The session's own time-out comes this much after the worker's, so the
// worker's rule (on record, repeated for reads) is the one that acts.
const int ContactSessionGraceMs = 2000;
// The batch request carries its ids as one value.
const QChar ContactBatchSeparator = QLatin1Char('_');
// Sent as opResource by addFriend and batchAddFriend; the outside-friend requests take this value
// from their caller instead.
const char ContactOpResource[] = "pc";

// A change that places a contact without naming the group learns the
// group from the reply.
QString contactTargetGroup(const QString &kept, const Json::Value &data)
{
    // With kept "" and a reply groupId "g7" the result is "g7"; with kept "g1" it stays "g1"
    // whatever the reply says; with both empty it is empty.
    const QString fromReply = CJsonField::text(data, "groupId");
    return kept.isEmpty() && !fromReply.isEmpty() ? fromReply : kept;
}

} // namespace

HttpContactFun::HttpContactFun(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
{
}

// Fills the fields common to every request; callers may overwrite any of them afterwards, as
// getGroupList does with the headers and time-out form. With operation "addFriend" the name is
// "HttpContactFun::slot_addFriend", and with the default 10000 ms the session time-out is 12000
// ms.
CHttpCallData HttpContactFun::describe(FunType funType, const char *operation, const QString &url)
{
    CHttpCallData call;
    call.name = QStringLiteral("HttpContactFun::slot_%1").arg(QLatin1String(operation));
    call.url = url;
    call.rawHeaders = { { "Content-Type", "application/x-www-form-urlencoded; charset=UTF-8" },
                        { "User-Agent", "PcClient" } };
    call.timeoutForm = CHttpCallData::ReportingTimeout;
    call.timeoutMs = m_timeoutMs;
    call.sessionTimeoutMs = m_timeoutMs + ContactSessionGraceMs;
    call.timeoutLine = QStringLiteral("HttpContactFun::slot_timeout(),m_funType=%1").arg(int(funType));
    call.refreshOn302 = true;
    // The caller of a roster change waits for its answer; an ended sign-on
    // is one more way the change did not happen.
    call.failOnSignOnEnd = true;
    return call;
}


// Decodes the body of m_call's most recent reply as UTF-8; it is used only for log lines and the
// recorded error text.
QString HttpContactFun::replyText() const
{
    return QString::fromUtf8(m_call->lastReply().body);
}

// call is a local of the caller and is only borrowed. The name is therefore copied into the reply
// handler, which must not refer back to call once send has been made. In every branch of the
// handler exactly one of the three failure paths or the reader runs, and the reader emits the
// success signal itself.
void HttpContactFun::sendChange(CHttpCallData &call, const DataReader &succeeded, const std::function<void()> &failed)
{
    const QString name = call.name;
    call.onFailure = failed;
    call.onJson = [this, name, succeeded, failed](const Json::Value &root) {
        int code = 0;
        // Without a code the reply says nothing about the change: the
        // caller must not take it as done.
        if (!CContactReader::code(root, code)) {
            LOG_ERROR << name << " error,no result code,result=" << replyText();
            failed();
            return;
        }
        if (code != 0) {
            // Of the three failure paths, only a non-zero code is recorded on m_call as a result
            // error.
            m_call->setResultError(QString::number(code), replyText());
            LOG_ERROR << name << " error,result=" << replyText();
            failed();
            return;
        }
        if (!succeeded(CJsonField::member(root, "data"))) {
            LOG_ERROR << name << " error,unreadable data,result=" << replyText();
            failed();
        }
    };
    m_call->send(call);
}

void HttpContactFun::sendOutside(CHttpCallData &call, const DataReader &succeeded, const CodeFailure &failed)
{
    // Unlike describe's default, a 302 is not followed here.
    call.refreshOn302 = false;
    call.failureLine = call.name + QStringLiteral(" networkerror,statusCode=");
    // A transport failure has no service code, so it is reported as -1, like a reply without a
    // code.
    call.onFailure = [failed] { failed(-1); };
    call.onJson = [this, succeeded, failed](const Json::Value &root) {
        int code = 0;
        if (!CContactReader::code(root, code)) {
            LOG_ERROR << "HttpContactFun: no result code,result=" << replyText();
            failed(-1);
        } else if (code != 0) {
            // A non-zero code is passed to the caller as it came and is not logged.
            failed(code);
        } else if (!succeeded(CJsonField::member(root, "data"))) {
            LOG_ERROR << "HttpContactFun: unreadable data,result=" << replyText();
            failed(-1);
        }
    };
    m_call->send(call);
}

void HttpContactFun::getGroupList(int nVersion)
{
    CHttpCallData call = describe(GetGroupList, "getGroupList", CUrlInfo::getContactGroupUrl());
    // The headers are replaced, so the group list is sent without the form Content-Type that
    // describe set.
    call.rawHeaders = { { "User-Agent", "PcClient" } };
    call.form.add(QStringLiteral("version"), nVersion);
    call.failureLine = QStringLiteral("getGroupList() http faild,statusCode=");
    // A read: sent again, with the same version, when an attempt times
    // out or fails on the way.
    call.timeoutForm = CHttpCallData::RetryTimeout;
    // The total number of attempts is one first try plus MaxRetries repeats.
    call.attempts = 1 + CHttpCallData::MaxRetries;
    call.repeatFailedStatus = true;
    sendChange(
        call,
        [this](const Json::Value &data) {
            GroupInfoList groups;
            int version = 0;
            if (!CContactReader::roster(data, groups, version))
                return false;
            emit signal_GroupList(groups, version);
            return true;
        },
        [this] { emit signal_getGroupFail(); });
}

void HttpContactFun::createGroup(const QString &groupName, bool bInnerGroup)
{
    // The URL depends on bInnerGroup, while the form fields are the same for both kinds of group.
    const QString url = bInnerGroup ? CUrlInfo::getCreateGroupUrl() : CUrlInfo::getCreateFriendGroupUrl();
    CHttpCallData call = describe(CreateGroup, "createGroup", url);
    call.form.add(QStringLiteral("groupName"), groupName);
    sendChange(
        call,
        [this, groupName, bInnerGroup](const Json::Value &data) {
            emit signal_groupCreated(true, groupName, CJsonField::text(data, "groupId"), bInnerGroup);
            return true;
        },
        [this, groupName, bInnerGroup] { emit signal_groupCreated(false, groupName, QString(), bInnerGroup); });
}

void HttpContactFun::changeGroupName(const QString &groupId, const QString &newGroupName, bool bInnerGroup)
{
    const QString url = bInnerGroup ? CUrlInfo::getModifyGroupUrl(groupId) : CUrlInfo::getRenameFriendGroupUrl();
    CHttpCallData call = describe(ChangeGroupName, "changeGroupName", url);
    call.form.add(QStringLiteral("groupId"), groupId).add(QStringLiteral("newGroupName"), newGroupName);
    // One lambda serves both outcomes, so success and failure carry the same ids and names.
    const auto done = [this, groupId, newGroupName, bInnerGroup](bool success) {
        emit signal_groupNameChanged(success, groupId, newGroupName, bInnerGroup);
    };
    sendChange(
        call, [done](const Json::Value &) { done(true); return true; }, [done] { done(false); });
}

void HttpContactFun::deleteGroup(const QString &groupId, bool bInnerGroup)
{
    // For an inner group the id travels both in the URL and in the form.
    const QString url = bInnerGroup ? CUrlInfo::getDeleteGroupUrl(groupId) : CUrlInfo::getRemoveFriendGroupUrl();
    CHttpCallData call = describe(DeleteGroup, "deleteGroup", url);
    call.form.add(QStringLiteral("groupId"), groupId);
    const auto done = [this, groupId, bInnerGroup](bool success) { emit signal_groupDeleted(success, groupId, bInnerGroup); };
    sendChange(
        call, [done](const Json::Value &) { done(true); return true; }, [done] { done(false); });
}

void HttpContactFun::addFriend(const QString &frdjid, const QString &remarkname, const QString &groupid,
                               const QString &strGroupName)
{
    CHttpCallData call = describe(AddFriend, "addFriend", CUrlInfo::getCreateContactsUrl());
    call.form.add(QStringLiteral("groupId"), groupid)
        .add(QStringLiteral("groupName"), strGroupName)
        .add(QStringLiteral("userIdToAdd"), frdjid)
        .add(QStringLiteral("nickNameToAdd"), remarkname)
        .add(QStringLiteral("opResource"), QLatin1String(ContactOpResource));
    sendChange(
        call,
        [this, frdjid, remarkname, groupid, strGroupName](const Json::Value &data) {
            // The success signal may carry the group learned from the reply, while the failure
            // signal keeps the groupid the caller passed.
            emit signal_friendAdded(frdjid, remarkname, contactTargetGroup(groupid, data), strGroupName, true);
            return true;
        },
        [this, frdjid, remarkname, groupid, strGroupName] {
            emit signal_addFriendFail(frdjid, remarkname, groupid, strGroupName);
        });
}

void HttpContactFun::deleteFriend(const QString &frdjid)
{
    CHttpCallData call = describe(DeleteFriend, "deleteFriend", CUrlInfo::getDeleteContactsUrl(frdjid));
    // The id is sent both in the URL and as userIdToDel.
    call.form.add(QStringLiteral("userIdToDel"), frdjid);
    sendChange(
        call,
        [this, frdjid](const Json::Value &) {
            emit signal_friendDeleted(frdjid);
            return true;
        },
        [this, frdjid] { emit signal_delFriendFail(frdjid); });
}

void HttpContactFun::moveFriend(const QString &frdjid, const QString &oldgroupId, const QString &newgroupId,
                                bool bInnerGroup)
{
    const QString url = bInnerGroup ? CUrlInfo::getMoveContactsUrl() : CUrlInfo::getMoveFriendItemUrl();
    CHttpCallData call = describe(MoveFriend, "moveFriend", url);
    call.form.add(QStringLiteral("userIdsToMove"), frdjid)
        .add(QStringLiteral("oldGroupId"), oldgroupId)
        .add(QStringLiteral("newGroupId"), newgroupId);
    const auto done = [this, frdjid, oldgroupId, newgroupId, bInnerGroup](bool success) {
        emit signal_friendMoved(success, frdjid, oldgroupId, newgroupId, bInnerGroup);
    };
    sendChange(
        call, [done](const Json::Value &) { done(true); return true; }, [done] { done(false); });
}

void HttpContactFun::changeRemark(const QString &frdjid, const QString &remarkname, const QString &userIdToEdit)
{
    CHttpCallData call = describe(ChangeRemark, "changeRemark", CUrlInfo::getModifyDescUrl());
    // Only userIdToEdit goes to the server; frdjid is used only to label the signals.
    call.form.add(QStringLiteral("userIdToEdit"), userIdToEdit).add(QStringLiteral("newNickName"), remarkname);
    sendChange(
        call,
        [this, frdjid, remarkname](const Json::Value &) {
            emit signal_remarkNameChanged(frdjid, remarkname);
            return true;
        },
        [this, frdjid, remarkname] { emit signal_changeRemarkNameFail(frdjid, remarkname); });
}

void HttpContactFun::batchAddFriend(const QStringList &userIdToAdd, const QString &groupid,
                                    const QString &strGroupName)
{
    QStringList ids = userIdToAdd;
    // Empty ids are dropped before sending. The signals still carry the caller's full list, empty
    // entries included.
    ids.removeAll(QString());
    const auto failed = [this, userIdToAdd, groupid, strGroupName] {
        emit signal_batchAddFriendFail(userIdToAdd, groupid, strGroupName);
    };
    CHttpCallData call = describe(BatchAddFriend, "batchAddFriend", CUrlInfo::getBatchAddFriendUrl());
    // With no id left, nothing is sent; failUnsent reports the failure through onFailure, so the
    // caller still gets exactly one answer.
    if (ids.isEmpty()) {
        LOG_WARN << "HttpContactFun::batchAddFriend no user to add";
        call.onFailure = failed;
        m_call->failUnsent(call);
        return;
    }
    call.form.add(QStringLiteral("groupId"), groupid)
        .add(QStringLiteral("groupName"), strGroupName)
        .add(QStringLiteral("userIdToAdd"), ids.join(ContactBatchSeparator))
        .add(QStringLiteral("opResource"), QLatin1String(ContactOpResource));
    sendChange(
        call,
        [this, userIdToAdd, groupid, strGroupName](const Json::Value &data) {
            emit signal_friendBatchAdded(userIdToAdd, contactTargetGroup(groupid, data), strGroupName);
            return true;
        },
        failed);
}

void HttpContactFun::searchOutsideFriend(const QString &searchText)
{
    CHttpCallData call = describe(SearchOutsideFriend, "searchOutsideFriend", CUrlInfo::getSearchOutsideFriendUrl());
    call.form.add(QStringLiteral("searchText"), searchText);
    sendOutside(
        call,
        [this](const Json::Value &data) {
            SearchOutsideFriendData found;
            // Nobody found is an answer, with no error code.
            const bool isFound = CContactReader::searchedFriend(data, found);
            emit signal_searchOutsideFriend(found, isFound, 0);
            return true;
        },
        [this](int code) { emit signal_searchOutsideFriend(SearchOutsideFriendData(), false, code); });
}

void HttpContactFun::addOutsideFriend(const QString &friendUserId, const QString &reason, const QString &groupId,
                                      const QString &nickName)
{
    CHttpCallData call = describe(AddOutsideFriend, "addOutsideFriend", CUrlInfo::getAddOutsideFriendUrl());
    call.form.add(QStringLiteral("friendUserId"), friendUserId).add(QStringLiteral("reason"), reason);
    // Optional fields are left out of the form when empty rather than sent as empty values.
    if (!groupId.isEmpty())
        call.form.add(QStringLiteral("groupId"), groupId);
    if (!nickName.isEmpty())
        call.form.add(QStringLiteral("nickName"), nickName);
    sendOutside(
        call,
        [this, friendUserId](const Json::Value &) {
            emit signal_addOutsideFriend(friendUserId, true, 0);
            return true;
        },
        [this, friendUserId](int code) { emit signal_addOutsideFriend(friendUserId, false, code); });
}

void HttpContactFun::deleteOutsideFriend(const QString &friendUserId, const QString &opResource)
{
    CHttpCallData call = describe(DeleteOutsideFriend, "deleteOutsideFriend", CUrlInfo::getDeleteOutsideFriendUrl());
    call.form.add(QStringLiteral("friendUserId"), friendUserId).add(QStringLiteral("opResource"), opResource);
    sendOutside(
        call,
        [this, friendUserId](const Json::Value &) {
            emit signal_deleteOutsideFriend(friendUserId, true);
            return true;
        },
        [this, friendUserId](int) { emit signal_deleteOutsideFriend(friendUserId, false); });
}

void HttpContactFun::getOutsideFriendList(int version)
{
    CHttpCallData call = describe(GetOutsideFriendList, "getOutsideFriendList", CUrlInfo::getOutsideFriendListUrl());
    call.form.add(QStringLiteral("version"), version);
    sendOutside(
        call,
        [this](const Json::Value &data) {
            GroupInfoList groups;
            int listVersion = 0;
            if (!CContactReader::outsideFriendGroups(data, groups, listVersion))
                return false;
            emit signal_getOutsideFriendList(groups, listVersion, true);
            return true;
        },
        [this](int) { emit signal_getOutsideFriendList(GroupInfoList(), 0, false); });
}

void HttpContactFun::confirmOutsideFriend(const QString &inviteRequestId, int status, const QString &groupId,
                                          const QString &nickName, const QString &opResource)
{
    CHttpCallData call = describe(ConfirmOutsideFriend, "confirmOutsideFriend", CUrlInfo::getConfirmOutsideFriendUrl());
    call.form.add(QStringLiteral("inviteRequestId"), inviteRequestId)
        .add(QStringLiteral("status"), status)
        .add(QStringLiteral("opResource"), opResource);
    if (!groupId.isEmpty())
        call.form.add(QStringLiteral("groupId"), groupId);
    if (!nickName.isEmpty())
        call.form.add(QStringLiteral("nickName"), nickName);
    // The requested status is echoed back in both outcomes, together with the service's code on
    // failure.
    const auto done = [this, inviteRequestId, status](bool success, int code) {
        emit signal_confirmOutsideFriend(inviteRequestId, status, success, code);
    };
    sendOutside(
        call, [done](const Json::Value &) { done(true, 0); return true; }, [done](int code) { done(false, code); });
}

void HttpContactFun::getRequestStatus(const QStringList &requestIds)
{
    CHttpCallData call = describe(GetRequestStatus, "getRequestStatus", CUrlInfo::getRequestStatusUrl());
    // The ids are joined with commas, unlike the batch add's underscore, so ["r1", "r2"] is sent
    // as "r1,r2" and an empty list as an empty value.
    call.form.add(QStringLiteral("requestIdList"), requestIds.join(QLatin1Char(',')));
    sendOutside(
        call,
        [this](const Json::Value &data) {
            QMap<QString, int> states;
            if (!CContactReader::requestStates(data, states))
                return false;
            emit signal_getRequestStatus(true, states);
            return true;
        },
        [this](int) { emit signal_getRequestStatus(false, QMap<QString, int>()); });
}
