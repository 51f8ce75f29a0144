/*
 * Qt Test cases for DBFavorite, the store of favourites in a temporary user database. Each case
 * seeds rows through saveFavorite or raw SQL, drives the class, and reads the result back as code
 * lists taken highest code first. The helpers in the anonymous namespace build records whose
 * createTime and content are derived from the code, so any row read back can be checked against
 * the record it came from. A CTempUserDb is made per case or per block, so rows never carry over
 * between them. A CTestLog opened before it gathers what the class logs, so cases can insist on
 * silence after success or on exact error lines after a failure.
 */
#include "CDbStatement.h"
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "DBConnection.h"
#include "DBFavorite.h"

#include <QtTest>

#include <algorithm>

using FavoriteCodeList = QList<qint64>;

namespace {

// Codes above 2^32, so that a code cut to 32 bits anywhere would show.
constexpr qint64 favoriteTestBig = Q_INT64_C(1) << 40;

// Service-message payload used by the replace and parsing cases. serviceMessagesLoadParsed expects
// its title and its iServiceCode svc1 back from the parsed content.
const QString favoriteTestServiceJson = QStringLiteral(
    "{\n   \"iServiceCode\" : \"svc1\",\n   \"serviceName\" : \"公司新闻\",\n   \"title\" : \"年会通知\",\n"
    "   \"hlink\" : \"https://news.orvane/1\"\n}\n");

// Builds a record whose other fields follow from the code: createTime is code + 1000, and the
// default content is a small JSON body holding the code. Code 7 gives createTime 1007 and content
// {"body":"7"}. Content is replaced only when a null QString is passed; an empty but non-null
// string is kept as empty content.
FavoriteData favoriteTestRecord(qint64 code, const QString &type = FavoriteData::kChatMessage,
                                const QString &content = QString())
{
    FavoriteData favorite;
    favorite.favoriteCode = code;
    favorite.createTime = code + 1000;
    favorite.favoriteType = type;
    favorite.content = content.isNull() ? QStringLiteral("{\"body\":\"%1\"}").arg(code) : content;
    return favorite;
}

// Records come out in the order of the codes given; reconcile reverses this list to show that
// order does not matter.
QList<FavoriteData> favoriteTestRecords(const FavoriteCodeList &codes)
{
    QList<FavoriteData> favorites;
    for (qint64 code : codes)
        favorites << favoriteTestRecord(code);
    return favorites;
}

// Saves one record per code through DBFavorite and stops at the first refused save with false, so
// the calling QVERIFY fails before later checks meet missing rows.
bool favoriteTestStore(const FavoriteCodeList &codes)
{
    for (qint64 code : codes) {
        if (!DBFavorite::saveFavorite(favoriteTestRecord(code)))
            return false;
    }
    return true;
}

FavoriteCodeList favoriteTestCodes(const QList<FavoriteData> &favorites)
{
    FavoriteCodeList codes;
    for (const FavoriteData &favorite : favorites)
        codes << favorite.favoriteCode;
    return codes;
}

// A negative count asks getFirstPageFavorite for every row (see the paging rows), so this is the
// whole store, highest code first.
FavoriteCodeList favoriteTestStored()
{
    return favoriteTestCodes(DBFavorite::getFirstPageFavorite(-1));
}

// What the favourites list does with a page from the server (highest code
// first): what the range gives back is what it compares the page with.
FavoriteCodeList favoriteTestReconcile(const FavoriteCodeList &page, bool lastPage)
{
    // getFavoriteCodeByRange takes the low end first and includes both ends. For page {30, 20, 10}
    // it is asked for 10..30 and also returns stored codes such as 15 between them. The page must
    // not be empty, since first() and last() are read.
    const FavoriteCodeList stored = DBFavorite::getFavoriteCodeByRange(page.last(), page.first());
    // Codes the server has but the store lacks are saved; codes already stored are left as they
    // are.
    for (qint64 code : page) {
        if (!stored.contains(code))
            DBFavorite::saveFavorite(favoriteTestRecord(code));
    }
    FavoriteCodeList gone;
    // Stored codes inside the page's span that the page lacks were removed on the server. Rows
    // outside the span belong to neighbouring pages and are not touched.
    for (qint64 code : stored) {
        if (!page.contains(code))
            gone << code;
    }
    DBFavorite::deleteBatchFavorite(gone);
    // Only on the last page is everything strictly below its lowest code dropped: in the "last
    // page drops what is below" row, 10 stays while 5 and 1 go.
    if (lastPage)
        DBFavorite::deleteLessThanFavoriteCode(page.last());
    // Returning the range as it was before any change lets the second pass show that, once in
    // step, the range equals the page.
    return stored;
}

// Rows 1..count of kind chat, written at once on a connection of its own.
bool favoriteTestFill(const CTempUserDb &db, int count)
{
    // Builds rows with a recursive CTE counting 1 to count and inserts them by position as (code,
    // createTime, kind, content). Code and createTime are therefore both x, unlike
    // favoriteTestRecord's code + 1000; count 3 gives codes 1, 2, 3. One statement makes thousands
    // of rows quick to seed.
    return CTempUserDb::execOnFile(
        db.filePath(), {QStringLiteral("WITH RECURSIVE n(x) AS (SELECT 1 UNION ALL SELECT x + 1 FROM n WHERE x < %1) "
                                       "INSERT INTO favorite SELECT x, x, 'chatMessage', 'c' FROM n")
                            .arg(count)});
}

int favoriteTestCount()
{
    // Counts rows with plain SQL on the shared connection rather than through DBFavorite reads, so
    // duplicates or rows whose code reads oddly still count.
    return CDbStatement(DB::getDataBase(), QStringLiteral("SELECT count(*) FROM favorite")).value(-1).toInt();
}

// Each log line holds its expected text, in that order.
void favoriteTestExpectLines(const QStringList &lines, const QStringList &expected)
{
    // The sizes must match exactly, so an extra or missing log line fails. Each line need only
    // contain its expected text, and a failing line is printed.
    QCOMPARE(lines.size(), expected.size());
    for (int i = 0; i < expected.size(); ++i)
        QVERIFY2(lines.at(i).contains(expected.at(i)), qPrintable(lines.at(i)));
}

} // namespace

