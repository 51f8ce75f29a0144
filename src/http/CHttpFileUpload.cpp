/*
 * Uploads one local file to object storage in up to three exchanges. sendFirstRequest posts a
 * queued form to the IM server through a CHttpApiCall step, and firstReplyJson checks the
 * ZQRetCode header and the JSON code. httpUpload then either ends at once when the server needs no
 * upload, or streams the file to the storage URL: a PUT signed by headers when m_isVrell is set,
 * otherwise a multipart POST with a signed query. A PUT's reply body yields the object key, which
 * sendVrellCallback reports to the IM server before finishUpload builds the result. Each step
 * resets m_facts and fills it from its reply for the failure paths, and all exits meet in finish,
 * which m_finished makes one-shot.
 */
#include "CHttpFileUpload.h"

#include "CGlobalData.h"
#include "CHttpApiCall.h"
#include "CHttpCallData.h"
#include "CHttpSession.h"
#include "CJsonField.h"
#include "CJsonText.h"
#include "CLogManger.h"
#include "CUrlInfo.h"
#include "HttpFileDownload.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

#include <jsoncpp/json/json.h>

namespace {

const char FileUploadCannotOpen[] = "File can not open!";
// Every cancelled path ends with this text as its error message and an empty result code.
const char FileUploadCancelled[] = "Operation canceled";

// The text after the last "_" of a ZQRetCode header, or all of it.
bool fileUploadRetCodeOk(const QByteArray &header)
{
    // Worked cases: "X_s" gives "s" and passes, "X_e" gives "e" and fails; with no underscore
    // lastIndexOf is -1, so mid(0) keeps the whole header, and a missing header is empty and
    // passes.
    const QByteArray code = header.mid(header.lastIndexOf('_') + 1);
    return code.isEmpty() || code == "s";
}

// A reply's error text names the URL it failed on, signature and all.
QString fileUploadErrorText(const QNetworkReply *reply)
{
    QString text = reply->errorString();
    // The full URL is swapped for the loggableUrl form of the same URL that every log line here
    // uses; only a non-empty URL is searched for.
    const QString full = reply->url().toString();
    if (!full.isEmpty())
        text.replace(full, CHttpSession::loggableUrl(reply->url()));
    return text;
}

} // namespace

CHttpFileUpload::CHttpFileUpload(QObject *parent)
    : QObject(parent)
{
    // Without global data the manager stays null and sendToStorage creates one of its own on first
    // use.
    if (const CGlobalData *data = CGlobalData::instance())
        m_networkManager = data->getNetworkAccessManager();
    // A single-shot watchdog: each progress signal restarts it, and when it fires
    // slot_SecondReplyDisconnect aborts the transfer.
    m_transferTimer.setSingleShot(true);
    m_transferTimer.setInterval(TransferWatchdogMs);
    connect(&m_transferTimer, &QTimer::timeout, this, &CHttpFileUpload::slot_SecondReplyDisconnect);
}

CHttpFileUpload::~CHttpFileUpload()
{
    // The reply may belong to a shared manager that outlives us.
    if (m_transferReply) {
        // Disconnecting first keeps the finished signal that abort emits from reaching
        // slot_uploadFinished on an object being destroyed.
        disconnect(m_transferReply, nullptr, this, nullptr);
        m_transferReply->abort();
        m_transferReply->deleteLater();
    }
}

bool CHttpFileUpload::isUploadKind(int kind)
{
    // Only kinds 1, 3, 9 and 13 are accepted; sendFirstRequest fails every other kind at once.
    return kind == 1 || kind == 3 || kind == 9 || kind == 13;
}

QString CHttpFileUpload::hashedName(const HttpRequestData &request)
{
    // The hash is taken over the caller's file name, but the suffix comes from the local path: a
    // path ending in ".jpg" gives 40 upper-case hex digits plus ".jpg", a path without suffix
    // gives the digits alone.
    const QByteArray digest = QCryptographicHash::hash(request.getFileName().toUtf8(), QCryptographicHash::Sha1);
    const QString name = QString::fromLatin1(digest.toHex().toUpper());
    const QString suffix = QFileInfo(request.getFilePath()).suffix();
    return suffix.isEmpty() ? name : name + QLatin1Char('.') + suffix;
}

