/*
 * Checks the skin record SysUIData as a plain value: copies made by constructor, assignment,
 * assign and copyFrom must carry the checked members, an empty pack id alone marks an empty theme,
 * and member offsets must stay where plug-ins read them. Table-driven cases feed bubble file names
 * and margins through borderImageStyle and boxStyleString, then compare the derived image style,
 * border widths and padding. They also run the static hexColorToRgbString and colorFromHex
 * helpers. Bubble names must be set before margins, because padding is computed from the border
 * widths already stored. The last test ties each alias setter that other modules call to the
 * getter of the member it writes.
 */
#include "CTestRunner.h"
#include "SysUIData.h"

#include <QtTest>

#include <cstddef>
#include <functional>

// The skin record: its copies, its layout shared with the plug-ins, and the
// helpers that turn bubble file names, margins and colours into style values.
class TstSkinrecord : public QObject
{
    Q_OBJECT

private slots:
    void copiesKeepEveryMember();
    void packIdEmpty();
    void layoutSharedWithPlugins();
    void bubbleStyle_data();
    void bubbleStyle();
    void bubblePadding_data();
    void bubblePadding();
    void hexColorToRgbString_data();
    void hexColorToRgbString();
    void colorFromHex_data();
    void colorFromHex();
    void otherModulesNames();
};

namespace {

const QString kLeftBubble = QStringLiteral("images/Bubbles/bg_chat_bubble_default_left_22_3_3_9.png");
const QString kRightBubble = QStringLiteral("images/Bubbles/bg_chat_bubble_default_right_22_9_3_3.png");

// Fills every member compareSkins checks except packRemark, which stays empty so that a stale
// remark on the target shows when a copy skips it. borderImageStyle runs before boxStyleString so
// that the padding has widths to subtract.
SysUIData packSkin()
{
    SysUIData skin;
    skin.setReservedFlag(true);
    skin.setIsPackTheme(true);
    skin.setPackId(QStringLiteral("Pack7"));
    skin.setPackName(QStringLiteral("Spring"));
    skin.setTransGradientStart(QStringLiteral("#000001"));
    skin.setTransGradientEnd(QStringLiteral("#000002"));
    skin.setChatMaskColor(QStringLiteral("51,175,86,0.5"));
    skin.setSpareText(QStringLiteral("spare"));
    skin.setRadioButtonDisabledStyle(QStringLiteral("QRadioButton{}"));
    skin.setScreenBgImage(QStringLiteral("top.png"));
    skin.borderImageStyle(kLeftBubble);
    skin.boxStyleString(QStringLiteral("30px 10px 10px 15px"));
    skin.borderImageStyle2(kRightBubble);
    skin.boxStyleString2(QStringLiteral("30px 10px 10px 15px"));
    return skin;
}

// Some members are compared with literals and the rest with source, so a copy that leaves one at
// its default fails; the padding and the right image style are derived values, so they show that
// derived state travels with the copy.
void compareSkins(const SysUIData &copy, const SysUIData &source)
{
    QCOMPARE(copy.getReservedFlag(), true);
    QCOMPARE(copy.getIsPackTheme(), true);
    QCOMPARE(copy.getPackId(), source.getPackId());
    QCOMPARE(copy.getPackName(), QStringLiteral("Spring"));
    QCOMPARE(copy.getPackRemark(), QString());
    QCOMPARE(copy.getTransGradientStart(), QStringLiteral("#000001"));
    QCOMPARE(copy.getTransGradientEnd(), QStringLiteral("#000002"));
    QCOMPARE(copy.getChatMaskColor(), source.getChatMaskColor());
    QCOMPARE(copy.getSpareText(), source.getSpareText());
    QCOMPARE(copy.getLeftBubblePadding(), source.getLeftBubblePadding());
    QCOMPARE(copy.getRightBubbleImageStyle(), source.getRightBubbleImageStyle());
    QCOMPARE(copy.getRadioButtonDisabledStyle(), source.getRadioButtonDisabledStyle());
    QCOMPARE(copy.getScreenBgImage(), QStringLiteral("top.png"));
}

} // namespace

