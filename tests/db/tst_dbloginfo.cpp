/*
 * Tests the saved-login store in DBLoginInfo against a temporary user database that init creates
 * before each test and cleanup drops afterwards. Records come from loginInfoRecord and go in and
 * out through DBLoginInfo's static calls. Those calls take no database argument, so they act on
 * the connection the fixture opened. Results are checked with compareSaved, or by reading columns
 * straight from the file with CTempUserDb::queryFile, and rows DBLoginInfo would not write itself
 * are planted with CTempUserDb::execOnFile. The cases cover awkward account text, saves over
 * existing rows, list order, number parsing, password reset, single-column updates and failure
 * returns.
 */
#include "CDbStatement.h"
#include "CTempUserDb.h"
#include "CTestRunner.h"
#include "DBConnection.h"
#include "DBLoginInfo.h"

#include <QtTest>

namespace {

// Builds a record in which every text member holds an apostrophe, so each save has to quote it.
// The suffix tells two saves of one account apart: suffix "1" gives password "pw'1" and device
// "dev'1". The numbers stay fixed: show type 2, both flags 1, length 8.
LoginInfoData loginInfoRecord(const QString &account, const QString &suffix = QString())
{
    LoginInfoData info;
    info.setTrueAccount(account);
    info.setPassword(QStringLiteral("pw'") + suffix);
    info.setPassword2(QStringLiteral("pw2'") + suffix);
    info.setShowType(2);
    info.setIsSavePassword(1);
    info.setIsAutoLogin(1);
    info.setPhotoUrl(QStringLiteral("/heads/o'neil") + suffix + QStringLiteral(".png"));
    // The suffix becomes the last seconds digit, or "0" when there is none. A record saved with
    // "2" therefore carries a later login time than one saved without a suffix, which the
    // newest-first listing relies on.
    info.setLoginTime(QStringLiteral("2026-12-01 08:00:0") + (suffix.isEmpty() ? QStringLiteral("0") : suffix));
    info.setRemCookie(QStringLiteral("cookie'") + suffix);
    info.setPasswordLength(8);
    info.setDeviceNo(QStringLiteral("dev'") + suffix);
    return info;
}

// The stored columns of one account, read on the side.
QStringList loginInfoStored(const CTempUserDb &db, const QString &column, const QString &account)
{
    // Reads the file directly, bypassing DBLoginInfo, so what the code under test wrote is checked
    // on its own. Apostrophes in the account are doubled to form an SQL literal. The column name
    // goes in as given, so callers pass a real column name.
    return CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT %1 FROM loginInfo WHERE trueAccount = '%2'")
                                                     .arg(column, QString(account).replace("'", "''")));
}

// Compares every member a save writes except the photo URL, which a save over an existing row
// keeps (see savingAStoredAccountKeepsItsProfile); callers check it on their own. A failing
// QCOMPARE returns only from this helper, so the failure is recorded but the calling test carries
// on.
void compareSaved(const LoginInfoData &actual, const LoginInfoData &expected)
{
    QCOMPARE(actual.getTrueAccount(), expected.getTrueAccount());
    QCOMPARE(actual.getPassword(), expected.getPassword());
    QCOMPARE(actual.getPassword2(), expected.getPassword2());
    QCOMPARE(actual.getShowType(), expected.getShowType());
    QCOMPARE(actual.getIsSavePassword(), expected.getIsSavePassword());
    QCOMPARE(actual.getIsAutoLogin(), expected.getIsAutoLogin());
    QCOMPARE(actual.getLoginTime(), expected.getLoginTime());
    QCOMPARE(actual.getRemCookie(), expected.getRemCookie());
    QCOMPARE(actual.getPasswordLength(), expected.getPasswordLength());
    QCOMPARE(actual.getDeviceNo(), expected.getDeviceNo());
}

} // namespace

class TstDbLoginInfo : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void awkwardAccountsRoundTrip_data();
    void awkwardAccountsRoundTrip();
    void savingAStoredAccountKeepsItsProfile();
    void listingIsNewestFirstWithTheListedMembersOnly();
    void passwordLengthReadsAsNumber_data();
    void passwordLengthReadsAsNumber();
    void forgettingThePasswordClearsEverySecret();
    void updatesTouchOneAccount_data();
    void updatesTouchOneAccount();
    void failedStatements_data();
    void failedStatements();

private:
    // Recreated in init and released in cleanup, so each test function and each data row starts
    // from an empty loginInfo table; the row counts in the tests depend on that.
    std::unique_ptr<CTempUserDb> m_db;
};

