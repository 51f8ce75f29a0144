/*
 * Feeds small XML fragments to the skin pack reader and checks each field it fills in. readTheme
 * wraps a fragment in a root element and reads it with the built-in green theme as base, and
 * readPack does the same for bubble packs. The sky, colorlist and backgroundlist helpers build the
 * nesting the reader expects. Table rows pair a fragment with a getter and the value the reader
 * must give, so one row covers one mapping rule, including the empty result for absent, misplaced
 * or malformed input. Further tests cover bubble slice widths, the theme colour's spread to accent
 * fields, element counting and documents that fail to parse.
 */
#include "CBuiltInThemes.h"
#include "CSkinPackReader.h"
#include "CTestRunner.h"

#include <QDomDocument>
#include <QtTest>

#include <functional>

namespace {

using ThemeField = std::function<QString(const SysUIData &)>;

// A parse failure returns a default-constructed record, and so does a document with no element
// under the root, since value(0) on an empty list gives one. In both cases the caller's PackID
// check then fails.
SysUIData readTheme(const QByteArray &themeXml)
{
    QDomDocument document;
    if (!document.setContent("<SkinTheme>" + themeXml + "</SkinTheme>"))
        return {};
    // Green is the base record, and fields a theme file cannot carry keep green's values.
    const QList<SysUIData> themes = CSkinPackReader::readThemes(document, CBuiltInThemes::green());
    return themes.value(0);
}

// Same wrapping for bubble packs; no base record is passed, so every field comes from the XML
// alone.
ChatBubbleData readPack(const QByteArray &packXml)
{
    QDomDocument document;
    if (!document.setContent("<Bubbles>" + packXml + "</Bubbles>"))
        return {};
    return CSkinPackReader::readBubblePacks(document).value(0);
}

QByteArray sky(const QByteArray &inside)
{
    return "<Theme PackID=\"Sky\" PackName=\"Blue sky\">" + inside + "</Theme>";
}

QByteArray colorlist(const QByteArray &items)
{
    return "<colorlist>" + items + "</colorlist>";
}

QByteArray backgroundlist(const QByteArray &items)
{
    return "<backgroundlist>" + items + "</backgroundlist>";
}

// The left margin uses px units and the right one bare numbers, so the rows below cover both
// spellings. Each file name ends in four numbers, e.g. 20_4_4_10.
const QByteArray completeBubbles =
    "<chatbubbles><LeftChatBubble mainfile=\"sky_left_20_4_4_10.png\" margin=\"30px 10px 10px 15px\"/>"
    "<RightChatBubble mainfile=\"sky_right_20_10_4_4.png\" margin=\"30 15 10 10\"/></chatbubbles>";

} // namespace

// Registers the getter type so it can travel in a QTest data column.
Q_DECLARE_METATYPE(ThemeField)

// How one theme element of the theme pack file becomes a skin record and
// one pack element of the bubble pack file a bubble pack record.
class TstSkinPackReader : public QObject
{
    Q_OBJECT

private slots:
    void themeItems_data();
    void themeItems();
    void themeWithOnlyBubbles();
    void themeColourPaintsTheAccents();
    void bubbleNamesWithoutSliceWidths_data();
    void bubbleNamesWithoutSliceWidths();
    void bubblePack_data();
    void bubblePack();
    void everyElementIsOneEntry();
    void unreadableDocuments_data();
    void unreadableDocuments();
};