void TstSkinrecord::copiesKeepEveryMember()
{
    const SysUIData source = packSkin();
    const SysUIData constructed(source);
    compareSkins(constructed, source);

    SysUIData assigned;
    // The remark set before assigning must be overwritten by the source's empty one.
    assigned.setPackRemark(QStringLiteral("stale"));
    assigned = source;
    compareSkins(assigned, source);

    // The copy with which a skin becomes the current one, under both names.
    SysUIData current;
    current.setPackRemark(QStringLiteral("stale"));
    current.assign(source);
    compareSkins(current, source);
    SysUIData other;
    other.setPackRemark(QStringLiteral("stale"));
    other.copyFrom(source);
    compareSkins(other, source);
}

void TstSkinrecord::packIdEmpty()
{
    SysUIData skin;
    QVERIFY(skin.isPackIdEmpty());
    // A default record has no pack id, and isEmptyTheme reports the same state.
    QVERIFY(skin.isEmptyTheme());
    // Other members do not make a skin.
    skin.setPackName(QStringLiteral("name"));
    skin.setThemeColor(QStringLiteral("#33af56"));
    QVERIFY(skin.isPackIdEmpty());
    // Only the pack id flips both checks.
    skin.setPackId(QStringLiteral("ThemeGreen"));
    QVERIFY(!skin.isPackIdEmpty());
    QVERIFY(!skin.isEmptyTheme());
}

void TstSkinrecord::layoutSharedWithPlugins()
{
    // Plug-ins read the record by address: two flags, then the texts in a
    // fixed order, the 74th being the radio buttons' disabled style.
    QVERIFY(std::is_standard_layout_v<SysUIData>);
    // Offsets are measured from the first text, so the checks do not depend on any padding after
    // the two flags.
    const std::size_t first = offsetof(SysUIData, packId);
    const std::size_t text = sizeof(QString);
    QCOMPARE(offsetof(SysUIData, isPackTheme), std::size_t(1));
    // The texts lie back to back, so text n sits n * sizeof(QString) past packId. Adding, removing
    // or reordering a text member moves every later offset and breaks what the plug-ins read.
    QCOMPARE(offsetof(SysUIData, packRemark), first + 2 * text);
    QCOMPARE(offsetof(SysUIData, chatMaskColor), first + 13 * text);
    QCOMPARE(offsetof(SysUIData, leftBubblePadding), first + 27 * text);
    QCOMPARE(offsetof(SysUIData, themeAccentColor), first + 44 * text);
    QCOMPARE(offsetof(SysUIData, spareText), first + 63 * text);
    QCOMPARE(offsetof(SysUIData, radioButtonDisabledStyle), first + 73 * text);
}

void TstSkinrecord::bubbleStyle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("imageStyle");
    QTest::addColumn<QString>("widths");

    // The widths are the last four underscore-separated parts of the name without its extension,
    // and the image style wraps them as url(path) followed by the four parts and fill stretch
    // stretch.
    QTest::newRow("left default") << kLeftBubble
                                  << "url(" + kLeftBubble + ") 22 3 3 9 fill stretch stretch"
                                  << "22px 3px 3px 9px";
    QTest::newRow("right default") << kRightBubble
                                   << "url(" + kRightBubble + ") 22 9 3 3 fill stretch stretch"
                                   << "22px 9px 3px 3px";
    QTest::newRow("no extension") << "bubble_1_2_3_4" << "url(bubble_1_2_3_4) 1 2 3 4 fill stretch stretch"
                                  << "1px 2px 3px 4px";
    // b__2_3_4 splits into b, an empty part, 2, 3 and 4; the last four keep the empty part, which
    // leaves a double space in the style and a bare px in the widths.
    QTest::newRow("empty parts kept") << "b__2_3_4.png" << "url(b__2_3_4.png)  2 3 4 fill stretch stretch"
                                      << "px 2px 3px 4px";
    // Missing parts read as 0 instead of reading past the list.
    QTest::newRow("too few parts") << "bubble_7.png" << "url(bubble_7.png) 0 0 bubble 7 fill stretch stretch"
                                   << "0px 0px bubblepx 7px";
    // bubble_7.png gives only bubble and 7, so two zeros fill the front; .png leaves an empty base
    // name, one empty part behind three zeros.
    QTest::newRow("one part") << ".png" << "url(.png) 0 0 0  fill stretch stretch" << "0px 0px 0px px";
}

