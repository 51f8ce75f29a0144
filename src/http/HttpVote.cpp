/*
 * Sends the vote requests through one CHttpApiCall and turns their JSON replies into the vote
 * signals. Each request stores the id or paging it will report back, builds its call from
 * describe() plus its own form, time-out and handlers, and sends it. The details and cast requests
 * share sendVoteAnswerCall, which reaches their signal through a member-function pointer. The
 * static readers use jsoncpp's accessors, which throw on a value of the wrong type. A non-zero
 * code is answered by the JSON handler itself with a failed signal rather than through onFailure.
 */
#include "HttpVote.h"

#include "CHttpApiCall.h"
#include "CUrlInfo.h"

#include <jsoncpp/json/json.h>

#include <climits>

namespace {

// jsoncpp's own conversion: a number arrives as its exact decimal text, so
// ids beyond a double's integers survive; an object or array throws.
QString httpVoteText(const Json::Value &object, const char *key)
{
    // An absent key reads as null, which gives an empty text.
    return QString::fromStdString(object[key].asString());
}

// Walking an object would take its members for elements, so a member that
// is there but no array makes the reply unreadable.
const Json::Value &httpVoteArray(const Json::Value &object, const char *key)
{
    const Json::Value &value = object[key];
    // An absent member reads as null and passes, and looping over it yields no elements.
    if (!value.isNull() && !value.isArray())
        Json::throwLogicError(std::string(key) + " is not an array");
    return value;
}

VoteOptionData httpVoteOption(const Json::Value &element)
{
    VoteOptionData option;
    option.optionId = httpVoteText(element, "optionId");
    option.title = httpVoteText(element, "title");
    option.objectId = httpVoteText(element, "objectId");
    // asInt and asBool throw on a string, so a mistyped option fails the reply rather than reading
    // as 0 or false.
    option.selectNum = element["selectNum"].asInt();
    option.totalPercentage = httpVoteText(element, "totalPercentage");
    option.optionSelect = element["optionSelect"].asBool();
    return option;
}

} // namespace

