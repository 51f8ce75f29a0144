#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// A small group topic record; this program only copies it between the
// plug-ins that fill and read it.
class MucTopicInfoData
{
public:
    RECORD_MEMBER(QString, text1, Text1)
    RECORD_MEMBER(QString, text2, Text2)
    RECORD_MEMBER(QString, text3, Text3)
    RECORD_MEMBER(QString, text4, Text4)
    RECORD_MEMBER(int, number1, Number1, 0)
    RECORD_MEMBER(int, number2, Number2, 0)
};

Q_DECLARE_METATYPE(MucTopicInfoData)
