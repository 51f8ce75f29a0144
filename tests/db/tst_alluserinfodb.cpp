/*
 * Exercises CAllUserInfoDB, the table of known accounts: upgrading an older file without
 * LoginType, which fields a save of a stored uid overwrites, keeping quotes and wildcards as
 * literal data, deleting by phone number, ordering by creation time, behaviour once closed, and
 * how opening a user's database affects it. Each test builds a CTempUserDb that is not opened and
 * deletes the index file, so every test starts with no file. Cleanup drops the fixture, whose
 * destructor closes all databases. allUserInfo builds rows, and allUserInfoUids reads them back as
 * uids in the order getAllUserInfo returns them.
 */
#include "CAllUserInfoDB.h"
#include "CDbStatement.h"
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "DBConnection.h"

#include <QtTest>

namespace {

// The login type is 0 unless given, which matches what rows from a file without the column read
// as.
UserUIDInfoData allUserInfo(const QString &uid, const QString &enterprise, const QString &account,
                            const QString &phone, int loginType = 0)
{
    UserUIDInfoData info;
    info.setUid(uid);
    info.setEnterprise(enterprise);
    info.setAccount(account);
    info.setPhoneNum(phone);
    info.setLoginType(loginType);
    return info;
}

// Keeps the order of getAllUserInfo, so comparisons also check the listing order.
QStringList allUserInfoUids()
{
    QStringList uids;
    for (const UserUIDInfoData &info : CAllUserInfoDB::getAllUserInfo())
        uids << info.Uid;
    return uids;
}

} // namespace

class TstAllUserInfoDb : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void olderFileGainsLoginType_data();
    void olderFileGainsLoginType();
    void savingAStoredUid_data();
    void savingAStoredUid();
    void valuesStayData_data();
    void valuesStayData();
    void phoneNumberKeptOnOneUid();
    void savingMovesToTheEnd();
    void closedFile();
    void userOpeningClosesOnlyOnChange();

private:
    CTestEnvironment m_env;
    std::unique_ptr<CTempUserDb> m_db;
};

void TstAllUserInfoDb::init()
{
    // Not opened, so only the global data is in place; removing the index file keeps an earlier
    // test's rows from leaking into this one.
    m_db = std::make_unique<CTempUserDb>(false);
    QFile::remove(CAllUserInfoDB::filePath());
}

void TstAllUserInfoDb::cleanup()
{
    m_db.reset();
}

void TstAllUserInfoDb::olderFileGainsLoginType_data()
{
    QTest::addColumn<QString>("createText");

    // Both rows lack LoginType; the second checks that the column is recognised by its exact name
    // and not by a name that merely contains it.
    QTest::newRow("without the column")
        << "CREATE TABLE UserUIDInfo(Uid VARCHAR(20) PRIMARY KEY, Enterprise VARCHAR(20), Account VARCHAR(20), "
           "PhoneNum VARCHAR(20), CreatedTime TimeStamp NOT NULL DEFAULT (datetime('now','localtime')))";
    // A name that only contains the column's name does not count as it.
    QTest::newRow("similar column name")
        << "CREATE TABLE UserUIDInfo(Uid VARCHAR(20) PRIMARY KEY, Enterprise VARCHAR(20), Account VARCHAR(20), "
           "PhoneNum VARCHAR(20), CreatedTime TimeStamp NOT NULL DEFAULT (datetime('now','localtime')), "
           "OldLoginTypeText TEXT)";
}

void TstAllUserInfoDb::olderFileGainsLoginType()
{
    QFETCH(QString, createText);

    // The old table and its row are written before initDataBase, so the upgrade runs on an
    // existing file; the doubled apostrophe in the SQL stores O'Brien.
    QVERIFY(CTempUserDb::execOnFile(CAllUserInfoDB::filePath(),
                                    {createText, "INSERT INTO UserUIDInfo (Uid, Enterprise, Account, PhoneNum) "
                                                 "VALUES ('u1', 'E', 'O''Brien', '100')"}));
    QVERIFY(CAllUserInfoDB::initDataBase());

    const QList<UserUIDInfoData> rows = CAllUserInfoDB::getAllUserInfo();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(rows.at(0).Account, QStringLiteral("O'Brien"));
    // Rows from before the upgrade read LoginType as 0.
    QCOMPARE(rows.at(0).LoginType, 0);

    // Enterprise and account are empty here, yet the save still succeeds because the phone and the
    // login type are given.
    QVERIFY(CAllUserInfoDB::saveUserInfoWithLoginType(allUserInfo("u1", "", "", "100", 4)));
    QCOMPARE(CAllUserInfoDB::getAllUserInfo().at(0).LoginType, 4);
    // Opening again changes nothing more.
    QVERIFY(CAllUserInfoDB::initDataBase());
    QCOMPARE(CAllUserInfoDB::getAllUserInfo().at(0).LoginType, 4);
}

