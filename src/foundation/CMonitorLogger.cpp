/*
 * Collects monitor records and turns them into signed HTTP uploads. HTTP, run and performance
 * records share one batch, and custom records have a batch of their own. Each add counts toward a
 * limit that triggers an asynchronous upload, and flushAll sends what is left synchronously.
 * Asynchronous uploads wait in a queue keyed by a rising id and go out one at a time. A failed one
 * moves to the retry map and the failed-upload file. On success, stored failures are loaded once
 * and the next retry starts, so retries run only while the server answers.
 */
#include "CMonitorLogger.h"

#include "CLogManger.h"
#include "CMonitorFailedUploadFile.h"
#include "CMonitorPayload.h"
#include "CMonitorSecretMask.h"
#include "CMonitorSystemProbe.h"
#include "CUrlInfo.h"
#include "HttpMonitorLog.h"

#include <QTimer>

#include <algorithm>

namespace {

// Non-numeric or empty text counts as below the threshold; with a threshold of 400, "404" gives
// true and "abc" gives false.
bool readsAsNumberFrom(const QString &text, int threshold)
{
    bool isNumber = false;
    const int value = text.toInt(&isNumber);
    return isNumber && value >= threshold;
}

bool isInFlight(const CMonitorUploadItem &item)
{
    return item.inFlight;
}

template <typename Items>
bool anyInFlight(const Items &items)
{
    // Iterating a QMap visits its values, so this checks the items themselves.
    return std::any_of(items.cbegin(), items.cend(), &isInFlight);
}

} // namespace

CMonitorLogger::CMonitorLogger(QObject *parent)
    : QObject(parent)
    , m_runTimer(new QTimer(this))
    , m_uploadTimeoutMs(HttpMonitorLog::DefaultTimeoutMs)
{
    // Filled once here; the SN and the second system text are added later through their setters.
    initSystemData();
    // Created and connected; whoever wants periodic run samples starts it.
    connect(m_runTimer, &QTimer::timeout, this, &CMonitorLogger::slot_runTimeout);
}

CMonitorLogger::~CMonitorLogger() = default;

void CMonitorLogger::initSystemData()
{
    m_systemData.setClientType(QStringLiteral("OrvaneIM_PC"));
    m_systemData.setDeviceClass(QStringLiteral("PC"));
    m_systemData.setManufacturer(QStringLiteral("制造商未知"));
    m_systemData.setOsName(CMonitorSystemProbe::getWindowsName());
    m_systemData.setHardwareType(QStringLiteral("硬件设备类型未知"));
    m_systemData.setIpAddress(CMonitorSystemProbe::getLocalIpAddress());
    m_systemData.setMacAddress(CMonitorSystemProbe::getMacAddress());
    m_systemData.setVersion(QStringLiteral("2016.07"));
}

void CMonitorLogger::setSecondSystemText(const QString &text)
{
    m_systemData.setSecondSystemText(text);
}

void CMonitorLogger::setTimeStamp(const QString &timeStamp)
{
    setSecondSystemText(timeStamp);
}

void CMonitorLogger::setSN(const QString &sn)
{
    m_sn = sn;
    m_systemData.setSN(sn);
}

void CMonitorLogger::addRunLog(const CMonitorRunData &record)
{
    if (!m_enabled)
        return;
    m_batch.addRun(record);
    // The count rises after the record is added, so the 30th record triggers the upload, which
    // resets the count to zero.
    if (++m_batchCount >= BatchRecordLimit)
        uploadBatch(true);
}

void CMonitorLogger::addPerfLog(const CMonitorPerfData &record)
{
    if (!m_enabled)
        return;
    m_batch.addPerf(record);
    if (++m_batchCount >= BatchRecordLimit)
        uploadBatch(true);
}