// QtTest runs this before every test function and every data row; a database that did not open
// fails the test at once.
void TstDbLoginInfo::init()
{
    m_db = std::make_unique<CTempUserDb>();
    QVERIFY(m_db->isOpen());
}

// Releasing the database here gives the next test a database of its own rather than one a previous
// test changed.
void TstDbLoginInfo::cleanup()
{
    m_db.reset();
}

// Accounts holding a multibyte script, accented letters, an apostrophe, the LIKE wildcards % and
// _, and a slash.
void TstDbLoginInfo::awkwardAccountsRoundTrip_data()
{
    QTest::addColumn<QString>("account");

    QTest::newRow("chinese") << QStringLiteral("张三@orvane");
    QTest::newRow("latin") << QStringLiteral("Müller.Zoë");
    QTest::newRow("apostrophe") << QStringLiteral("o'neil");
    QTest::newRow("percent") << QStringLiteral("100%");
    QTest::newRow("underscore") << QStringLiteral("a_b");
    QTest::newRow("slash") << QStringLiteral("x/y");
}

// Every text goes in as written, through both the first save and the later
// ones, and neighbours whose names a pattern would match stay apart.
void TstDbLoginInfo::awkwardAccountsRoundTrip()
{
    QFETCH(QString, account);

    // Each neighbour would be caught if an account were used as a LIKE pattern or lost its
    // apostrophe: "100%" as a pattern matches "1000", "a_b" matches "axb", and "o'neil" without
    // its quote is "oneil".
    const QStringList neighbours{QStringLiteral("oneil"), QStringLiteral("1000"), QStringLiteral("axb"),
                                 QStringLiteral("x//y")};
    for (const QString &neighbour : neighbours)
        QVERIFY(DBLoginInfo::saveLoginInfo(loginInfoRecord(neighbour)));

    // The first save inserts. The photo URL is checked only here, since later saves over the row
    // keep the stored photo.
    const LoginInfoData first = loginInfoRecord(account, QStringLiteral("1"));
    QVERIFY(DBLoginInfo::saveLoginInfo(first));
    compareSaved(DBLoginInfo::getLoginInfo(account), first);
    QCOMPARE(DBLoginInfo::getPhotoUrl(account), first.getPhotoUrl());

    // Saving the same account again must update the existing row rather than add one.
    const LoginInfoData second = loginInfoRecord(account, QStringLiteral("2"));
    QVERIFY(DBLoginInfo::saveLoginInfo(second));
    compareSaved(DBLoginInfo::getLoginInfo(account), second);

    const QVector<LoginInfoData> listed = DBLoginInfo::getAllLoginInfo();
    // Four neighbours plus this account make five rows, so neither save added a duplicate.
    QCOMPARE(listed.size(), neighbours.size() + 1);
    // This row heads the list because its login time ends in 2, against the neighbours' 0.
    QCOMPARE(listed.first().getTrueAccount(), account);
    QCOMPARE(listed.first().getPassword2(), second.getPassword2());

    // Deletion must match the account exactly; the count of four below shows no neighbour went
    // with it.
    QVERIFY(DBLoginInfo::deleteLoginInfo(account));
    // A missing account reads back as a record with an empty account.
    QCOMPARE(DBLoginInfo::getLoginInfo(account).getTrueAccount(), QString());
    QCOMPARE(DBLoginInfo::getAllLoginInfo().size(), neighbours.size());
}

void TstDbLoginInfo::savingAStoredAccountKeepsItsProfile()
{
    // Seeds the row straight into the file with profile columns that loginInfoRecord does not set,
    // as if the profile had been stored earlier.
    QVERIFY(CTempUserDb::execOnFile(
        m_db->filePath(), {"INSERT INTO loginInfo (trueAccount, password, photoUrl, displayname, signature, "
                           "empphonenum) VALUES ('u1', 'old', '/heads/u1.png', 'Ann', 'hello', '100')"}));

    LoginInfoData info = loginInfoRecord(QStringLiteral("u1"));
    info.setPhotoUrl(QStringLiteral("/heads/other.png"));
    QVERIFY(DBLoginInfo::saveLoginInfo(info));

    const LoginInfoData stored = DBLoginInfo::getLoginInfo(QStringLiteral("u1"));
    compareSaved(stored, info);
    // The save keeps the stored photo and profile texts even though the saved record carried
    // another photo.
    QCOMPARE(stored.getPhotoUrl(), QStringLiteral("/heads/u1.png"));
    QCOMPARE(stored.getDisplayname(), QStringLiteral("Ann"));
    QCOMPARE(stored.getSignature(), QStringLiteral("hello"));
    QCOMPARE(stored.getEmpphonenum(), QStringLiteral("100"));
    // Read raw to confirm the length reached its own column, as the text "8".
    QCOMPARE(loginInfoStored(*m_db, QStringLiteral("PasswordLength"), QStringLiteral("u1")), QStringList{"8"});
}

