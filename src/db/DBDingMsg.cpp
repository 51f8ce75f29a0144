/*
 * Stores urgent messages as one row per sessionId in dingmsginfo, plus attachment paths by fileId
 * and a single time-mark row. Every whole-row statement is built from one column list.
 * dbDingMsgRowValues turns a message into bound values in that order, and dbDingMsgFromRow reads
 * them back by position, so all three must change together. List and check queries take a
 * condition and an order per kind from two switch tables, and bind the own jid where the condition
 * holds a "?". Upserts use ON CONFLICT ... DO UPDATE, which needs a unique key on the conflict
 * column of each table.
 */
#include "DBDingMsg.h"

#include "CDbStatement.h"
#include "CommonFun.h"
#include "DBConnection.h"

#include <QSqlRecord>

namespace {

// Every statement that reads or writes whole rows names the columns in this
// order; the loader reads them by position.
const QString dbDingMsgColumns = QStringLiteral(
    "sessionId, createrJid, createrNickName, type, msgContent, fileList, picList, audioName, readSeq, maxSeq, "
    "time, ackUserIdList, unAckUserIdList, isRecv, newReplyTime, isMyAckFlag, pcLink, operatorIds, isAtMyFlag, "
    "category, replied, updateTime");
const QString dbDingMsgSelect = QStringLiteral("SELECT ") + dbDingMsgColumns + QStringLiteral(" FROM dingmsginfo");
const QString dbDingMsgMarkKey = QStringLiteral("all_dingsession");
// Joins and splits the operatorIds text, and splits the unacknowledged list when the own flag is
// worked out.
const QChar dbDingMsgIdSeparator = QLatin1Char(',');

// A message from someone else that the user has neither replied to nor
// filed; lists 2 and 3 and check 2 narrow it by the acknowledgement flag.
const QString dbDingMsgOpenFromOthers = QStringLiteral(
    "isRecv = 1 AND (replied = 0 OR replied IS NULL) AND (category = 0 OR category IS NULL) AND createrJid != ?");

// Texts are stored as texts, never as NULL, so that a "!=" condition does
// not drop a row that was saved without the value.
QVariant dbDingMsgText(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

int dbDingMsgFlag(bool value)
{
    return value ? 1 : 0;
}

// Only a stored 1 is set; NULL and anything else is not.
bool dbDingMsgReadFlag(const QVariant &value)
{
    // A stored text "1" also reads as set, since the conversion parses it. A text such as "true"
    // fails the number check, and NULL converts to 0.
    bool isNumber = false;
    return value.toInt(&isNumber) == 1 && isNumber;
}

QStringList dbDingMsgReadIds(const QString &text)
{
    // An empty text gives an empty list rather than one empty id. A non-empty text keeps empty
    // parts, so "a,,b" gives three ids, the middle one empty, just as such a list was joined on
    // save.
    return text.isEmpty() ? QStringList() : text.split(dbDingMsgIdSeparator, Qt::KeepEmptyParts);
}

// The 22 values line up one-to-one with dbDingMsgColumns. Flags go in as 0/1 and lists as their
// text forms, and the loader reads them back at indices 0 to 21.
QVariantList dbDingMsgRowValues(const DingMsgData &message)
{
    return {dbDingMsgText(message.sessionId),
            dbDingMsgText(message.createrJid),
            dbDingMsgText(message.createrNickName),
            message.type,
            dbDingMsgText(message.msgContent),
            dbDingMsgText(message.fileListToString()),
            dbDingMsgText(message.picListToString()),
            dbDingMsgText(message.audioToString()),
            message.readSeq,
            message.maxSeq,
            dbDingMsgText(message.time),
            dbDingMsgText(message.ackListToString()),
            dbDingMsgText(message.userListToString()),
            dbDingMsgFlag(message.isRecv),
            message.newReplyTime,
            dbDingMsgFlag(message.isMyAckFlag),
            dbDingMsgText(message.pcLink),
            dbDingMsgText(message.operatorIds.join(dbDingMsgIdSeparator)),
            dbDingMsgFlag(message.isAtMyFlag),
            dbDingMsgFlag(message.category),
            dbDingMsgFlag(message.replied),
            dbDingMsgText(message.updateTime)};
}

// Reads by position, so it only fits rows selected through dbDingMsgSelect. Flags pass through
// dbDingMsgReadFlag, so NULL reads as false.
DingMsgData dbDingMsgFromRow(const QSqlRecord &row)
{
    DingMsgData message;
    message.sessionId = row.value(0).toString();
    message.createrJid = row.value(1).toString();
    message.createrNickName = row.value(2).toString();
    message.type = row.value(3).toInt();
    message.msgContent = row.value(4).toString();
    message.fileListFromString(row.value(5).toString());
    message.picListFromString(row.value(6).toString());
    message.audioFromString(row.value(7).toString());
    message.readSeq = row.value(8).toLongLong();
    message.maxSeq = row.value(9).toLongLong();
    message.time = row.value(10).toString();
    message.ackListFromString(row.value(11).toString());
    message.userListFromString(row.value(12).toString());
    message.isRecv = dbDingMsgReadFlag(row.value(13));
    // newReplyTime is bound as it is on save but read back through its text setter.
    message.setNewReplyTimeText(row.value(14).toString());
    message.isMyAckFlag = dbDingMsgReadFlag(row.value(15));
    message.pcLink = row.value(16).toString();
    message.operatorIds = dbDingMsgReadIds(row.value(17).toString());
    message.isAtMyFlag = dbDingMsgReadFlag(row.value(18));
    message.category = dbDingMsgReadFlag(row.value(19));
    message.replied = dbDingMsgReadFlag(row.value(20));
    message.updateTime = row.value(21).toString();
    return message;
}

// One assignment per column after the key, in column order; "%1" in the
// form stands for the column.
QString dbDingMsgAssignments(const QString &form)
{
    QStringList assignments;
    // Splitting on ", " recovers the column names, which requires exactly a comma and one space
    // between names in the list. mid(1) drops sessionId, the key. For example, "%1 = ?" yields
    // "createrJid = ?, createrNickName = ?, ..." with 21 entries.
    const QStringList columns = dbDingMsgColumns.split(QStringLiteral(", "));
    for (const QString &column : columns.mid(1))
        assignments << form.arg(column);
    return assignments.join(QStringLiteral(", "));
}

void dbDingMsgAppendRows(CDbStatement &&statement, QList<DingMsgData> &messages)
{
    // Appends rather than replaces, so a caller's list keeps what it already held.
    messages.append(statement.rows<DingMsgData>(dbDingMsgFromRow));
}

// One list kind: its condition (a "?" in it stands for the own jid) and order.
struct DbDingMsgListKindData
{
    // Empty for the list of all messages, which then gets no WHERE from the kind.
    QString condition;
    // When set, the own jid is bound first, ahead of the time bound and the limit.
    bool bindsOwnJid;
    // A complete ORDER BY clause, with its leading space, appended after the WHERE part.
    const char *order;
};

// Fills data and returns true for the eight known kinds, and false for any other value. Kinds 2
// and 3 share the open-from-others base and differ only in the acknowledgement test, so a NULL
// flag lands in kind 3.
bool dbDingMsgListKind(int kind, DbDingMsgListKindData &data)
{
    const char *newestFirst = " ORDER BY time DESC";
    const char *unacknowledgedFirst = " ORDER BY isMyAckFlag ASC, time DESC";
    switch (kind) {
    case DBDingMsg::DingListReceived:
        data = {QStringLiteral("isRecv = 1"), false, newestFirst};
        return true;
    case DBDingMsg::DingListCreated:
        data = {QStringLiteral("createrJid = ?"), true, newestFirst};
        return true;
    case DBDingMsg::DingListAcknowledged:
        data = {dbDingMsgOpenFromOthers + QStringLiteral(" AND isMyAckFlag = 1"), true, unacknowledgedFirst};
        return true;
    case DBDingMsg::DingListUnacknowledged:
        data = {dbDingMsgOpenFromOthers + QStringLiteral(" AND (isMyAckFlag = 0 OR isMyAckFlag IS NULL)"), true,
                unacknowledgedFirst};
        return true;
    case DBDingMsg::DingListCategory:
        data = {QStringLiteral("category = 1"), false, newestFirst};
        return true;
    case DBDingMsg::DingListUncategorised:
        data = {QStringLiteral("(category = 0 OR category IS NULL)"), false, newestFirst};
        return true;
    case DBDingMsg::DingListUnreadReplies:
        data = {QStringLiteral("maxSeq > readSeq"), false, " ORDER BY updateTime DESC"};
        return true;
    case DBDingMsg::DingListAll:
        data = {QString(), false, newestFirst};
        return true;
    default:
        return false;
    }
}

// The condition of a check for new urgent messages, or false when the kind
// has none.
bool dbDingMsgCheckKind(int kind, QString &condition, bool &bindsOwnJid)
{
    // Reset first, so a kind without a check leaves the flag false as well as returning false.
    bindsOwnJid = false;
    switch (kind) {
    case DBDingMsg::DingListReceived:
        condition = QStringLiteral("isRecv = 1 AND maxSeq > readSeq");
        return true;
    case DBDingMsg::DingListCreated:
        condition = QStringLiteral("createrJid = ? AND maxSeq > readSeq");
        bindsOwnJid = true;
        return true;
    case DBDingMsg::DingListAcknowledged:
        // Those the user still has to acknowledge; a flag never stored does
        // not count.
        condition = dbDingMsgOpenFromOthers + QStringLiteral(" AND isMyAckFlag = 0");
        bindsOwnJid = true;
        return true;
    case DBDingMsg::DingListAll:
        condition = QStringLiteral("maxSeq > readSeq");
        return true;
    default:
        return false;
    }
}

// assignment is a column name spliced into the SQL, so callers pass only literal names; the value
// and the key are bound. A sessionId without a row updates no row.
bool dbDingMsgSetColumn(const char *assignment, const QVariant &value, const QString &sessionId,
                        const DbFailureData &failure)
{
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("UPDATE dingmsginfo SET ") + QLatin1String(assignment) +
                            QStringLiteral(" = ? WHERE sessionId = ?"),
                        {value, dbDingMsgText(sessionId)})
        .write(failure, sessionId);
}

// Both writes of the time mark: a lost row comes back instead of every
// later update missing it.
bool dbDingMsgStoreMark(const QString &time, const DbFailureData &failure)
{
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("INSERT INTO dingmsglasttime (sessionId, lastTime) VALUES (?, ?) "
                                       "ON CONFLICT(sessionId) DO UPDATE SET lastTime = excluded.lastTime"),
                        {dbDingMsgMarkKey, dbDingMsgText(time)})
        .write(failure, time);
}

