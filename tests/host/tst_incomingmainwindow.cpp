#include "BaseEvent.h"
#include "CEventPayload.h"
#include "CHostServices.h"
#include "CMainEventHandler.h"
#include "CTestLog.h"
#include "EventManager.h"
#include "MainSignalSender.h"
#include "PluginIds.h"
#include "PluginManager.h"

#include <QtTest>

#include <memory>

namespace {

QString text(const QString &value)
{
    return value.isEmpty() ? QStringLiteral("\"\"") : value;
}
QString text(bool value)
{
    return value ? QStringLiteral("true") : QStringLiteral("false");
}
QString text(int value)
{
    return QString::number(value);
}
QString text(const QStringList &values)
{
    return QLatin1Char('[') + values.join(QLatin1Char(',')) + QLatin1Char(']');
}
QString text(const QPoint &point)
{
    return QStringLiteral("(%1,%2)").arg(point.x()).arg(point.y());
}
QString text(const QByteArray &bytes)
{
    return QStringLiteral("hex:") + QString::fromLatin1(bytes.toHex());
}
QString text(const MessageData &message)
{
    return QStringLiteral("{from %1 id %2}").arg(text(message.getFromJid()), text(message.getMessageId()));
}
QString text(const MucData &group)
{
    return QStringLiteral("{group %1 %2}").arg(text(group.getRoomJid()), text(group.getRoomName()));
}
QString text(const ProxyConfig &account)
{
    return QStringLiteral("{presence %1}").arg(account.getPresence());
}

// Every call of the handler on the main window, one line each, in order.
class FakeMainWindow : public MainWindowServices
{
public:
    QStringList lines;
    bool visible = true;

    void slot_showMainWindow() override { record("slot_showMainWindow"); }
    void slot_buttonClicked(int page) override { record("slot_buttonClicked", page); }
    bool isMainWindowVisible() const override { return visible; }
    void closeWindow() override { record("closeWindow"); }
    void closeMainWindow() override { record("closeMainWindow"); }
    void minMainWindow() override { record("minMainWindow"); }
    void maxMainWindow() override { record("maxMainWindow"); }
    void adjustPageWidth(int flag, int width) override { record("adjustPageWidth", flag, width); }
    void shakeWindow() override { record("shakeWindow"); }

    void onLoginFinished(int presence) override { record("onLoginFinished", presence); }
    void onHttpLoginFailed(const QString &a, const QString &b) override { record("onHttpLoginFailed", a, b); }
    void setProxyConfig(const ProxyConfig &account) override { record("setProxyConfig", account); }
    void republishPresence() override { record("republishPresence"); }
    void startPostLoginTimers() override { record("startPostLoginTimers"); }
    void checkDB() override { record("checkDB"); }

    void slot_checkGrayVersion() override { record("slot_checkGrayVersion"); }
    void slot_checkUpdate() override { record("slot_checkUpdate"); }
    void slot_changeUser(const QString &user) override { record("slot_changeUser", user); }
    void slot_exitWithoutNotice() override { record("slot_exitWithoutNotice"); }
    void slot_showReceiveMessage() override { record("slot_showReceiveMessage"); }
    void slot_showScreenshot() override { record("slot_showScreenshot"); }
    void slot_skinChangeWidgetShow() override { record("slot_skinChangeWidgetShow"); }
    void slot_openEnterpriseRegisterWidget() override { record("slot_openEnterpriseRegisterWidget"); }
    void applySkinByName(const QString &skin) override { record("applySkinByName", skin); }
    void setMainWindowText(const QString &value) override { record("setMainWindowText", value); }
    void setFeedFlag(bool flag) override { record("setFeedFlag", flag); }

    void openChatDialog(const QString &jid, bool flag) override { record("openChatDialog", jid, flag); }
    void openChatSession(const QString &a, const QString &b, const QStringList &c) override
    {
        record("openChatSession", a, b, c);
    }
    void acceptRemoteDesktop(const QString &a, const QString &b, const QString &c, const QString &d,
                             bool flag) override
    {
        record("acceptRemoteDesktop", a, b, c, d, flag);
    }
    void relayChat4382(const QString &value, bool flag) override { record("relayChat4382", value, flag); }
    void relayChat4804(const QString &value) override { record("relayChat4804", value); }
    void relayGroupChat(const MucData &group) override { record("relayGroupChat", group); }
    void relayContacts4672(const QString &value) override { record("relayContacts4672", value); }
    void relayContacts4677(const QString &value, bool flag) override { record("relayContacts4677", value, flag); }
    void openAddContact() override { record("openAddContact"); }
    void openFileManager(const QString &a, const QString &b) override { record("openFileManager", a, b); }
    void openApplicationCenter() override { record("openApplicationCenter"); }

