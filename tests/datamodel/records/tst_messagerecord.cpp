/*
 * Checks defaults, equality, copying and cross-thread delivery for the message record MessageData
 * and the stored row DBMessageSave. MessageReceiver's slots take lists posted through queued
 * invocations, so the last slot can confirm the records arrive as copies after the sender has
 * reset its own. The other slots build records in place and compare getters.
 */
#include "CTestRunner.h"
#include "DBMessageSave.h"
#include "MessageData.h"

#include <QtTest>

#include <memory>

// Takes what a queued connection delivers.
class MessageReceiver : public QObject
{
    Q_OBJECT

public:
    // Filled only by the slots, and only once processEvents runs the queued calls.
    QList<MessageData> messages;
    QVector<DBMessageSave> rows;

public slots:
    void takeMessages(const QList<MessageData> &list) { messages = list; }
    void takeRows(const QVector<DBMessageSave> &list) { rows = list; }
};

class TstMessagerecord : public QObject
{
    Q_OBJECT

private slots:
    void defaultMessage();
    void equalityLooksAtTheTwoIdsOnly_data();
    void equalityLooksAtTheTwoIdsOnly();
    void copySurvivesItsSource();
    void typedChat_data();
    void typedChat();
    void defaultStoredRow();
    void storedRowCopyKeepsOverwrittenDefaults();
    void queuedConnectionsCarryCopies();
};

void TstMessagerecord::defaultMessage()
{
    const MessageData message;
    // A default message has msgType 2 and spare number 3 set to 1; everything else starts at zero,
    // empty or invalid.
    QCOMPARE(message.getMsgType(), 2);
    QCOMPARE(message.getSpareNumber3(), 1);
    QCOMPARE(message.getShowKind(), 0);
    QCOMPARE(message.getSubType(), 0);
    QCOMPARE(message.getContentType(), 0);
    QCOMPARE(message.getSpareNumber2(), 0);
    QVERIFY(!message.isCardBuiltInHead());
    QVERIFY(!message.isBurnAfterRead());
    QVERIFY(message.getContent().isEmpty());
    QVERIFY(message.getMessageId().isEmpty());
    QVERIFY(message.getDisplayText().isEmpty());
    QVERIFY(message.getPictureMap().isEmpty());
    QVERIFY(message.getService().getSc().isEmpty());
    QVERIFY(message.getRoomRequest().getMembers().isEmpty());
    QCOMPARE(message.getReference().getTp(), 0);
    QCOMPARE(message.getRequest().getStatus(), 0);
    QCOMPARE(message.getRequest().getAu(), 0);
    QCOMPARE(message.getError().getErrCode(), 0);
    QVERIFY(!message.getAuxPart().getDateTime().isValid());
}

void TstMessagerecord::equalityLooksAtTheTwoIdsOnly_data()
{
    QTest::addColumn<QString>("key1");
    QTest::addColumn<QString>("id1");
    QTest::addColumn<QString>("key2");
    QTest::addColumn<QString>("id2");
    QTest::addColumn<bool>("equal");

    QTest::newRow("same key and id") << "k" << "m1" << "k" << "m1" << true;
    QTest::newRow("other key") << "k" << "m1" << "j" << "m1" << false;
    QTest::newRow("other id") << "k" << "m1" << "k" << "m2" << false;
    QTest::newRow("case differs") << "k" << "m1" << "k" << "M1" << false;
    QTest::newRow("both empty") << "" << "" << "" << "" << true;
}

void TstMessagerecord::equalityLooksAtTheTwoIdsOnly()
{
    QFETCH(QString, key1);
    QFETCH(QString, id1);
    QFETCH(QString, key2);
    QFETCH(QString, id2);
    QFETCH(bool, equal);

    // Content, msgType and showKind differ between the two records, so the result rests on key and
    // id alone. The rows show the comparison is case-sensitive and that two empty pairs match.
    MessageData first;
    first.setMessageKey(key1);
    first.setMessageId(id1);
    first.setContent(QStringLiteral("one body"));
    first.setMsgType(3);
    MessageData second;
    second.setMessageKey(key2);
    second.setMessageId(id2);
    second.setContent(QStringLiteral("another body"));
    second.setShowKind(43);

    QCOMPARE(first == second, equal);
    QCOMPARE(first != second, !equal);
}

