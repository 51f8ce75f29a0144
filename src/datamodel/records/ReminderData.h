#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// One reminder the server lists for the user: a colleague's birthday, a work
// anniversary or an event. The texts keep the server's values as they came,
// numbers included, in their decimal form.
class ReminderData
{
public:
    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, type, Type)
    RECORD_MEMBER(QString, objectId, ObjectId)
    RECORD_MEMBER(QString, url, Url)
    RECORD_MEMBER(int, hireYears, HireYears)
    RECORD_MEMBER(QString, currentTime, CurrentTime)
    RECORD_MEMBER(QString, userName, UserName)
    RECORD_MEMBER(QString, content, Content)
};

Q_DECLARE_METATYPE(ReminderData)
