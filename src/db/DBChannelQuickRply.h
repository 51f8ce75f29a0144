#pragma once

#include "CstSrvQukRplyData.h"

#include <QList>
#include <QString>
#include <QStringList>

// The channels' quick replies (table "cs_channelquikrply"), a catalogue of
// groups and replies kept beside the user's own list (DBQuickReply.h) and
// read the same way. Every call works on the calling thread's connection;
// writes report a failed statement through their result and the log.
namespace DBChannelQuickRply {

// Stores the reply, or every column of the one stored under its id. A reply
// without an id is refused.
bool saveChannelQuickReply(const CstSrvQukRplyData &reply);
// Changes a stored reply; a reply without a row is left alone.
bool updateChannelQuickReply(const CstSrvQukRplyData &reply);
bool deleteChannelQuickReply(const QString &quikrplyId);
QList<CstSrvQukRplyData> getAllChannelQuickReply();
bool isChannelQuickReplyExist(const QString &quikrplyId);
// Appends the text of every reply (never a group) that contains the keyword
// as written — "%", "_" and "/" are plain characters — to results. False,
// with results untouched, when the search could not run.
bool searchChannelQuickReply(const QString &keyWord, QStringList &results);

} // namespace DBChannelQuickRply
