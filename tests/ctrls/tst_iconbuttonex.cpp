/*
 * Drives CIconButtonEx through setIconInfo, setChecked, updateIcon, the enable calls, Enter/Leave
 * crossings and synthetic mouse events. It compares the style sheets left on the inner QPushButton
 * named pushButton and on the QWidget named widgetBG against sheets rebuilt by the helpers here.
 * init installs a skin whose six button colours are all distinct, so each expected sheet shows
 * which skin colour the button read. cleanup clears the global data pointer and the DPI factor, so
 * no test leaks them into the next. Click tests weigh the wrapper's clicked signal against the
 * inner button's own.
 */
#include "CGlobalData.h"
#include "CIconButtonEx.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QMouseEvent>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Every colour the button reads, each its own, so a sheet names the getter
// it came from: 1 resting glyph, 2 icon hover, 3 title-button glyph,
// 4 title-button frame, 5 close frame, 6 disabled glyph.
SysUIData distinctSkin()
{
    SysUIData skin = CommonFun::getDefaultSysUIData();
    skin.setIconColor(QStringLiteral("#010101"));
    skin.setIconSelectedColor(QStringLiteral("#020202"));
    skin.setIconBtnColor(QStringLiteral("#030303"));
    skin.setIconBtnLabelColor(QStringLiteral("#040404"));
    skin.setIconBtnUncheckedColor(QStringLiteral("#050505"));
    skin.setIconBtnDisabledColor(QStringLiteral("#060606"));
    return skin;
}

// Comparisons are exact string matches, so each helper rebuilds the sheet text character for
// character. glyphHover adds the hover rule that follows the resting rule for types that have one.
QString glyph(const QString &colour)
{
    return QStringLiteral("QPushButton{color: %1;background:transparent;}").arg(colour);
}

QString glyphHover(const QString &colour)
{
    return QStringLiteral("QPushButton::hover{color: %1;background:transparent;}").arg(colour);
}

// The frame takes its colour as a decimal triple plus alpha. For example, #050505 becomes 5,5,5
// and #33af56 becomes 51,175,86. Alpha 0 keeps the frame transparent until the hover rule paints
// it.
QString frame(const QString &rgb, int alpha)
{
    return QStringLiteral("QWidget{border-radius:2px;background-color:rgba(%1,%2);}").arg(rgb).arg(alpha);
}

QString frameHover(const QString &colour)
{
    return QStringLiteral("QWidget::hover{background-color: %1;}").arg(colour);
}

const QString CLOSE_GLYPH = QString(QChar(0xE62C));

// The buttons mask is NoButton on release because the button is no longer held. On press and
// double click it matches the button. The global position is mapped from the widget-local point.
void sendMouse(QWidget *target, QEvent::Type type, Qt::MouseButton button, const QPoint &pos)
{
    QMouseEvent event(type, pos, target->mapToGlobal(pos), button,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : button, Qt::NoModifier);
    QCoreApplication::sendEvent(target, &event);
}

// Delivers a bare Enter or Leave straight to the button so a crossing can be triggered without a
// shown window or real pointer.
void cross(QWidget *widget, QEvent::Type type)
{
    QEvent event(type);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TstIconButtonEx : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void styleOfEachType_data();
    void styleOfEachType();
    void greenThemeCloseButton();
    void checkedLook_data();
    void checkedLook();
    void notCheckableIgnoresSetChecked();
    void glyphFontAndText();
    void updateIconKeepsOrReplacesTheColour();
    void crossingBeforeSetIconInfoStylesAsTypeZero();
    void crossingRereadsTheSkin();
    void setDisabledAndSetEnabledAtTheNextCrossing();
    void setEnabledIgnoresTheType();
    void clicks_data();
    void clicks();
    void doubleClickLeavesTheButtonUp();

private:
    // Skin holder installed as the global data in init. It lives as long as the test object, so
    // the pointer handed to CommonFun stays valid until cleanup replaces it with nullptr.
    CGlobalData m_data;
};

void TstIconButtonEx::init()
{
    m_data.setSysUIData(distinctSkin());
    CommonFun::setGlobalData(&m_data);
}

