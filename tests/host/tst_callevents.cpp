/*
 * Checks that each MainEventProcess call puts the expected events on the bus, with their id,
 * target, source and payload. It installs a CBusRecorder for each participant and compares the
 * recorder's journal with described expectations. Data-driven slots supply sender lambdas and
 * expected events row by row, and init and cleanup bracket each test, so every test starts with
 * fresh recorders. Calls that hand an object over put a heap copy's address in the payload; the
 * tests read that address back, compare the copy's fields with the original and delete the copy
 * themselves. query4296 also checks the answer a recorder can give to a query.
 */
#include "BaseEvent.h"
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CTestRunner.h"
#include "MainEventProcess.h"
#include "PluginIds.h"

#include <QtTest>

#include <functional>
#include <memory>

using NoticeSender = std::function<void(const TrayNoticeData &)>;

// Registers the std::function type with Qt's meta-type system, which QTest::addColumn and QFETCH
// need before a data row can hold a sender.
Q_DECLARE_METATYPE(NoticeSender)

using namespace BusGuids;

namespace {

// 5 << 30 is 5 × 1,073,741,824 = 5,368,709,120, beyond the 32-bit range, so a size cut to 32 bits
// would show as a different payload.
constexpr qint64 fiveGiB = qint64(5) << 30;

} // namespace

class TstCallevents : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sendsOneEvent_data();
    void sendsOneEvent();
    void fileSizeAbove4GiB();
    void answersInvitation_data();
    void answersInvitation();
    void query4296();
    void handsNoticeOverPerEvent_data();
    void handsNoticeOverPerEvent();
    void handsUrgentMessageOver();
    void handsFileMessageOver();
};

void TstCallevents::init()
{
    // Every participant of these events listens, so a stray delivery shows.
    CBusRecorder::installEach({kestoview, contacts, mostrak, quellin, dovrel, chatService});
}

void TstCallevents::cleanup()
{
    CBusRecorder::reset();
}

void TstCallevents::sendsOneEvent_data()
{
    addSenderColumns();
    // Distinct values, so an argument written into the wrong place of a payload gives bytes other
    // than P::write in the expected order.
    const QString a("a"), b("b"), c("c"), d("d"), e("e");
    // Rows with an empty source expect an event that names no source, as the acceptRemoteDesktop
    // row does.
    const QString none;
    auto row = [](const char *name, const BusSender &send, int id, const QString &target, const QString &source,
                  const QByteArray &payload) { addSenderRow(name, send, {id, target, payload, false, source}); };
    using M = MainEventProcess;
    using P = CEventPayload;

    row("acceptRemoteDesktop", [=] { M::acceptRemoteDesktop(a, b, c, d, true); }, 4252, kestoview, none,
        P::write(a, b, c, d, true));
    row("answerAvCall", [=] { M::answerAvCall(a, 1); }, 4747, mostrak, mainProgram, P::write(a, 1));
    row("sendAvCallFinished", [=] { M::sendAvCallFinished(a, 2, 0); }, 4869, mostrak, mainProgram,
        P::write(a, 2, 0));
    row("notifyAvCallAccepted", [=] { M::notifyAvCallAccepted(a); }, 4875, contacts, mainProgram, P::write(a));
    row("openVoiceConference", [] { M::openVoiceConference(); }, 4750, quellin, mainProgram, QByteArray());
    row("openMultimediaApp1", [] { M::openMultimediaApp1(); }, 4897, mostrak, mainProgram, QByteArray());
    row("openMultimediaApp2", [] { M::openMultimediaApp2(); }, 4898, mostrak, mainProgram, QByteArray());
    row("openMultimediaApp3", [] { M::openMultimediaApp3(); }, 4899, mostrak, mainProgram, QByteArray());
    row("sendFileToChat", [=] { M::sendFileToChat(a, b, c, d, e); }, 4498, kestoview, dovrel,
        P::write(a, b, c, d, e));
    row("openFileManager", [=] { M::openFileManager(a, b); }, 4584, dovrel, mainProgram, P::write(a, b));
    // This row also checks that the 64-bit size fiveGiB is written whole into the payload.
    row("downloadFavoriteFile", [=] { M::downloadFavoriteFile(a, b, c, d, fiveGiB); }, 4725, chatService, kestoview,
        P::write(a, b, c, d, fiveGiB));
    row("cancelFavoriteFileDownload", [=] { M::cancelFavoriteFileDownload(a); }, 4292, chatService, kestoview,
        P::write(a));
    row("query4296", [=] { M::query4296(a); }, 4296, chatService, kestoview, P::write(a));
}

void TstCallevents::sendsOneEvent()
{
    QFETCH(BusSender, send);
    QFETCH(QVector<ExpectedEvent>, expected);
    // The journal must equal exactly the described event, so a second delivery to any recorder
    // installed by init fails the row.
    QCOMPARE(CBusRecorder::journalAfter(send), describe(expected));
}

