#include "CShellServices.h"
#include "CSysMessageShell.h"
#include "CTestRunner.h"
#include "SysMessage.h"

#include <QTextEdit>
#include <QtTest>

// The main window's system-message service is the tray's notice window: the
// window it makes shows the message, and goes with the object that holds it.
class TstSysMessageShell : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();
    void mainWindowGetsTheNoticeWindow();
};

void TstSysMessageShell::cleanup()
{
    CShellServices::instance().sysMessage.set({});
}

void TstSysMessageShell::mainWindowGetsTheNoticeWindow()
{
    CSysMessageShell::install();

    std::unique_ptr<SysMessageServices> service = CShellServices::instance().sysMessage.create();
    auto *shell = dynamic_cast<CSysMessageShell *>(service.get());
    QVERIFY(shell);
    QPointer<SysMessage> window = shell->window();
    QVERIFY(window && !window->isVisible());

    MessageData message;
    message.setContent(QStringLiteral("<i>Service restarts at noon</i>"));
    service->slot_showMessage(message);
    QVERIFY(window->isVisible());
    QCOMPARE(window->findChild<QTextEdit *>(QStringLiteral("textEdit"))->toPlainText(), message.getContent());

    service.reset();
    QVERIFY(!window);
}

ORVANE_TEST_MAIN(TstSysMessageShell)
#include "tst_sysmessageshell.moc"
