/*
 * Builds and takes apart chat ids and session ids by plain text rules. Kinds are told apart by
 * prefix, and a two-party session is the two ids joined by "_". twoParties rejects any session id
 * that does not split into exactly two parts. Functions that pick the other party, or decide
 * whether a session is mine, compare parts with getMyJid, so before sign-in, when it is empty, no
 * part matches. New ids come from a random UUID or from the shared sequence number.
 */
#include "CommonIds.h"

#include "CommonFun.h"

#include <QStringList>
#include <QUuid>

namespace {

const QLatin1String kCustomerServicePrefix("KFCNL");

bool isCustomerServicePart(const QString &part)
{
    // Case-sensitive, so an id beginning "kfcnl" is not a customer-service party.
    return part.startsWith(kCustomerServicePrefix, Qt::CaseSensitive);
}

// The two parties of a session id; empty when it does not split into
// exactly two. An id that itself holds "_" is therefore no two-party session.
QStringList twoParties(const QString &sessionId)
{
    const QStringList parts = sessionId.split(QLatin1Char('_'), Qt::KeepEmptyParts);
    // KeepEmptyParts keeps "a_" at two parts, one of them empty, while "a_b_c" gives three parts
    // and is rejected.
    return parts.size() == 2 ? parts : QStringList();
}

} // namespace

QString CommonIds::getJidUser(const QString &jid)
{
    return jid.section(QLatin1Char('@'), 0, 0);
}

QString CommonIds::toFullJid(const QString &jid)
{
    if (jid.contains(QLatin1Char('@')))
        return jid;
    // Groups are recognised by prefix alone, so a bare "room7" becomes "room7@c." followed by the
    // domain.
    const QLatin1String separator = isRoomJid(jid) ? QLatin1String("@c.") : QLatin1String("@");
    return jid + separator + CommonFun::getMyDomain();
}

bool CommonIds::isRoomJid(const QString &jid)
{
    // Case-sensitive, unlike isVroomJid; an id beginning "vroom" is not a room here.
    return jid.startsWith(QLatin1String("of"), Qt::CaseSensitive)
           || jid.startsWith(QLatin1String("room"), Qt::CaseSensitive);
}

bool CommonIds::isGroupJid(const QString &jid)
{
    return isRoomJid(jid);
}

bool CommonIds::isVroomJid(const QString &jid)
{
    return jid.startsWith(QLatin1String("vroom"), Qt::CaseInsensitive);
}

QString CommonIds::makeSessionId(const QString &jidA, const QString &jidB)
{
    // The id that sorts first goes in front, so both sides get the same name: ("bob", "alice") and
    // ("alice", "bob") both give "alice_bob".
    return jidB < jidA ? jidB + QLatin1Char('_') + jidA : jidA + QLatin1Char('_') + jidB;
}

QString CommonIds::makeSessionIdWithMe(const QString &jid)
{
    return makeSessionId(CommonFun::getMyJid(), jid);
}

QString CommonIds::getSessionIdWith(const QString &jid)
{
    const QString user = getJidUser(jid);
    return isRoomJid(user) ? user : makeSessionIdWithMe(user);
}

QString CommonIds::getPeerFromSessionId(const QString &sessionId)
{
    // A group's session id is the group id, so it is its own peer.
    if (isRoomJid(sessionId))
        return sessionId;
    const QStringList parties = twoParties(sessionId);
    if (parties.isEmpty())
        return QString();
    // When neither part is me, the first part is returned.
    return parties.at(0) == CommonFun::getMyJid() ? parties.at(1) : parties.at(0);
}

bool CommonIds::isCustomerServiceSession(const QString &sessionId)
{
    if (isRoomJid(sessionId))
        return false;
    const QStringList parties = twoParties(sessionId);
    return !parties.isEmpty() && (isCustomerServicePart(parties.at(0)) || isCustomerServicePart(parties.at(1)));
}

bool CommonIds::isMyCustomerServiceSession(const QString &sessionId)
{
    if (isRoomJid(sessionId))
        return false;
    const QStringList parties = twoParties(sessionId);
    if (parties.isEmpty())
        return false;
    const QString me = CommonFun::getMyJid();
    // When the first part carries the prefix, the second must be me and is not checked for the
    // prefix; otherwise the second must carry it and the first must be me.
    if (isCustomerServicePart(parties.at(0)))
        return parties.at(1) == me;
    return isCustomerServicePart(parties.at(1)) && parties.at(0) == me;
}

QString CommonIds::getCustomerServiceId(const QString &sessionId)
{
    const QStringList parties = twoParties(sessionId);
    // The first part is tried first, so when both parts carry the prefix, the first one is
    // returned.
    for (const QString &party : parties) {
        if (isCustomerServicePart(party))
            return party;
    }
    return QString();
}

QString CommonIds::getCustomerServicePeer(const QString &sessionId)
{
    const QStringList parties = twoParties(sessionId);
    if (parties.isEmpty())
        return QString();
    if (isCustomerServicePart(parties.at(0)))
        return parties.at(1);
    if (isCustomerServicePart(parties.at(1)))
        return parties.at(0);
    return QString();
}

bool CommonIds::isCustomerServiceId(const QString &jid)
{
    return !jid.isEmpty() && isCustomerServicePart(jid);
}

bool CommonIds::isCustomerServiceJid(const QString &jid)
{
    // An empty text never starts with the prefix, so this answers the same as isCustomerServiceId.
    return isCustomerServicePart(jid);
}

QString CommonIds::newUuidText()
{
    const QByteArray bytes = QUuid::createUuid().toRfc4122();
    // The UUID's 16 bytes in URL-safe Base64 without padding come to 22 characters.
    return QString::fromLatin1(bytes.toBase64(QByteArray::Base64UrlEncoding | QByteArray::OmitTrailingEquals));
}

QString CommonIds::newImpcId()
{
    return QLatin1String("impc") + CommonFun::nextSequenceNumber();
}
