#pragma once

#include "ChatSummaryData.h"

#include <QList>
#include <QString>

// The customer-service chat-summary catalogue (table "cs_chatsummary"), a
// tree of groups and summaries. Every call works on the calling thread's
// connection; writes report a failed statement through their result and the
// log.
namespace DBChatSummary {

// Stores the summary, or every column of the one stored under its id. A
// summary without an id is refused.
bool saveChatSum(const ChatSummaryData &item);
// Changes a stored summary; one without a row is left alone.
bool updateChatSum(const ChatSummaryData &item);
bool deleteChatSum(const QString &chatsumId);
// Groups and summaries whose content contains the keyword as written ("%",
// "_", "/" and quotes are plain characters); the whole catalogue for an
// empty keyword.
QList<ChatSummaryData> searchChatSum(const QString &keyWord);
bool isChatSumExist(const QString &chatsumId);

} // namespace DBChatSummary
