#pragma once

#include "FriendData.h"

#include <QList>
#include <QMap>
#include <QString>

// The contacts whose cards the client keeps (localfriendNew): inner friends,
// friends from other enterprises and every other contact seen. Each call
// works on the calling thread's connection (DB::getDataBase) and reports a
// failure only through its result.
namespace DBFriend {

// A default record when the jid has no row. Reads the row as stored, without
// the service-account group name of the list and the search.
FriendData getFriendData(const QString &jid);
// The friends of both kinds that sit in a roster group (groupid not -1).
QList<FriendData> getAllFriends();
// The friends whose remark name, its pinyin, nickname, nickname pinyin,
// employee number or one of the phone numbers contains the text as written:
// "%", "_" and "/" match only themselves.
QMap<QString, FriendData> searchFriends(const QString &text);
bool isFriendExist(const QString &jid);
// The stored card versions; -1 when the jid has no row, 0 when the stored
// value is not a number.
int getFullVersion(const QString &jid);
int getSmallVersion(const QString &jid);

// Inserts the contact, or updates every column of a stored one except the
// cooperation flag, issys and birthday. An empty jid is refused.
bool saveFriendData(const FriendData &friendData);
// Clears ismyfriend (innerFriend) or isoutsidefriend; the row stays.
bool clearFriendFlag(const QString &jid, bool innerFriend);
bool updateCooperate(const QString &jid, bool cooperate);
// An empty pinyin is stored as it is; the pinyin back-fill fills it later.
bool updateMySetName(const QString &jid, const QString &mysetname, const QString &mysetnamePY);
bool updatePhotoName(const QString &jid, const QString &photoname);
bool updateSmallVersion(const QString &jid, int version);

// Whether the pinyin back-fill has work: a nickname, or a remark name,
// without its pinyin.
bool hasFriendWithoutNamePY();
bool hasFriendWithoutMySetNamePY();
// Back-fill results, jid -> pinyin, written in one transaction; a row that
// fails does not hold back the others.
void updateFriendNamePY(QMap<QString, QString> namePY);
void updateMySetNamePY(QMap<QString, QString> mySetNamePY);

// The service account's jid: the program setting "/serviceaccount/jid" of
// allurl.ini, "zq6005626532" when that is missing or empty. The list and the
// search show that contact under the group name "服务号".
QString serviceAccountJid();

} // namespace DBFriend
