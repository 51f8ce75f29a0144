#pragma once

#include "CMonitorCustomData.h"

#include <QList>
#include <QString>

// Custom records waiting for the next custom upload.
class CMonitorCustomBatch
{
public:
    void add(const CMonitorCustomData &record) { m_records.append(record); }
    bool isEmpty() const { return m_records.isEmpty(); }
    int count() const { return m_records.size(); }
    void clear() { m_records.clear(); }

    // "custom_data=" and the encoded list, "&sign=" and its signature.
    QString toPayload() const;

private:
    QList<CMonitorCustomData> m_records;
};
