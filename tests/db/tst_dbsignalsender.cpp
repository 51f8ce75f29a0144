#include "CTempUserDb.h"
#include "CTestRunner.h"
#include "DBSignalSender.h"

#include <QMetaType>
#include <QtTest>

// What a receiver on the GUI thread saw: each signal's key, one value of its
// container, and whether it ran on the GUI thread.
struct SignalSenderSeenData
{
    QString key;
    QString value;
    bool onGuiThread = false;
};

class TstDbSignalSender : public QObject
{
    Q_OBJECT

private slots:
    void recordTypesRegistered_data();
    void recordTypesRegistered();
    void workerEmitsGuiReceives();
};

void TstDbSignalSender::recordTypesRegistered_data()
{
    QTest::addColumn<QByteArray>("name");

    // The records the library's readers and announcements pass around, and
    // the containers of the sender's signals.
    for (const char *name :
         {"CSChannelData", "ChatSummaryData", "FriendData", "QList<FriendData>", "DBMessageSave",
          "QList<DBMessageSave>", "QVector<DBMessageSave>", "DBApplicationData", "DingMsgData", "FavoriteData",
          "DBServiceData", "CstSrvQukRplyData", "QMultiMap<QString,DBMessageSave>", "QMap<QString,MucMemberData>",
          "QMap<QString, QString>", "QList<MucData>"})
        QTest::newRow(name) << QByteArray(name);
}

// Registered before anything runs: a queued connection on a type that is not
// known drops the call with only a warning.
void TstDbSignalSender::recordTypesRegistered()
{
    QFETCH(QByteArray, name);
    QVERIFY(QMetaType::type(QMetaObject::normalizedType(name.constData())) != QMetaType::UnknownType);
}

// Each signal emitted on a worker thread reaches a receiver on the GUI thread
// through an automatic connection, with its key and records intact.
void TstDbSignalSender::workerEmitsGuiReceives()
{
    DBSignalSender sender;
    QObject receiver;
    QMap<QString, SignalSenderSeenData> seen;
    const auto record = [&](const char *signal, const QString &key, const QString &value) {
        seen.insert(QLatin1String(signal), {key, value, QThread::currentThread() == QCoreApplication::instance()->thread()});
    };
    connect(&sender, &DBSignalSender::signal_localMessageLoaded, &receiver,
            [&](QString jid, QMultiMap<QString, DBMessageSave> messages) {
                record("messages", jid, messages.value(QStringLiteral("m1")).field02);
            });
    connect(&sender, &DBSignalSender::signal_getLocalRoomMembersData, &receiver,
            [&](QString roomJid, QMap<QString, MucMemberData> members) {
                record("members", roomJid, members.value(QStringLiteral("a")).name);
            });
    connect(&sender, &DBSignalSender::signal_idPyData, &receiver, [&](int type, QMap<QString, QString> pinyin) {
        record("pinyin", QString::number(type), pinyin.value(QStringLiteral("a^r")));
    });
    connect(&sender, &DBSignalSender::signal_getLatestFriendData, &receiver,
            [&](QString text, QList<FriendData> friends) { record("friends", text, friends.value(0).jid); });
    connect(&sender, &DBSignalSender::signal_searchLocalMucDataByMember, &receiver,
            [&](QString text, QList<MucData> mucs) { record("mucs", text, mucs.value(0).roomJid); });

    CTempUserDb::runOnThread([&sender] {
        DBMessageSave message;
        message.field02 = QStringLiteral("内容 it's");
        sender.emitLocalMessageLoaded(QStringLiteral("u2@x"), {{QStringLiteral("m1"), message}});
        MucMemberData member;
        member.name = QStringLiteral("小明");
        sender.emitLocalRoomMembersData(QStringLiteral("r@c.x"), {{QStringLiteral("a"), member}});
        sender.emitIdPyData(5, {{QStringLiteral("a^r"), QStringLiteral("xiaoming")}});
        FriendData contact;
        contact.jid = QStringLiteral("f1");
        sender.emitLatestFriendData(QStringLiteral("张"), {contact});
        MucData muc;
        muc.roomJid = QStringLiteral("r2");
        sender.emitSearchLocalMucDataByMember(QStringLiteral("50%"), {muc});
    });
    // Nothing arrives before the GUI thread's event loop delivers it.
    QVERIFY(seen.isEmpty());
    QTRY_COMPARE_WITH_TIMEOUT(seen.size(), 5, 30000);

    const QMap<QString, QStringList> expected = {
        {"messages", {"u2@x", "内容 it's"}}, {"members", {"r@c.x", "小明"}}, {"pinyin", {"5", "xiaoming"}},
        {"friends", {"张", "f1"}},           {"mucs", {"50%", "r2"}},
    };
    for (auto entry = expected.cbegin(); entry != expected.cend(); ++entry) {
        const SignalSenderSeenData got = seen.value(entry.key());
        QCOMPARE(QStringList({got.key, got.value}), entry.value());
        QVERIFY2(got.onGuiThread, qPrintable(entry.key()));
    }
}

ORVANE_TEST_GUILESS_MAIN(TstDbSignalSender)
#include "tst_dbsignalsender.moc"
