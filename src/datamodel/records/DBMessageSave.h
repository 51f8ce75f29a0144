#pragma once

#include "RecordMember.h"

#include <QMetaType>
#include <QString>

// A stored chat message as the local database hands it to the other
// modules. Which column fills which member is the database's business; the
// members are named by position, since the plug-ins read the record by its
// address and rely only on the order and the types.
class DBMessageSave
{
public:
    RECORD_MEMBER(QString, field01, Field01)
    RECORD_MEMBER(QString, field02, Field02)
    RECORD_MEMBER(QString, field03, Field03)
    RECORD_MEMBER(QString, field04, Field04)
    RECORD_MEMBER(QString, field05, Field05)
    RECORD_MEMBER(QString, field06, Field06)
    RECORD_MEMBER(QString, field07, Field07)
    RECORD_MEMBER(QString, field08, Field08)
    RECORD_MEMBER(QString, field09, Field09)
    RECORD_MEMBER(QString, field10, Field10)
    RECORD_MEMBER(int, field11, Field11)
    RECORD_MEMBER(QString, field12, Field12)
    RECORD_MEMBER(QString, field13, Field13)
    RECORD_MEMBER(QString, field14, Field14)
    RECORD_MEMBER(QString, field15, Field15)
    RECORD_MEMBER(QString, field16, Field16)
    RECORD_MEMBER(QString, field17, Field17)
    RECORD_MEMBER(QString, field18, Field18)
    RECORD_MEMBER(QString, field19, Field19)
    RECORD_MEMBER(QString, field20, Field20)
    RECORD_MEMBER(QString, field21, Field21)
    RECORD_MEMBER(QString, field22, Field22)
    RECORD_MEMBER(QString, field23, Field23)
    RECORD_MEMBER(QString, field24, Field24)
    RECORD_MEMBER(QString, field25, Field25)
    RECORD_MEMBER(QString, field26, Field26)
    RECORD_MEMBER(QString, field27, Field27)
    RECORD_MEMBER(int, field28, Field28)
    RECORD_MEMBER(QString, field29, Field29)
    RECORD_MEMBER(QString, field30, Field30)
    RECORD_MEMBER(QString, field31, Field31)
    RECORD_MEMBER(QString, field32, Field32)
    RECORD_MEMBER(QString, field33, Field33)
    RECORD_MEMBER(QString, field34, Field34)
    RECORD_MEMBER(QString, field35, Field35)
    RECORD_MEMBER(int, field36, Field36)
    RECORD_MEMBER(QString, field37, Field37)
    RECORD_MEMBER(int, field38, Field38)
    RECORD_MEMBER(QString, field39, Field39)
    RECORD_MEMBER(QString, field40, Field40)
    RECORD_MEMBER(QString, field41, Field41)
    RECORD_MEMBER(QString, field42, Field42)
    RECORD_MEMBER(int, field43, Field43)
    RECORD_MEMBER(int, field44, Field44)
    RECORD_MEMBER(QString, field45, Field45)
    RECORD_MEMBER(bool, field46, Field46)

public:
    // Every text empty except field16 ("1") and field33 ("F").
    DBMessageSave();
};

Q_DECLARE_METATYPE(DBMessageSave)
