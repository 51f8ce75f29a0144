#pragma once

#include "CMonitorPerfData.h"
#include "CMonitorRunData.h"
#include "HttpMonitorData.h"

#include <QList>
#include <QString>

// Run, HTTP and performance records waiting for the next batch upload, with
// a running estimate of the payload's encoded size, so the logger can test
// its size limit without building the payload.
class CMonitorBatch
{
public:
    // The estimate of an empty batch.
    static constexpr int EmptyLength = 69;

    void addRun(const CMonitorRunData &record);
    void addHttp(const HttpMonitorData &record);
    void addPerf(const CMonitorPerfData &record);

    int length() const { return m_length; }
    int count() const { return m_runRecords.size() + m_httpRecords.size() + m_perfRecords.size(); }
    void clear();

    // "run_data=", "http_data=" and "perf_data=" with their encoded lists and
    // "sign=" with the signature of the run list alone.
    QString toPayload() const;

private:
    void grow(const QString &recordText);

    QList<CMonitorRunData> m_runRecords;
    QList<HttpMonitorData> m_httpRecords;
    QList<CMonitorPerfData> m_perfRecords;
    int m_length = EmptyLength;
};