void CMonitorLogger::addCustomLog(const CMonitorCustomData &record)
{
    if (!m_enabled)
        return;
    // The record is stored as CMonitorSecretMask::maskRecord returns it, not as passed in.
    m_customBatch.add(CMonitorSecretMask::maskRecord(record));
    if (++m_customCount >= CustomRecordLimit)
        uploadCustom(true);
}

void CMonitorLogger::addCrashLog(const CMonitorCrashData &record)
{
    if (!m_enabled)
        return;
    // Only one crash record is held; a new one replaces any earlier one and is sent at once.
    m_crash = record;
    uploadCrash(true);
}

void CMonitorLogger::addHttpLog(const HttpMonitorData &record)
{
    if (!m_enabled)
        return;
    const HttpMonitorData masked = CMonitorSecretMask::maskRecord(record);
    m_batch.addHttp(masked);
    // Either limit sends the batch: 30 records, or a total length of 20000 or more once this
    // record is in.
    if (++m_batchCount >= BatchRecordLimit || m_batch.length() >= BatchLengthLimit) {
        // The record leaves with the batch; it needs no error record of its own.
        uploadBatch(true);
        return;
    }
    if (!isErrorRecord(masked))
        return;
    // An error is reported twice, as a custom record and inside the HTTP batch, and both go out
    // now instead of at their limits.
    addCustomLog(makeHttpCustomRecord(masked));
    uploadCustom(true);
    uploadBatch(true);
}

bool CMonitorLogger::isErrorRecord(const HttpMonitorData &record) const
{
    // A response counts as an error when its status code reads as 400 or above, or when an error
    // code or a response code is present.
    return readsAsNumberFrom(record.getStatusCode(), 400) || !record.getErrorCode().isEmpty()
        || !record.getResCode().isEmpty();
}

CMonitorCustomData CMonitorLogger::makeHttpCustomRecord(const HttpMonitorData &record) const
{
    const QString text = QStringLiteral("S");
    CMonitorCustomData custom;
    custom.setTimeStamp(record.getBeginTime());
    custom.setName(QStringLiteral("biz"));
    custom.setKind(QStringLiteral("HttpCustom"));
    custom.addField(QStringLiteral("SN"), m_sn, text);
    custom.addField(QStringLiteral("Url"), record.getUrl(), text);
    custom.addField(QStringLiteral("BeginTime"), record.getBeginTime(), QStringLiteral("T"));
    custom.addField(QStringLiteral("Length"), record.getLength(), QStringLiteral("D"));
    custom.addField(QStringLiteral("StatusCode"), record.getStatusCode(), QStringLiteral("D"));
    custom.addField(QStringLiteral("RequestBody"), record.getRequestBody(), text);
    // A status of 400 or above, or an error code, takes precedence; a response code alone is
    // reported with ResCode and ErrorString instead.
    if (readsAsNumberFrom(record.getStatusCode(), 400) || !record.getErrorCode().isEmpty()) {
        custom.addField(QStringLiteral("ErrorCode"), record.getErrorCode(), text);
        custom.addField(QStringLiteral("ErrorInfo"), record.getErrorString(), text);
    } else if (!record.getResCode().isEmpty()) {
        custom.addField(QStringLiteral("ResCode"), record.getResCode(), text);
        custom.addField(QStringLiteral("ErrorString"), record.getErrorString(), text);
    }
    return custom;
}

CMonitorUploadItem CMonitorLogger::makeItem(const QString &url, const QString &part,
                                            bool asynchronous) const
{
    CMonitorUploadItem item;
    item.url = url;
    // The encoded system record travels ahead of every part. The sign, however, is the text after
    // the last "sign=" in the part alone.
    item.body = QLatin1String("sys_data=") + CMonitorPayload::encode(m_systemData.toText())
        + QLatin1Char('&') + part;
    item.asynchronous = asynchronous;
    item.sign = CMonitorPayload::signOf(part);
    return item;
}

