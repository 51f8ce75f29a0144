/*
 * Tests the static operations of DBServiceNumber against a user database set up by CTempUserDb.
 * These cover the subscribed list table, the local details table, the per-user list version, the
 * pinyin back-fill and what every call answers once the connection is closed. The helpers build
 * records whose fields all carry a seed, flatten a record into "column=value" strings so a failed
 * QCOMPARE names the field that differs, and read rows back through the library's own readers.
 * Each test makes its own CTempUserDb, writes through DBServiceNumber or raw SQL with execOnFile,
 * and checks through the readers and queryFile on the same file.
 */
#include "CTempUserDb.h"
#include "CTestRunner.h"
#include "DBConnection.h"
#include "DBServiceNumber.h"

#include <QtTest>

namespace {

// Non-Latin text, apostrophes and LIKE wildcards, each next to a near miss ("its", "500", "axb",
// "ab") that a wildcard left unescaped or a dropped apostrophe would also match.
const QStringList serviceAwkwardNames = {
    QStringLiteral("服务号"), QStringLiteral("Zoë News"), QStringLiteral("O'Brien"), QStringLiteral("it's"),
    QStringLiteral("its"),    QStringLiteral("50%"),      QStringLiteral("500"),     QStringLiteral("a_b"),
    QStringLiteral("axb"),    QStringLiteral("a/b"),      QStringLiteral("ab"),
};

// An account whose every field carries the seed, so a value written to or
// read from the wrong column shows.
DBServiceData serviceFilled(const QString &code, const QString &seed, int number, bool flags)
{
    DBServiceData service;
    service.serviceCode = code;
    service.name = seed;
    service.description = seed + QStringLiteral(" description");
    service.serviceIcon = seed + QStringLiteral(".png");
    service.subType = number;
    service.isBindApp = flags;
    service.isSub = flags;
    service.isInteractive = flags;
    service.menu = QStringLiteral("[{\"name\":\"%1 menu\"}]").arg(seed);
    service.subject = seed + QStringLiteral(" subject");
    service.contactWay = seed + QStringLiteral(" contact");
    // Inverted from the other flags, so a value read from a neighbouring flag column shows.
    service.isFold = !flags;
    service.channelId = seed + QStringLiteral(" channel");
    // Ten times the number, so seed 3 gives version "30" and subType 3, and a swap between the two
    // columns shows.
    service.version = QString::number(number * 10);
    service.namePY = seed + QStringLiteral(" py");
    service.isOpenWaterMark = flags;
    return service;
}

QStringList serviceFields(const DBServiceData &s)
{
    // Bools render as "1" and "0", the same text the integer fields produce.
    const auto flag = [](bool on) { return on ? QStringLiteral("1") : QStringLiteral("0"); };
    // The order is fixed, so comparing two lists lines up the same columns and the diff names the
    // wrong one.
    return {
        "servicecode=" + s.serviceCode, "name=" + s.name, "description=" + s.description,
        "serviceicon=" + s.serviceIcon, "subtype=" + QString::number(s.subType), "isbindapp=" + flag(s.isBindApp),
        "issub=" + flag(s.isSub), "isInteractive=" + flag(s.isInteractive), "menu=" + s.menu,
        "subject=" + s.subject, "contactWay=" + s.contactWay, "isFold=" + flag(s.isFold),
        "channelId=" + s.channelId, "version=" + s.version, "namePY=" + s.namePY,
        "isOpenWaterMark=" + flag(s.isOpenWaterMark),
    };
}

QStringList serviceCodes(const QVector<DBServiceData> &services)
{
    QStringList codes;
    for (const DBServiceData &service : services)
        codes << service.serviceCode;
    // Sorted so a comparison does not depend on the order in which a reader returns rows.
    codes.sort();
    return codes;
}

// The stored row of an account, read back through the table's own reader.
DBServiceData serviceRead(bool local, const QString &code)
{
    // A false answer gives a default record, so a missing row fails against a filled expectation
    // instead of passing on a stale one.
    if (local) {
        DBServiceData found;
        return DBServiceNumber::getLocalServiceNumber(code, found) ? found : DBServiceData();
    }
    // The list table is read by scanning all rows for the code.
    for (const DBServiceData &service : DBServiceNumber::getAllServiceNumbers()) {
        if (service.serviceCode == code)
            return service;
    }
    return DBServiceData();
}

bool serviceSave(bool local, const DBServiceData &service)
{
    // The flag picks the table, so one test body covers both save paths.
    return local ? DBServiceNumber::saveLocalServiceNumber(service) : DBServiceNumber::saveServiceNumber(service);
}

} // namespace

