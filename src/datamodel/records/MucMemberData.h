#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// One member of a group as member lists show it.
class MucMemberData
{
public:
    MucMemberData() = default;
    explicit MucMemberData(const QString &jid);

    QString getMemberHead() const { return memberHead; }
    // Stores the picture name and derives the local picture from it; no name
    // means the default picture.
    void setMemberHead(const QString &pictureName);

    // The name to show: the remark name, the group card when preferCard, the
    // nick name, the account number, and the jid when all are empty.
    QString getShowName(bool preferCard) const;
    // The pinyin of getShowName's choice, found the same way.
    QString getShowNamePY(bool preferCard) const;

    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(QString, mucsignature, Mucsignature)
    RECORD_MEMBER(QString, mucsignaturePY, MucsignaturePY)
    RECORD_MEMBER(QString, memberJid, MemberJid)
    RECORD_MEMBER(QString, mysetname, Mysetname)
    RECORD_MEMBER(QString, extension2, Extension2)
    RECORD_MEMBER(QString, accountNo, AccountNo)
    QString memberHead;
    // -1 while no version of the contact's data is known.
    RECORD_MEMBER(int, smallVersion, SmallVersion, -1)
    RECORD_MEMBER(bool, isMyFriend, IsMyFriend, false)
    RECORD_MEMBER(bool, isEmployee, IsEmployee, true)
    RECORD_MEMBER(QString, memberHeadPath, MemberHeadPath)
    RECORD_MEMBER(QString, companyCode, CompanyCode)
    RECORD_MEMBER(bool, reservedFlag, ReservedFlag, false)
    RECORD_MEMBER(bool, isOutsideFriend, IsOutsideFriend, false)
    RECORD_MEMBER(QString, namePY, NamePY)
};

Q_DECLARE_METATYPE(MucMemberData)
