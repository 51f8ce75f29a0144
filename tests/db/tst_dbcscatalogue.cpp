/*
 * Checks three catalogue stores (quick replies, channel quick replies and chat summaries) against
 * a fresh temporary user database in each test. Each store is reached through one row of
 * catalogueTestOps, whose function pointers wrap that store's static calls, so most test bodies
 * run once per catalogue with the catalogue's index as the data column. An entry is written once
 * as CatalogueTestEntryData and converted to each store's record type. Listings are flattened to
 * pipe-joined strings so a whole list compares in one QCOMPARE. The failure tests make SQLite
 * triggers abort writes and read what was logged through CTestLog.
 */
#include "CDbStatement.h"
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "DBChannelQuickRply.h"
#include "DBChatSummary.h"
#include "DBConnection.h"
#include "DBQuickReply.h"

#include <QtTest>

namespace {

// One entry of any of the three catalogues.
struct CatalogueTestEntryData
{
    QString id;
    bool group = false;
    QString name;
    QString content;
    QString parent;
};

// Copies each field one to one; both quick reply catalogues take CstSrvQukRplyData, so both use
// this.
CstSrvQukRplyData catalogueTestReply(const CatalogueTestEntryData &entry)
{
    CstSrvQukRplyData reply;
    reply.quikrplyId = entry.id;
    reply.quikrplyIsGrp = entry.group;
    reply.quikrplyName = entry.name;
    reply.quikrplyCont = entry.content;
    reply.quikrplyPId = entry.parent;
    return reply;
}

// The chat summary counterpart of catalogueTestReply, with the same field order.
ChatSummaryData catalogueTestSummary(const CatalogueTestEntryData &entry)
{
    ChatSummaryData summary;
    summary.chatsumId = entry.id;
    summary.chatsumIsGrp = entry.group;
    summary.chatsumName = entry.name;
    summary.chatsumCont = entry.content;
    summary.chatsumPId = entry.parent;
    return summary;
}

// Joins the five columns with '|', the group flag as 1 or 0, so {"i1", false, "问候", "您好", "g1"}
// gives "i1|0|问候|您好|g1"; expected and listed entries both go through this format.
QString catalogueTestRow(const QString &id, bool group, const QString &name, const QString &content,
                         const QString &parent)
{
    return QStringList{id, group ? QStringLiteral("1") : QStringLiteral("0"), name, content, parent}.join(
        QLatin1Char('|'));
}

QString catalogueTestRow(const CatalogueTestEntryData &entry)
{
    return catalogueTestRow(entry.id, entry.group, entry.name, entry.content, entry.parent);
}

// Keeps the store's order, so comparing the result also checks the order of the listing.
QStringList catalogueTestRows(const QList<CstSrvQukRplyData> &replies)
{
    QStringList rows;
    for (const CstSrvQukRplyData &r : replies)
        rows << catalogueTestRow(r.quikrplyId, r.quikrplyIsGrp, r.quikrplyName, r.quikrplyCont, r.quikrplyPId);
    return rows;
}

QStringList catalogueTestRows(const QList<ChatSummaryData> &summaries)
{
    QStringList rows;
    for (const ChatSummaryData &s : summaries)
        rows << catalogueTestRow(s.chatsumId, s.chatsumIsGrp, s.chatsumName, s.chatsumCont, s.chatsumPId);
    return rows;
}

// The operations of one catalogue, reached the same way for all three.
struct CatalogueTestOpsData
{
    // Data-row tag, such as "quick replies".
    const char *name;
    // The table this catalogue writes; catalogueTestCount reads it and the failure tests put a
    // trigger on it.
    const char *table;
    // The captureless lambdas in catalogueTestOps convert to these plain function pointers.
    bool (*save)(const CatalogueTestEntryData &);
    bool (*update)(const CatalogueTestEntryData &);
    bool (*remove)(const QString &);
    bool (*exists)(const QString &);
    // Every stored entry as catalogueTestRow gives it.
    QStringList (*list)();
    // Expected start of the logged line for a refused save, update or delete; the id follows it
    // directly.
    const char *saveFailure;
    const char *updateFailure;
    const char *removeFailure;
};

// The order here fixes the catalogue numbers in every data row: 0 quick replies, 1 channel quick
// replies, 2 chat summaries. Quick replies are saved through DBChannel but updated through
// DBSession. Chat summaries list by searching with a null keyword, which chatSummarySearch expects
// to return the whole catalogue.
const CatalogueTestOpsData catalogueTestOps[] = {
    {"quick replies", "cs_quikrply",
     [](const CatalogueTestEntryData &e) { return DBChannel::saveQuickReply(catalogueTestReply(e)); },
     [](const CatalogueTestEntryData &e) { return DBSession::updateQuickReply(catalogueTestReply(e)); },
     DBChannel::deleteQuickReply, DBChannel::isQuickReplyExist,
     [] { return catalogueTestRows(DBChannel::getAllQuickReply()); },
     "DBChannel::saveQuickReply（）,ERROR:保存频道信息失败.QuickReplyId=",
     "DBSession::updateQuickReply(),ERROR:更新快捷回复失败.quikrplyId=",
     "DBChannel::deleteQuickReply(),ERROR:删除快捷回复失败.quikrplyId="},
    {"channel quick replies", "cs_channelquikrply",
     [](const CatalogueTestEntryData &e) { return DBChannelQuickRply::saveChannelQuickReply(catalogueTestReply(e)); },
     [](const CatalogueTestEntryData &e) {
         return DBChannelQuickRply::updateChannelQuickReply(catalogueTestReply(e));
     },
     DBChannelQuickRply::deleteChannelQuickReply, DBChannelQuickRply::isChannelQuickReplyExist,
     [] { return catalogueTestRows(DBChannelQuickRply::getAllChannelQuickReply()); },
     "DBChannelQuickRply::saveChannelQuickReply（）,ERROR:保存频道信息失败.QuickReplyId=",
     "DBChannelQuickRply::updateChannelQuickReply(),ERROR:更新快捷回复失败.quikrplyId=",
     "DBChannelQuickRply::deleteChannelQuickReply(),ERROR:删除快捷回复失败.quikrplyId="},
    {"chat summaries", "cs_chatsummary",
     [](const CatalogueTestEntryData &e) { return DBChatSummary::saveChatSum(catalogueTestSummary(e)); },
     [](const CatalogueTestEntryData &e) { return DBChatSummary::updateChatSum(catalogueTestSummary(e)); },
     DBChatSummary::deleteChatSum, DBChatSummary::isChatSumExist,
     [] { return catalogueTestRows(DBChatSummary::searchChatSum(QString())); },
     "DBChatSummary::saveChatSum（）,ERROR:保存频道信息失败.chatsumId=",
     "DBChatSummary::updateChatSum(),ERROR:更新会话小结失败.chatsumId=",
     "DBChatSummary::deleteChatSum(),ERROR:删除会话小结失败.chatsumId="},
};
// Index of the chat summaries in catalogueTestOps; it must follow that array's order.
constexpr int catalogueTestChatSummaries = 2;

// Adds one data row per given catalogue, tagged with the catalogue's name.
void catalogueTestAddCatalogueRows(const QList<int> &catalogues = {0, 1, 2})
{
    QTest::addColumn<int>("catalogue");
    for (int catalogue : catalogues)
        QTest::newRow(catalogueTestOps[catalogue].name) << catalogue;
}

// Counts rows straight from the database file rather than through a store; only the fixed table
// names of catalogueTestOps are pasted into the statement.
int catalogueTestCount(const CTempUserDb &db, const char *table)
{
    return CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT count(*) FROM ") + QLatin1String(table))
        .value(0)
        .toInt();
}

// Each name holds something a statement or a pattern could misread: an apostrophe, the LIKE
// wildcards % and _, a slash, brackets, or non-ASCII letters.
const QStringList catalogueTestAwkwardNames = {
    QStringLiteral("张三"),   QStringLiteral("Zoë Martin"), QStringLiteral("O'Brien"), QStringLiteral("50%"),
    QStringLiteral("a_b"),    QStringLiteral("a/b"),        QStringLiteral("[x]"),     QStringLiteral("(y)&z"),
};
// What a lost apostrophe or a wildcard would match as well.
const QStringList catalogueTestDecoys = {
    QStringLiteral("OBrien"), QStringLiteral("500"), QStringLiteral("axb"), QStringLiteral("ab"), QStringLiteral("x"),
};

} // namespace

