/*
 * Checks how DBAppNumber stores app records, their tip and removal flags, and a version text kept
 * per user, with each test on its own CTempUserDb. dbAppNumberApp fills every field of a record,
 * and dbAppNumberStored reads everything back through getAllAppNumber into a map keyed by code.
 * Some rows are written straight into the file, to check how values that other clients may have
 * left are read. A last test runs the calls without a database and checks their fallbacks.
 */
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "DBAppNumber.h"

#include <QtTest>

namespace {

// Every field gets a value that is not its default, so a column lost on a save shows up as a
// mismatch.
DBApplicationData dbAppNumberApp(const QString &code)
{
    DBApplicationData app;
    app.appCode = code;
    app.name = code + QStringLiteral(" name");
    app.description = QStringLiteral("desc");
    app.pcUrl = QStringLiteral("https://apps.orvane/") + code;
    app.icon = QStringLiteral("icon.png");
    app.subType = 2;
    app.bindService = true;
    app.parentId = QStringLiteral("p1");
    app.groupType = 3;
    app.pcLevel = 4;
    app.sortKey = QStringLiteral("s1");
    app.remindVersion = 5;
    app.isTip = 1;
    app.menuName = QStringLiteral("menu");
    app.subject = QStringLiteral("subject");
    app.contactWay = QStringLiteral("contact");
    return app;
}

// Keyed by appCode so tests can look records up by code. If two records had the same code, the
// later one would replace the earlier in the map.
QMap<QString, DBApplicationData> dbAppNumberStored()
{
    QMap<QString, DBApplicationData> result;
    for (const DBApplicationData &app : DBAppNumber::getAllAppNumber())
        result.insert(app.appCode, app);
    return result;
}

} // namespace

class TstDbAppNumber : public QObject
{
    Q_OBJECT

private slots:
    void awkwardCodesSaveTwice_data();
    void awkwardCodesSaveTwice();
    void saveClearsTheRemovalMark();
    void storedFlagsLoad();
    void version();
    void failuresFallBackWithoutDatabase();

private:
    CTestEnvironment m_env;
};

void TstDbAppNumber::awkwardCodesSaveTwice_data()
{
    QTest::addColumn<QString>("code");
    // Codes with non-ASCII letters, an apostrophe, the LIKE wildcards % and _, and a slash. The
    // row names are the raw UTF-8 texts.
    for (const char *code : {"应用一", "Zoë", "o'brien", "50%", "a_b", "a/b"})
        QTest::newRow(code) << QString::fromUtf8(code);
}

// The second save of a code refreshes its one row, whatever the code holds.
void TstDbAppNumber::awkwardCodesSaveTwice()
{
    QFETCH(QString, code);

    CTempUserDb db;
    // A second record, "ab", which must stay as it is while the awkward code is saved again and
    // changed.
    QVERIFY(DBAppNumber::saveAppNumber(dbAppNumberApp(QStringLiteral("ab"))));
    DBApplicationData app = dbAppNumberApp(code);
    QVERIFY(DBAppNumber::saveAppNumber(app));
    app.name = code + QStringLiteral("'s new name");
    app.bindService = false;
    app.isTip = 0;
    app.pcLevel = 9;
    // Saved a second time with a changed name and changed flags.
    QVERIFY(DBAppNumber::saveAppNumber(app));

    const QMap<QString, DBApplicationData> stored = dbAppNumberStored();
    // Two records, so the second save refreshed the code's row instead of adding one.
    QCOMPARE(stored.size(), 2);
    const DBApplicationData found = stored.value(code);
    QCOMPARE(found.name, app.name);
    QCOMPARE(found.pcUrl, app.pcUrl);
    QCOMPARE(found.bindService, false);
    QCOMPARE(found.isTip, 0);
    QCOMPARE(found.pcLevel, 9);
    // remindVersion was not changed and keeps its 5.
    QCOMPARE(found.remindVersion, 5);
    QCOMPARE(found.contactWay, app.contactWay);
    QCOMPARE(stored.value(QStringLiteral("ab")).name, QStringLiteral("ab name"));

    QVERIFY(DBAppNumber::updateAppNumberTip(code, true));
    QCOMPARE(dbAppNumberStored().value(code).isTip, 1);
    // "ab" still shows 1 because it was saved with isTip 1, not because the tip update reached it.
    QCOMPARE(dbAppNumberStored().value(QStringLiteral("ab")).isTip, 1);
    QVERIFY(DBAppNumber::updateAppNumberStatus(code));
    // updateAppNumberStatus marks only the given code as removed; "ab" keeps isDelete 0.
    QCOMPARE(dbAppNumberStored().value(code).isDelete, 1);
    QCOMPARE(dbAppNumberStored().value(QStringLiteral("ab")).isDelete, 0);
}

