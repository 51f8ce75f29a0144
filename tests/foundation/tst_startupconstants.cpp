/*
 * Checks the start-up constants: the scroll-bar and menu style sheets, the built-in emoticon pack
 * JSON texts, the pinyin initials table and the comma-joined tables. Most are CLazyText values,
 * read through text() or by conversion to QString. The first test must run before any QApplication
 * exists. It shows a screen-dependent style is not frozen at that point, then creates the
 * application that every later test shares through m_application. Pack tests reach each pack's
 * three texts through kPacks and parse them with entriesOf, and allShortcuts gathers the shortcuts
 * of every first text. The scroll-bar tests expect the DPI factor to stay at 1.5 between tests, so
 * a test that changes it sets it back.
 */
#include "CommonFunTables.h"
#include "CTestRunner.h"
#include "DpiScale.h"
#include "ProgramConstants.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>
#include <QSet>
#include <QtTest>

#include <memory>

// Runs without an application object at first, so that the first test can
// read a screen-dependent style before one exists; the tests after it run
// with a QApplication on the offscreen platform.
class TstStartupConstants : public QObject
{
    Q_OBJECT

private slots:
    // Must stay the first test: it creates the application object.
    void scrollBarStyleFollowsScreenOnlyOnceApplicationExists();
    // Two rows, hover and idle, each giving the expected style as a list of rules that are joined
    // with no separator before comparing.
    void scrollBarStylesAtFactorOneAndAHalf_data();
    void scrollBarStylesAtFactorOneAndAHalf();
    void scrollBarStyleJoinsStyleSheetExpressions();

    // Pins both menu styles word for word, including the placeholder that one of them leaves
    // unfilled.
    void menuStylesKeepTheirOpenPlaceholder();

    // One row per pack, with the entry count and the first and last entries expected in its first
    // text.
    void packFirstTextParses_data();
    void packFirstTextParses();
    // Rows give, per pack, the exact number of entries whose description changes in the third
    // text, or -1 for "at least one".
    void packsSecondTextIsFirstAndThirdChangesOnlyDescriptions_data();
    void packsSecondTextIsFirstAndThirdChangesOnlyDescriptions();
    // Works on the shortcuts of all six packs together, because a message can mix them.
    void shortcutsAreUniqueAndNoneIsThePrefixOfAnother();
    void irregularEmojiCodesStandAsPeersSendThem();
    void packsAreFoundByExactName_data();
    void packsAreFoundByExactName();

    // Checks size, start and alphabet of the whole initials table.
    void pinyinInitialsCoverTheWholeBlock();
    // Single code points whose initial is fixed by a row.
    void pinyinInitialsAnchors_data();
    void pinyinInitialsAnchors();

    // Splits the comma-joined tables the way their readers do and checks the pieces.
    void commonFunTablesSplitAsTheirReadersExpect();

private:
    // Parses a pack text and returns its "emoticons" array. A parse error only logs a warning, and
    // the null document then yields an empty array, so the caller's size check fails instead of
    // the run stopping.
    static QJsonArray entriesOf(const QString &packText);
    // Shortcuts from every pack's first text, in kPacks order, with duplicates kept so that
    // uniqueness can be tested.
    static QStringList allShortcuts();

    // Owns the application made by the first test; it lives until the test object is destroyed, so
    // every later test runs with it.
    std::unique_ptr<QApplication> m_application;
};

