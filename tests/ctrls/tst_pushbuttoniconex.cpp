/*
 * Tests CPushButtonIconEx, a widget that wraps an inner QPushButton named pushButton. A left press
 * inside a selected button starts a 300 ms timer, and a single clicked signal follows when the
 * timer fires, however many presses land in the meantime. The look tests read back two colours:
 * the text colour from the inner button's style sheet and the centre pixel of the rendered glyph.
 * These are checked against a skin in which every colour differs, so each colour mode, hover,
 * checked and unselected state can be told apart. init installs that skin as global data before
 * each test, and cleanup removes it and resets the DPI factor.
 */
#include "CGlobalData.h"
#include "CPushButtonIconEx.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QDir>
#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

namespace {

// The icon font's glyph that fills its whole em box: its centre pixel shows
// the colour it was drawn in.
const QString FULL_SQUARE = QString(QChar(0xE628));

// Each colour the button reads, its own: 1 button text, 2 icon, 3 icon
// hover, 4 button background, 5 disabled text, 6 disabled icon.
SysUIData distinctSkin()
{
    // Starting from the default skin, so every colour not overridden here keeps its default value.
    SysUIData skin = CommonFun::getDefaultSysUIData();
    skin.setBtnTextColor(QStringLiteral("#010101"));
    skin.setIconColor(QStringLiteral("#020202"));
    skin.setIconSelectedColor(QStringLiteral("#030303"));
    skin.setBtnBgColor(QStringLiteral("#040404"));
    skin.setBtnDisabledTextColor(QStringLiteral("#050505"));
    skin.setIconBtnDisabledColor(QStringLiteral("#060606"));
    return skin;
}

// findChild searches all descendants and returns null when no QPushButton has that object name.
QPushButton *innerButton(CPushButtonIconEx &button)
{
    return button.findChild<QPushButton *>(QStringLiteral("pushButton"));
}

// The text colour of the plain look and the colour the glyph was drawn in.
struct Look
{
    QString text;
    QString glyph;
};

// The text colour is the 7 characters after the first "color:" in the inner sheet, so
// "color:#010101;..." gives "#010101". That search also matches inside "background-color:", so
// this relies on the text colour coming first. The glyph colour is the centre pixel of the icon
// rendered at iconSize(), for example pixel (10,10) of a 20×20 image, which FULL_SQUARE covers.
Look lookOf(CPushButtonIconEx &button)
{
    QPushButton *inner = innerButton(button);
    const QImage icon = inner->icon().pixmap(CPushButtonIconEx::iconSize()).toImage();
    const QString sheet = inner->styleSheet();
    const int start = sheet.indexOf(QStringLiteral("color:")) + 6;
    return { sheet.mid(start, 7), QColor(icon.pixel(icon.width() / 2, icon.height() / 2)).name() };
}

// A macro rather than a function because QCOMPARE returns from the enclosing function on failure,
// and that has to be the test itself. The do/while(false) makes it behave as one statement.
#define COMPARE_LOOK(button, textColour, glyphColour)                                                   \
    do {                                                                                                \
        const Look look = lookOf(button);                                                               \
        QCOMPARE(look.text, QStringLiteral(textColour));                                                \
        QCOMPARE(look.glyph, QStringLiteral(glyphColour));                                              \
    } while (false)

void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button, const QPoint &pos)
{
    // A release carries no held buttons; a press or double click holds the button it reports, as a
    // real QMouseEvent would.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button, held, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

void cross(QWidget *widget, QEvent::Type type)
{
    // A bare Enter or Leave event is delivered synchronously without moving the real cursor, so
    // hover code runs on demand.
    QEvent event(type);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TstPushButtonIconEx : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pressesAreDebounced();
    void pressesThatPassThrough_data();
    void pressesThatPassThrough();
    void doubleClickIsDebouncedToo();
    void restingLookOfEachColourMode();
    void crossingsAndTheCheckedLook();
    void unselectedLook();
    void setIconAndTextOfEachType();
    void iconSizeFollowsTheFactor();

private:
    CTestEnvironment m_env;
    CGlobalData m_data;
};

void TstPushButtonIconEx::initTestCase()
{
    // The temporary environment has to exist before the folders below are made inside it.
    QVERIFY(m_env.isValid());
    // The icon font is read relative to the program folder, which start-up
    // makes the current folder.
    const QString font = QFINDTESTDATA("../../resources/BaseConfig/orvaneimiconfont.ttf");
    QVERIFY(!font.isEmpty());
    const QString program = m_env.makeFolder(QStringLiteral("program/Resources/BaseConfig"));
    QVERIFY(QFile::copy(font, program + QStringLiteral("/orvaneimiconfont.ttf")));
    QVERIFY(QDir::setCurrent(m_env.rootPath() + QStringLiteral("/program")));
}

void TstPushButtonIconEx::init()
{
    m_data.setSysUIData(distinctSkin());
    // The button reads its colours through the global data, so this has to be in place before any
    // button is built; cleanup clears the pointer again.
    CommonFun::setGlobalData(&m_data);
}

void TstPushButtonIconEx::cleanup()
{
    CommonFun::setGlobalData(nullptr);
    dpiResetFactor();
}

void TstPushButtonIconEx::pressesAreDebounced()
{
    CPushButtonIconEx button;
    button.resize(100, 30);
    QPushButton *inner = innerButton(button);
    // Checkable, so the final isChecked check shows that no press ever toggled the inner button.
    inner->setCheckable(true);
    QSignalSpy clicked(&button, &CPushButtonIconEx::clicked);
    QSignalSpy innerClicked(inner, &QPushButton::clicked);

    sendMouse(inner, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    // The timer only exists once a press has been accepted; pressesThatPassThrough relies on its
    // absence.
    auto *timer = button.findChild<QTimer *>();
    QVERIFY(timer);
    QVERIFY(timer->isActive());
    QCOMPARE(timer->interval(), 300);
    QCOMPARE(clicked.count(), 0);
    // Released outside, pressed again before the timer fires: still one click.
    sendMouse(inner, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(500, 5));
    sendMouse(inner, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(6, 6));
    // The second press inside the 300 ms window is swallowed, so the inner button does not even go
    // down.
    QVERIFY(!inner->isDown());
    // wait() runs the event loop until clicked arrives (five seconds at most by default), which
    // lets the 300 ms timer fire.
    QVERIFY(clicked.wait());
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!timer->isActive());

    // After it fired, a press starts a new cycle.
    sendMouse(inner, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    QVERIFY(timer->isActive());
    QVERIFY(clicked.wait());
    QCOMPARE(clicked.count(), 2);
    // Every click came from the timer: the inner button's own clicked never fired and it stayed
    // unchecked.
    QCOMPARE(innerClicked.count(), 0);
    QVERIFY(!inner->isChecked());
}

void TstPushButtonIconEx::pressesThatPassThrough_data()
{
    QTest::addColumn<int>("mouseButton");
    QTest::addColumn<QPoint>("position");
    QTest::addColumn<bool>("selected");

    // Three presses that must not start the timer: a right button, a left press left of the widget
    // at x = -3, and a left press on an unselected button.
    QTest::newRow("right button") << int(Qt::RightButton) << QPoint(5, 5) << true;
    QTest::newRow("outside") << int(Qt::LeftButton) << QPoint(-3, 5) << true;
    QTest::newRow("not selected") << int(Qt::LeftButton) << QPoint(5, 5) << false;
}

void TstPushButtonIconEx::pressesThatPassThrough()
{
    QFETCH(int, mouseButton);
    QFETCH(QPoint, position);
    QFETCH(bool, selected);
    CPushButtonIconEx button;
    button.resize(100, 30);
    button.setSelected(selected);
    sendMouse(innerButton(button), QEvent::MouseButtonPress, Qt::MouseButton(mouseButton), position);
    // No QTimer child exists, so none of these presses began a debounce cycle.
    QVERIFY(!button.findChild<QTimer *>());
}

void TstPushButtonIconEx::doubleClickIsDebouncedToo()
{
    CPushButtonIconEx button;
    button.resize(100, 30);
    QPushButton *inner = innerButton(button);
    QSignalSpy clicked(&button, &CPushButtonIconEx::clicked);
    sendMouse(inner, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    sendMouse(inner, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    // The double-click event that follows a quick press and release is held off as well; only the
    // one timer-driven click arrives.
    sendMouse(inner, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(5, 5));
    QVERIFY(!inner->isDown());
    QVERIFY(clicked.wait());
    QCOMPARE(clicked.count(), 1);
}

void TstPushButtonIconEx::restingLookOfEachColourMode()
{
    CPushButtonIconEx button;
    button.setIconAndText(FULL_SQUARE, QStringLiteral("add"), 0);
    // Mode 1 draws both text and glyph in the button background colour #040404, while mode 2 uses
    // the text colour and the icon colour.
    button.setColorMode(1);
    COMPARE_LOOK(button, "#040404", "#040404");
    button.setColorMode(2);
    COMPARE_LOOK(button, "#010101", "#020202");
    button.setColorMode(1);
    // Going from mode 1 to mode 5 rests like mode 1, but after an Enter and a Leave both stay in
    // the hover colour #030303.
    button.setColorMode(5);
    COMPARE_LOOK(button, "#040404", "#040404");
    cross(innerButton(button), QEvent::Enter);
    cross(innerButton(button), QEvent::Leave);
    COMPARE_LOOK(button, "#030303", "#030303");
}

void TstPushButtonIconEx::crossingsAndTheCheckedLook()
{
    CPushButtonIconEx button;
    button.setIconAndText(FULL_SQUARE, QStringLiteral("add"), 0);
    // Hover draws both in the icon hover colour; leaving restores text #010101 and glyph #020202.
    cross(innerButton(button), QEvent::Enter);
    COMPARE_LOOK(button, "#030303", "#030303");
    cross(innerButton(button), QEvent::Leave);
    COMPARE_LOOK(button, "#010101", "#020202");

    // Not checkable: checking leaves the look.
    button.setChecked(true);
    COMPARE_LOOK(button, "#010101", "#020202");
    button.setChecked(false);
    // Once the button is checkable, checked shows the hover look, a Leave does not take it away,
    // and unchecking restores the plain look.
    button.setCheckable(true);
    button.setChecked(true);
    COMPARE_LOOK(button, "#030303", "#030303");
    cross(innerButton(button), QEvent::Leave);
    COMPARE_LOOK(button, "#030303", "#030303");
    button.setChecked(false);
    COMPARE_LOOK(button, "#010101", "#020202");
}

void TstPushButtonIconEx::unselectedLook()
{
    CPushButtonIconEx button;
    button.setIconAndText(FULL_SQUARE, QStringLiteral("add"), 0);
    // Unselected disables both the wrapper and the inner button and shows the disabled colours,
    // and an Enter does not switch to hover.
    button.setSelected(false);
    QVERIFY(!button.isEnabled());
    QVERIFY(!innerButton(button)->isEnabled());
    COMPARE_LOOK(button, "#050505", "#060606");
    cross(innerButton(button), QEvent::Enter);
    COMPARE_LOOK(button, "#050505", "#060606");
    button.setSelected(true);
    COMPARE_LOOK(button, "#010101", "#020202");

    // In colour mode 1 the unselected look stays the background colour for both text and glyph.
    button.setColorMode(1);
    button.setSelected(false);
    QVERIFY(!innerButton(button)->isEnabled());
    COMPARE_LOOK(button, "#040404", "#040404");
}

void TstPushButtonIconEx::setIconAndTextOfEachType()
{
    CPushButtonIconEx button;
    button.setColorMode(1);
    const QString sheetBefore = innerButton(button)->styleSheet();
    // Type 0 sets the text and glyph but leaves the inner sheet untouched, and draws the glyph in
    // #7c7c7c, which is none of the six colours set in distinctSkin.
    button.setIconAndText(FULL_SQUARE, QStringLiteral("add choice"), 0);
    QCOMPARE(button.text(), QStringLiteral("add choice"));
    QCOMPARE(innerButton(button)->styleSheet(), sheetBefore);
    QCOMPARE(lookOf(button).glyph, QStringLiteral("#7c7c7c"));

    // Type 1 rewrites the sheet with the skin's text colour, a fixed border and background and
    // left alignment, and draws the glyph in the icon colour.
    button.setIconAndText(FULL_SQUARE, QStringLiteral("add choice"), 1);
    QCOMPARE(innerButton(button)->styleSheet(),
             QStringLiteral("color:#010101;border:1px solid #e1e2e1;background-color:#ffffff;text-align:left;"));
    QCOMPARE(lookOf(button).glyph, QStringLiteral("#020202"));
}

void TstPushButtonIconEx::iconSizeFollowsTheFactor()
{
    // At factor 2 the inner icon is 40×40 and the font pixel size is 24. After the factor goes
    // back to 1, the static iconSize() returns 20×20, so it follows the factor in force when it is
    // called.
    dpiSetFactor(2.0);
    CPushButtonIconEx button;
    QCOMPARE(innerButton(button)->iconSize(), QSize(40, 40));
    QCOMPARE(innerButton(button)->font().pixelSize(), 24);
    dpiSetFactor(1.0);
    QCOMPARE(CPushButtonIconEx::iconSize(), QSize(20, 20));
}

ORVANE_TEST_MAIN(TstPushButtonIconEx)
#include "tst_pushbuttoniconex.moc"
