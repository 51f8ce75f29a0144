// The customer-service catalogues and agents beside raw prepared statements
// on a plain connection: saving 200 quick replies one call each, each its
// own transaction (as the plug-in stores a downloaded list), searching
// 10,000 quick replies and 10,000 chat summaries, and saving and reading
// 1,000 agents inside one transaction, where the statements alone count.

#include "CBenchRawConnection.h"
#include "CBenchUserDb.h"
#include "CDbStatement.h"
#include "DBAgentInfo.h"
#include "DBChatSummary.h"
#include "DBConnection.h"
#include "DBQuickReply.h"

#include <QSqlQuery>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Each save its own commit: the disk's flush, not the statement, is the cost.
constexpr int kCsSavedCount = 200;
// The agent count saved and then read back in each iteration.
constexpr int kCsAgentCount = 1000;
constexpr int kCsSearchedCount = 10000;
// Reply and summary texts mixing Chinese, an apostrophe, '%', '_' and '/'. Each row's index number
// is appended to its text.
const QStringList kCsTexts{QStringLiteral("您好，请问有什么可以帮您"), QStringLiteral("It's on its way"),
                           QStringLiteral("50% off today"), QStringLiteral("order_no please"),
                           QStringLiteral("see a/b"), QStringLiteral("感谢您的耐心等待")};
// Each keyword probes one text. SQLite's LIKE ignores ASCII case, so "it's" matches "It's on its
// way". "absent" matches nothing, so that search measures a full scan with no results.
const QStringList kCsKeywords{QStringLiteral("帮您"), QStringLiteral("it's"), QStringLiteral("50%"),
                              QStringLiteral("_no"), QStringLiteral("a/b"), QStringLiteral("absent")};

// Upsert keyed on quikrplyId. Its placeholders follow the order csReplyValues returns.
const QString kCsReplyUpsert = QStringLiteral(
    "INSERT INTO cs_quikrply (quikrplyId, quikrplyIsGrp, quikrplyName, quikrplyCont, quikrplyPId) "
    "VALUES (?, ?, ?, ?, ?) ON CONFLICT(quikrplyId) DO UPDATE SET quikrplyIsGrp = excluded.quikrplyIsGrp, "
    "quikrplyName = excluded.quikrplyName, quikrplyCont = excluded.quikrplyCont, "
    "quikrplyPId = excluded.quikrplyPId");
// Only non-group replies (quikrplyIsGrp = 0) are searched, with '/' as the LIKE escape character.
const QString kCsReplySearch = QStringLiteral(
    "SELECT quikrplyCont FROM cs_quikrply WHERE quikrplyIsGrp = 0 AND quikrplyCont LIKE ? ESCAPE '/'");
const QString kCsSummarySearch = QStringLiteral(
    "SELECT chatsumId, chatsumIsGrp, chatsumName, chatsumCont, chatsumPId FROM cs_chatsummary "
    "WHERE chatsumCont LIKE ? ESCAPE '/'");

// Every 20th reply is a group, and each reply's parent is the group that starts its block of 20.
// For example, i = 27 gets parent qr20, and i = 20 is itself the group qr20. Group rows are left
// out of searches.
CstSrvQukRplyData csReply(int i)
{
    CstSrvQukRplyData reply;
    reply.quikrplyId = QStringLiteral("qr%1").arg(i);
    reply.quikrplyIsGrp = i % 20 == 0;
    reply.quikrplyName = QStringLiteral("回复%1").arg(i);
    reply.quikrplyCont = kCsTexts.at(i % kCsTexts.size()) + QString::number(i);
    reply.quikrplyPId = QStringLiteral("qr%1").arg(i - i % 20);
    return reply;
}

// Summaries follow the same group and parent layout as replies.
ChatSummaryData csSummary(int i)
{
    ChatSummaryData summary;
    summary.chatsumId = QStringLiteral("cs%1").arg(i);
    summary.chatsumIsGrp = i % 20 == 0;
    summary.chatsumName = QStringLiteral("小结%1").arg(i);
    summary.chatsumCont = kCsTexts.at(i % kCsTexts.size()) + QString::number(i);
    summary.chatsumPId = QStringLiteral("cs%1").arg(i - i % 20);
    return summary;
}

// The version sits above 2^32 (2^40 + i), so it round-trips only if stored as 64 bits. Each agent
// belongs to wg1 and to wg(i % 7).
AgentData csAgent(int i)
{
    AgentData agent;
    agent.agentJid = QStringLiteral("agent%1@cs.orvane").arg(i);
    agent.name = QStringLiteral("客服%1").arg(i);
    agent.userName = QStringLiteral("kf%1").arg(i);
    agent.workGroupId = QStringList{QStringLiteral("wg1"), QStringLiteral("wg%1").arg(i % 7)};
    agent.channelId = QStringLiteral("ch%1").arg(i % 3);
    agent.setIconName(QStringLiteral("agent%1.png").arg(i));
    agent.version = (qint64(1) << 40) + i;
    return agent;
}



