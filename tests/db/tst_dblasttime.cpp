/*
 * Tests DBLastTime, which keeps text marks in the last_time table keyed by sessionId: an
 * "all_session" row present in a new file, plus the group_timestamp and session_set keys. Keyed
 * marks are driven through a table of read, save and exists function objects, so each keyed case
 * runs once per key. Raw SQL through CTempUserDb and CDbStatement inspects rows, deletes them, or
 * adds triggers that abort writes, and CTestLog captures log lines so failures can be checked for
 * their messages. A missing or empty mark reads as "-1".
 */
#include "CDbStatement.h"
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "DBConnection.h"
#include "DBLastTime.h"

#include <QtTest>

#include <functional>

namespace {

using LastTimeRead = std::function<QString()>;
using LastTimeWrite = std::function<bool(const QString &)>;
using LastTimeExists = std::function<bool()>;

// One keyed mark: its sessionId value and the DBLastTime functions that read it, save it and test
// for its row.
struct LastTimeKeyData
{
    QString key;
    LastTimeRead read;
    LastTimeWrite save;
    LastTimeExists exists;
};

const QList<LastTimeKeyData> &lastTimeKeyedMarks()
{
    // Built once; the data rows refer to an entry by its index.
    static const QList<LastTimeKeyData> marks{
        {QStringLiteral("group_timestamp"), DBLastTime::getGroupTimestamp, DBLastTime::saveGroupTimestamp,
         DBLastTime::isGroupTimestampExist},
        {QStringLiteral("session_set"), DBLastTime::getSessionSetTime, DBLastTime::saveSessionSetTime,
         DBLastTime::isSessionSetExist},
    };
    return marks;
}

void lastTimeAddKeyRows()
{
    QTest::addColumn<int>("mark");
    for (int i = 0; i < lastTimeKeyedMarks().size(); ++i)
        QTest::newRow(qPrintable(lastTimeKeyedMarks().at(i).key)) << i;
}

QStringList lastTimeRows(const CTempUserDb &db, const QString &key)
{
    // The key is pasted in unescaped; the callers pass only the fixed key names.
    return CTempUserDb::queryFile(db.filePath(),
                                  QStringLiteral("SELECT lastTime FROM last_time WHERE sessionId = '%1'").arg(key));
}

bool lastTimeRefuseWrites()
{
    // RAISE(ABORT) in a BEFORE trigger makes the insert or update fail with "refused", the text
    // the log checks look for; the trailing END closes each trigger body.
    const QString refuse = QStringLiteral("SELECT RAISE(ABORT, 'refused'); END");
    // Returns true only if both triggers were created; && skips the second when the first fails.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("CREATE TRIGGER refuseInsert BEFORE INSERT ON last_time BEGIN ") + refuse)
               .exec() &&
           CDbStatement(DB::getDataBase(),
                        QStringLiteral("CREATE TRIGGER refuseUpdate BEFORE UPDATE ON last_time BEGIN ") + refuse)
               .exec();
}

} // namespace

class TstDbLastTime : public QObject
{
    Q_OBJECT

private slots:
    void marksOfANewFile();
    void keyedMarkInsertedThenUpdated_data();
    void keyedMarkInsertedThenUpdated();
    void keyedMarkOnTwoThreadsKeepsOneRow_data();
    void keyedMarkOnTwoThreadsKeepsOneRow();
    void awkwardMarksRoundTrip_data();
    void awkwardMarksRoundTrip();

    void allSessionOnlyInsertsOnce();
    void updateWithoutTheRowChangesNothing();
    void failedWritesLogAndKeepTheMark();
    void closedDatabase();

private:
    CTestEnvironment m_env;
};

// The "all_session" row exists from the start with an empty mark, which
// reads as missing like the two keys without a row.
void TstDbLastTime::marksOfANewFile()
{
    CTempUserDb db;
    // The row exists with an empty lastTime.
    QCOMPARE(lastTimeRows(db, QStringLiteral("all_session")), QStringList{QString()});
    QCOMPARE(DBLastTime::getLastTime(), QStringLiteral("-1"));
    QCOMPARE(DBLastTime::getGroupTimestamp(), QStringLiteral("-1"));
    QCOMPARE(DBLastTime::getSessionSetTime(), QStringLiteral("-1"));
    QVERIFY(!DBLastTime::isGroupTimestampExist());
    QVERIFY(!DBLastTime::isSessionSetExist());
}

void TstDbLastTime::keyedMarkInsertedThenUpdated_data()
{
    lastTimeAddKeyRows();
}

