#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// One entry of a roster group.
class GroupData
{
public:
    RECORD_MEMBER(QString, nickName, NickName)
    RECORD_MEMBER(QString, userId, UserId)
    // Kept for the plug-ins that share the layout.
    RECORD_MEMBER(int, spareNumber, SpareNumber, 0)
};

Q_DECLARE_METATYPE(GroupData)
