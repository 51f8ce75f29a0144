/*
 * Builds custom monitor records as text. Each field is kept as one "key:value:type" string with
 * the value percent-encoded, and toText lays out the whole record. The static begin and finish
 * bracket a measured event on one record. Begin stamps the record and starts the clock. Finish
 * appends the end time and the elapsed milliseconds, passes the record to the monitor front end
 * and empties its fields.
 */
#include "CMonitorCustomData.h"

#include "CMonitorLogApi.h"
#include "CMonitorLogger.h"
#include "CMonitorPayload.h"
#include "CMonitorTimeText.h"

#include <QDateTime>

void CMonitorCustomData::addField(const QString &key, const QString &value, const QString &type)
{
    m_fields.append(key + QLatin1Char(':') + CMonitorPayload::encode(value) + QLatin1Char(':')
                    + type);
}

void CMonitorCustomData::addNumberField(const QString &key, qint64 value, const QString &type)
{
    // The number becomes decimal text before encoding, so a value of 1500 under key "Length" is
    // stored as "Length:1500:D".
    addField(key, QString::number(value), type);
}

void CMonitorCustomData::startClock()
{
    m_startMs = QDateTime::currentMSecsSinceEpoch();
}

void CMonitorCustomData::begin(CMonitorCustomData &record, const QString &name,
                               const QString &kind)
{
    record.startClock();
    // One clock reading serves both the record's time stamp and its BeginTime field, so the two
    // always match.
    const QString now = CMonitorTimeText::now();
    record.setTimeStamp(now);
    record.setName(name);
    record.setKind(kind);
    record.addField(QStringLiteral("SN"), CMonitorLogApi::instance()->getLogger()->getSN(),
                    QStringLiteral("S"));
    record.addField(QStringLiteral("BeginTime"), now, QStringLiteral("T"));
}

void CMonitorCustomData::finish(CMonitorCustomData &record)
{
    record.addField(QStringLiteral("EndTime"), CMonitorTimeText::now(), QStringLiteral("T"));
    // Length is the wall-clock difference from startClock; for example, a start at 1000 ms and a
    // finish at 1250 ms give 250.
    record.addNumberField(QStringLiteral("Length"),
                          QDateTime::currentMSecsSinceEpoch() - record.startMs(),
                          QStringLiteral("D"));
    CMonitorLogApi::instance()->addCustomLog(record);
    record.clearFields();
}

QString CMonitorCustomData::toText() const
{
    return QStringList { m_timeStamp, m_name, m_kind, m_fields.join(QStringLiteral("#$#")) }
        .join(QLatin1Char('|'));
}
