/*
 * Stores customer-service channels in cs_channel, writing their work groups through DBWorkgroup
 * inside the same CDbStatement::runBatch, and keeps each user's pinned list in
 * cs_topchannelIdlist. columnNames and columnValues form one ordered pair used by the upsert here
 * and offered to other code. dbChannelSelect appends channelId after those columns, so
 * dbChannelFromRow reads the id at position 10. Text values pass through dbChannelText, so a null
 * QString binds as empty text rather than NULL.
 */
#include "DBChannel.h"

#include "CDbStatement.h"
#include "DBConnection.h"
#include "DBWorkgroup.h"

#include <QSqlRecord>

namespace {

// Texts are stored as texts, never as NULL, so that a channel saved without
// a name or pinyin is still listed by an empty keyword and counted by the
// pinyin check as what it is.
QVariant dbChannelText(const QString &value)
{
    // QString() is null but QString("") is not; both are bound as ''. A channel whose name was
    // never set is stored with channelName ''.
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QVariant dbChannelFlag(bool on)
{
    return on ? 1 : 0;
}

// With "channelId = ?" this gives "SELECT channelName, …, namePY, channelId FROM cs_channel WHERE
// channelId = ?". The column order matches dbChannelFromRow's indexes.
QString dbChannelSelect(const QString &condition)
{
    return QStringLiteral("SELECT ") + DBChannel::columnNames().join(QStringLiteral(", ")) +
           QStringLiteral(", channelId FROM cs_channel WHERE ") + condition;
}

// The flags written by older clients may hold other numbers: the two
// permissions count anything but 0, the two features exactly 1.
CSChannelData dbChannelFromRow(const QSqlRecord &row)
{
    CSChannelData channel;
    channel.channelName = row.value(0).toString();
    channel.photoName = row.value(1).toString();
    channel.welcome = row.value(2).toString();
    channel.status = row.value(3).toInt();
    channel.allowClose = row.value(4).toInt() != 0;
    channel.version = row.value(5).toLongLong();
    channel.allowOpen = row.value(6).toInt() != 0;
    channel.isAgentFormExist = row.value(7).toInt() == 1;
    channel.isEnableRobot = row.value(8).toInt() == 1;
    channel.namePY = row.value(9).toString();
    channel.channelId = row.value(10).toString();
    return channel;
}

// The channel's row, inserted or refreshed in place.
bool dbChannelUpsert(const QSqlDatabase &database, const CSChannelData &channel)
{
    // Built once. The ten columns give "(channelId, channelName, …)" and "VALUES (?, ?, …)" with
    // eleven placeholders: one "?" for the id plus ", ?" ten times. The SET copies every column
    // except channelId, which is the conflict key and must be unique.
    static const QString statement = [] {
        const QStringList &columns = DBChannel::columnNames();
        QStringList updates;
        for (const QString &column : columns)
            updates << column + QStringLiteral(" = excluded.") + column;
        return QStringLiteral("INSERT INTO cs_channel (channelId, %1) VALUES (?%2) "
                              "ON CONFLICT(channelId) DO UPDATE SET %3")
            .arg(columns.join(QStringLiteral(", ")), QStringLiteral(", ?").repeated(columns.size()),
                 updates.join(QStringLiteral(", ")));
    }();
    // The id binds first, then columnValues, matching "channelId, %1".
    return CDbStatement(database, statement,
                        QVariantList{dbChannelText(channel.channelId)} + DBChannel::columnValues(channel))
        .write(DB_FAILURE("DBChannel::saveChannel（）,ERROR:保存频道信息失败.channelId="), channel.channelId);
}

} // namespace

namespace DBChannel {

const QStringList &columnNames()
{
    static const QStringList names{
        QStringLiteral("channelName"), QStringLiteral("photoName"),        QStringLiteral("welcome"),
        QStringLiteral("status"),      QStringLiteral("allowClose"),       QStringLiteral("version"),
        QStringLiteral("allowOpen"),   QStringLiteral("isAgentFormExist"), QStringLiteral("isEnableRobot"),
        QStringLiteral("namePY")};
    return names;
}

QVariantList columnValues(const CSChannelData &channel)
{
    return {dbChannelText(channel.channelName),    dbChannelText(channel.photoName),
            dbChannelText(channel.welcome),        channel.status,
            dbChannelFlag(channel.allowClose),     channel.version,
            dbChannelFlag(channel.allowOpen),      dbChannelFlag(channel.isAgentFormExist),
            dbChannelFlag(channel.isEnableRobot),  dbChannelText(channel.namePY)};
}

bool saveChannel(const CSChannelData &channel)
{
    const QSqlDatabase database = DB::getDataBase();
    return CDbStatement::runBatch(
        database,
        [&] {
            // && short-circuits: when the upsert fails, the work groups are not touched and the
            // lambda returns false to runBatch.
            return dbChannelUpsert(database, channel) &&
                   DBWorkgroup::replaceRows(database, channel.channelId, channel.workgroupList);
        },
        DB_FAILURE("DBChannel::saveChannel（）,ERROR:保存频道信息失败.channelId="), channel.channelId);
}

bool deleteChannel(const QString &channelId)
{
    const QSqlDatabase database = DB::getDataBase();
    // One failure record is shared by the row delete and the batch, so both log the same message.
    const DbFailureData failure = DB_FAILURE("DBChannel::deleteChannel(),ERROR:删除频道信息失败.channelId=");
    return CDbStatement::runBatch(
        database,
        [&] {
            // The channel row is deleted before its work groups; if that delete fails, the work
            // groups are left for runBatch to handle with the failed result.
            return CDbStatement(database, QStringLiteral("DELETE FROM cs_channel WHERE channelId = ?"),
                                {dbChannelText(channelId)})
                       .write(failure, channelId) &&
                   DBWorkgroup::deleteRows(database, channelId);
        },
        failure, channelId);
}

CSChannelData getChannel(const QString &channelId)
{
    const QList<CSChannelData> found =
        CDbStatement(DB::getDataBase(), dbChannelSelect(QStringLiteral("channelId = ?")), {dbChannelText(channelId)})
            .rows<CSChannelData>(dbChannelFromRow);
    // Only the first matching row is used. The work groups are loaded even when no row was found.
    CSChannelData channel = found.isEmpty() ? CSChannelData() : found.first();
    channel.workgroupList = DBWorkgroup::getWorkgroupByChannel(channelId);
    return channel;
}

QList<CSChannelData> searchChannel(const QString &keyword)
{
    // The same pattern is bound to both LIKE placeholders, and ESCAPE '/' declares '/' as LIKE's
    // escape character.
    const QString pattern = CDbStatement::containsPattern(keyword);
    return CDbStatement(DB::getDataBase(),
                        dbChannelSelect(QStringLiteral("channelName LIKE ? ESCAPE '/' OR namePY LIKE ? ESCAPE '/'")),
                        {pattern, pattern})
        .rows<CSChannelData>(dbChannelFromRow);
}

qint64 getChannelVersion(const QString &channelId)
{
    // A null id binds as '', so it can match a channel stored with an empty id.
    return CDbStatement(DB::getDataBase(), QStringLiteral("SELECT version FROM cs_channel WHERE channelId = ?"),
                        {dbChannelText(channelId)})
        .value(0)
        .toLongLong();
}

bool isChannelExist(const QString &channelId)
{
    // An empty id, null or "", returns before any query, unlike getChannel and getChannelVersion,
    // which bind ''.
    if (channelId.isEmpty())
        return false;
    // Existence is read from whether value() returns a valid QVariant for the selected 1.
    return CDbStatement(DB::getDataBase(), QStringLiteral("SELECT 1 FROM cs_channel WHERE channelId = ?"),
                        {channelId})
        .value()
        .isValid();
}

bool hasEmptyNamePY()
{
    // Every row the back-fill reads for this table, as long as it has an id
    // that its pinyin can be written back under.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT 1 FROM cs_channel WHERE channelName != '' AND "
                                       "(namePY = '' OR namePY IS NULL) AND channelId IS NOT NULL LIMIT 1"))
        .value()
        .isValid();
}