void TstIconButtonEx::cleanup()
{
    // Both resets run after every test function. Without them, a test that sets factor 2.0 or
    // replaces the skin would change the expected sizes and colours of the next one.
    CommonFun::setGlobalData(nullptr);
    dpiResetFactor();
}

void TstIconButtonEx::styleOfEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("whiteIcon");
    QTest::addColumn<bool>("checked");
    QTest::addColumn<QString>("buttonSheet");
    QTest::addColumn<QString>("frameSheet");

    const QString white = QStringLiteral("#ffffff");
    const QString resting = QStringLiteral("#010101");
    const QString hover = QStringLiteral("#020202");
    // Type 0 unchecked shows the resting colour with the icon-hover colour on hover. Checked, it
    // shows the hover colour alone with no hover rule. Types 0 and 1 leave the frame sheet empty.
    QTest::newRow("0") << 0 << false << false << glyph(resting) + glyphHover(hover) << QString();
    QTest::newRow("0 checked") << 0 << false << true << glyph(hover) << QString();
    QTest::newRow("1 checked") << 1 << false << true << glyph(hover) << QString();
    // Type 2 hovers in the title-button glyph colour #030303. Its frame is transparent #050505
    // (5,5,5 at alpha 0) and hovers in the title-button frame colour #040404.
    QTest::newRow("2") << 2 << false << false << glyph(resting) + glyphHover(QStringLiteral("#030303"))
                       << frame(QStringLiteral("5,5,5"), 0) + frameHover(QStringLiteral("#040404"));
    // With whiteIcon, type 2 stops reading the skin: the glyph is white in both states and the
    // frame uses fixed green values, 51,175,86 resting and #33af56 on hover.
    QTest::newRow("2 white") << 2 << true << false << glyph(white) + glyphHover(white)
                             << frame(QStringLiteral("51,175,86"), 0) + frameHover(QStringLiteral("#33af56"));
    // Type 3 hovers to white and its frame hovers in the close frame colour #050505. whiteIcon
    // only whitens the resting glyph and leaves the frame as it is.
    QTest::newRow("3") << 3 << false << false << glyph(resting) + glyphHover(white)
                       << frame(QStringLiteral("5,5,5"), 0) + frameHover(QStringLiteral("#050505"));
    QTest::newRow("3 white") << 3 << true << false << glyph(white) + glyphHover(white)
                             << frame(QStringLiteral("5,5,5"), 0) + frameHover(QStringLiteral("#050505"));
    // Type 4 has a resting rule only, and being checked does not change it.
    QTest::newRow("4") << 4 << false << false << glyph(resting) << QString();
    QTest::newRow("4 checked") << 4 << false << true << glyph(resting) << QString();
    // Types outside 0 to 4, such as 7 or -1, get the unchecked type-0 look. The checked flag is
    // ignored for them.
    QTest::newRow("outside 0-4") << 7 << false << false << glyph(resting) + glyphHover(hover) << QString();
    QTest::newRow("outside 0-4, checked") << -1 << false << true << glyph(resting) + glyphHover(hover)
                                          << QString();
}

void TstIconButtonEx::styleOfEachType()
{
    QFETCH(int, type);
    QFETCH(bool, whiteIcon);
    QFETCH(bool, checked);
    QFETCH(QString, buttonSheet);
    QFETCH(QString, frameSheet);
    CIconButtonEx button;
    // setIconInfo runs last, so the compared sheets are the ones it leaves with the checked and
    // white flags already in place.
    button.setChecked(checked);
    button.setWhiteIcon(whiteIcon);
    button.setIconInfo(CLOSE_GLYPH, 8, type);
    QCOMPARE(button.findChild<QPushButton *>(QStringLiteral("pushButton"))->styleSheet(), buttonSheet);
    QCOMPARE(button.findChild<QWidget *>(QStringLiteral("widgetBG"))->styleSheet(), frameSheet);
}