class TstDbFavorite : public QObject
{
    Q_OBJECT

private slots:
    void reconcile_data();
    void reconcile();
    void reconcileEmptyPages();
    void paging_data();
    void paging();
    void awkwardTextsRoundTrip_data();
    void awkwardTextsRoundTrip();
    void savingAgainReplaces();
    void serviceMessagesLoadParsed_data();
    void serviceMessagesLoadParsed();
    void singleDeletes();
    void batchDeleteOfThousands();
    void failedWritesChangeNothing();
    void rowsWrittenByOthers();
    void withoutDatabase();

private:
    // Held for the whole life of the test object; no case touches it directly.
    CTestEnvironment m_env;
};

void TstDbFavorite::reconcile_data()
{
    QTest::addColumn<FavoriteCodeList>("stored");
    QTest::addColumn<FavoriteCodeList>("page");
    QTest::addColumn<qint64>("previousLow"); // 0: the server's first page
    QTest::addColumn<bool>("lastPage");
    QTest::addColumn<FavoriteCodeList>("inRange");
    QTest::addColumn<FavoriteCodeList>("afterRows"); // the list's save and deletes by the range
    QTest::addColumn<FavoriteCodeList>("afterPage"); // reconcilePage

    using L = FavoriteCodeList;
    // Every row but the last three feeds the server page 30, 20, 10, so the rows differ only in
    // what is stored and where the previous page ended.
    const L page{30, 20, 10};
    QTest::newRow("nothing stored") << L{} << page << qint64(0) << false << L{} << page << page;
    QTest::newRow("in step") << page << page << qint64(40) << false << page << page << page;
    QTest::newRow("server added one") << L{30, 10} << page << qint64(40) << false << L{30, 10} << page << page;
    QTest::newRow("server removed one") << L{30, 25, 20, 10} << page << qint64(40) << false << L{30, 25, 20, 10}
                                        << page << page;
    QTest::newRow("every stored row replaced") << L{29, 28, 27} << page << qint64(40) << false << L{29, 28, 27}
                                               << page << page;
    // previousLow itself is kept: 50 equals it and survives reconcilePage, and 5 below the page
    // stays because this is not the last page.
    QTest::newRow("rows beyond the neighbours stay")
        << L{50, 30, 20, 15, 10, 5} << page << qint64(50) << false << L{30, 20, 15, 10} << L{50, 30, 20, 10, 5}
        << L{50, 30, 20, 10, 5};
    // reconcilePage also deletes stored codes above the page's top and strictly below previousLow.
    // With previousLow 50, rows 45 and 40 go, while favoriteTestReconcile leaves them because they
    // lie outside 10..30.
    QTest::newRow("rows between two pages") << L{45, 40, 30, 20, 10} << page << qint64(50) << false << page
                                            << L{45, 40, 30, 20, 10} << page;
    // previousLow 0 marks the server's first page, so every stored code above the page's top, here
    // 60, is removed.
    QTest::newRow("first page answers for all above")
        << L{60, 30, 20, 10} << page << qint64(0) << false << page << L{60, 30, 20, 10} << page;
    // previousLow 25 is below the page top of 30, so there is no gap above the page to clear and
    // the store simply stays as the page.
    QTest::newRow("page reaching above the previous one")
        << page << page << qint64(25) << false << page << page << page;
    QTest::newRow("last page drops what is below")
        << L{40, 30, 20, 15, 10, 5, 1} << page << qint64(40) << true << L{30, 20, 15, 10} << L{40, 30, 20, 10}
        << L{40, 30, 20, 10};
    // On a one-code page both ends of the range are 20. reconcilePage still clears 21, which lies
    // between the page and previousLow 22, while 19 survives until a last page.
    QTest::newRow("one-favourite page") << L{21, 20, 19} << L{20} << qint64(22) << false << L{20} << L{21, 20, 19}
                                        << L{20, 19};
    QTest::newRow("one-favourite last page") << L{21, 20, 19} << L{20} << qint64(22) << true << L{20} << L{21, 20}
                                             << L{20};
    const qint64 b = favoriteTestBig;
    // Trace: the range b+1..b+5 yields b+5, b+3, b+1; b+3 is deleted as missing, and the last page
    // drops 5. b+9, equal to previousLow, survives reconcilePage.
    QTest::newRow("codes above 32 bits")
        << L{b + 9, b + 5, b + 3, b + 1, 5} << L{b + 5, b + 1} << b + 9 << true << L{b + 5, b + 3, b + 1}
        << L{b + 9, b + 5, b + 1} << L{b + 9, b + 5, b + 1};
}

