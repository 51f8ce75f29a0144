/*
 * Binds the channels' quick replies to cs_channelquikrply through one static CCsCatalogueTable,
 * built on first use. Each function forwards to that table. Writes turn a reply into values with
 * CCsCatalogueTable::entryValues; reads come back typed through all<CstSrvQukRplyData>, and
 * searches through searchContents. Keys are quick-reply ids.
 */
#include "DBChannelQuickRply.h"

#include "CCsCatalogueTable.h"

namespace {

const CCsCatalogueTable &dbChannelQuickRplyTable()
{
    static const CCsCatalogueTable table("cs_channelquikrply", "quikrply");
    return table;
}

} // namespace

namespace DBChannelQuickRply {

bool saveChannelQuickReply(const CstSrvQukRplyData &reply)
{
    // Save and update pass the same value list from entryValues; only the table operation differs.
    return dbChannelQuickRplyTable().save(
        CCsCatalogueTable::entryValues(reply),
        DB_FAILURE("DBChannelQuickRply::saveChannelQuickReply（）,ERROR:保存频道信息失败.QuickReplyId="));
}

bool updateChannelQuickReply(const CstSrvQukRplyData &reply)
{
    return dbChannelQuickRplyTable().update(
        CCsCatalogueTable::entryValues(reply),
        DB_FAILURE("DBChannelQuickRply::updateChannelQuickReply(),ERROR:更新快捷回复失败.quikrplyId="));
}

bool deleteChannelQuickReply(const QString &quikrplyId)
{
    return dbChannelQuickRplyTable().remove(
        quikrplyId, DB_FAILURE("DBChannelQuickRply::deleteChannelQuickReply(),ERROR:删除快捷回复失败.quikrplyId="));
}

QList<CstSrvQukRplyData> getAllChannelQuickReply()
{
    // Returns every stored entry as typed records.
    return dbChannelQuickRplyTable().all<CstSrvQukRplyData>();
}

bool isChannelQuickReplyExist(const QString &quikrplyId)
{
    return dbChannelQuickRplyTable().contains(quikrplyId);
}

bool searchChannelQuickReply(const QString &keyWord, QStringList &results)
{
    return dbChannelQuickRplyTable().searchContents(keyWord, results);
}

} // namespace DBChannelQuickRply
