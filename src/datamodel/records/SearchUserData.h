#pragma once

#include "RecordMember.h"

#include <QString>

// One user found by the directory's text search. The members keep the
// order the plug-ins share; the spare ones are filled by no search reply.
class SearchUserData
{
public:
    // Derives the local head picture from a photo name: the built-in
    // picture for none (or for the built-in picture's own name).
    void setHeadImage(const QString &photoName);

    RECORD_MEMBER(QString, companyCode, CompanyCode)
    // The employee code once more, as the plug-ins read it.
    RECORD_MEMBER(QString, account, Account)
    RECORD_MEMBER(QString, employeeCode, EmployeeCode)
    // The user id, or the employee code for a user without one.
    RECORD_MEMBER(QString, jid, Jid)
    RECORD_MEMBER(QString, userId, UserId)
    RECORD_MEMBER(QString, spareText6, SpareText6)
    RECORD_MEMBER(QString, photoName, PhotoName)
    RECORD_MEMBER(QString, spareText8, SpareText8)
    RECORD_MEMBER(QString, spareText9, SpareText9)
    RECORD_MEMBER(QString, spareText10, SpareText10)
    RECORD_MEMBER(QString, spareText11, SpareText11)
    // The nickname, or the employee code for a user without one.
    RECORD_MEMBER(QString, displayName, DisplayName)
    RECORD_MEMBER(QString, nickName, NickName)
    RECORD_MEMBER(QString, spareText14, SpareText14)
    RECORD_MEMBER(int, showType, ShowType, 0)
    RECORD_MEMBER(QString, spareText16, SpareText16)
    RECORD_MEMBER(QString, spareText17, SpareText17)
    RECORD_MEMBER_GETTER(QString, headImagePath, HeadImagePath)
    RECORD_MEMBER(int, spareInt19, SpareInt19, 1)
    RECORD_MEMBER(int, platform, Platform, 0)
    RECORD_MEMBER(QString, mobile, Mobile)
    RECORD_MEMBER(QString, duty, Duty)
    // The user's company when it is not the signed-in user's, else the unit.
    RECORD_MEMBER(QString, companyName, CompanyName)
    RECORD_MEMBER(QString, orgId, OrgId)
    // 1 for a user that came from a search.
    RECORD_MEMBER(int, searchResult, SearchResult, 0)
    RECORD_MEMBER(QString, otherPhone, OtherPhone)
    RECORD_MEMBER(QString, email, Email)
    RECORD_MEMBER(QString, leaderId, LeaderId)
    RECORD_MEMBER(QString, leaderName, LeaderName)
};