// A page from the server against what is stored: the codes between the
// page's ends come back highest first, and after the list has saved and
// deleted by them the store holds the page, untouched rows beyond its ends,
// and nothing below the last page. The reconcile of a page in one call
// answers for the gap up to the previous page as well.
void TstDbFavorite::reconcile()
{
    QFETCH(FavoriteCodeList, stored);
    QFETCH(FavoriteCodeList, page);
    QFETCH(qint64, previousLow);
    QFETCH(bool, lastPage);
    QFETCH(FavoriteCodeList, inRange);
    QFETCH(FavoriteCodeList, afterRows);
    QFETCH(FavoriteCodeList, afterPage);

    CTestLog log;
    {
        CTempUserDb db;
        QVERIFY(favoriteTestStore(stored));
        // The first pass returns the range as it was before any change, which is inRange.
        QCOMPARE(favoriteTestReconcile(page, lastPage), inRange);
        QCOMPARE(favoriteTestStored(), afterRows);
        // A second pass of the same page finds the store in step.
        QCOMPARE(favoriteTestReconcile(page, lastPage), page);
        QCOMPARE(favoriteTestStored(), afterRows);
    }
    {
        CTempUserDb db;
        QVERIFY(favoriteTestStore(stored));
        // In any order the server may send it.
        QList<FavoriteData> records = favoriteTestRecords(page);
        std::reverse(records.begin(), records.end());
        // reconcilePage handles the whole page in one call and must be repeatable: a second call
        // on the same records leaves afterPage unchanged.
        QVERIFY(DBFavorite::reconcilePage(records, previousLow, lastPage));
        QCOMPARE(favoriteTestStored(), afterPage);
        QVERIFY(DBFavorite::reconcilePage(records, previousLow, lastPage));
        QCOMPARE(favoriteTestStored(), afterPage);
    }
    // Successful reconciles must log nothing.
    QCOMPARE(log.finishLines(), QStringList());
}