void TstIconButtonEx::greenThemeCloseButton()
{
    // Swaps the distinct skin for the default one to check the concrete colours a type-3 button
    // gets from it.
    m_data.setSysUIData(CommonFun::getDefaultSysUIData());
    CIconButtonEx button;
    button.setIconInfo(CLOSE_GLYPH, 8, 3);
    QCOMPARE(button.findChild<QPushButton *>(QStringLiteral("pushButton"))->styleSheet(),
             glyph(QStringLiteral("#7c7c7c")) + glyphHover(QStringLiteral("#ffffff")));
    // 230,81,61 and #e6513d are the same colour, once as a transparent rgba triple and once as the
    // hover fill.
    QCOMPARE(button.findChild<QWidget *>(QStringLiteral("widgetBG"))->styleSheet(),
             frame(QStringLiteral("230,81,61"), 0) + frameHover(QStringLiteral("#e6513d")));
}

void TstIconButtonEx::checkedLook_data()
{
    QTest::addColumn<bool>("checkedBackground");
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("buttonSheet");
    QTest::addColumn<QString>("frameSheet");

    const QString hover = QStringLiteral("#020202");
    const QString unchanged = QStringLiteral("unchanged");
    // With the checked background on, being checked paints the frame fully opaque (alpha 255).
    // Unchecking returns it to the transparent 5,5,5 sheet.
    QTest::newRow("background, on") << true << true << glyph(hover) << frame(QStringLiteral("252,164,152"), 255);
    QTest::newRow("background, off") << true << false << glyph(QStringLiteral("#010101")) + glyphHover(hover)
                                     << frame(QStringLiteral("5,5,5"), 0);
    QTest::newRow("plain, on") << false << true << glyph(hover) << unchanged;
    QTest::newRow("plain, off") << false << false << glyph(QStringLiteral("#010101")) + glyphHover(hover)
                                << unchanged;
}

void TstIconButtonEx::checkedLook()
{
    QFETCH(bool, checkedBackground);
    QFETCH(bool, on);
    QFETCH(QString, buttonSheet);
    QFETCH(QString, frameSheet);
    CIconButtonEx button;
    auto *frameWidget = button.findChild<QWidget *>(QStringLiteral("widgetBG"));
    // A sentinel sheet set before setChecked shows whether the checked look touches the frame at
    // all. Without a checked background it must still read "unchanged".
    frameWidget->setStyleSheet(QStringLiteral("unchanged"));
    button.setCheckedBackground(checkedBackground);
    button.setChecked(on);
    QCOMPARE(button.isChecked(), on);
    QCOMPARE(button.findChild<QPushButton *>(QStringLiteral("pushButton"))->styleSheet(), buttonSheet);
    QCOMPARE(frameWidget->styleSheet(), frameSheet);
}

void TstIconButtonEx::notCheckableIgnoresSetChecked()
{
    CIconButtonEx button;
    auto *inner = button.findChild<QPushButton *>(QStringLiteral("pushButton"));
    // The inner button is made checkable directly, so only the wrapper's own checkable flag can
    // block setChecked.
    inner->setCheckable(true);
    button.setIconInfo(CLOSE_GLYPH, 8, 0);
    const QString before = inner->styleSheet();
    button.setCheckable(false);
    button.setChecked(true);
    QVERIFY(!inner->isChecked());
    QVERIFY(!button.isChecked());
    QCOMPARE(inner->styleSheet(), before);
    // The member stayed unchecked: checkable again, the button still is not.
    button.setCheckable(true);
    QVERIFY(!button.isChecked());
}

void TstIconButtonEx::glyphFontAndText()
{
    // At DPI factor 2.0 the size 8 passed to setIconInfo becomes a 16 pixel font in the icon font
    // family.
    dpiSetFactor(2.0);
    CIconButtonEx button;
    button.setIconInfo(CLOSE_GLYPH, 8, 3);
    auto *inner = button.findChild<QPushButton *>(QStringLiteral("pushButton"));
    QCOMPARE(inner->text(), CLOSE_GLYPH);
    QCOMPARE(inner->font().pixelSize(), 16);
    QCOMPARE(inner->font().family(), CommonFun::getIconFont().family());
    QCOMPARE(button.iconType(), 3);
}

