#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// The columns both rows of the user's applications share up to isdelete
// and after it (column names in comments). The reserved members are
// declared for the layout only; nothing fills or reads them.
#define DB_APPLICATION_HEAD_MEMBERS                                   \
    RECORD_MEMBER(QString, appCode, AppCode) /* appcode */            \
    RECORD_MEMBER(QString, name, Name)                                \
    RECORD_MEMBER(QString, description, Description)                  \
    RECORD_MEMBER(QString, pcUrl, PcUrl) /* pcappurl */               \
    RECORD_MEMBER(QString, icon, Icon) /* appicon */                  \
    RECORD_MEMBER(int, subType, SubType, 0)                           \
    RECORD_MEMBER(bool, bindService, BindService, false) /* isbindservice */ \
    RECORD_MEMBER(bool, reservedFlag, ReservedFlag, false)            \
    RECORD_MEMBER(QString, reservedText1, ReservedText1)              \
    RECORD_MEMBER(QString, sortKey, SortKey) /* sortid */             \
    RECORD_MEMBER(int, pcLevel, PcLevel) /* level */                  \
    RECORD_MEMBER(QString, reservedText2, ReservedText2)              \
    RECORD_MEMBER(QString, reservedText3, ReservedText3)              \
    RECORD_MEMBER(QString, parentId, ParentId)                        \
    RECORD_MEMBER(int, groupType, GroupType) /* grouptype */          \
    RECORD_MEMBER(int, remindVersion, RemindVersion, -1)              \
    RECORD_MEMBER(int, isTip, IsTip, 0) /* istip, 0 or 1 */           \
    RECORD_MEMBER(int, isDelete, IsDelete, 0) /* isdelete, 0 or 1 */

#define DB_APPLICATION_TAIL_MEMBERS                                   \
    RECORD_MEMBER(QString, menuName, MenuName) /* appmenuname */      \
    RECORD_MEMBER(QString, subject, Subject) /* appsubject */         \
    RECORD_MEMBER(QString, contactWay, ContactWay) /* appcontactway */

// A row of the table appnumbernew, in which the workbench keeps the user's
// applications between sessions. Every writer sets pcLevel and groupType.
class DBApplicationData
{
public:
    DB_APPLICATION_HEAD_MEMBERS
    DB_APPLICATION_TAIL_MEMBERS
};

// The same row with two further numbers; registered for the plug-ins, not
// used by the main program.
class DBApplicationDataNew
{
public:
    DB_APPLICATION_HEAD_MEMBERS
    RECORD_MEMBER(int, reservedNumber1, ReservedNumber1, 0)
    RECORD_MEMBER(int, reservedNumber2, ReservedNumber2, 0)
    DB_APPLICATION_TAIL_MEMBERS
};

Q_DECLARE_METATYPE(DBApplicationData)
Q_DECLARE_METATYPE(DBApplicationDataNew)