// The server has nothing (more): an empty last page clears what is below
// the previous page, all of it when there was none.
void TstDbFavorite::reconcileEmptyPages()
{
    CTempUserDb db;
    QVERIFY(favoriteTestStore({30, 20, 10}));
    // An empty page that is not the last changes nothing, even though previousLow 25 lies below
    // the stored 30.
    QVERIFY(DBFavorite::reconcilePage({}, 25, false));
    QCOMPARE(favoriteTestStored(), (FavoriteCodeList{30, 20, 10}));
    // On an empty last page, all codes strictly below previousLow 25, here 20 and 10, go.
    QVERIFY(DBFavorite::reconcilePage({}, 25, true));
    QCOMPARE(favoriteTestStored(), FavoriteCodeList{30});
    // previousLow 0 with no earlier page clears the whole store.
    QVERIFY(DBFavorite::reconcilePage({}, 0, true));
    QCOMPARE(favoriteTestStored(), FavoriteCodeList());
}

void TstDbFavorite::paging_data()
{
    QTest::addColumn<bool>("first");
    QTest::addColumn<qint64>("lastCode");
    QTest::addColumn<int>("count");
    QTest::addColumn<FavoriteCodeList>("expected");

    // Stored: 50, 40, 30, 20, 10.
    QTest::newRow("first page") << true << qint64(0) << 2 << FavoriteCodeList{50, 40};
    QTest::newRow("first page, count above rows") << true << qint64(0) << 9 << FavoriteCodeList{50, 40, 30, 20, 10};
    QTest::newRow("first page, count 0") << true << qint64(0) << 0 << FavoriteCodeList{};
    // A negative count means no limit, for first pages and next pages alike.
    QTest::newRow("first page, negative count") << true << qint64(0) << -1 << FavoriteCodeList{50, 40, 30, 20, 10};
    // The code passed is excluded: after 40 comes 30.
    QTest::newRow("after the first page") << false << qint64(40) << 2 << FavoriteCodeList{30, 20};
    // lastCode need not be stored; the next page starts at the highest code strictly below it, so
    // 45 gives 40, 30.
    QTest::newRow("after a code not stored") << false << qint64(45) << 2 << FavoriteCodeList{40, 30};
    QTest::newRow("after the lowest") << false << qint64(10) << 5 << FavoriteCodeList{};
    QTest::newRow("below the lowest") << false << qint64(3) << 5 << FavoriteCodeList{};
    QTest::newRow("next page, count 0") << false << qint64(40) << 0 << FavoriteCodeList{};
    QTest::newRow("next page, negative count") << false << qint64(40) << -1 << FavoriteCodeList{30, 20, 10};
}

void TstDbFavorite::paging()
{
    QFETCH(bool, first);
    QFETCH(qint64, lastCode);
    QFETCH(int, count);
    QFETCH(FavoriteCodeList, expected);

    CTempUserDb db;
    // Saved out of order, so the highest-first order of the pages must come from the reads, not
    // from insertion.
    QVERIFY(favoriteTestStore({10, 30, 50, 20, 40}));
    const QList<FavoriteData> page =
        first ? DBFavorite::getFirstPageFavorite(count) : DBFavorite::getNextPageFavorite(lastCode, count);
    QCOMPARE(favoriteTestCodes(page), expected);
    // Each row read back must carry the fields favoriteTestRecord derives from its code, for
    // example code 40 with createTime 1040.
    for (const FavoriteData &favorite : page) {
        const FavoriteData saved = favoriteTestRecord(favorite.favoriteCode);
        QCOMPARE(favorite.createTime, saved.createTime);
        QCOMPARE(favorite.favoriteType, saved.favoriteType);
        QCOMPARE(favorite.content, saved.content);
    }
}

void TstDbFavorite::awkwardTextsRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("decoy"); // what a lost apostrophe or a wildcard would hit

    QTest::newRow("Chinese") << QStringLiteral("收藏的文件") << QStringLiteral("收藏");
    QTest::newRow("Latin") << QStringLiteral("Zoë's café") << QStringLiteral("Zoës café");
    QTest::newRow("apostrophe") << QStringLiteral("it's") << QStringLiteral("its");
    QTest::newRow("percent") << QStringLiteral("50%") << QStringLiteral("500");
    QTest::newRow("underscore") << QStringLiteral("a_b") << QStringLiteral("axb");
    QTest::newRow("slash") << QStringLiteral("a/b") << QStringLiteral("ab");
}

