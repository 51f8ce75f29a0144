#pragma once

#include <QString>

// The signed-in account as the account service publishes it. The account
// service owns the record; everyone else reads it through the global data.
class AccountRecord
{
public:
    // The account's id, the value of "/userID:" when the client restarts itself.
    QString jid;
    QString domain;
    // Empty when the user belongs to no enterprise.
    QString companyCode;
    QString accountText;
    // The account works in customer-service agent mode, so the agent database
    // belongs to it as well.
    bool isAgent = false;
    QString accountText2;
    bool accountFlag2 = false;
    bool accountFlag3 = false;
    bool accountFlag4 = false;
    bool accountFlag5 = false;
    bool accountFlag6 = false;
};