class TstDbCsCatalogue : public QObject
{
    Q_OBJECT

private slots:
    void savingAgainReplacesTheEntry_data();
    void savingAgainReplacesTheEntry();
    void awkwardNamesRoundTrip_data();
    void awkwardNamesRoundTrip();
    void quickReplySearch_data();
    void quickReplySearch();
    void chatSummarySearch_data();
    void chatSummarySearch();
    void failedWritesAreLogged_data();
    void failedWritesAreLogged();
    void withoutDatabase();

private:
    CTestEnvironment m_env;
};

void TstDbCsCatalogue::savingAgainReplacesTheEntry_data()
{
    catalogueTestAddCatalogueRows();
}

// A second save of an id changes the stored entry instead of failing on the
// key; the entry keeps its place in the list.
void TstDbCsCatalogue::savingAgainReplacesTheEntry()
{
    QFETCH(int, catalogue);
    const CatalogueTestOpsData &ops = catalogueTestOps[catalogue];

    CTempUserDb db;
    // A group and two items under it, saved in this order; the listings checked below follow it.
    const CatalogueTestEntryData group{"g1", true, "分组", "", ""};
    const CatalogueTestEntryData item{"i1", false, "问候", "您好", "g1"};
    const CatalogueTestEntryData later{"i2", false, "再见", "再见", "g1"};
    QVERIFY(ops.save(group));
    QVERIFY(ops.save(item));
    QVERIFY(ops.save(later));
    QVERIFY(ops.exists("i1"));
    QVERIFY(!ops.exists("i3"));
    // An empty id is not found, even with other rows stored.
    QVERIFY(!ops.exists(""));

    const CatalogueTestEntryData moved{"i1", true, "问候'语", "您好！", "g2"};
    // Same id i1 with every column changed, group flag and parent included: the save succeeds and
    // the listing still has three rows, not four.
    QVERIFY(ops.save(moved));
    QCOMPARE(ops.list(), (QStringList{catalogueTestRow(group), catalogueTestRow(moved), catalogueTestRow(later)}));

    const CatalogueTestEntryData changed{"i1", false, "改", "改过", ""};
    QVERIFY(ops.update(changed));
    // Updating an id that was never stored reports success and adds no row.
    QVERIFY(ops.update({"missing", false, "n", "c", ""}));
    QVERIFY(!ops.exists("missing"));
    QCOMPARE(ops.list(), (QStringList{catalogueTestRow(group), catalogueTestRow(changed), catalogueTestRow(later)}));

    // A deleted group leaves its entries.
    QVERIFY(ops.remove("g1"));
    // Removing an unknown id also reports success.
    QVERIFY(ops.remove("never stored"));
    // later still names g1 as its parent and stays listed.
    QCOMPARE(ops.list(), (QStringList{catalogueTestRow(changed), catalogueTestRow(later)}));

    // An entry without an id is never stored, as it could never be found.
    QVERIFY(!ops.save({"", false, "n", "c", ""}));
    // The direct count stays at 2 (changed and later), so the refused save wrote nothing.
    QCOMPARE(catalogueTestCount(db, ops.table), 2);

    // The catalogues are kept apart.
    for (const CatalogueTestOpsData &other : catalogueTestOps) {
        // Each catalogue writes only its own table; the other two are still empty.
        if (&other != &ops)
            QCOMPARE(catalogueTestCount(db, other.table), 0);
    }
}

