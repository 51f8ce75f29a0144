/*
 * Tests DBChatAndQuickVersion, which keeps one row per jid in cs_chatandquickversion, with a
 * column for each of the kinds "0", "1" and "2". Each test function makes its own CTempUserDb.
 * versionTestRows reads the table straight from that file, so the stored rows are checked apart
 * from what getVersion answers. The tests require getVersion to give "-1" wherever there is no
 * row, no known kind or no database, and saveVersion to return false for any kind other than those
 * three exact strings.
 */
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "DBChatAndQuickVersion.h"

#include <QtTest>

namespace {

// The jid's row as "chat summaries|quick replies|channel quick replies".
QStringList versionTestRows(const CTempUserDb &db)
{
    // ifnull turns SQL NULL into the text NULL, so a NULL column and an empty string read
    // differently; ORDER BY jid fixes the order of the list.
    return CTempUserDb::queryFile(db.filePath(),
                                  QStringLiteral("SELECT jid || ':' || ifnull(ChatSumVersion, 'NULL') || '|' || "
                                                 "ifnull(QuickRplyVersion, 'NULL') || '|' || "
                                                 "ifnull(ChnelQuickRplyVersion, 'NULL') FROM cs_chatandquickversion "
                                                 "ORDER BY jid"));
}

} // namespace

class TstDbChatAndQuickVersion : public QObject
{
    Q_OBJECT

private slots:
    void firstSaveThenUpdates_data();
    void firstSaveThenUpdates();
    void unknownKinds_data();
    void unknownKinds();
    void withoutDatabase();

private:
    CTestEnvironment m_env;
};

void TstDbChatAndQuickVersion::firstSaveThenUpdates_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("firstRow");
    QTest::addColumn<QString>("emptiedRow");

    // In each emptied row the saved kind's column holds empty text, not NULL, while the other
    // kinds keep the 0 written by the first save.
    QTest::newRow("chat summaries") << "0" << "u'1:7|0|0" << "u'1:|0|0";
    QTest::newRow("quick replies") << "1" << "u'1:0|7|0" << "u'1:0||0";
    QTest::newRow("channel quick replies") << "2" << "u'1:0|0|7" << "u'1:0|0|";
}

// The first version of a jid makes its row with "0" for the other kinds;
// every later save changes its own kind only, an emptied one too.
void TstDbChatAndQuickVersion::firstSaveThenUpdates()
{
    QFETCH(QString, kind);
    QFETCH(QString, firstRow);
    QFETCH(QString, emptiedRow);

    CTempUserDb db;
    // The apostrophe would break any SQL that splices the jid between quotes.
    const QString jid = QStringLiteral("u'1");
    QCOMPARE(DBChatAndQuickVersion::getVersion(jid, kind), QStringLiteral("-1"));
    QVERIFY(DBChatAndQuickVersion::saveVersion(jid, kind, QStringLiteral("7")));
    QCOMPARE(versionTestRows(db), QStringList{firstRow});
    QCOMPARE(DBChatAndQuickVersion::getVersion(jid, kind), QStringLiteral("7"));

    QVERIFY(DBChatAndQuickVersion::saveVersion(jid, kind, QStringLiteral("")));
    QCOMPARE(versionTestRows(db), QStringList{emptiedRow});
    // An emptied version reads back as the empty string, not "-1", so an empty value stays
    // distinct from a missing row.
    QCOMPARE(DBChatAndQuickVersion::getVersion(jid, kind), QString(""));
    QVERIFY(DBChatAndQuickVersion::saveVersion(jid, kind, QStringLiteral("8")));
    QCOMPARE(DBChatAndQuickVersion::getVersion(jid, kind), QStringLiteral("8"));

    // Every kind of the jid now in its own column of the one row.
    for (const char *other : {"0", "1", "2"})
        QVERIFY(DBChatAndQuickVersion::saveVersion(jid, other, QString(other) + QStringLiteral("v")));
    QCOMPARE(versionTestRows(db), QStringList{"u'1:0v|1v|2v"});
    // Other jids are apart.
    QCOMPARE(DBChatAndQuickVersion::getVersion(QStringLiteral("u1"), kind), QStringLiteral("-1"));
}

void TstDbChatAndQuickVersion::unknownKinds_data()
{
    QTest::addColumn<QString>("kind");
    QTest::newRow("three") << "3";
    QTest::newRow("empty") << "";
    // Kinds must match exactly, with no trimming and no reading as a number, so " 1" and "01" fail
    // just as "3" does.
    QTest::newRow("padded") << " 1";
    QTest::newRow("leading zero") << "01";
    QTest::newRow("minus one") << "-1";
}

void TstDbChatAndQuickVersion::unknownKinds()
{
    QFETCH(QString, kind);

    CTempUserDb db;
    // A row for u1 exists first, so the final row check shows that failed saves leave an existing
    // row as it was and make no row for u2.
    QVERIFY(DBChatAndQuickVersion::saveVersion(QStringLiteral("u1"), QStringLiteral("1"), QStringLiteral("5")));
    QVERIFY(!DBChatAndQuickVersion::saveVersion(QStringLiteral("u1"), kind, QStringLiteral("9")));
    QVERIFY(!DBChatAndQuickVersion::saveVersion(QStringLiteral("u2"), kind, QStringLiteral("9")));
    QCOMPARE(DBChatAndQuickVersion::getVersion(QStringLiteral("u1"), kind), QStringLiteral("-1"));
    QCOMPARE(versionTestRows(db), QStringList{"u1:0|5|0"});
}

void TstDbChatAndQuickVersion::withoutDatabase()
{
    // Built with false, the case this test treats as having no database: reading still gives "-1"
    // and saving fails.
    CTempUserDb db(false);
    QCOMPARE(DBChatAndQuickVersion::getVersion(QStringLiteral("u1"), QStringLiteral("0")), QStringLiteral("-1"));
    QVERIFY(!DBChatAndQuickVersion::saveVersion(QStringLiteral("u1"), QStringLiteral("0"), QStringLiteral("1")));
}

ORVANE_TEST_GUILESS_MAIN(TstDbChatAndQuickVersion)
#include "tst_dbchatandquickversion.moc"
