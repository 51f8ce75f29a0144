#pragma once

#include "RecordMember.h"

#include <QDateTime>
#include <QString>

// A group of values of a chat message that only the chat plug-ins fill and
// read; the record carries it unchanged.
class MessageAuxData
{
public:
    RECORD_MEMBER(QString, firstText, FirstText)
    RECORD_MEMBER(QString, secondText, SecondText)
    RECORD_MEMBER(qint64, longNumber, LongNumber)
    RECORD_MEMBER(QDateTime, dateTime, DateTime)
    RECORD_MEMBER(QString, thirdText, ThirdText)
    RECORD_MEMBER(QString, fourthText, FourthText)
    RECORD_MEMBER(int, firstNumber, FirstNumber)
    RECORD_MEMBER(int, secondNumber, SecondNumber)
    RECORD_MEMBER(QString, fifthText, FifthText)
    RECORD_MEMBER(QString, sixthText, SixthText)
};