void TstDbCsCatalogue::awkwardNamesRoundTrip_data()
{
    QTest::addColumn<int>("catalogue");
    QTest::addColumn<QString>("name");
    // Three catalogues times eight names gives 24 rows, tagged like "quick replies: O'Brien".
    for (int catalogue = 0; catalogue < 3; ++catalogue) {
        for (const QString &name : catalogueTestAwkwardNames) {
            QTest::addRow("%s: %s", catalogueTestOps[catalogue].name, qPrintable(name)) << catalogue << name;
        }
    }
}

// Ids, names and contents are stored, found, listed and searched as written.
void TstDbCsCatalogue::awkwardNamesRoundTrip()
{
    QFETCH(int, catalogue);
    QFETCH(QString, name);
    const CatalogueTestOpsData &ops = catalogueTestOps[catalogue];

    CTempUserDb db;
    // Every awkward name and decoy is stored with itself as id, so the tested name is already
    // present; the save below replaces that seed and the listing keeps 13 rows (8 names + 5
    // decoys).
    for (const QString &seed : catalogueTestAwkwardNames + catalogueTestDecoys)
        QVERIFY(ops.save({seed, false, seed, QStringLiteral("内容 ") + seed, QStringLiteral("g")}));
    const CatalogueTestEntryData entry{name, false, name + QStringLiteral("!"), QStringLiteral("内容 ") + name,
                                       QStringLiteral("p ") + name};
    QVERIFY(ops.save(entry));
    QVERIFY(ops.exists(name));

    const QStringList rows = ops.list();
    QCOMPARE(rows.size(), catalogueTestAwkwardNames.size() + catalogueTestDecoys.size());
    // The awkward names were seeded first, in list order, so the replaced entry is expected at its
    // index there; "O'Brien" sits at 2.
    QCOMPARE(rows.at(catalogueTestAwkwardNames.indexOf(name)), catalogueTestRow(entry));

    // The chat summary search returns whole records; the two quick reply searches append only the
    // matching contents to a list and return a success flag.
    if (catalogue == catalogueTestChatSummaries) {
        QCOMPARE(catalogueTestRows(DBChatSummary::searchChatSum(name)), QStringList{catalogueTestRow(entry)});
    } else {
        QStringList found;
        QVERIFY(catalogue == 0 ? DBChannel::searchQuickReply(name, found)
                               : DBChannelQuickRply::searchChannelQuickReply(name, found));
        // Only this entry's content contains the name as written; a decoy content such as "内容 500"
        // must not match "50%".
        QCOMPARE(found, QStringList{entry.content});
    }

    QVERIFY(ops.remove(name));
    QVERIFY(!ops.exists(name));
    // One row fewer than before the removal.
    QCOMPARE(ops.list().size(), rows.size() - 1);
}

