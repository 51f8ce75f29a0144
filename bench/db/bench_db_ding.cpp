// Urgent messages: one page of four list kinds and five keyword searches over
// 10,000 stored messages, through the library and as raw prepared statements
// on a plain connection, each with the file's two indexes and without them
// (as a file upgraded from an older client had it).

#include "CBenchRawConnection.h"
#include "CBenchUserDb.h"
#include "CDbStatement.h"
#include "DBConnection.h"
#include "DBDingMsg.h"
#include "ProxyConfig.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QMap>
#include <QSqlRecord>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

// Both the time range and the spread of updateTime are derived from this count, and
// dingBenchBefore sits at half of it, so list pages begin with time "1700005000".
constexpr int dingBenchMessages = 10000;
// Creator names cycle modulo this count, so with 10,000 messages each creator index appears about
// fifty times.
constexpr int dingBenchCreators = 200;
// The page size is bound as the LIMIT of every list and search statement.
constexpr int dingBenchPage = 20;
// The signed-in user's jid creates every third message, which therefore has isRecv false; kind 3
// binds this jid to exclude the user's own messages.
const QString dingBenchUser = QStringLiteral("me");

// Message contents cycle through these six words by i % 6. Some hold '%', '_' or '/', which are
// special in LIKE patterns or are the escape character that the search statements declare.
const QStringList dingBenchWords{QStringLiteral("季度报告"), QStringLiteral("O'Neil"), QStringLiteral("50% done"),
                                 QStringLiteral("a_b"), QStringLiteral("x/y"), QStringLiteral("请确认")};
// Each search iteration runs all five keywords. "creator7" occurs in no message content, so only
// the creator search's columns can match it.
const QStringList dingBenchKeywords{QStringLiteral("报告"), QStringLiteral("50%"), QStringLiteral("a_b"),
                                    QStringLiteral("item 4321"), QStringLiteral("creator7")};

// Every list kind's page starts in the middle of the time range, as a
// caller that scrolled down asks for it.
const QString dingBenchBefore = QStringLiteral("1700%1").arg(dingBenchMessages / 2, 6, 10, QLatin1Char('0'));

// Every SELECT reads the same 22 columns, and dingBenchReadAll fetches each row's whole record, so
// both sides pay for full rows.
const QString dingBenchColumns = QStringLiteral(
    "sessionId, createrJid, createrNickName, type, msgContent, fileList, picList, audioName, readSeq, maxSeq, "
    "time, ackUserIdList, unAckUserIdList, isRecv, newReplyTime, isMyAckFlag, pcLink, operatorIds, isAtMyFlag, "
    "category, replied, updateTime");
// The single placeholder here is the creator jid. That is why BM_DingList_Raw binds dingBenchUser
// before the time for kind 3 only.
const QString dingBenchOpen = QStringLiteral(
    "isRecv = 1 AND (replied = 0 OR replied IS NULL) AND (category = 0 OR category IS NULL) AND createrJid != ?");
// The library's statements of the kinds measured, by kind.
const QMap<int, QString> dingBenchListStatements{
    {0, "SELECT " + dingBenchColumns + " FROM dingmsginfo WHERE isRecv = 1 AND time < ? ORDER BY time DESC LIMIT ?"},
    {3, "SELECT " + dingBenchColumns + " FROM dingmsginfo WHERE " + dingBenchOpen +
            " AND (isMyAckFlag = 0 OR isMyAckFlag IS NULL) AND time < ? ORDER BY isMyAckFlag ASC, time DESC LIMIT ?"},
    {6, "SELECT " + dingBenchColumns +
            " FROM dingmsginfo WHERE maxSeq > readSeq AND time < ? ORDER BY updateTime DESC LIMIT ?"},
    {7, "SELECT " + dingBenchColumns + " FROM dingmsginfo WHERE time < ? ORDER BY time DESC LIMIT ?"},
};
// There are six placeholders: the same pattern four times, then LIMIT and OFFSET. Because of the
// join, only creators with a localfriendNew row are counted, grouped per creator and ordered by
// their latest message.
const QString dingBenchCreatorSearch = QStringLiteral(
    "SELECT a.createrJid, count(a.createrJid) AS total FROM dingmsginfo a "
    "JOIN localfriendNew b ON a.createrJid = b.jid "
    "WHERE b.mysetname LIKE ? ESCAPE '/' OR b.nickname LIKE ? ESCAPE '/' "
    "OR b.accountuid LIKE ? ESCAPE '/' OR a.createrJid LIKE ? ESCAPE '/' "
    "GROUP BY a.createrJid ORDER BY max(a.time) DESC LIMIT ? OFFSET ?");
