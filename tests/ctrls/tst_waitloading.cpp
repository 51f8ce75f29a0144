/*
 * Tests the CWaitLoading window, with a CGlobalData handed to CommonFun for the whole run and the
 * loading animation written as a small GIF into a program folder made current. It checks that the
 * cancel button, the close button and Escape each emit signal_cancel once, hide the window and
 * stop the animation. It also checks that a disabled close button leaves the window open, and that
 * form sizes and window flags scale at factors 1 and 2. The last test checks that texts set by the
 * owner survive a language change. cleanup resets the DPI factor after each test function, so one
 * row's factor doesn't leak into the next.
 */
#include "CBaseFormEx.h"
#include "CGlobalData.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CWaitLoading.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QDir>
#include <QLabel>
#include <QMovie>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// A two-frame, four-pixel animation.
const QByteArray WaitLoading_twoFrames = QByteArray(
    "\x47\x49\x46\x38\x39\x61\x04\x00\x04\x00\xf1\x00\x00\x00\x00\x00\xff\xff\xff\x78\x78\x78\x00\x00\x00\x21\xff"
    "\x0b\x4e\x45\x54\x53\x43\x41\x50\x45\x32\x2e\x30\x03\x01\x00\x00\x00\x21\xf9\x04\x09\x0a\x00\x00\x00\x2c\x00"
    "\x00\x00\x00\x04\x00\x04\x00\x00\x02\x05\x8c\x6f\xa0\xab\x05\x00\x21\xf9\x04\x09\x0a\x00\x00\x00\x2c\x00\x00"
    "\x00\x00\x04\x00\x04\x00\x00\x02\x05\x94\x6f\xa1\xab\x05\x00\x3b",
    97);

// Finds the label named lblLoading and returns its movie; the label is dereferenced directly, so
// the form must contain a QLabel of that name.
QMovie *animationOf(CWaitLoading &window)
{
    return window.findChild<QLabel *>(QStringLiteral("lblLoading"))->movie();
}

// The buttons are wrapped in container widgets: this finds the outer widget by object name, then
// the QPushButton named inner within it, which is what a click must reach.
QPushButton *innerButton(CWaitLoading &window, const char *outer, const char *inner)
{
    return window.findChild<QWidget *>(QLatin1String(outer))->findChild<QPushButton *>(QLatin1String(inner));
}

} // namespace

class TstWaitLoading : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void cleanup();

    void everyWayOutCancelsOnce_data();
    void everyWayOutCancelsOnce();
    void disabledCloseButtonDoesNothing();
    void formAtEveryDpi_data();
    void formAtEveryDpi();
    void ownerTextsSurviveALanguageChange();

private:
    // Provides the temporary folders and files; initTestCase fails at once if it could not be set
    // up.
    CTestEnvironment m_env;
    // Global data handed to CommonFun for the run; it lives as long as the test object.
    CGlobalData m_data;
    QString m_previousFolder;
};

void TstWaitLoading::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Set before any window is built; cleanupTestCase clears the pointer again, since m_data is
    // destroyed with the test object.
    CommonFun::setGlobalData(&m_data);
    // The animation is read from the program folder, the current one.
    m_previousFolder = QDir::currentPath();
    // The path is relative to the environment, not the current folder, so the file is written
    // before the program folder becomes current; an empty returned path fails here.
    QVERIFY(!m_env.writeFile(QStringLiteral("program/Resources/images/CommonCtrls/zelk_repair_loading.gif"),
                             WaitLoading_twoFrames)
                 .isEmpty());
    // The window reads Resources/images/CommonCtrls/zelk_repair_loading.gif relative to the
    // current folder, so it finds the file written above.
    QVERIFY(QDir::setCurrent(m_env.makeFolder(QStringLiteral("program"))));
}

void TstWaitLoading::cleanupTestCase()
{
    QDir::setCurrent(m_previousFolder);
    CommonFun::setGlobalData(nullptr);
}

void TstWaitLoading::cleanup()
{
    dpiResetFactor();
}