void TstSkinPackReader::themeItems_data()
{
    QTest::addColumn<QByteArray>("theme");
    QTest::addColumn<ThemeField>("field");
    QTest::addColumn<QString>("value");

    // Each row names a getter, so a further mapping needs only one more row here.
    const auto row = [](const char *name, const QByteArray &theme, ThemeField field, const char *value) {
        QTest::newRow(name) << theme << field << QString::fromUtf8(value);
    };
    row("theme colour", sky(colorlist("<ThemeColor color=\"#123456\"/>")), &SysUIData::getThemeColor, "#123456");
    row("band gradient", sky(colorlist("<MainWidgetLeftColor colorBegin=\"#010101\" colorEnd=\"#020202\"/>")),
        &SysUIData::getTransGradientEnd, "#020202");
    row("list colours", sky(colorlist("<ListColor hovercolor=\"#aaaaaa\" selectcolor=\"#bbbbbb\"/>")),
        &SysUIData::getListSelectColor, "#bbbbbb");
    row("pinned message name", sky(colorlist("<NailMsgColor colorBG=\"#111111\" colorName=\"#222222\"/>")),
        &SysUIData::getButtonColor, "#222222");
    // The hex colour is split into decimal channels, 1a to 26, 2b to 43 and 3c to 60, followed by
    // the alpha text.
    row("chat mask", sky(colorlist("<ChatMaskColor color=\"#1a2b3c\" alpha=\"0.5\"/>")),
        &SysUIData::getChatMaskColor, "26,43,60,0.5");
    // Without alpha the trailing comma stays and nothing follows it.
    row("chat mask without alpha", sky(colorlist("<ChatMaskColor color=\"#000000\"/>")),
        &SysUIData::getChatMaskColor, "0,0,0,");
    // An unparsable channel pair reads as 0, while 10 still gives 16.
    row("chat mask with no number", sky(colorlist("<ChatMaskColor color=\"#zz0010\" alpha=\"1\"/>")),
        &SysUIData::getChatMaskColor, "0,0,16,1");
    // Green's value is not kept: a colour item the file omits leaves the field empty.
    row("missing colour item empties green's", sky(""), &SysUIData::getChatWidgetBgColor, "");
    // Pictures resolve under Resources/NewThemes/<PackID>/, here Sky. The repeat property is
    // written even when empty, the position only when given.
    row("background", sky(backgroundlist("<MainWidgetLeftBG mainfile=\"left.png\" repeat=\"no-repeat\"/>")),
        &SysUIData::getBgWidgetStyle, "background-image:url(Resources/NewThemes/Sky/left.png);background-repeat:no-repeat;");
    row("background placed",
        sky(backgroundlist("<MainWidgetLeftBG mainfile=\"left.png\" position=\"center\" repeat=\"repeat-y\"/>")),
        &SysUIData::getBgWidgetStyle,
        "background-image:url(Resources/NewThemes/Sky/left.png);background-position:center;background-repeat:repeat-y;");
    row("background without repeat", sky(backgroundlist("<MainWidgetLeftBG mainfile=\"left.png\"/>")),
        &SysUIData::getBgWidgetStyle, "background-image:url(Resources/NewThemes/Sky/left.png);background-repeat:;");
    // An empty picture name drops the whole style, position included.
    row("background without picture", sky(backgroundlist("<MainWidgetLeftBG mainfile=\"\" position=\"center\"/>")),
        &SysUIData::getBgWidgetStyle, "");
    // The pattern form uses the background shorthand, keeps repeat and drops position.
    row("pattern",
        sky(backgroundlist("<MainWidgetLeftBGPattern mainfile=\"dots.png\" repeat=\"repeat-x\" position=\"top\"/>")),
        &SysUIData::getTransWidgetStyle, "background:url(Resources/NewThemes/Sky/dots.png) repeat-x;");
    row("pattern without picture", sky(backgroundlist("<MainWidgetLeftBGPattern repeat=\"repeat-x\"/>")),
        &SysUIData::getTransWidgetStyle, "");
    row("chat background", sky(backgroundlist("<ChatWidgetBG mainfile=\"chat.png\"/>")),
        &SysUIData::getChatWidgetBg, "Resources/NewThemes/Sky/chat.png");
    // The folder path is kept even when the item names no file.
    row("chat background item without file", sky(backgroundlist("<ChatWidgetBG/>")), &SysUIData::getChatWidgetBg,
        "Resources/NewThemes/Sky/");
    row("preview", sky(backgroundlist("<PreviewBG mainfile=\"preview.png\"/>")), &SysUIData::getPreviewBG,
        "Resources/NewThemes/Sky/preview.png");
    // The hover icon is taken from pressiconname, not from iconname.
    row("navigation icon", sky("<MainWidgetIcons><WorkBenchIcon iconname=\"w.png\" pressiconname=\"wp.png\"/>"
                               "</MainWidgetIcons>"),
        &SysUIData::getWorkBenchHoverIcon, "Resources/NewThemes/Sky/wp.png");
    // The four numbers from the file name are repeated after the url, followed by fill stretch
    // stretch.
    row("bubble image", sky(completeBubbles), &SysUIData::getLeftBubbleImageStyle,
        "url(images/Bubbles/sky_left_20_4_4_10.png) 20 4 4 10 fill stretch stretch");
    row("bubble widths", sky(completeBubbles), &SysUIData::getRightBubbleBorderWidths, "20px 10px 4px 4px");
    // Padding is margin minus width on each side: 30-20, 10-4, 10-4 and 15-10 give 10 6 6 5.
    row("bubble padding: margin less widths", sky(completeBubbles), &SysUIData::getLeftBubblePadding,
        "10px 6px 6px 5px");
    // For the right bubble, 30-20, 15-10, 10-4 and 10-4 give 10 5 6 6, from a margin written
    // without px.
    row("bubble padding from a margin without px", sky(completeBubbles), &SysUIData::getRightBubblePadding,
        "10px 5px 6px 6px");
    row("theme name is the id", sky(""), &SysUIData::getThemeName, "Sky");
    row("name as written", sky(""), &SysUIData::getPackName, "Blue sky");
    // Names are compared exactly and only inside their own group.
    row("wrong-case group", sky("<colorList><ThemeColor color=\"#123456\"/></colorList>"), &SysUIData::getThemeColor,
        "");
    row("item directly under the theme", sky("<ThemeColor color=\"#123456\"/>"), &SysUIData::getThemeColor, "");
    row("item in the wrong group", sky(backgroundlist("<ThemeColor color=\"#123456\"/>")),
        &SysUIData::getThemeColor, "");
    // Groups and items are applied in document order, so the last one seen overwrites earlier
    // values.
    row("later group wins",
        sky(colorlist("<ThemeColor color=\"#111111\"/>") + colorlist("<ThemeColor color=\"#222222\"/>")),
        &SysUIData::getThemeColor, "#222222");
    row("later item wins", sky(colorlist("<ThemeColor color=\"#111111\"/><ThemeColor color=\"#333333\"/>")),
        &SysUIData::getThemeColor, "#333333");
    // Comments and text nodes among the items are skipped.
    row("comments and text between items",
        sky(colorlist("<!-- a note -->text<ThemeColor color=\"#444444\"/>")), &SysUIData::getThemeColor, "#444444");
}