void TstDbCsCatalogue::quickReplySearch_data()
{
    QTest::addColumn<int>("catalogue");
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("found");

    // Each case gives the row tag, the keyword and the contents expected after the caller's
    // "kept". "a/" finds "a/b", so the match is on a part of the text, and "hello" finds "Hello".
    // The empty keyword lists every item in save order.
    const struct
    {
        const char *row;
        const char *keyword;
        QStringList found;
    } cases[] = {
        {"percent", "50%", {"price 50% off"}},
        {"underscore", "a_b", {"a_b"}},
        {"slash", "a/b", {"a/b"}},
        {"trailing slash", "a/", {"a/b"}},
        {"apostrophe", "it's", {"it's"}},
        {"brackets", "[x]", {"[x]"}},
        {"parentheses and ampersand", "(y)&", {"(y)&z"}},
        {"letters in any case; groups never", "hello", {"Hello"}},
        {"nothing", "absent", {}},
        {"empty: every item with a text", "",
         {"price 50% off", "price 500 off", "it's", "all its", "Hello", "a_b", "axb", "a/b", "ab", "[x]", "x",
          "(y)&z", ""}},
    };
    // Only the two quick reply catalogues; chat summaries search through another call, covered by
    // chatSummarySearch.
    for (int catalogue : {0, 1}) {
        for (const auto &c : cases)
            QTest::addRow("%s: %s", catalogueTestOps[catalogue].name, c.row) << catalogue << c.keyword << c.found;
    }
}