// Receivers of the event bus copy the sender's record and the sender may
// free its own right after.
void TstMessagerecord::copySurvivesItsSource()
{
    auto source = std::make_unique<MessageData>();
    source->setMessageId(QStringLiteral("m1"));
    source->setContent(QStringLiteral(R"({"t":"hi"})"));
    source->setPictureMap({ { QStringLiteral("p1"), QStringLiteral("/tmp/p1.png") } });
    MessageAuxData aux;
    aux.setDateTime(QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
    aux.setSecondNumber(7);
    source->setAuxPart(aux);
    ServiceContentData service;
    service.setSc(QStringLiteral("svc"));
    source->setService(service);
    RoomRequestBodyData room;
    QVERIFY(room.fromJson(R"({"us":[{"id":"u1","n":"Ann"},{"id":"u2","n":"Bob"}]})"));
    source->setRoomRequest(room);

    // Copy construction and assignment are both taken before the source is freed, so each must
    // hold its own data, nested records and the picture map included.
    const MessageData copy = *source;
    MessageData assigned;
    assigned = *source;
    source.reset();

    for (const MessageData &message : { copy, assigned }) {
        QCOMPARE(message.getMessageId(), QStringLiteral("m1"));
        QCOMPARE(message.getContent(), QStringLiteral(R"({"t":"hi"})"));
        QCOMPARE(message.getPictureMap().value(QStringLiteral("p1")), QStringLiteral("/tmp/p1.png"));
        QCOMPARE(message.getAuxPart().getDateTime(), QDateTime(QDate(2024, 2, 29), QTime(12, 0)));
        QCOMPARE(message.getAuxPart().getSecondNumber(), 7);
        QCOMPARE(message.getService().getSc(), QStringLiteral("svc"));
        QCOMPARE(message.getRoomRequest().getMemberIds(), QStringLiteral("u1,u2"));
        QCOMPARE(message.getRoomRequest().getMembers().size(), 2);
    }
}

void TstMessagerecord::typedChat_data()
{
    QTest::addColumn<int>("msgType");
    QTest::addColumn<int>("showKind");
    QTest::addColumn<QString>("sc");
    QTest::addColumn<bool>("typed");

    // msgType 2, a non-empty service code and show kind 0 give a typed chat; each later row
    // changes one of these and gets false.
    QTest::newRow("chat with a service code") << 2 << 0 << "svc" << true;
    QTest::newRow("no service code") << 2 << 0 << "" << false;
    QTest::newRow("show kind 39") << 2 << 39 << "svc" << false;
    QTest::newRow("group message") << 3 << 0 << "svc" << false;
}

void TstMessagerecord::typedChat()
{
    QFETCH(int, msgType);
    QFETCH(int, showKind);
    QFETCH(QString, sc);
    QFETCH(bool, typed);

    MessageData message;
    message.setMsgType(msgType);
    message.setShowKind(showKind);
    ServiceContentData service;
    service.setSc(sc);
    message.setService(service);
    QCOMPARE(message.isTypedChat(), typed);
}

void TstMessagerecord::defaultStoredRow()
{
    const DBMessageSave row;
    // Field16 defaults to "1" and Field33 to "F"; the others checked start empty, zero or false.
    QCOMPARE(row.getField16(), QStringLiteral("1"));
    QCOMPARE(row.getField33(), QStringLiteral("F"));
    QVERIFY(row.getField01().isEmpty());
    QVERIFY(row.getField45().isEmpty());
    QCOMPARE(row.getField11(), 0);
    QCOMPARE(row.getField44(), 0);
    QVERIFY(!row.getField46());
}

void TstMessagerecord::storedRowCopyKeepsOverwrittenDefaults()
{
    DBMessageSave row;
    // Both defaults are cleared before copying, so the copy must carry the empty values instead of
    // restoring "1" and "F".
    row.setField16(QString());
    row.setField33(QString());
    row.setField17(QStringLiteral("text"));
    row.setField46(true);

    const DBMessageSave copy = row;
    QVERIFY(copy.getField16().isEmpty());
    QVERIFY(copy.getField33().isEmpty());
    QCOMPARE(copy.getField17(), QStringLiteral("text"));
    QVERIFY(copy.getField46());
}

void TstMessagerecord::queuedConnectionsCarryCopies()
{
    // Queued calls can only copy arguments of types registered with the meta-type system, so each
    // name must resolve.
    for (const char *name : { "MessageData", "QList<MessageData>", "DBMessageSave", "QList<DBMessageSave>",
                              "QVector<DBMessageSave>" })
        QVERIFY2(QMetaType::type(name) != QMetaType::UnknownType, name);

    MessageReceiver receiver;
    MessageData message;
    message.setMessageId(QStringLiteral("m9"));
    DBMessageSave row;
    row.setField05(QStringLiteral("stored"));
    // The queued call copies the argument list when it is posted, before invokeMethod returns.
    QVERIFY(QMetaObject::invokeMethod(&receiver, "takeMessages", Qt::QueuedConnection,
                                      Q_ARG(QList<MessageData>, { message })));
    QVERIFY(QMetaObject::invokeMethod(&receiver, "takeRows", Qt::QueuedConnection,
                                      Q_ARG(QVector<DBMessageSave>, { row })));
    // Resetting the originals before the events run shows that the receiver gets the values as
    // they were at the time of the call.
    message = MessageData();
    row = DBMessageSave();
    // Runs both posted calls on this thread.
    QCoreApplication::processEvents();

    QCOMPARE(receiver.messages.size(), 1);
    QCOMPARE(receiver.messages.first().getMessageId(), QStringLiteral("m9"));
    QCOMPARE(receiver.rows.size(), 1);
    QCOMPARE(receiver.rows.first().getField05(), QStringLiteral("stored"));
    // The untouched default of Field16 travels with the row too.
    QCOMPARE(receiver.rows.first().getField16(), QStringLiteral("1"));
}

ORVANE_TEST_GUILESS_MAIN(TstMessagerecord)
#include "tst_messagerecord.moc"