void CMonitorLogger::uploadSystemData()
{
    CMonitorUploadItem item;
    item.url = CUrlInfo::getMonitorSamplingUrl();
    // Here the system record is itself the signed part, so the sign covers the system text.
    item.body = CMonitorPayload::signedPart(QStringLiteral("sys_data"), m_systemData.toText());
    item.asynchronous = true;
    item.sign = CMonitorPayload::signOf(item.body);
    sendUpload(item);
}

// Each upload empties its records before sending: a synchronous upload runs
// a local event loop, and records added meanwhile belong to the next upload.
void CMonitorLogger::uploadBatch(bool asynchronous)
{
    const CMonitorUploadItem item =
        makeItem(CUrlInfo::getMonitorPerfUrl(), m_batch.toPayload(), asynchronous);
    m_batchCount = 0;
    m_batch.clear();
    sendUpload(item);
}

void CMonitorLogger::uploadCrash(bool asynchronous)
{
    const CMonitorUploadItem item =
        makeItem(CUrlInfo::getMonitorCrashUrl(), m_crash.toPayload(), asynchronous);
    m_crash.clear();
    sendUpload(item);
}

void CMonitorLogger::uploadCustom(bool asynchronous)
{
    const CMonitorUploadItem item =
        makeItem(CUrlInfo::getMonitorCustomUrl(), m_customBatch.toPayload(), asynchronous);
    m_customCount = 0;
    m_customBatch.clear();
    sendUpload(item);
}

void CMonitorLogger::flushAll()
{
    addRunLog(CMonitorSystemProbe::makeRunRecord(m_secondRunText, m_exitTime));
    // The batch is sent even when empty, while custom records go out only when there are some.
    uploadBatch(false);
    if (!m_customBatch.isEmpty())
        uploadCustom(false);
}

int CMonitorLogger::getUploadsInFlight() const
{
    return int(std::count_if(m_uploadQueue.cbegin(), m_uploadQueue.cend(), &isInFlight)
               + std::count_if(m_retryMap.cbegin(), m_retryMap.cend(), &isInFlight));
}

void CMonitorLogger::slot_runTimeout()
{
    if (m_enabled)
        addRunLog(CMonitorSystemProbe::makeRunRecord(m_secondRunText, m_exitTime));
}

void CMonitorLogger::sendUpload(CMonitorUploadItem item)
{
    // A synchronous upload gets no id and no queue entry, and its finish signal is not connected,
    // so its outcome never reaches slot_uploadLogFinished.
    if (!item.asynchronous) {
        // Not followed up: the caller waits for it and a failure is not kept.
        auto *upload = new HttpMonitorLog;
        upload->setTimeoutMs(m_uploadTimeoutMs);
        upload->upload(item.url, item.body, item.sign, false);
        return;
    }
    // Ids only grow, so the QMap's key order is arrival order and first() is the oldest upload.
    item.id = m_nextUploadId++;
    item.inFlight = false;
    item.failures = 0;
    m_uploadQueue.insert(item.id, item);
    startNextQueued();
}

void CMonitorLogger::startUpload(CMonitorUploadItem &item)
{
    item.inFlight = true;
    auto *upload = new HttpMonitorLog;
    upload->setTimeoutMs(m_uploadTimeoutMs);
    connect(upload, &HttpMonitorLog::signal_uploadFinished, this,
            [this, id = item.id](bool bSuccess, const QString &strSign) {
                slot_uploadLogFinished(id, bSuccess, strSign);
            });
    upload->upload(item.url, item.body, item.sign, true);
}

// One queued upload at a time, oldest first.
void CMonitorLogger::startNextQueued()
{
    // Nothing starts while a queued upload is in flight, so a call made while one runs does
    // nothing.
    if (!m_uploadQueue.isEmpty() && !anyInFlight(m_uploadQueue))
        startUpload(m_uploadQueue.first());
}

// One retried upload at a time, oldest first.
void CMonitorLogger::startNextRetry()
{
    if (!m_retryMap.isEmpty() && !anyInFlight(m_retryMap))
        startUpload(m_retryMap.first());
}