// Kind and content of a favourite, and a file's id and path, come back as
// they were given, and a look-up finds only its own row.
void TstDbFavorite::awkwardTextsRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QString, decoy);

    CTempUserDb db;
    // The text is stored as both kind and content. The decoy row at code 1 sits below it, so the
    // one-row first page must return the text's row.
    QVERIFY(DBFavorite::saveFavorite(favoriteTestRecord(1, decoy, decoy)));
    QVERIFY(DBFavorite::saveFavorite(favoriteTestRecord(2, text, text)));
    const FavoriteData found = DBFavorite::getFavorite(2);
    QCOMPARE(found.favoriteType, text);
    QCOMPARE(found.content, text);
    const QList<FavoriteData> listed = DBFavorite::getFirstPageFavorite(1);
    QCOMPARE(listed.size(), 1);
    QCOMPARE(listed.first().content, text);

    const QString path = QStringLiteral("/home/u1/下载/") + text;
    // File ids are text, so here the decoy matters. A lookup of "50%" treating % as a wildcard
    // would also hit "500", and a dropped apostrophe would turn "it's" into "its".
    QVERIFY(DBFavorite::saveFavoriteFile(decoy, QStringLiteral("/decoy")));
    QVERIFY(DBFavorite::saveFavoriteFile(text, path));
    QCOMPARE(DBFavorite::getFavoriteFilePath(text), path);
    // Saving an id again replaces its path rather than adding a second row.
    QVERIFY(DBFavorite::saveFavoriteFile(text, path + QStringLiteral(".2")));
    QCOMPARE(DBFavorite::getFavoriteFilePath(text), path + QStringLiteral(".2"));
    QVERIFY(DBFavorite::deleteFavoriteFile(text));
    // A missing id reads as an empty string. Deleting one id leaves the decoy's path intact.
    QCOMPARE(DBFavorite::getFavoriteFilePath(text), QStringLiteral(""));
    QCOMPARE(DBFavorite::getFavoriteFilePath(decoy), QStringLiteral("/decoy"));
}

// The server's copy wins: a code saved again has its row replaced, once.
void TstDbFavorite::savingAgainReplaces()
{
    CTestLog log;
    {
        CTempUserDb db;
        QVERIFY(DBFavorite::saveFavorite(favoriteTestRecord(7)));
        // Every field but the code changes, the kind included, so the checks show the whole row
        // was replaced rather than one column updated.
        FavoriteData changed = favoriteTestRecord(7, FavoriteData::kServiceMessage, favoriteTestServiceJson);
        changed.createTime = 99;
        QVERIFY(DBFavorite::saveFavorite(changed));
        // Exactly one row remains for code 7.
        QCOMPARE(favoriteTestCount(), 1);
        const FavoriteData found = DBFavorite::getFavorite(7);
        QCOMPARE(found.favoriteCode, qint64(7));
        QCOMPARE(found.createTime, qint64(99));
        QCOMPARE(found.favoriteType, FavoriteData::kServiceMessage);
        QCOMPARE(found.content, favoriteTestServiceJson);
        QVERIFY(DBFavorite::isFavoriteExist(7));
        // isFavoriteExist looks for the exact code; 8 was never saved.
        QVERIFY(!DBFavorite::isFavoriteExist(8));
    }
    QCOMPARE(log.finishLines(), QStringList());
}

void TstDbFavorite::serviceMessagesLoadParsed_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("title"); // null: no service payload

    QTest::newRow("service message") << FavoriteData::kServiceMessage << favoriteTestServiceJson
                                     << QStringLiteral("年会通知");
    QTest::newRow("chat message keeps its raw content") << FavoriteData::kChatMessage << favoriteTestServiceJson
                                                        << QString();
    // The kind is matched exactly: the same word with another capital gives no payload.
    QTest::newRow("kind in other case") << QStringLiteral("ServiceMessage") << favoriteTestServiceJson << QString();
    // Truncated JSON and a JSON array both give no payload, while the raw content still comes back
    // unchanged.
    QTest::newRow("content that is no JSON") << FavoriteData::kServiceMessage << QStringLiteral("{\"title\": ")
                                             << QString();
    QTest::newRow("JSON that is no object") << FavoriteData::kServiceMessage << QStringLiteral("[1, 2]") << QString();
}