// Page 3 of 20 gives offset 40, page 1 gives 0, and page 0 gives max(0, -20), which is 0.
QVariant dbDingMsgOffset(int page, int pageSize)
{
    // Page 0 and below read as the first page.
    return qMax(0, (page - 1) * pageSize);
}

} // namespace

namespace DBDingMsg {

// The placeholders come from the column list. Its 21 commas give 21 ", ?" after the first "?", 22
// in all, matching dbDingMsgRowValues. When the sessionId already exists, every other column takes
// the new value.
bool saveDingMsg(const DingMsgData &message)
{
    // One statement, so a caller's "stored already?" check can no longer
    // race another connection into a failed insert.
    static const QString statement =
        QStringLiteral("INSERT INTO dingmsginfo (") + dbDingMsgColumns + QStringLiteral(") VALUES (?") +
        QStringLiteral(", ?").repeated(dbDingMsgColumns.count(QLatin1Char(','))) +
        QStringLiteral(") ON CONFLICT(sessionId) DO UPDATE SET ") +
        dbDingMsgAssignments(QStringLiteral("%1 = excluded.%1"));
    return CDbStatement(DB::getDataBase(), statement, dbDingMsgRowValues(message))
        .write(DB_FAILURE("DBDingMsg::saveDingMsg(),ERROR:保存失败.id="), message.sessionId);
}

// The SET list covers columns 2 to 22 in their order, so the bound values must follow that order,
// with the key moved to the end.
bool updateDingMsg(const DingMsgData &message)
{
    static const QString statement = QStringLiteral("UPDATE dingmsginfo SET ") +
                                     dbDingMsgAssignments(QStringLiteral("%1 = ?")) +
                                     QStringLiteral(" WHERE sessionId = ?");
    // The key goes last, to the WHERE.
    QVariantList values = dbDingMsgRowValues(message);
    // For example, [id, jid, ..., updateTime] becomes [jid, ..., updateTime, id].
    values.append(values.takeFirst());
    // Logged as a failed save: one line for both ways a message is stored.
    return CDbStatement(DB::getDataBase(), statement, values)
        .write(DB_FAILURE("DBDingMsg::saveDingMsg(),ERROR:保存失败.id="), message.sessionId);
}

// Existence is read from whether the one-column query yields a valid value.
bool isDingMsgExist(const QString &sessionId)
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("SELECT 1 FROM dingmsginfo WHERE sessionId = ? LIMIT 1"),
                        {dbDingMsgText(sessionId)})
        .value()
        .isValid();
}