// QtTest runs these slots in declaration order, and each _data slot supplies the rows of the slot
// named after it.
class TstDbServiceNumber : public QObject
{
    Q_OBJECT

private slots:
    void saveInsertsThenUpdates_data();
    void saveInsertsThenUpdates();
    void awkwardNamesRoundTrip_data();
    void awkwardNamesRoundTrip();
    void storedValuesRead_data();
    void storedValuesRead();
    void listVersion();
    void pinyinCheckAndBatch();
    void withoutDatabase();
};

void TstDbServiceNumber::saveInsertsThenUpdates_data()
{
    QTest::addColumn<bool>("local");
    QTest::newRow("subscribed list") << false;
    QTest::newRow("local details") << true;
}

// A second save rewrites every column. The list marks a new account
// subscribed and never touches the flag again; the local table stores it
// from the record each time.
void TstDbServiceNumber::saveInsertsThenUpdates()
{
    QFETCH(bool, local);
    // The table under test, named for the raw SQL below.
    const QString table = local ? QStringLiteral("localservicenumber") : QStringLiteral("servicenumber");

    CTempUserDb db;
    // The apostrophe in the key checks that the code is bound, not spliced into SQL.
    const QString code = QStringLiteral("s'1");
    const DBServiceData first = serviceFilled(code, QStringLiteral("O'Brien 服务"), 3, false);
    QVERIFY(serviceSave(local, first));
    DBServiceData expected = first;
    // The first record has every flag false: the list still stores issub as 1 for a new account,
    // while the local table copies false from the record.
    expected.isSub = !local;
    QCOMPARE(serviceFields(serviceRead(local, code)), serviceFields(expected));

    // The list's flag as another rule left it, to show the save keeps it.
    QVERIFY(CTempUserDb::execOnFile(db.filePath(), {QStringLiteral("UPDATE %1 SET issub = 0").arg(table)}));
    const DBServiceData second = serviceFilled(code, QStringLiteral("张'三"), 4, true);
    QVERIFY(serviceSave(local, second));
    expected = second;
    // After issub was reset to 0, the list keeps 0 although the record says true (local false
    // gives false), while the local table takes true from the record.
    expected.isSub = local;
    QCOMPARE(serviceFields(serviceRead(local, code)), serviceFields(expected));
    // One row means the second save updated the account instead of inserting a duplicate.
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(table)),
             QStringList{"1"});
    // Each save stays in its own table.
    const QString other = local ? QStringLiteral("servicenumber") : QStringLiteral("localservicenumber");
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT COUNT(*) FROM %1").arg(other)),
             QStringList{"0"});
}

void TstDbServiceNumber::awkwardNamesRoundTrip_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("searchHits");

    // The second column lists the codes searchServiceNumbers must return for the keyword.
    QTest::newRow("chinese") << QStringLiteral("服务号") << QStringList{QStringLiteral("服务号")};
    QTest::newRow("latin") << QStringLiteral("Zoë") << QStringList{QStringLiteral("Zoë News")};
    QTest::newRow("apostrophe") << "O'Brien" << QStringList{"O'Brien"};
    QTest::newRow("apostrophe, not dropped") << "it's" << QStringList{"it's"};
    QTest::newRow("percent") << "50%" << QStringList{"50%"};
    QTest::newRow("underscore") << "a_b" << QStringList{"a_b"};
    QTest::newRow("slash") << "a/b" << QStringList{"a/b"};
    // A lone "%" matches only the name that holds one, not every row as an unescaped wildcard
    // would.
    QTest::newRow("lone percent") << "%" << QStringList{"50%"};
    QTest::newRow("lone underscore") << "_" << QStringList{"a_b"};
    // Both names with an apostrophe are found, and only those.
    QTest::newRow("lone apostrophe") << "'" << QStringList{"O'Brien", "it's"};
    // "py-a/b" occurs only in the namePY column, so a hit shows the search also looks there.
    QTest::newRow("pinyin column") << "py-a/b" << QStringList{"a/b"};
    // An empty keyword returns every saved account.
    QTest::newRow("empty finds all") << "" << serviceAwkwardNames;
}

