#pragma once

#include "RecordMember.h"

#include <QString>
#include <QStringList>

// Another group of values of a chat message that only the chat plug-ins
// fill and read; the record carries it unchanged.
class MessageExtraData
{
public:
    RECORD_MEMBER(QString, firstText, FirstText)
    RECORD_MEMBER(QStringList, firstList, FirstList)
    RECORD_MEMBER(QStringList, secondList, SecondList)
    RECORD_MEMBER(QString, lastText, LastText)
};
