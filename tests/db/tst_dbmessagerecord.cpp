/*
 * Tests how DBMessageRecord turns msgrecord rows into DBMessageSave values, and how those values
 * travel between threads through DBSignalSender. Rows are written with bound parameters by
 * CDbStatement on the connection from DB::getDataBase, then read back with getMessages or fromRow.
 * Results are compared through messageTestMembers, which flattens members field01 to field46 into
 * one string list so a mismatch shows its position. Each test opens its own CTempUserDb, while the
 * CTestEnvironment member lives as long as the test object. The cases cover column mapping,
 * selection by conversation, defaults for missing or non-numeric values, a table lacking later
 * columns, and queued delivery.
 */
#include "CDbStatement.h"
#include "CTempUserDb.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "DBConnection.h"
#include "DBMessageRecord.h"
#include "DBSignalSender.h"

#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Twenty-five columns, in the order in which messageTestRow lists its values and messageTestInsert
// binds them.
const QString messageTestColumns = QStringLiteral(
    "id, jid, unique_jid, sender, time, content, true_content, message_flag, title_color, message_type, "
    "receivetime, readed, senderJid, ztime, msgStatus, burnFlag, messageid, videoRotate, extension1, extension2, "
    "extension3, atlist, sequenceId, picSubDir, bIsSecurity");

// Every member in order, numbers and the flag as text, so that one QCOMPARE
// names the member that differs.
QStringList messageTestMembers(const DBMessageSave &m)
{
    // Numbers become decimal text and the flag becomes "true" or "false", so a whole record fits
    // one QStringList.
    const auto n = [](int value) { return QString::number(value); };
    return {m.field01, m.field02, m.field03, m.field04, m.field05, m.field06, m.field07, m.field08, m.field09,
            m.field10, n(m.field11), m.field12, m.field13, m.field14, m.field15, m.field16, m.field17, m.field18,
            m.field19, m.field20, m.field21, m.field22, m.field23, m.field24, m.field25, m.field26, m.field27,
            n(m.field28), m.field29, m.field30, m.field31, m.field32, m.field33, m.field34, m.field35, n(m.field36),
            m.field37, n(m.field38), m.field39, m.field40, m.field41, m.field42, n(m.field43), n(m.field44),
            m.field45, m.field46 ? QStringLiteral("true") : QStringLiteral("false")};
}

// A whole row as the chat plug-ins store it; the values in column order.
QVariantList messageTestRow(const QString &id, const QString &conversation, const QString &ztime)
{
    // The sequence id 1 << 40 = 1099511627776 lies beyond a 32-bit int, so it tests that the
    // 64-bit value reads back whole. The content texts carry apostrophes and markup, and the
    // message id is "m-" plus the id, so each row's is distinct.
    return {id, QStringLiteral("ann@x"), conversation, QStringLiteral("Ann"), QStringLiteral("12:00"),
            QStringLiteral("<p>hi 'x'</p>"), QStringLiteral("hi 'x'"), QStringLiteral("1"), QStringLiteral("#446B87"),
            2, QStringLiteral("12:01"), 1, QStringLiteral("ann@x/pc"), ztime, QStringLiteral("2"),
            QStringLiteral("T"), QString(QStringLiteral("m-") + id), QStringLiteral("90"), QStringLiteral("e1"),
            QStringLiteral("e2"), QStringLiteral("e3"), QStringLiteral("bob@x"), qint64(Q_INT64_C(1) << 40),
            QStringLiteral("202612"), 1};
}

bool messageTestInsert(const QVariantList &values)
{
    // Twenty-four "?, " plus a final "?" give the 25 placeholders the column list needs, and the
    // values bind by position. A CTempUserDb must be open, since this writes through
    // DB::getDataBase.
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("INSERT INTO msgrecord (%1) VALUES (%2)")
                            .arg(messageTestColumns, QStringLiteral("?, ").repeated(24) + QLatin1Char('?')),
                        values)
        .exec();
}

} // namespace

class TstDbMessageRecord : public QObject
{
    Q_OBJECT

private slots:
    void rowsOfAConversation();
    void defaultsWhereARowHasNothing();
    void fileFromBeforeTheLastColumns();
    void queuedAnnouncementKeepsEveryMember();

private:
    // Lives as long as the test object, across all four test functions; each test creates its own
    // CTempUserDb.
    CTestEnvironment m_env;
};