// There are three placeholders: the pattern, then LIMIT and OFFSET.
const QString dingBenchMessageSearch = "SELECT " + dingBenchColumns +
                                       " FROM dingmsginfo WHERE msgContent LIKE ? ESCAPE '/' "
                                       "ORDER BY time DESC LIMIT ? OFFSET ?";

QString dingBenchCreator(int i)
{
    return i % 3 == 0 ? dingBenchUser : QStringLiteral("creator%1@im.orvane").arg(i % dingBenchCreators);
}

// Every field is derived from i. For i = 5: time "1700000005", updateTime (5 * 7919) % 10000 =
// 9595, giving "1800009595", readSeq 5 and maxSeq 5 (so kind 6 skips it), replied true and
// isMyAckFlag false.
DingMsgData dingBenchMessage(int i)
{
    DingMsgData message;
    message.sessionId = QStringLiteral("ding-%1").arg(i);
    message.createrJid = dingBenchCreator(i);
    message.createrNickName = QStringLiteral("creator%1").arg(i % dingBenchCreators);
    message.msgContent = dingBenchWords.at(i % dingBenchWords.size()) + QStringLiteral(" item %1").arg(i);
    // Zero-padding to six digits keeps string order equal to numeric order when compared with
    // dingBenchBefore.
    message.time = QStringLiteral("1700%1").arg(i, 6, 10, QLatin1Char('0'));
    // 7919 shares no factor with 10,000, so the 10,000 updateTimes are distinct but scattered.
    // Kind 6's ordering therefore differs from time order.
    message.updateTime = QStringLiteral("1800%1").arg((i * 7919) % dingBenchMessages, 6, 10, QLatin1Char('0'));
    message.isRecv = message.createrJid != dingBenchUser;
    message.isMyAckFlag = i % 4 == 0;
    message.category = i % 11 == 0;
    message.replied = i % 5 == 0;
    message.readSeq = i % 7;
    message.maxSeq = i % 13;
    message.unAckUserIdList = QStringList{QStringLiteral("u1"), QStringLiteral("u2"), QStringLiteral("u3")};
    return message;
}

// The user's file with 10,000 messages and their creators' contacts, opened
// through the library; without indexes it lacks the two an older client's
// file lacked.
class CDingBenchDb
{
public:
    // All 10,000 saves, the 200 contacts and any index drops happen in one transaction on the
    // library's connection, committed once at the end.
    explicit CDingBenchDb(bool indexed)
        : m_db(dingBenchUser, false)
    {
        m_account.jid = dingBenchUser;
        // The profile points at m_account, so the destructor clears it before m_account is
        // destroyed.
        m_db.globalData().setUserProfile(&m_account);
        m_db.open();
        QSqlDatabase database = DB::getDataBase();
        database.transaction();
        for (int i = 0; i < dingBenchMessages; ++i)
            DBDingMsg::saveDingMsg(dingBenchMessage(i));
        QSqlQuery contact(database);
        contact.prepare(QStringLiteral("INSERT INTO localfriendNew (jid, mysetname, nickname, accountuid) "
                                       "VALUES (?, ?, ?, ?)"));
        for (int i = 0; i < dingBenchCreators; ++i) {
            // The mysetname, nickname and accountuid values carry the same index suffix that the
            // creator search matches with LIKE.
            CBenchRawConnection::bindRow(contact, {dingBenchCreator(i + 1), QStringLiteral("备注%1").arg(i),
                                                   QStringLiteral("creator%1").arg(i), QStringLiteral("acc%1").arg(i)});
            contact.exec();
        }
        // Only the two named indexes are dropped. The raw benchmarks then open the same file
        // without them.
        if (!indexed) {
            QSqlQuery(database).exec(QStringLiteral("DROP INDEX dingmsginfo_index1"));
            QSqlQuery(database).exec(QStringLiteral("DROP INDEX dingmsginfo_index2"));
        }
        database.commit();
    }
    ~CDingBenchDb()
    {
        // The connection is closed before the profile pointer is cleared.
        m_db.close();
        m_db.globalData().setUserProfile(nullptr);
    }
    QString filePath() const { return m_db.filePath(); }
    // The library's connections closed, so that a raw one has the file alone.
    void close() { m_db.close(); }

private:
    // m_account is declared before m_db, so it outlives m_db, whose global data holds a pointer to
    // it.
    ProxyConfig m_account;
    CBenchUserDb m_db;
};

