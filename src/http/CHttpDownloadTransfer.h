#pragma once

#include "CDownloadResumeFile.h"
#include "CMonitorCustomData.h"
#include "HttpRequestData.h"
#include "HttpResponseData.h"

#include <QFile>
#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QUrl>

class QNetworkAccessManager;
class QNetworkReply;

// The second request of a download: a plain GET of the signed storage URL,
// written to the local file as the bytes arrive. Every kind writes to the
// path + ".tmp" and moves it onto the path only when the whole body came
// with status 200 or 206, so a failed download never spoils a good file.
// Kinds 4 and 14 are resumable: their partial file and its ini file outlive
// a failure, and a request with resume set asks for the rest with a Range
// header. A 200 answer to that restarts from byte 0; a 206 must start at the
// offset asked for.
//
// httpDownload() ends with exactly one signal_finished, except after
// cancel(), which ends it with none. The owner decides on retries
// (retryStep) and deletes this object.
class CHttpDownloadTransfer : public QObject
{
    Q_OBJECT

public:
    static constexpr int TransferTimeoutMs = 120000;
    static constexpr int MaxAttempts = 3;

    enum class RetryStep {
        None,
        // Send the first request again as it was.
        Again,
        // Send it again for the original picture, named by its file id.
        AgainOriginal
    };

    explicit CHttpDownloadTransfer(const HttpRequestData &request, QObject *parent = nullptr);
    ~CHttpDownloadTransfer() override;

    // The manager the GET goes through; one of this object's own otherwise.
    void setNetworkManager(QNetworkAccessManager *manager);
    // Restarted by every progress step; a stalled GET is aborted.
    void setTransferTimeout(int milliseconds);

    static bool isResumableKind(int kind);
    // What a failed attempt (attempt counts from 1) of a download of kind
    // leads to, given the HTTP status it ended with.
    static RetryStep retryStep(int kind, int status, int attempt);

    void httpDownload(const QUrl &url);
    void cancel();

    int statusCode() const { return m_status; }
    qint64 transferedSize() const { return m_offset + m_written; }

signals:
    // Bytes of the whole file so far, and the whole (-1 when unknown).
    void signal_progress(qint64 received, qint64 total);
    // filePath names the final path; workerText is empty on success and
    // holds the reason otherwise; code is the HTTP status (0 for none).
    void signal_finished(const HttpResponseData &result);

private slots:
    void slot_readyRead();
    void slot_downloadProgress(qint64 received, qint64 total);
    void slot_downloadFinished();
    void slot_transferTimeout();

private:
    bool openDownloadFile();
    bool acceptReply();
    bool checkContentRange() const;
    void writeDownloadData(const QByteArray &data);
    void writeResumeInfo();
    bool moveIntoPlace();
    void abortWith(const QString &reason);
    void finish(const QString &errorMsg);

    HttpRequestData m_request;
    QString m_path;
    QFile m_file;
    QPointer<QNetworkAccessManager> m_manager;
    QNetworkAccessManager *m_ownManager = nullptr;
    QNetworkReply *m_reply = nullptr;
    QTimer m_timer;
    CMonitorCustomData m_monitor;
    // Where the bytes of this GET start in the file, and how many came.
    qint64 m_offset = 0;
    qint64 m_written = 0;
    qint64 m_writtenAtLastInfo = 0;
    // The body length the reply announced; -1 when it announced none.
    qint64 m_expected = -1;
    int m_status = 0;
    bool m_replyChecked = false;
    bool m_replyAccepted = false;
    bool m_cancelled = false;
    bool m_finished = false;
    QString m_abortReason;
};
