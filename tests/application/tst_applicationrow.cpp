/*
 * Round-trips workbench applications through the appnumbernew table using CApplicationRow and
 * DBAppNumber. ApplicationTestWorld is started once to provide the database, and init empties the
 * table before each test. loadedApplications reads every stored row back through
 * CApplicationRow::toApplication, keyed by application code, so each test sees what the
 * application layer would load. Rows that fail conversion are left out.
 */
#include "ApplicationTestWorld.h"
#include "CApplicationRow.h"
#include "CTestRunner.h"
#include "DBAppNumber.h"

#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

// The stored row of a workbench application against a real appnumbernew:
// what a record leaves in the table and what comes back from it.
class TstApplicationRow : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void recordSurvivesTheTable();
    void storedNumbersRead_data();
    void storedNumbersRead();
    void rowWithoutCodeGivesNoApplication();

private:
    static QMap<QString, CApplicationData> loadedApplications();

    std::unique_ptr<ApplicationTestWorld> m_world;
};

void TstApplicationRow::initTestCase()
{
    m_world = std::make_unique<ApplicationTestWorld>();
    QVERIFY(m_world->start());
}

void TstApplicationRow::init()
{
    // Empties the table so rows from an earlier test cannot show up in loadedApplications.
    QSqlQuery(DB::getDataBase()).exec(QStringLiteral("DELETE FROM appnumbernew"));
}

QMap<QString, CApplicationData> TstApplicationRow::loadedApplications()
{
    QMap<QString, CApplicationData> apps;
    // Rows that toApplication rejects are skipped. A later row with the same code replaces an
    // earlier one, because QMap::insert overwrites.
    for (const DBApplicationData &row : DBAppNumber::getAllAppNumber()) {
        CApplicationData app;
        if (CApplicationRow::toApplication(row, app))
            apps.insert(app.appCode, app);
    }
    return apps;
}

void TstApplicationRow::recordSurvivesTheTable()
{
    CApplicationData app;
    app.appCode = QStringLiteral("crm");
    app.parentId = QStringLiteral("office");
    // The name has non-ASCII text, the description a comma and quotes, and the URL an ampersand.
    // These check that such characters come back unchanged.
    app.name = QStringLiteral("客户管理");
    app.description = QStringLiteral("customers, 'quoted'");
    app.pcUrl = QStringLiteral("https://crm.example.com/?a=1&b=2");
    app.setIcon(QStringLiteral("crm-icon.png"));
    app.menuName = QStringLiteral("CRM");
    app.contactWay = QStringLiteral("0571-1");
    app.subject = QStringLiteral("Sales");
    app.subType = 3;
    app.bindService = true;
    app.sortKey = QStringLiteral("20010003");
    app.pcLevel = 2;
    app.remindVersion = 7;
    app.groupType = 2;
    app.isTip = true;
    // Marked deleted in memory: saving it stores it as live, the table's
    // status update alone sets the mark.
    app.setIsDelete(true);
    app.isAdded = false;

    // toRow copies the icon as it is and writes isDelete as 0, despite the in-memory mark set
    // above.
    const DBApplicationData row = CApplicationRow::toRow(app);
    QCOMPARE(row.icon, app.icon);
    QCOMPARE(row.isDelete, 0);
    // The comparisons below read the row back through the table, not the in-memory row.
    QVERIFY(DBAppNumber::saveAppNumber(row));

    const CApplicationData loaded = loadedApplications().value(QStringLiteral("crm"));
    QCOMPARE(loaded.parentId, app.parentId);
    QCOMPARE(loaded.name, app.name);
    QCOMPARE(loaded.description, app.description);
    QCOMPARE(loaded.pcUrl, app.pcUrl);
    QCOMPARE(loaded.icon, app.icon);
    QCOMPARE(loaded.iconPath, app.iconPath);
    QCOMPARE(loaded.menuName, app.menuName);
    QCOMPARE(loaded.contactWay, app.contactWay);
    QCOMPARE(loaded.subject, app.subject);
    QCOMPARE(loaded.subType, 3);
    QCOMPARE(loaded.bindService, true);
    QCOMPARE(loaded.sortKey, app.sortKey);
    QCOMPARE(loaded.pcLevel, 2);
    QCOMPARE(loaded.remindVersion, 7);
    QCOMPARE(loaded.groupType, 2);
    QCOMPARE(loaded.isTip, true);
    QCOMPARE(loaded.isDelete, 0);
    // Every stored application is one the user added.
    QCOMPARE(loaded.isAdded, true);
}

