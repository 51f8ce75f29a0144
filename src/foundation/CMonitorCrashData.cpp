/*
 * Holds two texts that become one "|"-joined line, signed under "crash_data" by
 * CMonitorPayload::signedPart.
 */
#include "CMonitorCrashData.h"

#include "CMonitorPayload.h"

CMonitorCrashData::CMonitorCrashData(const QString &firstText, const QString &secondText)
    : m_firstText(firstText)
    , m_secondText(secondText)
{
}

void CMonitorCrashData::clear()
{
    m_firstText.clear();
    m_secondText.clear();
}

QString CMonitorCrashData::toText() const
{
    return m_firstText + QLatin1Char('|') + m_secondText;
}

QString CMonitorCrashData::toPayload() const
{
    return CMonitorPayload::signedPart(QStringLiteral("crash_data"), toText());
}
