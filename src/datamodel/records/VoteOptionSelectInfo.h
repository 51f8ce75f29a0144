#pragma once

#include "RecordMember.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One user who chose an option of a vote, as the voters list shows them.
class VoteOptionSelectInfo
{
public:
    RECORD_MEMBER(QString, userId, UserId)
    // The storage object id of the voter's head picture.
    RECORD_MEMBER(QString, objectId, ObjectId)
    RECORD_MEMBER(QString, userName, UserName)
    // When the choice was made, milliseconds since the epoch.
    RECORD_MEMBER(qint64, subTime, SubTime, 0)
};

Q_DECLARE_METATYPE(VoteOptionSelectInfo)