void TstSkinrecord::bubbleStyle()
{
    QFETCH(QString, path);
    QFETCH(QString, imageStyle);
    QFETCH(QString, widths);

    SysUIData skin;
    skin.borderImageStyle(path);
    QCOMPARE(skin.getLeftBubbleImageStyle(), imageStyle);
    QCOMPARE(skin.getLeftBubbleBorderWidths(), widths);
    QVERIFY(skin.getRightBubbleImageStyle().isEmpty());

    skin.borderImageStyle2(path);
    QCOMPARE(skin.getRightBubbleImageStyle(), imageStyle);
    QCOMPARE(skin.getRightBubbleBorderWidths(), widths);
}

void TstSkinrecord::bubblePadding_data()
{
    QTest::addColumn<QString>("bubble");  // empty: no border widths set yet
    QTest::addColumn<QString>("margin");
    QTest::addColumn<QString>("padding");

    // Padding is margin minus border width, side by side: 30-22, 10-3, 10-3, 15-9 gives 8 7 7 6.
    // Nothing clamps the result, so smaller margins give negative padding.
    QTest::newRow("example") << kLeftBubble << "30px 10px 10px 15px" << "8px 7px 7px 6px";
    QTest::newRow("margin equals widths") << kLeftBubble << "22px 3px 3px 9px" << "0px 0px 0px 0px";
    QTest::newRow("margin below widths") << kRightBubble << "20px 9px 5px 3px" << "-2px 0px 2px 0px";
    QTest::newRow("negative margin") << kLeftBubble << "-8px 0px 0px 0px" << "-30px -3px -3px -9px";
    // Missing margin values read as 0: only 30 is given, so the other sides become 0-3, 0-3 and
    // 0-9.
    QTest::newRow("too short margin") << kLeftBubble << "30px" << "8px -3px -3px -9px";
    // auto, 1em and x read as 0, giving -22, -3, 2-3=-1 and -9.
    QTest::newRow("margin not numbers") << kLeftBubble << "auto 1em 2px x" << "-22px -3px -1px -9px";
    QTest::newRow("empty margin") << kLeftBubble << "" << "-22px -3px -3px -9px";
    // Without stored widths the margin passes through unchanged.
    QTest::newRow("no widths yet") << QString() << "30px 10px 10px 15px" << "30px 10px 10px 15px";
    // bubble_7.png stores widths 0, 0, bubble and 7; the text bubble subtracts as 0, so only the
    // last side shrinks to 10-7=3.
    QTest::newRow("widths too short") << "bubble_7.png" << "10px 10px 10px 10px" << "10px 10px 10px 3px";
}

void TstSkinrecord::bubblePadding()
{
    QFETCH(QString, bubble);
    QFETCH(QString, margin);
    QFETCH(QString, padding);

    SysUIData skin;
    if (!bubble.isEmpty())
        skin.borderImageStyle(bubble);
    skin.boxStyleString(margin);
    QCOMPARE(skin.getLeftBubblePadding(), padding);
    QVERIFY(skin.getRightBubblePadding().isEmpty());

    // The right bubble uses its own widths.
    if (!bubble.isEmpty())
        skin.borderImageStyle2(bubble);
    skin.boxStyleString2(margin);
    QCOMPARE(skin.getRightBubblePadding(), padding);
}

void TstSkinrecord::hexColorToRgbString_data()
{
    QTest::addColumn<QString>("color");
    QTest::addColumn<QString>("rgb");

    QTest::newRow("with #") << "#33af56" << "51,175,86";
    QTest::newRow("without #") << "33af56" << "51,175,86";
    QTest::newRow("upper case") << "#FFFFFF" << "255,255,255";
    // Each two-digit pair is read in base 16 into a decimal channel, and a pair that fails gives
    // 0: zz becomes 0, while 0a and 0b give 10 and 11.
    QTest::newRow("pair not hexadecimal") << "#zz0a0b" << "0,10,11";
    // The signed pairs -1 and +f also read as 0, not as -1 and 15.
    QTest::newRow("sign is no digit") << "#-1+f0a" << "0,0,10";
    QTest::newRow("short") << "#fff" << "255,15,255";
    QTest::newRow("empty") << "" << "0,0,0";
}