QString CHttpFileUpload::fileTypeText(int kind)
{
    // Kinds 3, 9 and 13 are temporary; 1 and any other kind count as permanent.
    const bool temporary = kind == 3 || kind == 9 || kind == 13;
    return temporary ? QStringLiteral("temporary") : QStringLiteral("permanent");
}

QString CHttpFileUpload::dispositionFileName(const QString &name)
{
    QString clean = name;
    // Stripping quote, CR and LF keeps the name from closing the quoted filename or starting a
    // header line of its own: a"b CR LF .txt becomes ab.txt.
    clean.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return clean;
}

void CHttpFileUpload::setResourceType(int type)
{
    m_resourceType = type;
}

void CHttpFileUpload::sendFirstRequest(const HttpRequestData &request)
{
    m_requestData = request;
    m_started = true;
    const int kind = request.getFileType();
    // A cancel that came before this call only set m_cancelled, because m_started was still false,
    // so it ends the worker here.
    if (m_cancelled) {
        fail(QString(), QLatin1String(FileUploadCancelled));
        return;
    }
    // Downloads and the kinds without a next step have no business here;
    // the caller learns it now instead of never.
    if (!isUploadKind(kind)) {
        fail(QString(), QStringLiteral("unsupported file type %1").arg(kind));
        return;
    }
    // Only the stored copy takes the hashed name; the form below reads it from there, while
    // request keeps the caller's name.
    m_requestData.setFileName(hashedName(request));

    CHttpCallData call;
    call.name = QStringLiteral("CHttpFileUpload::slot_sendSecondRequest");
    call.url = request.getUrl();
    call.form.add(QStringLiteral("fileName"), m_requestData.getFileName())
        .add(QStringLiteral("fileSize"), request.getFileSize())
        .add(QStringLiteral("fileType"), fileTypeText(kind));
    // Temporary kinds also send receiver and sender; a permanent upload sends neither.
    if (fileTypeText(kind) == QLatin1String("temporary")) {
        call.form.add(QStringLiteral("receiver"), request.getReceiver())
            .add(QStringLiteral("sender"), request.getSender());
    }
    call.timeoutForm = CHttpCallData::AbortTimeout;
    // An abort-style time-out after m_firstReplyTimeoutMs, 60000 unless setFirstReplyTimeout
    // changed it.
    call.timeoutMs = m_firstReplyTimeoutMs;
    // The parsed JSON is written back to compact text because firstReplyJson reparses it through
    // HttpResponseData::fromJson.
    call.onJson = [this](const Json::Value &root) { firstReplyJson(CJsonText::writeCompact(root)); };
    call.onFailure = [this] { firstReplyFailed(); };

    // The first request is queued on a session tagged with the resource type set through
    // setResourceType.
    auto *session = new HttpFileDownload;
    session->setNeedQueue(true);
    session->setResourceType(short(m_resourceType));
    CHttpApiCall *step = startStep(call);
    step->setSession(session);
    step->send(call);
}

// Each form request is a step of its own; its end frees the step, and this
// worker ends only with its result.
CHttpApiCall *CHttpFileUpload::startStep(CHttpCallData &call)
{
    // Resetting keeps a previous step's status or headers out of this step's failure text.
    m_facts = ReplyFacts();
    // The step's end does not end this worker; only finish does, so the upload can go on after the
    // form request.
    call.endsWorker = false;
    call.failOnSignOnEnd = true;
    call.onReply = [this](const QNetworkReply &reply) {
        m_facts.status = reply.attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        // Example: a status of 200 with a network error becomes 0, so the failure reports "0"
        // rather than a success code.
        if (reply.error() != QNetworkReply::NoError) {
            m_facts.errorString = fileUploadErrorText(&reply);
            // Headers of a 200 and then a broken body: no answer at all.
            if (m_facts.status >= 200 && m_facts.status < 300)
                m_facts.status = 0;
        }
        m_facts.retCode = reply.rawHeader("ZQRetCode");
        m_facts.retMsg = reply.rawHeader("ZQRetMsg");
    };
    // Each call repoints m_step to the newest step, the one cancelTransfer aborts.
    m_step = new CHttpApiCall(this);
    return m_step;
}

void CHttpFileUpload::firstReplyFailed()
{
    const QString code = m_facts.status == 490 ? QStringLiteral("490") : QString::number(m_facts.status);
    // The network error text and the ZQRetMsg header joined by ';'; either may be empty, giving
    // just ";" when both are.
    const QString errorMsg = m_facts.errorString + QLatin1Char(';') + QString::fromUtf8(m_facts.retMsg);
    LOG_ERROR << "CHttpFileUpload::slot_sendSecondRequest() error:" << QString::fromUtf8(m_facts.retMsg)
              << " HttpCode=" << code;
    fail(code, errorMsg);
}