void TstIconButtonEx::updateIconKeepsOrReplacesTheColour()
{
    CIconButtonEx button;
    auto *inner = button.findChild<QPushButton *>(QStringLiteral("pushButton"));
    button.setIconInfo(CLOSE_GLYPH, 8, 4);
    // For type 4, an empty colour keeps the current resting colour #010101. A non-empty one
    // replaces it in the resting rule.
    button.updateIcon(QString());
    QCOMPARE(inner->styleSheet(), glyph(QStringLiteral("#010101")));
    button.updateIcon(QStringLiteral("#abcdef"));
    QCOMPARE(inner->styleSheet(), glyph(QStringLiteral("#abcdef")));
    // The new colour stays the resting colour for later restyles.
    button.updateStyle(0);
    QCOMPARE(inner->styleSheet(), glyph(QStringLiteral("#abcdef")) + glyphHover(QStringLiteral("#020202")));
}

void TstIconButtonEx::crossingBeforeSetIconInfoStylesAsTypeZero()
{
    CIconButtonEx button;
    auto *inner = button.findChild<QPushButton *>(QStringLiteral("pushButton"));
    // No sheet is written at construction. The first crossing styles the button as type 0 because
    // setIconInfo has not yet chosen a type.
    QVERIFY(inner->styleSheet().isEmpty());
    cross(&button, QEvent::Enter);
    QCOMPARE(inner->styleSheet(), glyph(QStringLiteral("#010101")) + glyphHover(QStringLiteral("#020202")));
}

void TstIconButtonEx::crossingRereadsTheSkin()
{
    CIconButtonEx button;
    auto *inner = button.findChild<QPushButton *>(QStringLiteral("pushButton"));
    auto *frameWidget = button.findChild<QWidget *>(QStringLiteral("widgetBG"));
    button.setIconInfo(CLOSE_GLYPH, 8, 2);
    SysUIData skin = distinctSkin();
    // Only the two colours type 2 reads on hover change. The resting glyph colour stays #010101,
    // which makes clear the crossing reread the skin rather than reusing old sheets.
    skin.setIconBtnColor(QStringLiteral("#0a0a0a"));
    skin.setIconBtnLabelColor(QStringLiteral("#0b0b0b"));
    CommonFun::setSysUIData(skin);
    // A Leave is enough to restyle. Both the glyph's hover rule and the frame's hover rule pick up
    // the new colours.
    cross(&button, QEvent::Leave);
    QCOMPARE(inner->styleSheet(), glyph(QStringLiteral("#010101")) + glyphHover(QStringLiteral("#0a0a0a")));
    QCOMPARE(frameWidget->styleSheet(), frame(QStringLiteral("5,5,5"), 0) + frameHover(QStringLiteral("#0b0b0b")));
}

void TstIconButtonEx::setDisabledAndSetEnabledAtTheNextCrossing()
{
    const QString typeStyle = glyph(QStringLiteral("#010101")) + glyphHover(QStringLiteral("#020202"));
    const QString disabledStyle = glyph(QStringLiteral("#060606"));
    CIconButtonEx button;
    auto *inner = button.findChild<QPushButton *>(QStringLiteral("pushButton"));
    button.setIconInfo(CLOSE_GLYPH, 8, 0);

    // setDisabled disables only the inner button; the wrapper stays enabled and shows the disabled
    // glyph #060606 alone.
    button.setDisabled(true);
    QVERIFY(!inner->isEnabled());
    QVERIFY(button.isEnabled());
    QCOMPARE(inner->styleSheet(), disabledStyle);
    // The next crossing restyles from the type, so after setDisabled the disabled look lasts only
    // until the pointer crosses the button.
    cross(&button, QEvent::Enter);
    QCOMPARE(inner->styleSheet(), typeStyle);

    // setEnabled(false) disables the wrapper too. After that, crossings keep the disabled sheet
    // instead of restoring the type style.
    button.setEnabled(false);
    QVERIFY(!inner->isEnabled());
    QVERIFY(!button.isEnabled());
    QCOMPARE(inner->styleSheet(), disabledStyle);
    cross(&button, QEvent::Enter);
    cross(&button, QEvent::Leave);
    QCOMPARE(inner->styleSheet(), disabledStyle);
}

