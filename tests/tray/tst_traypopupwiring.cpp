#include "AndroidMsg.h"
#include "BiuMsgBox.h"
#include "CGlobalData.h"
#include "CCallJournal.h"
#include "CHostServices.h"
#include "CTestRunner.h"
#include "CTrayIconBackend.h"
#include "CTrayPopupHooks.h"
#include "CTrayPopupWiring.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FakeMainWindow.h"
#include "FileMsgBox.h"
#include "SmallMsgBox.h"
#include "SystemTrayManager.h"

#include <QApplication>
#include <QtTest>

#include <memory>

namespace {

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

private:
    std::unique_ptr<CGlobalData> m_data;
    CCallJournal m_calls;
    std::unique_ptr<FakeMainWindow> m_window;
    std::unique_ptr<SystemTrayManager> m_tray;
};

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
    SmallMsgBox::instance()->removeAll();
    for (BiuMsgBox *toast : urgentToasts())
        toast->close();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_tray.reset();
    CHostServices::instance().mainWindow.setObject(nullptr);
    m_window.reset();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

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
}

void TstTrayPopupWiring::fileOfferShowsAndClosesTheFileBox()
{
    MessageData message;
    message.setMessageId(QStringLiteral("m1"));
    message.setShowKind(1);
    message.setFileName(QStringLiteral("plan.pdf"));
    message.setFromJid(QStringLiteral("ann@x"));

    m_tray->popups().fileAdd(QStringLiteral("ann@x"), message);
    QVERIFY(FileMsgBox::existing());
    QVERIFY(FileMsgBox::existing()->isVisible());

    m_tray->popups().fileClose(QStringLiteral("ann@x"));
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

    m_tray->showUrgentMessage(message);
    m_tray->showUrgentMessage(message);
    m_tray->showUrgentReply(reply);

    const QList<BiuMsgBox *> toasts = urgentToasts();
    QCOMPARE(toasts.size(), 3);
    int replies = 0;
    for (BiuMsgBox *toast : toasts) {
        QVERIFY(toast->isVisible());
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
    m_tray->addUnreadMessage(QStringLiteral("bob@x"), message);
    QVERIFY(m_tray->hasUnreadMessage());
    QCOMPARE(SmallMsgBox::instance()->conversationCount(), 1);

    emit SmallMsgBox::instance()->signal_openChat(QStringLiteral("bob@x"), false);

    QVERIFY(m_calls.lines.contains(QStringLiteral("openChatDialog bob@x false")));
    QVERIFY(!m_tray->hasUnreadMessage());
}

ORVANE_TEST_MAIN(TstTrayPopupWiring)
#include "tst_traypopupwiring.moc"
