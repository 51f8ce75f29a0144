#pragma once

#include "CstSrvQukRplyData.h"

#include <QList>
#include <QString>
#include <QStringList>

// The customer-service quick replies (table "cs_quikrply"), a catalogue of
// groups and replies; the channels' own list is DBChannelQuickRply. The
// plug-in knows these operations under the channel and session families.
// Every call works on the calling thread's connection; writes report a
// failed statement through their result and the log.
namespace DBChannel {

// Stores the reply, or every column of the one stored under its id. A reply
// without an id is refused.
bool saveQuickReply(const CstSrvQukRplyData &reply);
bool deleteQuickReply(const QString &quikrplyId);
QList<CstSrvQukRplyData> getAllQuickReply();
bool isQuickReplyExist(const QString &quikrplyId);
// Appends the text of every reply (never a group) that contains the keyword
// as written — "%", "_" and "/" are plain characters — to results. False,
// with results untouched, when the search could not run.
bool searchQuickReply(const QString &keyWord, QStringList &results);

} // namespace DBChannel

namespace DBSession {

// Changes a stored reply; a reply without a row is left alone.
bool updateQuickReply(const CstSrvQukRplyData &reply);

} // namespace DBSession
