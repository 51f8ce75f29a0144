#pragma once

#include "GroupData.h"
#include "RecordMember.h"

#include <QList>
#include <QMetaType>
#include <QString>

// One roster group with its entries.
class CRosterInfoData
{
public:
    RECORD_MEMBER(QString, groupId, GroupId)
    // As the service counts it; not checked against items.
    RECORD_MEMBER(int, itemCount, ItemCount, 0)
    RECORD_MEMBER(QString, groupName, GroupName)
    RECORD_MEMBER(QList<GroupData>, items, Items)
};

using GroupInfoList = QList<CRosterInfoData>;

Q_DECLARE_METATYPE(CRosterInfoData)
