/*
 * Downloads one service-message picture per object. downloadServicePicture records the favourite
 * code and object id, builds the request through FavoriteTransfer and starts it. The single queued
 * result comes back to slot_downloadFinished, which reports it and deletes the object.
 */
#include "FavoriteServicePicDownload.h"

#include "CLogManger.h"
#include "FavoriteTransfer.h"

FavoriteServicePicDownload::FavoriteServicePicDownload(QObject *parent)
    : QObject(parent)
{
}

FavoriteServicePicDownload::~FavoriteServicePicDownload() = default;

void FavoriteServicePicDownload::downloadServicePicture(qint64 favoriteCode, const QString &objectId)
{
    LOG_INFO << "entry fun FavoriteServicePicDownload::downloadServicePicture().";
    m_favoriteCode = favoriteCode;
    m_objectId = objectId;
    const HttpRequestData request = FavoriteTransfer::pictureRequest(objectId);
    const auto handler = [this](const HttpResponseData &result) { slot_downloadFinished(result); };
    // A request with no local path is never sent; it is failed through the same queued route, so
    // the caller still hears one result.
    if (request.getFilePath().isEmpty())
        FavoriteTransfer::fail(this, request, QStringLiteral("no local path"), handler);
    else
        FavoriteTransfer::start(this, request, handler);
    LOG_INFO << "exit FavoriteServicePicDownload::downloadServicePicture().";
}

void FavoriteServicePicDownload::slot_downloadFinished(HttpResponseData responseData)
{
    LOG_INFO << "entry fun FavoriteServicePicDownload::slot_downloadFinished().";
    const bool success = responseData.getErrorMsg().isEmpty();
    QString filePath = success ? responseData.getFilePath() : QString();
    emit signal_downloadFinished(success, m_favoriteCode, m_objectId, filePath);
    LOG_INFO << "exit fun FavoriteServicePicDownload::slot_downloadFinished().";
    // Deletion waits for the event loop, after the signal's direct receivers have run with the
    // stored code and id.
    deleteLater();
}