DingMsgData getDingMsgBySessionId(const QString &sessionId)
{
    QList<DingMsgData> found;
    dbDingMsgAppendRows(CDbStatement(DB::getDataBase(), dbDingMsgSelect + QStringLiteral(" WHERE sessionId = ?"),
                                     {dbDingMsgText(sessionId)}),
                        found);
    // QList::value(0) gives a default-constructed record when nothing matched, so callers tell a
    // miss by its empty sessionId.
    return found.value(0);
}

QList<DingMsgData> getAllDingMsg()
{
    QList<DingMsgData> messages;
    dbDingMsgAppendRows(CDbStatement(DB::getDataBase(), dbDingMsgSelect), messages);
    return messages;
}

// Builds the WHERE from the kind's condition and an optional time bound, joined by AND. Values are
// bound in placeholder order: own jid, then beforeTime, then limit. For example, kind 1 with
// beforeTime T and limit 20 runs "... WHERE createrJid = ? AND time < ? ORDER BY time DESC LIMIT
// ?" with [own jid, T, 20].
bool getDingMsgList(int kind, const QString &beforeTime, int limit, QList<DingMsgData> &messages)
{
    DbDingMsgListKindData listKind;
    if (!dbDingMsgListKind(kind, listKind))
        return true;
    QStringList conditions;
    QVariantList values;
    if (!listKind.condition.isEmpty())
        conditions << listKind.condition;
    if (listKind.bindsOwnJid)
        values << dbDingMsgText(CommonFun::getMyJid());
    // Every kind pages by time, the list of all included, so a caller that
    // asks for older rows never gets the newest ones again.
    if (!beforeTime.isEmpty()) {
        conditions << QStringLiteral("time < ?");
        values << beforeTime;
    }
    // Bound last to match the trailing "LIMIT ?".
    values << limit;
    const QString where =
        conditions.isEmpty() ? QString() : QStringLiteral(" WHERE ") + conditions.join(QStringLiteral(" AND "));
    // where is empty only for kind 7 without beforeTime, which leaves a plain SELECT with its
    // order and limit.
    dbDingMsgAppendRows(CDbStatement(DB::getDataBase(),
                                     QStringLiteral("%1%2%3 LIMIT ?")
                                         .arg(dbDingMsgSelect, where, QLatin1String(listKind.order)),
                                     values),
                        messages);
    return true;
}