// The keyword matches only itself; groups and entries without a text never
// match, and what the caller's list held stays in front.
void TstDbCsCatalogue::quickReplySearch()
{
    QFETCH(int, catalogue);
    QFETCH(QString, keyword);
    QFETCH(QStringList, found);
    const CatalogueTestOpsData &ops = catalogueTestOps[catalogue];

    CTempUserDb db;
    // Items get the ids "1" to "13" in content order, which is the order the expected results
    // follow.
    int id = 0;
    for (const QString &content : QStringList{"price 50% off", "price 500 off", "it's", "all its", "Hello", "a_b",
                                              "axb", "a/b", "ab", "[x]", "x", "(y)&z", ""})
        QVERIFY(ops.save({QString::number(++id), false, "n", content, "g"}));
    // The group's content contains "hello", yet no expected result includes it.
    QVERIFY(ops.save({"group", true, "hello group", "hello group", ""}));
    // Named hello but with a null content; the empty keyword's expected list ends with "", the
    // empty but non-null content of item 13, and leaves this one out.
    QVERIFY(ops.save({"no text", false, "hello", QString(), "g"}));

    QStringList results{"kept"};
    QVERIFY(catalogue == 0 ? DBChannel::searchQuickReply(keyword, results)
                           : DBChannelQuickRply::searchChannelQuickReply(keyword, results));
    QCOMPARE(results, QStringList{"kept"} + found);
}

void TstDbCsCatalogue::chatSummarySearch_data()
{
    QTest::addColumn<QString>("keyword");
    QTest::addColumn<QStringList>("found");

    QTest::newRow("apostrophe") << "it's" << QStringList{"it's"};
    QTest::newRow("percent") << "50%" << QStringList{"50%"};
    QTest::newRow("underscore") << "a_b" << QStringList{"a_b"};
    QTest::newRow("slash") << "a/b" << QStringList{"a/b"};
    // 售后 is in the group's content and in "after sales"' content, so groups are matched like
    // summaries, in save order.
    QTest::newRow("groups too") << "售后" << QStringList{"group", "after sales"};
    QTest::newRow("letters in any case") << "ok" << QStringList{"OK"};
    // Statement text in a keyword is matched as text and finds nothing.
    QTest::newRow("statement text") << "') OR 1=1 --" << QStringList();
    // An empty keyword returns every summary in save order, including "no text" with its null
    // content, unlike the quick reply searches.
    QTest::newRow("empty: the whole catalogue")
        << "" << QStringList{"it's", "its", "50%", "500", "a_b", "axb", "a/b", "ab", "OK", "group", "after sales",
                             "no text"};
}

// Groups and summaries alike, matched on their content as written.
void TstDbCsCatalogue::chatSummarySearch()
{
    QFETCH(QString, keyword);
    QFETCH(QStringList, found);

    CTempUserDb db;
    for (const QString &content : QStringList{"it's", "its", "50%", "500", "a_b", "axb", "a/b", "ab", "OK"})
        QVERIFY(DBChatSummary::saveChatSum(catalogueTestSummary({content, false, "n", content, "g"})));
    QVERIFY(DBChatSummary::saveChatSum(catalogueTestSummary({"group", true, "售后", "售后分组", ""})));
    QVERIFY(DBChatSummary::saveChatSum(catalogueTestSummary({"after sales", false, "n", "售后回访", "group"})));
    QVERIFY(DBChatSummary::saveChatSum(catalogueTestSummary({"no text", false, "n", QString(), "group"})));

    QStringList ids;
    for (const ChatSummaryData &summary : DBChatSummary::searchChatSum(keyword))
        ids << summary.chatsumId;
    QCOMPARE(ids, found);
}

void TstDbCsCatalogue::failedWritesAreLogged_data()
{
    QTest::addColumn<int>("catalogue");
    QTest::addColumn<QString>("operation");
    // Three catalogues times three statements gives nine rows.
    for (int catalogue = 0; catalogue < 3; ++catalogue) {
        for (const char *operation : {"INSERT", "UPDATE", "DELETE"})
            QTest::addRow("%s: %s", catalogueTestOps[catalogue].name, operation) << catalogue << operation;
    }
}

