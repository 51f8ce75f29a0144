/*
 * Tests PushButtonEx: an inner QPushButton named "btnEx" inside a frame named "widgetBG". The
 * inner button's style sheet is built from the global skin's colours. Type 0 takes the primary
 * colours and any other number the secondary ones. setEnabled narrows the inner sheet until the
 * next enter or leave event rebuilds it from the current skin. init installs the distinct skin
 * before each test; cleanup withdraws it and resets the DPI factor.
 */
#include "CGlobalData.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "PushButtonEx.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Every colour the button reads, each its own: 1x the secondary look, 2x
// the primary one, 30 the frame.
SysUIData distinctSkin()
{
    // Starts from the default skin, so values this function does not set keep their defaults.
    SysUIData skin = CommonFun::getDefaultSysUIData();
    skin.setBtnTextColor(QStringLiteral("#101010"));
    skin.setBtnBgColor(QStringLiteral("#111111"));
    skin.setBtnHoverTextColor(QStringLiteral("#121212"));
    skin.setThemeAccentColor(QStringLiteral("#131313"));
    skin.setBtnDisabledTextColor(QStringLiteral("#141414"));
    skin.setBtnDisabledBgColor(QStringLiteral("#151515"));
    skin.setSecondBtnTextColor(QStringLiteral("#202020"));
    skin.setSecondBtnBgColor(QStringLiteral("#212121"));
    skin.setSecondBtnHoverBgColor(QStringLiteral("#222222"));
    skin.setSecondBtnDisabledBgColor(QStringLiteral("#232323"));
    skin.setBtnBorderColor(QStringLiteral("#303030"));
    return skin;
}

// Builds one state rule. For example, an empty state with "#101010" and "#111111" gives
// "QPushButton#btnEx{color:#101010;background-color:#111111;border-style:none;}".
QString sheet(const QString &state, const QString &text, const QString &face)
{
    return QStringLiteral("QPushButton#btnEx%1{color:%2;background-color:%3;border-style:none;}")
        .arg(state, text, face);
}

const QString FRAME_SHEET = QStringLiteral(
    "QWidget#widgetBG{border:1px solid #303030;border-radius:2px;background-color:transparent;}");

// The four state rules, in the order the full sheet joins them.
struct Sheets
{
    QString normal;
    QString hover;
    QString checked;
    QString disabled;
};

// Hover and checked share the hover text colour and the theme accent face.
const Sheets SECONDARY = {
    sheet(QString(), QStringLiteral("#101010"), QStringLiteral("#111111")),
    sheet(QStringLiteral("::hover"), QStringLiteral("#121212"), QStringLiteral("#131313")),
    sheet(QStringLiteral(":checked"), QStringLiteral("#121212"), QStringLiteral("#131313")),
    sheet(QStringLiteral("::disabled"), QStringLiteral("#141414"), QStringLiteral("#151515")),
};

// All four states keep the same text colour, and hover and checked share the hover face.
const Sheets PRIMARY = {
    sheet(QString(), QStringLiteral("#202020"), QStringLiteral("#212121")),
    sheet(QStringLiteral("::hover"), QStringLiteral("#202020"), QStringLiteral("#222222")),
    sheet(QStringLiteral(":checked"), QStringLiteral("#202020"), QStringLiteral("#222222")),
    sheet(QStringLiteral("::disabled"), QStringLiteral("#202020"), QStringLiteral("#232323")),
};

QPushButton *innerButton(PushButtonEx &button)
{
    // Finds the inner button by object name; it returns null if no such child exists.
    return button.findChild<QPushButton *>(QStringLiteral("btnEx"));
}

QWidget *frameOf(PushButtonEx &button)
{
    return button.findChild<QWidget *>(QStringLiteral("widgetBG"));
}

void cross(QWidget *widget, QEvent::Type type)
{
    // A bare enter or leave event, sent directly, is enough for the button to rebuild its sheet.
    QEvent event(type);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

class TstPushButtonEx : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void sheetsOfEachType_data();
    void sheetsOfEachType();
    void setEnabledNarrowsUntilTheNextCrossing();
    void crossingRereadsTheSkin();
    void greenThemePixels_data();
    void greenThemePixels();
    void clickAndForwarding();

private:
    CGlobalData m_data;
};

void TstPushButtonEx::init()
{
    m_data.setSysUIData(distinctSkin());
    CommonFun::setGlobalData(&m_data);
}

void TstPushButtonEx::cleanup()
{
    CommonFun::setGlobalData(nullptr);
    dpiResetFactor();
}

void TstPushButtonEx::sheetsOfEachType_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("primary");

    // A new button reports type 1 and looks secondary, and so does a type such as 5.
    QTest::newRow("new button") << -1 << false;
    QTest::newRow("0") << 0 << true;
    QTest::newRow("1") << 1 << false;
    QTest::newRow("5") << 5 << false;
}