void TstCallevents::fileSizeAbove4GiB()
{
    // Adding 7 also checks the low bits: a size rounded or cut to 32 bits could not come back as
    // fiveGiB + 7.
    MainEventProcess::downloadFavoriteFile("key", "film.mkv", "f1", "/tmp/film.mkv", fiveGiB + 7);

    // read must list the types in the order downloadFavoriteFile writes them, and first() takes
    // the earliest recorded event with id 4725.
    const auto [key, name, fileId, path, size] =
        CEventPayload::read<QString, QString, QString, QString, qint64>(CBusRecorder::events(4725).first().payload);
    QCOMPARE(key, QString("key"));
    QCOMPARE(name, QString("film.mkv"));
    QCOMPARE(fileId, QString("f1"));
    QCOMPARE(path, QString("/tmp/film.mkv"));
    QCOMPARE(size, fiveGiB + 7);
}

void TstCallevents::answersInvitation_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<bool>("conference");
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QByteArray>("payload");

    const QString inv("inv-1");
    // A plain call's answer is event 4747 to mostrak carrying the invitation id and a code: 1 for
    // accepted, 0 for refused, 2 for unanswered; the kind is not written.
    QTest::newRow("call accepted") << 1 << false << int(MainEventProcess::AvAccepted) << 4747 << mostrak
                                   << CEventPayload::write(inv, 1);
    QTest::newRow("call refused") << 1 << false << int(MainEventProcess::AvRefused) << 4747 << mostrak
                                  << CEventPayload::write(inv, 0);
    // Kind 3 only changes the accepted conference answer.
    QTest::newRow("call of kind 3 accepted") << 3 << false << int(MainEventProcess::AvAccepted) << 4747 << mostrak
                                             << CEventPayload::write(inv, 1);
    QTest::newRow("call unanswered") << 1 << false << int(MainEventProcess::AvUnanswered) << 4747 << mostrak
                                     << CEventPayload::write(inv, 2);
    // A conference's answer is 4869 to mostrak carrying the id, the kind and the same code; for
    // example, kind 2 refused gives (inv-1, 2, 0).
    QTest::newRow("conference accepted") << 1 << true << int(MainEventProcess::AvAccepted) << 4869 << mostrak
                                         << CEventPayload::write(inv, 1, 1);
    QTest::newRow("conference refused") << 2 << true << int(MainEventProcess::AvRefused) << 4869 << mostrak
                                        << CEventPayload::write(inv, 2, 0);
    // This is the same event, target and payload as the notifyAvCallAccepted row of sendsOneEvent.
    QTest::newRow("conference of kind 3 accepted") << 3 << true << int(MainEventProcess::AvAccepted) << 4875
                                                   << contacts << CEventPayload::write(inv);
    QTest::newRow("conference of kind 3 refused") << 3 << true << int(MainEventProcess::AvRefused) << 4869
                                                  << mostrak << CEventPayload::write(inv, 3, 0);
    QTest::newRow("conference of kind 3 unanswered") << 3 << true << int(MainEventProcess::AvUnanswered) << 4869
                                                     << mostrak << CEventPayload::write(inv, 3, 2);
}

void TstCallevents::answersInvitation()
{
    QFETCH(int, kind);
    QFETCH(bool, conference);
    QFETCH(int, answer);
    QFETCH(int, id);
    QFETCH(QString, target);
    QFETCH(QByteArray, payload);

    // The id must be "inv-1", because every expected payload in the data rows was written with it.
    const auto send = [=] { MainEventProcess::answerAvInvitation("inv-1", kind, conference, answer); };
    QCOMPARE(CBusRecorder::journalAfter(send), describe({id, target, payload}));
}

void TstCallevents::query4296()
{
    // reset removes the recorders installed by init, so the first query meets no listener for 4296
    // and must return false.
    CBusRecorder::reset();
    QCOMPARE(MainEventProcess::query4296("f1"), false);

    // The chat service answers though the event names the chat window.
    CBusRecorder *chat = CBusRecorder::install(chatService);
    // Once installed, the recorder still leaves the query false until answer() gives it a reply of
    // true; the next query then returns that reply.
    QCOMPARE(MainEventProcess::query4296("f1"), false);
    chat->answer(4296, CEventPayload::write(true));
    QCOMPARE(MainEventProcess::query4296("f1"), true);
}

