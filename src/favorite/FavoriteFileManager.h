#pragma once

#include "FavoriteFileDownloadInfo.h"

#include <QMap>
#include <QObject>
#include <QString>

#include <functional>

// Downloads of files attached to saved chat messages. The chat service
// plug-in moves the bytes; this object asks it over the bus, follows its
// progress and result, and remembers where a finished file was stored.
//
// The plug-in writes into a file beside the chosen target, and only a
// successful end moves it onto the target: a file the user already has
// there survives a failed or cancelled download.
class FavoriteFileManager : public QObject
{
    Q_OBJECT

public:
    using Clock = std::function<qint64()>;

    // Created on the first call, on the GUI thread, and kept for the process.
    static FavoriteFileManager *getInstance();

    explicit FavoriteFileManager(QObject *parent = nullptr);

    void downloadFile(const QString &fileId, const QString &fileName, const QString &fileId2,
                      const QString &filePath, const QString &fileSize);
    void cancelDownload(const QString &fileId);
    bool isDownloading(const QString &fileId) const;
    FavoriteFileDownloadInfo getDownloadInfo(const QString &fileId) const;

    bool saveLocalPath(const QString &fileId, const QString &filePath);
    bool deleteLocalPath(const QString &fileId);

    // The file the plug-in writes while a download to filePath runs.
    static QString partPath(const QString &filePath);

    // Milliseconds since the epoch; replaced by tests.
    void setClock(const Clock &clock) { m_clock = clock; }

signals:
    void signal_favoriteFileDownloadFinished(QString strId, bool bSuccess, QString strErrorCode);
    void signal_favoriteFileDownloadProgress(QString strId, int nProgress, QString strSpeed);

public slots:
    void slot_favoriteFileDownlaodFinished(const QString &strId, bool bSuccess, const QString &strErrorCode);
    void slot_favoriteFileDownloadProgress(const QString &strId, qlonglong done, qlonglong total);

private:
    static bool moveIntoPlace(const QString &filePath);

    QMap<QString, FavoriteFileDownloadInfo> m_downloads;
    Clock m_clock;
};