namespace {

// One built-in pack: the exact name builtinEmoticonPackJson accepts, and its three texts. Index 0
// is the one parsed, index 1 must equal it, and index 2 may differ from it only in "explain"
// values.
struct PackRef
{
    // Compared case-sensitively, both here and by builtinEmoticonPackJson.
    const char *name;
    // Pointers, so the constants are read lazily when a test dereferences them, not when this
    // table is built.
    const CLazyText *texts[3];
};

// Six packs, in the order their shortcuts are gathered; data rows elsewhere are named after these
// names.
const PackRef kPacks[] = {
    { "default", { &EMOTICON_JSON_DEFAULT, &EMOTICON_JSON_DEFAULT_2, &EMOTICON_JSON_DEFAULT_3 } },
    { "classic", { &EMOTICON_JSON_CLASSIC, &EMOTICON_JSON_CLASSIC_2, &EMOTICON_JSON_CLASSIC_3 } },
    { "dragonBall", { &EMOTICON_JSON_DRAGONBALL, &EMOTICON_JSON_DRAGONBALL_2, &EMOTICON_JSON_DRAGONBALL_3 } },
    { "smallLion", { &EMOTICON_JSON_SMALLLION, &EMOTICON_JSON_SMALLLION_2, &EMOTICON_JSON_SMALLLION_3 } },
    { "emotiongrvl", { &EMOTICON_JSON_GRVL, &EMOTICON_JSON_GRVL_2, &EMOTICON_JSON_GRVL_3 } },
    { "emoji", { &EMOTICON_JSON_EMOJI, &EMOTICON_JSON_EMOJI_2, &EMOTICON_JSON_EMOJI_3 } },
};

// Linear search by exact name. An unknown name ends the run through qFatal, so nothing needs
// returning after the loop.
const PackRef &packNamed(const QString &name)
{
    // The first match is returned; names in kPacks do not repeat.
    for (const PackRef &pack : kPacks) {
        if (name == QLatin1String(pack.name))
            return pack;
    }
    qFatal("no pack %s", qPrintable(name));
}

// QApplication keeps a reference to argc and uses argv for its whole life, so both live at
// namespace scope instead of on the first test's stack.
int argc = 1;
char argv0[] = "tst_startupconstants";
char *argv[] = { argv0, nullptr };

} // namespace

QJsonArray TstStartupConstants::entriesOf(const QString &packText)
{
    QJsonParseError error;
    // Converts to UTF-8 because fromJson takes bytes.
    const QJsonDocument document = QJsonDocument::fromJson(packText.toUtf8(), &error);
    if (error.error != QJsonParseError::NoError)
        qWarning("pack text does not parse: %s at %d", qPrintable(error.errorString()), error.offset);
    // No "emoticons" key also gives an empty array.
    return document.object().value(QStringLiteral("emoticons")).toArray();
}

QStringList TstStartupConstants::allShortcuts()
{
    QStringList shortcuts;
    for (const PackRef &pack : kPacks) {
        // Only the first text is used; the second and third share its shortcuts, as another test
        // checks.
        for (const QJsonValue &entry : entriesOf(*pack.texts[0]))
            shortcuts << entry.toObject().value(QStringLiteral("shortcut")).toString();
    }
    return shortcuts;
}

void TstStartupConstants::scrollBarStyleFollowsScreenOnlyOnceApplicationExists()
{
    // Fails if any other test ran first and already created an application.
    QVERIFY(!QCoreApplication::instance());
    // Set before the first read so that the scaled text later uses 1.5: a 6px width at 96 DPI
    // becomes 9px.
    dpiSetFactor(1.5);

    // Before the application there is no screen: the 96-DPI text, not fixed.
    const QString early = SCROLLBAR_STYLE;
    // Without a screen the constant yields its unscaled text.
    QVERIFY(early.contains(QLatin1String("width: 6px")));
    QVERIFY(!early.contains(QLatin1String("width: 9px")));

    // Creating the application provides a screen; the next read of the same constant now gives
    // scaled text.
    m_application = std::make_unique<QApplication>(argc, argv);
    // The scaled text must equal exactly what dpiScaleStyleSheet makes of the unscaled text, so
    // the constant adds no scaling of its own.
    QCOMPARE(SCROLLBAR_STYLE.text(), dpiScaleStyleSheet(early));
    QVERIFY(SCROLLBAR_STYLE.text().contains(QLatin1String("width: 9px")));
}

