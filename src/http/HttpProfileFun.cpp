/*
 * Sends the profile API's calls for cards, labels and e-mail addresses, and turns each reply into
 * a result or failure signal. Each public method builds a call description with describe(),
 * attaches a JSON handler and a failure handler, and passes it to m_call. acceptCode() checks the
 * code every reply carries, and answerByCode() wires the operations whose reply holds nothing
 * else. The members m_vcardParam, m_userId and m_confirm carry a request's arguments into its
 * handlers, so they are set before the call is sent.
 */
#include "HttpProfileFun.h"

#include "CHttpApiCall.h"
#include "CHttpSession.h"
#include "CJsonField.h"
#include "CLogManger.h"
#include "CRecordServices.h"
#include "CUrlInfo.h"


#include <jsoncpp/json/json.h>

HttpProfileFun::HttpProfileFun(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
{
}

CHttpCallData HttpProfileFun::describe(FunType type, const QString &operation, const QString &url) const
{
    CHttpCallData call;
    // An operation of "getVcard" gives the name "HttpProfileFun::slot_getVcardFinished".
    call.name = QStringLiteral("HttpProfileFun::slot_%1Finished").arg(operation);
    // The operation's first letter is raised: "getVcard" gives
    // "HttpProfileFun::resolveGetVcardJson".
    call.readerName = QStringLiteral("HttpProfileFun::resolve%1%2Json").arg(operation.left(1).toUpper(), operation.mid(1));
    call.failureLine = call.name + QStringLiteral(" http error,errorCode=");
    call.timeoutLine = QStringLiteral("HttpProfileFun::slot_timeout(),time out,") + operation;
    call.url = url;
    // The e-mail service does not sign on through a redirect.
    call.refreshOn302 = type != GetEmails;
    call.timeoutForm = CHttpCallData::RetryTimeout;
    call.timeoutMs = m_timeoutMs;
    // Only the three read operations get repeat attempts and repeat on a failing status; the
    // writes get one attempt.
    const bool isRead = type == GetVcard || type == GetUserLabels || type == GetEmails;
    call.attempts = isRead ? 1 + CHttpCallData::MaxRetries : 1;
    call.repeatFailedStatus = isRead;
    // The caller waits for an answer even when the sign-on has ended.
    call.failOnSignOnEnd = true;
    return call;
}

bool HttpProfileFun::acceptCode(const Json::Value &root, const std::function<void()> &failure, bool logRefusal)
{
    int code = 0;
    // A reply without a readable code fails without a result error on record, unlike a refusal.
    if (!CProfileJsonReader::readCode(root, code)) {
        LOG_ERROR << "HttpProfileFun reply without a numeric code";
        failure();
        return false;
    }
    if (code == 0)
        return true;
    // For a nonzero code, the code text and the raw reply body become the result error; for
    // example, code 3 records "3" with the body.
    const QString replyText = QString::fromUtf8(m_call->lastReply().body);
    m_call->setResultError(QString::number(code), replyText);
    if (logRefusal)
        LOG_ERROR << "was error,errorCode=" << code << " result=" << replyText;
    failure();
    return false;
}

void HttpProfileFun::answerByCode(CHttpCallData &call, const std::function<void()> &success,
                                  const std::function<void()> &failure, bool logRefusal)
{
    // The same failure handler serves both transport failures and refusals by code, so the caller
    // sees one failure signal either way.
    call.onFailure = failure;
    call.onJson = [this, success, failure, logRefusal](const Json::Value &root) {
        if (acceptCode(root, failure, logRefusal))
            success();
    };
}

void HttpProfileFun::getVcard(VcardParam param)
{
    // The user id is kept because both the failure handler and resolveGetVcardJson() read it after
    // the reply arrives.
    m_vcardParam = param;
    CHttpCallData call = describe(GetVcard, QStringLiteral("getVcard"), CUrlInfo::getVcardLoadUrl());
    call.form.add(QStringLiteral("userId"), param.userId).add(QStringLiteral("fullVersion"), param.fullVersion);
    call.onJson = [this](const Json::Value &root) { resolveGetVcardJson(root); };
    call.onFailure = [this] { emit signal_getVcardInfoFail(m_vcardParam.userId); };
    // Cards are asked for a whole contact list at a time; the shared queue
    // keeps the requests in flight within bounds.
    m_call->session()->setNeedQueue(true);
    m_call->send(call);
}

void HttpProfileFun::updateVcard(QString vCardJson)
{
    CHttpCallData call = describe(UpdateVcard, QStringLiteral("updateVcard"), CUrlInfo::getVcardUpdateUrl());
    call.form.add(QStringLiteral("vCardJson"), vCardJson);
    // A refused card update is not logged, unlike refusals of label and e-mail calls.
    answerByCode(call, [this] { emit signal_updateVcard(); }, [this] { emit signal_updateVcardFail(); }, false);
    m_call->send(call);
}

void HttpProfileFun::getUserLabels(QString userId, QString confirm)
{
    m_userId = userId;
    // resolveGetUserLabelsJson() reads m_confirm to decide which label signal to emit.
    m_confirm = confirm;
    CHttpCallData call = describe(GetUserLabels, QStringLiteral("getUserLabels"), CUrlInfo::getTagsLoadUrl());
    call.form.add(QStringLiteral("userId"), userId).add(QStringLiteral("confirm"), confirm);
    call.onJson = [this](const Json::Value &root) { resolveGetUserLabelsJson(root); };
    call.onFailure = [this] { emit signal_getUserLabelsFail(); };
    m_call->send(call);
}

void HttpProfileFun::addUserLabels(QString labelflag, QString label, QString userId, QString friendJid)
{
    m_userId = userId;
    CHttpCallData call = describe(AddUserLabels, QStringLiteral("addUserLabels"), CUrlInfo::getTagsUpdateUrl());
    if (labelflag == QLatin1String("0")) {
        // Flag "0" sends the flag, the label and the friend's id as "friendjid".
        call.form.add(QStringLiteral("labelflag"), labelflag)
            .add(QStringLiteral("label"), label)
            .add(QStringLiteral("friendjid"), friendJid);
    } else if (labelflag == QLatin1String("1")) {
        // Flag "1" sends the user id, friendJid as "labelForm", the label, and a fixed "confirm"
        // of "1".
        call.form.add(QStringLiteral("userId"), userId)
            .add(QStringLiteral("labelForm"), friendJid)
            .add(QStringLiteral("label"), label)
            .add(QStringLiteral("confirm"), QStringLiteral("1"));
    }
    // The success signal carries a LabelData with only the user id set.
    const auto added = [this] {
        LabelData labelData;
        labelData.setUserId(m_userId);
        emit signal_addUserLabels(labelData);
    };
    // The handlers are attached before the empty-form check, so failUnsent() has a failure handler
    // to run.
    answerByCode(call, added, [this] { emit signal_addUserLabelsFail(); }, true);
    // Any flag other than "0" or "1", such as "2", leaves the form empty.
    if (call.form.isEmpty()) {
        // The service has no request for another flag.
        LOG_ERROR << call.name << " ERROR,unknown labelflag=" << labelflag;
        m_call->failUnsent(call);
        return;
    }
    m_call->send(call);
}

void HttpProfileFun::deleteLabel(QString labelId, QString userId)
{
    CHttpCallData call = describe(DeleteLabel, QStringLiteral("deleteLabel"), CUrlInfo::getTagsDeleteUrl());
    call.form.add(QStringLiteral("userId"), userId).add(QStringLiteral("labelId"), labelId);
    answerByCode(call, [this] { emit signal_deleteLabel(); }, [this] { emit signal_deleteLabelFail(); }, true);
    m_call->send(call);
}

void HttpProfileFun::confirmLabel(QString labelId, QString userId)
{
    CHttpCallData call = describe(ConfirmLabel, QStringLiteral("confirmLabel"), CUrlInfo::getTagsConfirmUrl());
    call.form.add(QStringLiteral("userId"), userId).add(QStringLiteral("labelId"), labelId);
    answerByCode(call, [this] { emit signal_confirmLabel(); }, [this] { emit signal_confirmLabelFail(); }, true);
    m_call->send(call);
}

void HttpProfileFun::getEmails(QString ids, bool isRoom)
{
    CHttpCallData call = describe(GetEmails, QStringLiteral("getEmails"), CUrlInfo::getEmailUrl());
    // A room is queried by "roomId", otherwise the ids go as "userIds".
    call.form.add(isRoom ? QStringLiteral("roomId") : QStringLiteral("userIds"), ids);
    const auto failure = [this] { emit signal_getEmailResult(QString()); };
    call.onFailure = failure;
    call.onJson = [this, failure](const Json::Value &root) {
        if (!acceptCode(root, failure, true))
            return;
        QString emails;
        // A list that cannot be read gives the same empty result as every other failure.
        if (!CProfileJsonReader::readEmails(root, emails)) {
            failure();
            return;
        }
        emit signal_getEmailResult(emails);
    };
    m_call->send(call);
}

void HttpProfileFun::resolveGetVcardJson(const Json::Value &root)
{
    const auto failure = [this] { emit signal_getVcardInfoFail(m_vcardParam.userId); };
    if (!acceptCode(root, failure, false))
        return;
    const Json::Value &data = CJsonField::member(root, "data");
    // A reply with an empty card is reported as a success carrying only the user id, not as a
    // failure.
    if (CProfileJsonReader::isEmptyCard(data)) {
        emit signal_getVcardInfoSuccess(m_vcardParam.userId);
        return;
    }
    VcardInfo card;
    // The card is read against the user's own company code; a card that cannot be read is a
    // failure for this user.
    if (!CProfileJsonReader::readCard(data, CRecordServices::myCompanyCode(), card)) {
        failure();
        return;
    }
    emit signal_getVcardInfo(card);
}

void HttpProfileFun::resolveGetUserLabelsJson(const Json::Value &root)
{
    const auto failure = [this] { emit signal_getUserLabelsFail(); };
    if (!acceptCode(root, failure, true))
        return;
    LabelNames names;
    LabelGroups groups;
    if (!CProfileJsonReader::readLabels(root, names, groups)) {
        failure();
        return;
    }
    // Confirm "1" yields the confirmed label names for m_userId; any other value yields the label
    // groups with their names.
    if (m_confirm == QLatin1String("1"))
        emit signal_getConfirmLabels(m_userId, names);
    else
        emit signal_getUnconfirmLabels(groups, names);
}