// Turns the bool into 1 or 0 so the integer column compares equal to the search's "quikrplyIsGrp =
// 0".
QVariantList csReplyValues(const CstSrvQukRplyData &r)
{
    return {r.quikrplyId, r.quikrplyIsGrp ? 1 : 0, r.quikrplyName, r.quikrplyCont, r.quikrplyPId};
}

// One library call per reply, in id order.
void csLibrarySaveReplies(int count)
{
    for (int i = 0; i < count; ++i)
        DBChannel::saveQuickReply(csReply(i));
}

// Empties a table through the library's connection. The table name is concatenated into the SQL.
void csClear(const char *table)
{
    QSqlQuery(DB::getDataBase()).exec(QStringLiteral("DELETE FROM ") + QLatin1String(table));
}

// With oneTransaction false, each exec commits on its own. That is the 200-commit case matched
// against the library's per-call saves.
void csRawSaveReplies(QSqlDatabase database, int count, bool oneTransaction)
{
    if (oneTransaction)
        database.transaction();
    QSqlQuery query(database);
    query.prepare(kCsReplyUpsert);
    for (int i = 0; i < count; ++i) {
        CBenchRawConnection::bindRow(query, csReplyValues(csReply(i)));
        query.exec();
    }
    if (oneTransaction)
        database.commit();
}

// --- quick replies --------------------------------------------------------

void BM_CsQuickReplySave_Library(benchmark::State &state)
{
    CBenchUserDb db(QStringLiteral("bench_cs"));
    for (auto _ : state) {
        // Clearing is left untimed, and it makes every pass insert fresh rows instead of updating
        // them.
        state.PauseTiming();
        csClear("cs_quikrply");
        state.ResumeTiming();
        csLibrarySaveReplies(kCsSavedCount);
    }
    state.SetItemsProcessed(state.iterations() * kCsSavedCount);
}

void BM_CsQuickReplySave_Raw(benchmark::State &state, bool oneTransaction)
{
    CBenchUserDb db(QStringLiteral("bench_cs"));
    CBenchRawConnection raw(db.filePath());
    for (auto _ : state) {
        state.PauseTiming();
        csClear("cs_quikrply");
        state.ResumeTiming();
        csRawSaveReplies(raw.database(), kCsSavedCount, oneTransaction);
    }
    state.SetItemsProcessed(state.iterations() * kCsSavedCount);
}

void BM_CsQuickReplySearch_Library(benchmark::State &state)
{
    CBenchUserDb db(QStringLiteral("bench_cs"));
    CBenchRawConnection raw(db.filePath());
    // Seeds 10,000 replies in one untimed transaction, so 500 of them are groups that searches
    // skip.
    csRawSaveReplies(raw.database(), kCsSearchedCount, true);
    int found = 0;
    for (auto _ : state) {
        for (const QString &keyword : kCsKeywords) {
            QStringList results;
            DBChannel::searchQuickReply(keyword, results);
            found += results.size();
        }
    }
    state.counters["found"] = double(found) / double(state.iterations());
}

void BM_CsQuickReplySearch_Raw(benchmark::State &state)
{
    CBenchUserDb db(QStringLiteral("bench_cs"));
    CBenchRawConnection raw(db.filePath());
    csRawSaveReplies(raw.database(), kCsSearchedCount, true);
    QSqlQuery query(raw.database());
    query.prepare(kCsReplySearch);
    int found = 0;
    for (auto _ : state) {
        for (const QString &keyword : kCsKeywords) {
            QStringList results;
            // The keyword becomes a LIKE pattern through CDbStatement::containsPattern and is
            // bound to the single placeholder.
            query.bindValue(0, CDbStatement::containsPattern(keyword));
            query.exec();
            while (query.next())
                results << query.value(0).toString();
            found += results.size();
        }
    }
    state.counters["found"] = double(found) / double(state.iterations());
}

// --- chat summaries -------------------------------------------------------

void csSaveSummaries(QSqlDatabase database)
{
    database.transaction();
    QSqlQuery query(database);
    query.prepare(QStringLiteral("INSERT INTO cs_chatsummary VALUES (?, ?, ?, ?, ?)"));
    for (int i = 0; i < kCsSearchedCount; ++i) {
        const ChatSummaryData s = csSummary(i);
        CBenchRawConnection::bindRow(query, {s.chatsumId, s.chatsumIsGrp ? 1 : 0, s.chatsumName, s.chatsumCont, s.chatsumPId});
        query.exec();
    }
    database.commit();
}

void BM_CsChatSummarySearch_Library(benchmark::State &state)
{
    CBenchUserDb db(QStringLiteral("bench_cs"));
    CBenchRawConnection raw(db.filePath());
    csSaveSummaries(raw.database());
    int found = 0;
    for (auto _ : state) {
        for (const QString &keyword : kCsKeywords)
            found += DBChatSummary::searchChatSum(keyword).size();
    }
    state.counters["found"] = double(found) / double(state.iterations());
}

