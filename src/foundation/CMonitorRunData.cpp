/*
 * Joins the seven run texts in fixed order with "|"; the unset fourth stays empty in its place.
 */
#include "CMonitorRunData.h"

#include <QStringList>

QString CMonitorRunData::toText() const
{
    return QStringList { m_sampleTime, m_secondRunText, m_exitTime, m_reserved,
                         m_cpuUsage, m_totalMemoryKb, m_processMemoryKb }
        .join(QLatin1Char('|'));
}
