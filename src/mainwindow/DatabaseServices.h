#pragma once

#include "FriendData.h"

#include <QString>

// The rows of the local databases that the main window reads and writes
// itself, over the database library: the user's localDataNew.db, the
// computer's account index UserInfo.db and the agent database. Tests
// register a double of their own with CShellServices.
class DatabaseServices
{
public:
    virtual ~DatabaseServices() = default;

    // The contact table of the user's localDataNew.db: one contact.
    virtual FriendData loadFriend(const QString &jid);

    // The account table UserUIDInfo of UserInfo.db.
    virtual QString getUidAccount(const QString &uid);
    // Removes the rows of the phone number whose user id is another one.
    virtual void deleteOtherUidsOfPhone(const QString &phone, const QString &uid);
    virtual void saveUidInfo(const QString &uid, const QString &enterprise, const QString &account,
                             const QString &phone);
    virtual void deleteUid(const QString &uid);

    // The saved logins (table loginInfo of the user's database).
    virtual bool hasSavedLogins();
    virtual void updateLoginPhoto(const QString &account, const QString &photoUrl);

    // At exit: UserInfo.db and the user's database, then the agent database.
    virtual void closeAllDataBase();
    virtual void closeAgentDataBase();
    // After a hand-over that did not happen: the signed-in user's database
    // and the account index, as far as they were open, open again so the
    // client can go on.
    virtual void reopenUserDataBase();

private:
    bool m_userDataBaseClosed = false;
    bool m_userInfoClosed = false;
};
