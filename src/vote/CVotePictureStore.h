#pragma once

#include "HttpResponseData.h"

#include <QObject>
#include <QSet>
#include <QString>

// The signed-in user's cache of vote option pictures: square thumbnails in
// the votePic folder of the user's own folder, fetched once per picture
// from the storage service. Every widget that shows an option picture asks
// here; a picture asked for again while its download runs does not start a
// second one, and everyone waiting hears the one result. GUI thread only.
class CVotePictureStore : public QObject
{
    Q_OBJECT

public:
    // How a download ended for those waiting for it.
    enum Outcome {
        // The thumbnail is in the cache.
        PictureReady,
        // Nothing arrived; a later showing tries again.
        DownloadFailed,
        // What arrived is no picture; it was deleted, the placeholder stands.
        NotAPicture,
    };

    static CVotePictureStore *instance();

    // "<user folder>/votePic"; empty while no user is signed in.
    static QString cacheFolder();
    // The cached thumbnail of an object id, absolute; empty for an empty
    // id or while no user is signed in.
    static QString cachePath(const QString &objectId);
    // The picture shown for an option without one.
    static QString placeholderPath();
    // The thumbnail's edge, DPI-scaled at the time of the call.
    static QSize thumbnailSize();

    // Crops the middle square out of the picture, scaled to cover the
    // thumbnail, and writes it back under the same name; false when the
    // file is no picture. A square that cannot be written leaves the file
    // as it was.
    static bool resizePic(const QString &filePath);

    // Starts the download of the id's thumbnail into cachePath(objectId)
    // unless one for that file is already running; the end is announced by
    // signal_pictureDone. The cache folder is made first.
    void download(const QString &objectId);
    bool isDownloading(const QString &path) const { return m_running.contains(path); }
    bool hasDownloads() const { return !m_running.isEmpty(); }

signals:
    void signal_pictureDone(const QString &path, int outcome);

private:
    CVotePictureStore() = default;
    void downloadDone(const QString &path, const HttpResponseData &result);

    QSet<QString> m_running;
};
