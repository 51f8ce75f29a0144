#pragma once

#include "FriendData.h"

#include <QString>

// The rows of the local databases that the main window reads and writes
// itself. Until the database library registers with CShellServices, reads
// answer nothing and writes are dropped.
class DatabaseServices
{
public:
    virtual ~DatabaseServices() = default;

    // The contact table of the user's localDataNew.db: one contact.
    virtual FriendData loadFriend(const QString & /*jid*/) { return {}; }

    // The account table UserUIDInfo of UserInfo.db.
    virtual QString getUidAccount(const QString & /*uid*/) { return {}; }
    // Removes the rows of the phone number whose user id is another one.
    virtual void deleteOtherUidsOfPhone(const QString & /*phone*/, const QString & /*uid*/) {}
    virtual void saveUidInfo(const QString & /*uid*/, const QString & /*enterprise*/, const QString & /*account*/,
                             const QString & /*phone*/)
    {
    }
    virtual void deleteUid(const QString & /*uid*/) {}

    // The saved logins (table loginInfo of UserInfo.db).
    virtual bool hasSavedLogins() { return false; }
    virtual void updateLoginPhoto(const QString & /*account*/, const QString & /*photoUrl*/) {}

    // At exit: UserInfo.db and the user's database, then the agent database.
    virtual void closeAllDataBase() {}
    virtual void closeAgentDataBase() {}
    // After a hand-over that did not happen: the signed-in user's database
    // opens again so the client can go on.
    virtual void reopenUserDataBase() {}
};
