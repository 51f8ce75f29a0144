#include "AndroidMsg.h"
#include "CGlobalData.h"
#include "CCallJournal.h"
#include "CHostServices.h"
#include "CTestRunner.h"
#include "CTrayPopupHooks.h"
#include "CTrayPopupWiring.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FakeMainWindow.h"
#include "FileMsgBox.h"

#include <QtTest>

#include <memory>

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

private:
    std::unique_ptr<CGlobalData> m_data;
    CCallJournal m_calls;
    std::unique_ptr<FakeMainWindow> m_window;
    CTrayPopupHooks m_hooks;
};

void TstTrayPopupWiring::init()
{
    dpiSetFactor(1.0);
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
    m_window = std::make_unique<FakeMainWindow>(m_calls);
    CHostServices::instance().mainWindow.setObject(m_window.get());
    m_hooks = CTrayPopupHooks();
    CTrayPopupWiring::connectAll(m_hooks);
}

void TstTrayPopupWiring::cleanup()
{
    if (FileMsgBox *box = FileMsgBox::existing())
        box->close();
    if (AndroidMsg *notice = AndroidMsg::existing())
        notice->close();
    CHostServices::instance().mainWindow.setObject(nullptr);
    m_window.reset();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

void TstTrayPopupWiring::wiresTheWindowsThatExist()
{
    QVERIFY(m_hooks.fileAdd);
    QVERIFY(m_hooks.fileClose);
    QVERIFY(m_hooks.otherTerminalLogin);
    QVERIFY(m_hooks.reminders);
}

void TstTrayPopupWiring::fileOfferShowsAndClosesTheFileBox()
{
    MessageData message;
    message.setMessageId(QStringLiteral("m1"));
    message.setShowKind(1);
    message.setFileName(QStringLiteral("plan.pdf"));
    message.setFromJid(QStringLiteral("ann@x"));

    m_hooks.fileAdd(QStringLiteral("ann@x"), message);
    QVERIFY(FileMsgBox::existing());
    QVERIFY(FileMsgBox::existing()->isVisible());

    m_hooks.fileClose(QStringLiteral("ann@x"));
    QVERIFY(!FileMsgBox::existing() || !FileMsgBox::existing()->isVisible());
}

void TstTrayPopupWiring::mobileLoginShowsTheNotice()
{
    m_hooks.otherTerminalLogin(true);
    QVERIFY(AndroidMsg::existing());
    QVERIFY(AndroidMsg::existing()->isVisible());
}

ORVANE_TEST_MAIN(TstTrayPopupWiring)
#include "tst_traypopupwiring.moc"