void TstStartupConstants::scrollBarStylesAtFactorOneAndAHalf_data()
{
    QTest::addColumn<bool>("hover");
    QTest::addColumn<QStringList>("expectedRules");

    // Rules with no sizes, identical in both styles, appended after the four sized rules of each
    // row.
    const QStringList tail = {
        QStringLiteral("QScrollBar::add-line:vertical{background: transparent;}"),
        QStringLiteral("QScrollBar::sub-line:vertical{background: transparent;}"),
        QStringLiteral("QScrollBar::up-arrow:vertical{background: transparent;}"),
        QStringLiteral("QScrollBar::down-arrow:vertical{background: transparent;}"),
        QStringLiteral("QScrollBar::add-page:vertical, QScrollBar::sub-page:vertical{background: transparent;}"),
    };
    // SCROLLBAR_HOVER_STYLE: the handle is grey even when idle. Each 9px width is the 6px of the
    // unscaled text at factor 1.5.
    QTest::newRow("hover") << true
                           << (QStringList {
                                   QStringLiteral("QScrollBar:vertical{border: 0px;width: 9px;margin: 0px 0 0px 0;"
                                                  "background: transparent;}"),
                                   QStringLiteral("QScrollBar:vertical:hover{width: 9px;margin: 0px 0 0px 0; "
                                                  "background-color:#e0e0e0;border-radius:4px;}"),
                                   QStringLiteral("QScrollBar::handle:vertical{background-color: #999999; "
                                                  "border-radius:4px;width: 9px;min-height: 60px;}"),
                                   QStringLiteral("QScrollBar::handle:vertical:hover{background-color:#7c7c7c;"
                                                  "border-radius:4px;width: 9px;min-height: 60px;}"),
                               } + tail);
    // SCROLLBAR_STYLE: the handle is transparent until hovered. Its first rule has blanks after
    // each colon and semicolon, and the hover rule has a different bottom margin, so the two texts
    // are not interchangeable.
    QTest::newRow("idle") << false
                          << (QStringList {
                                  QStringLiteral("QScrollBar:vertical{ border: 0px; width: 9px; margin: 0px 0 0px 0; "
                                                 "background: transparent; }"),
                                  QStringLiteral("QScrollBar:vertical:hover{width: 9px;margin: 0px 0 18px 0; "
                                                 "background-color:#e0e0e0;border-radius:4px;}"),
                                  QStringLiteral("QScrollBar::handle:vertical{background: transparent;"
                                                 "border-radius:4px;width: 9px;min-height: 60px;}"),
                                  QStringLiteral("QScrollBar::handle:vertical:hover{background-color:#7c7c7c;"
                                                 "border-radius:4px;width: 9px;min-height: 60px;}"),
                              } + tail);
}

void TstStartupConstants::scrollBarStylesAtFactorOneAndAHalf()
{
    QFETCH(bool, hover);
    QFETCH(QStringList, expectedRules);

    // The row decides which of the two constants is checked.
    const CLazyText &style = hover ? SCROLLBAR_HOVER_STYLE : SCROLLBAR_STYLE;
    // Joined with an empty string, so the whole text must match, every blank included.
    QCOMPARE(style.text(), expectedRules.join(QString()));

    // Built once: a later change of the factor does not reach the constant.
    dpiSetFactor(2.0);
    // Still the 1.5 text, although the factor is now 2.0.
    QCOMPARE(style.text(), expectedRules.join(QString()));
    // Restores 1.5 so that the next row and later tests see the factor they expect.
    dpiSetFactor(1.5);
}

void TstStartupConstants::scrollBarStyleJoinsStyleSheetExpressions()
{
    const QString rule = QStringLiteral("QListView{border:none;}");
    // STYLE_SCROLLBAR_HIDE must concatenate directly onto a QString, so code that builds style
    // sheets with + keeps compiling and gets the scroll-bar text.
    const QString joined = rule + STYLE_SCROLLBAR_HIDE;
    QCOMPARE(joined, rule + SCROLLBAR_STYLE.text());
    // scrollBarHoverStyleSheet is a second name that must give the same text as
    // SCROLLBAR_HOVER_STYLE.
    QCOMPARE(scrollBarHoverStyleSheet.text(), SCROLLBAR_HOVER_STYLE.text());
}

void TstStartupConstants::menuStylesKeepTheirOpenPlaceholder()
{
    // No placeholder here, so the text compares as is.
    QCOMPARE(MENU_STYLE, QStringLiteral("QMenu{max-width:300px;border-radius:2px;background-color:#ffffff;"
                                        "border: 1px solid #e0e0e0;padding-top:5px;font-size:14px;color:#333333;}"));
    // The left padding is left as %2 for the caller to fill.
    QCOMPARE(MENU_ITEM_STYLE,
             QStringLiteral("QMenu::item{color:#333333;height:30px; padding-left:%2px;padding-right:20px;}"));
    // With no %1 in the text, arg fills the lowest-numbered marker present, here %2, so a single
    // arg(28) gives padding-left:28px.
    QCOMPARE(MENU_ITEM_STYLE.arg(28), QStringLiteral("QMenu::item{color:#333333;height:30px; padding-left:28px;"
                                                     "padding-right:20px;}"));
}

