/*
 * Refreshes one stored customer-service channel: its row in cs_channel is rewritten from the
 * record and its work groups are replaced, both inside one batch on the calling thread's
 * connection, so a failure in either leaves both as they were.
 */
#include "DBSession.h"

#include "CDbStatement.h"
#include "DBChannel.h"
#include "DBConnection.h"
#include "DBWorkgroup.h"

namespace DBSession {

bool updateSession(const CSChannelData &channel)
{
    // Built once from the channel's column list: with columns a and b the text becomes "UPDATE
    // cs_channel SET a = ?, b = ? WHERE channelId = ?".
    static const QString statement = QStringLiteral("UPDATE cs_channel SET %1 = ? WHERE channelId = ?")
                                         .arg(DBChannel::columnNames().join(QStringLiteral(" = ?, ")));
    const QSqlDatabase database = DB::getDataBase();
    const DbFailureData failure = DB_FAILURE("DBSession::updateSession(),ERROR:更新频道信息失败.channelId=");
    // A null id goes in as an empty text, the same form the work-group rows store it in.
    const QString channelId = channel.channelId.isNull() ? QStringLiteral("") : channel.channelId;
    return CDbStatement::runBatch(
        database,
        [&] {
            // The id is appended after the column values to fill the last placeholder; the work
            // groups are replaced only when the update succeeded.
            return CDbStatement(database, statement, DBChannel::columnValues(channel) << channelId)
                       .write(failure, channelId) &&
                   DBWorkgroup::replaceRows(database, channelId, channel.workgroupList);
        },
        failure, channelId);
}

} // namespace DBSession
