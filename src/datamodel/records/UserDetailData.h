#pragma once

#include "RecordMember.h"

#include <QByteArray>
#include <QDate>
#include <QString>

// A person's details as the profile client fills them. Members named
// spare... are filled by that client and the plug-ins; this program reads
// only the birthday and the age.
class UserDetailData
{
public:
    // "yyyy-M-d", with the age on the given day (today by default).
    void setBirthday(const QString &text);
    void setBirthday(const QString &text, const QDate &today);

    RECORD_MEMBER(QString, spareText1, SpareText1)
    RECORD_MEMBER(QString, spareText2, SpareText2)
    RECORD_MEMBER(QString, spareText3, SpareText3)
    RECORD_MEMBER(QString, spareText4, SpareText4)
    RECORD_MEMBER(QString, spareText5, SpareText5)
    RECORD_MEMBER(QString, spareText6, SpareText6)
    RECORD_MEMBER(QString, spareText7, SpareText7)
    RECORD_MEMBER(QString, spareText8, SpareText8)
    RECORD_MEMBER(QString, spareText9, SpareText9)
    RECORD_MEMBER(QString, spareText10, SpareText10)
    RECORD_MEMBER(QString, spareText11, SpareText11)
    RECORD_MEMBER(QString, spareText12, SpareText12)
    RECORD_MEMBER_GETTER(QDate, birthday, Birthday)
    RECORD_MEMBER(QString, spareText13, SpareText13)
    RECORD_MEMBER(QString, spareText14, SpareText14)
    RECORD_MEMBER(QString, spareText15, SpareText15)
    RECORD_MEMBER(QString, spareText16, SpareText16)
    RECORD_MEMBER(QByteArray, spareBytes, SpareBytes)
    RECORD_MEMBER(QString, spareText17, SpareText17)
    RECORD_MEMBER(QString, spareText18, SpareText18)
    RECORD_MEMBER(QString, spareText19, SpareText19)
    RECORD_MEMBER(QString, spareText20, SpareText20)
    RECORD_MEMBER_GETTER(QString, age, Age)
};
