/*
 * Checks the conversions that CommonFun and EmoCommon make between emoticon codes, image tags,
 * explain texts and emoji characters, using small tables installed once in initTestCase. The
 * tables live in a CGlobalData member handed to CommonFun::setGlobalData, and cleanupTestCase
 * hands back nullptr; withoutGlobalData detaches and then reattaches it, so later functions still
 * see the tables. Message conversions work on TestMessage, which offers the getter and setter the
 * converters call, so the tests can check that unchanged content is never written. Expected HTML
 * is built with tag, which repeats the exact img markup the converter writes.
 */
#include "CGlobalData.h"
#include "CommonFun.h"
#include "CTestRunner.h"
#include "EmoCommon.h"

#include <QtTest>

namespace {

const QString kSmilePath = QStringLiteral("/opt/orvane/Resources/Emotion/zelk_small_a001_smile.gif");
// "/:wx" is a prefix of "/:wxy", which the same-start row relies on.
const QString kSmileWidePath = QStringLiteral("/opt/orvane/Resources/Emotion/zelk_small_a099_wide.gif");
const QString kLaughPath = QStringLiteral("/opt/orvane/Resources/Emotion/zelk_small_a002_laughter.gif");
// Reached from both the emoticon map and the emoji tables through "/:ej1f620:", so that code
// converts both to an image and to a character.
const QString kAngryPath = QStringLiteral("/opt/orvane/Resources/Emotion/emoji/1f620.png");

// A chat message as the conversions see it; counts how often its content is
// replaced.
struct TestMessage
{
    // 1 is a type the emoji conversion handles; the skipping test sets other values.
    int contentType = 1;
    QString content;
    // Lets a test tell a message that was left alone from one whose content was set back to the
    // same text.
    int contentWrites = 0;

    int getContentType() const { return contentType; }
    QString getContent() const { return content; }
    void setContent(const QString &text)
    {
        content = text;
        ++contentWrites;
    }
};

// Rebuilds the converter's markup: the file URL of the path in quotes, the optional size
// attributes right after the closing quote, then the onload handler. Any spacing change in the
// converter breaks every row that uses this.
QString tag(const QString &path, const QString &sizeAttributes = QString())
{
    return QStringLiteral("<img src = \"") + CommonFun::toFileUrl(path) + QStringLiteral("\"")
        + sizeAttributes + QStringLiteral(" onload=\"javascript:resizeImg(this);\"/>");
}

// Gives the one-character string for a code point; above U+FFFF, e.g. 0x1F620, this is a surrogate
// pair of two QChars.
QString pair(uint codePoint)
{
    return QString::fromUcs4(&codePoint, 1);
}

} // namespace

class TstEmoticoncodes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void codesToHtml_data();
    void codesToHtml();
    void htmlToCodes_data();
    void htmlToCodes();
    void codesToText_data();
    void codesToText();
    void singleLookUps();
    void withoutGlobalData();

    void emojiToCodes_data();
    void emojiToCodes();
    void emojiToCodesSkipsOtherContentTypes();
    void codesToEmoji_data();
    void codesToEmoji();
    void codesToEmojiIgnoresContentType();
    void emojiRoundTrip();
    void surrogatePair();

private:
    // Holds the code, explain and emoji tables for the whole run; its address is what CommonFun is
    // given in initTestCase.
    CGlobalData m_data;
};

// The emoji codes mix hex case, e.g. 0x1F44D maps to "/:ej1F44d:", so later tests can check that
// lookups match the stored spelling exactly. U+263B is in both emoji tables, yet emojiToCodes_data
// expects it to stay a character.
void TstEmoticoncodes::initTestCase()
{
    m_data.setEmoticonCodeMap({ { QStringLiteral("/:wx"), kSmilePath },
                                { QStringLiteral("/:wxy"), kSmileWidePath },
                                { QStringLiteral("/:dx"), kLaughPath },
                                { QStringLiteral("/:ej1f620:"), kAngryPath } });
    m_data.setEmoticonExplainMap({ { QStringLiteral("/:wx"), QStringLiteral("微笑") },
                                   { QStringLiteral("/:wxy"), QStringLiteral("大微笑") },
                                   { QStringLiteral("/:dx"), QStringLiteral("大笑") },
                                   { QStringLiteral("/:ej1f620:"), QStringLiteral("表情") } });
    m_data.setEmojiTable({ { 0x1F620, QStringLiteral("/:ej1f620:") },
                           { 0x1F44D, QStringLiteral("/:ej1F44d:") },
                           { 0x2764, QStringLiteral("/:ej2764:") },
                           { 0x263B, QStringLiteral("/:ej263b:") } });
    m_data.setEmojiCodeTable({ { QStringLiteral("/:ej1f620:"), 0x1F620 },
                               { QStringLiteral("/:ej1F44d:"), 0x1F44D },
                               { QStringLiteral("/:ej2764:"), 0x2764 },
                               { QStringLiteral("/:ej263b:"), 0x263B } });
    // Installed after every table is filled; each test function reads the tables through this
    // pointer.
    CommonFun::setGlobalData(&m_data);
}

