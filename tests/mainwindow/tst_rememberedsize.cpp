/*
 * Checks which size CRememberedSize::toStore keeps for the next run, given the window's current
 * size and the form's rectangle, at device pixel factors 1 and 2.
 */
#include "CRememberedSize.h"
#include "CTestRunner.h"
#include "DpiScale.h"

#include <QtTest>

// The size stored for the next run is the window's, unscaled; a window
// shrunk to nothing stores a usable size instead.
class TstRememberedSize : public QObject
{
    Q_OBJECT

private slots:
    // Every row sets its own factor; resetting after each row keeps it from leaking into the next
    // row or test.
    void cleanup() { dpiResetFactor(); }
    void sizeToStore_data();
    void sizeToStore();
};

void TstRememberedSize::sizeToStore_data()
{
    QTest::addColumn<int>("factor");
    QTest::addColumn<QSize>("window");
    QTest::addColumn<QSize>("stored");

    const QSize normal(900, 640);
    for (int factor : {1, 2}) {
        const auto row = [factor](const char *name, const QSize &window, const QSize &stored) {
            // Only the window size is scaled: at factor 2, a 1000x700 window is passed as
            // 2000x1400 and still expects 1000x700 stored.
            QTest::addRow("%s at %d", name, factor) << factor << window * factor << stored;
        };
        row("as it is", {1000, 700}, {1000, 700});
        row("one pixel wide: the form's size", {1, 700}, {880, 610});
        row("one pixel high: the form's size", {1000, 1}, {880, 610});
        row("below five pixels: the normal size", {1000, 4}, normal);
        row("five pixels: as it is", {5, 700}, {5, 700});
    }
}

void TstRememberedSize::sizeToStore()
{
    QFETCH(int, factor);
    QFETCH(QSize, window);
    QFETCH(QSize, stored);
    dpiSetFactor(factor);

    QCOMPARE(CRememberedSize::toStore(window, QRect(QPoint(10, 10), QSize(900, 640) * factor)), stored);
}

ORVANE_TEST_GUILESS_MAIN(TstRememberedSize)
#include "tst_rememberedsize.moc"