void TstDbFavorite::serviceMessagesLoadParsed()
{
    QFETCH(QString, type);
    QFETCH(QString, content);
    QFETCH(QString, title);

    CTempUserDb db;
    QVERIFY(DBFavorite::saveFavorite(favoriteTestRecord(5, type, content)));
    // Loads the one row three ways: by code, as the one-row first page, and as the next page after
    // 6, the code just above 5. If a page came back empty, value(0) would yield a default record
    // with code 0 and fail the check below.
    const QList<FavoriteData> loaded{DBFavorite::getFavorite(5), DBFavorite::getFirstPageFavorite(1).value(0),
                                     DBFavorite::getNextPageFavorite(6, 1).value(0)};
    for (const FavoriteData &favorite : loaded) {
        QCOMPARE(favorite.favoriteCode, qint64(5));
        QCOMPARE(favorite.content, content);
        // getChatMessage must be null for every row here, the chat kind included.
        QCOMPARE(favorite.getChatMessage(), nullptr);
        const FavoriteServiceContent *service = favorite.getServiceMessage();
        if (title.isNull()) {
            QCOMPARE(service, nullptr);
        } else {
            QVERIFY(service);
            QCOMPARE(service->title, title);
            QCOMPARE(service->iServiceCode, QStringLiteral("svc1"));
        }
    }
}

void TstDbFavorite::singleDeletes()
{
    CTestLog log;
    {
        CTempUserDb db;
        QVERIFY(favoriteTestStore({50, 40, 30, 20, 10}));

        QVERIFY(DBFavorite::deleteFavorite(40));
        QVERIFY(!DBFavorite::isFavoriteExist(40));
        // A code that is not stored is no failure.
        QVERIFY(DBFavorite::deleteFavorite(41));
        QCOMPARE(favoriteTestStored(), (FavoriteCodeList{50, 30, 20, 10}));

        // The bound is strict: 30 itself stays, while 20 and 10 go.
        QVERIFY(DBFavorite::deleteLessThanFavoriteCode(30));
        QCOMPARE(favoriteTestStored(), (FavoriteCodeList{50, 30}));

        // A missing code reads as a default record, with code 0 and a null kind.
        QCOMPARE(DBFavorite::getFavorite(40).favoriteCode, qint64(0));
        QCOMPARE(DBFavorite::getFavorite(40).favoriteType, QString());
        // The range takes its low end first. Reversed ends, 50 then 30, give an empty list, not
        // the codes between them.
        QCOMPARE(DBFavorite::getFavoriteCodeByRange(50, 30), FavoriteCodeList());
    }
    QCOMPARE(log.finishLines(), QStringList());
}

// Thousands of codes go in one call, in any order, with repeats and codes
// that are not stored; an empty list or one code touch only what they name.
void TstDbFavorite::batchDeleteOfThousands()
{
    CTestLog log;
    {
        CTempUserDb db;
        QVERIFY(favoriteTestFill(db, 2500));
        QCOMPARE(favoriteTestCount(), 2500);

        QVERIFY(DBFavorite::deleteBatchFavorite({}));
        QCOMPARE(favoriteTestCount(), 2500);
        // A one-code batch deletes only that code and leaves its neighbour 2499.
        QVERIFY(DBFavorite::deleteBatchFavorite({2500}));
        QCOMPARE(favoriteTestCount(), 2499);
        QVERIFY(DBFavorite::isFavoriteExist(2499));

        FavoriteCodeList codes;
        for (qint64 code = 2000; code >= 1; --code)
            codes << code;
        // Rotating by 777 starts the list at 1223, runs down to 1, then runs 2000 down to 1224, so
        // it is in no sorted order. The repeats 5 and 1999 and the absent 9000 and -1 follow.
        std::rotate(codes.begin(), codes.begin() + 777, codes.end());
        codes << 5 << 1999 << 9000 << -1;
        QVERIFY(DBFavorite::deleteBatchFavorite(codes));
        // 2500 - 1 - 2000 = 499 rows, codes 2001..2499, remain; the repeats and absent codes
        // neither fail the call nor delete anything more.
        QCOMPARE(favoriteTestCount(), 499);
        QCOMPARE(DBFavorite::getFavoriteCodeByRange(0, 2000), FavoriteCodeList());
        // All rows below 2003 are only 2002 and 2001, so every code from 2000 down is gone and the
        // neighbours above are intact.
        QCOMPARE(favoriteTestCodes(DBFavorite::getNextPageFavorite(2003, -1)), (FavoriteCodeList{2002, 2001}));
    }
    QCOMPARE(log.finishLines(), QStringList());
}

