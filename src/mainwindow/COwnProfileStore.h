#pragma once

#include "ProxyConfig.h"
#include "VcardInfo.h"

#include <QString>

// What the main window's head area keeps of the signed-in user outside the
// window: the name the local tables hold, the account table UserUIDInfo
// (company, employee code and phone per user id), the saved login's photo
// and the last user and head picture in the shared "/allusers/usersInfo.ini"
// of the data root, from which the login window greets the user next time.
// The tables are reached through the database services; nothing is written
// for an empty user id.
class COwnProfileStore
{
public:
    COwnProfileStore() = delete;

    // The user's own contact's display name, else the account name that the
    // account table holds for the user id; empty when the account has no
    // account text or no user id, or the tables know no name.
    static QString storedName(const ProxyConfig &account);

    // A mobile number belongs to one user: rows of the account table that
    // give the card's number to another user id go.
    static void dropOtherUidsOfPhone(const QString &uid, const VcardInfo &card);

    // The head picture now shown for the user becomes the last one in the
    // shared file and the saved login's photo. Answers the last user the
    // shared file names.
    static QString rememberHeadPicture(const QString &uid, const QString &headPath);

    // The card's company code, employee code and phone (the mobile, else the
    // extension) go into the account table; when the shared file names no
    // last user (lastUser empty), the card's user becomes it.
    static void saveCard(const QString &uid, const VcardInfo &card, const QString &lastUser);

private:
    static QString usersInfoPath();
};
