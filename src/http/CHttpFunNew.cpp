/*
 * Runs one upload or download from a first request to the IM server through a queued CHttpApiCall
 * step. firstReplyRead checks the ZQRetCode header, the network error and the JSON code, then
 * routes uploads to a CHttpStorageUpload child, which some kinds follow with a CHttpFileFollowUp,
 * and downloads to a CHttpDownloadTransfer on a redirect target or data URL. A failed download may
 * re-send the first request as CHttpDownloadTransfer::retryStep decides. Every child's end meets
 * in finish, which m_finished makes one-shot.
 */
#include "CHttpFunNew.h"

#include "CGlobalData.h"
#include "CHttpApiCall.h"
#include "CHttpCallData.h"
#include "CHttpDownloadTransfer.h"
#include "CHttpFileFollowUp.h"
#include "CHttpStorageUpload.h"
#include "CLogManger.h"
#include "HttpFileDownload.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QMap>

namespace {

const char FunNewCancelled[] = "Operation canceled";

// Spaces crept into ids copied by hand; the server knows them without.
QString funNewCompactId(const QString &id)
{
    // Example: "12 34" becomes "1234"; only spaces are removed.
    QString compact = id;
    compact.remove(QLatin1Char(' '));
    return compact;
}

// The target of a redirect: the last "Location" header. Repeated headers
// reach us joined by ", ", which no URL contains.
QString funNewLocation(const CHttpReplyData &reply)
{
    QString location;
    // Without a Location header the result is empty, and httpDownload then fails with "404".
    for (const auto &pair : reply.headers) {
        if (pair.first.compare("Location", Qt::CaseInsensitive) == 0)
            location = QString::fromUtf8(pair.second);
    }
    // Example: a joined value "a, b" gives "b"; an empty one gives an empty string.
    return location.split(QStringLiteral(", ")).constLast().trimmed();
}

} // namespace

CHttpFunNew::CHttpFunNew(QObject *parent)
    : QObject(parent)
{
    // Without global data the manager stays null and is handed to the transfers as it is.
    if (const CGlobalData *data = CGlobalData::instance())
        m_networkManager = data->getNetworkAccessManager();
}

// The steps are children: they go with the worker, and a running transfer
// is aborted by its step's destructor.
CHttpFunNew::~CHttpFunNew() = default;

bool CHttpFunNew::isUploadKind(int kind)
{
    return kind == 1 || kind == 3 || kind == 9 || kind == 13;
}

bool CHttpFunNew::isDownloadKind(int kind)
{
    return kind == 4 || kind == 5 || kind == 6 || kind == 10 || kind == 14;
}

QString CHttpFunNew::hashedName(const HttpRequestData &request, bool alwaysDot)
{
    const QByteArray digest = QCryptographicHash::hash(request.getFileName().toUtf8(), QCryptographicHash::Sha1);
    const QString name = QString::fromLatin1(digest.toHex().toUpper());
    const QString suffix = QFileInfo(request.getFilePath()).suffix();
    // Example: kind 6 passes alwaysDot, so a path without suffix gives the hex digits and a
    // trailing dot instead of the digits alone.
    return suffix.isEmpty() && !alwaysDot ? name : name + QLatin1Char('.') + suffix;
}

QString CHttpFunNew::fileTypeText(int kind)
{
    const bool temporary = kind == 3 || kind == 9 || kind == 13;
    return temporary ? QStringLiteral("temporary") : QStringLiteral("permanent");
}