void TstIconButtonEx::setEnabledIgnoresTheType()
{
    CIconButtonEx button;
    auto *inner = button.findChild<QPushButton *>(QStringLiteral("pushButton"));
    button.setIconInfo(CLOSE_GLYPH, 8, 0);
    // The second setIconInfo replaces type 0 with type 4.
    button.setIconInfo(CLOSE_GLYPH, 8, 4);
    // setEnabled(true) writes the type-0 sheet, with its hover rule, even though the type is 4.
    // The next crossing puts back the type-4 sheet with its resting rule only.
    button.setEnabled(true);
    QCOMPARE(inner->styleSheet(), glyph(QStringLiteral("#010101")) + glyphHover(QStringLiteral("#020202")));
    cross(&button, QEvent::Leave);
    QCOMPARE(inner->styleSheet(), glyph(QStringLiteral("#010101")));
}

void TstIconButtonEx::clicks_data()
{
    QTest::addColumn<bool>("onFrame");
    QTest::addColumn<int>("mouseButton");
    QTest::addColumn<bool>("inside");
    QTest::addColumn<bool>("innerEnabled");
    QTest::addColumn<int>("clicks");

    // Left and middle releases inside count as clicks whether pressed on the inner button or on
    // the frame. Right releases, releases outside, and clicks with the inner button disabled do
    // not.
    QTest::newRow("left inside") << false << int(Qt::LeftButton) << true << true << 1;
    QTest::newRow("left inside, on the frame") << true << int(Qt::LeftButton) << true << true << 1;
    QTest::newRow("middle inside") << false << int(Qt::MiddleButton) << true << true << 1;
    QTest::newRow("right inside") << false << int(Qt::RightButton) << true << true << 0;
    QTest::newRow("left outside") << false << int(Qt::LeftButton) << false << true << 0;
    QTest::newRow("left inside, inner disabled") << false << int(Qt::LeftButton) << true << false << 0;
}

void TstIconButtonEx::clicks()
{
    QFETCH(bool, onFrame);
    QFETCH(int, mouseButton);
    QFETCH(bool, inside);
    QFETCH(bool, innerEnabled);
    QFETCH(int, clicks);
    CIconButtonEx button;
    // A 40x30 size makes (5,5) a point inside and (-5,50) a point outside for the release test.
    button.resize(40, 30);
    button.setIconInfo(CLOSE_GLYPH, 8, 3);
    // setDisabled(false) leaves the inner button enabled; setDisabled(true) disables only the
    // inner button, which is the case the last row tests.
    button.setDisabled(!innerEnabled);
    auto *inner = button.findChild<QPushButton *>(QStringLiteral("pushButton"));
    // The frame widget and the inner button are tried as press targets to show that both lead to
    // the same clicked count.
    QWidget *target = onFrame ? button.findChild<QWidget *>(QStringLiteral("widgetBG")) : inner;
    QSignalSpy clicked(&button, &CIconButtonEx::clicked);
    QSignalSpy innerClicked(inner, &QPushButton::clicked);

    sendMouse(target, QEvent::MouseButtonPress, Qt::MouseButton(mouseButton), QPoint(5, 5));
    // The press never reaches the inner button.
    QVERIFY(!inner->isDown());
    sendMouse(target, QEvent::MouseButtonRelease, Qt::MouseButton(mouseButton), inside ? QPoint(5, 5) : QPoint(-5, 50));
    QCOMPARE(clicked.count(), clicks);
    // All counted clicks come from the wrapper's own signal; the inner QPushButton never emits
    // clicked.
    QCOMPARE(innerClicked.count(), 0);
}

void TstIconButtonEx::doubleClickLeavesTheButtonUp()
{
    CIconButtonEx button;
    button.resize(40, 30);
    auto *inner = button.findChild<QPushButton *>(QStringLiteral("pushButton"));
    QSignalSpy clicked(&button, &CIconButtonEx::clicked);
    // Press, release, double click, release. The double-click event acts as the second press, so
    // two clicks are counted and the inner button is never left down.
    sendMouse(inner, QEvent::MouseButtonPress, Qt::LeftButton, QPoint(5, 5));
    sendMouse(inner, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    sendMouse(inner, QEvent::MouseButtonDblClick, Qt::LeftButton, QPoint(5, 5));
    QVERIFY(!inner->isDown());
    sendMouse(inner, QEvent::MouseButtonRelease, Qt::LeftButton, QPoint(5, 5));
    QVERIFY(!inner->isDown());
    QCOMPARE(clicked.count(), 2);
}

ORVANE_TEST_MAIN(TstIconButtonEx)
#include "tst_iconbuttonex.moc"