// A refused write leaves the rows as they were, a batch included, and says
// which operation failed and why.
void TstDbFavorite::failedWritesChangeNothing()
{
    CTestLog log;
    {
        CTempUserDb db;
        QVERIFY(favoriteTestFill(db, 1200));
        // Two triggers abort any delete or update of row 1100, so every write touching that row
        // fails with the database message refused.
        for (const char *trigger : {"BEFORE DELETE", "BEFORE UPDATE"}) {
            QVERIFY(CDbStatement(DB::getDataBase(),
                                 QStringLiteral("CREATE TRIGGER \"refuse %1\" %1 ON favorite WHEN OLD.favoriteCode = 1100 "
                                                "BEGIN SELECT RAISE(ABORT, 'refused'); END")
                                     .arg(QLatin1String(trigger)))
                        .exec());
        }

        // Saving over an existing code is refused by these triggers, and the stored kind stays the
        // chat kind written by the fill.
        QVERIFY(!DBFavorite::saveFavorite(favoriteTestRecord(1100, FavoriteData::kWebMessage)));
        QCOMPARE(DBFavorite::getFavorite(1100).favoriteType, FavoriteData::kChatMessage);
        QVERIFY(!DBFavorite::deleteFavorite(1100));
        // Deleting below 1101 would include 1100, so the whole statement fails and no lower row
        // goes either.
        QVERIFY(!DBFavorite::deleteLessThanFavoriteCode(1101));
        // The refused code sits in the third statement of the batch.
        FavoriteCodeList codes;
        for (qint64 code = 1; code <= 1200; ++code)
            codes << code;
        // The batch is refused as a whole: the count stays 1200, so deletes done by earlier
        // statements of the batch are undone too.
        QVERIFY(!DBFavorite::deleteBatchFavorite(codes));
        QCOMPARE(favoriteTestCount(), 1200);
        // The saves went through before the deletes of what the last page
        // lacks were refused; the page leaves nothing behind.
        QVERIFY(!DBFavorite::reconcilePage(favoriteTestRecords({1300, 1250, 1101}), 0, true));
        // With previousLow 0 the page spans 1101..1300: 1300 and 1250 would be saved and
        // 1102..1200 deleted. Deleting below 1101 then hits 1100, and the whole page is rolled
        // back, leaving 1200 rows and no 1300.
        QCOMPARE(favoriteTestCount(), 1200);
        QVERIFY(!DBFavorite::isFavoriteExist(1300));
        // The connection is not left inside a transaction.
        QVERIFY(DBFavorite::deleteBatchFavorite({1, 2}));
        QCOMPARE(favoriteTestCount(), 1198);
    }
    // Five lines, in call order. The refused reconcilePage shows up as a second
    // deleteBatchFavorite line, not under its own name. deleteLessThanFavoriteCode names the bound
    // it was given, 1101.
    favoriteTestExpectLines(log.finishLines(), {
        QStringLiteral("DBFavorite::saveFavorite(),ERROR:保存收藏失败.favoriteCode=1100，数据库错误:refused"),
        QStringLiteral("DBFavorite::deleteFavorite(),ERROR:删除收藏失败.favoriteCode=1100，数据库错误:refused"),
        QStringLiteral("DBFavorite::deleteLessThanFavoriteCode(),ERROR:删除收藏失败.favoriteCode=1101，数据库错误:refused"),
        QStringLiteral("DBFavorite::deleteBatchFavorite(),ERROR:删除收藏失败，数据库错误:refused"),
        QStringLiteral("DBFavorite::deleteBatchFavorite(),ERROR:删除收藏失败，数据库错误:refused"),
    });
}

