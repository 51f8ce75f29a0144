#pragma once

#include "RecordMember.h"

#include <QString>

// One row of the search of urgent messages by sender.
class DingSenderCountData
{
public:
    RECORD_MEMBER(int, count, Count, 0)
    RECORD_MEMBER(QString, createrJid, CreaterJid)
};
