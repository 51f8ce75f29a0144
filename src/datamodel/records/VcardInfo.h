#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// A contact card: the profile the service returns for a user id.
//
// Copying a card strips the two-character sequence backslash-n from the
// signature (a real line break stays); assignment copies every member
// unchanged.
class VcardInfo
{
public:
    VcardInfo() = default;
    VcardInfo(const VcardInfo &other);
    VcardInfo &operator=(const VcardInfo &other) = default;
    ~VcardInfo() = default;

    // Stores the head-image name and derives photoPath: the default picture
    // for an empty name, the shipped pictures as they are, the head-image
    // file of the user's data otherwise.
    void setHeadImage(const QString &name);
    // Keeps each space-separated word once, dropping any word that already
    // occurs inside the text built so far.
    void setUniqueWords(const QString &text);

    RECORD_MEMBER(QString, userId, UserId)
    RECORD_MEMBER(QString, nickName, NickName)
    // "男", "女" or empty.
    RECORD_MEMBER(QString, sex, Sex)
    RECORD_MEMBER(QString, sign, Sign)
    RECORD_MEMBER(QString, otherPhone, OtherPhone)
    RECORD_MEMBER_GETTER(QString, photoName, PhotoName)
    RECORD_MEMBER(QString, photoPath, PhotoPath)
    RECORD_MEMBER(QString, location, Location)
    RECORD_MEMBER(int, fullVersion, FullVersion, -1)
    RECORD_MEMBER(int, version, Version, -1)
    // The organisation, or the company of a contact of another enterprise.
    RECORD_MEMBER(QString, department, Department)
    RECORD_MEMBER(QString, fulldepartment, FullDepartment)
    RECORD_MEMBER(QString, duty, Duty)
    RECORD_MEMBER_GETTER(QString, uniqueWords, UniqueWords)
    RECORD_MEMBER(QString, mobile, Mobile)
    RECORD_MEMBER(QString, extension, Extension)
    RECORD_MEMBER(QString, email, Email)
    RECORD_MEMBER(QString, leaderName, LeaderName)
    RECORD_MEMBER(QString, leaderUserId, LeaderUserId)
    // False once the contact has left the enterprise.
    RECORD_MEMBER(bool, isemployee, IsEmployee, true)
    RECORD_MEMBER(QString, employeeCode, EmployeeCode)
    RECORD_MEMBER(bool, isAdmin, IsAdmin)
    // Pinyin of the nick name.
    RECORD_MEMBER(QString, namePY, NamePY)
    RECORD_MEMBER(QString, companyCode, CompanyCode)
    RECORD_MEMBER(int, authType, AuthType)
    RECORD_MEMBER(QString, shopName, ShopName)
};

Q_DECLARE_METATYPE(VcardInfo)