void TstSkinrecord::hexColorToRgbString()
{
    QFETCH(QString, color);
    QFETCH(QString, rgb);
    QCOMPARE(SysUIData::hexColorToRgbString(color), rgb);
}

void TstSkinrecord::colorFromHex_data()
{
    QTest::addColumn<QString>("hex");
    QTest::addColumn<QColor>("color");

    QTest::newRow("eight digits") << "11223344" << QColor(0x11, 0x22, 0x33, 0x44);
    QTest::newRow("empty is opaque black") << "" << QColor(0, 0, 0, 255);
    // With six digits, alpha is taken from the last pair, so 112233 repeats 33. With only 80, that
    // one pair serves as both red and alpha, and green and blue read as 0.
    QTest::newRow("six digits, alpha from the end") << "112233" << QColor(0x11, 0x22, 0x33, 0x33);
    QTest::newRow("not hexadecimal") << "zz2233ff" << QColor(0, 0x22, 0x33, 0xff);
    QTest::newRow("two digits") << "80" << QColor(0x80, 0, 0, 0x80);
}

void TstSkinrecord::colorFromHex()
{
    QFETCH(QString, hex);
    QFETCH(QColor, color);
    QCOMPARE(SysUIData::colorFromHex(hex), color);
}

void TstSkinrecord::otherModulesNames()
{
    // Each name other modules use reaches the member it stands for.
    using Setter = std::function<void(SysUIData &, const QString &)>;
    using Getter = std::function<QString(const SysUIData &)>;
    // The setter and getter names differ, so each pair pins which member an alias writes:
    // setThemeAccentColor lands where getSkinThemeColor reads, while setAccentColor reaches
    // getThemeAccentColor.
    const QList<QPair<Setter, Getter>> pairs {
        { &SysUIData::setPackID, &SysUIData::getPackId },
        { &SysUIData::setAltThemeColor, &SysUIData::getSpareColor },
        { &SysUIData::setAccentColor, &SysUIData::getThemeAccentColor },
        { &SysUIData::setThemeAccentColor, &SysUIData::getSkinThemeColor },
        { &SysUIData::setIconSelectedColor, &SysUIData::getIconHoverColor },
        { &SysUIData::setChatWidgetBGColor, &SysUIData::getChatWidgetBgColor },
        { &SysUIData::setChatWidgetBG, &SysUIData::getChatWidgetBg },
        { &SysUIData::setChatWidgetBGPattern, &SysUIData::getChatWidgetBgPattern },
        { &SysUIData::setNailMsgBGColor, &SysUIData::getNailMsgBgColor },
        { &SysUIData::setAppNewIcon, &SysUIData::getWorkBenchIcon },
        { &SysUIData::setAppNewHoverIcon, &SysUIData::getWorkBenchHoverIcon },
        { &SysUIData::setCheckBoxUncheckedHoverStyle, &SysUIData::getCheckBoxHoverStyle },
        { &SysUIData::setRadioButtonUncheckedHoverStyle, &SysUIData::getRadioHoverStyle },
        { &SysUIData::setRadioButtonStyle, &SysUIData::getRadioStyle },
        { &SysUIData::setRadioButtonCheckedStyle, &SysUIData::getRadioCheckedStyle },
        { &SysUIData::setRadioButtonCheckedHoverStyle, &SysUIData::getRadioCheckedHoverStyle },
        { &SysUIData::setRadioButtonDisabledStyle, &SysUIData::getRadioDisabledStyle },
    };
    for (int i = 0; i < pairs.size(); ++i) {
        SysUIData skin;
        const QString value = QStringLiteral("value %1").arg(i);
        pairs.at(i).first(skin, value);
        QCOMPARE(pairs.at(i).second(skin), value);
    }

    SysUIData skin;
    // setPersonality sets the pack-theme flag, and isPersonality reads it back.
    skin.setPersonality(true);
    QVERIFY(skin.getIsPackTheme() && skin.isPersonality());
    // getFirstFlag follows the reserved flag, not the pack-theme flag just set.
    QVERIFY(!skin.getFirstFlag());
    skin.setReservedFlag(true);
    QVERIFY(skin.getFirstFlag());
    QVERIFY(!SysUIData().isPersonality());
}

ORVANE_TEST_GUILESS_MAIN(TstSkinrecord)
#include "tst_skinrecord.moc"