void TstEmoticoncodes::cleanupTestCase()
{
    CommonFun::setGlobalData(nullptr);
}

// Size attributes appear only when withSize is true and size is non-zero; if either is missing,
// the bare tag is written. Text without a known code comes back unchanged, including a lone slash
// and the unknown "/:zz".
void TstEmoticoncodes::codesToHtml_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withSize");
    QTest::addColumn<qint64>("size");
    QTest::addColumn<QString>("html");

    const QString sized24 = QStringLiteral(" width=\"24px\" height=\"24px\"");
    QTest::newRow("no code mark") << "plain /text" << false << qint64(0) << "plain /text";
    QTest::newRow("unknown code") << "see /:zz here" << false << qint64(0) << "see /:zz here";
    QTest::newRow("between letters") << "a/:wxb" << false << qint64(0) << "a" + tag(kSmilePath) + "b";
    QTest::newRow("sized") << "/:wx" << true << qint64(24) << tag(kSmilePath, sized24);
    QTest::newRow("size 0") << "/:wx" << true << qint64(0) << tag(kSmilePath);
    QTest::newRow("size without flag") << "/:wx" << false << qint64(24) << tag(kSmilePath);
    // A code already inside an img src is replaced there by its file URL followed by the onload
    // handler, keeping the unspaced src=" opening that the input used.
    QTest::newRow("inside img src")
        << "x<img src=\"/:wx\"/>y" << false << qint64(0)
        << "x<img src=\"" + CommonFun::toFileUrl(kSmilePath)
            + "\" onload=\"javascript:resizeImg(this);\"/>y";
    // An unknown code earlier in the text does not stop the search: it is copied through and the
    // later known code is replaced.
    QTest::newRow("unknown before known")
        << "/:zz and /:dx" << false << qint64(0) << "/:zz and " + tag(kLaughPath);
    // Replacement follows position in the text: "/:dx" comes first in the input and so comes first
    // in the output.
    QTest::newRow("earliest first") << "/:dx/:wx" << false << qint64(0) << tag(kLaughPath) + tag(kSmilePath);
    // Among codes starting at the same place the first in key order wins, as
    // every other client of the service renders it.
    QTest::newRow("same start") << "/:wxy" << false << qint64(0) << tag(kSmilePath) + "y";
    // "/:ej1f620:" is also in the emoticon map, so here it renders as an image.
    QTest::newRow("emoji code") << "hi/:ej1f620:" << false << qint64(0) << "hi" + tag(kAngryPath);
    QTest::newRow("repeated") << "/:wx /:wx" << false << qint64(0) << tag(kSmilePath) + " " + tag(kSmilePath);
}

void TstEmoticoncodes::codesToHtml()
{
    QFETCH(QString, text);
    QFETCH(bool, withSize);
    QFETCH(qint64, size);
    QFETCH(QString, html);
    QCOMPARE(CommonFun::emoCodeToHtml(text, withSize, size), html);
}

// htmlToEmoCode turns an img whose src is a code back into the bare code, with or without a space
// before "/>". A tag whose src is already a file URL, as emoCodeToHtml produces, is left as it is.
void TstEmoticoncodes::htmlToCodes_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");

    QTest::newRow("no code") << "<p>hello</p>" << "<p>hello</p>";
    QTest::newRow("closed tag") << "a<img src=\"/:wx\"/>b" << "a/:wxb";
    QTest::newRow("spaced tag") << "a<img src=\"/:wx\" />b" << "a/:wxb";
    QTest::newRow("several") << "<img src=\"/:dx\"/><img src=\"/:wx\" /><img src=\"/:dx\"/>"
                             << "/:dx/:wx/:dx";
    // Built while the tables are installed, because the data functions run after initTestCase.
    const QString converted = EmoCommon::emoCodeToHtml(QStringLiteral("/:wx"), false, 0);
    QTest::newRow("file url source stays") << converted << converted;
}

void TstEmoticoncodes::htmlToCodes()
{
    QFETCH(QString, html);
    QFETCH(QString, text);
    QCOMPARE(CommonFun::htmlToEmoCode(html), text);
}

// Each known code becomes its explain text in square brackets; unknown codes are copied through,
// as in the HTML direction.
void TstEmoticoncodes::codesToText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("plain");

    QTest::newRow("no code") << "hello" << "hello";
    QTest::newRow("unknown") << "a /:zz b" << "a /:zz b";
    QTest::newRow("two codes") << "a/:wxb/:dx" << "a[微笑]b[大笑]";
    QTest::newRow("unknown before known") << "/:zz/:wx" << "/:zz[微笑]";
}

