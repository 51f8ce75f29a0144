#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

// One finished voice conference as the conference windows list it and the
// local database keeps it.
class ConfInfoData
{
public:
    // The engine's id of the conference; the key of its stored row.
    RECORD_MEMBER(QString, confId, ConfID)
    // The creator: the user when they started it, otherwise the inviter.
    RECORD_MEMBER(QString, creatUserId, CreatUserID)
    // Local time, "yyyy-MM-dd hh:mm:ss".
    RECORD_MEMBER(QString, creatTime, CreatTime)
    // Whole seconds from connection to end, as decimal text; "0" when it
    // never connected.
    RECORD_MEMBER(QString, callTime, CallTime)
    RECORD_MEMBER(QStringList, memberList, MemberList)
    // A record nobody has filled in yet counts as never connected.
    RECORD_MEMBER(bool, isConnect, IsConnect, false)

    // The duration the call time shows: hours, minutes and seconds that are
    // not zero; empty for 0 or for a stored text that is not a number.
    QString callDurationText() const;
};

Q_DECLARE_METATYPE(ConfInfoData)