CHttpFormBody CHttpFunNew::buildFirstRequestParams(const HttpRequestData &request)
{
    const int kind = request.getFileType();
    // A QMap orders by key, so the body lists fields alphabetically: an upload sends fileName,
    // fileSize, fileType, then receiver and sender.
    QMap<QString, QString> fields;
    bool idsGiven = true;
    const auto thumbnail = [&request] {
        return request.getPictureFlag() ? QStringLiteral("true") : QStringLiteral("false");
    };
    if (isUploadKind(kind)) {
        fields.insert(QStringLiteral("fileSize"), request.getFileSize());
        fields.insert(QStringLiteral("fileName"), hashedName(request));
        fields.insert(QStringLiteral("fileType"), fileTypeText(kind));
        // Kind 1 sends no sender or receiver; 3, 9 and 13 do.
        if (kind != 1) {
            fields.insert(QStringLiteral("sender"), request.getSender());
            fields.insert(QStringLiteral("receiver"), request.getReceiver());
        }
    } else if (kind == 10) {
        // Both ids must be non-empty once spaces are removed, but they are sent as the caller gave
        // them.
        idsGiven = !funNewCompactId(request.getCloudUserId()).isEmpty()
            && !funNewCompactId(request.getFileId()).isEmpty();
        fields.insert(QStringLiteral("userId"), request.getCloudUserId());
        fields.insert(QStringLiteral("objectId"), request.getFileId());
    } else if (isDownloadKind(kind)) {
        const QString requiredId = funNewCompactId(request.getFileId());
        idsGiven = !requiredId.isEmpty();
        // Kind 5 asks by object id and the caller's name as permanent; 4, 6 and 14 ask by the
        // compacted request id and hashed name as temporary.
        const bool byObject = kind == 5;
        fields.insert(byObject ? QStringLiteral("objectId") : QStringLiteral("requestId"), requiredId);
        fields.insert(QStringLiteral("fileName"), byObject ? request.getFileName() : hashedName(request, kind == 6));
        fields.insert(QStringLiteral("fileType"), byObject ? QStringLiteral("permanent") : QStringLiteral("temporary"));
        // isThumbnail only for 5 and 6; sessionId and sequence for every download kind but 5.
        if (kind == 5 || kind == 6)
            fields.insert(QStringLiteral("isThumbnail"), thumbnail());
        if (kind != 5) {
            fields.insert(QStringLiteral("sessionId"), request.getSessionId());
            fields.insert(QStringLiteral("sequence"), request.getSequence());
        }
    }
    CHttpFormBody body;
    // A missing id gives an empty body, which sendFirstRequest reports as "error Parameter!".
    if (!idsGiven)
        return body;
    for (auto it = fields.cbegin(); it != fields.cend(); ++it)
        body.add(it.key(), it.value());
    return body;
}

void CHttpFunNew::setResourceType(int type)
{
    m_resourceType = type;
}

void CHttpFunNew::sendFirstRequest(const HttpRequestData &request)
{
    m_requestData = request;
    m_started = true;
    const int kind = request.getFileType();
    // A cancel before this call only set m_cancelled, because m_started was false, so it ends the
    // worker here.
    if (m_cancelled) {
        fail(QString(), QLatin1String(FunNewCancelled));
        return;
    }
    // The kinds without a next step: the caller learns it now instead of never.
    if (!isUploadKind(kind) && !isDownloadKind(kind)) {
        fail(QString(), QStringLiteral("unsupported file type %1").arg(kind));
        return;
    }
    CHttpCallData call;
    call.form = buildFirstRequestParams(request);
    if (call.form.isEmpty()) {
        fail(QString(), QStringLiteral("error Parameter!"));
        return;
    }
    // The storage knows an upload by its hashed name.
    if (isUploadKind(kind))
        m_requestData.setFileName(hashedName(request));

    call.name = QStringLiteral("CHttpFunNew::slot_sendSecondRequest");
    call.url = request.getUrl();
    call.timeoutForm = CHttpCallData::AbortTimeout;
    call.timeoutMs = m_firstReplyTimeoutMs;
    call.endsWorker = false;
    call.failOnSignOnEnd = true;
    // The parsed JSON is ignored; firstReplyRead reads the step's last reply itself. Downloads
    // also accept a redirect as an answer.
    call.onJson = [this](const Json::Value &) { firstReplyRead(); };
    if (isDownloadKind(kind))
        call.onRedirect = [this] { firstReplyRead(); };
    call.onFailure = [this] { firstReplyFailed(); };

    auto *session = new HttpFileDownload;
    session->setNeedQueue(true);
    session->setResourceType(short(m_resourceType));
    m_firstStep = new CHttpApiCall(this);
    m_firstStep->setSession(session);
    m_firstStep->send(call);
}

bool CHttpFunNew::retCodeOk() const
{
    // Only the text after the last underscore counts, and an absent header passes, e.g. "X_s"
    // passes and "X_e" fails.
    const QByteArray header = m_firstStep->lastReply().header("ZQRetCode");
    const QByteArray code = header.mid(header.lastIndexOf('_') + 1);
    return code.isEmpty() || code == "s";
}

void CHttpFunNew::firstReplyFailed()
{
    const CHttpReplyData &reply = m_firstStep->lastReply();
    const QString retMsg = QString::fromUtf8(reply.header("ZQRetMsg"));
    const QString code = QString::number(reply.status);
    LOG_ERROR << "HttpFunNew::slot_sendSecondRequest() error:" << retMsg << " HttpCode=" << code;
    // Qt's text for "no error" is "Unknown error": only a real one is told.
    const QString errorString = reply.networkError != 0 ? reply.errorString : QString();
    HttpResponseData result = failure(code, errorString + QLatin1Char(';') + retMsg);
    // A kind-6 failure carries the file id as its file URL.
    if (m_requestData.getFileType() == 6)
        result.setFileUrl(m_requestData.getFileId());
    finish(result);
}