void TstCallevents::handsNoticeOverPerEvent_data()
{
    QTest::addColumn<NoticeSender>("send");
    QTest::addColumn<QList<int>>("ids");
    QTest::addColumn<QStringList>("targets");

    QTest::newRow("lookupRemoteDesktop") << NoticeSender(&MainEventProcess::lookupRemoteDesktop) << QList<int>{4576}
                                         << QStringList{kestoview};
    QTest::newRow("notifyRemoteDesktopAccepted")
        << NoticeSender(&MainEventProcess::notifyRemoteDesktopAccepted) << QList<int>{4579} << QStringList{kestoview};
    QTest::newRow("notifyRemoteDesktopRefused")
        << NoticeSender(&MainEventProcess::notifyRemoteDesktopRefused) << QList<int>{4578} << QStringList{kestoview};
    // Two events, 4623 to contacts and then 4578 to kestoview; ids and targets pair up by index
    // with the journal's entries.
    QTest::newRow("refuseRemoteDesktop") << NoticeSender(&MainEventProcess::refuseRemoteDesktop)
                                         << QList<int>{4623, 4578} << QStringList{contacts, kestoview};
}

void TstCallevents::handsNoticeOverPerEvent()
{
    QFETCH(NoticeSender, send);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, targets);

    const QStringList seen = CBusRecorder::journalAfter([&send] {
        TrayNoticeData notice;
        notice.setKind(1);
        notice.setContactJid("peer@x");
        notice.setSpareText4("session");
        send(notice);
    });

    // Each receiver owns its copy; the original is already gone.
    QSet<TrayNoticeData *> copies;
    QVector<ExpectedEvent> expected;
    for (int i = 0; i < ids.size(); ++i) {
        // Journal entry i belongs to ids[i], and its payload holds the address of the copy sent
        // with that event.
        const QByteArray payload = CBusRecorder::journal().value(i).payload;
        TrayNoticeData *copy = std::get<0>(CEventPayload::read<AddressOf<TrayNoticeData>>(payload));
        // The set merges equal addresses, so copies.size() equal to ids.size() below proves each
        // event got its own copy.
        copies.insert(copy);
        expected.append({ids.at(i), targets.at(i), addressPayload(copy), true});
    }
    // The guard is set before the comparisons because a failing QCOMPARE returns from the slot,
    // and the copies would otherwise leak.
    const auto release = qScopeGuard([&copies] { qDeleteAll(copies); });
    QCOMPARE(seen, describe(expected));
    QCOMPARE(copies.size(), ids.size());
    for (const TrayNoticeData *copy : qAsConst(copies)) {
        QVERIFY(copy);
        QCOMPARE(copy->getKind(), 1);
        QCOMPARE(copy->getContactJid(), QString("peer@x"));
        QCOMPARE(copy->getSpareText4(), QString("session"));
    }
}

void TstCallevents::handsUrgentMessageOver()
{
    DingMsgData message;
    message.setSessionId("ding-1");
    message.setMsgContent("now");
    message.setAckUserIds({"u1", "u2"});
    const QStringList seen =
        CBusRecorder::journalAfter([&message] { MainEventProcess::lookupBiuMessage(message, 42); });

    // The payload holds the copy's address followed by 42; owned deletes the copy when the slot
    // returns, after a failed check too.
    const auto [copy, value] =
        CEventPayload::read<AddressOf<DingMsgData>, int>(CBusRecorder::journal().value(0).payload);
    const std::unique_ptr<DingMsgData> owned(copy);
    QCOMPARE(seen, describe({4840, kestoview, CEventPayload::write(address(copy), 42), true}));
    // A different address shows that the event carries a new object, not the caller's message.
    QVERIFY(copy && copy != &message);
    QCOMPARE(copy->getSessionId(), QString("ding-1"));
    QCOMPARE(copy->getMsgContent(), QString("now"));
    QCOMPARE(copy->getAckUserIds(), QStringList({"u1", "u2"}));
    QCOMPARE(value, 42);
}

void TstCallevents::handsFileMessageOver()
{
    MessageData message;
    message.setMessageId("m-9");
    message.setMediaName("report.pdf");
    const QStringList seen =
        CBusRecorder::journalAfter([&message] { MainEventProcess::answerFileTransfer("offer", message, "Save"); });

    // answerFileTransfer writes the type, the copy's address and the action in that order; owned
    // frees the copy as in the urgent-message test.
    const auto [type, copy, action] =
        CEventPayload::read<QString, AddressOf<MessageData>, QString>(CBusRecorder::journal().value(0).payload);
    const std::unique_ptr<MessageData> owned(copy);
    QCOMPARE(seen, describe({4525, kestoview, CEventPayload::write(type, address(copy), action), true}));
    QCOMPARE(type, QString("offer"));
    QVERIFY(copy && copy != &message);
    QCOMPARE(copy->getMessageId(), QString("m-9"));
    QCOMPARE(copy->getMediaName(), QString("report.pdf"));
    QCOMPARE(action, QString("Save"));
}

ORVANE_TEST_MAIN(TstCallevents)
#include "tst_callevents.moc"
