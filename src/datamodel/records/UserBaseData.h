#pragma once

#include "RecordMember.h"
#include "VcardInfo.h"

#include <QString>

// The part that a contact and the signed-in user have in common: the card,
// the id on the service and the remark name the user gave the contact.
//
// Copying takes the card through its own copy, keeps jid and remark name, and
// refills cardSign and cardUserId from the source's card; assignment copies
// every member unchanged.
class UserBaseData
{
public:
    UserBaseData() = default;
    UserBaseData(const UserBaseData &other);
    UserBaseData &operator=(const UserBaseData &other) = default;
    ~UserBaseData() = default;

    // The card's own signature and user id.
    QString getSign() const { return card.getSign(); }
    QString getUserId() const { return card.getUserId(); }

    RECORD_MEMBER_GETTER(QString, cardSign, CardSign)
    // getVcardInfo hands out a copy made by the card's copy.
    RECORD_MEMBER(VcardInfo, card, VcardInfo)
    // The key of the friend table.
    RECORD_MEMBER(QString, jid, Jid)
    RECORD_MEMBER(QString, spareText, SpareText)
    RECORD_MEMBER_GETTER(QString, cardUserId, CardUserId)
    // The remark name and its pinyin.
    RECORD_MEMBER(QString, mysetname, MySetName)
    RECORD_MEMBER(QString, extension2, Extension2)
};