void TstStartupConstants::packFirstTextParses_data()
{
    QTest::addColumn<QString>("pack");
    QTest::addColumn<int>("entries");
    QTest::addColumn<QString>("firstMember");
    QTest::addColumn<QString>("firstShortcut");
    QTest::addColumn<QString>("firstImage");
    QTest::addColumn<QString>("lastShortcut");
    QTest::addColumn<QString>("lastImage");

    // Entry counts are 67, 140, 27, 43, 28 and 84, which sum to the 389 shortcuts checked later.
    // The member named third is the key that must open every pack's first entry.
    QTest::newRow("default") << "default" << 67 << "showimage" << "/:wx"
                             << "zelk_small_a001_smile.gif"
                             << "/:lw"
                             << "zelk_small_C016_gift.gif";
    QTest::newRow("classic") << "classic" << 140 << "explain" << "/:qwx"
                             << "0_weixiao.gif"
                             << "/:qingw"
                             << "139_qingwa.gif";
    QTest::newRow("dragonBall") << "dragonBall" << 27 << "explain" << "/:lzwasai"
                                << "1woow.gif"
                                << "/:lzquick"
                                << "27quick.gif";
    QTest::newRow("smallLion") << "smallLion" << 43 << "explain" << "/:zqsmile"
                               << "1zqsmile.gif"
                               << "/:zqfade"
                               << "43zqfade.gif";
    QTest::newRow("emotiongrvl") << "emotiongrvl" << 28 << "showimage" << "/:grvlaini"
                                 << "grvl_aini.gif"
                                 << "/:grvlyao"
                                 << "grvl_yao.gif";
    // Emoji entries use code-point shortcuts and still images as their images.
    QTest::newRow("emoji") << "emoji" << 84 << "showimage" << "/:ej1f620:"
                           << "Angry-Face.png"
                           << "/:ej1f44d:"
                           << "Thumbs-Up-Sign.png";
}

void TstStartupConstants::packFirstTextParses()
{
    QFETCH(QString, pack);
    QFETCH(int, entries);
    QFETCH(QString, firstMember);
    QFETCH(QString, firstShortcut);
    QFETCH(QString, firstImage);
    QFETCH(QString, lastShortcut);
    QFETCH(QString, lastImage);

    // Only the first text is parsed here; the other two are covered by the next test.
    const QString text = *packNamed(pack).texts[0];
    const QJsonArray array = entriesOf(text);
    QCOMPARE(array.size(), entries);
    // Parsing loses key order, so the first member is checked on the raw text, which must open
    // with {"emoticons":[{" followed by firstMember in quotes.
    QVERIFY(text.startsWith(QLatin1String("{\"emoticons\":[{\"") + firstMember + QLatin1Char('"')));

    // The emoji pack carries "shortcode" instead of "explain", and its image is the still image
    // itself.
    const bool isEmoji = pack == QLatin1String("emoji");
    for (const QJsonValue &value : array) {
        const QJsonObject entry = value.toObject();
        const QString image = entry.value(QStringLiteral("image")).toString();
        const QString still = entry.value(QStringLiteral("showimage")).toString();
        // Every shortcut starts with "/:"; a failure message names the entry by its image.
        QVERIFY2(entry.value(QStringLiteral("shortcut")).toString().startsWith(QLatin1String("/:")), qPrintable(image));
        QCOMPARE(entry.contains(QStringLiteral("explain")), !isEmoji);
        QCOMPARE(entry.contains(QStringLiteral("shortcode")), isEmoji);
        // Every entry, emoji included, has a .png still image.
        QVERIFY(still.endsWith(QLatin1String(".png")));
        // Other packs pair a .png still with a .gif of the same stem: chopped(4) drops ".png", so
        // a still named "0_weixiao.png" needs the image "0_weixiao.gif".
        QCOMPARE(image, isEmoji ? still : still.chopped(4) + QLatin1String(".gif"));
    }
    // First and last entries pin the order of the array, not only its contents.
    QCOMPARE(array.first()[QStringLiteral("shortcut")].toString(), firstShortcut);
    QCOMPARE(array.first()[QStringLiteral("image")].toString(), firstImage);
    QCOMPARE(array.last()[QStringLiteral("shortcut")].toString(), lastShortcut);
    QCOMPARE(array.last()[QStringLiteral("image")].toString(), lastImage);
}

