#pragma once

#include "CSChannelData.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>

// The work groups of the customer-service channels (table cs_workgroup), one
// row per work group. A work group belongs to one channel at a time: the
// channel saved last with it holds it.
//
// The writes report false when their statement failed; a list that fails is
// undone as a whole, so the channel keeps the work groups it had.
namespace DBWorkgroup {

// In the order they were saved; each carries the channel id asked for.
QList<CSWorkgroupData> getWorkgroupByChannel(const QString &channelId);
bool deleteWorkgroupByChannel(const QString &channelId);
// Adds the work groups to the channel; the channel's other work groups stay.
// The channel id of each work group is not used.
bool saveWorkgroupByChannel(const QString &channelId, const QList<CSWorkgroupData> &workgroups);

// The statements alone, for the channel's own writes, which run them inside
// the batch they hold on database: the channel's work groups deleted, or
// replaced by the list. Failures are logged.
bool deleteRows(const QSqlDatabase &database, const QString &channelId);
bool replaceRows(const QSqlDatabase &database, const QString &channelId, const QList<CSWorkgroupData> &workgroups);

} // namespace DBWorkgroup
