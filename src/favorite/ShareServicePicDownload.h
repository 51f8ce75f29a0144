#pragma once

#include "HttpResponseData.h"

#include <QObject>
#include <QString>

// Fetches the picture of a service-account article that a saved feed post
// shares, into the picFavorite folder. One object per picture: created
// without parent, started once, it deletes itself after the result; only a
// success is reported.
class ShareServicePicDownload : public QObject
{
    Q_OBJECT

public:
    explicit ShareServicePicDownload(QObject *parent = nullptr);
    ~ShareServicePicDownload() override;

    // The first argument is kept for the callers' sake; they pass "".
    void downloadServicePicture(const QString &first, const QString &pictureId);

signals:
    void signal_downloadServicePhotoSucess(QString filePath);

public slots:
    void slot_downloadFinished(HttpResponseData responseData);

private:
    QString m_first;
    QString m_pictureId;
};
