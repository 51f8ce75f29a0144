/*
 * Sends a file to the storage URL taken from the server's first reply and reports the outcome with
 * a signal. httpUpload() checks the URL's scheme and opens the file, then sendToStorage() streams
 * the file as one multipart part. The Vrell form goes as a PUT signed by headers; the other goes
 * as a POST with the signed query that storageUrl() builds. slot_uploadFinished() judges the
 * reply. A POST ends there, while a PUT reads the storage Key from the JSON body and confirms it
 * through a CHttpApiCall. A single-shot watchdog, restarted on each progress report, aborts a
 * stalled transfer, which then fails through the finished path.
 */
#include "CHttpStorageUpload.h"

#include "CGlobalData.h"
#include "CHttpApiCall.h"
#include "CHttpFunNew.h"
#include "CHttpCallData.h"
#include "CHttpSession.h"
#include "CJsonField.h"
#include "CJsonText.h"
#include "CLogManger.h"
#include "CUrlInfo.h"

#include <QFile>
#include <QHttpMultiPart>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSslConfiguration>

#include <jsoncpp/json/json.h>

namespace {

// Serves as both the result code and the error text when the file cannot be opened.
const char StorageUploadCannotOpen[] = "File can not open!";

// A reply's error text names the URL it failed on, signature and all.
QString storageUploadErrorText(const QNetworkReply *reply)
{
    // When the error text does not contain the full URL, it comes back unchanged.
    QString text = reply->errorString();
    const QString full = reply->url().toString();
    if (!full.isEmpty())
        text.replace(full, CHttpSession::loggableUrl(reply->url()));
    return text;
}

} // namespace

CHttpStorageUpload::CHttpStorageUpload(const HttpRequestData &request, const QString &serverRequestId,
                                       QObject *parent)
    : QObject(parent)
    , m_requestData(request)
    , m_serverRequestId(serverRequestId)
{
    // Because the timer is single-shot and restarted on each progress report, it fires only after
    // a whole interval with no report.
    m_transferTimer.setSingleShot(true);
    m_transferTimer.setInterval(TransferWatchdogMs);
    connect(&m_transferTimer, &QTimer::timeout, this, &CHttpStorageUpload::slot_SecondReplyDisconnect);
}

CHttpStorageUpload::~CHttpStorageUpload()
{
    // The reply may belong to a shared manager that outlives us.
    if (m_transferReply) {
        // Disconnecting first keeps anything the abort emits from reaching this object's slots
        // while it is being destroyed.
        disconnect(m_transferReply, nullptr, this, nullptr);
        m_transferReply->abort();
        m_transferReply->deleteLater();
    }
}

void CHttpStorageUpload::setNetworkManager(QNetworkAccessManager *manager)
{
    m_networkManager = manager;
}

QString CHttpStorageUpload::dispositionFileName(const QString &name)
{
    QString clean = name;
    // Example: a name a"b followed by CR LF and .txt becomes ab.txt, so it can neither close the
    // quoted filename nor start a new header line.
    clean.remove(QLatin1Char('"')).remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    return clean;
}

QUrl CHttpStorageUpload::storageUrl(const HttpResponseData &firstReply) const
{
    QUrl url(firstReply.getUrl());
    // A Vrell upload is signed by headers, so its URL is used exactly as handed out, query
    // included.
    if (m_isVrell)
        return url;
    // The signed query: each value encoded, so none can add a parameter of
    // its own or break the list apart.
    const auto value = [](const QString &text) { return QString::fromLatin1(QUrl::toPercentEncoding(text)); };
    // Example: with requestId r1, key k, user u and callback c, the query reads
    // req_params=requestId*r1,tolkAccessKeyId*k,userId*u,policy*public-read,callbackUri*c. A comma
    // or asterisk inside any value is percent-encoded.
    url.setQuery(QStringLiteral("req_params=requestId*") + value(firstReply.getRequestId())
                 + QStringLiteral(",tolkAccessKeyId*") + value(firstReply.getTolkAccessKeyId())
                 + QStringLiteral(",userId*") + value(m_requestData.getUserId())
                 + QStringLiteral(",policy*public-read,callbackUri*") + value(firstReply.getCallbackuri()));
    return url;
}