void TstStartupConstants::packsSecondTextIsFirstAndThirdChangesOnlyDescriptions_data()
{
    QTest::addColumn<QString>("pack");
    QTest::addColumn<int>("traditionalEntries");

    // -1 means at least one description must differ. Otherwise the count is exact: 81 entries
    // change in classic, and 0 in emoji, which has no "explain" at all.
    QTest::newRow("default") << "default" << -1;
    QTest::newRow("classic") << "classic" << 81;
    QTest::newRow("dragonBall") << "dragonBall" << -1;
    QTest::newRow("smallLion") << "smallLion" << -1;
    QTest::newRow("emotiongrvl") << "emotiongrvl" << -1;
    QTest::newRow("emoji") << "emoji" << 0;
}

void TstStartupConstants::packsSecondTextIsFirstAndThirdChangesOnlyDescriptions()
{
    QFETCH(QString, pack);
    QFETCH(int, traditionalEntries);

    const PackRef &ref = packNamed(pack);
    // The second text must be identical to the first, character for character.
    QCOMPARE(ref.texts[1]->text(), ref.texts[0]->text());

    const QJsonArray first = entriesOf(*ref.texts[0]);
    const QJsonArray third = entriesOf(*ref.texts[2]);
    // Entries are compared by position, so the third text must keep the first's length and order.
    QCOMPARE(third.size(), first.size());
    int changed = 0;
    for (int i = 0; i < first.size(); ++i) {
        QJsonObject simplified = first.at(i).toObject();
        QJsonObject traditional = third.at(i).toObject();
        // A missing "explain" on both sides gives two undefined values, which compare equal, so
        // emoji entries never count as changed.
        if (simplified.value(QStringLiteral("explain")) != traditional.value(QStringLiteral("explain")))
            ++changed;
        // With descriptions removed from copies of both entries, every other member must match
        // exactly.
        simplified.remove(QStringLiteral("explain"));
        traditional.remove(QStringLiteral("explain"));
        QCOMPARE(traditional, simplified);
    }
    // Rows with a real count compare exactly; -1 rows only need some change.
    if (traditionalEntries >= 0)
        QCOMPARE(changed, traditionalEntries);
    else
        QVERIFY(changed > 0);
}

void TstStartupConstants::shortcutsAreUniqueAndNoneIsThePrefixOfAnother()
{
    QStringList shortcuts = allShortcuts();
    // 67 + 140 + 27 + 43 + 28 + 84 = 389 entries across the six first texts.
    QCOMPARE(shortcuts.size(), 389);
    // A set built from the same strings is as large as the list only if no shortcut repeats,
    // across packs as well as inside one.
    QCOMPARE(QSet<QString>(shortcuts.cbegin(), shortcuts.cend()).size(), shortcuts.size());

    // In sorted order a shortcut that begins another sits right before one
    // that begins with it.
    shortcuts.sort();
    // Only neighbours need comparing: if A begins B, every string sorting between them also begins
    // with A, so the entry right after A does. For example "/:a" and "/:ab" would sit side by
    // side.
    for (int i = 1; i < shortcuts.size(); ++i)
        QVERIFY2(!shortcuts.at(i).startsWith(shortcuts.at(i - 1)),
                 qPrintable(shortcuts.at(i - 1) + QLatin1String(" begins ") + shortcuts.at(i)));
}

void TstStartupConstants::irregularEmojiCodesStandAsPeersSendThem()
{
    // Checked on the raw text so that case, the trailing colon and the member name are compared
    // exactly as written.
    const QString emoji = EMOTICON_JSON_EMOJI;
    // The five lines pin entries whose codes are irregular: upper-case hex digits, a missing
    // trailing colon, a mixed-case shortcode, and two four-digit codes.
    QVERIFY(emoji.contains(QLatin1String("\"shortcut\":\"/:ej1F627:\"")));
    QVERIFY(emoji.contains(QLatin1String("\"shortcut\":\"/:ej1f64f\"")));
    QVERIFY(emoji.contains(QLatin1String("\"shortcode\":\"1F44d\"")));
    QVERIFY(emoji.contains(QLatin1String("\"shortcut\":\"/:ej2639:\"")));
    QVERIFY(emoji.contains(QLatin1String("\"shortcut\":\"/:ej263a:\"")));
}