void TstDbMessageRecord::rowsOfAConversation()
{
    CTempUserDb db;
    QVERIFY(db.isOpen());
    // Inserted out of ztime order, with a third row in another conversation that must not be
    // returned.
    QVERIFY(messageTestInsert(messageTestRow(QStringLiteral("2"), QStringLiteral("ann@x"), QStringLiteral("200"))));
    QVERIFY(messageTestInsert(messageTestRow(QStringLiteral("1"), QStringLiteral("ann@x"), QStringLiteral("100"))));
    QVERIFY(messageTestInsert(messageTestRow(QStringLiteral("3"), QStringLiteral("bob@x"), QStringLiteral("150"))));

    const QList<DBMessageSave> messages = DBMessageRecord::getMessages(QStringLiteral("ann@x"));
    // Only the two rows of the asked conversation come back, the one with id 1 and the smaller
    // ztime first.
    QCOMPARE(messages.size(), 2);
    // Built member by member from the first row's values; members that no column fills keep the
    // defaults of a fresh record on both sides.
    DBMessageSave expected;
    expected.field01 = QStringLiteral("1");
    expected.field02 = QStringLiteral("ann@x");
    expected.field03 = QStringLiteral("ann@x");
    expected.field04 = QStringLiteral("Ann");
    expected.field05 = QStringLiteral("12:00");
    expected.field06 = QStringLiteral("<p>hi 'x'</p>");
    expected.field07 = QStringLiteral("hi 'x'");
    expected.field08 = QStringLiteral("1");
    expected.field09 = QStringLiteral("#446B87");
    expected.field10 = QStringLiteral("12:01");
    // message_type, bound as the integer 2, lands in a numeric member.
    expected.field11 = 2;
    expected.field12 = QStringLiteral("ann@x/pc");
    expected.field13 = QStringLiteral("100");
    expected.field14 = QStringLiteral("m-1");
    expected.field15 = QStringLiteral("90");
    expected.field16 = QStringLiteral("2");
    expected.field17 = QStringLiteral("e1");
    expected.field18 = QStringLiteral("e2");
    expected.field19 = QStringLiteral("e3");
    expected.field20 = QStringLiteral("bob@x");
    // The 64-bit sequence id comes back as its decimal text.
    expected.field21 = QStringLiteral("1099511627776");
    expected.field22 = QStringLiteral("202612");
    expected.field28 = 1;
    expected.field33 = QStringLiteral("T");
    expected.field36 = 1;
    QCOMPARE(messageTestMembers(messages.at(0)), messageTestMembers(expected));
    QCOMPARE(messages.at(1).field01, QStringLiteral("2"));
    // A conversation with no rows gives an empty list.
    QVERIFY(DBMessageRecord::getMessages(QStringLiteral("nobody@x")).isEmpty());
}

// Only the id is written; NULL columns keep the record's defaults, and a
// number column holding text reads as 0.
void TstDbMessageRecord::defaultsWhereARowHasNothing()
{
    CTempUserDb db;
    QVERIFY(db.isOpen());
    // message_type holds text here, and every column not listed stays NULL.
    QVERIFY(CDbStatement(DB::getDataBase(),
                         QStringLiteral("INSERT INTO msgrecord (id, unique_jid, message_type) VALUES (?, ?, ?)"),
                         {QStringLiteral("7"), QStringLiteral("c@x"), QStringLiteral("not a number")})
                .exec());

    const QList<DBMessageSave> messages = DBMessageRecord::getMessages(QStringLiteral("c@x"));
    QCOMPARE(messages.size(), 1);
    DBMessageSave expected;
    expected.field01 = QStringLiteral("7");
    expected.field03 = QStringLiteral("c@x");
    QCOMPARE(messageTestMembers(messages.first()), messageTestMembers(expected));
    // Checked outright as well: with msgStatus NULL the member reads "1", and with burnFlag NULL
    // it reads "F".
    QCOMPARE(messages.first().field16, QStringLiteral("1"));
    QCOMPARE(messages.first().field33, QStringLiteral("F"));
}