void TstAllUserInfoDb::savingAStoredUid_data()
{
    QTest::addColumn<QString>("enterprise");
    QTest::addColumn<QString>("account");
    QTest::addColumn<QString>("phone");
    QTest::addColumn<bool>("withLoginType");
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QStringList>("stored"); // enterprise, account, phone, login type

    // Every row starts from the stored E, A, P, 2. Enterprise and account change only together,
    // the phone only when it is not empty, and the login type only through
    // saveUserInfoWithLoginType. When nothing would change, the save returns false; with only a
    // login type of 7, for example, the row keeps 2.
    QTest::newRow("everything") << "E2" << "A2" << "P2" << false << true << QStringList{"E2", "A2", "P2", "2"};
    QTest::newRow("pair only") << "E2" << "A2" << "" << false << true << QStringList{"E2", "A2", "P", "2"};
    QTest::newRow("half a pair and a phone") << "" << "A2" << "P2" << false << true
                                             << QStringList{"E", "A", "P2", "2"};
    QTest::newRow("half a pair, no phone") << "E2" << "" << "" << false << false << QStringList{"E", "A", "P", "2"};
    QTest::newRow("with login type") << "E2" << "A2" << "" << true << true << QStringList{"E2", "A2", "P", "7"};
    QTest::newRow("login type, nothing else") << "" << "" << "" << true << false << QStringList{"E", "A", "P", "2"};
}

void TstAllUserInfoDb::savingAStoredUid()
{
    QFETCH(QString, enterprise);
    QFETCH(QString, account);
    QFETCH(QString, phone);
    QFETCH(bool, withLoginType);
    QFETCH(bool, saved);
    QFETCH(QStringList, stored);

    QVERIFY(CAllUserInfoDB::initDataBase());
    // The baseline row that each data row then tries to overwrite.
    QVERIFY(CAllUserInfoDB::saveUserInfoWithLoginType(allUserInfo("u1", "E", "A", "P", 2)));

    const UserUIDInfoData info = allUserInfo("u1", enterprise, account, phone, 7);
    // The new info always carries login type 7, so the stored "7" shows which save function was
    // used.
    QCOMPARE(withLoginType ? CAllUserInfoDB::saveUserInfoWithLoginType(info) : CAllUserInfoDB::saveUserInfo(info),
             saved);

    const QList<UserUIDInfoData> rows = CAllUserInfoDB::getAllUserInfo();
    QCOMPARE(rows.size(), 1);
    QCOMPARE(QStringList({rows.at(0).Enterprise, rows.at(0).Account, rows.at(0).PhoneNum,
                          QString::number(rows.at(0).LoginType)}),
             stored);
}

void TstAllUserInfoDb::valuesStayData_data()
{
    QTest::addColumn<QString>("value");

    // A quote, text that would widen a WHERE clause if spliced in, LIKE wildcards, and non-ASCII
    // text.
    QTest::newRow("apostrophe") << "O'Brien";
    QTest::newRow("closing attempt") << "x' OR '1'='1";
    QTest::newRow("wildcards") << "50%_a/b";
    QTest::newRow("chinese") << QStringLiteral("张三");
}

// Values from the server's profile card are stored, found and deleted as
// written, and never touch another row.
void TstAllUserInfoDb::valuesStayData()
{
    QFETCH(QString, value);

    QVERIFY(CAllUserInfoDB::initDataBase());
    // Another uid that shares the phone number, so the later deletion by phone has a row it must
    // remove.
    QVERIFY(CAllUserInfoDB::saveUserInfo(allUserInfo("other", "E", "kept", value)));
    QVERIFY(CAllUserInfoDB::saveUserInfo(allUserInfo(value, value, value, value)));
    QCOMPARE(CAllUserInfoDB::getAccountByUid(value), value);
    // An empty phone leaves the stored one, while the account changes, since enterprise and
    // account come as a pair.
    QVERIFY(CAllUserInfoDB::saveUserInfo(allUserInfo(value, value, value + "2", "")));
    QCOMPARE(CAllUserInfoDB::getAccountByUid(value), value + "2");

    // Removes "other" because it has the same phone, and keeps the uid given as the first
    // argument.
    QVERIFY(CAllUserInfoDB::deleteByPhoneNum(value, value));
    QCOMPARE(allUserInfoUids(), QStringList{value});
    QVERIFY(CAllUserInfoDB::deleteByUid(value));
    QVERIFY(allUserInfoUids().isEmpty());
    QCOMPARE(CAllUserInfoDB::getAccountByUid(value), QString());
}