// Rows are inserted raw. The listing is ordered by login time, newest first, and fills only some
// members: the old row's profile, cookie, length and device come back empty although the file
// holds them.
void TstDbLoginInfo::listingIsNewestFirstWithTheListedMembersOnly()
{
    // Compared as text: "9" sorts above any year.
    QVERIFY(CTempUserDb::execOnFile(
        m_db->filePath(),
        {"INSERT INTO loginInfo (trueAccount, loginTime, displayname, signature, empphonenum, RemCookie, "
         "PasswordLength, DeviceNo, isSavePassword) VALUES ('old', '2026-01-02', 'Ann', 's', '1', 'c', '6', 'd', 1)",
         "INSERT INTO loginInfo (trueAccount, loginTime) VALUES ('new', '2026-11-30')",
         "INSERT INTO loginInfo (trueAccount, loginTime) VALUES ('nine', '9')"}));

    const QVector<LoginInfoData> listed = DBLoginInfo::getAllLoginInfo();
    QStringList accounts;
    for (const LoginInfoData &info : listed)
        accounts << info.getTrueAccount();
    // "new" precedes "old" because its month text "11" sorts above "01".
    QCOMPARE(accounts, QStringList({"nine", "new", "old"}));

    const LoginInfoData &old = listed.last();
    // Of the members checked, only the save-password flag is read back by the listing.
    QCOMPARE(old.getIsSavePassword(), 1);
    QCOMPARE(old.getDisplayname(), QString());
    QCOMPARE(old.getSignature(), QString());
    QCOMPARE(old.getEmpphonenum(), QString());
    QCOMPARE(old.getRemCookie(), QString());
    QCOMPARE(old.getPasswordLength(), 0);
    QCOMPARE(old.getDeviceNo(), QString());
}

// Only a plain number survives: text, an empty string and NULL all read back as 0.
void TstDbLoginInfo::passwordLengthReadsAsNumber_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("length");

    QTest::newRow("number") << "12" << 12;
    QTest::newRow("not a number") << "'twelve'" << 0;
    QTest::newRow("empty") << "''" << 0;
    QTest::newRow("null") << "NULL" << 0;
}

void TstDbLoginInfo::passwordLengthReadsAsNumber()
{
    QFETCH(QString, stored);
    QFETCH(int, length);

    // The stored value is spliced into the insert unquoted, so "12" is an integer literal and the
    // text rows carry their own quotes.
    QVERIFY(CTempUserDb::execOnFile(
        m_db->filePath(), {"INSERT INTO loginInfo (trueAccount, PasswordLength) VALUES ('u1', " + stored + ")"}));
    QCOMPARE(DBLoginInfo::getLoginInfo(QStringLiteral("u1")).getPasswordLength(), length);
}

void TstDbLoginInfo::forgettingThePasswordClearsEverySecret()
{
    // Two accounts that differ only by the apostrophe: resetting one must not touch the other.
    const LoginInfoData info = loginInfoRecord(QStringLiteral("o'neil"));
    const LoginInfoData other = loginInfoRecord(QStringLiteral("oneil"));
    QVERIFY(DBLoginInfo::saveLoginInfo(info));
    QVERIFY(DBLoginInfo::saveLoginInfo(other));

    QVERIFY(DBLoginInfo::resetSavedLogin(info.getTrueAccount()));

    const LoginInfoData reset = DBLoginInfo::getLoginInfo(info.getTrueAccount());
    QCOMPARE(reset.getPassword(), QString());
    QCOMPARE(reset.getPassword2(), QString());
    QCOMPARE(reset.getRemCookie(), QString());
    QCOMPARE(reset.getIsSavePassword(), 0);
    QCOMPARE(reset.getIsAutoLogin(), 0);
    // Read raw: the reset writes 0 into the column, not merely a value that reads as 0.
    QCOMPARE(loginInfoStored(*m_db, QStringLiteral("PasswordLength"), info.getTrueAccount()), QStringList{"0"});
    // What identifies the account on the sign-in page stays.
    QCOMPARE(reset.getPhotoUrl(), info.getPhotoUrl());
    QCOMPARE(reset.getLoginTime(), info.getLoginTime());
    QCOMPARE(reset.getDeviceNo(), info.getDeviceNo());
    // The neighbour's whole record, secrets included, is unchanged.
    compareSaved(DBLoginInfo::getLoginInfo(other.getTrueAccount()), other);
}

