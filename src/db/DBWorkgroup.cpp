#include "DBWorkgroup.h"

#include "CDbStatement.h"
#include "DBConnection.h"

#include <QSqlRecord>

namespace {

// Texts are stored as texts, never as NULL, so a work group saved without a
// name is still read back with an empty one.
QVariant dbWorkgroupText(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

bool dbWorkgroupInsert(const QSqlDatabase &database, const QString &channelId, const QList<CSWorkgroupData> &workgroups)
{
    for (const CSWorkgroupData &workgroup : workgroups) {
        // A work group stored under another channel moves here, and one named
        // twice keeps its last place: the row is replaced, not kept, so the
        // channel reads its work groups in the order of its latest list.
        CDbStatement insert(database,
                            QStringLiteral("INSERT OR REPLACE INTO cs_workgroup "
                                           "(workgroupId, workgroupName, channelId, welcome) VALUES (?, ?, ?, ?)"),
                            {dbWorkgroupText(workgroup.workgroupId), dbWorkgroupText(workgroup.workgroupName),
                             dbWorkgroupText(channelId), dbWorkgroupText(workgroup.welcome)});
        if (!insert.write(DB_FAILURE("DBWorkgroup::saveWorkgroupByChannel(),ERROR:保存分组信息失败.workgroupId="),
                          workgroup.workgroupId))
            return false;
    }
    return true;
}

} // namespace

namespace DBWorkgroup {

QList<CSWorkgroupData> getWorkgroupByChannel(const QString &channelId)
{
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT workgroupId, workgroupName, welcome FROM cs_workgroup "
                                       "WHERE channelId = ? ORDER BY rowid"),
                        {dbWorkgroupText(channelId)})
        .rows<CSWorkgroupData>([&](const QSqlRecord &row) {
            CSWorkgroupData workgroup;
            workgroup.workgroupId = row.value(0).toString();
            workgroup.workgroupName = row.value(1).toString();
            workgroup.welcome = row.value(2).toString();
            workgroup.channelId = channelId;
            return workgroup;
        });
}

bool deleteWorkgroupByChannel(const QString &channelId)
{
    return deleteRows(DB::getDataBase(), channelId);
}

bool saveWorkgroupByChannel(const QString &channelId, const QList<CSWorkgroupData> &workgroups)
{
    const QSqlDatabase database = DB::getDataBase();
    return CDbStatement::runBatch(
        database, [&] { return dbWorkgroupInsert(database, channelId, workgroups); },
        DB_FAILURE("DBWorkgroup::saveWorkgroupByChannel(),ERROR:保存分组信息失败.channelId="), channelId);
}

bool deleteRows(const QSqlDatabase &database, const QString &channelId)
{
    return CDbStatement(database, QStringLiteral("DELETE FROM cs_workgroup WHERE channelId = ?"),
                        {dbWorkgroupText(channelId)})
        .write(DB_FAILURE("DBWorkgroup::deleteWorkgroupByChannel(),ERROR:删除分组信息失败.channelId="), channelId);
}

bool replaceRows(const QSqlDatabase &database, const QString &channelId, const QList<CSWorkgroupData> &workgroups)
{
    return deleteRows(database, channelId) && dbWorkgroupInsert(database, channelId, workgroups);
}

} // namespace DBWorkgroup
