#pragma once

#include "CMonitorCustomData.h"
#include "HttpRequestData.h"
#include "HttpResponseData.h"

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class CHttpApiCall;
class CHttpCallData;
class QNetworkAccessManager;
class QNetworkReply;

// One file from the client into the object storage. The IM server is asked
// first (a queued form POST); its answer either says the storage holds the
// object already or hands over a storage URL with its signature: a PUT with
// "authorization" and "date" headers, or a multipart POST with a signed
// query. The file is streamed from disk through the multipart body. A PUT is
// confirmed to the IM server by the storage callback.
//
// Every path ends with exactly one signal_httpRequestFinished, failures and
// cancellation included, and the worker then deletes itself. The storage
// transfer has a watchdog: no progress for its interval aborts it.
class CHttpFileUpload : public QObject
{
    Q_OBJECT

public:
    static constexpr int FirstReplyTimeoutMs = 60000;
    static constexpr int TransferWatchdogMs = 120000;

    explicit CHttpFileUpload(QObject *parent = nullptr);
    ~CHttpFileUpload() override;

    void sendFirstRequest(const HttpRequestData &request);
    // The queue's resource type for the first request.
    void setResourceType(int type);
    void setFirstReplyTimeout(int milliseconds) { m_firstReplyTimeoutMs = milliseconds; }
    void setTransferWatchdog(int milliseconds) { m_transferTimer.setInterval(milliseconds); }
    void cancelTransfer();

    static bool isUploadKind(int kind);
    // The name the server and the storage know the file by: the upper-case
    // SHA-1 of the caller's name, a dot and the local file's suffix.
    static QString hashedName(const HttpRequestData &request);
    static QString fileTypeText(int kind);
    // What may stand between the quotes of a Content-Disposition filename.
    static QString dispositionFileName(const QString &name);

signals:
    void signal_httpRequestFinished(HttpResponseData data);
    void signal_httpProgress(QString id, qlonglong done, qlonglong total);

public slots:
    void slot_CancelFileTransfer(QString strID);

private slots:
    void slot_httpProgress(qint64 done, qint64 total);
    void slot_uploadFinished();
    void slot_SecondReplyDisconnect();

private:
    struct ReplyFacts
    {
        int status = 0;
        QString errorString;
        QByteArray retCode;
        QByteArray retMsg;
    };

    CHttpApiCall *startStep(CHttpCallData &call);
    void firstReplyJson(const QString &replyText);
    void firstReplyFailed();
    void httpUpload(const HttpResponseData &firstReply);
    QUrl storageUrl(const HttpResponseData &firstReply) const;
    void sendToStorage(const QUrl &url, const HttpResponseData &firstReply, QObject *file, qint64 fileSize);
    void uploadFailed(QNetworkReply *reply);
    void readStorageKey(const QByteArray &body);
    void sendVrellCallback();
    void finishUpload(const QString &objectKey);

    HttpResponseData freshResult() const;
    void fail(const QString &code, const QString &errorMsg);
    void finish(const HttpResponseData &result);
    qint64 requestFileSize() const;

    HttpRequestData m_requestData;
    QNetworkAccessManager *m_networkManager = nullptr;
    QPointer<QNetworkReply> m_transferReply;
    QPointer<CHttpApiCall> m_step;
    ReplyFacts m_facts;
    QTimer m_transferTimer;
    CMonitorCustomData m_customData;
    QString m_serverRequestId;
    QString m_objectId;
    int m_resourceType = 0;
    int m_firstReplyTimeoutMs = FirstReplyTimeoutMs;
    bool m_isVrell = false;
    bool m_cancelled = false;
    bool m_started = false;
    bool m_finished = false;
};
