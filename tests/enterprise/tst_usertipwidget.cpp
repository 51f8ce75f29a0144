/*
 * Checks the tip box shown when a registration fails. tipTypes sets each tip type number and
 * compares the tip label, the affirm button text, the fixed 290x160 size, application modality and
 * title; no translation is installed there, so the raw keys are expected. A second test shows the
 * box, triggers one of the two buttons and waits for the box to be deleted. The last test installs
 * English, keeps a screenshot and checks that no text is left as a raw key. init pins the DPI
 * factor at 1.0 and cleanup resets it, so the sizes compare as unscaled pixels.
 */
#include "CIconButtonEx.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestTranslation.h"
#include "DpiScale.h"
#include "PushButtonEx.h"
#include "UserTipWidget.h"

#include <QDir>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QtTest>

// The tip box of a failed registration: its three kinds, and that either
// button closes and deletes it.
class TstUserTipWidget : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void tipTypes_data();
    void tipTypes();
    void eitherButtonClosesAndDeletesTheBox_data();
    void eitherButtonClosesAndDeletesTheBox();
    void textsAreTranslated();
};

void TstUserTipWidget::init()
{
    // Without the fixed factor, the QSize(290, 160) comparison would depend on the screen's
    // scaling.
    dpiSetFactor(1.0);
    // Makes relative paths resolve against the folder of the test binary.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

void TstUserTipWidget::cleanup()
{
    dpiResetFactor();
}

void TstUserTipWidget::tipTypes_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("button");
    QTest::newRow("network") << 0 << "currentNetCannotUsed" << "sure";
    QTest::newRow("name taken") << 1 << "enterpriseNameHasRegistered" << "sure";
    QTest::newRow("short name taken") << 2 << "enterpriseForShortHasRegistered" << "sure";
    // Type numbers outside 0 to 2, negative ones included, leave both the tip and the button text
    // empty.
    QTest::newRow("no such type") << 5 << "" << "";
    QTest::newRow("below the types") << -1 << "" << "";
}

void TstUserTipWidget::tipTypes()
{
    QFETCH(int, type);
    QFETCH(QString, tip);
    QFETCH(QString, button);
    UserTipWidget box;
    box.setTipType(type);
    QCOMPARE(box.form().lblTip->text(), tip);
    // The affirm control holds a QPushButton child, and the text is read from that child.
    QCOMPARE(box.form().btnAffirm->findChild<QPushButton *>()->text(), button);
    QCOMPARE(box.size(), QSize(290, 160));
    // Equal minimum and maximum sizes mean the box cannot be resized.
    QCOMPARE(box.minimumSize(), box.maximumSize());
    QCOMPARE(box.windowModality(), Qt::ApplicationModal);
    QCOMPARE(box.form().lblTitle->text(), QStringLiteral("plimsaTip"));
}

void TstUserTipWidget::eitherButtonClosesAndDeletesTheBox_data()
{
    QTest::addColumn<bool>("affirm");
    QTest::newRow("OK") << true;
    QTest::newRow("close") << false;
}

void TstUserTipWidget::eitherButtonClosesAndDeletesTheBox()
{
    QFETCH(bool, affirm);
    // QPointer becomes null once the widget is deleted, which is how the final check sees the
    // deletion.
    QPointer<UserTipWidget> box = new UserTipWidget;
    box->setTipType(1);
    box->showNormal();
    QVERIFY(QTest::qWaitForWindowExposed(box));

    // OK is pressed with a real mouse click, while close emits its clicked signal directly.
    if (affirm)
        QTest::mouseClick(box->form().btnAffirm->findChild<QPushButton *>(), Qt::LeftButton);
    else
        box->form().btnClose->clicked();

    // Polls for up to 2000 ms because the deletion can happen later, through the event loop, after
    // the click returns.
    QTRY_VERIFY2_WITH_TIMEOUT(!box, "the closed tip box was not deleted", 2000);
}

void TstUserTipWidget::textsAreTranslated()
{
    CTestTranslation english;
    QVERIFY(english.install(QStringLiteral("en")));
    UserTipWidget box;
    box.setTipType(2);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    QVERIFY(keepTestShot(&box, QStringLiteral("usertipwidget-en")));
    // Each of the three texts must be non-empty and must differ from its untranslated key;
    // "Registered" catches the keys of tip types 1 and 2.
    for (const QString &text : {box.form().lblTip->text(), box.form().lblTitle->text(),
                                box.form().btnAffirm->findChild<QPushButton *>()->text()}) {
        QVERIFY(!text.isEmpty());
        QVERIFY2(!text.contains(QLatin1String("Registered")) && text != QLatin1String("plimsaTip")
                     && text != QLatin1String("sure"),
                 qPrintable(text));
    }
    // The tip fits its box.
    QVERIFY(box.form().lblTip->sizeHint().width() <= box.form().tipWidget->width());
}

ORVANE_TEST_MAIN(TstUserTipWidget)
#include "tst_usertipwidget.moc"