void TstApplicationRow::storedNumbersRead_data()
{
    QTest::addColumn<int>("isbindservice");
    QTest::addColumn<int>("istip");
    QTest::addColumn<int>("isdelete");
    QTest::addColumn<bool>("bound");
    QTest::addColumn<bool>("tip");
    QTest::addColumn<int>("deleted");

    QTest::newRow("all zero") << 0 << 0 << 0 << false << false << 0;
    QTest::newRow("all one") << 1 << 1 << 1 << true << true << 1;
    // Columns are read differently: bindService is true only for exactly 1, while istip and
    // isdelete count any nonzero value as set. So 2 and -1 give not bound, tipped and deleted 1.
    QTest::newRow("two: not bound, but tipped and deleted") << 2 << 2 << 2 << false << true << 1;
    QTest::newRow("negative") << -1 << -1 << -1 << false << true << 1;
}

void TstApplicationRow::storedNumbersRead()
{
    QFETCH(int, isbindservice);
    QFETCH(int, istip);
    QFETCH(int, isdelete);
    QFETCH(bool, bound);
    QFETCH(bool, tip);
    QFETCH(int, deleted);

    QSqlQuery insert(DB::getDataBase());
    // Only the three columns under test plus level and grouptype are given. Every other column is
    // left unset, including the icon.
    QVERIFY(insert.prepare(QStringLiteral("INSERT INTO appnumbernew (appcode, isbindservice, istip, isdelete, "
                                          "level, grouptype) VALUES ('a1', ?, ?, ?, 1, 2)")));
    insert.addBindValue(isbindservice);
    insert.addBindValue(istip);
    insert.addBindValue(isdelete);
    QVERIFY2(insert.exec(), qPrintable(insert.lastError().text()));

    // Keyed by the literal code 'a1' from the insert above.
    const CApplicationData app = loadedApplications().value(QStringLiteral("a1"));
    QCOMPARE(app.appCode, QStringLiteral("a1"));
    QCOMPARE(app.bindService, bound);
    QCOMPARE(app.isTip, tip);
    QCOMPARE(app.isDelete, deleted);
    // Without an icon of its own the application shows the public portrait.
    QCOMPARE(app.iconPath, QStringLiteral("Resources/images/FriendDetail/ic_portrait_public.png"));
}

void TstApplicationRow::rowWithoutCodeGivesNoApplication()
{
    // A row with an empty code is stored in the table, but it must not become an application.
    QVERIFY(QSqlQuery(DB::getDataBase())
                .exec(QStringLiteral("INSERT INTO appnumbernew (appcode, name, level, grouptype) "
                                     "VALUES ('', 'ghost', 1, 2)")));
    // toApplication is called directly on a row without a code. It returns false and leaves the
    // target untouched, so the name stays "kept".
    DBApplicationData row;
    row.name = QStringLiteral("ghost");
    CApplicationData app;
    app.name = QStringLiteral("kept");
    QVERIFY(!CApplicationRow::toApplication(row, app));
    QCOMPARE(app.name, QStringLiteral("kept"));
    // The same row loaded from the table is also dropped, leaving the map empty.
    QVERIFY(loadedApplications().isEmpty());
}

ORVANE_TEST_MAIN(TstApplicationRow)
#include "tst_applicationrow.moc"