// pageSize is the LIMIT and, with page, gives the OFFSET: page 2 of 10 skips 10 rows.
bool getDingMsgByCreater(int page, int pageSize, const QString &createrJid, QList<DingMsgData> &messages)
{
    dbDingMsgAppendRows(CDbStatement(DB::getDataBase(),
                                     dbDingMsgSelect +
                                         QStringLiteral(" WHERE createrJid = ? ORDER BY time DESC LIMIT ? OFFSET ?"),
                                     {dbDingMsgText(createrJid), pageSize, dbDingMsgOffset(page, pageSize)}),
                        messages);
    return true;
}

bool searchDingMsg(int page, int pageSize, const QString &keyword, QList<DingMsgData> &messages,
                   QList<DingSenderCountData> &creators)
{
    const QString pattern = CDbStatement::containsPattern(keyword);
    // Both queries share the one pattern and page window, so the same page moves creators and
    // messages on together, though each is limited on its own.
    const QVariant offset = dbDingMsgOffset(page, pageSize);
    // A creator's place follows the newest of their messages.
    const QList<QSqlRecord> creatorRows =
        CDbStatement(DB::getDataBase(),
                     QStringLiteral("SELECT a.createrJid, count(a.createrJid) AS total FROM dingmsginfo a "
                                    "JOIN localfriendNew b ON a.createrJid = b.jid "
                                    "WHERE b.mysetname LIKE ? ESCAPE '/' OR b.nickname LIKE ? ESCAPE '/' "
                                    "OR b.accountuid LIKE ? ESCAPE '/' OR a.createrJid LIKE ? ESCAPE '/' "
                                    "GROUP BY a.createrJid ORDER BY max(a.time) DESC LIMIT ? OFFSET ?"),
                     {pattern, pattern, pattern, pattern, pageSize, offset})
            .records();
    // The inner JOIN lists only creators with a localfriendNew row, even when the jid itself
    // matches. The count covers the creator's messages whatever their text, since the match is on
    // the contact.
    for (const QSqlRecord &row : creatorRows) {
        DingSenderCountData creator;
        creator.createrJid = row.value(0).toString();
        creator.count = row.value(1).toInt();
        creators << creator;
    }
    dbDingMsgAppendRows(CDbStatement(DB::getDataBase(),
                                     dbDingMsgSelect +
                                         QStringLiteral(" WHERE msgContent LIKE ? ESCAPE '/' ORDER BY time DESC "
                                                        "LIMIT ? OFFSET ?"),
                                     {pattern, pageSize, offset}),
                        messages);
    return true;
}

