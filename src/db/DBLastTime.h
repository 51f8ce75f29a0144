#pragma once

#include <QString>

// Named time marks of the user's localDataNew.db (table last_time), one row
// per key. The marks are opaque texts: what is saved is read back.
namespace DBLastTime {

// The mark, or "-1" when it has no row, an empty mark, or cannot be read.
QString getLastTime();       // "all_session"
QString getGroupTimestamp(); // "group_timestamp"
QString getSessionSetTime(); // "session_set"

bool isGroupTimestampExist();
bool isSessionSetExist();

// Inserts the "all_session" row; fails (and logs) when it is stored already,
// which it is from the file's creation on: updateLastTime() changes it.
bool saveLastTime(const QString &strLastTime);
// Changes the "all_session" row; without the row nothing changes, and that
// is not a failure.
bool updateLastTime(const QString &strLastTime);
// Store the mark whether or not its row exists yet.
bool saveGroupTimestamp(const QString &strTimestamp);
bool saveSessionSetTime(const QString &strSetTime);

} // namespace DBLastTime
