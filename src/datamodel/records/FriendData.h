#pragma once

#include "RecordMember.h"
#include "UserBaseData.h"

#include <QMetaType>
#include <QString>

// One contact of the friend list, as the friend table stores it and as it is
// handed between the main program and the plug-ins.
class FriendData : public UserBaseData
{
public:
    FriendData() = default;
    // A contact of the user's own friend list.
    explicit FriendData(const UserBaseData &base);
    // An otherwise empty record, mostly to look a contact up by its jid.
    explicit FriendData(const QString &contactJid);
    // The base part by its copy rule, the own members unchanged.
    FriendData(const FriendData &other);
    FriendData &operator=(const FriendData &other) = default;
    ~FriendData() = default;

    // Contacts are the same contact when their jids are.
    bool operator==(const FriendData &other) const { return jid == other.jid; }
    bool operator!=(const FriendData &other) const { return !(*this == other); }

    // The remark name, else the nick name, else the employee number, else the jid.
    QString getShowName() const;

    bool isMyFriend() const { return ismyfriend; }
    bool isOutsideFriend() const { return isoutsidefriend; }

    RECORD_MEMBER(QString, groupName, GroupName)
    RECORD_MEMBER(QString, groupid, GroupId)
    RECORD_MEMBER(int, spareInt, SpareInt)
    RECORD_MEMBER(QString, spareText1, SpareText1)
    RECORD_MEMBER(QString, spareText2, SpareText2)
    RECORD_MEMBER(bool, spareFlag1, SpareFlag1)
    RECORD_MEMBER_SETTER(bool, ismyfriend, IsMyFriend)
    RECORD_MEMBER(bool, spareFlag2, SpareFlag2)
    // The contact belongs to another enterprise.
    RECORD_MEMBER_SETTER(bool, isoutsidefriend, IsOutsideFriend)
    // The user's own friend group that holds the contact, and its id.
    RECORD_MEMBER(QString, friendGroupName, FriendGroupName)
    RECORD_MEMBER(QString, extension1, Extension1)
    RECORD_MEMBER(bool, spareFlag3, SpareFlag3, true)
};

Q_DECLARE_METATYPE(FriendData)