HttpVote::HttpVote(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
{
}

// The name comes from the operation, e.g. "getVoteList" gives
// "HttpVote::slot_getVoteListFinished". An empty reason, as getVoteUser passes, sets no failure
// line.
CHttpCallData HttpVote::describe(const QString &operation, const QString &url, const QString &failureReason)
{
    CHttpCallData call;
    call.name = QStringLiteral("HttpVote::slot_%1Finished").arg(operation);
    call.url = url;
    if (!failureReason.isEmpty())
        call.failureLine = call.name + QStringLiteral(" ERROR,") + failureReason;
    return call;
}

void HttpVote::getVoteList(int pageNo, int pageSize, int type)
{
    // The list signal echoes these three, on failure too, through listFailed.
    m_pageNo = pageNo;
    m_pageSize = pageSize;
    m_type = type;

    CHttpCallData call = describe(QStringLiteral("getVoteList"), CUrlInfo::getVoteListUrl(),
                                  QStringLiteral("投票列表获取失败,statusCode="));
    call.readerName = QStringLiteral("HttpVote::resolveVoteListJson");
    call.timeoutLine = QStringLiteral("HttpVote::slot_getVoteListTimeOut(),请求投票列表超时.");
    call.form.add(QStringLiteral("pageNo"), pageNo)
        .add(QStringLiteral("pageSize"), pageSize)
        .add(QStringLiteral("type"), type);
    // Only the list, details and cast requests set their own reporting time-out; the other
    // requests keep the call's default.
    call.timeoutForm = CHttpCallData::ReportingTimeout;
    call.timeoutMs = m_listTimeoutMs;
    call.onJson = [this](const Json::Value &root) { resolveVoteListJson(root); };
    call.onFailure = [this] { listFailed(); };
    m_call->send(call);
}

void HttpVote::getVoteInfo(const QString &voteId)
{
    m_voteId = voteId;

    CHttpCallData call = describe(QStringLiteral("getVoteInfo"), CUrlInfo::getVoteInfoUrl(),
                                  QStringLiteral("获取投票详情失败,statusCode="));
    call.readerName = QStringLiteral("HttpVote::resolveVoteInfoJson");
    // The details share the list's timer, but a late reply fails the
    // details, which is what the caller is waiting for.
    call.timeoutLine = QStringLiteral("HttpVote::slot_getVoteListTimeOut(),请求投票详情超时.");
    call.form.add(QStringLiteral("voteId"), voteId);
    call.timeoutForm = CHttpCallData::ReportingTimeout;
    call.timeoutMs = m_listTimeoutMs;
    // Sets the handlers that read the reply with readVoteAnswer and answer with the details
    // signal.
    sendVoteAnswerCall(call, &HttpVote::signal_getVoteInfoFinished);
}

void HttpVote::createVote(const VoteCreateData &vote)
{
    CHttpCallData call = describe(QStringLiteral("createVote"), CUrlInfo::getCreateVoteUrl(),
                                  QStringLiteral("创建投票失败,statusCode="));
    call.form.add(QStringLiteral("voteTitle"), vote.voteTitle)
        .add(QStringLiteral("voteType"), vote.voteType)
        .add(QStringLiteral("endTime"), vote.endTime)
        .add(QStringLiteral("voteResType"), qint64(vote.voteResType))
        .addBool(QStringLiteral("sharingMode"), vote.sharingMode)
        .add(QStringLiteral("voteSubType"), qint64(vote.voteSubType))
        .addBool(QStringLiteral("anonYmous"), vote.anonYmous)
        .add(QStringLiteral("sub"), voteOptionsJson(vote.options));
    call.onJson = [this](const Json::Value &root) {
        // jsoncpp reads an absent code as 0, so a reply without "code" counts as success here.
        if (root["code"].asInt() != 0) {
            emit signal_createVoteFinished(false, QString());
            return;
        }
        // The new vote's id comes only from the reply; a missing one yields success with an empty
        // id.
        const QString voteId = httpVoteText(root, "voteId");
        emit signal_createVoteFinished(true, voteId);
    };
    call.onFailure = [this] { emit signal_createVoteFinished(false, QString()); };
    m_call->send(call);
}

void HttpVote::removeVote(const QString &voteId)
{
    m_voteId = voteId;

    CHttpCallData call = describe(QStringLiteral("removeVote"), CUrlInfo::getRemoveVoteUrl(),
                                  QStringLiteral("删除投票失败,statusCode="));
    call.form.add(QStringLiteral("voteId"), voteId);
    // The details view keeps its buttons disabled until it hears back.
    call.failOnSignOnEnd = true;
    call.onJson = [this](const Json::Value &root) {
        // Success rests on the code alone; the id echoed is the one the request stored.
        emit signal_removeVoteFinished(root["code"].asInt() == 0, m_voteId);
    };
    call.onFailure = [this] { emit signal_removeVoteFinished(false, m_voteId); };
    m_call->send(call);
}

void HttpVote::sendVoteResult(const QString &voteId, const QStringList &optionIds)
{
    m_voteId = voteId;

    CHttpCallData call = describe(QStringLiteral("sendVoteResult"), CUrlInfo::getSendVoteResultUrl(),
                                  QStringLiteral("投票失败,statusCode="));
    call.readerName = QStringLiteral("HttpVote::resolveVoteInfoJson");
    call.timeoutLine = QStringLiteral("HttpVote::slot_VoteTimeOut(),投票请求超时.");
    // Option ids travel as one comma-joined value, e.g. {"a","b"} gives "a,b"; an empty list sends
    // an empty value.
    call.form.add(QStringLiteral("voteId"), voteId).add(QStringLiteral("optionId"), optionIds.join(QLatin1Char(',')));
    call.timeoutForm = CHttpCallData::ReportingTimeout;
    call.timeoutMs = m_resultTimeoutMs;
    // The details view keeps its vote button disabled until it hears back.
    call.failOnSignOnEnd = true;
    sendVoteAnswerCall(call, &HttpVote::signal_sendVoteResultFinished);
}

void HttpVote::getVoteStatus(const QString &voteId)
{
    m_voteId = voteId;

    CHttpCallData call = describe(QStringLiteral("getVoteStatus"), CUrlInfo::getQueryVoteStatusUrl(),
                                  QStringLiteral("获取当前投票有效性状态,http返回码为"));
    call.form.add(QStringLiteral("voteId"), voteId);
    call.onJson = [this](const Json::Value &root) {
        const int status = readVoteStatus(root);
        emit signal_getVoteStatusFinished(status, m_voteId);
    };
    // A failed request reports UnknownStatus, the same as a code that is not understood.
    call.onFailure = [this] { emit signal_getVoteStatusFinished(UnknownStatus, m_voteId); };
    m_call->send(call);
}

void HttpVote::getVoteUser(const QString &voteId, const QString &optionId)
{
    CHttpCallData call = describe(QStringLiteral("getVoteUser"), CUrlInfo::getQueryVoteUserUrl(), QString());
    call.form.add(QStringLiteral("voteId"), voteId).add(QStringLiteral("optionId"), optionId);
    call.onJson = [this](const Json::Value &root) { resolveVoteUserJson(root); };
    // A transport failure reports code 0, so the caller does not take it for a vanished vote.
    call.onFailure = [this] { emit signal_getVoteUserFinished(false, QList<VoteOptionSelectInfo>(), 0); };
    m_call->send(call);
}

// call is a copy, so the handlers set here do not reach the caller's object. answer names the
// signal, e.g. &HttpVote::signal_getVoteInfoFinished.
void HttpVote::sendVoteAnswerCall(CHttpCallData call, VoteAnswerSignal answer)
{
    call.onJson = [this, answer](const Json::Value &root) {
        VoteInfoData vote;
        const bool found = readVoteAnswer(root, m_voteId, &vote);
        // m_voteId is read when the reply arrives, and the signal reports it together with the
        // vote that was read.
        emit(this->*answer)(found, m_voteId, vote);
    };
    call.onFailure = [this, answer] { emit(this->*answer)(false, m_voteId, VoteInfoData()); };
    m_call->send(call);
}

void HttpVote::resolveVoteListJson(const Json::Value &root)
{
    // Reuses listFailed so a refused page still echoes its paging with an empty list and a total
    // of 0.
    if (root["code"].asInt() != 0) {
        listFailed();
        return;
    }
    int totalCount = 0;
    const QList<VoteInfoData> votes = readVoteList(root, &totalCount);
    emit signal_getVoteListFinished(true, m_type, m_pageNo, m_pageSize, totalCount, votes);
}

void HttpVote::resolveVoteUserJson(const Json::Value &root)
{
    const int code = root["code"].asInt();
    if (code != 0) {
        // 1 is passed on: the caller tells the user the vote is gone.
        emit signal_getVoteUserFinished(false, QList<VoteOptionSelectInfo>(), code == 1 ? 1 : 0);
        return;
    }
    const QList<VoteOptionSelectInfo> users = readVoteUsers(root);
    emit signal_getVoteUserFinished(true, users, 0);
}

void HttpVote::listFailed()
{
    emit signal_getVoteListFinished(false, m_type, m_pageNo, m_pageSize, 0, QList<VoteInfoData>());
}

// voteId is not read here: the list takes it from each element's "id", and the details and cast
// answers take it from the request.
VoteInfoData HttpVote::resolveVoteData(const Json::Value &vote)
{
    VoteInfoData data;
    data.voteTitle = httpVoteText(vote, "voteTitle");
    data.userId = httpVoteText(vote, "userId");
    data.userName = httpVoteText(vote, "userName");
    data.partakeNum = vote["partakeNum"].asInt();
    data.createTime = vote["createTime"].asInt64();
    data.endTime = vote["endTime"].asInt64();
    data.voteType = vote["voteType"].asInt();
    data.sharingMode = vote["sharingMode"].asBool();
    // Narrowing to qint8 keeps only the low 8 bits, e.g. 300 becomes 44.
    data.voteResType = qint8(vote["voteResType"].asInt());
    data.voteSubType = qint8(vote["voteSubType"].asInt());
    data.voteStatus = vote["voteStatus"].asInt();
    data.voteNum = vote["voteNum"].asInt();
    data.anonYmous = vote["anonYmous"].asBool();
    data.userSubStatus = vote["userSubStatus"].asBool();
    data.companyCode = httpVoteText(vote, "companyCode");
    for (const Json::Value &element : httpVoteArray(vote, "sublist"))
        data.sublist << httpVoteOption(element);
    return data;
}

QList<VoteInfoData> HttpVote::readVoteList(const Json::Value &root, int *totalCount)
{
    // An int signal carries the total; a larger one is shown as the largest.
    *totalCount = int(qBound<qint64>(INT_MIN, root["count"].asInt64(), INT_MAX));
    QList<VoteInfoData> votes;
    for (const Json::Value &element : httpVoteArray(root, "result")) {
        VoteInfoData vote = resolveVoteData(element);
        vote.voteId = httpVoteText(element, "id");
        votes << vote;
    }
    return votes;
}

bool HttpVote::readVoteAnswer(const Json::Value &root, const QString &voteId, VoteInfoData *vote)
{
    const int code = root["code"].asInt();
    if (code == 0) {
        *vote = resolveVoteData(root["data"]);
        vote->voteId = voteId;
        return true;
    }
    *vote = VoteInfoData();
    if (code == 1) {
        vote->voteId = voteId;
        vote->voteStatus = DeletedVoteStatus;
    }
    return false;
}

int HttpVote::readVoteStatus(const Json::Value &root)
{
    // The service's codes are shifted for the caller: code 0 becomes 1, code 1 becomes
    // DeletedVoteStatus (3), and 2 stays 2.
    switch (root["code"].asInt()) {
    case 0:
        return 1;
    case 1:
        return DeletedVoteStatus;
    case 2:
        return 2;
    default:
        return UnknownStatus;
    }
}

// The code is not checked here; resolveVoteUserJson reads this only after code 0.
QList<VoteOptionSelectInfo> HttpVote::readVoteUsers(const Json::Value &root)
{
    QList<VoteOptionSelectInfo> users;
    for (const Json::Value &element : httpVoteArray(root, "result")) {
        VoteOptionSelectInfo user;
        user.userId = httpVoteText(element, "userId");
        user.objectId = httpVoteText(element, "objectId");
        user.userName = httpVoteText(element, "userName");
        user.subTime = element["subTime"].asInt64();
        users << user;
    }
    return users;
}