void TstSkinPackReader::themeItems()
{
    QFETCH(QByteArray, theme);
    QFETCH(ThemeField, field);
    QFETCH(QString, value);
    const SysUIData read = readTheme(theme);
    // Every fragment is wrapped by sky, so the id and the personality flag are checked on each
    // row.
    QCOMPARE(read.getPackID(), QStringLiteral("Sky"));
    QVERIFY(read.isPersonality());
    QCOMPARE(field(read), value);
}

// What the file does not carry stays green's; what it could carry but does
// not is empty.
void TstSkinPackReader::themeWithOnlyBubbles()
{
    const SysUIData green = CBuiltInThemes::green();
    const SysUIData read = readTheme(sky(completeBubbles));
    QVERIFY(read.isPersonality());
    // Fields a theme file could carry come back empty when absent, including the accent that
    // follows the theme colour.
    QCOMPARE(read.getThemeColor(), QString());
    QCOMPARE(read.getBgWidgetStyle(), QString());
    QCOMPARE(read.getMessageIcon(), QString());
    QCOMPARE(read.getAccentColor(), QString());
    // The bubble widths still come through, so the record is not simply empty.
    QCOMPARE(read.getLeftBubbleBorderWidths(), QStringLiteral("20px 4px 4px 10px"));
    // These styles are not read from theme files and keep green's values.
    QCOMPARE(read.getBtnBorderColor(), green.getBtnBorderColor());
    QCOMPARE(read.getEditBgColor(), green.getEditBgColor());
    QCOMPARE(read.getIconBtnColor(), green.getIconBtnColor());
    QCOMPARE(read.getUncheckedTextColor(), green.getUncheckedTextColor());
    QCOMPARE(read.getCheckBoxCheckedStyle(), green.getCheckBoxCheckedStyle());
    QCOMPARE(read.getRadioButtonStyle(), green.getRadioButtonStyle());
    QCOMPARE(read.getAltThemeColor(), QString());
}

