#pragma once

#include "RecordMember.h"

#include <QList>
#include <QString>

// One entry of the organisation directory: a unit or an employee. Units
// carry their parent unit, employees the unit they belong to and their
// presence (show type and platform).
class OrgElement
{
public:
    // The presence words of the directory as show types.
    enum ShowType { Unavailable = 0, Available = 1, Away = 2, ExtendedAway = 3, DoNotDisturb = 4, FreeToChat = 5 };
    enum Platform { NoPlatform = 0, Android = 1, Ios = 2 };

    RECORD_MEMBER(QString, id, Id)
    RECORD_MEMBER(QString, name, Name)
    RECORD_MEMBER(QString, fullName, FullName)
    RECORD_MEMBER(QString, spelling, Spelling)
    RECORD_MEMBER(QString, employeeCode, EmployeeCode)
    RECORD_MEMBER(QString, parentId, ParentId)
    RECORD_MEMBER(QString, duty, Duty)
    // Kept for the layout the plug-ins share; no directory reply fills it.
    RECORD_MEMBER(QString, spareText1, SpareText1)
    RECORD_MEMBER(QString, email, Email)
    RECORD_MEMBER(QString, photoName, PhotoName)
    // Kept for the layout the plug-ins share; no directory reply fills it.
    RECORD_MEMBER(QString, spareText2, SpareText2)
    RECORD_MEMBER(int, showType, ShowType, 0)
    RECORD_MEMBER(int, platform, Platform, 0)
    RECORD_FLAG(employee, Employee, false)
    // -1 unless the service says how the located unit may be seen.
    RECORD_MEMBER(int, authType, AuthType, -1)

    bool operator==(const OrgElement &other) const;
    bool operator!=(const OrgElement &other) const { return !(*this == other); }
};

using OrgElementList = QList<OrgElement>;
