#pragma once

#include <QString>

// One line waiting in the log thread's queue.
struct LogLineData
{
    int level = 0;
    QString source;
    QString text;
};
