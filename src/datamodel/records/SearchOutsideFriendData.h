#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// One user found outside the company. Members named spare... are kept for
// the plug-ins that share the layout.
class SearchOutsideFriendData
{
public:
    // Keeps the photo name and derives the local head picture from it.
    void setHeadImage(const QString &name);

    RECORD_MEMBER(QString, spareText1, SpareText1)
    RECORD_MEMBER(QString, userId, UserId)
    RECORD_MEMBER(QString, nickName, NickName)
    RECORD_MEMBER_GETTER(QString, photoName, PhotoName)
    RECORD_MEMBER_GETTER(QString, localHeadPath, LocalHeadPath)
    RECORD_MEMBER(QString, companyName, CompanyName)
    RECORD_MEMBER(QString, spareText2, SpareText2)
    RECORD_MEMBER(bool, hasSendAddRequest, HasSendAddRequest, false)
    RECORD_MEMBER(int, authType, AuthType, 0)
};

Q_DECLARE_METATYPE(SearchOutsideFriendData)
