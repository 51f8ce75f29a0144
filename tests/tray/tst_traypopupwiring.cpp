/*
 * Checks that the hooks CTrayPopupWiring::connectAll puts on a SystemTrayManager reach the real
 * corner windows: the file box, the mobile-login notice, the urgent toasts, the unread box, the
 * call toast and the invitation box. Each test gets fresh global data, a FakeMainWindow that logs
 * the calls it receives into m_calls, and a newly wired tray. Bus sends are captured by
 * CBusRecorder, installed by each test for the ids it expects. cleanup hides or closes every
 * window kind the tests open and flushes deferred deletes before it tears down the tray, window
 * and global data in reverse order of init.
 */
#include "AVMsgBox.h"
#include "AndroidMsg.h"
#include "BiuMsgBox.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CCallJournal.h"
#include "CHandlerFixture.h"
#include "CHostServices.h"
#include "CTestRunner.h"
#include "CTrayIconBackend.h"
#include "CTrayPopupHooks.h"
#include "CTrayPopupWiring.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FakeMainWindow.h"
#include "FileMsgBox.h"
#include "PushButtonEx.h"
#include "SipPhoneMsgBox.h"
#include "SmallMsgBox.h"
#include "SystemTrayManager.h"

#include <QApplication>
#include <QListView>
#include <QtTest>

#include <memory>

namespace {

// Urgent toasts are separate top-level BiuMsgBox windows, so counting them counts the urgent items
// on show.
QList<BiuMsgBox *> urgentToasts()
{
    QList<BiuMsgBox *> toasts;
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (auto *toast = qobject_cast<BiuMsgBox *>(window))
            toasts << toast;
    }
    return toasts;
}

} // namespace

// The program's tray reaches its corner windows only through the hooks
// wired at start-up; a hook left unwired would drop the notice silently.
class TstTrayPopupWiring : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void wiresTheWindowsThatExist();
    void fileOfferShowsAndClosesTheFileBox();
    void mobileLoginShowsTheNotice();
    void eachUrgentMessageGetsAToast();
    void openingFromTheUnreadBoxEndsTheBlinking();
    void serviceAccountMessageReachesTheBoxAsAServiceRow();
    void ringingCallShowsTheCallToast();
    void lookingUpTheCallEndsTheRinging();
    void invitationsArriveAndEndThroughTheHandler();

private:
    std::unique_ptr<CGlobalData> m_data;
    CCallJournal m_calls;
    std::unique_ptr<FakeMainWindow> m_window;
    std::unique_ptr<SystemTrayManager> m_tray;
};

// The main window is registered with the host services before the tray is built and wired, and
// cleanup clears that registration only after the tray is gone.
void TstTrayPopupWiring::init()
{
    dpiSetFactor(1.0);
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
    m_window = std::make_unique<FakeMainWindow>(m_calls);
    CHostServices::instance().mainWindow.setObject(m_window.get());
    m_tray = std::make_unique<SystemTrayManager>();
    CTrayPopupWiring::connectAll(*m_tray);
}