// Awkward names are stored, found, listed, searched and deleted as written; a
// search keyword's "%", "_" and "/" match only themselves.
void TstDbServiceNumber::awkwardNamesRoundTrip()
{
    QFETCH(QString, text);
    QFETCH(QStringList, searchHits);

    CTempUserDb db;
    for (const QString &name : serviceAwkwardNames) {
        DBServiceData service;
        service.serviceCode = name;
        service.name = name;
        service.namePY = QStringLiteral("py-") + name;
        QVERIFY(DBServiceNumber::saveServiceNumber(service));
        // Saved to the local table too, because the hits are later looked up there.
        QVERIFY(DBServiceNumber::saveLocalServiceNumber(service));
    }
    QStringList all = serviceAwkwardNames;
    all.sort();
    QCOMPARE(serviceCodes(DBServiceNumber::getAllServiceNumbers()), all);

    searchHits.sort();
    const QVector<DBServiceData> hits = DBServiceNumber::searchServiceNumbers(text);
    QCOMPARE(serviceCodes(hits), searchHits);
    // Each hit's name equals its code, so names are not swapped between rows.
    for (const DBServiceData &hit : hits)
        QCOMPARE(hit.name, hit.serviceCode);

    for (const QString &code : searchHits) {
        DBServiceData found;
        QVERIFY(DBServiceNumber::getLocalServiceNumber(code, found));
        QCOMPARE(found.name, code);
        // Deleting by code; the list read below shows the effect.
        QVERIFY(DBServiceNumber::deleteServiceNumber(code));
    }
    // With the empty keyword every code is deleted and the list must come back empty.
    for (const QString &code : searchHits)
        all.removeOne(code);
    QCOMPARE(serviceCodes(DBServiceNumber::getAllServiceNumbers()), all);
}

void TstDbServiceNumber::storedValuesRead_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("stored");
    QTest::addColumn<QString>("field");

    // A column as an older client or a damaged row may hold it (SQL literal)
    // and what the record makes of it.
    QTest::newRow("version empty") << "version" << "''" << "version=-1";
    QTest::newRow("version null") << "version" << "NULL" << "version=-1";
    QTest::newRow("version kept") << "version" << "'7'" << "version=7";
    QTest::newRow("interactive T") << "isInteractive" << "'T'" << "isInteractive=1";
    QTest::newRow("interactive F") << "isInteractive" << "'F'" << "isInteractive=0";
    // Only the uppercase "T" reads as true; "t" and NULL do not.
    QTest::newRow("interactive other") << "isInteractive" << "'t'" << "isInteractive=0";
    QTest::newRow("interactive null") << "isInteractive" << "NULL" << "isInteractive=0";
    QTest::newRow("flag 1") << "isFold" << "1" << "isFold=1";
    // Only the integer 1 reads as true for these flags; 2 and text read as false.
    QTest::newRow("flag 2") << "isFold" << "2" << "isFold=0";
    QTest::newRow("flag text") << "isOpenWaterMark" << "'yes'" << "isOpenWaterMark=0";
    // Text that is not a number gives subtype 0.
    QTest::newRow("subtype text") << "subtype" << "'x'" << "subtype=0";
}