void BM_CsChatSummarySearch_Raw(benchmark::State &state)
{
    CBenchUserDb db(QStringLiteral("bench_cs"));
    CBenchRawConnection raw(db.filePath());
    csSaveSummaries(raw.database());
    QSqlQuery query(raw.database());
    query.prepare(kCsSummarySearch);
    int found = 0;
    for (auto _ : state) {
        for (const QString &keyword : kCsKeywords) {
            // Each row is built into a ChatSummaryData, so the raw time includes building the
            // result list.
            QList<ChatSummaryData> results;
            query.bindValue(0, CDbStatement::containsPattern(keyword));
            query.exec();
            while (query.next()) {
                ChatSummaryData s;
                s.chatsumId = query.value(0).toString();
                s.chatsumIsGrp = query.value(1).toInt() != 0;
                s.chatsumName = query.value(2).toString();
                s.chatsumCont = query.value(3).toString();
                s.chatsumPId = query.value(4).toString();
                results << s;
            }
            found += results.size();
        }
    }
    state.counters["found"] = double(found) / double(state.iterations());
}

// --- agents ---------------------------------------------------------------

void BM_CsAgentSaveAndRead_Library(benchmark::State &state)
{
    CBenchUserDb db(QStringLiteral("bench_cs"));
    QSqlDatabase database = DB::getDataBase();
    for (auto _ : state) {
        database.transaction();
        for (int i = 0; i < kCsAgentCount; ++i)
            DBAgentInfo::saveChannel(csAgent(i));
        for (int i = 0; i < kCsAgentCount; ++i) {
            AgentData agent = DBAgentInfo::getAgentInfo(csAgent(i).agentJid);
            benchmark::DoNotOptimize(agent);
        }
        database.commit();
    }
    state.SetItemsProcessed(state.iterations() * kCsAgentCount);
}

void BM_CsAgentSaveAndRead_Raw(benchmark::State &state)
{
    CBenchUserDb db(QStringLiteral("bench_cs"));
    CBenchRawConnection raw(db.filePath());
    QSqlQuery save(raw.database());
    // The conflict on agentJid updates all other columns in place.
    save.prepare(QStringLiteral(
        "INSERT INTO cs_agentInfo (agentJid, name, userName, workGroupId, channelId, iconName, status, maxChats, "
        "version) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT(agentJid) DO UPDATE SET name = excluded.name, "
        "userName = excluded.userName, workGroupId = excluded.workGroupId, channelId = excluded.channelId, "
        "iconName = excluded.iconName, status = excluded.status, maxChats = excluded.maxChats, "
        "version = excluded.version"));
    QSqlQuery read(raw.database());
    read.prepare(QStringLiteral("SELECT name, userName, workGroupId, channelId, iconName, status, maxChats, version "
                                "FROM cs_agentInfo WHERE agentJid = ?"));
    for (auto _ : state) {
        raw.database().transaction();
        for (int i = 0; i < kCsAgentCount; ++i) {
            const AgentData a = csAgent(i);
            // The work group list is stored as one comma-joined string, and the version is bound
            // as qlonglong to keep all 64 bits.
            CBenchRawConnection::bindRow(save, {a.agentJid, a.name, a.userName, a.workGroupId.join(QLatin1Char(',')), a.channelId,
                             a.iconName, a.status, a.maxChats, QVariant::fromValue<qlonglong>(a.version)});
            save.exec();
        }
        for (int i = 0; i < kCsAgentCount; ++i) {
            read.bindValue(0, csAgent(i).agentJid);
            read.exec();
            AgentData agent;
            // If no row is found, the agent stays default-constructed and is still passed to
            // DoNotOptimize.
            if (read.next()) {
                agent.name = read.value(0).toString();
                agent.userName = read.value(1).toString();
                // Splitting on ',' reverses the join done on save, for example "wg1,wg3" becomes
                // [wg1, wg3].
                agent.workGroupId = read.value(2).toString().split(QLatin1Char(','));
                agent.channelId = read.value(3).toString();
                agent.setIconName(read.value(4).toString());
                agent.status = read.value(5).toInt();
                agent.maxChats = read.value(6).toInt();
                agent.version = read.value(7).toLongLong();
            }
            benchmark::DoNotOptimize(agent);
        }
        raw.database().commit();
    }
    state.SetItemsProcessed(state.iterations() * kCsAgentCount);
}

} // namespace

// The raw save runs twice: once in autocommit, once in a single transaction.
BENCHMARK(BM_CsQuickReplySave_Library)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CsQuickReplySave_Raw, autocommit, false)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_CsQuickReplySave_Raw, one_transaction, true)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsQuickReplySearch_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsQuickReplySearch_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsChatSummarySearch_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsChatSummarySearch_Raw)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsAgentSaveAndRead_Library)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_CsAgentSaveAndRead_Raw)->Unit(benchmark::kMillisecond);
