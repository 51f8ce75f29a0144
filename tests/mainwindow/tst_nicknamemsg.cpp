/*
 * Tests for the nickname notice, which is one shared NicknameMsg widget: its set button, where it
 * sits in the screen's corner, its window flags and its retranslation. Every test reaches the same
 * instance through notice(), so its position carries from one test to the next, and cleanup()
 * closes it and clears the bus recorder after each test. cornerPosition checks the placement rule
 * itself, CToastCorner::position, against a table of free desktop areas, while
 * builtOnceInTheScreensCorner checks the live notice against the primary screen.
 */
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CToastCorner.h"
#include "DpiScale.h"
#include "NicknameMsg.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

namespace {

NicknameMsg *notice()
{
    return NicknameMsg::instance();
}

QLabel *nicknameLabel(const char *name)
{
    // Labels are found by object name, so renaming one in the form makes these lookups return
    // null.
    return notice()->findChild<QLabel *>(QLatin1String(name));
}

} // namespace

class TstNicknameMsg : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void setButtonAsksForTheProfileAndCloses();
    void cornerPosition_data();
    void cornerPosition();
    void builtOnceInTheScreensCorner();
    void languageChangeTranslatesTheTexts();
};

void TstNicknameMsg::initTestCase()
{
    // A factor of 1 lets the pixel sizes compared below, such as 280 by 178, stand as written.
    dpiSetFactor(1.0);
}

void TstNicknameMsg::cleanup()
{
    // Closing rather than deleting keeps the one instance, which builtOnceInTheScreensCorner
    // depends on for its placement check.
    notice()->close();
    CBusRecorder::reset();
}

// The notice closes at once; the contacts window plug-in gets the request
// later, from the event loop, without any payload.
void TstNicknameMsg::setButtonAsksForTheProfileAndCloses()
{
    // Captures what gets posted to the contacts window plug-in's id so the journal can be compared
    // afterwards.
    CBusRecorder::install(BusGuids::pellitview);
    notice()->show();

    // setBtn is a wrapper widget, so the click has to land on the QPushButton inside it.
    QTest::mouseClick(notice()->findChild<QWidget *>(QStringLiteral("setBtn"))->findChild<QPushButton *>(),
                      Qt::LeftButton);

    QVERIFY(!notice()->isVisible());
    QVERIFY(CBusRecorder::journal().isEmpty());
    CBusRecorder::deliverPosted();
    // Exactly one event is expected, message 4282 to that plug-in with an empty payload.
    QCOMPARE(describe(CBusRecorder::journal()), describe(ExpectedEvent{4282, BusGuids::pellitview, {}, true}));
}

void TstNicknameMsg::cornerPosition_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("position");

    const QSize screen(1280, 800);
    // With no task bar, x = 1280 − 280 = 1000 and y = 800 − 178 = 622.
    QTest::newRow("no task bar") << QRect(QPoint(0, 0), screen) << QPoint(1000, 622);
    // The bottom bar leaves 760 rows, so y = 760 − 178 = 582.
    QTest::newRow("task bar at the bottom") << QRect(0, 0, 1280, 760) << QPoint(1000, 582);
    // x = 60 + 1220 − 280 = 1000, the same as with no bar.
    QTest::newRow("task bar at the left") << QRect(60, 0, 1220, 800) << QPoint(1000, 622);
    QTest::newRow("task bar at the top") << QRect(0, 40, 1280, 760) << QPoint(1000, 622);
    // x = 1280 + 1920 − 280 = 2920 and y = 1040 − 178 = 862.
    QTest::newRow("second screen at the right") << QRect(1280, 0, 1920, 1040) << QPoint(2920, 862);
    // Negative origins work too: x = −1920 + 1920 − 280 = −280 and y = −200 + 1080 − 178 = 702.
    QTest::newRow("second screen at the left") << QRect(-1920, -200, 1920, 1080) << QPoint(-280, 702);
}

// Flush with the right and bottom edges of the area the desktop leaves
// free, wherever that area starts.
void TstNicknameMsg::cornerPosition()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, position);

    QCOMPARE(CToastCorner::position(available, QSize(280, 178)), position);
}

// Placed once: a notice moved away and shown again stays where it was left.
void TstNicknameMsg::builtOnceInTheScreensCorner()
{
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // The notice is already built and placed before it is ever shown, with its size fixed at 280
    // by 178.
    QCOMPARE(notice()->size(), QSize(280, 178));
    QCOMPARE(notice()->frameGeometry().bottomRight(), available.bottomRight());
    QVERIFY(notice()->windowFlags().testFlag(Qt::Tool));
    QVERIFY(notice()->windowFlags().testFlag(Qt::FramelessWindowHint));

    notice()->show();
    notice()->move(40, 30);
    notice()->close();
    notice()->show();
    QCOMPARE(notice()->pos(), QPoint(40, 30));
    QCOMPARE(NicknameMsg::instance(), notice());
}

void TstNicknameMsg::languageChangeTranslatesTheTexts()
{
    // Before any translator is installed, the label holds the form's own text.
    QCOMPARE(nicknameLabel("nameLabel")->text(), QStringLiteral("您还没有设置昵称！"));
    CTestTranslation english;
    QVERIFY(english.install(QStringLiteral("en")));
    // Flushes the posted LanguageChange so the widgets have retranslated before the checks run.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QCOMPARE(nicknameLabel("label3")->text(), QStringLiteral("Notice"));
    QCOMPARE(nicknameLabel("nameLabel")->text(), QStringLiteral("You have not set a nickname yet!"));
    QCOMPARE(nicknameLabel("label_4")->text(), QStringLiteral("(A nickname makes talking easier.)"));
    QCOMPARE(notice()->findChild<QPushButton *>(QStringLiteral("btnEx"))->text(), QStringLiteral("Set now"));
    // Removing the translator keeps English from leaking into later tests.
    english.remove();
}

ORVANE_TEST_MAIN(TstNicknameMsg)
#include "tst_nicknamemsg.moc"
