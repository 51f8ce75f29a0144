/*
 * Checks how the voice plug-in's bus receiver turns bus events into calls on the engine client,
 * reading the test log to see which client methods ran. Each test builds a BaseEvent with a
 * message id, payload and target GUID, then sends or posts it to the receiver singleton and reads
 * back the captured log lines. clientCalls keeps only the text after "CQuellin::", so a row can be
 * compared as a plain list of calls. The tests cover which targets count as addressed, that a card
 * payload must end in exactly one usable address, that queries 4491 and 4492 overwrite the payload
 * of the event the sender still holds, and that events of another class or type are dropped with a
 * warning.
 */
#include "BaseEvent.h"
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CEventPayload.h"
#include "CModalDialogDriver.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "QuellinMessageProcess.h"
#include "VcardInfo.h"

#include <QtTest>

using namespace BusGuids;

namespace {

// An event of the bus's type number that is not the bus's event: reading it
// as one would read past its end.
class ForeignEvent : public QEvent
{
public:
    ForeignEvent()
        : QEvent(BaseEvent::EventType)
    {
    }
};

// What reached the engine client, one entry per call, from the log.
QStringList clientCalls(const QStringList &lines)
{
    QStringList calls;
    for (const QString &line : lines) {
        // The offset skips the ten characters of "CQuellin::", so a line ending "CQuellin::isBusy"
        // yields "isBusy". A line without the marker, such as "CQuellin created", is left out.
        const int at = line.indexOf(QLatin1String("CQuellin::"));
        if (at >= 0)
            calls.append(line.mid(at + 10));
    }
    return calls;
}

QStringList deliver(int messageId, const QByteArray &payload, const QString &target)
{
    // The log is opened before the event goes out, so it holds only what this one event produces.
    CTestLog log;
    // The main program is the sender. The trailing arguments match those of the other sent events
    // in these tests.
    BaseEvent event(messageId, payload, target, mainProgram, {}, 1, false);
    // sendEvent delivers synchronously, so every call the event causes is already in the log when
    // it returns.
    QCoreApplication::sendEvent(QuellinMessageProcess::instance(), &event);
    return clientCalls(log.finishLines());
}

} // namespace

class TstQuellinMessageProcess : public QObject
{
    Q_OBJECT

private slots:
    void ignoredEventsMakeNoClient();
    void dispatch_data();
    void dispatch();
    void cardNeedsExactlyOneAddress_data();
    void cardNeedsExactlyOneAddress();
    void queriesAreAnsweredInPlace_data();
    void queriesAreAnsweredInPlace();
    void postedEventsAreHandledToo();
    void foreignEventsAreIgnored();
};

// The engine client, and with it the engine program, starts only for an
// event the plug-in acts on.
void TstQuellinMessageProcess::ignoredEventsMakeNoClient()
{
    CTestLog log;
    QObject *receiver = QuellinMessageProcess::instance();
    // Two 4750 events that are not for this plug-in: one targets another plug-in's GUID, the other
    // the plug-in's own GUID in lower case. The lower-case GUID does not match, because targets
    // are compared by exact text.
    for (const QString &target : {kestoview, quellin.toLower()}) {
        BaseEvent notice(4750, {}, target, mainProgram, {}, 1, false);
        QCoreApplication::sendEvent(receiver, &notice);
    }
    // The receiver does not handle this id.
    BaseEvent unknown(4106, {}, quellin, mainProgram, {}, 1, false);
    QCoreApplication::sendEvent(receiver, &unknown);
    // This card has a user id but no address, so it is dropped, and dropping it must not start the
    // client either.
    BaseEvent emptyCard(4105, CEventPayload::write(QString("u1")), quellin, mainProgram, {}, 1, false);
    QCoreApplication::sendEvent(receiver, &emptyCard);
    // No line may mention CQuellin at all, whether a call or the client's creation.
    QVERIFY(log.finishLines().filter(QStringLiteral("CQuellin")).isEmpty());

    // A fresh log, so the creation counted below belongs only to the addressed 4750.
    CTestLog next;
    BaseEvent open(4750, {}, quellin, mainProgram, {}, 1, false);
    QCoreApplication::sendEvent(receiver, &open);
    const QStringList made = next.finishLines().filter(QStringLiteral("CQuellin"));
    // Exactly one creation shows that none of the earlier events had already made the client.
    QCOMPARE(made.filter(QStringLiteral("CQuellin created")).size(), 1);
    QCOMPARE(made.filter(QStringLiteral("CQuellin::showVoiceConference")).size(), 1);
}

