/*
 * Turns stored message rows into DBMessageSave records through one table that pairs each column
 * name with a member pointer. fromRow walks that table and looks each column up by name.
 * std::visit then picks the readValue overload for a text or a number member. getMessages runs one
 * query on the calling thread's connection and maps every row through fromRow.
 */
#include "DBMessageRecord.h"

#include "CDbStatement.h"
#include "DBConnection.h"

#include <QVariant>

#include <variant>

namespace {

struct MessageColumnData
{
    const char *column;
    // The variant lets one table hold both QString and int members; the alternative it holds
    // decides the conversion.
    std::variant<QString DBMessageSave::*, int DBMessageSave::*> member;
};

const MessageColumnData dbMessageColumns[] = {
    {"id", &DBMessageSave::field01},          {"jid", &DBMessageSave::field02},
    {"unique_jid", &DBMessageSave::field03},  {"sender", &DBMessageSave::field04},
    {"time", &DBMessageSave::field05},        {"content", &DBMessageSave::field06},
    {"true_content", &DBMessageSave::field07}, {"message_flag", &DBMessageSave::field08},
    {"title_color", &DBMessageSave::field09}, {"receivetime", &DBMessageSave::field10},
    {"message_type", &DBMessageSave::field11}, {"senderJid", &DBMessageSave::field12},
    {"ztime", &DBMessageSave::field13},       {"messageid", &DBMessageSave::field14},
    {"videoRotate", &DBMessageSave::field15}, {"msgStatus", &DBMessageSave::field16},
    {"extension1", &DBMessageSave::field17},  {"extension2", &DBMessageSave::field18},
    {"extension3", &DBMessageSave::field19},  {"atlist", &DBMessageSave::field20},
    {"sequenceId", &DBMessageSave::field21},  {"picSubDir", &DBMessageSave::field22},
    {"readed", &DBMessageSave::field28},      {"burnFlag", &DBMessageSave::field33},
    {"bIsSecurity", &DBMessageSave::field36},
};

void readValue(const QVariant &value, QString &text)
{
    text = value.toString();
}

void readValue(const QVariant &value, int &number)
{
    number = value.toInt();
}

} // namespace

DBMessageSave DBMessageRecord::fromRow(const QSqlRecord &row)
{
    DBMessageSave message;
    for (const MessageColumnData &column : dbMessageColumns) {
        // indexOf gives -1 for a column the row does not have.
        const int index = row.indexOf(QLatin1String(column.column));
        if (index < 0 || row.isNull(index))
            continue;
        // Inside the lambda member is the held pointer, so message.*member is a QString& or an
        // int& and overload resolution picks the matching readValue.
        std::visit([&](auto member) { readValue(row.value(index), message.*member); }, column.member);
    }
    return message;
}

QList<DBMessageSave> DBMessageRecord::getMessages(const QString &uniqueJid)
{
    // rowid breaks ties between equal ztime values, so such messages come back in rowid order.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT * FROM msgrecord WHERE unique_jid = ? ORDER BY ztime, rowid"),
                        {uniqueJid})
        .rows<DBMessageSave>(&DBMessageRecord::fromRow);
}
