/*
 * Stamps each new record with the current time and flattens it into one pipe-separated line.
 */
#include "HttpMonitorData.h"

#include "CMonitorTimeText.h"

#include <QStringList>

HttpMonitorData::HttpMonitorData()
    : m_beginTime(CMonitorTimeText::now())
{
}

void HttpMonitorData::clearError()
{
    m_errorString.clear();
    m_errorCode.clear();
}

QString HttpMonitorData::toText() const
{
    // Nine texts always give eight separators, so a record holding only a begin time "t" becomes
    // "t||||||||".
    return QStringList { m_beginTime, m_url, m_reserved, m_statusCode, m_endTime,
                         m_length, m_replySize, m_errorString, m_errorCode }
        .join(QLatin1Char('|'));
}
