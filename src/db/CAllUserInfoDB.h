#pragma once

#include "UserUIDInfoData.h"

#include <QList>
#include <QObject>
#include <QSqlDatabase>

// UserInfo.db in the product folder: one row per account that has signed in
// on this computer, shared by all of them.
class CAllUserInfoDB : public QObject
{
    Q_OBJECT

public:
    static bool initDataBase();
    static void closeDataBase();

    // Oldest write first.
    static QList<UserUIDInfoData> getAllUserInfo();
    // Empty when the uid has no row.
    static QString getAccountByUid(const QString &uid);
    // A stored uid takes the enterprise and account only as a pair and the
    // phone number only when given; with neither nothing changes and the
    // result is false. The login type is left as it is.
    static bool saveUserInfo(const UserUIDInfoData &info);
    // The same, and the login type is written too.
    static bool saveUserInfoWithLoginType(const UserUIDInfoData &info);
    // Removes the rows of that phone number under any other uid.
    static bool deleteByPhoneNum(const QString &uid, const QString &phoneNum);
    static bool deleteByUid(const QString &uid);

    static QSqlDatabase getDataBase();
    static QString filePath();

private:
    static bool createTable(QSqlDatabase database);
    static bool save(const UserUIDInfoData &info, bool withLoginType);
};