// An answer of the IM server, a JSON object or a redirect whose body may be
// empty: both carry the server's code, and the redirect its target.
void CHttpFunNew::firstReplyRead()
{
    // A network error fails the request even when its body parsed.
    if (!retCodeOk() || m_firstStep->lastReply().networkError != 0) {
        firstReplyFailed();
        return;
    }
    const HttpResponseData first =
        HttpResponseData::answering(m_requestData).fromJson(QString::fromUtf8(m_firstStep->lastReply().body));
    if (first.getCode() != 0) {
        const QString code = QString::number(first.getCode());
        LOG_ERROR << "TOLK response code is " << code << " code=" << code;
        // The code is also recorded on the step as its result error.
        m_firstStep->setResultError(code, code);
        fail(code, code);
        return;
    }
    m_serverRequestId = first.getRequestId();
    const int kind = m_requestData.getFileType();
    // Uploads go to storage, kind 10 downloads from the reply's data URL, other downloads from the
    // redirect target.
    if (isUploadKind(kind))
        httpUpload(first);
    else if (kind == 10)
        httpDownload(first.getDataUrl());
    else
        httpDownload(funNewLocation(m_firstStep->lastReply()));
}

void CHttpFunNew::httpUpload(const HttpResponseData &firstReply)
{
    m_isVrell = firstReply.getIsVrell();
    // Only the exact text "false" skips the transfer; the 100/100 progress completes the caller's
    // bar and the first reply is the result.
    if (firstReply.getNeedUpload() == QLatin1String("false")) {
        emit signal_httpProgress(m_requestData.getId(), 100, 100);
        finish(firstReply);
        return;
    }
    if (m_cancelled) {
        fail(QString(), QLatin1String(FunNewCancelled));
        return;
    }
    m_upload = new CHttpStorageUpload(m_requestData, m_serverRequestId, this);
    m_upload->setNetworkManager(m_networkManager);
    // Zero keeps the child's own watchdog interval.
    if (m_transferWatchdogMs > 0)
        m_upload->setTransferWatchdog(m_transferWatchdogMs);
    connect(m_upload, &CHttpStorageUpload::signal_progress, this, &CHttpFunNew::relayProgress);
    connect(m_upload, &CHttpStorageUpload::signal_stored, this, &CHttpFunNew::finishUpload);
    // A storage failure is already a finished result and becomes this worker's result as it is.
    connect(m_upload, &CHttpStorageUpload::signal_failed, this, &CHttpFunNew::finish);
    m_upload->httpUpload(firstReply);
}

void CHttpFunNew::finishUpload(const QString &objectKey)
{
    const int kind = m_requestData.getFileType();
    // Kind 1 through a POST, 9 and 13 need one more server request, whose result becomes the final
    // one; kind 1 queries the object id, 13 shares the group file, 9 saves to the cloud folder.
    if ((kind == 1 && !m_isVrell) || kind == 9 || kind == 13) {
        auto *followUp = new CHttpFileFollowUp(m_requestData, QString(), this);
        m_followUp = followUp;
        if (m_followUpTimeoutMs > 0)
            followUp->setReplyTimeoutMs(m_followUpTimeoutMs);
        connect(followUp, &CHttpFileFollowUp::signal_httpRequestFinished, this, &CHttpFunNew::finish);
        if (kind == 1)
            followUp->queryObjectID(m_serverRequestId);
        else if (kind == 13)
            followUp->ShareMucFile(m_serverRequestId);
        else
            followUp->saveToCloud(m_serverRequestId);
        return;
    }
    HttpResponseData result = HttpResponseData::answering(m_requestData);
    // Kind 1 here came through a PUT and gets the object key; kind 3 gets the server's request id.
    result.setFileId(kind == 1 ? objectKey : m_serverRequestId);
    result.setFileSize(QString::number(requestFileSize()));
    finish(result);
}

