/*
 * Keeps run, HTTP and performance records in three lists. Each add also grows a running length
 * estimate, and clear() resets it to EmptyLength. toPayload() joins and encodes each list, then
 * signs only the run text.
 */
#include "CMonitorBatch.h"

#include "CMonitorPayload.h"

void CMonitorBatch::addRun(const CMonitorRunData &record)
{
    m_runRecords.append(record);
    grow(record.toText());
}

void CMonitorBatch::addHttp(const HttpMonitorData &record)
{
    m_httpRecords.append(record);
    grow(record.toText());
}

void CMonitorBatch::addPerf(const CMonitorPerfData &record)
{
    m_perfRecords.append(record);
    grow(record.toText());
}

void CMonitorBatch::clear()
{
    m_runRecords.clear();
    m_httpRecords.clear();
    m_perfRecords.clear();
    m_length = EmptyLength;
}

QString CMonitorBatch::toPayload() const
{
    const QString runText = CMonitorPayload::joinRecords(m_runRecords);
    return QLatin1String("run_data=") + CMonitorPayload::encode(runText)
        + QLatin1String("&http_data=") + CMonitorPayload::encode(CMonitorPayload::joinRecords(m_httpRecords))
        + QLatin1String("&perf_data=") + CMonitorPayload::encode(CMonitorPayload::joinRecords(m_perfRecords))
        + QLatin1String("&sign=") + CMonitorPayload::signature(runText);
}

void CMonitorBatch::grow(const QString &recordText)
{
    // Each record counts as its own text plus the "#@#" separator, encoded by itself. The lists
    // are not encoded again to update the estimate.
    m_length += CMonitorPayload::encode(recordText + QLatin1String("#@#")).size();
}
