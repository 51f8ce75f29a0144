/*
 * Checks that names stored without their pinyin in the user's local database get it once
 * CMainWindowNew::slot_updateDBNamePinyin runs. Each data row inserts its rows through
 * DB::getDataBase, calls the slot on a window that is never shown, and then polls one SELECT until
 * it gives the expected text or ten seconds pass. It also compares the kinds the log reports as
 * started with the row's list. init opens the user's database and cleanup closes every connection
 * and deletes the file, so rows see none of each other's data.
 */
#include "CGlobalData.h"
#include "CMainWindowNew.h"
#include "CModifyConfigFile.h"
#include "CShellServices.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DBConnection.h"
#include "DpiScale.h"

#include <QDir>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

// Answers the first column of the first row as text. When the statement fails or gives no row, it
// answers a marker holding the driver's error instead. No expected value in this file starts like
// that marker, so a polling compare keeps retrying and its failure shows the error.
QString pinyinBackfillValue(const QString &statement)
{
    QSqlQuery query(DB::getDataBase());
    if (!query.exec(statement) || !query.next())
        return QStringLiteral("<no row: %1>").arg(query.lastError().text());
    return query.value(0).toString();
}

} // namespace

// Names stored without their pinyin in the user's localDataNew.db get it
// after login: one library thread per kind that has such names, the
// results written back on the window's thread into the kind's column.
class TstPinyinBackfill : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fillsTheKindsColumn_data();
    void fillsTheKindsColumn();
    void everyKindAtOnce();

private:
    CTestEnvironment m_env;
    // Built in initTestCase and read by init and cleanup through m_setting, so initTestCase has to
    // run before any row.
    std::unique_ptr<CTestSignedInUser> m_user;
    CGlobalData *m_data = nullptr;
    CUserSetting *m_setting = nullptr;
};

void TstPinyinBackfill::initTestCase()
{
    QVERIFY(m_env.isValid());
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
    m_data = m_user->globalData();
    m_setting = m_user->userSetting();
}

void TstPinyinBackfill::init()
{
    // Fixed to 1.0 for every row; cleanup puts the factor back.
    dpiSetFactor(1.0);
    m_user->publish();
    // A row fails here when the database of the user published just above cannot be opened; every
    // statement in the rows runs on this database.
    QVERIFY(DB::initByUserName(m_setting->getUserName(), m_setting->getDataRootPath(), true));
}

void TstPinyinBackfill::cleanup()
{
    // The service singleton goes back to a default value before the connections close, and the
    // file is removed only after they close.
    CShellServices::instance() = CShellServices();
    DB::closeAllDataBase();
    QFile::remove(m_setting->getLocalDbPath());
    dpiResetFactor();
}

void TstPinyinBackfill::fillsTheKindsColumn_data()
{
    // Statements run in order before the window is built; a failing one fails the row with the
    // driver's error text.
    QTest::addColumn<QStringList>("rows");
    // The kinds whose threads start.
    QTest::addColumn<QList<int>>("kinds");
    // A statement that reads one value after the back-fill, and the value.
    QTest::addColumn<QString>("check");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0 contact nickname")
        << QStringList{"INSERT INTO localfriendNew(jid, nickname, namePY) VALUES('f1', '张三', '')"} << QList<int>{0}
        << "SELECT namePY FROM localfriendNew WHERE jid = 'f1'"
        << "zhangsan";
    // The doubled quote in the SQL stores the nickname O'Brien, and its computed pinyin keeps the
    // quote in lower case.
    QTest::newRow("0 nickname with a quote: pinyin stored as computed")
        << QStringList{"INSERT INTO localfriendNew(jid, nickname) VALUES('f2', 'O''Brien')"} << QList<int>{0}
        << "SELECT namePY FROM localfriendNew WHERE jid = 'f2'"
        << "o'brien";
    // The jid holds a quote too, so the check only finds the row if the write-back kept the key
    // and the nickname unchanged.
    QTest::newRow("0 nickname with a quote: name left as it is")
        << QStringList{"INSERT INTO localfriendNew(jid, nickname) VALUES('f''3', 'O''Brien')"} << QList<int>{0}
        << "SELECT nickname || '/' || namePY FROM localfriendNew WHERE jid = 'f''3'"
        << "O'Brien/o'brien";
    QTest::newRow("1 group name")
        << QStringList{"INSERT INTO mucrecord(jid, roomJid, roomName, namePY) VALUES('ann', 'r1', '群聊', '')"}
        << QList<int>{1} << "SELECT namePY FROM mucrecord WHERE roomJid = 'r1'"
        << "qunliao";
    QTest::newRow("2 service account")
        << QStringList{"INSERT INTO servicenumber(servicecode, name) VALUES('s1', '服务号')"} << QList<int>{2}
        << "SELECT namePY FROM servicenumber WHERE servicecode = 's1'"
        << "fuwuhao";
    QTest::newRow("3 channel")
        << QStringList{"INSERT INTO cs_channel(channelId, channelName) VALUES('c1', '渠道')"} << QList<int>{3}
        << "SELECT namePY FROM cs_channel WHERE channelId = 'c1'"
        << "qudao";
    QTest::newRow("4 remark name")
        << QStringList{"INSERT INTO localfriendNew(jid, mysetname, extension2) VALUES('f4', '老王', '')"}
        << QList<int>{4} << "SELECT extension2 FROM localfriendNew WHERE jid = 'f4'"
        << "laowang";
    // Kind 5 fills each membership row on its own: member m1 in rooms r1 and r2, read ordered by
    // roomJid, gives "xiaoli,zhangsan".
    QTest::newRow("5 group nickname, one per room")
        << QStringList{"INSERT INTO mucmembers(roomJid, memberJid, mucsignature) VALUES('r1', 'm1', '小李')",
                       "INSERT INTO mucmembers(roomJid, memberJid, mucsignature) VALUES('r2', 'm1', '张三')"}
        << QList<int>{5}
        << "SELECT group_concat(mucsignaturePY, ',') FROM "
           "(SELECT mucsignaturePY FROM mucmembers WHERE memberJid = 'm1' ORDER BY roomJid)"
        << "xiaoli,zhangsan";
    // With namePY and extension2 already filled, neither is overwritten and no kind is logged as
    // started.
    QTest::newRow("pinyin there already")
        << QStringList{"INSERT INTO localfriendNew(jid, nickname, namePY, mysetname, extension2) "
                       "VALUES('f5', '张三', 'zs', '老王', 'lw')"}
        << QList<int>() << "SELECT namePY || extension2 FROM localfriendNew WHERE jid = 'f5'"
        << "zslw";
    // An empty check skips the poll, so this row only proves that no kind starts.
    QTest::newRow("nothing stored") << QStringList() << QList<int>() << QString() << QString();
}

