/*
 * Fetches one service-article picture through FavoriteTransfer and reports only a success.
 * FavoriteTransfer::pictureRequest supplies the request, including its local path. A failure is
 * only logged. Both outcomes end in deleteLater, so each object handles exactly one picture.
 */
#include "ShareServicePicDownload.h"

#include "CLogManger.h"
#include "FavoriteTransfer.h"

ShareServicePicDownload::ShareServicePicDownload(QObject *parent)
    : QObject(parent)
{
}

ShareServicePicDownload::~ShareServicePicDownload() = default;

void ShareServicePicDownload::downloadServicePicture(const QString &first, const QString &pictureId)
{
    LOG_INFO << "entry fun ServicePicDownload::downloadServicePicture().";
    m_first = first;
    m_pictureId = pictureId;
    const HttpRequestData request = FavoriteTransfer::pictureRequest(pictureId);
    const auto handler = [this](const HttpResponseData &result) { slot_downloadFinished(result); };
    // With no local path, the transfer is not started. fail() still routes the error to the
    // handler, so the object is deleted on this path too.
    if (request.getFilePath().isEmpty())
        FavoriteTransfer::fail(this, request, QStringLiteral("no local path"), handler);
    else
        FavoriteTransfer::start(this, request, handler);
    LOG_INFO << "exit ServicePicDownload::downloadServicePicture().";
}

void ShareServicePicDownload::slot_downloadFinished(HttpResponseData responseData)
{
    LOG_INFO << "entry fun ServicePicDownload::slot_downloadFinished().";
    // The success signal carries the response's path. On failure no signal is emitted, so callers
    // simply hear nothing.
    if (responseData.getErrorMsg().isEmpty())
        emit signal_downloadServicePhotoSucess(responseData.getFilePath());
    else
        LOG_ERROR << "ServicePicDownload::slot_downloadFinished(),error,msg=" << responseData.getErrorMsg()
                  << ",objectId=" << m_pictureId;
    LOG_INFO << "exit fun ServicePicDownload::slot_downloadFinished().";
    deleteLater();
}