void TstEmoticoncodes::codesToText()
{
    QFETCH(QString, text);
    QFETCH(QString, plain);
    QCOMPARE(CommonFun::emoCodeToText(text), plain);
}

// Lookups are exact: an upper-cased path finds no code, and "/:DX" is not a code. Each
// replaceFirstEmoCode call moves the text up to and including the first code from remaining to
// output, with the code replaced, and sets stepResult to the matched key's place in key order, or
// to -1 when no code is left, in which case the rest is appended as it is.
void TstEmoticoncodes::singleLookUps()
{
    QCOMPARE(CommonFun::getEmoImageByCode(QStringLiteral("/:dx")), kLaughPath);
    QCOMPARE(CommonFun::getEmoImageByCode(QStringLiteral("/:zz")), QString());
    QCOMPARE(CommonFun::getEmoCodeByImage(kSmilePath), QStringLiteral("/:wx"));
    QCOMPARE(CommonFun::getEmoCodeByImage(kSmilePath.toUpper()), QString());
    QVERIFY(EmoCommon::containsEmoCode(QStringLiteral("x/:dxy")));
    QVERIFY(!EmoCommon::containsEmoCode(QStringLiteral("x/:DX")));

    // Starts at a value no step returns, so the comparisons show that each call writes it.
    int stepResult = 7;
    QString remaining = QStringLiteral("a/:dxb");
    QString output;
    EmoCommon::replaceFirstEmoCode(remaining, stepResult, output, false, 0);
    QCOMPARE(stepResult, 0); // "/:dx" is the first key
    QCOMPARE(output, "a" + tag(kLaughPath));
    QCOMPARE(remaining, QStringLiteral("b"));
    EmoCommon::replaceFirstEmoCode(remaining, stepResult, output, false, 0);
    QCOMPARE(stepResult, -1);
    QCOMPARE(output, "a" + tag(kLaughPath) + "b");
}

// With no tables, every conversion returns its input and every lookup gives an empty string. The
// tables are reinstalled at the end because initTestCase runs only once.
void TstEmoticoncodes::withoutGlobalData()
{
    CommonFun::setGlobalData(nullptr);
    const QString text = QStringLiteral("a/:wx \U0001F620");
    QCOMPARE(CommonFun::emoCodeToHtml(text, true, 24), text);
    QCOMPARE(CommonFun::emoCodeToText(text), text);
    QCOMPARE(CommonFun::getEmoImageByCode(QStringLiteral("/:wx")), QString());
    TestMessage message { 1, text };
    QVERIFY(!CommonFun::emojiToCodes(message));
    QCOMPARE(message.content, text);
    CommonFun::setGlobalData(&m_data);
}

// Surrogate pairs are looked up as one code point, and a U+FE0F selector right after a converted
// symbol is dropped with it. A selector after other text, a code point missing from the table and
// a high surrogate at the very end are copied through unchanged.
void TstEmoticoncodes::emojiToCodes_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("coded");

    const QString angry = pair(0x1F620);
    QTest::newRow("surrogate pair") << "hi " + angry + "!" << "hi /:ej1f620:!";
    QTest::newRow("adjacent") << angry + angry + pair(0x1F44D) << "/:ej1f620:/:ej1f620:/:ej1F44d:";
    QTest::newRow("symbol with selector") << QStringLiteral("\u2764\uFE0Fx") << "/:ej2764:x";
    QTest::newRow("symbol without selector") << QStringLiteral("\u2764x") << "/:ej2764:x";
    QTest::newRow("selector kept elsewhere") << QStringLiteral("a\uFE0F") << QStringLiteral("a\uFE0F");
    QTest::newRow("U+263B never") << QStringLiteral("\u263B") << QStringLiteral("\u263B");
    QTest::newRow("not in table") << pair(0x1F600) << pair(0x1F600);
    QTest::newRow("high surrogate last") << angry + QChar(0xD83D) << "/:ej1f620:" + QString(QChar(0xD83D));
    QTest::newRow("plain text") << "no emoji here" << "no emoji here";
}

// changed must be true exactly when the text differs, and a change must cost exactly one
// setContent call.
void TstEmoticoncodes::emojiToCodes()
{
    QFETCH(QString, content);
    QFETCH(QString, coded);
    TestMessage message { 1, content };
    const bool changed = CommonFun::emojiToCodes(message);
    QCOMPARE(message.content, coded);
    QCOMPARE(changed, coded != content);
    // A message without emoji keeps its content object.
    QCOMPARE(message.contentWrites, changed ? 1 : 0);
}

