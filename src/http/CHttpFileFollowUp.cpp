/*
 * Runs the API call that follows an upload, each through one CHttpApiCall. queryObjectID fetches
 * the object id for a server request id, ShareMucFile registers the file with a group, and
 * saveToCloud stores it in a cloud folder. Each one builds its call with describe, which sends the
 * JSON reply to a resolve method and any other outcome to a failure method. Every path ends in
 * finish, which emits signal_httpRequestFinished. m_serverRequestId holds the id of the latest
 * call and is returned as the file id on success.
 */
#include "CHttpFileFollowUp.h"

#include "CHttpApiCall.h"
#include "CLogManger.h"
#include "CUrlInfo.h"

#include <QFileInfo>

#include <jsoncpp/json/json.h>

namespace {

// The service's verdict header ends in "_s" on success; a value without
// "_" is taken whole.
QString followUpRetCodePart(const QByteArray &header)
{
    const QString value = QString::fromUtf8(header);
    // "x_s" gives "s"; "ok" has no "_", so lastIndexOf returns -1 and mid(0) keeps the whole
    // value.
    return value.mid(value.lastIndexOf(QLatin1Char('_')) + 1);
}

} // namespace

CHttpFileFollowUp::CHttpFileFollowUp(const HttpRequestData &request, const QString &filePath, QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
    , m_request(request)
    , m_filePath(filePath)
{
}

CHttpCallData CHttpFileFollowUp::describe(const QString &name, const QString &url) const
{
    CHttpCallData call;
    call.name = name;
    call.url = url;
    call.refreshOn302 = true;
    // The upload's caller waits for a result, whatever ends the request.
    call.failOnSignOnEnd = true;
    // Logging 302s through the sign-on holder and failing on an ended sign-on is shared by all
    // three calls.
    return call;
}

void CHttpFileFollowUp::finish(HttpResponseData result)
{
    emit signal_httpRequestFinished(result);
}

void CHttpFileFollowUp::fail(const QString &errorCode, const QString &errorMsg)
{
    // Starts from the request's answer, then adds the code, the message and the local file path.
    HttpResponseData result = HttpResponseData::answering(m_request);
    result.setResultCode(errorCode);
    result.setErrorMsg(errorMsg);
    result.setFilePath(m_filePath);
    finish(result);
}

void CHttpFileFollowUp::queryObjectID(const QString &serverRequestId)
{
    m_serverRequestId = serverRequestId;
    CHttpCallData call = describe(QStringLiteral("CHttpFileFollowUp::slot_QueryObjectID"), CUrlInfo::getQueryObjectIdUrl());
    call.form.add(QStringLiteral("requestId"), serverRequestId);
    // A time-out aborts the exchange and arrives at objectIdFailed as status 0, reported as
    // ",code:0".
    call.timeoutForm = CHttpCallData::AbortTimeout;
    call.timeoutMs = m_replyTimeoutMs;
    call.onJson = [this](const Json::Value &root) { resolveObjectIdJson(root); };
    call.onFailure = [this] { objectIdFailed(); };
    m_call->send(call);
    LOG_INFO << "CHttpFunNew::queryObjectID(),m_QueryObjectIDTimer start.";
}

void CHttpFileFollowUp::resolveObjectIdJson(const Json::Value &root)
{
    // Any non-zero code fails without reading the object id; a code of another type throws and the
    // call becomes a failure.
    const int code = root["code"].asInt();
    if (code != 0) {
        LOG_ERROR << "HttpFunNew::slot_QueryObjectID(), failed. errorCode=" << code;
        fail(QString(), QStringLiteral("Server Error,code:") + QString::number(code));
        return;
    }
    HttpResponseData result = HttpResponseData::answering(m_request);
    result.setFileId(QString::fromStdString(root["objectId"].asString()));
    LOG_INFO << "HttpFunNew::slot_QueryObjectID(),success.";
    finish(result);
}

void CHttpFileFollowUp::objectIdFailed()
{
    const CHttpReplyData &reply = m_call->lastReply();
    // Status 490 keeps "490" as the result code and appends the service's ZQRetMsg header to the
    // error text; other statuses leave the code empty.
    if (reply.status == 490) {
        const QString retMsg = QString::fromUtf8(reply.header("ZQRetMsg"));
        LOG_ERROR << "HttpFunNew::slot_sendSecondRequest() error:" << retMsg << " HttpCode=490";
        fail(QStringLiteral("490"), reply.errorString + QLatin1Char(';') + retMsg);
        return;
    }
    LOG_ERROR << "HttpFunNew::slot_QueryObjectID(), failed. errorCode=" << reply.status;
    fail(QString(), reply.errorString + QStringLiteral(",code:") + QString::number(reply.status));
}

void CHttpFileFollowUp::ShareMucFile(const QString &serverRequestId)
{
    m_serverRequestId = serverRequestId;
    const QString fileName = QFileInfo(m_request.getFilePath()).fileName();
    // Fails before any request is sent, and the object schedules its own deletion on this path.
    if (fileName.isEmpty()) {
        fail(QString(), QStringLiteral("文件名错误"));
        deleteLater();
        return;
    }
    CHttpCallData call = describe(QStringLiteral("CHttpFileFollowUp::slot_ShareMucFileFinish"), CUrlInfo::getShareFileUpUrl());
    call.form.add(QStringLiteral("fileName"), fileName)
        .add(QStringLiteral("fileSize"), m_request.getFileSize())
        .add(QStringLiteral("groupId"), m_request.getGroupId())
        .add(QStringLiteral("requestId"), serverRequestId);
    call.timeoutForm = CHttpCallData::AbortTimeout;
    call.timeoutMs = m_replyTimeoutMs;
    call.onJson = [this](const Json::Value &root) { resolveShareJson(root); };
    call.onFailure = [this] { shareFailed(QString()); };
    m_call->send(call);
    LOG_INFO << "CHttpFunNew::ShareMucFile(),m_QueryObjectIDTimer start.";
}

void CHttpFileFollowUp::resolveShareJson(const Json::Value &root)
{
    const QString shareFileId = QString::fromStdString(root["fileId"].asString());
    // With no fileId the code text stays empty, so the comparison with "0" below fails even when
    // code is 0.
    const QString codeText = shareFileId.isEmpty() ? QString() : QString::number(root["code"].asInt());
    const QString retCode = followUpRetCodePart(m_call->lastReply().header("ZQRetCode"));
    // Success needs the ZQRetCode header to be absent or to end in "_s", and the code to be "0"; a
    // header "x_f" fails with the code text passed on.
    if ((!retCode.isEmpty() && retCode != QLatin1String("s")) || codeText != QLatin1String("0")) {
        shareFailed(codeText);
        return;
    }
    HttpResponseData result = HttpResponseData::answering(m_request);
    result.setFileId(m_serverRequestId);
    result.setShareFileId(shareFileId);
    LOG_INFO << "HttpFunNew::slot_QueryObjectID(), success.";
    finish(result);
}

void CHttpFileFollowUp::shareFailed(const QString &codeText)
{
    const CHttpReplyData &reply = m_call->lastReply();
    // The code text follows the header message directly, with no separator.
    const QString errorMsg = reply.errorString + QLatin1Char(';') + QString::fromUtf8(reply.header("ZQRetMsg")) + codeText;
    LOG_ERROR << "HttpFunNew::slot_QueryObjectID failed error " << errorMsg;
    fail(QString(), errorMsg);
}

void CHttpFileFollowUp::saveToCloud(const QString &serverRequestId)
{
    m_serverRequestId = serverRequestId;
    CHttpCallData call = describe(QStringLiteral("CHttpFileFollowUp::slot_SaveToCloudFinish"), CUrlInfo::getSaveOfflineFileToPanUrl());
    call.form.add(QStringLiteral("folderId"), m_request.getFolderId())
        .add(QStringLiteral("userId"), m_request.getCloudUserId())
        .add(QStringLiteral("requestId"), serverRequestId)
        .add(QStringLiteral("fileName"), QFileInfo(m_request.getFilePath()).fileName());
    // No timer of its own: the session's time-out ends a stalled save.
    // The code decides; one of another type makes the reply a failure.
    call.onJson = [this](const Json::Value &root) { resolveSaveToCloudReply(root["code"].asInt()); };
    call.onFailure = [this] { saveToCloudFailed(); };
    m_call->send(call);
}

void CHttpFileFollowUp::resolveSaveToCloudReply(int code)
{
    const CHttpReplyData &reply = m_call->lastReply();
    const QString body = QString::fromUtf8(reply.body);
    HttpResponseData result = HttpResponseData::answering(m_request);
    // Reads the whole body into the result first, then the numeric code replaces any code it held.
    result.fromJson(body);
    result.setCode(code);
    if (code != 0) {
        const QString errorMsg = QStringLiteral("errorString=") + reply.errorString + QStringLiteral(" result=") + body;
        LOG_ERROR << "HttpFunNew::slot_uploadFinished error:" << errorMsg;
        result.setResultCode(QString::number(code));
        result.setErrorMsg(errorMsg);
        result.setFilePath(m_filePath);
        // A non-zero code is also recorded on the call, besides being sent in the result.
        m_call->setResultError(QString::number(code), errorMsg);
        finish(result);
        return;
    }
    LOG_INFO << "HttpFunNew::slot_uploadFinished(),success:" << body;
    // The server request id is returned as the file id, and the size is taken from the request.
    result.setFileId(m_serverRequestId);
    result.setFileSize(m_request.getFileSize());
    finish(result);
}

void CHttpFileFollowUp::saveToCloudFailed()
{
    const int status = m_call->lastReply().status;
    LOG_ERROR << "HttpFunNew::slot_uploadFinished,http error!";
    // A 490 keeps "490" as the result code for the caller; any other status leaves it empty, and
    // the message carries it.
    fail(status == 490 ? QStringLiteral("490") : QString(), QStringLiteral("http error,code=") + QString::number(status));
}