    void alertNewMessage(const QString &jid, const MessageData &message) override
    {
        record("alertNewMessage", jid, message);
    }
    void slot_showMessageCount(int count) override { record("slot_showMessageCount", count); }
    void setAgentUnreadMessageCount(int count, bool flag) override
    {
        record("setAgentUnreadMessageCount", count, flag);
    }
    void setDynamicNoticeCount(int count, const QString &value, bool flag) override
    {
        record("setDynamicNoticeCount", count, value, flag);
    }
    void resetDynamicDetailMode() override { record("resetDynamicDetailMode"); }
    void showDynamicWidget(const QString &value) override { record("showDynamicWidget", value); }
    void showDynamicDetail(const QByteArray &data, int mode) override { record("showDynamicDetail", data, mode); }

    void showEmoticonPicker(const QString &a, const QPoint &at, int c, bool d) override
    {
        record("showEmoticonPicker", a, at, c, d);
    }
    void showAddEmoticonDialog(const QStringList &paths) override { record("showAddEmoticonDialog", paths); }
    void showHotKeyConflict(int result) override { record("showHotKeyConflict", result); }
    void showInnerBrowser(int width, int height, const QString &link) override
    {
        record("showInnerBrowser", width, height, link);
    }

private:
    template<typename... Args>
    void record(const char *operation, const Args &...args)
    {
        QStringList parts{QString::fromLatin1(operation)};
        (parts.append(text(args)), ...);
        lines.append(parts.join(QLatin1Char(' ')));
    }
};

// Records the payloads point at; they outlive every event of a test.
struct Objects
{
    ProxyConfig account;
    MessageData message;
    MucData group;

    Objects()
    {
        account.setPresence(4);
        message.setFromJid(QStringLiteral("ann@x"));
        message.setMessageId(QStringLiteral("m1"));
        group.setRoomJid(QStringLiteral("team@muc"));
        group.setRoomName(QStringLiteral("Team"));
    }
};

Objects &objects()
{
    static Objects kept;
    return kept;
}

qint64 address(const void *object)
{
    return EventAddress::toValue(object);
}

} // namespace

class TstIncomingmainwindow : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void routes_data();
    void routes();
    void missingAddressCallsNothing_data();
    void missingAddressCallsNothing();

private:
    FakeMainWindow m_window;
    CHostServices m_services;
    std::unique_ptr<CMainEventHandler> m_handler;

    void handle(int messageId, const QByteArray &payload)
    {
        BaseEvent event(messageId, payload, QLatin1String(PLUGIN_ID_MAIN), QStringLiteral("{sender}"), {}, 1,
                        false);
        m_handler->processMainEvent(&event);
    }
};

void TstIncomingmainwindow::init()
{
    m_window.lines.clear();
    m_window.visible = true;
    m_services.mainWindow.setObject(&m_window);
    m_handler = std::make_unique<CMainEventHandler>(MainEventContext{
        m_services, MainSignalSender::instance(), PluginManager::instance(), EventManager::instance()});
}