void CHttpFileUpload::firstReplyJson(const QString &replyText)
{
    // A failing ZQRetCode ends the upload even when the body is valid JSON.
    if (!fileUploadRetCodeOk(m_facts.retCode)) {
        firstReplyFailed();
        return;
    }
    HttpResponseData first = freshResult();
    first.fromJson(replyText);
    // A nonzero server code becomes both the result code and the error message, e.g. "7" and "7".
    if (first.getCode() != 0) {
        const QString code = QString::number(first.getCode());
        LOG_ERROR << "TOLK response code is " << code << " code=" << code;
        fail(code, code);
        return;
    }
    // Kept for the storage callback and as the file id of most results.
    m_serverRequestId = first.getRequestId();
    httpUpload(first);
}

QUrl CHttpFileUpload::storageUrl(const HttpResponseData &firstReply) const
{
    QUrl url(firstReply.getUrl());
    // A PUT URL is used as given; its signature travels in headers set by sendToStorage.
    if (m_isVrell)
        return url;
    // The signed query: each value encoded, so none can add a parameter of
    // its own or break the list apart.
    const auto value = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    // Each value is percent-encoded, so ',' '*' and '&' become %2C, %2A and %26: a request id
    // "a,b" cannot add an entry, and the list keeps its fixed policy entry.
    url.setQuery(QStringLiteral("req_params=requestId*") + value(firstReply.getRequestId())
                 + QStringLiteral(",tolkAccessKeyId*") + value(firstReply.getTolkAccessKeyId())
                 + QStringLiteral(",userId*") + value(m_requestData.getUserId())
                 + QStringLiteral(",policy*public-read,callbackUri*") + value(firstReply.getCallbackuri()));
    return url;
}

void CHttpFileUpload::httpUpload(const HttpResponseData &firstReply)
{
    m_isVrell = firstReply.getIsVrell();
    // Only the exact text "false" skips the transfer; the 100/100 progress completes the caller's
    // bar and the first reply itself becomes the result.
    if (firstReply.getNeedUpload() == QLatin1String("false")) {
        emit signal_httpProgress(m_requestData.getId(), 100, 100);
        finish(firstReply);
        return;
    }
    const QUrl url = storageUrl(firstReply);
    const QString loggable = CHttpSession::loggableUrl(url);
    LOG_INFO << "CHttpFileUpload::httpUpload uploadUrl:" << loggable;
    // A server-chosen file: or other scheme would read or write locally.
    const QString scheme = url.scheme().toLower();
    // An invalid URL or any scheme but http or https fails before the file is opened.
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        fail(QString(), QStringLiteral("unsupported storage url,url=") + loggable);
        return;
    }
    auto *file = new QFile(m_requestData.getFilePath());
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        // This failure starts from the first reply rather than freshResult, with the fixed text as
        // both code and message.
        HttpResponseData result = firstReply;
        result.setResultCode(QLatin1String(FileUploadCannotOpen));
        result.setErrorMsg(QLatin1String(FileUploadCannotOpen));
        finish(result);
        return;
    }
    // A cancel that already ended the worker makes this fail a no-op inside finish; the file is
    // closed and freed either way.
    if (m_cancelled) {
        delete file;
        fail(QString(), QLatin1String(FileUploadCancelled));
        return;
    }
    sendToStorage(url, firstReply, file, file->size());
}

