/*
 * Builds friend-list contacts from a user record or from a jid alone, copies them, and picks the
 * name to show, falling back through the remark name, the card's nick name, the employee number
 * and the jid.
 */
#include "FriendData.h"

#include "RecordMetaType.h"

#include <QList>

REGISTER_RECORD_METATYPE("FriendData", FriendData)
REGISTER_RECORD_METATYPE("QList<FriendData>", QList<FriendData>)

FriendData::FriendData(const UserBaseData &base)
    : UserBaseData(base),
      ismyfriend(true),
      spareFlag3(true)
{
}

FriendData::FriendData(const QString &contactJid)
{
    // Only the jid is set, which is all that operator== compares.
    jid = contactJid;
}

FriendData::FriendData(const FriendData &other)
    : UserBaseData(other),
      groupName(other.groupName),
      groupid(other.groupid),
      spareInt(other.spareInt),
      spareText1(other.spareText1),
      spareText2(other.spareText2),
      spareFlag1(other.spareFlag1),
      ismyfriend(other.ismyfriend),
      spareFlag2(other.spareFlag2),
      isoutsidefriend(other.isoutsidefriend),
      friendGroupName(other.friendGroupName),
      extension1(other.extension1),
      spareFlag3(other.spareFlag3)
{
}

QString FriendData::getShowName() const
{
    // For example, with an empty remark and nick name and employee number "E1", the result is
    // "E1".
    if (!mysetname.isEmpty())
        return mysetname;
    if (!card.nickName.isEmpty())
        return card.nickName;
    if (!card.employeeCode.isEmpty())
        return card.employeeCode;
    return jid;
}
