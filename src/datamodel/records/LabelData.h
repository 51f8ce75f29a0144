#pragma once

#include "RecordMember.h"

#include <QMap>
#include <QMetaType>
#include <QString>
#include <QStringList>

// Label groups by name.
using LabelGroups = QMap<QString, QStringList>;

// A user label as the profile client hands it on after adding it. Members
// named spare... are kept for the plug-ins that share the layout.
class LabelData
{
public:
    RECORD_MEMBER(QString, spareText1, SpareText1)
    RECORD_MEMBER(QString, spareText2, SpareText2)
    RECORD_MEMBER(QString, spareText3, SpareText3)
    RECORD_MEMBER(QString, spareText4, SpareText4)
    // The user the label was added for.
    RECORD_MEMBER(QString, userId, UserId)
    RECORD_MEMBER(QString, spareText6, SpareText6)
    RECORD_MEMBER(QString, spareText7, SpareText7)
    RECORD_MEMBER(QStringList, spareList, SpareList)
    RECORD_MEMBER(LabelGroups, spareMap, SpareMap)
    RECORD_MEMBER(QString, spareText8, SpareText8)
};

Q_DECLARE_METATYPE(LabelData)