void TstTrayPopupWiring::cleanup()
{
    if (FileMsgBox *box = FileMsgBox::existing())
        box->close();
    if (AndroidMsg *notice = AndroidMsg::existing())
        notice->close();
    if (AVMsgBox *invitation = AVMsgBox::existing())
        invitation->close();
    // The call toast is a singleton that outlives the test, so it is hidden through its own
    // timeout slot rather than closed.
    SipPhoneMsgBox::instance()->slot_showTimeout();
    // Boxes closed above may be deleted later; flushing now lets the next test's existing() checks
    // see them gone.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CBusRecorder::reset();
    // The unread box is also a singleton, and emptying it lets conversationCount start again from
    // zero.
    SmallMsgBox::instance()->removeAll();
    for (BiuMsgBox *toast : urgentToasts())
        toast->close();
    // A second flush is needed because the urgent toasts are closed after the first one.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_tray.reset();
    CHostServices::instance().mainWindow.setObject(nullptr);
    m_window.reset();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

// A null hook would make the tray drop that notice silently, so every member of CTrayPopupHooks
// must be set.
void TstTrayPopupWiring::wiresTheWindowsThatExist()
{
    const CTrayPopupHooks &hooks = m_tray->popups();
    QVERIFY(hooks.unreadAdd && hooks.unreadRemoveBySequence && hooks.unreadRemoveAll && hooks.unreadOpened);
    QVERIFY(hooks.unreadIgnoreAll && hooks.unreadGroupName && hooks.unreadServiceAccount);
    QVERIFY(hooks.unreadIsVisible && hooks.unreadShow && hooks.unreadHide && hooks.unreadHideTimerActive);
    QVERIFY(hooks.unreadKeepShown && hooks.unreadStartHideTimer && hooks.unreadContains);
    QVERIFY(hooks.fileAdd && hooks.fileClose && hooks.otherTerminalLogin && hooks.reminders);
    QVERIFY(hooks.urgentMessage && hooks.urgentReply);
    QVERIFY(hooks.controlShow && hooks.controlReshow && hooks.controlClose && hooks.controlCloseFor);
    QVERIFY(hooks.callShow && hooks.callReshow && hooks.callClose && hooks.callCloseFor);
    QVERIFY(hooks.invitationIsShown && hooks.invitationClose && hooks.conferenceInvite && hooks.callInvite);
}

void TstTrayPopupWiring::fileOfferShowsAndClosesTheFileBox()
{
    MessageData message;
    message.setMessageId(QStringLiteral("m1"));
    message.setShowKind(1);
    message.setFileName(QStringLiteral("plan.pdf"));
    message.setFromJid(QStringLiteral("ann@x"));

    // fileAdd and fileClose are both keyed by the sender's jid, so closing under "ann@x" targets
    // this offer.
    m_tray->popups().fileAdd(QStringLiteral("ann@x"), message);
    QVERIFY(FileMsgBox::existing());
    QVERIFY(FileMsgBox::existing()->isVisible());

    m_tray->popups().fileClose(QStringLiteral("ann@x"));
    // The box may be deleted or only hidden after the close; either passes.
    QVERIFY(!FileMsgBox::existing() || !FileMsgBox::existing()->isVisible());
}

void TstTrayPopupWiring::mobileLoginShowsTheNotice()
{
    m_tray->popups().otherTerminalLogin(true);
    QVERIFY(AndroidMsg::existing());
    QVERIFY(AndroidMsg::existing()->isVisible());
}

// Urgent messages do not replace each other: each has a toast of its own.
void TstTrayPopupWiring::eachUrgentMessageGetsAToast()
{
    DingMsgData message;
    message.setSessionId(QStringLiteral("s1"));
    message.setCreaterNickName(QStringLiteral("Ann"));
    DingReplyData reply;
    reply.setSessionId(QStringLiteral("s1"));
    reply.setReplierNickName(QStringLiteral("Bob"));

    // Sending the same message twice must give two toasts rather than one toast being reused, and
    // the reply adds a third.
    m_tray->showUrgentMessage(message);
    m_tray->showUrgentMessage(message);
    m_tray->showUrgentReply(reply);

    const QList<BiuMsgBox *> toasts = urgentToasts();
    QCOMPARE(toasts.size(), 3);
    int replies = 0;
    for (BiuMsgBox *toast : toasts) {
        QVERIFY(toast->isVisible());
        // Exactly one of the three toasts, the reply, should be in ReplyMention mode.
        replies += toast->mode() == BiuMsgBox::ReplyMention ? 1 : 0;
    }
    QCOMPARE(replies, 1);
}

void TstTrayPopupWiring::openingFromTheUnreadBoxEndsTheBlinking()
{
    MessageData message;
    message.setMessageId(QStringLiteral("m2"));
    message.setFromJid(QStringLiteral("bob@x"));
    message.setNickName(QStringLiteral("Bob"));
    // The message both adds a conversation row to the unread box and marks the tray as having
    // unread items.
    m_tray->addUnreadMessage(QStringLiteral("bob@x"), message);
    QVERIFY(m_tray->hasUnreadMessage());
    QCOMPARE(SmallMsgBox::instance()->conversationCount(), 1);

    // The false flag marks the conversation as an ordinary chat; the fake window logs the flag in
    // the text compared below.
    emit SmallMsgBox::instance()->signal_openChat(QStringLiteral("bob@x"), false);

    QVERIFY(m_calls.lines.contains(QStringLiteral("openChatDialog bob@x false")));
    // Once the chat is opened, the tray no longer reports unread items.
    QVERIFY(!m_tray->hasUnreadMessage());
}

// The tray passes the chat plug-in's message on as it came: a service
// account's message is told by its display kind and gets its row's flag and
// name, and opening the row says so.
void TstTrayPopupWiring::serviceAccountMessageReachesTheBoxAsAServiceRow()
{
    MessageData message;
    message.setMessageId(QStringLiteral("m3"));
    message.setFromJid(QStringLiteral("news@x"));
    message.setNickName(QStringLiteral("Daily"));
    // Display kind 38 is what marks this message as coming from a service account.
    message.setShowKind(38);
    m_tray->addUnreadMessage(QStringLiteral("news@x"), message);

    auto *list = SmallMsgBox::instance()->findChild<QListView *>(QStringLiteral("MsgList"));
    QVERIFY(list);
    QCOMPARE(list->model()->rowCount(), 1);
    const QModelIndex row = list->model()->index(0, 0);
    QCOMPARE(row.data(SmallMsgBox::ServiceRole).toBool(), true);
    // The row's name is the nickname with the service-account label put before it.
    QCOMPARE(row.data(SmallMsgBox::NameRole).toString(), QStringLiteral("服务号:Daily"));

    emit list->clicked(row);
    // On failure, the message lists every call the fake window logged.
    QVERIFY2(m_calls.lines.contains(QStringLiteral("openChatDialog news@x true")), qPrintable(m_calls.lines.join('\n')));
}

namespace {

MessageData ringingCall(const QString &caller)
{
    MessageData message;
    // Kind 22 is what addUnreadMessage sends to the call toast instead of the unread box.
    message.setShowKind(22);
    message.setFromJid(caller);
    message.setNickName(QStringLiteral("Ann"));
    return message;
}

} // namespace

void TstTrayPopupWiring::ringingCallShowsTheCallToast()
{
    SipPhoneMsgBox *toast = SipPhoneMsgBox::instance();
    m_tray->addUnreadMessage(QStringLiteral("ann@x"), ringingCall(QStringLiteral("ann@x")));
    QVERIFY(toast->isVisible());
    // The toast remembers the caller's jid, and closeSipPhoneBox closes it only for that jid.
    QCOMPARE(toast->callKey(), QStringLiteral("ann@x"));

    // Another call's end leaves it; its own end closes it.
    m_tray->closeSipPhoneBox(QStringLiteral("bob@x"));
    QVERIFY(toast->isVisible());
    m_tray->closeSipPhoneBox(QStringLiteral("ann@x"));
    QVERIFY(!toast->isVisible());
}

// Once the user has looked at the call from its toast, a click on the tray
// no longer means the call: it opens the login window as it would without one.
void TstTrayPopupWiring::lookingUpTheCallEndsTheRinging()
{
    // Only the login bus is recorded, so the journal holds just what the tray click sends.
    CBusRecorder::install(BusGuids::login);
    m_tray->addUnreadMessage(QStringLiteral("ann@x"), ringingCall(QStringLiteral("ann@x")));
    QWidget *lookup = SipPhoneMsgBox::instance()->findChild<PushButtonEx *>(QStringLiteral("Lookup_btn"));
    // The click goes to the inner "btnEx" widget of the PushButtonEx, since that child is the one
    // that receives mouse input.
    QTest::mouseClick(lookup->findChild<QWidget *>(QStringLiteral("btnEx")), Qt::LeftButton);
    QVERIFY(!SipPhoneMsgBox::instance()->isVisible());

    // journalAfter returns only what was sent while the tray icon's Trigger activation ran.
    const QStringList sent = CBusRecorder::journalAfter(
        [this] { emit m_tray->trayIcon()->activated(QSystemTrayIcon::Trigger); });

    // The whole journal is a single send with this id, so nothing about the call was sent.
    QCOMPARE(CBusRecorder::idsOf(CBusRecorder::journal()), QList<int>{4230});
    QCOMPARE(sent.size(), 1);
}

// The event handler's road: an invitation shows, the end of somebody else's
// call leaves it, the end of the caller's own call answers "not answered",
// and an end with no invitation shown builds nothing.
void TstTrayPopupWiring::invitationsArriveAndEndThroughTheHandler()
{
    CBusRecorder::installEach({BusGuids::mostrak, BusGuids::contacts});
    CHandlerFixture fixture;
    fixture.services.tray.setObject(m_tray.get());
    fixture.services.mainWindow.setObject(m_window.get());
    fixture.start();
    const QString ann = QStringLiteral("ann@x");

    // An invitation for call "c1" from ann shows the invitation box.
    fixture.handle(4961, CEventPayload::write(QStringLiteral("c1"), ann, 1, QString(), QString()));
    QVERIFY(AVMsgBox::isShowing());

    // The end of bob's call neither closes ann's invitation nor sends anything.
    fixture.handle(4345, CEventPayload::write(QStringLiteral("bob@x")));
    QVERIFY(AVMsgBox::isShowing());
    QVERIFY(CBusRecorder::journal().isEmpty());

    fixture.handle(4345, CEventPayload::write(ann));
    QVERIFY(!AVMsgBox::isShowing());
    QCOMPARE(CBusRecorder::idsOf(CBusRecorder::journal()), QList<int>{4747});
    // The answer carries the call id "c1" and the value 2.
    QCOMPARE(CBusRecorder::journal().first().payload, CEventPayload::write(QStringLiteral("c1"), 2));

    // Destroying the closed box first makes existing() null, so the repeated end finds no
    // invitation, builds none and sends nothing more.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    fixture.handle(4345, CEventPayload::write(ann));
    QVERIFY(!AVMsgBox::existing());
    QCOMPARE(CBusRecorder::journal().size(), 1);

    // A different invitation event with id "f1" and subject "Budget" shows the box again, through
    // the same handler.
    fixture.handle(4868, CEventPayload::write(QStringLiteral("f1"), ann, QStringLiteral("Budget"), QString(), 3));
    QVERIFY(AVMsgBox::isShowing());
    fixture.stop();
}

ORVANE_TEST_MAIN(TstTrayPopupWiring)
#include "tst_traypopupwiring.moc"
