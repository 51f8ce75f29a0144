#pragma once

#include "HttpRequestData.h"
#include "HttpResponseData.h"

#include <QString>

#include <functional>

class QObject;

// The one transfer each favourite downloader wraps: a file-transfer worker
// of its own whose single result is handed to the downloader after the
// start has returned, also when the worker turns the request down at once,
// so a caller that connects after starting still hears the end.
class FavoriteTransfer
{
public:
    using ResultHandler = std::function<void(const HttpResponseData &)>;

    FavoriteTransfer() = delete;

    // Starts request; handler runs once, in owner's thread, unless owner is
    // gone by then. A resource type below 0 leaves the worker's own.
    static void start(QObject *owner, const HttpRequestData &request, const ResultHandler &handler,
                      int resourceType = -1);
    // A failure of request delivered the same way, for a request that
    // cannot be sent.
    static void fail(QObject *owner, const HttpRequestData &request, const QString &errorMsg,
                     const ResultHandler &handler);
    // The download of an object id's picture into the user's picFavorite
    // folder, under the id's safe picture name; the file path is empty
    // when no such path exists.
    static HttpRequestData pictureRequest(const QString &objectId);
};
