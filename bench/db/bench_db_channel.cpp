// Customer-service channels: saving 200 channels of 10 work groups each
// over stored ones (each save one transaction: the row upserted, the work
// groups replaced), searching 10,000 channels, and writing the pinyin of
// 10,000 channels in one batch. Beside each, the same statements prepared
// once on a plain connection.

#include "CBenchRawConnection.h"
#include "CBenchUserDb.h"
#include "DBChannel.h"
#include "DBConnection.h"

#include <QSqlQuery>
#include <QSqlRecord>

#include <benchmark/benchmark.h>

namespace {

// Sizes for the save benchmarks. Each save pass writes kChannelBenchSaved channels, and each
// channel carries kChannelBenchGroups work groups, so one pass upserts 200 channel rows and
// inserts 2,000 work group rows.
constexpr int kChannelBenchSaved = 200;
constexpr int kChannelBenchGroups = 10;
// Sets the row count seeded for the search and pinyin benchmarks. It is also the number of pinyin
// entries, whose keys ch0 to ch9999 match the seeded channel ids, so each update hits exactly one
// row.
constexpr int kChannelBenchSearched = 10000;

// The first placeholder is channelId. The other ten are filled from DBChannel::columnValues, which
// is appended after the id when binding, so this column order must follow that list. On a
// channelId conflict the stored row is updated, not duplicated.
const QString kChannelBenchUpsert = QStringLiteral(
    "INSERT INTO cs_channel (channelId, channelName, photoName, welcome, status, allowClose, version, allowOpen, "
    "isAgentFormExist, isEnableRobot, namePY) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?) "
    "ON CONFLICT(channelId) DO UPDATE SET channelName = excluded.channelName, photoName = excluded.photoName, "
    "welcome = excluded.welcome, status = excluded.status, allowClose = excluded.allowClose, "
    "version = excluded.version, allowOpen = excluded.allowOpen, isAgentFormExist = excluded.isAgentFormExist, "
    "isEnableRobot = excluded.isEnableRobot, namePY = excluded.namePY");
// Deletes every work group of the channel before they are inserted again. A channel whose group
// list shrank therefore ends with exactly the groups given.
const QString kChannelBenchClearGroups = QStringLiteral("DELETE FROM cs_workgroup WHERE channelId = ?");
// A conflicting work group row is replaced instead of failing the insert, so re-saving the same
// groups never errors.
const QString kChannelBenchInsertGroup = QStringLiteral(
    "INSERT OR REPLACE INTO cs_workgroup (workgroupId, workgroupName, channelId, welcome) VALUES (?, ?, ?, ?)");
// '/' is the LIKE escape character, so a keyword's own '%' and '_' must be prefixed with '/'
// before binding. A row matches when either its name or its pinyin contains the pattern.
const QString kChannelBenchSearch = QStringLiteral(
    "SELECT channelName, photoName, welcome, status, allowClose, version, allowOpen, isAgentFormExist, "
    "isEnableRobot, namePY, channelId FROM cs_channel WHERE channelName LIKE ? ESCAPE '/' OR namePY LIKE ? "
    "ESCAPE '/'");
const QString kChannelBenchPinyin = QStringLiteral("UPDATE cs_channel SET namePY = ? WHERE channelId = ?");

// The names cover Chinese text, an apostrophe, '%', '_', '/' and plain ASCII. The keywords probe
// the same cases, so escaping is exercised. "kefu99" matches namePY values kefu99, kefu990 to
// kefu999 and kefu9900 to kefu9999, which is 111 of 10,000 rows.
const QStringList kChannelBenchNames{QStringLiteral("售前客服"), QStringLiteral("O'Neil desk"),
                                     QStringLiteral("100% care"), QStringLiteral("vip_line"),
                                     QStringLiteral("a/b 热线"), QStringLiteral("Support")};
const QStringList kChannelBenchKeywords{QStringLiteral("客服"), QStringLiteral("O'N"), QStringLiteral("0%"),
                                        QStringLiteral("p_l"), QStringLiteral("a/"), QStringLiteral("kefu99")};

// Builds channel i deterministically: id "ch<i>", version i, and work group ids "ch<i>-wg<g>",
// which are unique across channels. For example, i = 8 picks kChannelBenchNames[8 % 6 = 2] and
// gives the name "100% care8", namePY "kefu8" and groups ch8-wg0 to ch8-wg9.
CSChannelData channelBenchChannel(int i)
{
    CSChannelData channel;
    channel.channelId = QStringLiteral("ch%1").arg(i);
    channel.channelName = kChannelBenchNames.at(i % kChannelBenchNames.size()) + QString::number(i);
    channel.photoName = QStringLiteral("/photos/%1.png").arg(i);
    channel.welcome = QStringLiteral("欢迎光临 ") + channel.channelName;
    channel.status = 1;
    channel.version = i;
    channel.allowOpen = true;
    channel.namePY = QStringLiteral("kefu%1").arg(i);
    for (int g = 0; g < kChannelBenchGroups; ++g) {
        CSWorkgroupData workgroup;
        workgroup.workgroupId = QStringLiteral("ch%1-wg%2").arg(i).arg(g);
        workgroup.workgroupName = QStringLiteral("组%1").arg(g);
        workgroup.welcome = QStringLiteral("您好");
        channel.workgroupList << workgroup;
    }
    return channel;
}

// The library's statements for each channel, prepared once; one transaction
// per channel as the library, or all channels in one as the limit.
void channelBenchRawSave(QSqlDatabase &database, const QList<CSChannelData> &channels, bool onePerChannel)
{
    // All three statements are prepared once and rebound per row, so the raw path pays no repeated
    // parse cost.
    QSqlQuery upsert(database);
    upsert.prepare(kChannelBenchUpsert);
    QSqlQuery clear(database);
    clear.prepare(kChannelBenchClearGroups);
    QSqlQuery insert(database);
    insert.prepare(kChannelBenchInsertGroup);
    // In the single-transaction mode, one commit covers every channel. That mode is the lower
    // bound the library is measured against.
    if (!onePerChannel)
        database.transaction();
    for (const CSChannelData &channel : channels) {
        if (onePerChannel)
            database.transaction();
        // The id is bound first to match the upsert's first placeholder, and columnValues supplies
        // the remaining ten.
        CBenchRawConnection::bindRow(upsert, QVariantList{channel.channelId} + DBChannel::columnValues(channel));
        upsert.exec();
        // The old groups are cleared before the inserts. Running the inserts first would let the
        // delete remove the groups just written.
        clear.bindValue(0, channel.channelId);
        clear.exec();
        for (const CSWorkgroupData &workgroup : channel.workgroupList) {
            CBenchRawConnection::bindRow(insert, {workgroup.workgroupId, workgroup.workgroupName, channel.channelId,
                                      workgroup.welcome});
            insert.exec();
        }
        if (onePerChannel)
            database.commit();
    }
    if (!onePerChannel)
        database.commit();
}

// Returns channels ch0 to ch(count - 1), in that order.
QList<CSChannelData> channelBenchChannels(int count)
{
    QList<CSChannelData> channels;
    for (int i = 0; i < count; ++i)
        channels << channelBenchChannel(i);
    return channels;
}

// Maps each seeded channel id to a new pinyin value. QMap iterates in key string order (ch0, ch1,
// ch10, ch100, ...), which sets the order of the raw updates.
QMap<QString, QString> channelBenchPinyin()
{
    QMap<QString, QString> pinyin;
    for (int i = 0; i < kChannelBenchSearched; ++i)
        pinyin.insert(QStringLiteral("ch%1").arg(i), QStringLiteral("pinyin%1").arg(i));
    return pinyin;
}

// The untimed first save makes every timed pass overwrite stored channels, so only the update path
// is measured. The items processed are 200 channels per iteration.
void BM_ChannelSave_Library(benchmark::State &state)
{
    CBenchUserDb db;
    const QList<CSChannelData> channels = channelBenchChannels(kChannelBenchSaved);
    for (const CSChannelData &channel : channels)
        DBChannel::saveChannel(channel);
    for (auto _ : state) {
        for (const CSChannelData &channel : channels)
            benchmark::DoNotOptimize(DBChannel::saveChannel(channel));
    }
    state.SetItemsProcessed(state.iterations() * kChannelBenchSaved);
}

// The library connection is closed before a plain connection opens the same file. An untimed
// single-transaction save seeds the rows, so timed passes overwrite them in either 200 commits or
// one, as selected by onePerChannel.
void BM_ChannelSave_Raw(benchmark::State &state, bool onePerChannel)
{
    CBenchUserDb db;
    db.close();
    CBenchRawConnection raw(db.filePath());
    const QList<CSChannelData> channels = channelBenchChannels(kChannelBenchSaved);
    channelBenchRawSave(raw.database(), channels, false);
    for (auto _ : state)
        channelBenchRawSave(raw.database(), channels, onePerChannel);
    state.SetItemsProcessed(state.iterations() * kChannelBenchSaved);
}

// The seeding connection lives in its own scope, so it is destroyed before the library searches.
// The "found" counter is the total matches of the six keywords per iteration.
void BM_ChannelSearch_Library(benchmark::State &state)
{
    CBenchUserDb db;
    {
        CBenchRawConnection raw(db.filePath());
        channelBenchRawSave(raw.database(), channelBenchChannels(kChannelBenchSearched), false);
    }
    qint64 found = 0;
    for (auto _ : state) {
        for (const QString &keyword : kChannelBenchKeywords)
            found += DBChannel::searchChannel(keyword).size();
    }
    state.counters["found"] = double(found) / double(state.iterations());
}

void BM_ChannelSearch_Raw(benchmark::State &state)
{
    CBenchUserDb db;
    db.close();
    CBenchRawConnection raw(db.filePath());
    channelBenchRawSave(raw.database(), channelBenchChannels(kChannelBenchSearched), false);
    QSqlQuery query(raw.database());
    query.prepare(kChannelBenchSearch);
    qint64 found = 0;
    for (auto _ : state) {
        for (const QString &keyword : kChannelBenchKeywords) {
            // '/' is doubled first. Otherwise the slashes added before '%' and '_' would
            // themselves be doubled. For example, "0%" becomes "0/%" and the pattern "%0/%%",
            // which matches only the "100% care" names, not every name containing a 0.
            QString escaped = keyword;
            escaped.replace(QLatin1Char('/'), QStringLiteral("//"));
            escaped.replace(QLatin1Char('%'), QStringLiteral("/%"));
            escaped.replace(QLatin1Char('_'), QStringLiteral("/_"));
            const QString pattern = QLatin1Char('%') + escaped + QLatin1Char('%');
            query.bindValue(0, pattern);
            query.bindValue(1, pattern);
            query.exec();
            while (query.next()) {
                // Copies the whole record of each row, so fetching every selected column counts
                // toward the time.
                QSqlRecord record = query.record();
                benchmark::DoNotOptimize(record);
                ++found;
            }
        }
    }
    state.counters["found"] = double(found) / double(state.iterations());
}

// Seeds 10,000 channels from a scoped plain connection, then times one library call that rewrites
// all 10,000 pinyin values.
void BM_ChannelNamePY_Library(benchmark::State &state)
{
    CBenchUserDb db;
    {
        CBenchRawConnection raw(db.filePath());
        channelBenchRawSave(raw.database(), channelBenchChannels(kChannelBenchSearched), false);
    }
    const QMap<QString, QString> pinyin = channelBenchPinyin();
    for (auto _ : state)
        benchmark::DoNotOptimize(DBChannel::updateNamePY(pinyin));
    state.SetItemsProcessed(state.iterations() * kChannelBenchSearched);
}

void BM_ChannelNamePY_Raw(benchmark::State &state)
{
    CBenchUserDb db;
    db.close();
    CBenchRawConnection raw(db.filePath());
    channelBenchRawSave(raw.database(), channelBenchChannels(kChannelBenchSearched), false);
    const QMap<QString, QString> pinyin = channelBenchPinyin();
    QSqlQuery update(raw.database());
    update.prepare(kChannelBenchPinyin);
    // All 10,000 updates share one transaction per iteration, so a single commit is paid per
    // batch.
    for (auto _ : state) {
        raw.database().transaction();
        for (auto it = pinyin.cbegin(); it != pinyin.cend(); ++it) {
            update.bindValue(0, it.value());
            update.bindValue(1, it.key());
            update.exec();
        }
        raw.database().commit();
    }
    state.SetItemsProcessed(state.iterations() * kChannelBenchSearched);
}

} // namespace

// The capture names label the two raw modes: one transaction per channel, or one for the whole
// pass.
BENCHMARK(BM_ChannelSave_Library)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChannelSave_Raw, transaction_per_channel, true)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ChannelSave_Raw, one_transaction, false)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelSearch_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelSearch_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelNamePY_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChannelNamePY_Raw)->Unit(benchmark::kMillisecond);