void CHttpFunNew::httpDownload(const QString &url)
{
    // An empty target fails with "404" and "Null Url"; only kinds other than 10 log it.
    if (url.isEmpty()) {
        if (m_requestData.getFileType() != 10)
            LOG_ERROR << "Null RedirectUrl ";
        fail(QStringLiteral("404"), QStringLiteral("Null Url"));
        return;
    }
    if (m_cancelled) {
        fail(QString(), QLatin1String(FunNewCancelled));
        return;
    }
    m_download = new CHttpDownloadTransfer(m_requestData, this);
    m_download->setNetworkManager(m_networkManager);
    if (m_transferWatchdogMs > 0)
        m_download->setTransferTimeout(m_transferWatchdogMs);
    connect(m_download, &CHttpDownloadTransfer::signal_progress, this, &CHttpFunNew::relayProgress);
    connect(m_download, &CHttpDownloadTransfer::signal_finished, this, &CHttpFunNew::downloadFinished);
    // Tolerant parsing accepts a redirect target with characters a strict parse would reject.
    m_download->httpDownload(QUrl(url, QUrl::TolerantMode));
}

void CHttpFunNew::downloadFinished(const HttpResponseData &transferResult)
{
    // The status is read before the transfer is scheduled for deletion.
    const int status = m_download ? m_download->statusCode() : 0;
    if (m_download)
        m_download->deleteLater();
    HttpResponseData result = transferResult;
    // A result without worker text is passed on as it is.
    if (result.getWorkerText().isEmpty()) {
        finish(result);
        return;
    }
    const int kind = m_requestData.getFileType();
    // AgainOriginal first drops the thumbnail flag and names the file by its id, then both retries
    // re-send the first request with m_retryCount one higher.
    switch (CHttpDownloadTransfer::retryStep(kind, status, m_retryCount)) {
    case CHttpDownloadTransfer::RetryStep::AgainOriginal:
        m_requestData.setPictureFlag(false);
        m_requestData.setFileName(m_requestData.getFileId());
        Q_FALLTHROUGH();
    case CHttpDownloadTransfer::RetryStep::Again:
        ++m_retryCount;
        LOG_WARN << "HttpFunNew::slot_downloadFinished(), ===============DownLoad Again==================";
        sendFirstRequest(m_requestData);
        return;
    case CHttpDownloadTransfer::RetryStep::None:
        break;
    }
    // After the last attempt the failure carries the file id as its file URL.
    if (m_retryCount >= CHttpDownloadTransfer::MaxAttempts)
        result.setFileUrl(m_requestData.getFileId());
    result.setErrorMsg(result.getWorkerText());
    finish(result);
}

void CHttpFunNew::relayProgress(qint64 done, qint64 total)
{
    emit signal_httpProgress(m_requestData.getId(), done, total);
}

void CHttpFunNew::slot_CancelFileTransfer(QString strID)
{
    if (strID == m_requestData.getId())
        cancelTransfer();
}

// Aborting finishes the running step at once, and its failure is the
// result; with nothing running the cancellation is the result itself.
void CHttpFunNew::cancelTransfer()
{
    if (m_finished)
        return;
    m_cancelled = true;
    // The most advanced running stage is aborted: follow-up, then download, upload, and last the
    // first request.
    if (m_followUp && m_followUp->call()->isRunning())
        m_followUp->call()->session()->abort();
    else if (m_download)
        m_download->cancel();
    else if (m_upload)
        m_upload->cancel();
    else if (m_firstStep && m_firstStep->isRunning())
        m_firstStep->session()->abort();
    // A request still waiting in the queue, or a download, whose abort
    // reaches no result of its own.
    if (m_started)
        fail(QString(), QLatin1String(FunNewCancelled));
}

qint64 CHttpFunNew::requestFileSize() const
{
    bool ok = false;
    // "1024" gives 1024; an empty or non-numeric text gives 0.
    const qint64 size = m_requestData.getFileSize().toLongLong(&ok);
    return ok ? size : 0;
}

HttpResponseData CHttpFunNew::failure(const QString &code, const QString &errorMsg) const
{
    HttpResponseData result = HttpResponseData::answering(m_requestData);
    result.setResultCode(code);
    result.setErrorMsg(errorMsg);
    // A download's failure names the file it was meant for.
    if (isDownloadKind(m_requestData.getFileType()))
        result.setFilePath(m_requestData.getFilePath());
    return result;
}

void CHttpFunNew::fail(const QString &code, const QString &errorMsg)
{
    finish(failure(code, errorMsg));
}

void CHttpFunNew::finish(const HttpResponseData &result)
{
    // Later results, such as a failure after a cancel, are dropped here.
    if (m_finished)
        return;
    m_finished = true;
    emit signal_httpRequestFinished(result);
    // Deferred deletion lets the emitting child and this call stack return before the worker and
    // its children go.
    deleteLater();
}
