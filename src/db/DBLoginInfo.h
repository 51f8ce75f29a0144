#pragma once

#include "LoginInfoData.h"

#include <QString>
#include <QVector>

// The saved logins of the signed-in user's database, one row per account,
// on the calling thread's connection. Writers report whether their statement
// ran; writing to an account without a row changes nothing and succeeds.
namespace DBLoginInfo {

// Newest sign-in first (loginTime compared as text). Only the account,
// passwords, flags, picture and time are filled in.
QVector<LoginInfoData> getAllLoginInfo();
// Every stored column; a default record when the account has no row.
LoginInfoData getLoginInfo(const QString &account);
QString getPhotoUrl(const QString &account);

// A stored account keeps its picture, display name, signature and phone.
bool saveLoginInfo(const LoginInfoData &info);
bool deleteLoginInfo(const QString &account);
// Forgets the saved password: both password texts, the cookie and its
// length go, and neither remembering nor signing in automatically stays on.
bool resetSavedLogin(const QString &account);
bool updateAutoLogin(const QString &account, int isAutoLogin);
bool updatePhotoUrl(const QString &account, const QString &photoUrl);
bool updatePassword(const QString &account, const QString &password);

} // namespace DBLoginInfo