void TstSkinPackReader::themeColourPaintsTheAccents()
{
    // One theme colour must reach all five derived fields, none of which appears in the XML.
    const SysUIData read = readTheme(sky(colorlist("<ThemeColor color=\"#ff8800\"/>")));
    for (const QString &value : {read.getAccentColor(), read.getSecondBtnBgColor(), read.getSecondBtnHoverBgColor(),
                                 read.getEditHoverBorderColor(), read.getCheckedTextColor()})
        QCOMPARE(value, QStringLiteral("#ff8800"));
}

// A bubble that cannot be described leaves no style made of its name.
void TstSkinPackReader::bubbleNamesWithoutSliceWidths_data()
{
    QTest::addColumn<QByteArray>("bubbles");

    // Each row lacks something the left bubble style needs: the group, a file name, four numeric
    // widths in the name, or a margin of four parts.
    QTest::newRow("no bubble group") << QByteArray();
    QTest::newRow("no file") << QByteArray("<chatbubbles><LeftChatBubble margin=\"1 2 3 4\"/></chatbubbles>");
    QTest::newRow("three widths") << QByteArray(
        "<chatbubbles><LeftChatBubble mainfile=\"left_3_3_9.png\" margin=\"1 2 3 4\"/></chatbubbles>");
    QTest::newRow("widths not numbers") << QByteArray(
        "<chatbubbles><LeftChatBubble mainfile=\"a_b_c_d_e.png\" margin=\"1 2 3 4\"/></chatbubbles>");
    QTest::newRow("no margin") << QByteArray(
        "<chatbubbles><LeftChatBubble mainfile=\"left_1_2_3_4.png\"/></chatbubbles>");
    QTest::newRow("margin of two") << QByteArray(
        "<chatbubbles><LeftChatBubble mainfile=\"left_1_2_3_4.png\" margin=\"5px 5px\"/></chatbubbles>");
}

void TstSkinPackReader::bubbleNamesWithoutSliceWidths()
{
    QFETCH(QByteArray, bubbles);
    const SysUIData read = readTheme(sky(bubbles));
    // Image style, widths and padding must all be empty, not just the image.
    QCOMPARE(read.getLeftBubbleImageStyle(), QString());
    QCOMPARE(read.getLeftBubbleBorderWidths(), QString());
    QCOMPARE(read.getLeftBubblePadding(), QString());
}

