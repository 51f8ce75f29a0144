#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// A row of the table servicenumber (service accounts), in the column order
// of its SELECT; column names in comments where they differ.
class DBServiceData
{
public:
    RECORD_MEMBER(QString, serviceCode, ServiceCode) // servicecode
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(QString, description, Description)
    RECORD_MEMBER(QString, serviceIcon, ServiceIcon) // serviceicon
    RECORD_MEMBER(int, subType, SubType, 0) // subtype
    RECORD_MEMBER(bool, isBindApp, IsBindApp, false) // isbindapp
    RECORD_MEMBER(bool, isSub, IsSub, false) // issub
    RECORD_MEMBER(bool, isInteractive, IsInteractive, false)
    RECORD_MEMBER(QString, menu, Menu)
    RECORD_MEMBER(QString, subject, Subject)
    RECORD_MEMBER(QString, contactWay, ContactWay)
    RECORD_MEMBER(bool, isFold, IsFold, false)
    RECORD_MEMBER(QString, channelId, ChannelId)
    RECORD_MEMBER(QString, version, Version, QStringLiteral("-1"))
    // The pinyin of the name.
    RECORD_MEMBER(QString, namePY, NamePY)
    RECORD_MEMBER(bool, isOpenWaterMark, IsOpenWaterMark, false)
};

Q_DECLARE_METATYPE(DBServiceData)
