/*
 * Wraps one download per call. start hands a request to a new CHttpFunNew worker, and fail fakes a
 * failed answer; both deliver the result to the handler through the owner's event queue.
 * pictureRequest builds the request for a favourite picture.
 */
#include "FavoriteTransfer.h"

#include "CFavoriteFileName.h"
#include "CHttpFunNew.h"
#include "CommonFun.h"

#include <QDir>
#include <QMetaObject>
#include <QObject>

namespace {

// The kind of download that fetches an object from the storage by its id.
constexpr int FavoriteTransfer_objectDownload = 5;

} // namespace

void FavoriteTransfer::start(QObject *owner, const HttpRequestData &request, const ResultHandler &handler,
                             int resourceType)
{
    // The queued connection copies HttpResponseData across the event loop, which needs the type
    // registered.
    qRegisterMetaType<HttpResponseData>();
    auto *worker = new CHttpFunNew;
    QObject::connect(worker, &CHttpFunNew::signal_httpRequestFinished, owner, handler, Qt::QueuedConnection);
    if (resourceType >= 0)
        worker->setResourceType(resourceType);
    worker->sendFirstRequest(request);
}

void FavoriteTransfer::fail(QObject *owner, const HttpRequestData &request, const QString &errorMsg,
                            const ResultHandler &handler)
{
    HttpResponseData result = HttpResponseData::answering(request);
    result.setErrorMsg(errorMsg);
    result.setFilePath(request.getFilePath());
    // Queued with owner as context, so the handler runs after fail returns, and not at all if
    // owner is destroyed first.
    QMetaObject::invokeMethod(owner, [handler, result] { handler(result); }, Qt::QueuedConnection);
}

HttpRequestData FavoriteTransfer::pictureRequest(const QString &objectId)
{
    const QString folder = CommonFun::getPicFavoritePath();
    QDir().mkpath(folder);
    HttpRequestData request;
    request.setFileId(objectId);
    request.setFileName(objectId);
    request.setId(objectId);
    request.setFileType(FavoriteTransfer_objectDownload);
    request.setFilePath(CFavoriteFileName::pathInFolder(folder, CFavoriteFileName::pictureName(objectId)));
    return request;
}
