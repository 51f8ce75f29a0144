/*
 * Tests for EnterpriseAgreement, the window that shows the service agreement. Each test runs at a
 * DPI factor of 1 with the current folder set to the program's folder, and cleanup resets the
 * factor. Windows made with new are watched through QPointer to confirm they delete themselves
 * after closing. signal_return must come only from the Back and Close buttons, and only once the
 * window is no longer visible.
 */
#include "CIconButtonEx.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestTranslation.h"
#include "DpiScale.h"
#include "EnterpriseAgreement.h"
#include "PushButtonEx.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTextEdit>
#include <QtTest>

// The service agreement's window: what it shows, and that only its two
// buttons send the sign-up window back, after the window has closed.
class TstEnterpriseAgreement : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void showsTheAgreementModallyOnTop();
    void buttonsCloseThenReturn_data();
    void buttonsCloseThenReturn();
    void otherClosingReturnsNothing();
    void scrollBarStyleFollowsThePointer();
};

void TstEnterpriseAgreement::init()
{
    // A fixed factor keeps the 525 x 510 size checked below independent of the screen.
    dpiSetFactor(1.0);
    // Relative paths then resolve against the program's folder.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

void TstEnterpriseAgreement::cleanup()
{
    dpiResetFactor();
}

void TstEnterpriseAgreement::showsTheAgreementModallyOnTop()
{
    // Installs the English translation for this test; the check below that the text has no 企业
    // shows the document follows the installed language.
    CTestTranslation english;
    QVERIFY(english.install(QStringLiteral("en")));
    EnterpriseAgreement window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(keepTestShot(&window, QStringLiteral("enterpriseagreement-en")));

    QCOMPARE(window.size(), QSize(525, 510));
    QCOMPARE(window.windowModality(), Qt::ApplicationModal);
    QVERIFY(window.windowFlags() & Qt::WindowStaysOnTopHint);
    QVERIFY(window.form().agreementTextEdit->isReadOnly());
    // A document with more than a line, in the language installed.
    const QString text = window.form().agreementTextEdit->toPlainText();
    QVERIFY2(text.size() > 200, qPrintable(text));
    QVERIFY(!text.contains(QStringLiteral("企业")));
    // The title is translated, not left as its key.
    QVERIFY(window.form().lblTitle->text() != QLatin1String("plimsaTermsOfService"));
    // The title keeps its 14 pixels whatever the screen.
    QVERIFY(window.form().lblTitle->styleSheet().contains(QLatin1String("font-size: 14px")));
}

void TstEnterpriseAgreement::buttonsCloseThenReturn_data()
{
    QTest::addColumn<bool>("back");
    QTest::newRow("return") << true;
    QTest::newRow("close") << false;
}

void TstEnterpriseAgreement::buttonsCloseThenReturn()
{
    QFETCH(bool, back);
    // Made with new and watched through QPointer, because the window is expected to delete itself
    // once closed; the pointer turns null when it does.
    QPointer<EnterpriseAgreement> window = new EnterpriseAgreement;
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QStringList order;
    connect(window, &EnterpriseAgreement::signal_return, this,
            [&order, window] { order << (window && window->isVisible() ? "return while shown" : "return"); });

    if (back)
        QTest::mouseClick(window->form().btnBack->findChild<QPushButton *>(), Qt::LeftButton);
    else
        window->form().btnClose->clicked();

    QCOMPARE(order, QStringList{"return"});
    // Deletion can come later through the event loop, so it is polled for up to 2 s.
    QTRY_VERIFY2_WITH_TIMEOUT(!window, "the closed agreement was not deleted", 2000);
}

void TstEnterpriseAgreement::otherClosingReturnsNothing()
{
    QPointer<EnterpriseAgreement> window = new EnterpriseAgreement;
    QSignalSpy returned(window.data(), &EnterpriseAgreement::signal_return);
    window->show();
    // A close that does not come from either button still deletes the window, but must emit
    // nothing.
    window->close();
    QTRY_VERIFY2_WITH_TIMEOUT(!window, "the closed agreement was not deleted", 2000);
    QVERIFY(returned.isEmpty());
}

void TstEnterpriseAgreement::scrollBarStyleFollowsThePointer()
{
    // At factor 2, entering puts the hover colours and a 12px width into the text edit's style
    // sheet, and leaving removes any :hover rule and leaves no '%' in the sheet.
    dpiSetFactor(2.0);
    EnterpriseAgreement window;
    QTextEdit *text = window.form().agreementTextEdit;
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(text, &enter);
    QVERIFY(text->styleSheet().contains(QLatin1String("#999999")));
    QVERIFY(text->styleSheet().contains(QLatin1String("#7c7c7c")));
    QVERIFY(text->styleSheet().contains(QLatin1String("width: 12px")));

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(text, &leave);
    QVERIFY(!text->styleSheet().contains(QLatin1String(":hover")));
    QVERIFY(!text->styleSheet().contains(QLatin1String("%")));
}

ORVANE_TEST_MAIN(TstEnterpriseAgreement)
#include "tst_enterpriseagreement.moc"