void TstStartupConstants::packsAreFoundByExactName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");

    // One row per pack expects its first text; the tags are the pack names themselves.
    for (const PackRef &pack : kPacks)
        QTest::newRow(pack.name) << pack.name << pack.texts[0]->text();
    // Matching is case-sensitive, so another spelling finds nothing.
    QTest::newRow("other case") << "Default" << QString();
    // A name that differs from a pack's name, here "grvl" for the "emotiongrvl" pack, finds
    // nothing.
    QTest::newRow("mascot by folder") << "grvl" << QString();
    // The empty name finds nothing and gives an empty string.
    QTest::newRow("empty") << "" << QString();
}

void TstStartupConstants::packsAreFoundByExactName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    // Unknown names give an empty string rather than a default pack.
    QCOMPARE(builtinEmoticonPackJson(name), expected);
}

void TstStartupConstants::pinyinInitialsCoverTheWholeBlock()
{
    // 20902 code points: U+4E00 to U+9FA5 inclusive, 0x9FA5 - 0x4E00 + 1.
    const QString &table = PINYIN_INITIALS;
    QCOMPARE(table.size(), 20902);
    // The count constant must agree with the text, so that index checks made against it stay in
    // range.
    QCOMPARE(PINYIN_INITIALS_COUNT, table.size());
    // Pins the start of the table so that a shift by one position shows.
    QVERIFY(table.startsWith(QLatin1String("YDYQSXMWZSSXJBYMGCCZQPSSQBYCDSCDQLDYLYBS")));
    const QRegularExpression lettersOnly(QStringLiteral("^[A-HJ-UW-Z]*$"));
    QVERIFY(lettersOnly.match(table).hasMatch());
}

void TstStartupConstants::pinyinInitialsAnchors_data()
{
    QTest::addColumn<int>("codePoint");
    QTest::addColumn<QChar>("letter");

    // The rows reach both ends of the block. With a size of 20902, the first and last rows
    // together force PINYIN_INITIALS_FIRST to be 0x4E00.
    QTest::newRow("yi, the first") << 0x4E00 << QChar('Y');
    QTest::newRow("zhong") << 0x4E2D << QChar('Z');
    QTest::newRow("ren") << 0x4EBA << QChar('R');
    QTest::newRow("guo") << 0x56FD << QChar('G');
    QTest::newRow("ai") << 0x7231 << QChar('A');
    QTest::newRow("ou") << 0x6B27 << QChar('O');
    QTest::newRow("e") << 0x9E45 << QChar('E');
    QTest::newRow("n without vowel") << 0x55EF << QChar('N');
    // A character still has a letter in the table even where the row name says there is no
    // reading.
    QTest::newRow("no Mandarin reading in Unihan") << 0x5159 << QChar('S');
    QTest::newRow("yu, the last") << 0x9FA5 << QChar('Y');
}

void TstStartupConstants::pinyinInitialsAnchors()
{
    QFETCH(int, codePoint);
    QFETCH(QChar, letter);
    // The index is the code point minus the block start: 0x4E2D - 0x4E00 = 45, so the 46th letter
    // must be Z.
    QCOMPARE(PINYIN_INITIALS.text().at(codePoint - PINYIN_INITIALS_FIRST), letter);
}

void TstStartupConstants::commonFunTablesSplitAsTheirReadersExpect()
{
    // Splitting on commas gives nine single characters, so a comma itself cannot be one of them.
    QCOMPARE(FORBIDDEN_FILE_NAME_CHARS.split(QLatin1Char(',')),
             (QStringList { "\\", "/", ":", "*", "?", "\"", "<", ">", "|" }));
    const QStringList avatars = SYSTEM_AVATAR_NAMES.split(QLatin1Char(','));
    // 27 avatar file names; the first and last are fixed so that readers relying on the order
    // notice a change.
    QCOMPARE(avatars.size(), 27);
    QCOMPARE(avatars.first(), QStringLiteral("01.jpg"));
    QCOMPARE(avatars.last(), QStringLiteral("zqlion007.png"));
    // The shared empty text must really be empty.
    QVERIFY(EMPTY_TEXT.isEmpty());
}

ORVANE_TEST_APPLESS_MAIN(TstStartupConstants)
#include "tst_startupconstants.moc"