// The list reader and the local reader make the same of a stored value; the
// local reader overwrites whatever the caller's record held.
void TstDbServiceNumber::storedValuesRead()
{
    QFETCH(QString, column);
    QFETCH(QString, stored);
    QFETCH(QString, field);

    CTempUserDb db;
    QStringList statements;
    // The same known row goes into both tables, then only the column under test is changed, so the
    // other fields keep values the checks do not depend on.
    for (const char *table : {"servicenumber", "localservicenumber"})
        statements << QStringLiteral("INSERT INTO %1 (servicecode, isInteractive, isFold, isOpenWaterMark, version)"
                                     " VALUES ('s1', 'T', 1, 1, '9')")
                          .arg(QLatin1String(table))
                   << QStringLiteral("UPDATE %1 SET %2 = %3").arg(QLatin1String(table), column, stored);
    QVERIFY(CTempUserDb::execOnFile(db.filePath(), statements));

    const auto fieldOf = [&field](const DBServiceData &service) {
        // The expected field supplies its own column prefix; "version=-1" gives "version=", and
        // that entry is picked out of the record's fields.
        const QString name = field.section(QLatin1Char('='), 0, 0) + QLatin1Char('=');
        for (const QString &one : serviceFields(service)) {
            if (one.startsWith(name))
                return one;
        }
        return QString();
    };
    QCOMPARE(DBServiceNumber::getAllServiceNumbers().size(), 1);
    QCOMPARE(fieldOf(DBServiceNumber::getAllServiceNumbers().first()), field);

    // Every field is prefilled with "before", so any field the reader fails to overwrite shows.
    DBServiceData local = serviceFilled(QStringLiteral("before"), QStringLiteral("before"), 5, true);
    QVERIFY(DBServiceNumber::getLocalServiceNumber(QStringLiteral("s1"), local));
    QCOMPARE(fieldOf(local), field);
    QCOMPARE(local.serviceCode, QStringLiteral("s1"));
}

// "-1" until stored; a stored version, empty ones included, is replaced.
void TstDbServiceNumber::listVersion()
{
    CTempUserDb db;
    const QString jid = QStringLiteral("o'brien@x");
    // An unknown user reads "-1"; the apostrophe in the id checks quoting.
    QCOMPARE(DBServiceNumber::getServiceNumberVersion(jid), QStringLiteral("-1"));
    DBServiceNumber::saveServiceNumberVersion(jid, QStringLiteral("3"));
    QCOMPARE(DBServiceNumber::getServiceNumberVersion(jid), QStringLiteral("3"));
    DBServiceNumber::saveServiceNumberVersion(jid, QStringLiteral("4"));
    QCOMPARE(DBServiceNumber::getServiceNumberVersion(jid), QStringLiteral("4"));
    // A key that differs only by the apostrophe has no version, so keys are matched as written.
    QCOMPARE(DBServiceNumber::getServiceNumberVersion(QStringLiteral("obrien@x")), QStringLiteral("-1"));

    // An empty version inserted directly; saving must replace it, and the count of 2 (o'brien@x
    // and u2) shows no extra row.
    QVERIFY(CTempUserDb::execOnFile(db.filePath(), {"INSERT INTO servicenumberversion VALUES ('u2', '')"}));
    DBServiceNumber::saveServiceNumberVersion(QStringLiteral("u2"), QStringLiteral("5"));
    QCOMPARE(DBServiceNumber::getServiceNumberVersion(QStringLiteral("u2")), QStringLiteral("5"));
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), "SELECT COUNT(*) FROM servicenumberversion"), QStringList{"2"});
}