bool updateNamePY(const QMap<QString, QString> &namePYs)
{
    const QSqlDatabase database = DB::getDataBase();
    bool allStored = true;
    // Best effort: a pinyin that cannot be written is computed again by the
    // next back-fill, so one failure neither stops nor undoes the others.
    const bool committed = CDbStatement::runBatch(
        database,
        [&] {
            for (auto it = namePYs.cbegin(); it != namePYs.cend(); ++it) {
                CDbStatement update(database, QStringLiteral("UPDATE cs_channel SET namePY = ? WHERE channelId = ?"),
                                    {dbChannelText(it.value()), dbChannelText(it.key())});
                // write() is evaluated before && allStored, so every entry is still attempted
                // after a failure; with the operands swapped, a failure would skip the later
                // writes.
                allStored = update.write(DB_FAILURE("DBChannel::updateNamePY(),ERROR:更新频道拼音失败.channelId="),
                                         it.key()) &&
                            allStored;
            }
            // Always true, so the batch commits whatever pinyin was written.
            return true;
        },
        DB_FAILURE("DBChannel::updateNamePY(),ERROR:更新频道拼音失败.count="), QString::number(namePYs.size()));
    // For three entries where one write fails, committed is true and allStored is false: two
    // pinyin stay stored and the call returns false.
    return committed && allStored;
}

QStringList getTopChannelList(const QString &userId)
{
    // A missing row reads as "", which splits to an empty list; "a,,b" gives ["a", "b"].
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT TopChannelList FROM cs_topchannelIdlist WHERE UserID = ?"),
                        {dbChannelText(userId)})
        .value(QString())
        .toString()
        .split(QLatin1Char(','), Qt::SkipEmptyParts);
}

bool saveTopChannelList(const QString &userId, const QString &topChannelList)
{
    // An upsert on UserID, which must be unique; the whole stored text is replaced.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("INSERT INTO cs_topchannelIdlist (UserID, TopChannelList) VALUES (?, ?) "
                                       "ON CONFLICT(UserID) DO UPDATE SET TopChannelList = excluded.TopChannelList"),
                        {dbChannelText(userId), dbChannelText(topChannelList)})
        .exec();
}

} // namespace DBChannel
