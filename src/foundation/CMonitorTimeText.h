#pragma once

#include <QDateTime>
#include <QString>

// Time stamps of the monitor log: local time as "yyyyMMddhhmmsszzz", 17
// digits without separators, the form the monitoring host parses.
class CMonitorTimeText
{
public:
    static QString now();
    static QString fromDateTime(const QDateTime &time);
};
