#include "BaseEvent.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "MainEventProcess.h"
#include "PluginIds.h"

#include <QtTest>

#include <functional>
#include <memory>

using Sender = std::function<void()>;
using NoticeSender = std::function<void(const TrayNoticeData &)>;

Q_DECLARE_METATYPE(Sender)
Q_DECLARE_METATYPE(NoticeSender)

namespace {

const QString kestoview = QLatin1String(PLUGIN_ID_KESTOVIEW);
const QString contacts = QLatin1String(PLUGIN_ID_CONTACTS);
const QString mostrak = QLatin1String(PLUGIN_ID_MOSTRAK);
const QString quellin = QLatin1String(PLUGIN_ID_QUELLIN);
const QString dovrel = QLatin1String(PLUGIN_ID_DOVREL);
const QString chatService = QLatin1String(PLUGIN_ID_CHAT);
const QString mainProgram = QLatin1String(PLUGIN_ID_MAIN);

constexpr qint64 fiveGiB = qint64(5) << 30;

// Every participant of these events listens, so a stray delivery shows.
void installReceivers()
{
    for (const QString &guid : {kestoview, contacts, mostrak, quellin, dovrel, chatService})
        CBusRecorder::install(guid);
}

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
    installReceivers();
}

void TstCallevents::cleanup()
{
    CBusRecorder::reset();
}

void TstCallevents::sendsOneEvent_data()
{
    QTest::addColumn<Sender>("send");
    QTest::addColumn<int>("id");
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QByteArray>("payload");

    const QString a("a"), b("b"), c("c"), d("d"), e("e");
    auto row = [](const char *name, const Sender &send, int id, const QString &target, const QString &source,
                  const QByteArray &payload) { QTest::newRow(name) << send << id << target << source << payload; };

    row("acceptRemoteDesktop", [=] { MainEventProcess::acceptRemoteDesktop(a, b, c, d, true); }, 4252, kestoview,
        QString(), CEventPayload::write(a, b, c, d, true));
    row("answerAvCall", [=] { MainEventProcess::answerAvCall(a, 1); }, 4747, mostrak, mainProgram,
        CEventPayload::write(a, 1));
    row("sendAvCallFinished", [=] { MainEventProcess::sendAvCallFinished(a, 2, 0); }, 4869, mostrak, mainProgram,
        CEventPayload::write(a, 2, 0));
    row("notifyAvCallAccepted", [=] { MainEventProcess::notifyAvCallAccepted(a); }, 4875, contacts, mainProgram,
        CEventPayload::write(a));
    row("openVoiceConference", [] { MainEventProcess::openVoiceConference(); }, 4750, quellin, mainProgram,
        QByteArray());
    row("openMultimediaApp1", [] { MainEventProcess::openMultimediaApp1(); }, 4897, mostrak, mainProgram,
        QByteArray());
    row("openMultimediaApp2", [] { MainEventProcess::openMultimediaApp2(); }, 4898, mostrak, mainProgram,
        QByteArray());
    row("openMultimediaApp3", [] { MainEventProcess::openMultimediaApp3(); }, 4899, mostrak, mainProgram,
        QByteArray());
    row("sendFileToChat", [=] { MainEventProcess::sendFileToChat(a, b, c, d, e); }, 4498, kestoview, dovrel,
        CEventPayload::write(a, b, c, d, e));
    row("openFileManager", [=] { MainEventProcess::openFileManager(a, b); }, 4584, dovrel, mainProgram,
        CEventPayload::write(a, b));
    row("downloadFavoriteFile", [=] { MainEventProcess::downloadFavoriteFile(a, b, c, d, fiveGiB); }, 4725,
        chatService, kestoview, CEventPayload::write(a, b, c, d, fiveGiB));
    row("cancelFavoriteFileDownload", [=] { MainEventProcess::cancelFavoriteFileDownload(a); }, 4292, chatService,
        kestoview, CEventPayload::write(a));
    row("query4296", [=] { MainEventProcess::query4296(a); }, 4296, chatService, kestoview,
        CEventPayload::write(a));
}

void TstCallevents::sendsOneEvent()
{
    QFETCH(Sender, send);
    QFETCH(int, id);
    QFETCH(QString, target);
    QFETCH(QString, source);
    QFETCH(QByteArray, payload);

    send();

    QCOMPARE(CBusRecorder::journal().size(), 1);
    const RecordedEvent event = CBusRecorder::journal().first();
    QCOMPARE(event.messageId, id);
    QCOMPARE(event.receiver, target);
    QCOMPARE(event.targetId, target);
    QCOMPARE(event.sourceId, source);
    QCOMPARE(event.flag, quint8(1));
    QCOMPARE(event.async, false);
    QCOMPARE(event.listSize, 0);
    QCOMPARE(event.payload.toHex(), payload.toHex());
}

