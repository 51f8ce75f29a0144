#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// One option of a vote, as the vote window and the vote API hold it.
class VoteOptionData
{
public:
    RECORD_MEMBER(QString, title, Title)
    // The storage object id of the option's picture; empty without one.
    RECORD_MEMBER(QString, objectId, ObjectId)
    RECORD_MEMBER(QString, optionId, OptionId)
    RECORD_MEMBER(int, selectNum, SelectNum, 0)
    RECORD_MEMBER(QString, totalPercentage, TotalPercentage)
    RECORD_MEMBER(bool, optionSelect, OptionSelect, false)
};

Q_DECLARE_METATYPE(VoteOptionData)
