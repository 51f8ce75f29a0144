/*
 * Exercises DatabaseServices against a signed-in test user's real database files. Before every
 * test, init publishes the user and opens both the user's database and the account index; cleanup
 * closes them and deletes both files, so every test begins with empty tables. The tests write rows
 * through the service or straight through the libraries and read them back through the other side.
 * The last test checks which connections the service's reopen call brings back.
 */
#include "CAllUserInfoDB.h"
#include "CGlobalData.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DBConnection.h"
#include "DBLoginInfo.h"
#include "DatabaseServices.h"

#include <QSqlQuery>
#include <QtTest>

#include <memory>

// The window's own rows, read and written through the database library on
// the signed-in user's real files: the account index, the saved logins,
// one contact, and the files closed and opened again around a hand-over.
class TstDatabaseServices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void accountIndexRows();
    void savedLoginsAndContact();
    void reopenOpensWhatWasOpen_data();
    void reopenOpensWhatWasOpen();

private:
    // Each helper asks the library's own connection, so the checks see the state the service left,
    // not a flag kept by the test.
    bool userDataBaseOpen() const { return DB::getDataBase().isOpen(); }
    bool accountIndexOpen() const { return CAllUserInfoDB::getDataBase().isOpen(); }

    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    // Read from m_user once in initTestCase; init and cleanup use it for the user's name, data
    // root and local database path.
    CUserSetting *m_setting = nullptr;
    // One service object is shared by every test, while the files under it are recreated for each
    // one.
    DatabaseServices m_database;
};

void TstDatabaseServices::initTestCase()
{
    QVERIFY(m_env.isValid());
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
    m_setting = m_user->userSetting();
}

void TstDatabaseServices::init()
{
    // The user is published and both files opened again for each test, since cleanup tore down the
    // previous ones.
    m_user->publish();
    QVERIFY(DB::initByUserName(m_setting->getUserName(), m_setting->getDataRootPath(), true));
    QVERIFY(CAllUserInfoDB::initDataBase());
}

void TstDatabaseServices::cleanup()
{
    // Connections are closed before the files are removed, so no open handle keeps the old rows
    // alive into the next test.
    DB::closeAllDataBase();
    QFile::remove(m_setting->getLocalDbPath());
    QFile::remove(CAllUserInfoDB::filePath());
}

// A phone number belongs to one account: saving the profile of a new
// account removes the other accounts' rows of the same phone only.
void TstDatabaseServices::accountIndexRows()
{
    m_database.saveUidInfo(QStringLiteral("u1"), QStringLiteral("ent"), QStringLiteral("alice"),
                           QStringLiteral("138"));
    m_database.saveUidInfo(QStringLiteral("u2"), QStringLiteral("ent"), QStringLiteral("bob"), QStringLiteral("138"));
    m_database.saveUidInfo(QStringLiteral("u3"), QStringLiteral("ent"), QStringLiteral("carol"),
                           QStringLiteral("139"));
    QCOMPARE(m_database.getUidAccount(QStringLiteral("u1")), QStringLiteral("alice"));

    // Phone 138 is shared by u1 and u2: keeping u2 must remove u1 alone, and u3 on phone 139 must
    // survive.
    m_database.deleteOtherUidsOfPhone(QStringLiteral("138"), QStringLiteral("u2"));

    // A uid with no row reads back as an empty QString.
    QCOMPARE(m_database.getUidAccount(QStringLiteral("u1")), QString());
    QCOMPARE(m_database.getUidAccount(QStringLiteral("u2")), QStringLiteral("bob"));
    QCOMPARE(m_database.getUidAccount(QStringLiteral("u3")), QStringLiteral("carol"));
    // deleteUid touches only its own row, and u3 is still there afterwards.
    m_database.deleteUid(QStringLiteral("u2"));
    QCOMPARE(m_database.getUidAccount(QStringLiteral("u2")), QString());
    QCOMPARE(m_database.getUidAccount(QStringLiteral("u3")), QStringLiteral("carol"));
}

void TstDatabaseServices::savedLoginsAndContact()
{
    QVERIFY(!m_database.hasSavedLogins());
    LoginInfoData login;
    login.setTrueAccount(QStringLiteral("alice"));
    // The row is written by the login library directly, so hasSavedLogins is checked against data
    // the service did not write itself.
    QVERIFY(DBLoginInfo::saveLoginInfo(login));
    QVERIFY(m_database.hasSavedLogins());
    // The photo is found by the account name set with setTrueAccount above.
    m_database.updateLoginPhoto(QStringLiteral("alice"), QStringLiteral("/heads/alice.png"));
    QCOMPARE(DBLoginInfo::getLoginInfo(QStringLiteral("alice")).getPhotoUrl(), QStringLiteral("/heads/alice.png"));

    QSqlQuery insert(DB::getDataBase());
    // The quote in the nickname is doubled, which is SQL's escape inside a string literal, so the
    // stored name is O'Brien and loadFriend must hand it back intact.
    QVERIFY(insert.exec(QStringLiteral("INSERT INTO localfriendNew(jid, nickname) VALUES('f1', 'O''Brien')")));
    QCOMPARE(m_database.loadFriend(QStringLiteral("f1")).getShowName(), QStringLiteral("O'Brien"));
}

void TstDatabaseServices::reopenOpensWhatWasOpen_data()
{
    // Each row says which of the two files is open before the hand-over, and the four rows cover
    // every combination.
    QTest::addColumn<bool>("userOpen");
    QTest::addColumn<bool>("indexOpen");

    QTest::newRow("both") << true << true;
    QTest::newRow("the user's database only") << true << false;
    QTest::newRow("the account index only") << false << true;
    QTest::newRow("neither") << false << false;
}

// After a hand-over that did not happen, the files the client had open
// are open again with their rows, and nothing else is opened.
void TstDatabaseServices::reopenOpensWhatWasOpen()
{
    QFETCH(bool, userOpen);
    QFETCH(bool, indexOpen);
    // The index row is written while both files are open, so a reopened index can be checked for
    // it.
    m_database.saveUidInfo(QStringLiteral("u1"), QStringLiteral("ent"), QStringLiteral("alice"),
                           QStringLiteral("138"));
    // For the rows with the user database shut, everything is closed and the index is opened again
    // only if wanted; the else branch closes just the index.
    if (!userOpen) {
        DB::closeAllDataBase();
        if (indexOpen)
            QVERIFY(CAllUserInfoDB::initDataBase());
    } else if (!indexOpen) {
        CAllUserInfoDB::closeDataBase();
    }

    // Both close calls run for every row, and the asserts below prove nothing is open before
    // reopenUserDataBase, so whatever is open after it was opened by that call.
    m_database.closeAllDataBase();
    m_database.closeAgentDataBase();
    QVERIFY(!userDataBaseOpen());
    QVERIFY(!accountIndexOpen());
    m_database.reopenUserDataBase();

    QCOMPARE(userDataBaseOpen(), userOpen);
    QCOMPARE(accountIndexOpen(), indexOpen);
    // The row can only be read when the index came back.
    if (indexOpen)
        QCOMPARE(m_database.getUidAccount(QStringLiteral("u1")), QStringLiteral("alice"));
}

ORVANE_TEST_GUILESS_MAIN(TstDatabaseServices)
#include "tst_databaseservices.moc"