// Types 1, 2, 4 and 36 are converted, while 0, 3, 12, 21 and 33 are reported unchanged and never
// written. An empty message reports no change even with a converted type.
void TstEmoticoncodes::emojiToCodesSkipsOtherContentTypes()
{
    const QString angry = pair(0x1F620);
    for (int type : { 1, 2, 4, 36 }) {
        TestMessage message { type, angry };
        // The type goes into the failure message, so a failing pass of the loop names itself.
        QVERIFY2(CommonFun::emojiToCodes(message), qPrintable(QString::number(type)));
    }
    for (int type : { 0, 3, 12, 21, 33 }) {
        TestMessage message { type, angry };
        QVERIFY(!CommonFun::emojiToCodes(message));
        QCOMPARE(message.content, angry);
        QCOMPARE(message.contentWrites, 0);
    }
    TestMessage empty { 1, QString() };
    QVERIFY(!CommonFun::emojiToCodes(empty));
}

// Each code found in the emoji code table becomes its character, as a surrogate pair above U+FFFF.
// Codes missing from the table, another hex case and the bare "/:ej:" are copied through as
// written.
void TstEmoticoncodes::codesToEmoji_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("decoded");

    const QString angry = pair(0x1F620);
    QTest::newRow("supplementary") << "a/:ej1f620:b" << "a" + angry + "b";
    QTest::newRow("basic plane") << "/:ej2764:" << QStringLiteral("\u2764");
    QTest::newRow("adjacent") << "/:ej1f620:/:ej2764:/:ej1F44d:" << angry + QStringLiteral("\u2764") + pair(0x1F44D);
    // An unknown code is someone's text, never a NUL character.
    QTest::newRow("unknown stays") << "x/:ej1f999:y" << "x/:ej1f999:y";
    QTest::newRow("unknown beside known") << "/:ej1f999:/:ej1f620:" << "/:ej1f999:" + angry;
    QTest::newRow("case matters") << "/:ej1F620:" << "/:ej1F620:";
    QTest::newRow("not a code") << "/:ej:" << "/:ej:";
}

// getEmojiCodePoint answers 0 for an unknown code, so the NUL check makes sure that value never
// reaches the content as a character.
void TstEmoticoncodes::codesToEmoji()
{
    QFETCH(QString, content);
    QFETCH(QString, decoded);
    TestMessage message { 1, content };
    CommonFun::codesToEmoji(message);
    QCOMPARE(message.content, decoded);
    QVERIFY(!message.content.contains(QChar(0)));
    QCOMPARE(message.contentWrites, decoded == content ? 0 : 1);
}

// Unlike emojiToCodes, decoding also applies to type 3, which emojiToCodesSkipsOtherContentTypes
// shows is left alone in the other direction.
void TstEmoticoncodes::codesToEmojiIgnoresContentType()
{
    TestMessage picture { 3, QStringLiteral("/:ej2764:") };
    CommonFun::codesToEmoji(picture);
    QCOMPARE(picture.content, QStringLiteral("\u2764"));
}

// Chinese text, supplementary emoji and a basic-plane symbol without a selector must all come back
// unit for unit after encoding and decoding; type 4 is one of the converted types.
void TstEmoticoncodes::emojiRoundTrip()
{
    const QString original = "中" + pair(0x1F620) + "文" + pair(0x1F44D) + "\u2764.";
    TestMessage message { 4, original };
    QVERIFY(CommonFun::emojiToCodes(message));
    QVERIFY(!message.content.contains(pair(0x1F620)));
    CommonFun::codesToEmoji(message);
    QCOMPARE(message.content, original);
}

// toSurrogatePair must split three supplementary code points, up to the highest, 0x10FFFF, exactly
// as QChar does. The single-value lookups match the stored spelling exactly and answer an empty
// string or 0 when nothing matches.
void TstEmoticoncodes::surrogatePair()
{
    for (int codePoint : { 0x1D000, 0x1F620, 0x10FFFF }) {
        ushort high = 0;
        ushort low = 0;
        CommonFun::toSurrogatePair(codePoint, high, low);
        QCOMPARE(high, QChar::highSurrogate(uint(codePoint)));
        QCOMPARE(low, QChar::lowSurrogate(uint(codePoint)));
    }
    QCOMPARE(CommonFun::getEmojiCode(0x1F620), QStringLiteral("/:ej1f620:"));
    QCOMPARE(CommonFun::getEmojiCode(0x1F600), QString());
    QVERIFY(CommonFun::isEmojiCodePoint(0x2764));
    QCOMPARE(CommonFun::getEmojiCodePoint(QStringLiteral("/:ej1F44d:")), 0x1F44D);
    QCOMPARE(CommonFun::getEmojiCodePoint(QStringLiteral("/:ej1f44d:")), 0);
    QVERIFY(!CommonFun::isEmojiCode(QStringLiteral("/:ej1f44d:")));
}

ORVANE_TEST_GUILESS_MAIN(TstEmoticoncodes)
#include "tst_emoticoncodes.moc"
