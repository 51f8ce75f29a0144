#pragma once

#include <QString>

// The part that a contact and the signed-in user have in common.
class UserBaseData
{
public:
    // The id on the service; the key under which contacts are cached and stored.
    QString jid;
};
