#pragma once

#include <QString>

// Chat ids, session ids and new ids.
// Reached as CommonFun::name; see CommonFun.h.
//
// Ids are plain texts, optionally followed by "@" and a domain; the service
// tells their kinds apart by prefix: groups begin with "of" or "room",
// customer-service parties with "KFCNL". A one-to-one session is named by
// the two parties' ids joined by "_", the one that sorts first (QString
// order) in front; a group's session id is the group id itself.
class CommonIds
{
public:
    CommonIds() = delete;

    // The part before the first "@"; the whole id when it has none.
    static QString getJidUser(const QString &jid);
    // Adds "@c." + domain to a group id, "@" + domain to any other id; an id
    // that already holds "@" comes back unchanged.
    static QString toFullJid(const QString &jid);
    static bool isRoomJid(const QString &jid);
    static bool isGroupJid(const QString &jid);
    // Begins with "vroom" in any letter case.
    static bool isVroomJid(const QString &jid);

    static QString makeSessionId(const QString &jidA, const QString &jidB);
    static QString makeSessionIdWithMe(const QString &jid);
    // The session of a conversation with a full or bare id.
    static QString getSessionIdWith(const QString &jid);
    // The other party of a session; a group id as it is; a null text when
    // the session id does not split into exactly two parties.
    static QString getPeerFromSessionId(const QString &sessionId);

    static bool isCustomerServiceSession(const QString &sessionId);
    // A customer-service session between a customer-service party and me.
    static bool isMyCustomerServiceSession(const QString &sessionId);
    // The customer-service party of a two-party session, else a null text.
    static QString getCustomerServiceId(const QString &sessionId);
    // The other party of a customer-service session, else a null text.
    static QString getCustomerServicePeer(const QString &sessionId);
    static bool isCustomerServiceId(const QString &jid);
    static bool isCustomerServiceJid(const QString &jid);

    // A random UUID as 22 URL-safe Base64 characters, no padding.
    static QString newUuidText();
    // "impc" and the next number of the process-wide sequence.
    static QString newImpcId();
};