// Runs the query with whatever values are already bound and counts the rows while fetching each
// record. If exec fails, next() returns false at once and the count is 0.
int dingBenchReadAll(QSqlQuery &query)
{
    int rows = 0;
    query.exec();
    while (query.next()) {
        QSqlRecord record = query.record();
        benchmark::DoNotOptimize(record);
        ++rows;
    }
    return rows;
}


// Arguments: whether the file has its indexes, and the list kind.
void BM_DingList_Library(benchmark::State &state)
{
    // The first range is the indexed flag and the second is the list kind, taken from the
    // ArgsProduct grid {0, 3, 6, 7}.
    CDingBenchDb db(state.range(0) != 0);
    const int kind = int(state.range(1));
    int found = 0;
    for (auto _ : state) {
        QList<DingMsgData> messages;
        DBDingMsg::getDingMsgList(kind, dingBenchBefore, dingBenchPage, messages);
        found += messages.size();
    }
    // The average number of rows per iteration shows whether a kind returned less than a full
    // page, so that runs can be compared on equal result sizes.
    state.counters["rows"] = double(found) / double(state.iterations());
}

void BM_DingList_Raw(benchmark::State &state)
{
    CDingBenchDb db(state.range(0) != 0);
    const int kind = int(state.range(1));
    // The library's connection is closed first, so that the raw connection opens the file alone.
    db.close();
    CBenchRawConnection raw(db.filePath());
    QSqlQuery query(raw.database());
    // Only kinds 0, 3, 6 and 7 have entries. Any other kind would prepare an empty string.
    query.prepare(dingBenchListStatements.value(kind));
    int found = 0;
    for (auto _ : state) {
        // Bound positions shift for kind 3: 0 is the user, 1 is the time and 2 is the limit. Other
        // kinds bind the time at 0 and the limit at 1.
        int column = 0;
        if (kind == 3)
            query.bindValue(column++, dingBenchUser);
        query.bindValue(column++, dingBenchBefore);
        query.bindValue(column, dingBenchPage);
        found += dingBenchReadAll(query);
    }
    state.counters["rows"] = double(found) / double(state.iterations());
}

void BM_DingSearch_Library(benchmark::State &state)
{
    CDingBenchDb db(state.range(0) != 0);
    int found = 0;
    for (auto _ : state) {
        for (const QString &keyword : dingBenchKeywords) {
            QList<DingMsgData> messages;
            QList<DingSenderCountData> creators;
            DBDingMsg::searchDingMsg(1, dingBenchPage, keyword, messages, creators);
            // Messages and creators are summed, so the counter adds up both result lists over all
            // five keywords.
            found += messages.size() + creators.size();
        }
    }
    state.counters["rows"] = double(found) / double(state.iterations());
}

void BM_DingSearch_Raw(benchmark::State &state)
{
    CDingBenchDb db(state.range(0) != 0);
    db.close();
    CBenchRawConnection raw(db.filePath());
    QSqlQuery creators(raw.database());
    creators.prepare(dingBenchCreatorSearch);
    QSqlQuery messages(raw.database());
    messages.prepare(dingBenchMessageSearch);
    int found = 0;
    for (auto _ : state) {
        for (const QString &keyword : dingBenchKeywords) {
            // One pattern per keyword is bound to all four creator columns and to the message
            // content.
            const QString pattern = CDbStatement::containsPattern(keyword);
            for (int column = 0; column < 4; ++column)
                creators.bindValue(column, pattern);
            // LIMIT is the page size and OFFSET is 0, which asks for the first page.
            creators.bindValue(4, dingBenchPage);
            creators.bindValue(5, 0);
            found += dingBenchReadAll(creators);
            messages.bindValue(0, pattern);
            messages.bindValue(1, dingBenchPage);
            messages.bindValue(2, 0);
            found += dingBenchReadAll(messages);
        }
    }
    state.counters["rows"] = double(found) / double(state.iterations());
}

} // namespace

// First argument 1: the file has its indexes; 0: an upgraded file without
// them. Second: the list kind.
BENCHMARK(BM_DingList_Library)
    ->ArgsProduct({{1, 0}, {0, 3, 6, 7}})
    ->ArgNames({"indexed", "kind"})
    ->Unit(benchmark::kMicrosecond);
// The raw benchmark uses the same grid as the library one, so every library case has a raw
// counterpart.
BENCHMARK(BM_DingList_Raw)
    ->ArgsProduct({{1, 0}, {0, 3, 6, 7}})
    ->ArgNames({"indexed", "kind"})
    ->Unit(benchmark::kMicrosecond);
// Milliseconds are used because one iteration runs all five keywords, with two statements each on
// the raw side.
BENCHMARK(BM_DingSearch_Library)->ArgName("indexed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DingSearch_Raw)->ArgName("indexed")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);
