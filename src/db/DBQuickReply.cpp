/*
 * Connects the quick-reply functions of the DBChannel and DBSession families to one shared
 * CCsCatalogueTable for cs_quikrply. Each function is a single call on that table with its own log
 * text. Save and update first turn the reply into column values with
 * CCsCatalogueTable::entryValues.
 */
#include "DBQuickReply.h"

#include "CCsCatalogueTable.h"

namespace {

const CCsCatalogueTable &dbQuickReplyTable()
{
    // As a function-local static, the table is built once, on the first call, with initialization
    // that C++ makes thread-safe. Every later call shares it.
    static const CCsCatalogueTable table("cs_quikrply", "quikrply");
    return table;
}

} // namespace

namespace DBChannel {

bool saveQuickReply(const CstSrvQukRplyData &reply)
{
    return dbQuickReplyTable().save(CCsCatalogueTable::entryValues(reply),
                                    DB_FAILURE("DBChannel::saveQuickReply（）,ERROR:保存频道信息失败.QuickReplyId="));
}

bool deleteQuickReply(const QString &quikrplyId)
{
    return dbQuickReplyTable().remove(quikrplyId,
                                      DB_FAILURE("DBChannel::deleteQuickReply(),ERROR:删除快捷回复失败.quikrplyId="));
}

QList<CstSrvQukRplyData> getAllQuickReply()
{
    return dbQuickReplyTable().all<CstSrvQukRplyData>();
}

bool isQuickReplyExist(const QString &quikrplyId)
{
    return dbQuickReplyTable().contains(quikrplyId);
}

bool searchQuickReply(const QString &keyWord, QStringList &results)
{
    return dbQuickReplyTable().searchContents(keyWord, results);
}

} // namespace DBChannel

namespace DBSession {

bool updateQuickReply(const CstSrvQukRplyData &reply)
{
    return dbQuickReplyTable().update(CCsCatalogueTable::entryValues(reply),
                                      DB_FAILURE("DBSession::updateQuickReply(),ERROR:更新快捷回复失败.quikrplyId="));
}

} // namespace DBSession
