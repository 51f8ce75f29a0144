/*
 * Sends the open platform's two authorisation calls, a state query for a list of request ids and
 * the user's answer to one request, and turns each reply into the class's signals. Each public
 * call first stores its arguments in members, then builds a call description through describe()
 * and hands it to m_call. The JSON handler or the failure handler later reads those members back
 * to fill in the signals. Any reply sets m_replied, which lets answerFailed() tell an answer that
 * came back refused from one that never got through.
 */
#include "HttpOpenPlatForm.h"

#include "CHttpApiCall.h"
#include "CJsonField.h"
#include "CUrlInfo.h"

#include <jsoncpp/json/json.h>

namespace {

// The answer's state as the caller shows it.
const char OpenPlatFormStateRefused[] = "2";
const char OpenPlatFormStateExpired[] = "3";

// "code" must be an integer; anything else is no answer.
int openPlatFormCode(const Json::Value &root)
{
    const Json::Value &code = CJsonField::member(root, "code");
    // A string such as "0", a fraction, or a number beyond int's range such as 3000000000 throws
    // rather than being read as a code.
    if (!code.isIntegral() || !code.isConvertibleTo(Json::intValue))
        Json::throwLogicError("code is not an integer");
    return code.asInt();
}

} // namespace

HttpOpenPlatForm::HttpOpenPlatForm(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
{
}

CHttpCallData HttpOpenPlatForm::describe(const QString &slot, const QString &url)
{
    CHttpCallData call;
    call.name = QStringLiteral("HttpOpenPlatForm::%1").arg(slot);
    call.url = url;
    call.failureLine = QStringLiteral("networkerror=");
    // m_funType is read here, so each caller sets it before calling describe(); otherwise the
    // time-out line would name the previous request's type.
    call.timeoutLine = QStringLiteral("HttpOpenPlatForm::slot_timeout(),m_funType=%1").arg(m_funType);
    call.rawHeaders << qMakePair(QByteArray("Content-Type"), QByteArray("application/x-www-form-urlencoded; charset=UTF-8"));
    call.rawHeaders << qMakePair(QByteArray("User-Agent"), QByteArray("PcClient"));
    // Only an attempt that got no answer in time is sent again; the session's
    // own time-out lies beyond it, so that an attempt ends one way only.
    call.timeoutForm = CHttpCallData::RetryTimeout;
    call.timeoutMs = m_timeoutMs;
    // With the default 10000 ms, each attempt waits 10 s and the session allows 20 s.
    call.sessionTimeoutMs = 2 * m_timeoutMs;
    call.attempts = Attempts;
    call.failOnSignOnEnd = true;
    // Any reply, whatever its status, marks the worker as answered; answerFailed() reads this flag
    // to choose its signal.
    call.onReply = [this](const QNetworkReply &) { m_replied = true; };
    return call;
}

void HttpOpenPlatForm::getRequestStatus(const QStringList &requestIdList, const QString &strType)
{
    m_funType = StatusFun;
    m_requestIdList = requestIdList;
    m_strType = strType;

    CHttpCallData call = describe(QStringLiteral("slot_getRequestStatus"), CUrlInfo::getAuthApplyStatusUrl());
    // The ids go as one comma-joined field: {"a","b"} is sent as "a,b", and an empty list as an
    // empty value.
    call.form.add(QStringLiteral("requestIdList"), requestIdList.join(QLatin1Char(',')));
    call.onJson = [this](const Json::Value &root) { resolveRequestStatusJson(root); };
    call.onFailure = [this] { emit signal_getAuthRequestStatus(false, QMap<QString, int>()); };
    m_call->send(call);
}

void HttpOpenPlatForm::agrOrCancel(const QString &reqId, const QString &seqId, const QString &strType,
                                   const QString &status)
{
    m_funType = AnswerFun;
    m_reqId = reqId;
    m_seqId = seqId;
    m_strType = strType;
    m_status = status;

    CHttpCallData call = describe(QStringLiteral("slot_agrOrCancelResult"), CUrlInfo::getConfirmAuthApplyUrl());
    call.form.add(QStringLiteral("reqId"), reqId)
        .add(QStringLiteral("seqId"), seqId)
        .add(QStringLiteral("status"), status);
    call.onJson = [this](const Json::Value &root) { resolveAgrOrCancelJson(root); };
    call.onFailure = [this] { answerFailed(); };
    m_call->send(call);
}

void HttpOpenPlatForm::resolveRequestStatusJson(const Json::Value &root)
{
    // A well-formed reply with a nonzero code is a plain failure with an empty map, not a throw.
    if (openPlatFormCode(root) != 0) {
        emit signal_getAuthRequestStatus(false, QMap<QString, int>());
        return;
    }
    const Json::Value &data = CJsonField::member(root, "data");
    if (!data.isObject())
        Json::throwLogicError("data is not an object");
    QMap<QString, int> states;
    // Each member of "data" maps a request id to its state: {"r1":1} yields r1 → 1. A single state
    // that is not an integer throws and drops the whole map.
    for (auto it = data.begin(); it != data.end(); ++it) {
        if (!it->isIntegral() || !it->isConvertibleTo(Json::intValue))
            Json::throwLogicError("a state is not an integer");
        states.insert(QString::fromStdString(it.name()), it->asInt());
    }
    emit signal_getAuthRequestStatus(true, states);
}

void HttpOpenPlatForm::resolveAgrOrCancelJson(const Json::Value &root)
{
    switch (openPlatFormCode(root)) {
    case 0:
        emit signal_updateAuthRequestStatus(true, m_reqId, m_status);
        break;
    case 1:
        // The stored id and type go back to the caller so that it can query this request's state
        // afresh.
        emit signal_regetAuthRequestStatus(QStringList{ m_reqId }, m_strType);
        break;
    case 2:
        emit signal_updateAuthRequestStatus(true, m_reqId, QLatin1String(OpenPlatFormStateExpired));
        break;
    case 4:
    case 5:
        // Codes 4 and 5 both record the request as refused and also report the operation as
        // failed.
        emit signal_updateAuthRequestStatus(true, m_reqId, QLatin1String(OpenPlatFormStateRefused));
        emit signal_operateFailed(m_reqId);
        break;
    default:
        // A code of no known meaning still owes the caller an answer.
        emit signal_updateAuthRequestStatus(false, m_reqId, QLatin1String(OpenPlatFormStateRefused));
        break;
    }
}

void HttpOpenPlatForm::answerFailed()
{
    // A reply that ended in failure reports the answer as refused without success; when no attempt
    // got any reply, only the operation failure is reported.
    if (m_replied)
        emit signal_updateAuthRequestStatus(false, m_reqId, QLatin1String(OpenPlatFormStateRefused));
    else
        emit signal_operateFailed(m_reqId);
}