void TstIncomingmainwindow::routes_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<bool>("windowVisible");
    QTest::addColumn<QStringList>("expected");

    Objects &kept = objects();
    const QString jid = QStringLiteral("ann@x");
    const QString a = QStringLiteral("a"), b = QStringLiteral("b");
    auto row = [](const char *name, int id, const QByteArray &payload, const QStringList &expected,
                  bool visible = true) { QTest::newRow(name) << id << payload << visible << expected; };
    // A payload no field reader could make sense of.
    const QByteArray raw("\x01\x02\x03", 3);

    // Window state and pages.
    row("4665 close button", 4665, {}, {"closeMainWindow"});
    row("4666 minimise", 4666, {}, {"minMainWindow"});
    row("4667 maximise", 4667, {}, {"maxMainWindow"});
    row("4668 show", 4668, {}, {"slot_showMainWindow"});
    row("4326 close a visible window", 4326, {}, {"closeWindow"});
    row("4326 hidden window stays", 4326, {}, {}, false);
    row("4935 contacts page, payload not read", 4935, CEventPayload::write(7), {"slot_showMainWindow",
                                                                               "slot_buttonClicked 1"});
    row("4933 page width", 4933, CEventPayload::write(1, 640), {"adjustPageWidth 1 640"});
    row("4198 skin", 4198, CEventPayload::write(QStringLiteral("ocean")), {"applySkinByName ocean"});
    row("4242 text", 4242, CEventPayload::write(QStringLiteral("t")), {"setMainWindowText t"});
    row("4697 feed flag", 4697, CEventPayload::write(true), {"setFeedFlag true"});

    // Session.
    row("4174 account copied", 4174, CEventPayload::write(address(&kept.account)), {"setProxyConfig {presence 4}"});
    row("4177 login finished", 4177, CEventPayload::write(2), {"onLoginFinished 2"});
    row("4610 web sign-on failed", 4610, CEventPayload::write(a, b), {"onHttpLoginFailed a b"});
    row("4589 presence again", 4589, {}, {"republishPresence"});
    row("4691 post-login timers", 4691, {}, {"startPostLoginTimers"});
    row("4713 databases", 4713, {}, {"checkDB"});

    // Actions.
    row("4207 gray release", 4207, {}, {"slot_checkGrayVersion"});
    row("4224 received messages", 4224, {}, {"slot_showReceiveMessage"});
    row("4226 screenshot", 4226, {}, {"slot_showScreenshot"});
    row("4527 skin window", 4527, {}, {"slot_skinChangeWidgetShow"});
    row("4669 update only", 4669, {}, {"slot_checkUpdate"});
    row("4670 change user without a name", 4670, CEventPayload::write(QStringLiteral("bob")),
        {"slot_changeUser \"\""});
    row("4671 exit only", 4671, {}, {"slot_exitWithoutNotice"});
    row("4909 enterprise registration", 4909, {}, {"slot_openEnterpriseRegisterWidget"});

    // Relays.
    row("4188 open a chat", 4188, CEventPayload::write(jid, true), {"openChatDialog ann@x true"});
    row("4252 remote desktop", 4252, CEventPayload::write(a, b, QStringLiteral("c"), QStringLiteral("d"), true),
        {"acceptRemoteDesktop a b c d true"});
    row("4382 chat request", 4382, CEventPayload::write(a, false), {"relayChat4382 a false"});
    row("4383 group chat", 4383, CEventPayload::write(address(&kept.group)), {"relayGroupChat {group team@muc Team}"});
    row("4390 nudge", 4390, CEventPayload::write(jid), {"openChatDialog ann@x false", "shakeWindow"});
    row("4420 chat session", 4420, CEventPayload::write(a, b, QStringList{"x", "y"}), {"openChatSession a b [x,y]"});
    row("4584 file manager", 4584, CEventPayload::write(a, b), {"openFileManager a b"});
    row("4672 contacts request", 4672, CEventPayload::write(a), {"relayContacts4672 a"});
    row("4677 contacts request", 4677, CEventPayload::write(a, true), {"relayContacts4677 a true"});
    row("4804 chat request", 4804, CEventPayload::write(a), {"relayChat4804 a"});
    row("4905 add contact", 4905, {}, {"openAddContact"});
    row("4906 application centre", 4906, {}, {"openApplicationCenter"});

    // Counters, badges and the feed.
    row("4251 alert", 4251, CEventPayload::write(jid, address(&kept.message)),
        {"alertNewMessage ann@x {from ann@x id m1}"});
    row("4251 empty jid", 4251, CEventPayload::write(QString(), address(&kept.message)), {});
    row("4622 unread count", 4622, CEventPayload::write(9), {"slot_showMessageCount 9"});
    row("4802 agent count", 4802, CEventPayload::write(3, true), {"setAgentUnreadMessageCount 3 true"});
    row("4505 feed notices", 4505, CEventPayload::write(7, QStringLiteral("new")),
        {"setDynamicNoticeCount 7 new false"});
    row("4310 feed page forgets the detail mode", 4310, CEventPayload::write(QStringLiteral("home")),
        {"resetDynamicDetailMode", "showDynamicWidget home"});
    row("4695 detail mode 0", 4695, CEventPayload::write(qint64(0x1234)),
        {"showDynamicDetail " + text(CEventPayload::write(qint64(0x1234))) + " 0"});
    row("4723 detail mode 1, bytes unchanged", 4723, raw, {"showDynamicDetail hex:010203 1"});
    row("4696 detail mode 2, empty payload", 4696, {}, {"showDynamicDetail hex: 2"});

    // Secondary windows.
    row("4539 hot key conflict", 4539, CEventPayload::write(1), {"showHotKeyConflict 1"});
    row("4539 value 3 is the window's to ignore", 4539, CEventPayload::write(3), {"showHotKeyConflict 3"});
    row("4814 emoticon picker", 4814, CEventPayload::write(a, QPoint(10, 20), 2, true),
        {"showEmoticonPicker a (10,20) 2 true"});
    row("4817 add emoticons", 4817, CEventPayload::write(QStringList{"/a.png", "/b.png"}),
        {"showAddEmoticonDialog [/a.png,/b.png]"});
    row("4941 inner browser", 4941, CEventPayload::write(800, 600, QStringLiteral("https://x")),
        {"showInnerBrowser 800 600 https://x"});
}

void TstIncomingmainwindow::routes()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    QFETCH(bool, windowVisible);
    QFETCH(QStringList, expected);
    m_window.visible = windowVisible;

    handle(messageId, payload);

    QCOMPARE(m_window.lines, expected);
}

void TstIncomingmainwindow::missingAddressCallsNothing_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");
    QTest::newRow("4174 zero") << 4174 << CEventPayload::write(qint64(0));
    QTest::newRow("4251 zero") << 4251 << CEventPayload::write(QStringLiteral("ann@x"), qint64(0));
    QTest::newRow("4251 payload ends early") << 4251 << CEventPayload::write(QStringLiteral("ann@x"));
    QTest::newRow("4383 empty payload") << 4383 << QByteArray();
}

void TstIncomingmainwindow::missingAddressCallsNothing()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    CTestLog log;

    handle(messageId, payload);

    QVERIFY(m_window.lines.isEmpty());
    QCOMPARE(log.finishLines().filter(QString::number(messageId)).size(), 1);
}

QTEST_MAIN(TstIncomingmainwindow)
#include "tst_incomingmainwindow.moc"
