#pragma once

#include "MucData.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// The group chats of the signed-in user's database (table "mucrecord") and
// the version of each account's group list ("mucroomidversion"). Every
// operation runs on the calling thread's connection.
namespace DBMuc {

// The account's current groups: saved locally and not marked gone.
QMap<QString, MucData> getLocalMucs(const QString &jid);
// The account's groups marked gone: jid, name, picture and pinyin only.
QMap<QString, MucData> getNotExistMucs(const QString &jid);
QStringList getNotExistMucJids(const QString &jid);
// Every saved group row, duplicates included.
QStringList getLocalMucJids();
// One group; the defaults with the given jid when it has no row.
MucData getMucData(const QString &roomJid);
// Current groups of any account whose name or pinyin contains the text.
QList<MucData> searchLocalMucs(const QString &text);
// "-1" when the group has no row.
QString getMucVersion(const QString &roomJid);
QStringList getSubOwners(const QString &roomJid);

// Inserts the group for the account, or refreshes its row; the owner and the
// version of the first save stay.
bool saveMucData(const QString &jid, const MucData &muc);

bool updateClassify(const QString &roomJid, int classify);
bool updateHeadImage(const QString &roomJid, const QString &headImage);
bool updateChatDisable(const QString &roomJid, bool flag);
bool updateInnerMuc(const QString &roomJid, bool flag);
bool updateOpenBarCode(const QString &roomJid, bool flag);
bool updateOpenJoinValidate(const QString &roomJid, bool flag);
bool updateOpenWaterMark(const QString &roomJid, bool flag);
bool updateManagerJid(const QString &roomJid, const QString &managerJid);
bool updateNotice(const QString &roomJid, const QString &subject, const QString &content);
bool updateSubOwners(const QString &roomJid, const QStringList &subOwners);
// "T" while the group exists for the account, "F" once it is gone.
void updateIsExist(const QString &roomJid, const QString &isExist);
void updateMucVersion(const QString &roomJid, const QString &version);

// Whether some group with a jid and a name still lacks its name pinyin.
bool hasMucWithoutNamePY();
// Room jid to pinyin; every entry is tried, one failure stops none.
void updateMucNamePY(const QMap<QString, QString> &namePYs);

// "0" when the account's list version was never stored.
QString getMucListVersion(const QString &myjid);
void saveMucListVersion(const QString &myjid, const QString &version);

} // namespace DBMuc