void TstQuellinMessageProcess::dispatch_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QStringList>("calls");

    using P = CEventPayload;
    // The rows carry only the card's address as a number, read later when dispatch runs, so the
    // card must outlive this function.
    VcardInfo &card = keptObjects<VcardInfo>();
    card.setNickName(QStringLiteral("Ann"));

    // The payload is the user id followed by the card's address. The receiver takes the nickname
    // from the card at that address, which gives nickName=Ann.
    QTest::newRow("4105 card") << 4105 << P::write(QString("u1"), address(&card)) << quellin
                               << QStringList{"updateUserInfo userId=u1 nickName=Ann"};
    QTest::newRow("4135 signed in") << 4135 << P::write(true) << quellin
                                    << QStringList{"onLoginStateChanged loggedIn=1"};
    QTest::newRow("4135 signed out") << 4135 << P::write(false) << quellin
                                     << QStringList{"onLoginStateChanged loggedIn=0"};
    QTest::newRow("4470 video") << 4470 << P::write(true, QString("u2")) << quellin
                                << QStringList{"callUser userId=u2 isVideo=1"};
    QTest::newRow("4470 voice") << 4470 << P::write(false, QString("u3")) << quellin
                                << QStringList{"callUser userId=u3 isVideo=0"};
    // Queries with an empty payload still reach the client.
    QTest::newRow("4491") << 4491 << QByteArray() << quellin << QStringList{"isBusy"};
    QTest::newRow("4492") << 4492 << QByteArray() << quellin << QStringList{"isInVideoCall"};
    QTest::newRow("4747 accept") << 4747 << P::write(true) << quellin << QStringList{"answerCallRequest accept=1"};
    QTest::newRow("4747 refuse") << 4747 << P::write(false) << quellin << QStringList{"answerCallRequest accept=0"};
    QTest::newRow("4750") << 4750 << QByteArray() << quellin << QStringList{"showVoiceConference"};
    QTest::newRow("4777") << 4777 << QByteArray() << quellin << QStringList{"exitClient"};

    // An empty target is everybody's.
    QTest::newRow("empty target") << 4470 << P::write(false, QString("u4")) << QString()
                                  << QStringList{"callUser userId=u4 isVideo=0"};
    // A target of another plug-in produces no call, not even the exit.
    QTest::newRow("other target") << 4777 << QByteArray() << kestoview << QStringList();
    QTest::newRow("own GUID in other letter case") << 4777 << QByteArray() << quellin.toLower() << QStringList();
    // The receiver has no branch for 4748, so even a correct target and payload give no call.
    QTest::newRow("unknown id") << 4748 << P::write(QStringList{"u1"}) << quellin << QStringList();
}

void TstQuellinMessageProcess::dispatch()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    QFETCH(QString, target);
    QFETCH(QStringList, calls);
    // Placing a call refuses with a box here: no engine runs.
    if (messageId == 4470 && !calls.isEmpty())
        CModalDialogDriver::whenModal([](QWidget *box) { box->close(); });
    // The whole list must match: the expected calls in order and nothing else.
    QCOMPARE(deliver(messageId, payload, target), calls);
}

void TstQuellinMessageProcess::cardNeedsExactlyOneAddress_data()
{
    QTest::addColumn<QByteArray>("payload");

    const QString user("u1");
    // A real, live card address, so each row below is rejected for its shape rather than for where
    // it points.
    const qint64 at = address(&keptObjects<VcardInfo>());
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("id only") << CEventPayload::write(user);
    // A zero address counts as no usable address.
    QTest::newRow("zero address") << CEventPayload::write(user, qint64(0));
    // Only 32 bits of the address are present, so the payload ends before a full 64-bit value can
    // be read.
    QTest::newRow("half an address") << CEventPayload::write(user, qint32(at));
    // A value after the address is also rejected, so the address must be the last item.
    QTest::newRow("address and more") << CEventPayload::write(user, at, true);
    // A text cut short: its length claims more than follows.
    QTest::newRow("truncated id") << CEventPayload::write(QString("a long user id"), at).left(12);
}

