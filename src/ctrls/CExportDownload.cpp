/*
 * Streams one GET into a QSaveFile and commits it only after a successful final answer. start
 * opens the file and sends the request; readyRead chunks are written as they arrive, and finished
 * writes the rest and commits. Every end goes through finish, which runs once, drops the reply and
 * cancels the file before signalling. The destructor abandons a download without a signal.
 */
#include "CExportDownload.h"

#include "CLogManger.h"

#include <QMetaObject>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSaveFile>

CExportDownload::CExportDownload(QObject *parent)
    : QObject(parent)
{
}

CExportDownload::~CExportDownload()
{
    releaseReply();
    // Without a commit the file written aside is removed.
    if (m_pFile)
        m_pFile->cancelWriting();
}

void CExportDownload::start(QNetworkAccessManager *manager, const QUrl &url, const QString &path)
{
    m_path = path;
    m_pFile = std::make_unique<QSaveFile>(path);
    if (!m_pFile->open(QIODevice::WriteOnly)) {
        LOG_WARN << "CExportDownload::start cannot write the file: " << m_pFile->errorString();
        QMetaObject::invokeMethod(this, [this] { finish(FileFailure); }, Qt::QueuedConnection);
        return;
    }
    QNetworkRequest request(url);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    m_pReply = manager->get(request);
    connect(m_pReply, &QNetworkReply::readyRead, this, &CExportDownload::slot_readyRead);
    connect(m_pReply, &QNetworkReply::finished, this, &CExportDownload::slot_downlaodFinished);
    connect(m_pReply, &QNetworkReply::errorOccurred, this, &CExportDownload::slot_downloadError);
}

bool CExportDownload::isSuccessfulAnswer() const
{
    // The status reads as 0 when the reply has no HTTP status, e.g. on a failed connection, so the
    // range check rejects that case too.
    const int status = m_pReply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    return m_pReply->error() == QNetworkReply::NoError && status >= 200 && status < 300;
}

void CExportDownload::slot_readyRead()
{
    // The body of any other answer (a redirect not followed, an error page)
    // is not the file.
    if (!m_pReply || !isSuccessfulAnswer())
        return;
    const QByteArray chunk = m_pReply->readAll();
    // A short write is a file failure; finish then aborts the reply and discards what was written.
    if (m_pFile->write(chunk) != chunk.size())
        finish(FileFailure);
}

void CExportDownload::slot_downlaodFinished()
{
    if (!m_pReply)
        return;
    if (!isSuccessfulAnswer()) {
        finish(NetworkFailure);
        return;
    }
    // Reads whatever is still unread before committing; a write failure there has already finished
    // the download, hence the check.
    slot_readyRead();
    if (m_bFinished)
        return;
    finish(m_pFile->commit() ? NoFailure : FileFailure);
}

void CExportDownload::slot_downloadError(QNetworkReply::NetworkError code)
{
    // Only the code: the error's text quotes the address, which may carry
    // the session.
    LOG_WARN << "CExportDownload::slot_downloadError " << int(code);
}

void CExportDownload::finish(Failure failure)
{
    // Guards against a second end, such as the final read failing a write while the finished path
    // is still running.
    if (m_bFinished)
        return;
    m_bFinished = true;
    releaseReply();
    if (failure != NoFailure && m_pFile)
        m_pFile->cancelWriting();
    emit signal_finished(failure);
}

void CExportDownload::releaseReply()
{
    if (!m_pReply)
        return;
    QNetworkReply *reply = m_pReply;
    m_pReply = nullptr;
    // Disconnected before abort, because abort emits finished and errorOccurred, which would
    // otherwise re-enter these slots.
    reply->disconnect(this);
    reply->abort();
    reply->deleteLater();
}
