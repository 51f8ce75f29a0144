/*
 * Routes each DBChatSummary call to one shared catalogue-table object for "cs_chatsummary". Saves
 * and updates first turn the summary into its column values. Deletes and existence checks go by
 * chatsumId, and searches go by keyword. Each write passes a failure description along with its
 * request.
 */
#include "DBChatSummary.h"

#include "CCsCatalogueTable.h"

namespace {

const CCsCatalogueTable &dbChatSummaryTable()
{
    // Built on the first call and shared by every later call, so all five functions work through
    // the same object.
    static const CCsCatalogueTable table("cs_chatsummary", "chatsum");
    return table;
}

} // namespace

namespace DBChatSummary {

bool saveChatSum(const ChatSummaryData &item)
{
    return dbChatSummaryTable().save(CCsCatalogueTable::entryValues(item),
                                     DB_FAILURE("DBChatSummary::saveChatSum（）,ERROR:保存频道信息失败.chatsumId="));
}

bool updateChatSum(const ChatSummaryData &item)
{
    return dbChatSummaryTable().update(CCsCatalogueTable::entryValues(item),
                                       DB_FAILURE("DBChatSummary::updateChatSum(),ERROR:更新会话小结失败.chatsumId="));
}

bool deleteChatSum(const QString &chatsumId)
{
    return dbChatSummaryTable().remove(chatsumId,
                                       DB_FAILURE("DBChatSummary::deleteChatSum(),ERROR:删除会话小结失败.chatsumId="));
}

QList<ChatSummaryData> searchChatSum(const QString &keyWord)
{
    return dbChatSummaryTable().search<ChatSummaryData>(keyWord);
}

bool isChatSumExist(const QString &chatsumId)
{
    return dbChatSummaryTable().contains(chatsumId);
}

} // namespace DBChatSummary
