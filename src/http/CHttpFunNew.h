#pragma once

#include "CHttpFormBody.h"
#include "HttpRequestData.h"
#include "HttpResponseData.h"

#include <QObject>
#include <QPointer>

class CHttpApiCall;
class CHttpDownloadTransfer;
class CHttpFileFollowUp;
class CHttpStorageUpload;
class QNetworkAccessManager;

// Moves one file between the client and the service's object storage. A
// caller makes one worker per file, without parent, connects its two
// signals and calls sendFirstRequest().
//
// The IM server is asked first (a queued form POST). For an upload it hands
// out a storage URL with its signature, or says the storage holds the
// object already; the file then goes to the storage and, for some kinds, a
// follow-up request tells the IM server about it. For a download it answers
// with a redirect to the signed storage URL (or names the URL, for the
// cloud disk), which is fetched into the local file; failed picture
// downloads are tried again from the first request.
//
// Every path ends with exactly one signal_httpRequestFinished, failures and
// cancellation included, and the worker then deletes itself.
class CHttpFunNew : public QObject
{
    Q_OBJECT

public:
    static constexpr int FirstReplyTimeoutMs = 60000;

    explicit CHttpFunNew(QObject *parent = nullptr);
    ~CHttpFunNew() override;

    void sendFirstRequest(const HttpRequestData &request);
    // The queue's resource type for the first request.
    void setResourceType(int type);
    void cancelTransfer();

    // Shorter waits, for tests and tools.
    void setFirstReplyTimeout(int milliseconds) { m_firstReplyTimeoutMs = milliseconds; }
    void setTransferWatchdog(int milliseconds) { m_transferWatchdogMs = milliseconds; }
    void setFollowUpTimeout(int milliseconds) { m_followUpTimeoutMs = milliseconds; }

    static bool isUploadKind(int kind);
    static bool isDownloadKind(int kind);
    // The name the server and the storage know the file by: the upper-case
    // SHA-1 of the caller's name, a dot and the local file's suffix.
    static QString hashedName(const HttpRequestData &request, bool alwaysDot = false);
    static QString fileTypeText(int kind);
    // The first request's form, its fields in key order; empty when the
    // kind has no first request or an id it needs is blank.
    static CHttpFormBody buildFirstRequestParams(const HttpRequestData &request);

signals:
    void signal_httpRequestFinished(HttpResponseData data);
    void signal_httpProgress(QString id, qlonglong done, qlonglong total);

public slots:
    void slot_CancelFileTransfer(QString strID);

private:
    void firstReplyRead();
    void firstReplyFailed();
    bool retCodeOk() const;

    void httpUpload(const HttpResponseData &firstReply);
    void finishUpload(const QString &objectKey);
    void runFollowUp(CHttpFileFollowUp *followUp);
    void httpDownload(const QString &url);
    void downloadFinished(const HttpResponseData &transferResult);

    void relayProgress(qint64 done, qint64 total);
    HttpResponseData failure(const QString &code, const QString &errorMsg) const;
    void fail(const QString &code, const QString &errorMsg);
    void finish(const HttpResponseData &result);
    qint64 requestFileSize() const;

    HttpRequestData m_requestData;
    QPointer<QNetworkAccessManager> m_networkManager;
    QPointer<CHttpApiCall> m_firstStep;
    QPointer<CHttpStorageUpload> m_upload;
    QPointer<CHttpDownloadTransfer> m_download;
    QPointer<CHttpFileFollowUp> m_followUp;
    QString m_serverRequestId;
    int m_resourceType = 0;
    int m_retryCount = 1;
    int m_firstReplyTimeoutMs = FirstReplyTimeoutMs;
    int m_transferWatchdogMs = 0;
    int m_followUpTimeoutMs = 0;
    bool m_isVrell = false;
    bool m_cancelled = false;
    bool m_started = false;
    bool m_finished = false;
};