void CHttpFileUpload::sendToStorage(const QUrl &url, const HttpResponseData &firstReply, QObject *file,
                                    qint64 fileSize)
{
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setRawHeader("Content-Type", "file");
    part.setRawHeader("Content-Disposition", "form-data; name=\"file\";filename=\""
                                                 + dispositionFileName(m_requestData.getFileName()).toUtf8() + '"');
    // Streamed from disk as the socket takes it, never read whole.
    part.setBodyDevice(static_cast<QIODevice *>(file));
    // The file belongs to the multipart, which at 333 belongs to the reply, so all three live and
    // go together.
    file->setParent(multiPart);
    multiPart->append(part);

    QNetworkRequest request(url);
    // A PUT carries the signature from the first reply as these two headers.
    if (m_isVrell) {
        request.setRawHeader("authorization", firstReply.getAuthorization().toUtf8());
        request.setRawHeader("date", firstReply.getDate().toUtf8());
    }
    const QList<QSslCertificate> extraCas = CHttpSession::extraCaCertificates();
    if (!extraCas.isEmpty()) {
        QSslConfiguration ssl = request.sslConfiguration();
        // The extra authorities are added to the request's own list, not put in its place.
        ssl.setCaCertificates(ssl.caCertificates() + extraCas);
        request.setSslConfiguration(ssl);
    }

    // The monitor record begun here is closed at 368 on success or in uploadFailed on failure.
    CMonitorCustomData::begin(m_customData, QStringLiteral("biz"), QStringLiteral("TolkFileUpload"));
    m_customData.addField(QStringLiteral("Url"), CHttpSession::loggableUrl(url), QStringLiteral("S"));
    m_customData.addNumberField(QStringLiteral("FileSize"), fileSize, QStringLiteral("D"));

    if (!m_networkManager)
        m_networkManager = new QNetworkAccessManager(this);
    // PUT for the signed-header storage, POST for the signed-query one.
    QNetworkReply *reply = m_isVrell ? m_networkManager->put(request, multiPart)
                                     : m_networkManager->post(request, multiPart);
    multiPart->setParent(reply);
    m_transferReply = reply;
    // With the default interval, a transfer that reports no progress for 120000 ms is aborted.
    m_transferTimer.start();
    connect(reply, &QNetworkReply::uploadProgress, this, &CHttpFileUpload::slot_httpProgress);
    connect(reply, &QNetworkReply::finished, this, &CHttpFileUpload::slot_uploadFinished);
}

void CHttpFileUpload::slot_httpProgress(qint64 done, qint64 total)
{
    // Example with a 120 s interval: progress at 100 s moves the deadline to 220 s; the check
    // below keeps the timer off once the reply is gone.
    m_transferTimer.stop();
    emit signal_httpProgress(m_requestData.getId(), done, total);
    if (m_transferReply)
        m_transferTimer.start();
}

void CHttpFileUpload::slot_uploadFinished()
{
    QNetworkReply *reply = m_transferReply;
    m_transferTimer.stop();
    if (!reply) {
        deleteLater();
        return;
    }
    // Cleared before anything else, so cancelTransfer and the destructor no longer abort a reply
    // that has finished.
    m_transferReply = nullptr;
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_customData.addNumberField(QStringLiteral("StatusCode"), status, QStringLiteral("D"));
    // Only a whole 2xx answer stored the file; an aborted or broken-off
    // transfer has no status, or a network error beside it.
    const bool stored = reply->error() == QNetworkReply::NoError
        && (m_isVrell ? status >= 200 && status < 300 : status == 200);
    if (!stored) {
        uploadFailed(reply);
        return;
    }
    CMonitorCustomData::finish(m_customData);
    // A PUT reads the object key from the body and confirms it; a POST ends with an empty key.
    if (m_isVrell) {
        readStorageKey(reply->readAll());
        return;
    }
    LOG_INFO << "CHttpFileUpload::slot_uploadFinished() success,requestId=" << m_serverRequestId;
    finishUpload(QString());
}

void CHttpFileUpload::uploadFailed(QNetworkReply *reply)
{
    const QString errorMsg = fileUploadErrorText(reply) + QStringLiteral(",url=")
        + CHttpSession::loggableUrl(reply->url());
    m_customData.addField(QStringLiteral("ErrorInfo"), errorMsg, QStringLiteral("S"));
    CMonitorCustomData::finish(m_customData);
    LOG_ERROR << "CHttpFileUpload::slot_uploadFinished error:" << errorMsg;
    // The failure has an empty result code and names the loggable URL.
    fail(QString(), errorMsg);
}

void CHttpFileUpload::readStorageKey(const QByteArray &body)
{
    const QString text = QString::fromUtf8(body);
    Json::Value root;
    // "Key" is read only from a body that parses as a JSON object; anything else leaves the key
    // empty and fails.
    const QString key = CJsonText::parse(body, root) && root.isObject() ? CJsonField::text(root, "Key") : QString();
    if (key.isEmpty()) {
        LOG_ERROR << "CHttpFileUpload::slot_uploadFinished() error,objectId is empty.result=" << text;
        fail(QString(), QStringLiteral("objectId is empty,result=") + text);
        return;
    }
    LOG_INFO << "CHttpFileUpload::slot_uploadFinished() success,objectId=" << key;
    m_objectId = key;
    // m_objectId goes into the callback form and, for kind 1, into the result.
    sendVrellCallback();
}