void TstDbAppNumber::saveClearsTheRemovalMark()
{
    CTempUserDb db;
    DBApplicationData app = dbAppNumberApp(QStringLiteral("a1"));
    // The removal mark passed in is ignored, and the record is stored as present.
    app.isDelete = 1;
    QVERIFY(DBAppNumber::saveAppNumber(app));
    QCOMPARE(dbAppNumberStored().value(app.appCode).isDelete, 0);

    QVERIFY(DBAppNumber::updateAppNumberStatus(app.appCode));
    DBApplicationData removed = dbAppNumberStored().value(app.appCode);
    QCOMPARE(removed.isDelete, 1);
    // Marking a code as removed also turns its tip off.
    QCOMPARE(removed.isTip, 0);

    // Saving the record again clears the removal mark and restores the tip from the record, which
    // has 1.
    QVERIFY(DBAppNumber::saveAppNumber(app));
    QCOMPARE(dbAppNumberStored().value(app.appCode).isDelete, 0);
    QCOMPARE(dbAppNumberStored().value(app.appCode).isTip, 1);

    // An unknown code changes nothing and is no failure.
    QVERIFY(DBAppNumber::updateAppNumberStatus(QStringLiteral("none")));
    QCOMPARE(dbAppNumberStored().size(), 1);
}

// Rows written by others: a bind flag of 2 is not "bound", a tip of 2 is on,
// and an older row without the removal column reads as present.
void TstDbAppNumber::storedFlagsLoad()
{
    CTempUserDb db;
    // Written straight into the file, bypassing saveAppNumber. Columns left out read as their
    // defaults.
    QVERIFY(CTempUserDb::execOnFile(
        db.filePath(), {QStringLiteral("INSERT INTO appnumbernew (appcode, isbindservice, istip, isdelete) VALUES "
                                       "('x', 2, 2, NULL)")}));
    const DBApplicationData found = dbAppNumberStored().value(QStringLiteral("x"));
    QCOMPARE(found.bindService, false);
    QCOMPARE(found.isTip, 1);
    QCOMPARE(found.isDelete, 0);
    // remindVersion was not written and reads as 0.
    QCOMPARE(found.remindVersion, 0);
}

void TstDbAppNumber::version()
{
    CTempUserDb db;
    const QString me = QStringLiteral("o'brien@orvane");
    // A user with no stored version reads as "-1".
    QCOMPARE(DBAppNumber::getAppNumberVersion(me), QStringLiteral("-1"));
    DBAppNumber::saveAppNumberVersion(me, QStringLiteral("3"));
    // The second save replaces the first, so one version is kept per user.
    DBAppNumber::saveAppNumberVersion(me, QStringLiteral("4"));
    QCOMPARE(DBAppNumber::getAppNumberVersion(me), QStringLiteral("4"));

    // A stored empty version no longer blocks the next one.
    QVERIFY(CTempUserDb::execOnFile(
        db.filePath(), {QStringLiteral("INSERT INTO appnumberversionnew (myjid, version) VALUES ('u2', '')")}));
    // A stored empty version reads as an empty text, not as "-1".
    QCOMPARE(DBAppNumber::getAppNumberVersion(QStringLiteral("u2")), QString(""));
    DBAppNumber::saveAppNumberVersion(QStringLiteral("u2"), QStringLiteral("7"));
    QCOMPARE(DBAppNumber::getAppNumberVersion(QStringLiteral("u2")), QStringLiteral("7"));
    // Saving for u2 leaves the other user's version alone.
    QCOMPARE(DBAppNumber::getAppNumberVersion(me), QStringLiteral("4"));
}

void TstDbAppNumber::failuresFallBackWithoutDatabase()
{
    // Built with false, so every write below reports failure, the list is empty, and the version
    // falls back to "-1".
    CTempUserDb db(false);
    QVERIFY(!DBAppNumber::saveAppNumber(dbAppNumberApp(QStringLiteral("a1"))));
    QVERIFY(!DBAppNumber::updateAppNumberStatus(QStringLiteral("a1")));
    QVERIFY(!DBAppNumber::updateAppNumberTip(QStringLiteral("a1"), true));
    QVERIFY(DBAppNumber::getAllAppNumber().isEmpty());
    QCOMPARE(DBAppNumber::getAppNumberVersion(QStringLiteral("u1")), QStringLiteral("-1"));
}

// The moc include below is needed because the Q_OBJECT class is defined in this .cpp file.
ORVANE_TEST_GUILESS_MAIN(TstDbAppNumber)
#include "tst_dbappnumber.moc"