// deleteByPhoneNum keeps the row of the named uid and removes other uids with that phone; u3 has
// another phone and stays.
void TstAllUserInfoDb::phoneNumberKeptOnOneUid()
{
    QVERIFY(CAllUserInfoDB::initDataBase());
    QVERIFY(CAllUserInfoDB::saveUserInfo(allUserInfo("u1", "E", "A1", "P")));
    QVERIFY(CAllUserInfoDB::saveUserInfo(allUserInfo("u2", "E", "A2", "P")));
    QVERIFY(CAllUserInfoDB::saveUserInfo(allUserInfo("u3", "E", "A3", "Q")));

    QVERIFY(CAllUserInfoDB::deleteByPhoneNum("u1", "P"));
    QCOMPARE(allUserInfoUids(), QStringList({"u1", "u3"}));
    // A second call with nothing left to delete still reports success and changes nothing.
    QVERIFY(CAllUserInfoDB::deleteByPhoneNum("u1", "P"));
    QCOMPARE(allUserInfoUids(), QStringList({"u1", "u3"}));
}

void TstAllUserInfoDb::savingMovesToTheEnd()
{
    QVERIFY(CAllUserInfoDB::initDataBase());
    // Stored without a phone, so only uid, enterprise and account matter here.
    for (const QString &uid : QStringList{"u1", "u2", "u3"})
        QVERIFY(CAllUserInfoDB::saveUserInfo(allUserInfo(uid, "E", "A", "")));
    // Stored long ago, one day apart.
    QVERIFY(CDbStatement(CAllUserInfoDB::getDataBase(),
                         "UPDATE UserUIDInfo SET CreatedTime = '2000-01-0' || substr(Uid, 2) || ' 00:00:00'")
                .exec());
    // For example, u1 becomes 2000-01-01 and u2 becomes 2000-01-02, so the listing runs u1, u2, u3
    // by CreatedTime.
    QCOMPARE(allUserInfoUids(), QStringList({"u1", "u2", "u3"}));

    // Saving only a phone for u1 must renew its time, which the test expects to move it to the
    // end.
    QVERIFY(CAllUserInfoDB::saveUserInfo(allUserInfo("u1", "", "", "P")));
    QCOMPARE(allUserInfoUids(), QStringList({"u2", "u3", "u1"}));
}

// A closed file answers with empty results and failures, never with a
// success it did not have.
void TstAllUserInfoDb::closedFile()
{
    // Closed first, so the test starts from a closed index whatever an earlier test left.
    CAllUserInfoDB::closeDataBase();
    QVERIFY(CAllUserInfoDB::initDataBase());
    QVERIFY(CAllUserInfoDB::saveUserInfo(allUserInfo("u1", "E", "A", "P")));
    QVERIFY(CAllUserInfoDB::getDataBase().isOpen());

    // DB::closeAllDataBase closes the account index as well, not only the user databases.
    DB::closeAllDataBase();
    QVERIFY(!CAllUserInfoDB::getDataBase().isOpen());
    CAllUserInfoDB::closeDataBase();

    QVERIFY(CAllUserInfoDB::getAllUserInfo().isEmpty());
    QCOMPARE(CAllUserInfoDB::getAccountByUid("u1"), QString());
    QVERIFY(!CAllUserInfoDB::saveUserInfo(allUserInfo("u2", "E", "A", "P")));
    QVERIFY(!CAllUserInfoDB::deleteByUid("u1"));
    QVERIFY(!CAllUserInfoDB::deleteByPhoneNum("u2", "P"));

    // Reopening shows that u1 survived and that none of the failed calls wrote anything.
    QVERIFY(CAllUserInfoDB::initDataBase());
    QCOMPARE(allUserInfoUids(), QStringList{"u1"});
}

// The account index is opened before anyone signs in: the first user's
// opening keeps it, a change of user closes it with everything else.
void TstAllUserInfoDb::userOpeningClosesOnlyOnChange()
{
    QVERIFY(CAllUserInfoDB::initDataBase());
    // Opening the user's database for the first time leaves the already open index alone.
    QVERIFY(m_db->open());
    QVERIFY(CAllUserInfoDB::getDataBase().isOpen());

    // A second opening, here of the same user, closes the index.
    QVERIFY(m_db->open());
    QVERIFY(!CAllUserInfoDB::getDataBase().isOpen());
}

ORVANE_TEST_GUILESS_MAIN(TstAllUserInfoDb)
#include "tst_alluserinfodb.moc"
