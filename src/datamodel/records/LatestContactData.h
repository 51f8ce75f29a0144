#pragma once

#include "RecordMember.h"
#include "ServerMessageData.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One entry of the recent-contact list, with the last message of its
// session. Only the entry's id and the message are known to this program;
// the other members are kept for the plug-ins that share the layout.
class LatestContactData
{
public:
    RECORD_MEMBER(QString, entryId, EntryId)
    RECORD_MEMBER(QString, spareText1, SpareText1)
    RECORD_MEMBER(qint64, spareNumber1, SpareNumber1)
    RECORD_MEMBER(ServerMessageData, serverMessage, ServerMessage)
    RECORD_MEMBER(qint64, spareNumber2, SpareNumber2)
    RECORD_MEMBER(qint64, spareNumber3, SpareNumber3)
    RECORD_MEMBER(QString, spareText2, SpareText2)
    RECORD_MEMBER(QString, spareText3, SpareText3)
    RECORD_MEMBER(QString, spareText4, SpareText4)
    RECORD_MEMBER(qint64, spareNumber4, SpareNumber4)
    RECORD_MEMBER(qint64, spareNumber5, SpareNumber5)
    RECORD_MEMBER(QString, spareText5, SpareText5)
    RECORD_MEMBER(bool, spareFlag1, SpareFlag1)
    RECORD_MEMBER(QString, spareText6, SpareText6)
    RECORD_MEMBER(bool, spareFlag2, SpareFlag2)

public:
    // Entries are the same when their ids are, exactly and case-sensitively.
    bool operator==(const LatestContactData &other) const { return entryId == other.entryId; }
    bool operator!=(const LatestContactData &other) const { return !(*this == other); }
};

// Lists of entries travel by value; the entry itself has no meta-type name.
Q_DECLARE_METATYPE(QList<LatestContactData>)
