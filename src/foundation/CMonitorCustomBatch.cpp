#include "CMonitorCustomBatch.h"

#include "CMonitorPayload.h"

QString CMonitorCustomBatch::toPayload() const
{
    // Joins all records into one text and signs it under "custom_data".
    return CMonitorPayload::signedPart(QStringLiteral("custom_data"),
                                       CMonitorPayload::joinRecords(m_records));
}
