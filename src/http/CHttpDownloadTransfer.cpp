/*
 * Fetches a signed storage URL with a GET and writes the body to a partial file beside the target,
 * moving it onto the target only when everything checks out. httpDownload validates the URL, opens
 * the partial file (which fixes m_offset), and sends the GET, with a Range header when resuming.
 * slot_readyRead judges the reply once through acceptReply and then writes each chunk.
 * slot_downloadFinished weighs the outcome in a fixed order and calls finish, which emits the
 * single result. m_timer and any write failure stop the transfer through abortWith. For resumable
 * kinds, writeResumeInfo keeps the ini file in step with the bytes on disk.
 */
#include "CHttpDownloadTransfer.h"

#include "CHttpSession.h"
#include "CLogManger.h"

#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>

#include <cstdio>

namespace {
const char CHttpDownloadTransferDefaultHead[] = "Resources/images/FriendDetail/defaultHead.png";
// The ini file records progress every so many bytes rather than on every
// chunk: rewriting it per chunk costs more than the transfer on a fast link,
// and a count that lags behind the partial file only means re-fetching a
// little.
constexpr qint64 CHttpDownloadTransferInfoStep = 1024 * 1024;
} // namespace

CHttpDownloadTransfer::CHttpDownloadTransfer(const HttpRequestData &request, QObject *parent)
    : QObject(parent)
    , m_request(request)
{
    // Single-shot so it fires once per stall; slot_downloadProgress restarts it on each step.
    m_timer.setSingleShot(true);
    m_timer.setInterval(TransferTimeoutMs);
    connect(&m_timer, &QTimer::timeout, this, &CHttpDownloadTransfer::slot_transferTimeout);
}

CHttpDownloadTransfer::~CHttpDownloadTransfer()
{
    if (m_reply) {
        // Disconnecting before abort keeps the finished signal that abort emits from re-entering
        // slot_downloadFinished during destruction.
        m_reply->disconnect(this);
        m_reply->abort();
        delete m_reply;
    }
    // An unfinished transfer of a resumable kind keeps its partial file and records its progress;
    // any other kind discards it.
    if (m_file.isOpen()) {
        m_file.close();
        if (isResumableKind(m_request.getFileType()))
            writeResumeInfo();
        else
            m_file.remove();
    }
}

void CHttpDownloadTransfer::setNetworkManager(QNetworkAccessManager *manager)
{
    // m_manager is a QPointer, so a manager deleted later reads as null and httpDownload then
    // creates one of its own.
    m_manager = manager;
}

void CHttpDownloadTransfer::setTransferTimeout(int milliseconds)
{
    // Zero or a negative value keeps the current interval, which starts at TransferTimeoutMs.
    if (milliseconds > 0)
        m_timer.setInterval(milliseconds);
}

bool CHttpDownloadTransfer::isResumableKind(int kind)
{
    return kind == 4 || kind == 14;
}

// Traced: kind 5, status 411, attempt 1 gives AgainOriginal; kind 6, status 500, attempt 2 gives
// Again; the same at attempt 3 gives None, since MaxAttempts is 3; kind 4 gives None for any
// status.
CHttpDownloadTransfer::RetryStep CHttpDownloadTransfer::retryStep(int kind, int status, int attempt)
{
    // A missing object stays missing; kinds 4 and 10 leave retrying to the
    // user, who holds the partial file or the cloud-disk link.
    if (status == 404 || attempt >= MaxAttempts || (kind != 5 && kind != 6 && kind != 14))
        return RetryStep::None;
    return status == 411 ? RetryStep::AgainOriginal : RetryStep::Again;
}

