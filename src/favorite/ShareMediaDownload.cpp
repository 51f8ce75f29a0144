/*
 * Starts one transfer through FavoriteTransfer for a media file and reports its end once through
 * singal_downloadFinished. The request's fields are stored first, so the finish handler can echo
 * them. Pictures send only the id, name and path. Other kinds also send the session and sequence
 * ids, and only videos add a queue resource type. After reporting, the object deletes itself.
 */
#include "ShareMediaDownload.h"

#include "CFavoriteFileName.h"
#include "CLogManger.h"
#include "FavoriteTransfer.h"

#include <QFile>
#include <QFileInfo>

namespace {

// Download kinds of the transfer worker, and its queue's resource type for
// videos.
constexpr int ShareMedia_objectDownload = 5;
constexpr int ShareMedia_chatFileDownload = 14;
constexpr int ShareMedia_resumableDownload = 4;
constexpr int ShareMedia_videoResource = 15;

} // namespace

ShareMediaDownload::ShareMediaDownload(QObject *parent)
    : QObject(parent)
{
    // Registers the enum with Qt's type system so that signals carrying it can also travel over
    // queued connections.
    qRegisterMetaType<MediaFileType>("MediaFileType");
}

ShareMediaDownload::~ShareMediaDownload() = default;

// Stores the arguments before the transfer starts, because the error branch of
// slot_downloadFinished reports these stored values.
void ShareMediaDownload::downloadMediaFile(const QString &sessionId, const QString &sequenceId, MediaFileType eType,
                                           const QString &filePath, const QString &fileId)
{
    m_sessionId = sessionId;
    m_sequenceId = sequenceId;
    m_type = eType;
    m_filePath = filePath;
    m_fileId = fileId;

    HttpRequestData request;
    request.setFileId(fileId);
    // Only the last path part is used as the name, e.g. "/a/b/c.mp4" gives "c.mp4".
    request.setFileName(QFileInfo(filePath).fileName());
    request.setFilePath(filePath);
    request.setId(fileId);
    int resourceType = -1;
    if (eType == MediaFilePicture) {
        request.setFileType(ShareMedia_objectDownload);
    } else {
        // MediaFileOther and any unlisted int value take the resumable kind.
        request.setFileType(eType == MediaFileChatFile ? ShareMedia_chatFileDownload : ShareMedia_resumableDownload);
        request.setSessionId(sessionId);
        request.setSequence(sequenceId);
        if (eType == MediaFileVideo)
            resourceType = ShareMedia_videoResource;
    }
    // The handler captures this. The object deletes itself only after the handler has run, so it
    // is still alive when the result arrives.
    FavoriteTransfer::start(
        this, request, [this](const HttpResponseData &result) { slot_downloadFinished(result); }, resourceType);
}

void ShareMediaDownload::slot_downloadFinished(HttpResponseData responseData)
{
    LOG_INFO << "entry fun MediaFileDownload::slot_downloadFinished().";
    if (!responseData.getErrorMsg().isEmpty()) {
        LOG_ERROR << "MediaFileDownload::slot_downloadFinished(),error,msg=" << responseData.getErrorMsg()
                  << ",fileId=" << m_fileId;
        emit singal_downloadFinished(false, m_sessionId, m_sequenceId, m_type, m_filePath, m_fileId);
    } else {
        const QString path = responseData.getFilePath();
        // For path "x.mp4" this checks "x.mp4.tmp", and the next lines remove "x.mp4.tmp.cfg"
        // whether or not a part file was there.
        const QString part = path + QStringLiteral(".tmp");
        // A resumable download keeps its bytes beside the target until the
        // end; they replace whatever the target held before.
        if (QFile::exists(part))
            CFavoriteFileName::replaceWith(part, path);
        QFile::remove(part + QStringLiteral(".cfg"));
        // On success the response's path and id are reported, not the stored ones.
        emit singal_downloadFinished(true, m_sessionId, m_sequenceId, m_type, path, responseData.getId());
    }
    LOG_INFO << "exit fun MediaFileDownload::slot_downloadFinished().";
    // deleteLater comes after the emit, so receivers can still use the sender while the signal is
    // handled.
    deleteLater();
}