void TstPushButtonEx::sheetsOfEachType()
{
    QFETCH(int, type);
    QFETCH(bool, primary);
    PushButtonEx button;
    if (type >= 0)
        button.setBtnType(type);
    const Sheets &expected = primary ? PRIMARY : SECONDARY;
    const QString all = expected.normal + expected.hover + expected.checked + expected.disabled;
    QCOMPARE(innerButton(button)->styleSheet(), all);
    QCOMPARE(frameOf(button)->styleSheet(), FRAME_SHEET);
    // btnType() returns the number that was set, or 1 when none was set.
    QCOMPARE(button.btnType(), type >= 0 ? type : 1);
    // A crossing keeps the type's look, whatever number it was given as.
    cross(&button, QEvent::Enter);
    QCOMPARE(innerButton(button)->styleSheet(), all);
}

void TstPushButtonEx::setEnabledNarrowsUntilTheNextCrossing()
{
    PushButtonEx button;
    button.setBtnType(0);
    button.setCheckable(true);
    button.setChecked(true);

    button.setEnabled(true);
    // Enabling gives only the normal and hover rules, even for a checked button.
    QCOMPARE(innerButton(button)->styleSheet(), PRIMARY.normal + PRIMARY.hover);
    button.setEnabled(false);
    QVERIFY(!button.isEnabled());
    // Disabling gives only the disabled rule; the frame's sheet is unchanged.
    QCOMPARE(innerButton(button)->styleSheet(), PRIMARY.disabled);
    QCOMPARE(frameOf(button)->styleSheet(), FRAME_SHEET);

    cross(&button, QEvent::Leave);
    // A leave event restores all four rules.
    QCOMPARE(innerButton(button)->styleSheet(), PRIMARY.normal + PRIMARY.hover + PRIMARY.checked + PRIMARY.disabled);
}

void TstPushButtonEx::crossingRereadsTheSkin()
{
    PushButtonEx button;
    SysUIData skin = distinctSkin();
    skin.setBtnBgColor(QStringLiteral("#0f0f0f"));
    // The skin changes after the button is built, so its sheet keeps the old colour until an enter
    // event rebuilds it.
    CommonFun::setSysUIData(skin);
    QVERIFY(!innerButton(button)->styleSheet().contains(QStringLiteral("#0f0f0f")));
    cross(&button, QEvent::Enter);
    QVERIFY(innerButton(button)->styleSheet().startsWith(
        sheet(QString(), QStringLiteral("#101010"), QStringLiteral("#0f0f0f"))));
}

void TstPushButtonEx::greenThemePixels_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QColor>("face");

    QTest::newRow("primary") << 0 << true << QColor(0x33, 0xaf, 0x56);
    QTest::newRow("primary, disabled") << 0 << false << QColor(0xc8, 0xc8, 0xc8);
    QTest::newRow("secondary") << 1 << true << QColor(Qt::white);
    QTest::newRow("secondary, disabled") << 1 << false << QColor(Qt::white);
}

void TstPushButtonEx::greenThemePixels()
{
    QFETCH(int, type);
    QFETCH(bool, enabled);
    QFETCH(QColor, face);
    // The default skin supplies the real theme colours that the pixel checks expect.
    m_data.setSysUIData(CommonFun::getDefaultSysUIData());
    QWidget window;
    // A black window shows through anywhere the button paints nothing.
    window.setStyleSheet(QStringLiteral("QWidget#window{background:#000000;}"));
    window.setObjectName(QStringLiteral("window"));
    auto *layout = new QVBoxLayout(&window);
    layout->setContentsMargins(0, 0, 0, 0);
    auto *button = new PushButtonEx;
    button->setBtnType(type);
    button->setEnabled(enabled);
    layout->addWidget(button);
    window.resize(80, 30);
    // Activating the layout gives the button its size before the grab.
    layout->activate();
    const QImage image = window.grab().toImage();
    const int middle = image.height() / 2;
    // The 1-pixel frame in both types, the face inside it.
    QCOMPARE(QColor(image.pixel(0, middle)), QColor(0xe0, 0xe0, 0xe0));
    QCOMPARE(QColor(image.pixel(image.width() - 1, middle)), QColor(0xe0, 0xe0, 0xe0));
    // Three pixels in from the left edge lies past the 1-pixel frame, on the button face.
    QCOMPARE(QColor(image.pixel(3, middle)), face);
}

void TstPushButtonEx::clickAndForwarding()
{
    dpiSetFactor(2.0);
    PushButtonEx button;
    QSignalSpy clicked(&button, &PushButtonEx::clicked);
    button.setText(QStringLiteral("OK"));
    QCOMPARE(innerButton(button)->text(), QStringLiteral("OK"));
    // The default pixel size of 12 is doubled to 24 at factor 2, and a size of 14 becomes 28.
    QCOMPARE(innerButton(button)->font().pixelSize(), 24);
    button.setFontPixelSize(14);
    QCOMPARE(innerButton(button)->font().pixelSize(), 28);
    innerButton(button)->click();
    QCOMPARE(clicked.count(), 1);
    button.setEnabled(false);
    // A click on the disabled inner button emits nothing, so the count stays at 1.
    innerButton(button)->click();
    QCOMPARE(clicked.count(), 1);
}

ORVANE_TEST_MAIN(TstPushButtonEx)
#include "tst_pushbuttonex.moc"
