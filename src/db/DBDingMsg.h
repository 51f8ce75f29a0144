#pragma once

#include "DingMsgData.h"
#include "DingSenderCountData.h"

#include <QList>
#include <QString>

// The urgent messages (dingmsginfo), the local paths of their attachments
// (dingsmsgfileoinfo) and their time mark (dingmsglasttime, row
// "all_dingsession"). Each call works on the calling thread's connection
// (DB::getDataBase). Writes report a failed statement as false and log it;
// reads give what they found or their fallback. Out lists are appended to,
// never cleared.
namespace DBDingMsg {

// List kinds of getDingMsgList; hasNewDingMsg knows kinds 0, 1, 2 and 7.
// "Own" is the signed-in user (CommonFun::getMyJid); a message has unread
// replies while maxSeq > readSeq.
enum DingListKind {
    // Received by the user (isRecv).
    DingListReceived = 0,
    // Created by the user.
    DingListCreated = 1,
    // Received from someone else, neither replied to nor filed in category 1:
    // those the user has acknowledged / not yet acknowledged.
    DingListAcknowledged = 2,
    DingListUnacknowledged = 3,
    DingListCategory = 4,
    DingListUncategorised = 5,
    // With unread replies, the latest updated first.
    DingListUnreadReplies = 6,
    DingListAll = 7,
};

// Stores the message, replacing what a stored one with its sessionId held.
bool saveDingMsg(const DingMsgData &message);
// Replaces a stored message; a sessionId without a row changes nothing.
bool updateDingMsg(const DingMsgData &message);
bool isDingMsgExist(const QString &sessionId);
// A record in its default state (empty sessionId) when none is stored.
DingMsgData getDingMsgBySessionId(const QString &sessionId);
// In the order the database returns them.
QList<DingMsgData> getAllDingMsg();

// Up to limit messages of the kind older than beforeTime (any time when
// empty; times compare as texts), the newest first. Kinds 2 and 3 put
// unacknowledged ones first, kind 6 orders by updateTime. A negative limit
// means every row; an unknown kind appends nothing. Always true.
bool getDingMsgList(int kind, const QString &beforeTime, int limit, QList<DingMsgData> &messages);
// The creator's messages, newest first, page by page from page 1.
bool getDingMsgByCreater(int page, int pageSize, const QString &createrJid, QList<DingMsgData> &messages);
// Messages whose text contains the keyword, and the creators (with the
// number of their messages) whose contact remark name, nickname, account or
// jid contains it; "%", "_" and "/" match only themselves. Creators come
// with the newest message first. Always true.
bool searchDingMsg(int page, int pageSize, const QString &keyword, QList<DingMsgData> &messages,
                   QList<DingSenderCountData> &creators);

// Kind 0, 1 or 7: some message of the kind has unread replies; kind 2: some
// message of kind 3 carries an explicit "not acknowledged" (0). False for
// other kinds.
bool hasNewDingMsg(int kind);
// Received messages whose acknowledgement flag is set and not 1.
int getUnAckDingMsgCount();

// The stored receipt texts; false, the texts unchanged, without a row.
bool getAckUserLists(QString &ackUserIdList, QString &unAckUserIdList, const QString &sessionId);
// Stores both receipt texts. The own acknowledgement flag follows: set
// unless the own jid is one of the ","-separated unacknowledged ids.
bool updateAckUserLists(const QString &unAckUserIdList, const QString &ackUserIdList, const QString &sessionId);
bool updateReadSeq(qint64 readSeq, const QString &sessionId);
bool updateMaxSeq(qint64 maxSeq, const QString &sessionId);
// Clearing stores 0, anything else 1.
bool updateAtMyFlag(bool clear, const QString &sessionId);
bool updateCategory(bool category, const QString &sessionId);
bool updateReplied(bool replied, const QString &sessionId);

// Where an attachment was saved; saving again replaces the path.
bool saveDingFile(const QString &fileId, const QString &filePath);
QString getDingFilePath(const QString &fileId);
bool deleteDingFile(const QString &fileId);

// The urgent messages' time mark; "-1" when it is missing or empty. Both
// writes store the value whether or not the row exists.
QString getDingLastTime();
bool saveDingLastTime(const QString &time);
bool updateDingLastTime(const QString &time);

} // namespace DBDingMsg