void TstDbLastTime::keyedMarkInsertedThenUpdated()
{
    QFETCH(int, mark);
    const LastTimeKeyData &keyed = lastTimeKeyedMarks().at(mark);
    CTempUserDb db;

    QVERIFY(keyed.save(QStringLiteral("1700000000000")));
    QVERIFY(keyed.exists());
    QCOMPARE(keyed.read(), QStringLiteral("1700000000000"));
    QVERIFY(keyed.save(QStringLiteral("1700000000999")));
    // The second save replaced the value in the same row rather than adding one.
    QCOMPARE(lastTimeRows(db, keyed.key), QStringList{QStringLiteral("1700000000999")});
    // An empty mark is stored as it is and reads as missing; the row stays.
    QVERIFY(keyed.save(QString()));
    QCOMPARE(lastTimeRows(db, keyed.key), QStringList{QString()});
    QCOMPARE(keyed.read(), QStringLiteral("-1"));
    QVERIFY(keyed.exists());
    // The other marks are untouched.
    QCOMPARE(DBLastTime::getLastTime(), QStringLiteral("-1"));
    // Two rows: all_session plus this key.
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT COUNT(*) FROM last_time")),
             QStringList{QStringLiteral("2")});
}

void TstDbLastTime::keyedMarkOnTwoThreadsKeepsOneRow_data()
{
    lastTimeAddKeyRows();
}

// Two connections saving the same first mark at once: the one that comes
// second finds the row and updates it instead of failing on the key.
void TstDbLastTime::keyedMarkOnTwoThreadsKeepsOneRow()
{
    QFETCH(int, mark);
    const LastTimeKeyData &keyed = lastTimeKeyedMarks().at(mark);
    CTempUserDb db;
    constexpr int rounds = 50;
    // Atomic because both threads increment it.
    std::atomic<int> failures{0};
    auto writer = [&](const QString &prefix) {
        return [&, prefix] {
            for (int i = 0; i < rounds; ++i) {
                if (!keyed.save(prefix + QString::number(i)))
                    ++failures;
                // Drop the row again so the next save is a first one.
                CDbStatement(DB::getDataBase(), QStringLiteral("DELETE FROM last_time WHERE sessionId = ?"),
                             {keyed.key})
                    .exec();
            }
            // This last save stays in place, so the surviving row ends with "end", from whichever
            // thread saved last.
            keyed.save(prefix + QStringLiteral("end"));
        };
    };
    std::unique_ptr<QThread> first(QThread::create(writer(QStringLiteral("a"))));
    std::unique_ptr<QThread> second(QThread::create(writer(QStringLiteral("b"))));
    first->start();
    second->start();
    first->wait();
    second->wait();

    QCOMPARE(failures.load(), 0);
    const QStringList rows = lastTimeRows(db, keyed.key);
    // Exactly one row, so no save added a duplicate.
    QCOMPARE(rows.size(), 1);
    QVERIFY2(rows.first().endsWith(QStringLiteral("end")), qPrintable(rows.first()));
}

void TstDbLastTime::awkwardMarksRoundTrip_data()
{
    QTest::addColumn<QString>("value");
    QTest::newRow("chinese") << QStringLiteral("二〇二六年十二月");
    QTest::newRow("latin") << QStringLiteral("Zoë 2026-12-14 03:00");
    QTest::newRow("apostrophe") << QStringLiteral("it's 1700000000000");
    QTest::newRow("percent") << QStringLiteral("50%");
    QTest::newRow("underscore") << QStringLiteral("a_b");
    QTest::newRow("slash") << QStringLiteral("a/b");
    // SQL-shaped text must be stored as a value, and the count below shows the table still exists.
    QTest::newRow("statement") << QStringLiteral("'); DROP TABLE last_time; --");
}

// Marks are opaque texts: whatever is saved is read back unchanged, under
// every key.
void TstDbLastTime::awkwardMarksRoundTrip()
{
    QFETCH(QString, value);
    CTempUserDb db;
    QVERIFY(DBLastTime::updateLastTime(value));
    QCOMPARE(DBLastTime::getLastTime(), value);
    for (const LastTimeKeyData &keyed : lastTimeKeyedMarks()) {
        QVERIFY(keyed.save(value));
        QCOMPARE(keyed.read(), value);
        QVERIFY(keyed.save(value + QLatin1Char('2')));
        QCOMPARE(keyed.read(), value + QLatin1Char('2'));
    }
    // Three rows: all_session, changed by updateLastTime, and one per key, reused by the second
    // save.
    QCOMPARE(CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT COUNT(*) FROM last_time")),
             QStringList{QStringLiteral("3")});
}

