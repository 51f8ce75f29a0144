#include "CMonitorTimeText.h"

QString CMonitorTimeText::now()
{
    return fromDateTime(QDateTime::currentDateTime());
}

QString CMonitorTimeText::fromDateTime(const QDateTime &time)
{
    return time.toString(QStringLiteral("yyyyMMddhhmmsszzz"));
}
