#pragma once

#include "CSChannelData.h"

#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>
#include <QVariantList>

// The customer-service channels of the signed-in user's database (table
// cs_channel) with their work groups (DBWorkgroup), and each user's pinned
// channels (cs_topchannelIdlist). Every operation runs on the calling
// thread's connection.
//
// A channel is written together with its work groups in one transaction:
// when anything fails, the stored channel and its work groups stay as they
// were and the write reports false.
namespace DBChannel {

// Inserts the channel or refreshes its row, and replaces its work groups.
bool saveChannel(const CSChannelData &channel);
// The channel's row and its work groups.
bool deleteChannel(const QString &channelId);
// The stored channel with its work groups; without a row, a default record
// (empty id, version 0) that still carries the work groups stored under the
// id.
CSChannelData getChannel(const QString &channelId);
// Channels whose name or pinyin contains the keyword as written ("%", "_"
// and "/" match only themselves; ASCII letters in either case), without
// their work groups; an empty keyword lists them all.
QList<CSChannelData> searchChannel(const QString &keyword);
// 0 when the channel has no row.
qint64 getChannelVersion(const QString &channelId);
// Never true for an empty id.
bool isChannelExist(const QString &channelId);

// Whether some channel with a name still lacks its pinyin.
bool hasEmptyNamePY();
// Pinyin by channel id, in one transaction. Whatever can be stored is kept;
// false when some pinyin could not be.
bool updateNamePY(const QMap<QString, QString> &namePYs);

// The user's pinned channel ids, without empty parts.
QStringList getTopChannelList(const QString &userId);
// The ids already joined by ",".
bool saveTopChannelList(const QString &userId, const QString &topChannelList);

// The columns a write of the channel's row sets besides its id, and the
// values it binds for them in the same order (flags as 1 or 0).
const QStringList &columnNames();
QVariantList columnValues(const CSChannelData &channel);

} // namespace DBChannel
