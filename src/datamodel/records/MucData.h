#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

// One group chat as the client knows it. The chat plug-ins read the same
// object through in-process addresses, so the members keep their order and
// the unused ones stay declared.
class MucData
{
public:
    MucData() = default;
    explicit MucData(const QString &jid);

    // The manager, or the owner when the group names none.
    QString getManagerJid() const;
    void setManagerJid(const QString &jid) { managerJid = jid; }
    QStringList getAdminList() const { return subOwners; }

    bool sameGroup(const MucData &other) const;
    // Whether anything shown for the group differs; the pinyin and the jid do
    // not count, the order of the administrators does.
    bool sameContent(const MucData &other) const;

    // Flags are stored in the database as "T" and "F".
    static bool textToFlag(const QString &text);
    static QString flagToText(bool flag);

    RECORD_MEMBER(QString, roomName, RoomName)
    RECORD_MEMBER(QString, namePY, NamePY)
    RECORD_MEMBER(QString, roomJid, RoomJid)
    RECORD_MEMBER(QString, memberCount, MemberCount)
    RECORD_MEMBER(QString, createTime, CreateTime)
    // Not stored in the database.
    RECORD_MEMBER(QString, reservedText1, ReservedText1)
    RECORD_MEMBER(QString, ownerJid, OwnerJid)
    // Cleared, with noticeFlag2, by the global data's group-flag operation.
    RECORD_MEMBER(bool, ownerFlag, OwnerFlag, false)
    RECORD_MEMBER(bool, ownerFlag2, OwnerFlag2, false)
    RECORD_MEMBER(bool, ownerFlag3, OwnerFlag3, true)
    QString managerJid;
    RECORD_MEMBER(int, maxUsers, MaxUsers, 1500)
    RECORD_MEMBER(QString, version, Version, QStringLiteral("-1"))
    RECORD_MEMBER(QString, reservedText2, ReservedText2)
    RECORD_MEMBER(int, classify, Classify, 0)
    RECORD_MEMBER(QString, noticesubject, Noticesubject)
    RECORD_MEMBER(QString, noticecontent, Noticecontent)
    RECORD_MEMBER(bool, noticeFlag, NoticeFlag, true)
    RECORD_MEMBER(bool, noticeFlag2, NoticeFlag2, true)
    RECORD_MEMBER(QString, headImage, HeadImage, QStringLiteral("Resources/images/CommonCtrls/zelk_muchead_max.png"))
    RECORD_MEMBER(QString, headImageExtra, HeadImageExtra)
    RECORD_MEMBER(bool, isOpenBarCode, IsOpenBarCode, false)
    RECORD_MEMBER(bool, isOpenJoinValidate, IsOpenJoinValidate, false)
    RECORD_MEMBER(bool, isAutoRelease, IsAutoRelease, false)
    RECORD_MEMBER(bool, isOpenWaterMark, IsOpenWaterMark, false)
    RECORD_MEMBER(bool, isInnerMuc, IsInnerMuc, false)
    RECORD_MEMBER(QString, companyCode, CompanyCode)
    RECORD_MEMBER(QString, reservedText3, ReservedText3)
    RECORD_MEMBER(bool, isChatDisable, IsChatDisable, false)
    RECORD_MEMBER(QStringList, subOwners, SubOwners)
    RECORD_MEMBER(QStringList, reservedList1, ReservedList1)
    RECORD_MEMBER(QStringList, reservedList2, ReservedList2)
};

Q_DECLARE_METATYPE(MucData)
