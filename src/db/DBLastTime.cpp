/*
 * Reads and writes named time marks in the last_time table on the calling thread's connection, one
 * row per sessionId key. Each read turns an empty or absent mark into "-1". Callers that must tell
 * an empty row from no row use the existence checks, which test only for the row. The all_session
 * mark has separate insert and update paths, while the group and session-set marks share one
 * upsert helper.
 */
#include "DBLastTime.h"

#include "CDbStatement.h"
#include "DBConnection.h"

namespace {

const QString dbLastTimeAllSession = QStringLiteral("all_session");
const QString dbLastTimeGroup = QStringLiteral("group_timestamp");
const QString dbLastTimeSessionSet = QStringLiteral("session_set");
// Returned in place of an empty mark, so a stored "-1" and a missing row read the same.
const QString dbLastTimeMissing = QStringLiteral("-1");

// A mark that was never given (null) is stored as an empty text, which
// reads back as missing.
QVariant dbLastTimeText(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QString dbLastTimeRead(const QString &key)
{
    const QString mark = CDbStatement(DB::getDataBase(), QStringLiteral("SELECT lastTime FROM last_time WHERE sessionId = ?"),
                                      {key})
                             .value()
                             .toString();
    // An empty mark and an absent row end up identical here; only dbLastTimeExists tells them
    // apart.
    return mark.isEmpty() ? dbLastTimeMissing : mark;
}

bool dbLastTimeExists(const QString &key)
{
    // Tests the row, not the mark: a row holding an empty mark still exists, so
    // isGroupTimestampExist() can be true while getGroupTimestamp() returns "-1".
    return CDbStatement(DB::getDataBase(), QStringLiteral("SELECT 1 FROM last_time WHERE sessionId = ?"), {key})
        .value()
        .isValid();
}

// One statement: no other writer can insert the key between a test and the
// write.
bool dbLastTimeUpsert(const QString &key, const QString &mark)
{
    // In SQLite, ON CONFLICT(sessionId) needs a unique index or key on sessionId;
    // excluded.lastTime is the mark this statement tried to insert.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("INSERT INTO last_time (sessionId, lastTime) VALUES (?, ?) "
                                       "ON CONFLICT(sessionId) DO UPDATE SET lastTime = excluded.lastTime"),
                        {key, dbLastTimeText(mark)})
        .write(DB_FAILURE("update sessionSet error"), QString());
}

} // namespace

namespace DBLastTime {

QString getLastTime()
{
    return dbLastTimeRead(dbLastTimeAllSession);
}

QString getGroupTimestamp()
{
    return dbLastTimeRead(dbLastTimeGroup);
}

QString getSessionSetTime()
{
    return dbLastTimeRead(dbLastTimeSessionSet);
}

bool isGroupTimestampExist()
{
    return dbLastTimeExists(dbLastTimeGroup);
}

bool isSessionSetExist()
{
    return dbLastTimeExists(dbLastTimeSessionSet);
}

bool saveLastTime(const QString &strLastTime)
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("INSERT INTO last_time (sessionId, lastTime) VALUES (?, ?)"),
                        {dbLastTimeAllSession, dbLastTimeText(strLastTime)})
        .write(DB_FAILURE("DBLastTime::saveLastTime(),ERROR:保存最后一次时间失败.strLastTime="), strLastTime);
}

bool updateLastTime(const QString &strLastTime)
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("UPDATE last_time SET lastTime = ? WHERE sessionId = ?"),
                        {dbLastTimeText(strLastTime), dbLastTimeAllSession})
        .write(DB_FAILURE("DBLastTime::updateLastTime(),ERROR:更新时间信息失败.strLastTime="), strLastTime);
}

bool saveGroupTimestamp(const QString &strTimestamp)
{
    return dbLastTimeUpsert(dbLastTimeGroup, strTimestamp);
}

bool saveSessionSetTime(const QString &strSetTime)
{
    return dbLastTimeUpsert(dbLastTimeSessionSet, strSetTime);
}

} // namespace DBLastTime
