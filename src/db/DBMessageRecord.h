#pragma once

#include "DBMessageSave.h"

#include <QList>
#include <QSqlRecord>
#include <QString>

// The stored chat messages as DBMessageSave records. The tables msgrecord
// (localDataNew.db) and agentMessage (agentDataNew.db) share their 25
// columns; each column has one member of the record:
//
//   id field01, jid field02, unique_jid field03, sender field04, time field05,
//   content field06, true_content field07, message_flag field08,
//   title_color field09, receivetime field10, message_type field11 (int),
//   senderJid field12, ztime field13, messageid field14, videoRotate field15,
//   msgStatus field16 (default "1"), extension1 field17, extension2 field18,
//   extension3 field19, atlist field20, sequenceId field21 (its decimal text),
//   picSubDir field22, readed field28 (int), burnFlag field33 (default "F"),
//   bIsSecurity field36 (int).
//
// The other members hold no column and keep their defaults.
namespace DBMessageRecord {

// The record of one row of either table, read by column name. A column the
// row lacks (a file from before the column was added) or holds NULL in
// leaves its member at the record's default; a number column holding
// something else reads as 0.
DBMessageSave fromRow(const QSqlRecord &row);

// The stored messages of one conversation of localDataNew.db (unique_jid),
// oldest first by ztime, on the calling thread's connection; empty when
// there are none or the table cannot be read.
QList<DBMessageSave> getMessages(const QString &uniqueJid);

} // namespace DBMessageRecord