void CHttpStorageUpload::httpUpload(const HttpResponseData &firstReply)
{
    // This must be set before storageUrl() and sendToStorage(), which both read it.
    m_isVrell = firstReply.getIsVrell();
    const QUrl url = storageUrl(firstReply);
    const QString loggable = CHttpSession::loggableUrl(url);
    LOG_INFO << "HttpFunNew::httpUpload uploadUrl:" << loggable;
    // A server-chosen file: or other scheme would read or write locally.
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        fail(QStringLiteral("unsupported storage url,url=") + loggable);
        return;
    }
    // The file has no parent until sendToStorage() hands it to the multipart object.
    auto *file = new QFile(m_requestData.getFilePath());
    if (!file->open(QIODevice::ReadOnly)) {
        delete file;
        // This failure keeps the first reply's data and adds the fixed code and message, unlike
        // fail(), which builds a fresh answer from the request.
        HttpResponseData result = firstReply;
        result.setResultCode(QLatin1String(StorageUploadCannotOpen));
        result.setErrorMsg(QLatin1String(StorageUploadCannotOpen));
        emit signal_failed(result);
        return;
    }
    sendToStorage(url, firstReply, file, file->size());
}

void CHttpStorageUpload::sendToStorage(const QUrl &url, const HttpResponseData &firstReply, QObject *file,
                                       qint64 fileSize)
{
    // Ownership chain: the file becomes the multipart's child and the multipart becomes the
    // reply's child, so both live exactly as long as the reply.
    auto *multiPart = new QHttpMultiPart(QHttpMultiPart::FormDataType);
    QHttpPart part;
    part.setRawHeader("Content-Type", "file");
    part.setRawHeader("Content-Disposition", "form-data; name=\"file\";filename=\""
                                                 + dispositionFileName(m_requestData.getFileName()).toUtf8() + '"');
    // Streamed from disk as the socket takes it, never read whole.
    part.setBodyDevice(static_cast<QIODevice *>(file));
    file->setParent(multiPart);
    multiPart->append(part);

    QNetworkRequest request(url);
    if (m_isVrell) {
        request.setRawHeader("authorization", firstReply.getAuthorization().toUtf8());
        request.setRawHeader("date", firstReply.getDate().toUtf8());
    }
    // The extra authorities are added to the request's existing list, so the system's trust still
    // applies.
    const QList<QSslCertificate> extraCas = CHttpSession::extraCaCertificates();
    if (!extraCas.isEmpty()) {
        QSslConfiguration ssl = request.sslConfiguration();
        ssl.setCaCertificates(ssl.caCertificates() + extraCas);
        request.setSslConfiguration(ssl);
    }

    // The monitoring record begun here is closed either after a stored reply or in uploadFailed().
    // A failure at the URL check comes before this point and records nothing.
    CMonitorCustomData::begin(m_customData, QStringLiteral("biz"), QStringLiteral("TolkFileUpload"));
    m_customData.addField(QStringLiteral("Url"), CHttpSession::loggableUrl(url), QStringLiteral("S"));
    m_customData.addNumberField(QStringLiteral("FileSize"), fileSize, QStringLiteral("D"));

    // A manager that was set but later deleted reads as null through the QPointer, so a private
    // one is made in its place.
    if (!m_networkManager)
        m_networkManager = new QNetworkAccessManager(this);
    QNetworkReply *reply = m_isVrell ? m_networkManager->put(request, multiPart)
                                     : m_networkManager->post(request, multiPart);
    multiPart->setParent(reply);
    m_transferReply = reply;
    // The watchdog runs from the send itself, so a transfer that never reports progress is also
    // aborted.
    m_transferTimer.start();
    connect(reply, &QNetworkReply::uploadProgress, this, &CHttpStorageUpload::slot_httpProgress);
    connect(reply, &QNetworkReply::finished, this, &CHttpStorageUpload::slot_uploadFinished);
}

void CHttpStorageUpload::slot_httpProgress(qint64 done, qint64 total)
{
    // Stopping and restarting gives each report a full fresh interval. If the reply has already
    // finished or been deleted, the QPointer is null and the watchdog stays off.
    m_transferTimer.stop();
    emit signal_progress(done, total);
    if (m_transferReply)
        m_transferTimer.start();
}

void CHttpStorageUpload::slot_uploadFinished()
{
    // Clearing m_transferReply first makes any later call return early, so the reply is judged
    // only once.
    QNetworkReply *reply = m_transferReply;
    m_transferTimer.stop();
    if (!reply)
        return;
    m_transferReply = nullptr;
    // deleteLater() keeps the reply readable for the rest of this call.
    reply->deleteLater();
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    m_customData.addNumberField(QStringLiteral("StatusCode"), status, QStringLiteral("D"));
    // Only a whole 2xx answer stored the file; an aborted or broken-off
    // transfer has no status, or a network error beside it.
    const bool stored = reply->error() == QNetworkReply::NoError
        && (m_isVrell ? status >= 200 && status < 300 : status == 200);
    // Example: a POST answered 201 counts as failed, while a PUT answered 204 counts as stored.
    if (!stored) {
        uploadFailed(reply);
        return;
    }
    CMonitorCustomData::finish(m_customData);
    if (m_isVrell) {
        // A PUT is not done until its body names the storage Key and the server has confirmed it
        // through the callback.
        readStorageKey(reply->readAll());
        return;
    }
    LOG_INFO << "HttpFunNew::slot_uploadFinished() success,requestId=" << m_serverRequestId;
    emit signal_stored(QString());
}

