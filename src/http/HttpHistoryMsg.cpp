/*
 * Asks the service for stored messages, deletes stored messages by sequence range, time range or
 * sequence list, and checks whether unacknowledged messages reached the server. Every request
 * starts from describe, which names it and makes an ended sign-on a failure; each operation adds
 * its form and two callbacks. The static read functions turn a reply into results that the resolve
 * methods emit or report as failure. Session id, origin class and message are stored in members
 * because the callbacks read them back when the answer comes.
 */
#include "HttpHistoryMsg.h"

#include "CHttpApiCall.h"
#include "CJsonField.h"
#include "CLogManger.h"
#include "CUrlInfo.h"

#include <jsoncpp/json/json.h>

namespace {

// Only an explicit integral 0 tells that the service did what was asked.
bool historyMsgAccepted(const Json::Value &root)
{
    // A code sent as text, even "0", fails isIntegral and so counts as refused.
    const Json::Value &code = CJsonField::member(root, "code");
    return code.isIntegral() && code.asInt64() == 0;
}

} // namespace

HttpHistoryMsg::HttpHistoryMsg(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
{
}

CHttpCallData HttpHistoryMsg::describe(const QString &operation, const QString &url,
                                       const QString &failureReason) const
{
    CHttpCallData call;
    call.name = QStringLiteral("HttpHistoryMsg::slot_%1Finished").arg(operation);
    call.url = url;
    call.failureLine = call.name + QStringLiteral(" ERROR,") + failureReason;
    // The caller of a history or status request waits for its answer; an
    // ended sign-on is one more failure.
    call.failOnSignOnEnd = true;
    return call;
}

void HttpHistoryMsg::getServerMessage(const QString &strSessionId, const QList<SeqRange> &regions,
                                      const QString &strFromClass)
{
    m_sessionId = strSessionId;
    m_fromClass = strFromClass;

    CHttpCallData call = describe(QStringLiteral("getServerMessage"), CUrlInfo::getServerMsgUrl(), QString());
    call.readerName = QStringLiteral("HttpHistoryMsg::getServerMessage sessionId=") + strSessionId;
    // Replaces the failure line describe built, which is why describe gets an empty reason here.
    call.failureLine = QStringLiteral("getServerMessage sessionId=%1 ERRORcode:").arg(strSessionId);
    call.timeoutLine = QStringLiteral("slot_getServerMessageTimeOut(),请求消息超时,sessionid is=") + strSessionId;
    // seqRegion carries all requested ranges as one text field built by SeqRange::rangesToText.
    call.form.add(QStringLiteral("sessionId"), strSessionId)
        .add(QStringLiteral("seqRegion"), SeqRange::rangesToText(regions));
    call.refreshOn302 = true;
    // A read: a failed answer is asked for again, the same request each
    // time; the time-out gives up at once.
    call.repeatFailedStatus = true;
    call.attempts = HistoryAttempts;
    call.arrayRoot = true;
    call.timeoutForm = CHttpCallData::ReportingTimeout;
    call.timeoutMs = m_timeoutMs;
    call.onJson = [this](const Json::Value &root) { resolveServerMessageJson(root); };
    call.onFailure = [this] { historyFailed(); };
    m_call->send(call);
}

void HttpHistoryMsg::deleteMessageBySequence(const QString &strSessionId, const QString &startSeq,
                                             const QString &endSeq)
{
    deleteMessages(QStringLiteral("deleteMessageBySequenc"), CUrlInfo::getDeleteMsgBySequenceUrl(),
                   QStringLiteral("根据sequence删除历史消息失败，http返回码为"), strSessionId,
                   { { QStringLiteral("startSeq"), startSeq }, { QStringLiteral("endSeq"), endSeq } });
}

void HttpHistoryMsg::deleteMessageByTime(const QString &strSessionId, const QString &startTime,
                                         const QString &endTime)
{
    deleteMessages(QStringLiteral("deleteMessageByTime"), CUrlInfo::getDeleteMsgByTimeUrl(),
                   QStringLiteral("根据time删除历史消息失败，http返回码为"), strSessionId,
                   { { QStringLiteral("startTime"), startTime }, { QStringLiteral("endTime"), endTime } });
}

void HttpHistoryMsg::deleteMessageBySequenceList(const QString &strSessionId, const QStringList &seqList)
{
    deleteMessages(QStringLiteral("deleteMessageBySequenceList"), CUrlInfo::getDeleteMsgBySeqListUrl(),
                   QStringLiteral("根据seq列表删除历史消息失败，http返回码为"), strSessionId,
                   { { QStringLiteral("seqList"), seqList.join(QLatin1Char(',')) } });
}

// A deletion is a write: it has no timer of its own and is never sent
// twice; the session's time-out ends it as a failure.
void HttpHistoryMsg::deleteMessages(const QString &operation, const QString &url, const QString &failureReason,
                                    const QString &strSessionId, const QList<QPair<QString, QString>> &fields)
{
    m_sessionId = strSessionId;

    CHttpCallData call = describe(operation, url, failureReason);
    // sessionId comes first, then the operation's own fields in the order given, then opResource.
    call.form.add(QStringLiteral("sessionId"), strSessionId);
    for (const auto &field : fields)
        call.form.add(field.first, field.second);
    call.form.add(QStringLiteral("opResource"), QStringLiteral("pc"));
    call.onJson = [this](const Json::Value &root) {
        // The session echoed is the member read at answer time, so it is the last one stored on
        // this object.
        emit signal_deleteMessageFinished(historyMsgAccepted(root), m_sessionId);
    };
    call.onFailure = [this] { emit signal_deleteMessageFinished(false, m_sessionId); };
    m_call->send(call);
}

void HttpHistoryMsg::getNotReceiptMessageSendResult(const MessageData &messageData)
{
    m_message = messageData;

    CHttpCallData call = describe(QStringLiteral("getNotReceiptMessageSendResult"),
                                  CUrlInfo::getMessageSendStatusUrl(),
                                  QStringLiteral("获取消息是否发送到服务端失败，http返回码为"));
    call.timeoutLine = QStringLiteral("slot_getNotReceiptMessageSendResultTimeOut(),请求消息超时,messageId is=")
        + messageData.getMessageId();
    call.form.add(QStringLiteral("msgId"), messageData.getMessageId());
    call.timeoutForm = CHttpCallData::ReportingTimeout;
    call.timeoutMs = m_timeoutMs;
    // Unless the service says it has the message, it is marked as failed
    // so that the user can send it again.
    call.onJson = [this](const Json::Value &root) {
        // The first argument is true when the message is to be treated as failed: code 0 with
        // data.status false gives true, and code 0 with status true gives false.
        emit signal_getNotReceiptMessageSendResultFinished(!readMessageReached(root), m_message);
    };
    // A failed request cannot show that the message arrived, so the message is reported as failed
    // too.
    call.onFailure = [this] { emit signal_getNotReceiptMessageSendResultFinished(true, m_message); };
    m_call->send(call);
}

void HttpHistoryMsg::getNotReceiptMsgListSendResult(const QString &strSessionId, const QStringList &msgIds)
{
    m_sessionId = strSessionId;

    CHttpCallData call = describe(QStringLiteral("getNotReceiptMsgListSendResult"), CUrlInfo::getMsgListStatusUrl(),
                                  QStringLiteral("获取消息是否发送到服务端失败，http返回码为"));
    call.readerName = QStringLiteral("resolveGetMsgListJson sessionId=") + strSessionId;
    call.timeoutLine = QStringLiteral("slot_getNotReceiptMsgListSendResultTimeOut(),请求消息超时,sessionid is=")
        + strSessionId;
    // The session only travels back in the result.
    call.form.add(QStringLiteral("msgIds"), msgIds.join(QLatin1Char(',')));
    call.timeoutForm = CHttpCallData::ReportingTimeout;
    call.timeoutMs = m_timeoutMs;
    call.onJson = [this](const Json::Value &root) { resolveGetMsgListJson(root); };
    call.onFailure = [this] {
        emit signal_getNotReceiptMsgListSendResultFinished(false, m_sessionId, QMap<QString, bool>());
    };
    m_call->send(call);
}

bool HttpHistoryMsg::readServerMessages(const Json::Value &root, QList<ServerMessageData> &messages)
{
    messages.clear();
    // A root that is not an array fails the whole answer, whereas bad entries inside an array are
    // only skipped.
    if (!root.isArray())
        return false;
    for (const Json::Value &element : root) {
        // A message without a session cannot be filed; nor can anything
        // that is no message at all.
        if (!element.isObject())
            continue;
        ServerMessageData message;
        message.parseJson(element);
        if (!message.getSid().isEmpty())
            messages << message;
    }
    return true;
}

bool HttpHistoryMsg::readMessageReached(const Json::Value &root)
{
    const Json::Value &status = CJsonField::member(CJsonField::member(root, "data"), "status");
    // With an accepted code, only an explicit boolean false in data.status counts against the
    // message; any status that is not a boolean false means it arrived.
    return historyMsgAccepted(root) && !(status.isBool() && !status.asBool());
}

bool HttpHistoryMsg::readMsgListSendStatus(const Json::Value &root, QMap<QString, bool> &statusMap)
{
    statusMap.clear();
    const Json::Value &data = CJsonField::member(root, "data");
    // A null data gives an empty map and success; any type other than null or array fails.
    if (!historyMsgAccepted(root) || !(data.isNull() || data.isArray()))
        return false;
    for (Json::ArrayIndex i = 0; data.isArray() && i < data.size(); ++i) {
        const Json::Value &element = data[i];
        const Json::Value &status = CJsonField::member(element, "status");
        // One malformed entry, either not an object or with a status that is neither null nor
        // boolean, clears the entries read so far and fails the whole list.
        if (!element.isObject() || !(status.isNull() || status.isBool())) {
            statusMap.clear();
            return false;
        }
        const QString msgId = CJsonField::text(element, "msgId");
        // A later answer for the same message wins.
        if (!msgId.isEmpty())
            statusMap.insert(msgId, status.isBool() && status.asBool());
    }
    return true;
}

void HttpHistoryMsg::resolveServerMessageJson(const Json::Value &root)
{
    QList<ServerMessageData> messages;
    if (!readServerMessages(root, messages)) {
        // A reply that is not a message array ends in the same failure signal as a failed request.
        historyFailed();
        return;
    }
    emit signal_getServerMessageFinished(true, m_sessionId, m_fromClass, messages);
}

void HttpHistoryMsg::resolveGetMsgListJson(const Json::Value &root)
{
    QMap<QString, bool> statusMap;
    if (!readMsgListSendStatus(root, statusMap)) {
        const Json::Value &code = CJsonField::member(root, "code");
        LOG_INFO << "resolveGetMsgListJson Error,json解析失败,sessionId=" << m_sessionId << "nCode"
                 << CJsonField::asText(code);
        // The result error is recorded only when the service refused; an accepted code with
        // malformed data is logged but not recorded.
        if (!historyMsgAccepted(root))
            m_call->setResultError(CJsonField::asText(code), QString::fromUtf8(m_call->lastReply().body));
        emit signal_getNotReceiptMsgListSendResultFinished(false, m_sessionId, QMap<QString, bool>());
        return;
    }
    emit signal_getNotReceiptMsgListSendResultFinished(true, m_sessionId, statusMap);
}

void HttpHistoryMsg::historyFailed()
{
    // Failure echoes the stored session and origin class with an empty message list.
    emit signal_getServerMessageFinished(false, m_sessionId, m_fromClass, QList<ServerMessageData>());
}