// A refused write leaves the table as it was and logs the operation's line
// with the id and the driver's reason.
void TstDbCsCatalogue::failedWritesAreLogged()
{
    QFETCH(int, catalogue);
    QFETCH(QString, operation);
    const CatalogueTestOpsData &ops = catalogueTestOps[catalogue];

    // The log outlives the inner block; its lines are read after the temporary database is gone.
    CTestLog log;
    QString expected;
    {
        CTempUserDb db;
        QVERIFY(ops.save({"it's", false, "n", "kept", ""}));
        // The trigger, on this catalogue's table only, aborts the chosen statement with the
        // message "refused", which the store is expected to log as the database error.
        QVERIFY(CDbStatement(DB::getDataBase(),
                             QStringLiteral("CREATE TRIGGER refuse BEFORE %1 ON %2 BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                 .arg(operation, QLatin1String(ops.table)))
                    .exec());

        if (operation == QLatin1String("INSERT")) {
            // The id carries an apostrophe, so the log must show it as written.
            QVERIFY(!ops.save({"new'1", false, "n", "c", ""}));
            expected = QString::fromUtf8(ops.saveFailure) + QStringLiteral("new'1");
        } else if (operation == QLatin1String("UPDATE")) {
            // An upsert over a stored id fails as the save does.
            QVERIFY(!ops.save({"it's", false, "n", "changed", ""}));
            // Both calls are refused; the save logs its line first and the update logs the last
            // line, hence the two lines checked below.
            QVERIFY(!ops.update({"it's", false, "n", "changed", ""}));
            expected = QString::fromUtf8(ops.updateFailure) + QStringLiteral("it's");
        } else {
            QVERIFY(!ops.remove("it's"));
            expected = QString::fromUtf8(ops.removeFailure) + QStringLiteral("it's");
        }
        // Whatever was refused, the one seeded row is still listed unchanged.
        QCOMPARE(ops.list(), QStringList{catalogueTestRow("it's", false, "n", "kept", "")});
    }
    const QStringList lines = log.finishLines();
    QVERIFY(!lines.isEmpty());
    const QString line = lines.last();
    // The expected prefix and id are followed by a full-width comma, the database error label and
    // the trigger's message.
    QVERIFY2(line.contains(expected + QStringLiteral("，数据库错误:refused")), qPrintable(line));
    if (operation == QLatin1String("UPDATE")) {
        QCOMPARE(lines.size(), 2);
        QVERIFY2(lines.first().contains(QString::fromUtf8(ops.saveFailure) + QStringLiteral("it's，数据库错误:refused")),
                 qPrintable(lines.first()));
    } else {
        QCOMPARE(lines.size(), 1);
    }
}

// Without a database nothing is found, the searches report their failure
// and leave the caller's list alone, and the writes report theirs.
void TstDbCsCatalogue::withoutDatabase()
{
    CTestLog log;
    // A temporary database that is not opened.
    CTempUserDb db(false);
    for (const CatalogueTestOpsData &ops : catalogueTestOps) {
        QVERIFY(ops.list().isEmpty());
        QVERIFY(!ops.exists("i1"));
        QVERIFY(!ops.save({"i1", false, "n", "c", ""}));
        QVERIFY(!ops.update({"i1", false, "n", "c", ""}));
        QVERIFY(!ops.remove("i1"));
    }
    QStringList results{"kept"};
    QVERIFY(!DBChannel::searchQuickReply("c", results));
    QVERIFY(!DBChannelQuickRply::searchChannelQuickReply("c", results));
    QCOMPARE(results, QStringList{"kept"});
    // The chat summary search has no success flag; it returns an empty list.
    QVERIFY(DBChatSummary::searchChatSum("c").isEmpty());
}

ORVANE_TEST_GUILESS_MAIN(TstDbCsCatalogue)
#include "tst_dbcscatalogue.moc"