void TstCallevents::fileSizeAbove4GiB()
{
    MainEventProcess::downloadFavoriteFile("key", "film.mkv", "f1", "/tmp/film.mkv", fiveGiB + 7);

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
    QTest::newRow("call accepted") << 1 << false << int(MainEventProcess::AvAccepted) << 4747 << mostrak
                                   << CEventPayload::write(inv, 1);
    QTest::newRow("call refused") << 1 << false << int(MainEventProcess::AvRefused) << 4747 << mostrak
                                  << CEventPayload::write(inv, 0);
    // Kind 3 only changes the accepted conference answer.
    QTest::newRow("call of kind 3 accepted") << 3 << false << int(MainEventProcess::AvAccepted) << 4747 << mostrak
                                             << CEventPayload::write(inv, 1);
    QTest::newRow("call unanswered") << 1 << false << int(MainEventProcess::AvUnanswered) << 4747 << mostrak
                                     << CEventPayload::write(inv, 2);
    QTest::newRow("conference accepted") << 1 << true << int(MainEventProcess::AvAccepted) << 4869 << mostrak
                                         << CEventPayload::write(inv, 1, 1);
    QTest::newRow("conference refused") << 2 << true << int(MainEventProcess::AvRefused) << 4869 << mostrak
                                        << CEventPayload::write(inv, 2, 0);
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

    MainEventProcess::answerAvInvitation("inv-1", kind, conference, answer);

    QCOMPARE(CBusRecorder::journal().size(), 1);
    QCOMPARE(CBusRecorder::journal().first().messageId, id);
    QCOMPARE(CBusRecorder::journal().first().receiver, target);
    QCOMPARE(CBusRecorder::journal().first().payload.toHex(), payload.toHex());
}

void TstCallevents::query4296()
{
    CBusRecorder::reset();
    QCOMPARE(MainEventProcess::query4296("f1"), false);

    // The chat service answers though the event names the chat window.
    CBusRecorder *chat = CBusRecorder::install(chatService);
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
    QTest::newRow("refuseRemoteDesktop") << NoticeSender(&MainEventProcess::refuseRemoteDesktop)
                                         << QList<int>{4623, 4578} << QStringList{contacts, kestoview};
}

void TstCallevents::handsNoticeOverPerEvent()
{
    QFETCH(NoticeSender, send);
    QFETCH(QList<int>, ids);
    QFETCH(QStringList, targets);

    {
        TrayNoticeData notice;
        notice.setKind(1);
        notice.setContactJid("peer@x");
        notice.setSpareText4("session");
        send(notice);
    }
    QVERIFY(CBusRecorder::journal().isEmpty());
    CBusRecorder::deliverPosted();

    const QVector<RecordedEvent> events = CBusRecorder::journal();
    QCOMPARE(events.size(), ids.size());
    QSet<TrayNoticeData *> copies;
    for (int i = 0; i < events.size(); ++i) {
        QCOMPARE(events.at(i).messageId, ids.at(i));
        QCOMPARE(events.at(i).receiver, targets.at(i));
        QCOMPARE(events.at(i).sourceId, mainProgram);
        QCOMPARE(events.at(i).async, true);
        QCOMPARE(events.at(i).payload.size(), 8);
        copies.insert(std::get<0>(CEventPayload::read<AddressOf<TrayNoticeData>>(events.at(i).payload)));
    }
    // Each receiver owns its copy; the original is already gone.
    const auto release = qScopeGuard([&copies] { qDeleteAll(copies); });
    QCOMPARE(copies.size(), events.size());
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
    MainEventProcess::lookupBiuMessage(message, 42);
    CBusRecorder::deliverPosted();

    const QVector<RecordedEvent> events = CBusRecorder::journal();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().messageId, 4840);
    QCOMPARE(events.first().receiver, kestoview);
    QCOMPARE(events.first().async, true);
    const auto [copy, value] = CEventPayload::read<AddressOf<DingMsgData>, int>(events.first().payload);
    const std::unique_ptr<DingMsgData> owned(copy);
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
    MainEventProcess::answerFileTransfer("offer", message, "Save");
    CBusRecorder::deliverPosted();

    const QVector<RecordedEvent> events = CBusRecorder::journal();
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().messageId, 4525);
    QCOMPARE(events.first().receiver, kestoview);
    QCOMPARE(events.first().sourceId, mainProgram);
    QCOMPARE(events.first().async, true);
    const auto [type, copy, action] =
        CEventPayload::read<QString, AddressOf<MessageData>, QString>(events.first().payload);
    const std::unique_ptr<MessageData> owned(copy);
    QCOMPARE(type, QString("offer"));
    QVERIFY(copy && copy != &message);
    QCOMPARE(copy->getMessageId(), QString("m-9"));
    QCOMPARE(copy->getMediaName(), QString("report.pdf"));
    QCOMPARE(action, QString("Save"));
}

QTEST_MAIN(TstCallevents)
#include "tst_callevents.moc"