// The back-fill has work only for a named account without pinyin; its
// results land on their own account, and a code without a row costs nothing.
void TstDbServiceNumber::pinyinCheckAndBatch()
{
    CTempUserDb db;
    // An empty table has nothing to back-fill.
    QVERIFY(!DBServiceNumber::hasServiceWithoutNamePY());
    QVERIFY(CTempUserDb::execOnFile(db.filePath(),
                                    {"INSERT INTO servicenumber (servicecode, name, namePY) VALUES"
                                     " ('s0', '', NULL), ('s1', NULL, NULL), ('s2', '新闻', 'xinwen')"}));
    // Rows with an empty or NULL name, or with pinyin already set, do not count.
    QVERIFY(!DBServiceNumber::hasServiceWithoutNamePY());

    QVERIFY(CTempUserDb::execOnFile(db.filePath(),
                                    {"INSERT INTO servicenumber (servicecode, name, namePY) VALUES"
                                     " ('s''3', '服务', NULL), ('s4', 'News', '')",
                                     "INSERT INTO localservicenumber (servicecode, name) VALUES ('s4', 'News')"}));
    // s'3 has a NULL namePY and s4 an empty one; either one makes the check true.
    QVERIFY(DBServiceNumber::hasServiceWithoutNamePY());

    // "missing" has no row and is passed over; s4 is still empty, so the check stays true.
    DBServiceNumber::updateServiceNamePY({{"s'3", "fu'wu"}, {"missing", "x"}});
    QVERIFY(DBServiceNumber::hasServiceWithoutNamePY());
    DBServiceNumber::updateServiceNamePY({{"s4", "news"}});
    QVERIFY(!DBServiceNumber::hasServiceWithoutNamePY());

    QCOMPARE(CTempUserDb::queryFile(db.filePath(),
                                    "SELECT servicecode || '=' || ifnull(namePY, '') FROM servicenumber"
                                    " ORDER BY servicecode"),
             QStringList({"s'3=fu'wu", "s0=", "s1=", "s2=xinwen", "s4=news"}));
    // Only the list table is back-filled; the local row's namePY stays NULL.
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), "SELECT ifnull(namePY, 'null') FROM localservicenumber"),
             QStringList{"null"});
}

// With no user open every operation answers its fallback and the record
// handed to the local reader stays as it was.
void TstDbServiceNumber::withoutDatabase()
{
    CTempUserDb db;
    const DBServiceData stored = serviceFilled(QStringLiteral("s1"), QStringLiteral("新闻"), 1, true);
    QVERIFY(DBServiceNumber::saveServiceNumber(stored));
    QVERIFY(DBServiceNumber::saveLocalServiceNumber(stored));
    // The file keeps the rows saved above while every call below runs without a connection.
    DB::closeAllDataBase();

    QVERIFY(DBServiceNumber::getAllServiceNumbers().isEmpty());
    QVERIFY(DBServiceNumber::searchServiceNumbers(QString()).isEmpty());
    DBServiceData untouched = serviceFilled(QStringLiteral("mine"), QStringLiteral("mine"), 2, false);
    QVERIFY(!DBServiceNumber::getLocalServiceNumber(QStringLiteral("s1"), untouched));
    // Compared against a fresh record built from the same seed, so any field written by the failed
    // read shows.
    QCOMPARE(serviceFields(untouched), serviceFields(serviceFilled("mine", "mine", 2, false)));
    QVERIFY(!DBServiceNumber::saveServiceNumber(stored));
    QVERIFY(!DBServiceNumber::saveLocalServiceNumber(stored));
    QVERIFY(!DBServiceNumber::deleteServiceNumber(QStringLiteral("s1")));
    QCOMPARE(DBServiceNumber::getServiceNumberVersion(QStringLiteral("u1")), QStringLiteral("-1"));
    DBServiceNumber::saveServiceNumberVersion(QStringLiteral("u1"), QStringLiteral("2"));
    QVERIFY(!DBServiceNumber::hasServiceWithoutNamePY());
    DBServiceNumber::updateServiceNamePY({{"s1", "x"}});

    // The file still holds the namePY saved earlier, not the "x" sent after the close.
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), "SELECT servicecode || '=' || namePY FROM servicenumber"),
             QStringList{"s1=新闻 py"});
    // The version saved after the close never reached the file.
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), "SELECT COUNT(*) FROM servicenumberversion"), QStringList{"0"});
}

ORVANE_TEST_GUILESS_MAIN(TstDbServiceNumber)
#include "tst_dbservicenumber.moc"