// A card event that does not end in one usable address is dropped with a
// warning; the address is never followed.
void TstQuellinMessageProcess::cardNeedsExactlyOneAddress()
{
    QFETCH(QByteArray, payload);

    CTestLog log;
    BaseEvent event(4105, payload, quellin, contacts, {}, 1, false);
    QCoreApplication::sendEvent(QuellinMessageProcess::instance(), &event);
    const QStringList lines = log.finishLines();
    QVERIFY(clientCalls(lines).isEmpty());
    // Each dropped card logs exactly one warning of this kind.
    QCOMPARE(lines.filter(QStringLiteral("[WARN]")).filter(QStringLiteral("without a card address")).size(), 1);
}

void TstQuellinMessageProcess::queriesAreAnsweredInPlace_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("answer");

    // With no engine running, both queries answer false, written back as one encoded bool.
    const QByteArray no = CEventPayload::write(false);
    // The request text stays as it was whenever the receiver does not answer.
    const QByteArray untouched("ask");
    QTest::newRow("4491 busy") << 4491 << quellin << no;
    QTest::newRow("4492 in a video call") << 4492 << quellin << no;
    QTest::newRow("4491 to everybody") << 4491 << QString() << no;
    // The query is not addressed to this plug-in, so the request stays.
    QTest::newRow("4491 to another plug-in") << 4491 << kestoview << untouched;
    // The receiver acts on 4750 but gives no answer, so the payload is not replaced.
    QTest::newRow("4750 is no query") << 4750 << quellin << untouched;
}

// The one-byte answer replaces the request in the event the sender still holds.
void TstQuellinMessageProcess::queriesAreAnsweredInPlace()
{
    QFETCH(int, messageId);
    QFETCH(QString, target);
    QFETCH(QByteArray, answer);

    BaseEvent query(messageId, QByteArray("ask"), target, mainProgram, {}, 1, false);
    QCoreApplication::sendEvent(QuellinMessageProcess::instance(), &query);
    // The same event object is read after sendEvent returns, which is how an answer reaches the
    // sender.
    QCOMPARE(query.getPayload(), answer);
}

void TstQuellinMessageProcess::postedEventsAreHandledToo()
{
    CTestLog log;
    QCoreApplication::postEvent(QuellinMessageProcess::instance(),
                                new BaseEvent(4747, CEventPayload::write(true), quellin, mainProgram, {}, 1, true));
    // Delivers the queued event at once, so the call is in the log before finishLines is read.
    QCoreApplication::sendPostedEvents(QuellinMessageProcess::instance());
    QCOMPARE(clientCalls(log.finishLines()), QStringList{"answerCallRequest accept=1"});
}

void TstQuellinMessageProcess::foreignEventsAreIgnored()
{
    CTestLog log;
    // One event has the bus's type number but is not a BaseEvent. The other has a different type
    // number. Each ends in the same null warning.
    ForeignEvent sameNumber;
    QEvent otherNumber(QEvent::Type(QEvent::User + 1));
    QCoreApplication::sendEvent(QuellinMessageProcess::instance(), &sameNumber);
    QCoreApplication::sendEvent(QuellinMessageProcess::instance(), &otherNumber);

    const QStringList lines = log.finishLines();
    QVERIFY(clientCalls(lines).isEmpty());
    // One warning per foreign event, so two in all.
    QCOMPARE(lines.filter(QStringLiteral("[WARN]")).filter(QStringLiteral("temp is null")).size(), 2);
}

// Event 4750 opens a window.
ORVANE_TEST_MAIN(TstQuellinMessageProcess)
#include "tst_quellinmessageprocess.moc"