// Rows of an older client or a damaged file: what is no number reads as 0,
// a missing text as an empty one, and the other rows still come.
void TstDbFavorite::rowsWrittenByOthers()
{
    CTempUserDb db;
    // Raw inserts on a separate connection bypass DBFavorite's conversions: a non-numeric code and
    // time, a NULL kind and content, and a file row with a NULL path.
    QVERIFY(CTempUserDb::execOnFile(
        db.filePath(), {QStringLiteral("INSERT INTO favorite VALUES ('abc', 'yesterday', NULL, NULL)"),
                        QStringLiteral("INSERT INTO favorite VALUES ('12', '1700000000000', 'serviceMessage', NULL)"),
                        QStringLiteral("INSERT INTO favoriteFileLocalInfo VALUES ('f1', NULL)")}));
    const QList<FavoriteData> all = DBFavorite::getFirstPageFavorite(-1);
    QCOMPARE(all.size(), 2);
    // The row with code 'abc' lists first and reads with code 0 and time 0; its NULL kind reads as
    // a null QString.
    QCOMPARE(all.at(0).favoriteCode, qint64(0));
    QCOMPARE(all.at(0).createTime, qint64(0));
    QCOMPARE(all.at(0).favoriteType, QString());
    QCOMPARE(all.at(1).favoriteCode, qint64(12));
    QCOMPARE(all.at(1).createTime, Q_INT64_C(1700000000000));
    QCOMPARE(all.at(1).content, QString());
    QCOMPARE(all.at(1).getServiceMessage(), nullptr);
    QVERIFY(DBFavorite::isFavoriteExist(12));
    // The range 0..100 finds only 12: the 'abc' row, though it reads as 0, is not returned by the
    // range.
    QCOMPARE(DBFavorite::getFavoriteCodeByRange(0, 100), FavoriteCodeList{12});
    // A NULL path reads as an empty string, as for an id that is absent.
    QCOMPARE(DBFavorite::getFavoriteFilePath(QStringLiteral("f1")), QStringLiteral(""));
}

void TstDbFavorite::withoutDatabase()
{
    CTestLog log;
    {
        // With false passed, DBFavorite finds no usable database here: each write returns false
        // and each read an empty or default value.
        CTempUserDb db(false);
        QVERIFY(!DBFavorite::saveFavorite(favoriteTestRecord(1)));
        // Reads fail quietly: isFavoriteExist gives false, getFavorite gives code 0, and the page
        // and range reads are empty.
        QVERIFY(!DBFavorite::isFavoriteExist(1));
        QCOMPARE(DBFavorite::getFavorite(1).favoriteCode, qint64(0));
        QVERIFY(DBFavorite::getFirstPageFavorite(10).isEmpty());
        QVERIFY(DBFavorite::getNextPageFavorite(10, 10).isEmpty());
        QVERIFY(DBFavorite::getFavoriteCodeByRange(0, 10).isEmpty());
        QVERIFY(!DBFavorite::deleteFavorite(1));
        QVERIFY(!DBFavorite::deleteBatchFavorite({1, 2}));
        QVERIFY(!DBFavorite::deleteLessThanFavoriteCode(1));
        QVERIFY(!DBFavorite::reconcilePage(favoriteTestRecords({1}), 0, true));
        QVERIFY(!DBFavorite::saveFavoriteFile(QStringLiteral("f1"), QStringLiteral("/p")));
        QCOMPARE(DBFavorite::getFavoriteFilePath(QStringLiteral("f1")), QStringLiteral(""));
        QVERIFY(!DBFavorite::deleteFavoriteFile(QStringLiteral("f1")));
    }
    // The writes of favourites say so; the file paths stay silent.
    favoriteTestExpectLines(log.finishLines(), {
        QStringLiteral("DBFavorite::saveFavorite(),ERROR:保存收藏失败.favoriteCode=1，数据库错误:"),
        QStringLiteral("DBFavorite::deleteFavorite(),ERROR:删除收藏失败.favoriteCode=1，数据库错误:"),
        QStringLiteral("DBFavorite::deleteBatchFavorite(),ERROR:删除收藏失败，数据库错误:"),
        QStringLiteral("DBFavorite::deleteLessThanFavoriteCode(),ERROR:删除收藏失败.favoriteCode=1，数据库错误:"),
        QStringLiteral("DBFavorite::reconcilePage(),ERROR:同步收藏失败.count=1，数据库错误:"),
    });
}

ORVANE_TEST_GUILESS_MAIN(TstDbFavorite)
#include "tst_dbfavorite.moc"