void TstWaitLoading::everyWayOutCancelsOnce_data()
{
    QTest::addColumn<QString>("way");
    QTest::newRow("cancel button") << QStringLiteral("cancel");
    QTest::newRow("close button") << QStringLiteral("close");
    QTest::newRow("escape") << QStringLiteral("escape");
}

void TstWaitLoading::everyWayOutCancelsOnce()
{
    QFETCH(QString, way);
    CWaitLoading window;
    QSignalSpy cancelled(&window, &CWaitLoading::signal_cancel);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    // The animation starts once the window is shown.
    QCOMPARE(animationOf(window)->state(), QMovie::Running);

    if (way == QLatin1String("cancel"))
        QTest::mouseClick(innerButton(window, "btnCancel", "btnEx"), Qt::LeftButton);
    else if (way == QLatin1String("close"))
        QTest::mouseClick(innerButton(window, "btnClose", "pushButton"), Qt::LeftButton);
    else
        QTest::keyClick(&window, Qt::Key_Escape);

    // Exactly one emission: a way out that emitted both on the click and again on closing would
    // fail here.
    QCOMPARE(cancelled.count(), 1);
    QVERIFY(!window.isVisible());
    // Shown again after a cancel, the picture stands still.
    QCOMPARE(animationOf(window)->state(), QMovie::NotRunning);
}

void TstWaitLoading::disabledCloseButtonDoesNothing()
{
    CWaitLoading window;
    QSignalSpy cancelled(&window, &CWaitLoading::signal_cancel);
    // Set before showing, so the click below reaches a close button that is already disabled.
    window.setCloseEnabled(false);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QTest::mouseClick(innerButton(window, "btnClose", "pushButton"), Qt::LeftButton);
    QCOMPARE(cancelled.count(), 0);
    QVERIFY(window.isVisible());
}

void TstWaitLoading::formAtEveryDpi_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
}

void TstWaitLoading::formAtEveryDpi()
{
    QFETCH(double, factor);
    dpiSetFactor(factor);
    // int() truncates; with factors 1 and 2 every product is whole, e.g. 285 at factor 2 gives
    // 570.
    const auto scaled = [factor](int value) { return int(value * factor); };
    CWaitLoading window;
    QCOMPARE(window.size(), QSize(scaled(285), scaled(130)));
    // Minimum and maximum height are equal, so the window's height is fixed at the scaled 130.
    QCOMPARE(window.minimumHeight(), scaled(130));
    QCOMPARE(window.maximumHeight(), scaled(130));
    QCOMPARE(window.findChild<QWidget *>(QStringLiteral("btnClose"))->maximumSize(), QSize(scaled(24), scaled(24)));
    QCOMPARE(window.findChild<QWidget *>(QStringLiteral("btnCancel"))->maximumSize(), QSize(scaled(68), scaled(25)));
    QCOMPARE(window.findChild<CBaseFormEx *>(QStringLiteral("mainWidget"))->titleHeight(), scaled(80));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblText"))->maximumHeight(), scaled(20));
    QVERIFY(window.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(window.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(window.testAttribute(Qt::WA_TranslucentBackground));
}

void TstWaitLoading::ownerTextsSurviveALanguageChange()
{
    CWaitLoading window;
    const QString formText = window.findChild<QLabel *>(QStringLiteral("lblText"))->text();
    QVERIFY(!formText.isEmpty());
    // The owner sets the title and heading; a language change retranslates the form, and these
    // texts must not be reset by it.
    window.setWindowTitleText(QStringLiteral("checkDatabase"));
    window.setTitle(QStringLiteral("Database"));
    // sendEvent delivers synchronously, so the texts can be read straight after.
    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(&window, &change);
    QCOMPARE(window.windowTitle(), QStringLiteral("checkDatabase"));
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblTitle"))->text(), QStringLiteral("Database"));
    // The text the owner left alone is the form's own.
    QCOMPARE(window.findChild<QLabel *>(QStringLiteral("lblText"))->text(), formText);
}

ORVANE_TEST_MAIN(TstWaitLoading)
#include "tst_waitloading.moc"