void CHttpStorageUpload::uploadFailed(QNetworkReply *reply)
{
    const QString errorMsg = storageUploadErrorText(reply) + QStringLiteral(",url=")
        + CHttpSession::loggableUrl(reply->url());
    m_customData.addField(QStringLiteral("ErrorInfo"), errorMsg, QStringLiteral("S"));
    CMonitorCustomData::finish(m_customData);
    LOG_ERROR << "HttpFunNew::slot_uploadFinished error:" << errorMsg;
    fail(errorMsg);
}

void CHttpStorageUpload::readStorageKey(const QByteArray &body)
{
    const QString text = QString::fromUtf8(body);
    Json::Value root;
    // Unparsable text, a root that is not an object, and an empty Key all end in the same failure,
    // which carries the raw body.
    const QString key = CJsonText::parse(body, root) && root.isObject() ? CJsonField::text(root, "Key") : QString();
    if (key.isEmpty()) {
        LOG_ERROR << "HttpFunNew::slot_uploadFinished() error,objectId is empty.result=" << text;
        fail(QStringLiteral("objectId is empty,result=") + text);
        return;
    }
    LOG_INFO << "HttpFunNew::slot_uploadFinished() success,objectId=" << key;
    m_objectId = key;
    sendVrellCallback();
}

void CHttpStorageUpload::sendVrellCallback()
{
    CHttpCallData call;
    call.name = QStringLiteral("CHttpFunNew::slot_vrellCallbackFinished");
    call.url = CUrlInfo::getVrellCallbackUrl();
    // fileSize is the request's declared size, or 0 when that is not a number; it is not the size
    // read from disk.
    call.form.add(QStringLiteral("requestId"), m_serverRequestId)
        .add(QStringLiteral("fileType"), CHttpFunNew::fileTypeText(m_requestData.getFileType()))
        .add(QStringLiteral("objectId"), m_objectId)
        .add(QStringLiteral("fileSize"), requestFileSize());
    call.endsWorker = false;
    call.failOnSignOnEnd = true;
    const QString loggable = CHttpSession::loggableUrl(QUrl(call.url));
    // A nonzero code and a failed call share this handler, so both report the same message.
    const auto failed = [this, loggable] {
        const QString errorMsg = QStringLiteral("vrell callback error,url=") + loggable;
        LOG_ERROR << "HttpFunNew::slot_uploadFinished error,code=" << m_callback->lastReply().status
                  << ",errorMsg=" << errorMsg;
        fail(errorMsg);
    };
    call.onJson = [this, failed](const Json::Value &root) {
        // Only code 0 confirms the upload; the key emitted is the one read from the PUT reply.
        if (root["code"].asInt() == 0)
            emit signal_stored(m_objectId);
        else
            failed();
    };
    call.onFailure = failed;
    m_callback = new CHttpApiCall(this);
    m_callback->send(call);
}

void CHttpStorageUpload::slot_SecondReplyDisconnect()
{
    // The abort makes the reply finish with an error, so the failure is reported through
    // slot_uploadFinished().
    m_transferTimer.stop();
    LOG_INFO << "HttpFunNew::slot_SecondReplyDisconnect() no progress, transfer aborted";
    if (m_transferReply)
        m_transferReply->abort();
}

void CHttpStorageUpload::cancel()
{
    // At most one stage is running at a time, either the transfer or the callback; when neither is
    // running, nothing is aborted and no signal follows.
    if (m_transferReply)
        m_transferReply->abort();
    else if (m_callback && m_callback->isRunning())
        m_callback->session()->abort();
}

qint64 CHttpStorageUpload::requestFileSize() const
{
    bool ok = false;
    // Example: "1024" gives 1024, while "12kb" or empty text gives 0.
    const qint64 size = m_requestData.getFileSize().toLongLong(&ok);
    return ok ? size : 0;
}

void CHttpStorageUpload::fail(const QString &errorMsg)
{
    // answering() builds the result from the request, not from the first reply.
    HttpResponseData result = HttpResponseData::answering(m_requestData);
    result.setErrorMsg(errorMsg);
    emit signal_failed(result);
}