// The customer-service table of an older file lacks picSubDir and
// bIsSecurity; its rows read like the others.
void TstDbMessageRecord::fileFromBeforeTheLastColumns()
{
    // A separate file in a temporary folder, with an agentMessage table holding just five of the
    // columns.
    QTemporaryDir folder;
    const QString file = folder.filePath(QStringLiteral("agentDataNew.db"));
    QVERIFY(CTempUserDb::execOnFile(
        file, {QStringLiteral("CREATE TABLE agentMessage (id VARCHAR(20) PRIMARY KEY, unique_jid VARCHAR(40), "
                              "content TEXT, burnFlag VARCHAR(2), sequenceId INT64)"),
               QStringLiteral("INSERT INTO agentMessage VALUES ('a1', 'cs@x', 'hello', 'F', 42)")}));
    DBMessageSave message;
    {
        // A named connection of its own, opened inside this block so that the database and query
        // handles are destroyed before removeDatabase, as Qt requires for a connection to be
        // removed cleanly.
        QSqlDatabase database = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("agentFile"));
        database.setDatabaseName(file);
        QVERIFY(database.open());
        QSqlQuery query(QStringLiteral("SELECT * FROM agentMessage"), database);
        QVERIFY(query.next());
        // fromRow reads a single record, so it can be fed from any table whose columns share
        // msgrecord's names.
        message = DBMessageRecord::fromRow(query.record());
    }
    QSqlDatabase::removeDatabase(QStringLiteral("agentFile"));

    QCOMPARE(message.field01, QStringLiteral("a1"));
    QCOMPARE(message.field03, QStringLiteral("cs@x"));
    QCOMPARE(message.field06, QStringLiteral("hello"));
    // The integer 42 reads back as text. The absent msgStatus and picSubDir give "1" and empty, as
    // NULL columns do.
    QCOMPARE(message.field21, QStringLiteral("42"));
    QCOMPARE(message.field16, QStringLiteral("1"));
    QVERIFY(message.field22.isEmpty());
    QCOMPARE(message.field36, 0);
}

// Stored rows announced from a worker reach the GUI thread member for member.
void TstDbMessageRecord::queuedAnnouncementKeepsEveryMember()
{
    CTempUserDb db;
    QVERIFY(db.isOpen());
    QVERIFY(messageTestInsert(messageTestRow(QStringLiteral("1"), QStringLiteral("ann@x"), QStringLiteral("100"))));
    QVERIFY(messageTestInsert(messageTestRow(QStringLiteral("2"), QStringLiteral("ann@x"), QStringLiteral("200"))));
    // Keyed by conversation, so both rows share one key.
    QMultiMap<QString, DBMessageSave> loaded;
    for (const DBMessageSave &message : DBMessageRecord::getMessages(QStringLiteral("ann@x")))
        loaded.insert(message.field03, message);
    // Members no column fills travel as well.
    QMultiMap<QString, DBMessageSave>::iterator first = loaded.begin();
    // Values no database read would give: a true flag, a negative number, a spare text, and a
    // member cleared to empty where a fresh record holds "1". The last shows an empty value is not
    // turned back into the default.
    first->field46 = true;
    first->field44 = -3;
    first->field45 = QStringLiteral("spare");
    first->field16.clear();

    DBSignalSender sender;
    QObject receiver;
    QMultiMap<QString, DBMessageSave> received;
    // Sender and receiver live in this thread. Emitting from another thread makes the automatic
    // connection queue the call, so the map is copied and delivered later.
    connect(&sender, &DBSignalSender::signal_localMessageLoaded, &receiver,
            [&](QString, QMultiMap<QString, DBMessageSave> messages) { received = messages; });
    CTempUserDb::runOnThread([&] { sender.emitLocalMessageLoaded(QStringLiteral("ann@x"), loaded); });
    // The worker is gone; what it emitted waits in this thread's queue.
    QVERIFY(received.isEmpty());
    // Delivers the queued call here; only then does the lambda fill received.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(received.size(), 2);

    QCOMPARE(received.keys(), loaded.keys());
    // Each value is compared member by member, in the map's order.
    for (int i = 0; i < loaded.size(); ++i)
        QCOMPARE(messageTestMembers(received.values().at(i)), messageTestMembers(loaded.values().at(i)));
}

ORVANE_TEST_GUILESS_MAIN(TstDbMessageRecord)
#include "tst_dbmessagerecord.moc"