void CMonitorLogger::slot_uploadLogFinished(quint64 uploadId, bool bSuccess,
                                            const QString &strDataSign)
{
    LOG_INFO << "Enter CMonitorLogger::slot_uploadLogFinished: bSuccess =" << (bSuccess ? 1 : 0)
             << " strDataSign::" << strDataSign;
    // The id tells which map the upload came from; an id found in neither map is ignored.
    if (m_uploadQueue.contains(uploadId)) {
        const CMonitorUploadItem item = m_uploadQueue.take(uploadId);
        // A failed queued upload leaves the queue and becomes a retry.
        if (!bSuccess)
            takeFailedFromQueue(item);
    } else if (m_retryMap.contains(uploadId)) {
        settleRetry(uploadId, bSuccess);
    }
    // Stored failures are read only on the first success, and retries start only after a success,
    // so a retry waits until the server answers again.
    if (bSuccess) {
        if (!m_failedUploadsRead)
            loadFailedUploads();
        startNextRetry();
    }
    // This runs after every finish, failed or not, so one failure does not stall the queue.
    startNextQueued();
    LOG_INFO << "Leave CMonitorLogger::slot_uploadLogFinished:";
}

void CMonitorLogger::takeFailedFromQueue(CMonitorUploadItem item)
{
    // An upload that is already waiting for retry is neither added again nor written to the file
    // twice.
    const bool known = std::any_of(m_retryMap.cbegin(), m_retryMap.cend(),
                                   [&item](const CMonitorUploadItem &waiting) {
                                       return waiting.isSameUpload(item);
                                   });
    if (known)
        return;
    item.inFlight = false;
    item.failures = 0;
    m_retryMap.insert(item.id, item);
    appendFailedUpload(item);
}

void CMonitorLogger::settleRetry(quint64 uploadId, bool success)
{
    CMonitorUploadItem &item = m_retryMap[uploadId];
    item.inFlight = false;
    // Failures count up: 0 to 1 and 1 to 2 keep the item, and 2 to 3 reaches RetryLimit and gives
    // it up. A success removes it at once.
    if (!success && ++item.failures < RetryLimit)
        return;
    if (!success)
        LOG_WARN << "CMonitorLogger::settleRetry, upload given up, sign=" << item.sign;
    // Given up or delivered, the entry leaves both the file and the map.
    removeFailedUpload(item);
    m_retryMap.remove(uploadId);
}

void CMonitorLogger::appendFailedUpload(const CMonitorUploadItem &item)
{
    // A fresh file object is made on each call, so the queue folder name at that moment picks the
    // file.
    CMonitorFailedUploadFile(m_queueFolderName).append(item);
}

void CMonitorLogger::removeFailedUpload(const CMonitorUploadItem &item)
{
    CMonitorFailedUploadFile(m_queueFolderName).remove(item);
}

void CMonitorLogger::loadFailedUploads()
{
    // The flag is set first, so a later success does not read the file again, even when this read
    // finds nothing.
    m_failedUploadsRead = true;
    const QList<CMonitorUploadItem> stored = CMonitorFailedUploadFile(m_queueFolderName).load();
    for (CMonitorUploadItem item : stored) {
        auto same = std::find_if(m_retryMap.begin(), m_retryMap.end(),
                                 [&item](const CMonitorUploadItem &waiting) {
                                     return waiting.isSameUpload(item);
                                 });
        if (same != m_retryMap.end()) {
            // A later entry of the same upload wins, as long as it is not on its way.
            if (!same->inFlight) {
                same->url = item.url;
                same->asynchronous = item.asynchronous;
            }
            continue;
        }
        // Stored items get new ids above every current one, so they line up behind the retries
        // already waiting.
        item.id = m_nextUploadId++;
        m_retryMap.insert(item.id, item);
    }
}
