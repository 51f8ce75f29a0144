/*
 * Tests NoticeWidget, a tool window that shows a text for a set number of seconds. It checks that
 * zero seconds hides the notice on the next event loop pass, that showing asks not to take
 * activation, that it is a window of its own even when given an owner, and that it can be shown
 * again. It also checks that its size and label sheet scale with the DPI factor. setNotice returns
 * the widget itself, so showNotice can be chained after it.
 */
#include "CTestRunner.h"
#include "DpiScale.h"
#include "NoticeWidget.h"

#include <QApplication>
#include <QLabel>
#include <QWindow>
#include <QtTest>

class TstNoticeWidget : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void zeroSecondsClosesAtTheNextPass();
    void showingAsksNotToBeActivated();
    void isAWindowOfItsOwnAndCanBeShownAgain();
    void formAtEveryDpi_data();
    void formAtEveryDpi();
};

void TstNoticeWidget::cleanup()
{
    dpiResetFactor();
}

void TstNoticeWidget::zeroSecondsClosesAtTheNextPass()
{
    NoticeWidget notice;
    // setNotice returns the same widget.
    QCOMPARE(notice.setNotice(QStringLiteral("deleted"), 0), &notice);
    notice.showNotice();
    QVERIFY(notice.isVisible());
    // QTRY_VERIFY keeps running the event loop until the notice hides or the wait times out.
    QTRY_VERIFY(!notice.isVisible());
}

void TstNoticeWidget::showingAsksNotToBeActivated()
{
    // The offscreen platform activates every window it shows, so the request
    // that the desktop's window manager honours is what can be checked here.
    NoticeWidget notice;
    notice.setNotice(QStringLiteral("deleted"), 60)->showNotice();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    // The request is a property on the native window, read from windowHandle().
    QVERIFY(notice.windowHandle()->property("_q_showWithoutActivating").toBool());
    QVERIFY(notice.windowFlags().testFlag(Qt::Tool));
}

void TstNoticeWidget::isAWindowOfItsOwnAndCanBeShownAgain()
{
    QWidget owner;
    NoticeWidget notice(&owner);
    // Although an owner widget is passed in, the notice has no parent widget and is a window of
    // its own.
    QVERIFY(notice.isWindow());
    QCOMPARE(notice.parentWidget(), nullptr);

    notice.setNotice(QStringLiteral("first"), 0)->showNotice();
    QTRY_VERIFY(!notice.isVisible());
    // After hiding, the same notice takes a new text and a new time and shows again.
    notice.setNotice(QStringLiteral("second"), 60)->showNotice();
    QVERIFY(notice.isVisible());
    QCOMPARE(notice.noticeText(), QStringLiteral("second"));
    // Calling the timeout slot directly hides the notice just as the timer would.
    notice.slot_showTimeout();
    QVERIFY(!notice.isVisible());
}

void TstNoticeWidget::formAtEveryDpi_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("labelSheet");
    // Factor 2 doubles each number in the label sheet: the radius and font from 12 to 24, the side
    // padding from 10 to 20.
    QTest::newRow("1") << 1.0
                       << "QLabel{background-color:#e0e0e0;border-radius:12px;color:#000000;font:12px 'Microsoft YaHei';padding:0px 10px;}";
    QTest::newRow("2") << 2.0
                       << "QLabel{background-color:#e0e0e0;border-radius:24px;color:#000000;font:24px 'Microsoft YaHei';padding:0px 20px;}";
}

void TstNoticeWidget::formAtEveryDpi()
{
    QFETCH(double, factor);
    QFETCH(QString, labelSheet);
    dpiSetFactor(factor);
    NoticeWidget notice;
    // The maximum height is 24 scaled by the factor, so 48 at factor 2.
    QCOMPARE(notice.maximumHeight(), int(24 * factor));
    QCOMPARE(notice.findChild<QLabel *>(QStringLiteral("noticeLabel"))->styleSheet(), labelSheet);
    // A text wider than the form's 92 pixels widens the notice.
    notice.setNotice(QStringLiteral("A notice far longer than the form's own width"), 60)->showNotice();
    QVERIFY(QTest::qWaitForWindowExposed(&notice));
    auto *label = notice.findChild<QLabel *>(QStringLiteral("noticeLabel"));
    // The label is at least as wide as its text plus the left and right padding: 20 extra pixels
    // at factor 1, 40 at factor 2.
    QVERIFY(label->width() >= label->fontMetrics().horizontalAdvance(label->text()) + int(20 * factor));
}

ORVANE_TEST_MAIN(TstNoticeWidget)
#include "tst_noticewidget.moc"
