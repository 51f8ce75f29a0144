#pragma once

#include "HttpResponseData.h"

#include <QMetaType>
#include <QObject>
#include <QString>

// The kinds of media a saved feed post refers to; the program's own callers
// fetch pictures. A caller may pass any int (all but these count as "other"),
// so the type is fixed to int and holds every value it is given.
enum MediaFileType : int
{
    MediaFileOther = 0,
    MediaFileVideo = 1,
    MediaFileChatFile = 2,
    MediaFilePicture = 3,
};
Q_DECLARE_METATYPE(MediaFileType)

// Fetches one media file of a saved feed post to the path its caller gives.
// One object per file: created without parent, started once, it reports
// once and deletes itself.
class ShareMediaDownload : public QObject
{
    Q_OBJECT

public:
    explicit ShareMediaDownload(QObject *parent = nullptr);
    ~ShareMediaDownload() override;

    void downloadMediaFile(const QString &sessionId, const QString &sequenceId, MediaFileType eType,
                           const QString &filePath, const QString &fileId);

signals:
    void singal_downloadFinished(bool bSuccess, QString strSessionId, QString strSequenceId, MediaFileType eType,
                                 QString strFilePath, QString strFileId);

public slots:
    void slot_downloadFinished(HttpResponseData responseData);

private:
    QString m_sessionId;
    QString m_sequenceId;
    MediaFileType m_type = MediaFileOther;
    QString m_filePath;
    QString m_fileId;
};
