#pragma once

#include "HttpResponseData.h"

#include <QObject>
#include <QString>

// Fetches the picture of a saved service-account message for the favourites
// list into the picFavorite folder. One object per picture: created without
// parent, started once, it reports once and deletes itself.
class FavoriteServicePicDownload : public QObject
{
    Q_OBJECT

public:
    explicit FavoriteServicePicDownload(QObject *parent = nullptr);
    ~FavoriteServicePicDownload() override;

    void downloadServicePicture(qint64 favoriteCode, const QString &objectId);

signals:
    // The path is empty when the picture could not be fetched.
    void signal_downloadFinished(bool bSuccess, qlonglong favoriteCode, QString &objectId, QString &filePath);

public slots:
    void slot_downloadFinished(HttpResponseData responseData);

private:
    qint64 m_favoriteCode = 0;
    QString m_objectId;
};