// A kind without a check returns false before any query runs. LIMIT 1 stops at the first matching
// row.
bool hasNewDingMsg(int kind)
{
    QString condition;
    bool bindsOwnJid = false;
    if (!dbDingMsgCheckKind(kind, condition, bindsOwnJid))
        return false;
    QVariantList values;
    if (bindsOwnJid)
        values << dbDingMsgText(CommonFun::getMyJid());
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT 1 FROM dingmsginfo WHERE ") + condition + QStringLiteral(" LIMIT 1"),
                        values)
        .value()
        .isValid();
}

// != 1 leaves out NULL flags as well as 1: of flags 0, 1 and NULL, only the 0 row counts.
int getUnAckDingMsgCount()
{
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT count(*) FROM dingmsginfo WHERE isRecv = 1 AND isMyAckFlag != 1"))
        .value(0)
        .toInt();
}

bool getAckUserLists(QString &ackUserIdList, QString &unAckUserIdList, const QString &sessionId)
{
    const QList<QSqlRecord> rows =
        CDbStatement(DB::getDataBase(),
                     QStringLiteral("SELECT ackUserIdList, unAckUserIdList FROM dingmsginfo WHERE sessionId = ?"),
                     {dbDingMsgText(sessionId)})
            .records();
    // Only the first row is read, since sessionId picks one message.
    if (rows.isEmpty())
        return false;
    ackUserIdList = rows.at(0).value(0).toString();
    unAckUserIdList = rows.at(0).value(1).toString();
    return true;
}

bool updateAckUserLists(const QString &unAckUserIdList, const QString &ackUserIdList, const QString &sessionId)
{
    // Whole ids only: "u1" has not acknowledged when "u1" is listed, but has
    // when only "u10" is.
    const bool acknowledged =
        !unAckUserIdList.split(dbDingMsgIdSeparator, Qt::SkipEmptyParts).contains(CommonFun::getMyJid());
    // The signature takes the unacknowledged list first, but the statement binds the acknowledged
    // list first; keep the two orders apart when editing.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("UPDATE dingmsginfo SET ackUserIdList = ?, unAckUserIdList = ?, "
                                       "isMyAckFlag = ? WHERE sessionId = ?"),
                        {dbDingMsgText(ackUserIdList), dbDingMsgText(unAckUserIdList), dbDingMsgFlag(acknowledged),
                         dbDingMsgText(sessionId)})
        .write(DB_FAILURE("DBDingMsg::updateAckUserLists(),ERROR:更新回执失败.id="), sessionId);
}