void TstPinyinBackfill::fillsTheKindsColumn()
{
    QFETCH(QStringList, rows);
    QFETCH(QList<int>, kinds);
    QFETCH(QString, check);
    QFETCH(QString, expected);
    for (const QString &row : rows) {
        QSqlQuery query(DB::getDataBase());
        QVERIFY2(query.exec(row), qPrintable(query.lastError().text()));
    }
    CMainWindowNew window;
    CTestLog log(*m_data);

    window.slot_updateDBNamePinyin();

    // The read is retried, and the event loop spun, for up to 10000 ms, because the value appears
    // only after the thread's result is written back.
    if (!check.isEmpty())
        QTRY_COMPARE_WITH_TIMEOUT(pinyinBackfillValue(check), expected, 10000);
    QList<int> started;
    // A line such as "… starts kind 4" gives 4; the list is compared in order, and no matching
    // line gives an empty list.
    for (const QString &line : log.finishLines().filter(QStringLiteral("slot_updateDBNamePinyin starts kind ")))
        started << line.section(QStringLiteral("starts kind "), 1).trimmed().toInt();
    QCOMPARE(started, kinds);
}

// Six threads at once, each with its own connection, all written back.
void TstPinyinBackfill::everyKindAtOnce()
{
    // The localfriendNew row holds both nickname and mysetname, so kinds 0 and 4 both work on it;
    // with the other four rows, all six kinds have work.
    const QStringList rows{
        "INSERT INTO localfriendNew(jid, nickname, mysetname) VALUES('f1', '张三', '老王')",
        "INSERT INTO mucrecord(jid, roomJid, roomName) VALUES('ann', 'r1', '群聊')",
        "INSERT INTO servicenumber(servicecode, name) VALUES('s1', '服务号')",
        "INSERT INTO cs_channel(channelId, channelName) VALUES('c1', '渠道')",
        "INSERT INTO mucmembers(roomJid, memberJid, mucsignature) VALUES('r1', 'm1', '小李')",
    };
    for (const QString &row : rows) {
        QSqlQuery query(DB::getDataBase());
        QVERIFY2(query.exec(row), qPrintable(query.lastError().text()));
    }
    CMainWindowNew window;

    window.slot_updateDBNamePinyin();

    // Each scalar subquery reads the single row of its table, so one read checks all six columns
    // at once, joined by '/'.
    const QString all = QStringLiteral(
        "SELECT (SELECT namePY || '/' || extension2 FROM localfriendNew) || '/' || "
        "(SELECT namePY FROM mucrecord) || '/' || (SELECT namePY FROM servicenumber) || '/' || "
        "(SELECT namePY FROM cs_channel) || '/' || (SELECT mucsignaturePY FROM mucmembers)");
    QTRY_COMPARE_WITH_TIMEOUT(pinyinBackfillValue(all), QStringLiteral("zhangsan/laowang/qunliao/fuwuhao/qudao/xiaoli"),
                              10000);
}

ORVANE_TEST_MAIN(TstPinyinBackfill)
#include "tst_pinyinbackfill.moc"
