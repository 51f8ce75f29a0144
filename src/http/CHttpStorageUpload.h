#pragma once

#include "CMonitorCustomData.h"
#include "HttpRequestData.h"
#include "HttpResponseData.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class CHttpApiCall;
class QNetworkAccessManager;
class QNetworkReply;

// The storage half of an upload: the file goes to the URL the IM server
// handed out, as a PUT with "authorization" and "date" headers or as a
// multipart POST with a signed query, streamed from disk, never read whole.
// A PUT is confirmed to the IM server by the storage callback.
//
// httpUpload() ends with exactly one signal: signal_stored when the storage
// holds the file, signal_failed otherwise. The transfer has a watchdog: no
// progress for its interval aborts it. The owner deletes this object.
class CHttpStorageUpload : public QObject
{
    Q_OBJECT

public:
    static constexpr int TransferWatchdogMs = 120000;

    CHttpStorageUpload(const HttpRequestData &request, const QString &serverRequestId, QObject *parent = nullptr);
    ~CHttpStorageUpload() override;

    // The manager the transfer goes through; one of this object's own otherwise.
    void setNetworkManager(QNetworkAccessManager *manager);
    void setTransferWatchdog(int milliseconds) { m_transferTimer.setInterval(milliseconds); }

    // What may stand between the quotes of a Content-Disposition filename.
    static QString dispositionFileName(const QString &name);

    void httpUpload(const HttpResponseData &firstReply);
    // Aborts whatever runs; its failure is the signal.
    void cancel();

signals:
    void signal_progress(qint64 done, qint64 total);
    // objectKey is the storage's key of a PUT, empty for a POST.
    void signal_stored(const QString &objectKey);
    void signal_failed(const HttpResponseData &result);

private slots:
    void slot_httpProgress(qint64 done, qint64 total);
    void slot_uploadFinished();
    void slot_SecondReplyDisconnect();

private:
    QUrl storageUrl(const HttpResponseData &firstReply) const;
    void sendToStorage(const QUrl &url, const HttpResponseData &firstReply, QObject *file, qint64 fileSize);
    void uploadFailed(QNetworkReply *reply);
    void readStorageKey(const QByteArray &body);
    void sendVrellCallback();
    void fail(const QString &errorMsg);
    qint64 requestFileSize() const;

    HttpRequestData m_requestData;
    QString m_serverRequestId;
    QPointer<QNetworkAccessManager> m_networkManager;
    QPointer<QNetworkReply> m_transferReply;
    QPointer<CHttpApiCall> m_callback;
    QTimer m_transferTimer;
    CMonitorCustomData m_customData;
    QString m_objectId;
    bool m_isVrell = false;
};
