#pragma once

#include "RecordMember.h"

#include <QString>

// What is remembered about one account's sign-in. The password texts are
// kept as the login plug-in hands them over; nothing here encodes them.
class LoginInfoData
{
public:
    // Two texts bound to no column, kept so the record's layout matches
    // the one the plug-ins were built against.
    RECORD_MEMBER_GETTER(QString, userName, UserName)
    RECORD_MEMBER(QString, trueAccount, TrueAccount)

private:
    QString m_reserved;

public:
    RECORD_MEMBER(QString, password, Password)
    RECORD_MEMBER(QString, password2, Password2)
    RECORD_MEMBER(int, showType, ShowType)
    RECORD_MEMBER(int, isSavePassword, IsSavePassword)
    RECORD_MEMBER(int, isAutoLogin, IsAutoLogin)
    RECORD_MEMBER(QString, photoUrl, PhotoUrl)
    RECORD_MEMBER(QString, loginTime, LoginTime)
    RECORD_MEMBER(QString, displayname, Displayname)
    RECORD_MEMBER(QString, signature, Signature)
    RECORD_MEMBER(QString, empphonenum, Empphonenum)
    RECORD_MEMBER(QString, RemCookie, RemCookie)
    RECORD_MEMBER(int, PasswordLength, PasswordLength)
    RECORD_MEMBER(QString, DeviceNo, DeviceNo)
};