void TstSkinPackReader::bubblePack_data()
{
    QTest::addColumn<QByteArray>("pack");
    QTest::addColumn<QStringList>("fields");

    // Bubble pictures go under images/Bubbles/ with no pack folder, margins are kept verbatim, and
    // the preview goes under Resources/NewBubbles/<PackID>/.
    QTest::newRow("complete") << QByteArray("<Pack PackID=\"Cat\" PackName=\"猫\">"
                                            "<LeftChatBubble mainfile=\"cat_l_1_2_3_4.png\" margin=\"10px 12px 10px 18px\"/>"
                                            "<RightChatBubble mainfile=\"cat_r_1_2_3_4.png\" margin=\"1 2 3 4\"/>"
                                            "<PreviewBG mainfile=\"preview.png\"/></Pack>")
                              << QStringList{"images/Bubbles/cat_l_1_2_3_4.png", "10px 12px 10px 18px",
                                             "images/Bubbles/cat_r_1_2_3_4.png", "1 2 3 4",
                                             "Resources/NewBubbles/Cat/preview.png", "猫", "Cat"};
    // A pack with no child elements yields empty strings for every picture and margin.
    QTest::newRow("no preview") << QByteArray("<Pack PackID=\"Cat\" PackName=\"C\"/>")
                                << QStringList{"", "", "", "", "", "C", "Cat"};
    // The pack element's tag is not checked. Of two PreviewBG items the later wins, bubbles nested
    // in chatbubbles are not read for packs, and lower-case previewbg does not match.
    QTest::newRow("later duplicate wins, group level ignored")
        << QByteArray("<p PackID=\"d\"><PreviewBG mainfile=\"a.png\"/><PreviewBG mainfile=\"b.png\"/>"
                      "<chatbubbles><LeftChatBubble mainfile=\"x_1_1_1_1.png\"/></chatbubbles><previewbg mainfile=\"c\"/></p>")
        << QStringList{"", "", "", "", "Resources/NewBubbles/d/b.png", "", "d"};
}

void TstSkinPackReader::bubblePack()
{
    QFETCH(QByteArray, pack);
    QFETCH(QStringList, fields);
    const ChatBubbleData read = readPack(pack);
    // The fields are compared as one list, so a failure shows all of them at once.
    QCOMPARE((QStringList{read.getLeftImage(), read.getLeftMargin(), read.getRightImage(), read.getRightMargin(),
                          read.getPreviewImage(), read.getPackName(), read.getPackID()}),
             fields);
}

// Whatever their tags; other nodes are no entries; equal ids stay apart.
void TstSkinPackReader::everyElementIsOneEntry()
{
    QDomDocument document;
    // Three elements with two tags among text, a comment and a processing instruction; two of them
    // share the id a.
    QVERIFY(document.setContent(QByteArray("<any>text<!-- c --><Theme PackID=\"a\"/><?pi x?><other PackID=\"b\"/>"
                                           "<Theme PackID=\"a\" PackName=\"second\"/></any>")));
    const QList<SysUIData> themes = CSkinPackReader::readThemes(document, CBuiltInThemes::green());
    QCOMPARE(themes.size(), 3);
    QCOMPARE(themes.at(1).getPackID(), QStringLiteral("b"));
    QCOMPARE(themes.at(2).getPackName(), QStringLiteral("second"));
    // The bubble reader counts the same three elements.
    QCOMPARE(CSkinPackReader::readBubblePacks(document).size(), 3);
}

void TstSkinPackReader::unreadableDocuments_data()
{
    QTest::addColumn<QByteArray>("content");
    // An empty buffer, an element left unclosed and plain text each fail to parse.
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("not closed") << QByteArray("<a><b PackID=\"x\"></a>");
    QTest::newRow("not XML") << QByteArray("PackID=x");
}

void TstSkinPackReader::unreadableDocuments()
{
    QFETCH(QByteArray, content);
    QBuffer buffer(&content);
    QVERIFY(buffer.open(QIODevice::ReadOnly));
    QDomDocument document;
    QString error;
    // The reader must report failure and also fill in an error text.
    QVERIFY(!CSkinPackReader::readDocument(buffer, document, &error));
    QVERIFY(!error.isEmpty());
}

ORVANE_TEST_GUILESS_MAIN(TstSkinPackReader)
#include "tst_skinpackreader.moc"
