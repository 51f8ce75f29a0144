#pragma once

#include "RecordMember.h"

#include <QNetworkProxy>
#include <QString>

// The signed-in account as the account service publishes it: presence, the
// account's ids, the customer-service agent mode and the network proxy the
// account uses. The account service fills it; this program only copies it.
//
// The proxy carries the account's proxy password: never log the record.
class ProxyConfig
{
public:
    // The presence code last chosen: 1 online, 2 away, 4 busy.
    RECORD_MEMBER(int, presence, Presence)
    // The two texts a presence change sends along, second one first.
    RECORD_MEMBER(QString, presenceSecondText, PresenceSecondText)
    RECORD_MEMBER(QString, spareText1, SpareText1)
    RECORD_MEMBER(int, spareInt1, SpareInt1)
    RECORD_MEMBER(QString, presenceFirstText, PresenceFirstText)
    RECORD_MEMBER(QString, spareText2, SpareText2)
    RECORD_MEMBER(int, spareInt2, SpareInt2)
    RECORD_MEMBER(QString, spareText3, SpareText3)
    RECORD_MEMBER(QString, spareText4, SpareText4)
    RECORD_MEMBER(QString, spareText5, SpareText5)
    RECORD_MEMBER(int, spareInt3, SpareInt3)
    RECORD_MEMBER(bool, spareFlag1, SpareFlag1)
    RECORD_MEMBER(bool, spareFlag2, SpareFlag2)
    RECORD_MEMBER(QNetworkProxy, proxy, Proxy)
    RECORD_MEMBER(QString, spareText6, SpareText6)
    RECORD_MEMBER(QString, spareText7, SpareText7)
    RECORD_MEMBER(QString, spareText8, SpareText8)
    RECORD_MEMBER(QString, spareText9, SpareText9)
    RECORD_MEMBER(QString, spareText10, SpareText10)
    RECORD_MEMBER(QString, spareText11, SpareText11)
    // The account's id, the value of "/userID:" when the client restarts itself.
    RECORD_MEMBER(QString, jid, Jid)
    // Appended after "@" or "@c." to make a full id.
    RECORD_MEMBER(QString, domain, Domain)
    // Empty when the user belongs to no enterprise.
    RECORD_MEMBER(QString, companyCode, CompanyCode)
    RECORD_MEMBER(bool, spareFlag3, SpareFlag3)
    RECORD_MEMBER(QString, accountText, AccountText)
    // Customer-service agent mode: the agent database belongs to the account too.
    RECORD_MEMBER(bool, isAgent, IsAgent)
    RECORD_MEMBER(QString, accountText2, AccountText2)
    RECORD_MEMBER(QString, spareText12, SpareText12)
    RECORD_MEMBER(bool, accountFlag2, AccountFlag2)
    RECORD_MEMBER(bool, accountFlag3, AccountFlag3)
    RECORD_MEMBER(bool, accountFlag4, AccountFlag4)
    RECORD_MEMBER(bool, accountFlag5, AccountFlag5)
    RECORD_MEMBER(bool, accountFlag6, AccountFlag6)
    RECORD_MEMBER(QString, spareText13, SpareText13)
};