void CHttpDownloadTransfer::httpDownload(const QUrl &url)
{
    // After cancel, after a finish, or while a reply is live, a call does nothing, so each object
    // emits at most one result.
    if (m_cancelled || m_finished || m_reply)
        return;
    m_path = m_request.getFilePath();
    if (url.isEmpty()) {
        // Reported as 404 so retryStep answers None and the owner does not resend.
        m_status = 404;
        finish(QStringLiteral("Null Url"));
        return;
    }
    // The URL comes from the server; a file: or other scheme would let it
    // read local files into the download.
    const QString scheme = url.scheme().toLower();
    if (scheme != QLatin1String("http") && scheme != QLatin1String("https")) {
        LOG_ERROR << "CHttpDownloadTransfer::httpDownload(),refused scheme:" << scheme;
        finish(QStringLiteral("Unsupported Url"));
        return;
    }
    if (!openDownloadFile()) {
        LOG_ERROR << "文件写入失败！";
        LOG_INFO << "HttpFunNew::httpDownload(),error:下载路径读取失败!";
        finish(QStringLiteral("下载路径读取失败!"));
        return;
    }

    QNetworkRequest request(url);
    // A 3xx is not followed; it ends as an unaccepted status and fails with its code.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    if (m_offset > 0)
        request.setRawHeader("Range", "bytes=" + QByteArray::number(m_offset) + '-');
    const QList<QSslCertificate> extraCa = CHttpSession::extraCaCertificates();
    if (!extraCa.isEmpty() && scheme == QLatin1String("https")) {
        QSslConfiguration configuration = request.sslConfiguration();
        // The extra certificates are added to the default CA list rather than replacing it.
        configuration.setCaCertificates(configuration.caCertificates() + extraCa);
        request.setSslConfiguration(configuration);
    }
    if (!m_manager) {
        m_ownManager = new QNetworkAccessManager(this);
        m_manager = m_ownManager;
    }
    LOG_DEBUG << "CHttpDownloadTransfer::httpDownload(),url=" << CHttpSession::loggableUrl(url)
              << ",offset=" << m_offset;
    // The record is uploaded: the signed query stays out of it.
    CMonitorCustomData::begin(m_monitor, QStringLiteral("biz"), QStringLiteral("TolkFileDown"));
    m_monitor.addField(QStringLiteral("Url"), CHttpSession::loggableUrl(url), QStringLiteral("S"));
    m_reply = m_manager->get(request);
    connect(m_reply, &QNetworkReply::readyRead, this, &CHttpDownloadTransfer::slot_readyRead);
    connect(m_reply, &QNetworkReply::downloadProgress, this, &CHttpDownloadTransfer::slot_downloadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &CHttpDownloadTransfer::slot_downloadFinished);
    // Started only once the reply exists; a stall before the first progress step also ends in an
    // abort.
    m_timer.start();
}

void CHttpDownloadTransfer::cancel()
{
    m_cancelled = true;
    if (m_reply)
        m_reply->abort();
}

bool CHttpDownloadTransfer::openDownloadFile()
{
    const int kind = m_request.getFileType();
    // Kind 5 with the default head picture as its path is refused like an empty path, and the
    // caller reports the path error.
    if (m_path.isEmpty() || (kind == 5 && m_path == QLatin1String(CHttpDownloadTransferDefaultHead)))
        return false;
    const QString partial = CDownloadResumeFile::partialPath(m_path);
    m_offset = 0;
    // A non-resumable kind always starts from an empty partial file at offset 0.
    if (!isResumableKind(kind)) {
        QFile::remove(partial);
        m_file.setFileName(partial);
        return m_file.open(QIODevice::WriteOnly | QIODevice::Truncate);
    }

    // Example: resume from 4096 with a 3000-byte partial file leaves m_offset at 0, and the resize
    // below empties the file for a fresh start.
    if (m_request.getResume() && m_request.getResumeFrom() > 0) {
        // Resume only from bytes the partial file really holds; anything
        // past the offset was never recorded and is dropped.
        if (QFileInfo(partial).size() >= m_request.getResumeFrom())
            m_offset = m_request.getResumeFrom();
    } else {
        CDownloadResumeFile::remove(m_path);
    }
    m_file.setFileName(partial);
    // Opened without Truncate so the bytes before the offset survive; the resize drops whatever
    // lies past it.
    if (!m_file.open(QIODevice::ReadWrite) || !m_file.resize(m_offset) || !m_file.seek(m_offset)) {
        m_file.close();
        return false;
    }
    // Records the new starting point before any byte arrives, so the ini file never claims more
    // than the file holds.
    writeResumeInfo();
    return true;
}

