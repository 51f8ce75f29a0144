#pragma once

#include "RecordMember.h"

#include <QString>

// One acknowledgement of an urgent message.
class DingAckData
{
public:
    RECORD_MEMBER(QString, userId, UserId)
    // Orders the acknowledged users; stored as "0" when empty.
    RECORD_MEMBER(QString, orderKey, OrderKey)
};