// saveLastTime only inserts: on the row every file has it fails and logs;
// updateLastTime is the way to change the mark.
void TstDbLastTime::allSessionOnlyInsertsOnce()
{
    CTestLog log;
    {
        CTempUserDb db;
        // Fails because the all_session row already exists, and the mark stays empty.
        QVERIFY(!DBLastTime::saveLastTime(QStringLiteral("5")));
        QCOMPARE(DBLastTime::getLastTime(), QStringLiteral("-1"));
        QVERIFY(DBLastTime::updateLastTime(QStringLiteral("5")));
        QCOMPARE(DBLastTime::getLastTime(), QStringLiteral("5"));

        // With every row deleted, saveLastTime can insert once; the next save fails again.
        QVERIFY(CDbStatement(DB::getDataBase(), QStringLiteral("DELETE FROM last_time")).exec());
        QVERIFY(DBLastTime::saveLastTime(QStringLiteral("6")));
        QCOMPARE(DBLastTime::getLastTime(), QStringLiteral("6"));
        QVERIFY(!DBLastTime::saveLastTime(QStringLiteral("7")));
        QCOMPARE(DBLastTime::getLastTime(), QStringLiteral("6"));
    }
    const QStringList lines = log.finishLines();
    // One log line per failed save, for the marks 5 and 7.
    QCOMPARE(lines.size(), 2);
    QVERIFY2(lines.at(0).contains(QStringLiteral("DBLastTime::saveLastTime(),ERROR:保存最后一次时间失败.strLastTime=5，"
                                                 "数据库错误:UNIQUE constraint failed")),
             qPrintable(lines.at(0)));
    QVERIFY2(lines.at(1).contains(QStringLiteral("strLastTime=7，")), qPrintable(lines.at(1)));
}

void TstDbLastTime::updateWithoutTheRowChangesNothing()
{
    CTestLog log;
    {
        CTempUserDb db;
        QVERIFY(CDbStatement(DB::getDataBase(), QStringLiteral("DELETE FROM last_time")).exec());
        // The update reports success on a missing row, inserts nothing, and logs nothing.
        QVERIFY(DBLastTime::updateLastTime(QStringLiteral("9")));
        QCOMPARE(DBLastTime::getLastTime(), QStringLiteral("-1"));
        QCOMPARE(CTempUserDb::queryFile(db.filePath(), QStringLiteral("SELECT COUNT(*) FROM last_time")),
                 QStringList{QStringLiteral("0")});
    }
    QCOMPARE(log.finishLines(), QStringList());
}

void TstDbLastTime::failedWritesLogAndKeepTheMark()
{
    CTestLog log;
    {
        CTempUserDb db;
        QVERIFY(DBLastTime::saveGroupTimestamp(QStringLiteral("1")));
        // The triggers come after the first save, so the group row already holds 1.
        QVERIFY(lastTimeRefuseWrites());

        QVERIFY(!DBLastTime::saveGroupTimestamp(QStringLiteral("2")));
        QVERIFY(!DBLastTime::saveSessionSetTime(QStringLiteral("3")));
        QVERIFY(!DBLastTime::updateLastTime(QStringLiteral("4")));
        // The refused update left 1, session_set never got a row, and all_session stays empty.
        QCOMPARE(DBLastTime::getGroupTimestamp(), QStringLiteral("1"));
        QVERIFY(!DBLastTime::isSessionSetExist());
        QCOMPARE(DBLastTime::getLastTime(), QStringLiteral("-1"));
    }
    const QStringList lines = log.finishLines();
    QCOMPARE(lines.size(), 3);
    // Both keyed saves log the same message naming sessionSet, including the group key's save.
    for (int i = 0; i < 2; ++i)
        QVERIFY2(lines.at(i).contains(QStringLiteral("update sessionSet error，数据库错误:refused")),
                 qPrintable(lines.at(i)));
    QVERIFY2(lines.at(2).contains(QStringLiteral("DBLastTime::updateLastTime(),ERROR:更新时间信息失败.strLastTime=4，"
                                                 "数据库错误:refused")),
             qPrintable(lines.at(2)));
}

// Without an open user every read falls back and every write reports failure.
void TstDbLastTime::closedDatabase()
{
    CTempUserDb db(false);
    QCOMPARE(DBLastTime::getLastTime(), QStringLiteral("-1"));
    QCOMPARE(DBLastTime::getGroupTimestamp(), QStringLiteral("-1"));
    QVERIFY(!DBLastTime::isGroupTimestampExist());
    QVERIFY(!DBLastTime::isSessionSetExist());
    // Writes report failure here, the same result as a refused write.
    QVERIFY(!DBLastTime::saveGroupTimestamp(QStringLiteral("1")));
    QVERIFY(!DBLastTime::updateLastTime(QStringLiteral("1")));
}

ORVANE_TEST_GUILESS_MAIN(TstDbLastTime)
#include "tst_dblasttime.moc"
