#pragma once

#include "CMonitorBatch.h"
#include "CMonitorCrashData.h"
#include "CMonitorCustomBatch.h"
#include "CMonitorCustomData.h"
#include "CMonitorSystemData.h"
#include "CMonitorUploadItem.h"

#include <QMap>
#include <QObject>
#include <QString>

class QTimer;

// The process's monitor logger. It collects HTTP, run and performance
// records into a batch and custom records into a list of their own, sends
// them signed behind the system record when a limit is reached (or at once
// for errors and crashes), sends its uploads one after another, keeps
// failed uploads in the failed-upload file and sends them again after a
// later success. Callers reach it through CMonitorLogApi; GUI thread only.
class CMonitorLogger : public QObject
{
    Q_OBJECT

public:
    static constexpr int BatchRecordLimit = 30;
    static constexpr int BatchLengthLimit = 20000;
    static constexpr int CustomRecordLimit = 30;
    // Failures after which a retried upload is given up.
    static constexpr int RetryLimit = 3;

    explicit CMonitorLogger(QObject *parent = nullptr);
    ~CMonitorLogger() override;

    void setSecondSystemText(const QString &text);
    // The start-up time stamp; the system record carries it as its second text.
    void setTimeStamp(const QString &timeStamp);
    void setSN(const QString &sn);
    QString getSN() const { return m_sn; }
    void setQueueFolderName(const QString &name) { m_queueFolderName = name; }
    QString getQueueFolderName() const { return m_queueFolderName; }
    void setSecondRunText(const QString &text) { m_secondRunText = text; }
    void setExitTime(const QString &time) { m_exitTime = time; }
    // Records that arrive while collection is off are dropped; uploads
    // already asked for still go out.
    void setEnabled(bool enabled) { m_enabled = enabled; }
    bool isEnabled() const { return m_enabled; }
    // How long one upload may take; HttpMonitorLog::DefaultTimeoutMs unless set.
    void setUploadTimeoutMs(int milliseconds) { m_uploadTimeoutMs = milliseconds; }

    void addRunLog(const CMonitorRunData &record);
    void addHttpLog(const HttpMonitorData &record);
    void addPerfLog(const CMonitorPerfData &record);
    void addCustomLog(const CMonitorCustomData &record);
    void addCrashLog(const CMonitorCrashData &record);

    void uploadSystemData();
    void uploadBatch(bool asynchronous);
    void uploadCrash(bool asynchronous);
    void uploadCustom(bool asynchronous);
    // Adds a run sample and sends the batch and any custom records, each
    // synchronously (up to the upload time-out each).
    void flushAll();
    void sendUpload(CMonitorUploadItem item);

    // The failed-upload file of this logger's queue folder.
    void appendFailedUpload(const CMonitorUploadItem &item);
    void removeFailedUpload(const CMonitorUploadItem &item);
    void loadFailedUploads();

    // The "biz"/"HttpCustom" record that reports an HTTP error at once.
    CMonitorCustomData makeHttpCustomRecord(const HttpMonitorData &record) const;

    // State, for diagnostics and tests.
    const CMonitorSystemData &getSystemData() const { return m_systemData; }
    int getBatchCount() const { return m_batchCount; }
    int getBatchLength() const { return m_batch.length(); }
    int getCustomCount() const { return m_customCount; }
    // Asynchronous uploads not yet answered.
    int getQueuedUploadCount() const { return m_uploadQueue.size(); }
    // Failed uploads waiting to be sent again.
    int getRetryCount() const { return m_retryMap.size(); }
    // Uploads sent and not yet answered, queued or retried.
    int getUploadsInFlight() const;

public slots:
    void slot_runTimeout();

private slots:
    void slot_uploadLogFinished(quint64 uploadId, bool bSuccess, const QString &strDataSign);

private:
    void initSystemData();
    bool isErrorRecord(const HttpMonitorData &record) const;
    CMonitorUploadItem makeItem(const QString &url, const QString &part, bool asynchronous) const;
    void startUpload(CMonitorUploadItem &item);
    void startNextQueued();
    void startNextRetry();
    void takeFailedFromQueue(CMonitorUploadItem item);
    void settleRetry(quint64 uploadId, bool success);

    CMonitorBatch m_batch;
    CMonitorCrashData m_crash;
    CMonitorCustomBatch m_customBatch;
    CMonitorSystemData m_systemData;
    int m_batchCount = 0;
    int m_customCount = 0;
    QString m_secondRunText;
    QString m_exitTime;
    QString m_sn;
    QString m_queueFolderName;
    QTimer *m_runTimer;
    bool m_enabled = true;
    // Keyed by upload id, so the oldest upload comes first and uploads that
    // share a sign stay apart.
    QMap<quint64, CMonitorUploadItem> m_uploadQueue;
    QMap<quint64, CMonitorUploadItem> m_retryMap;
    bool m_failedUploadsRead = false;
    quint64 m_nextUploadId = 1;
    int m_uploadTimeoutMs;
};