void TstDbLoginInfo::updatesTouchOneAccount_data()
{
    QTest::addColumn<QString>("column");
    QTest::addColumn<QString>("value");

    // Each row names the column to change and the text it must hold afterwards. Auto login starts
    // at 1 in loginInfoRecord, so "0" is a visible change, and the photo path mixes multibyte
    // text, an apostrophe and both LIKE wildcards.
    QTest::newRow("auto login") << "isAutoLogin" << "0";
    QTest::newRow("photo") << "photoUrl" << "/heads/张'%_/.png";
    QTest::newRow("password") << "password" << "new'pw";
}

void TstDbLoginInfo::updatesTouchOneAccount()
{
    QFETCH(QString, column);
    QFETCH(QString, value);

    // Picks the update for the row's column; any other column falls through to the password
    // update. The flag value is parsed from its text form.
    const auto update = [&](const QString &account) {
        if (column == QLatin1String("isAutoLogin"))
            return DBLoginInfo::updateAutoLogin(account, value.toInt());
        if (column == QLatin1String("photoUrl"))
            return DBLoginInfo::updatePhotoUrl(account, value);
        return DBLoginInfo::updatePassword(account, value);
    };

    // The neighbour differs from the target only where the target has its apostrophe.
    const LoginInfoData other = loginInfoRecord(QStringLiteral("o_neil"));
    QVERIFY(DBLoginInfo::saveLoginInfo(loginInfoRecord(QStringLiteral("o'neil"))));
    QVERIFY(DBLoginInfo::saveLoginInfo(other));

    QVERIFY(update(QStringLiteral("o'neil")));
    // Reading the changed column raw shows the value was stored exactly as given.
    QCOMPARE(loginInfoStored(*m_db, column, QStringLiteral("o'neil")), QStringList{value});
    compareSaved(DBLoginInfo::getLoginInfo(other.getTrueAccount()), other);
    // compareSaved skips the photo, so the neighbour's photo is checked on its own.
    QCOMPARE(DBLoginInfo::getPhotoUrl(other.getTrueAccount()), other.getPhotoUrl());

    // An account without a row gains none, and the statement still ran.
    QVERIFY(update(QStringLiteral("nobody")));
    // Still the two seeded rows: the update of an unknown account inserted nothing.
    QCOMPARE(DBLoginInfo::getAllLoginInfo().size(), 2);
}

void TstDbLoginInfo::failedStatements_data()
{
    // The two ways statements are made to fail: no database open at all, or an open database whose
    // table is gone.
    QTest::addColumn<bool>("userOpen");

    QTest::newRow("no user signed in") << false;
    QTest::newRow("table gone") << true;
}

void TstDbLoginInfo::failedStatements()
{
    QFETCH(bool, userOpen);

    // Saved first, so a row exists that a failed read must still not report.
    QVERIFY(DBLoginInfo::saveLoginInfo(loginInfoRecord(QStringLiteral("u1"))));
    // Either drop the table through the shared connection from DB::getDataBase, or close every
    // database.
    if (userOpen)
        QVERIFY(CDbStatement(DB::getDataBase(), QStringLiteral("DROP TABLE loginInfo")).exec());
    else
        DB::closeAllDataBase();

    const QString account = QStringLiteral("u1");
    // Reads answer with empty or default values rather than an error.
    QVERIFY(DBLoginInfo::getAllLoginInfo().isEmpty());
    QCOMPARE(DBLoginInfo::getLoginInfo(account).getTrueAccount(), QString());
    QCOMPARE(DBLoginInfo::getLoginInfo(account).getIsSavePassword(), 0);
    QCOMPARE(DBLoginInfo::getPhotoUrl(account), QString());
    // Every write reports failure.
    QVERIFY(!DBLoginInfo::saveLoginInfo(loginInfoRecord(account)));
    QVERIFY(!DBLoginInfo::deleteLoginInfo(account));
    QVERIFY(!DBLoginInfo::resetSavedLogin(account));
    QVERIFY(!DBLoginInfo::updateAutoLogin(account, 1));
    QVERIFY(!DBLoginInfo::updatePhotoUrl(account, QStringLiteral("p")));
    QVERIFY(!DBLoginInfo::updatePassword(account, QStringLiteral("p")));
}

ORVANE_TEST_GUILESS_MAIN(TstDbLoginInfo)
#include "tst_dbloginfo.moc"
