/*
 * A plain record of one account index entry: four texts and a number, each with a setter that
 * assigns it directly; LoginType is zero until set.
 */
#pragma once

#include <QString>

// One account of the computer's account index.
class UserUIDInfoData
{
public:
    QString Enterprise;
    QString Account;
    QString PhoneNum;
    QString Uid;
    int LoginType = 0;

    void setEnterprise(const QString &value) { Enterprise = value; }
    void setAccount(const QString &value) { Account = value; }
    void setPhoneNum(const QString &value) { PhoneNum = value; }
    void setUid(const QString &value) { Uid = value; }
    void setLoginType(int value) { LoginType = value; }
};