void CHttpFileUpload::sendVrellCallback()
{
    CHttpCallData call;
    call.name = QStringLiteral("CHttpFileUpload::slot_vrellCallbackFinished");
    call.url = CUrlInfo::getVrellCallbackUrl();
    call.form.add(QStringLiteral("requestId"), m_serverRequestId)
        .add(QStringLiteral("fileType"), fileTypeText(m_requestData.getFileType()))
        .add(QStringLiteral("objectId"), m_objectId)
        .add(QStringLiteral("fileSize"), requestFileSize());
    const QString loggable = CHttpSession::loggableUrl(QUrl(call.url));
    // Shared by a nonzero code and a failed exchange; m_facts holds this step's status, since
    // startStep reset it.
    const auto failed = [this, loggable] {
        const QString errorMsg = QStringLiteral("vrell callback error,url=") + loggable;
        LOG_ERROR << "CHttpFileUpload::slot_uploadFinished error,code=" << m_facts.status << ",errorMsg=" << errorMsg;
        fail(QString(), errorMsg);
    };
    call.onJson = [this, failed](const Json::Value &root) {
        // jsoncpp reads a missing "code" as 0, so an answer without it also finishes the upload.
        if (root["code"].asInt() == 0)
            finishUpload(m_objectId);
        else
            failed();
    };
    call.onFailure = failed;
    startStep(call)->send(call);
}

void CHttpFileUpload::finishUpload(const QString &objectKey)
{
    HttpResponseData result = freshResult();
    // Example: kind 1 through a PUT gets the object key as file id; kind 3, or kind 1 through a
    // POST, gets the server's request id.
    const bool keyed = m_requestData.getFileType() == 1 && m_isVrell;
    result.setFileId(keyed ? objectKey : m_serverRequestId);
    // A size text that does not parse gives "0".
    result.setFileSize(QString::number(requestFileSize()));
    finish(result);
}

void CHttpFileUpload::slot_SecondReplyDisconnect()
{
    m_transferTimer.stop();
    LOG_INFO << "CHttpFileUpload::slot_SecondReplyDisconnect() no progress, transfer aborted";
    if (m_transferReply)
        m_transferReply->abort();
}

void CHttpFileUpload::slot_CancelFileTransfer(QString strID)
{
    // Cancellations for other ids are ignored.
    if (strID == m_requestData.getId())
        cancelTransfer();
}

// Aborting finishes the running exchange at once, and its failure is the
// result; with nothing running the cancellation is the result itself.
void CHttpFileUpload::cancelTransfer()
{
    if (m_finished)
        return;
    m_cancelled = true;
    // Aborting the transfer or the step's session can finish the worker at once; the fail below is
    // then a no-op in finish.
    if (m_transferReply)
        m_transferReply->abort();
    else if (m_step && m_step->isRunning())
        m_step->session()->abort();
    // Nothing was running, or the request still waited in the queue and its
    // abort reached no reply.
    if (m_started)
        fail(QString(), QLatin1String(FileUploadCancelled));
}

qint64 CHttpFileUpload::requestFileSize() const
{
    bool ok = false;
    // "1024" gives 1024; an empty or non-numeric text gives 0.
    const qint64 size = m_requestData.getFileSize().toLongLong(&ok);
    return ok ? size : 0;
}

HttpResponseData CHttpFileUpload::freshResult() const
{
    // Only the id and the two echo fields are carried over from the request.
    HttpResponseData result;
    result.setId(m_requestData.getId());
    result.setEchoNumber(m_requestData.getEchoNumber());
    result.setEchoText(m_requestData.getEchoText());
    return result;
}

void CHttpFileUpload::fail(const QString &code, const QString &errorMsg)
{
    HttpResponseData result = freshResult();
    result.setResultCode(code);
    result.setErrorMsg(errorMsg);
    finish(result);
}

void CHttpFileUpload::finish(const HttpResponseData &result)
{
    // Later results, such as a failure after a cancel, are dropped here.
    if (m_finished)
        return;
    m_finished = true;
    m_transferTimer.stop();
    emit signal_httpRequestFinished(result);
    // Deferred deletion lets the sender and this call stack return before the object goes.
    deleteLater();
}
