#pragma once

#include "MucMemberData.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The members of the group chats (table mucmembers), one row per room and
// member. Members are read together with what the contacts table knows about
// them: a member who is also a contact shows the contact's nickname, remark
// name, account, picture and flags.
//
// The writes report false when their statement failed; a batch that fails is
// undone as a whole, except the pinyin back-fill, which keeps what it could
// store.
namespace DBMucMember {

// In the order the database returns them.
QList<MucMemberData> getMucMembers(const QString &roomJid);
// Members whose remark name, contact nickname, account number or group
// nickname (or the pinyin of these) contains the text as written; "%", "_"
// and "/" in it are plain characters. The stored member name alone does not
// count. Keyed by member jid.
QMap<QString, MucMemberData> searchMucMembers(const QString &roomJid, const QString &text);
// The group's non-empty member jids.
QStringList getMemberJids(const QString &roomJid);
QStringList getMucMemberJids(const QString &roomJid);
// The number of the group's rows that belong to anyone but memberJid.
int getOtherMemberCount(const QString &roomJid, const QString &memberJid);
QString getMucSignature(const QString &roomJid, const QString &memberJid);
bool isMucMembersExist(const QString &roomJid);
bool isMucMemberExist(const QString &roomJid, const QString &memberJid);

// Stores name, local picture path, group nickname and its pinyin of each
// member; members missing from the list stay.
bool saveMucMembers(const QString &roomJid, const QList<MucMemberData> &members);
bool saveMucSignature(const QString &roomJid, const QString &memberJid, const QString &mucsignature,
                      const QString &mucsignaturePY);
// Group nicknames by member jid. A nickname that changes loses its pinyin,
// so the back-fill computes the new one.
bool saveMucSignatures(const QString &roomJid, const QMap<QString, QString> &signatures);
// Name and local picture path of each member, in every group.
bool updateMemberNameAndHead(const QList<MucMemberData> &members);
bool deleteMucMembers(const QString &roomJid);
bool deleteMucMember(const QString &roomJid, const QString &memberJid);

// Whether some member has a group nickname without its pinyin.
bool hasSignatureWithoutPY();
// Pinyin by "<member jid>^<room jid>"; keys without "^" are skipped.
bool updateMucSignaturePY(const QMap<QString, QString> &pinyins);

} // namespace DBMucMember