bool CHttpDownloadTransfer::checkContentRange() const
{
    static const QRegularExpression pattern(QStringLiteral("^\\s*bytes\\s+(\\d+)-(\\d+)/(\\d+|\\*)\\s*$"),
                                            QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch match =
        pattern.match(QString::fromLatin1(m_reply->rawHeader("Content-Range")));
    bool ok = false;
    // A first number that fails to convert yields 0, and the ok check rejects it even with an
    // offset of 0.
    return match.hasMatch() && match.captured(1).toLongLong(&ok) == m_offset && ok;
}

bool CHttpDownloadTransfer::acceptReply()
{
    // Runs once per reply: on the first readyRead, or at finish when no data came.
    m_replyChecked = true;
    m_status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A connection that closes early can end a reply without an error; the
    // announced length tells a whole body from a cut one.
    bool known = false;
    const qint64 length = m_reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
    const QByteArray encoding = m_reply->rawHeader("Content-Encoding").trimmed().toLower();
    const bool decoded = !encoding.isEmpty() && encoding != "identity";
    // A body with a Content-Encoding other than identity gets no expected length, since the length
    // counts encoded bytes, not the ones written.
    m_expected = known && length >= 0 && !decoded ? length : -1;
    if (m_status == 200) {
        if (m_offset > 0) {
            // The server ignored the Range header and sends the whole file:
            // written from the offset on it would spoil the partial file.
            LOG_WARN << "CHttpDownloadTransfer::acceptReply(),range ignored, starting again";
            m_offset = 0;
            if (!m_file.resize(0) || !m_file.seek(0)) {
                abortWith(QStringLiteral("文件写入失败！"));
                return false;
            }
        }
        return true;
    }
    // A 206 for a request that asked for no range also aborts, as does a range starting elsewhere.
    if (m_status == 206) {
        if (m_offset > 0 && checkContentRange())
            return true;
        abortWith(QStringLiteral("Content-Range does not match the requested offset"));
    }
    // Any other status is not aborted: its body is read and dropped, and the finish reports it as
    // an unexpected status.
    return false;
}

void CHttpDownloadTransfer::abortWith(const QString &reason)
{
    // The first reason wins, so a write failure that follows a time-out still reports the
    // time-out.
    if (m_abortReason.isEmpty())
        m_abortReason = reason;
    if (m_reply)
        m_reply->abort();
}

void CHttpDownloadTransfer::slot_readyRead()
{
    // After an error or an abort, later chunks are left unread.
    if (!m_reply || m_reply->error() != QNetworkReply::NoError || !m_abortReason.isEmpty())
        return;
    if (!m_replyChecked)
        m_replyAccepted = acceptReply();
    // m_reply is checked again because acceptReply may abort the reply, and that reaches
    // slot_downloadFinished, which clears it.
    const QByteArray data = m_reply ? m_reply->readAll() : QByteArray();
    if (m_replyAccepted)
        writeDownloadData(data);
}

void CHttpDownloadTransfer::writeDownloadData(const QByteArray &data)
{
    if (data.isEmpty())
        return;
    // A short write aborts the whole transfer rather than leaving a gap in the file.
    if (m_file.write(data) != data.size()) {
        abortWith(QStringLiteral("文件写入失败！"));
        return;
    }
    m_written += data.size();
    // Example: with 1.5 MiB written and the last record at 0, the step is passed, so the info is
    // written and the record moves to 1.5 MiB.
    if (isResumableKind(m_request.getFileType())
        && m_written - m_writtenAtLastInfo >= CHttpDownloadTransferInfoStep) {
        // The count must never run ahead of what is on disk.
        m_file.flush();
        writeResumeInfo();
    }
}

void CHttpDownloadTransfer::writeResumeInfo()
{
    CDownloadResumeFile::Data data;
    data.file = m_path;
    data.fileName = m_request.getFileName();
    bool ok = false;
    const qint64 size = m_request.getFileSize().trimmed().toLongLong(&ok);
    // A size that is missing or does not parse is stored as -1, and so is one smaller than the
    // bytes already transferred.
    data.size = ok && size >= 0 ? size : -1;
    data.transferedSize = transferedSize();
    if (data.size >= 0 && data.transferedSize > data.size)
        data.size = -1;
    CDownloadResumeFile::write(m_path, data);
    m_writtenAtLastInfo = m_written;
}

void CHttpDownloadTransfer::slot_downloadProgress(qint64 received, qint64 total)
{
    // Each step restarts the stall timer, so only a full interval without progress aborts.
    m_timer.start();
    // Progress covers the whole file: with offset 5000, 1000 received of 5000 reports 6000 of
    // 10000.
    emit signal_progress(received + m_offset, total >= 0 ? total + m_offset : -1);
}

void CHttpDownloadTransfer::slot_transferTimeout()
{
    LOG_WARN << "CHttpDownloadTransfer::slot_transferTimeout(),transfer stalled";
    abortWith(QStringLiteral("Transfer timed out"));
}

bool CHttpDownloadTransfer::moveIntoPlace()
{
    // rename(2) replaces the target in one step: there is never a moment
    // without either the old file or the new one.
    const QString partial = CDownloadResumeFile::partialPath(m_path);
    if (std::rename(QFile::encodeName(partial).constData(), QFile::encodeName(m_path).constData()) != 0) {
        LOG_ERROR << "HttpFunNew::slot_downloadFinished success and rename file failed!" << partial
                  << ",newFilePath=" << m_path;
        // A failed move drops the partial file, so the failure is not followed by a resume from
        // it.
        QFile::remove(partial);
        return false;
    }
    if (isResumableKind(m_request.getFileType()))
        QFile::remove(CDownloadResumeFile::infoPath(m_path));
    return true;
}

void CHttpDownloadTransfer::slot_downloadFinished()
{
    m_timer.stop();
    // m_reply is cleared before the later steps, so cancel and the destructor never touch a reply
    // already queued for deletion.
    QNetworkReply *reply = m_reply;
    if (!reply)
        return;
    if (!m_cancelled && reply->error() == QNetworkReply::NoError && m_abortReason.isEmpty()) {
        // A reply that finished without any readyRead gets its check and its last bytes here.
        if (!m_replyChecked)
            m_replyAccepted = acceptReply();
        if (m_replyAccepted)
            writeDownloadData(reply->readAll());
    }
    m_reply = nullptr;
    reply->deleteLater();
    if (!m_replyChecked)
        m_status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();

    const bool resumable = isResumableKind(m_request.getFileType());
    m_file.flush();
    m_file.close();
    // A cancelled transfer emits nothing and leaves no monitor record.
    if (m_cancelled) {
        // The partial file of a resumable download waits for a later resume.
        if (resumable)
            writeResumeInfo();
        else
            m_file.remove();
        return;
    }

    // Every transfer that was not cancelled, failed ones included, closes its monitor record with
    // the file size and status.
    m_monitor.addNumberField(QStringLiteral("FileSize"), QFileInfo(m_file.fileName()).size(), QStringLiteral("D"));
    m_monitor.addNumberField(QStringLiteral("StatusCode"), m_status, QStringLiteral("D"));
    CMonitorCustomData::finish(m_monitor);

    // The first reason found wins: abort reason, network error, unaccepted status, length
    // mismatch, then the move, which runs only when all the others pass. Example: 10000 bytes
    // announced and 8000 written gives "Transfer incomplete", and the file is not moved.
    QString errorMsg = m_abortReason;
    if (errorMsg.isEmpty() && reply->error() != QNetworkReply::NoError)
        errorMsg = reply->errorString();
    if (errorMsg.isEmpty() && !m_replyAccepted)
        errorMsg = QStringLiteral("Unexpected HTTP status ") + QString::number(m_status);
    if (errorMsg.isEmpty() && m_expected >= 0 && m_written != m_expected)
        errorMsg = QStringLiteral("Transfer incomplete");
    if (errorMsg.isEmpty() && !moveIntoPlace())
        errorMsg = QStringLiteral("rename file failed");

    if (!errorMsg.isEmpty()) {
        LOG_ERROR << "HttpFunNew::slot_downloadFinished error:" << errorMsg << ",code=" << m_status
                  << ",url=" << CHttpSession::loggableUrl(reply->url()) << ",m_filePath" << m_path;
        if (m_status == 404)
            LOG_ERROR << "CHttpFunNew::slot_downloadFinished()，http code = 404,图片不存在，objectId="
                      << m_request.getFileId();
        // A resumable download keeps what it holds for a later resume,
        // unless the server said the offset lies beyond the object.
        if (resumable && m_status != 416)
            writeResumeInfo();
        else
            CDownloadResumeFile::remove(m_path);
    }
    finish(errorMsg);
}

void CHttpDownloadTransfer::finish(const QString &errorMsg)
{
    // Set before emitting, so a receiver that calls httpDownload again is ignored.
    m_finished = true;
    HttpResponseData result = HttpResponseData::answering(m_request);
    result.setFileId(m_request.getFileId());
    // m_path is set at the start of httpDownload, so the request's path is used only when both are
    // empty.
    result.setFilePath(m_path.isEmpty() ? m_request.getFilePath() : m_path);
    result.setWorkerText(errorMsg);
    result.setCode(m_status);
    emit signal_finished(result);
}