// readSeq and maxSeq feed the maxSeq > readSeq test. Raising readSeq to maxSeq takes a message out
// of kind 6 and out of the unread checks.
bool updateReadSeq(qint64 readSeq, const QString &sessionId)
{
    return dbDingMsgSetColumn("readSeq", readSeq, sessionId,
                              DB_FAILURE("DBDingMsg::updateReadSeq(),ERROR:更新失败.id="));
}

bool updateMaxSeq(qint64 maxSeq, const QString &sessionId)
{
    return dbDingMsgSetColumn("maxSeq", maxSeq, sessionId, DB_FAILURE("DBDingMsg::updateMaxSeq(),ERROR:更新失败.id="));
}

bool updateAtMyFlag(bool clear, const QString &sessionId)
{
    return dbDingMsgSetColumn("isAtMyFlag", dbDingMsgFlag(!clear), sessionId,
                              DB_FAILURE("DBDingMsg::updateAtMyFlag(),ERROR:更新失败.id="));
}

bool updateCategory(bool category, const QString &sessionId)
{
    return dbDingMsgSetColumn("category", dbDingMsgFlag(category), sessionId,
                              DB_FAILURE("DBDingMsg::updateCategory(),ERROR:更新失败.id="));
}

bool updateReplied(bool replied, const QString &sessionId)
{
    return dbDingMsgSetColumn("replied", dbDingMsgFlag(replied), sessionId,
                              DB_FAILURE("DBDingMsg::updateReplied(),ERROR:更新失败.id="));
}

bool saveDingFile(const QString &fileId, const QString &filePath)
{
    // A file saved again, elsewhere, is found at its new place.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("INSERT INTO dingsmsgfileoinfo (fileId, filePath) VALUES (?, ?) "
                                       "ON CONFLICT(fileId) DO UPDATE SET filePath = excluded.filePath"),
                        {dbDingMsgText(fileId), dbDingMsgText(filePath)})
        .write(DB_FAILURE("DBDingMsg::saveDingFile(),ERROR:保存文件路径失败.fileId="), fileId);
}

// A fileId without a row falls back to an empty text.
QString getDingFilePath(const QString &fileId)
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("SELECT filePath FROM dingsmsgfileoinfo WHERE fileId = ?"),
                        {dbDingMsgText(fileId)})
        .value(QString())
        .toString();
}

bool deleteDingFile(const QString &fileId)
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("DELETE FROM dingsmsgfileoinfo WHERE fileId = ?"),
                        {dbDingMsgText(fileId)})
        .write(DB_FAILURE("DBDingMsg::deleteDingFile(),ERROR:删除文件路径失败.fileId="), fileId);
}

QString getDingLastTime()
{
    const QString time =
        CDbStatement(DB::getDataBase(), QStringLiteral("SELECT lastTime FROM dingmsglasttime WHERE sessionId = ?"),
                     {dbDingMsgMarkKey})
            .value(QString())
            .toString();
    // A missing row and a stored empty text both come back as "-1", so callers cannot tell them
    // apart.
    return time.isEmpty() ? QStringLiteral("-1") : time;
}

// Runs the same upsert as updateDingLastTime; the two differ only in the failure text they pass.
bool saveDingLastTime(const QString &time)
{
    return dbDingMsgStoreMark(time,
                              DB_FAILURE("DBLastTime::saveLastTime(),ERROR:保存最后一次时间失败.strLastTime="));
}

bool updateDingLastTime(const QString &time)
{
    return dbDingMsgStoreMark(time, DB_FAILURE("DBLastTime::updateLastTime(),ERROR:更新时间信息失败.strLastTime="));
}

} // namespace DBDingMsg
