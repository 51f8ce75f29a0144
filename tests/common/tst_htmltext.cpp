/*
 * Tests CommonFun's HTML text helpers: escaping, converting spaces and newlines, wrapping lines in
 * paragraphs, turning addresses into links, and formatMessageHtml, which combines these for plain
 * and rich chat bodies. The anonymous-namespace helpers rebuild the exact anchor and paragraph
 * markup the code should produce, which keeps the expected strings readable. A single CGlobalData
 * is installed for the whole case because formatMessageHtml reads the current skin to colour
 * links. That skin persists between tests, so each formatting test sets its own first.
 */
#include "CGlobalData.h"
#include "CommonFun.h"
#include "CTestRunner.h"
#include "SysUIData.h"

#include <QtTest>

namespace {

// The address is used both after the link prefix in href and as the visible text. The style is
// inserted raw before '>'. With an empty style, the tag keeps a space before '>', and the expected
// strings include that space.
QString link(const QString &address, const QString &style = QString())
{
    return QStringLiteral("<a onfocus='this.blur()' href='web://urllink//") + address
        + QStringLiteral("' target='_blank' ") + style + QStringLiteral(">") + address + QStringLiteral("</a>");
}

// This is the anchor shape used inside rich messages: the style goes into a quoted style attribute
// followed by a fixed class attribute.
QString styledLink(const QString &address, const QString &style)
{
    return link(address, QStringLiteral("style=\"") + style + QStringLiteral("\" class=\"UNITECLASS\""));
}

// A rich message body as the chat input writes it.
QString richBody(const QString &spanStyle, const QString &text)
{
    // An empty spanStyle leaves out the style attribute entirely, giving a bare "<span>".
    const QString style = spanStyle.isEmpty() ? QString() : QStringLiteral(" style=\"") + spanStyle + QStringLiteral("\"");
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.0//EN\" \"http://www.w3.org/TR/REC-html40/strict.dtd\">\n"
                          "<html><head><meta name=\"qrichtext\" content=\"1\" /></head>"
                          "<body style=\" font-size:9pt;\">\n<p style=\" margin-top:0px;\"><span")
        + style + QStringLiteral(">") + text + QStringLiteral("</span></p></body></html>");
}

// This is the form formatMessageHtml returns for a rich body: only the paragraph and span survive,
// while the doctype, head and body wrapper are dropped.
QString paragraph(const QString &inner, const QString &spanStyle)
{
    const QString style = spanStyle.isEmpty() ? QString() : QStringLiteral(" style=\"") + spanStyle + QStringLiteral("\"");
    return QStringLiteral("<p style=\" margin-top:0px;\"><span") + style + QStringLiteral(">") + inner
        + QStringLiteral("</span></p>");
}

// Only packId and themeColor are set. Every other skin field keeps its default, which is enough
// for choosing the link colour.
SysUIData builtInSkin(const QString &id, const QString &themeColor)
{
    SysUIData skin;
    skin.packId = id;
    skin.themeColor = themeColor;
    return skin;
}

} // namespace

class TstHtmltext : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void escapes();
    void spacesAndBreaks();
    void paragraphs_data();
    void paragraphs();
    void plainTextOfHtml();

    void linkify_data();
    void linkify();

    void formatPlainMessage();
    void formatRichMessageLinkColour_data();
    void formatRichMessageLinkColour();
    void formatRichMessageWithoutStyle();
    void formatRichMessageEscapesStyle();
    void formatRichMessageKeepsSpanSpaces();
    void formatMalformedMessage();

private:
    CGlobalData m_data;
};

void TstHtmltext::initTestCase()
{
    CommonFun::setGlobalData(&m_data);
}

void TstHtmltext::cleanupTestCase()
{
    CommonFun::setGlobalData(nullptr);
}

// Only '<' is escaped, and '>' is left as it is. Unescaping decodes lt, gt and quot, but leaves
// &amp; and &nbsp; untouched.
void TstHtmltext::escapes()
{
    QCOMPARE(CommonFun::escapeLessThan(QStringLiteral("<b>a</b> > c")), QStringLiteral("&lt;b>a&lt;/b> > c"));
    QCOMPARE(CommonFun::unescapeHtmlEntities(QStringLiteral("&lt;b&gt; &quot;x&quot; &amp; &nbsp;")),
             QStringLiteral("<b> \"x\" &amp; &nbsp;"));
}

// Spaces are replaced pair by pair from the left. A run of three becomes two &nbsp; followed by
// one plain space, a run of four becomes four &nbsp;, and a single space is untouched.
void TstHtmltext::spacesAndBreaks()
{
    QString spaces = QStringLiteral("a b  c   d    e");
    CommonFun::replaceDoubleSpaces(spaces);
    QCOMPARE(spaces, QStringLiteral("a b&nbsp;&nbsp;c&nbsp;&nbsp; d&nbsp;&nbsp;&nbsp;&nbsp;e"));

    // Every newline becomes a break tag, trailing ones included.
    QString lines = QStringLiteral("a\nb\n\n");
    CommonFun::newlinesToBreaks(lines);
    QCOMPARE(lines, QStringLiteral("a<br/>b<br/><br/>"));
}

// Each line becomes a paragraph followed by a newline. An empty line becomes a paragraph holding a
// break, so a trailing newline adds one empty paragraph. Text that looks like arg() markers passes
// through unchanged.
void TstHtmltext::paragraphs_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("html");

    QTest::newRow("one line") << "a" << "<p>a</p>\n";
    QTest::newRow("two lines") << "a\nb" << "<p>a</p>\n<p>b</p>\n";
    QTest::newRow("empty") << "" << "<p><br/></p>\n";
    QTest::newRow("trailing break") << "a\n" << "<p>a</p>\n<p><br/></p>\n";
    QTest::newRow("place marker text") << "%1 %2" << "<p>%1 %2</p>\n";
}

void TstHtmltext::paragraphs()
{
    QFETCH(QString, text);
    QFETCH(QString, html);
    CommonFun::textToParagraphs(text);
    QCOMPARE(text, html);
}

// Paragraphs are joined with newlines, empty paragraphs are dropped, entities are decoded and runs
// of spaces are kept.
void TstHtmltext::plainTextOfHtml()
{
    QString html = QStringLiteral("<p>a  b &lt;c&gt;</p><p></p><p>d</p>");
    CommonFun::htmlToPlainText(html);
    QCOMPARE(html, QStringLiteral("a  b <c>\nd"));
}

void TstHtmltext::linkify_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("html");

    QTest::newRow("www with path and query")
        << "see www.example.com/a/b?x=1&y=2#top now" << ""
        << "see " + link("www.example.com/a/b?x=1&y=2#top") + " now";
    QTest::newRow("scheme in capitals") << "HTTPS://Example.COM/Path" << ""
                                        << link("HTTPS://Example.COM/Path");
    QTest::newRow("www in capitals") << "WWW.qq.com" << "" << link("WWW.qq.com");
    QTest::newRow("ftp") << "get ftp://files.example.org/x.zip" << ""
                         << "get " + link("ftp://files.example.org/x.zip");
    QTest::newRow("same address twice") << "http://a.cn and http://a.cn" << ""
                                        << link("http://a.cn") + " and " + link("http://a.cn");
    QTest::newRow("cjk after the word run") << "http://example中文 x" << "" << link("http://example中文") + " x";
    QTest::newRow("cjk after a full stop") << "见http://a.com中文" << "" << "见" + link("http://a.com") + "中文";
    QTest::newRow("cjk around www") << "中文www.qq.com中文" << "" << "中文" + link("www.qq.com") + "中文";
    QTest::newRow("style") << "http://a.cn" << "style=\"x\"" << link("http://a.cn", "style=\"x\"");
    QTest::newRow("no address keeps entities") << "a&nbsp;&nbsp;b  c" << "" << "a&nbsp;&nbsp;b  c";
    QTest::newRow("entities rebuilt") << "a&nbsp;&nbsp;b  c http://a.cn" << ""
                                      << "a&nbsp;&nbsp;b&nbsp;&nbsp;c " + link("http://a.cn");
    QTest::newRow("no scheme") << "example.com" << "" << "example.com";
    QTest::newRow("empty") << "" << "" << "";
}

// linkifyUrls rewrites the string in place, and the style is placed raw inside each anchor.
void TstHtmltext::linkify()
{
    QFETCH(QString, text);
    QFETCH(QString, style);
    QFETCH(QString, html);
    CommonFun::linkifyUrls(text, style);
    QCOMPARE(text, html);
}

// The second argument true marks plain text. '<', '>', '"' and '&' are all escaped before spaces
// are converted and links are added, so a tag the peer sends shows up as text.
void TstHtmltext::formatPlainMessage()
{
    m_data.setSysUIData(builtInSkin(QStringLiteral("ThemeGreen"), QStringLiteral("#33af56")));
    // A peer's plain text is shown as text, never as markup.
    QCOMPARE(CommonFun::formatMessageHtml(QStringLiteral("<img src=x onerror=alert(1)>  www.a.cn"), true),
             QStringLiteral("&lt;img src=x onerror=alert(1)&gt;&nbsp;&nbsp;") + link(QStringLiteral("www.a.cn")));
    QCOMPARE(CommonFun::formatMessageHtml(QStringLiteral("\"a\" & b"), true),
             QStringLiteral("&quot;a&quot; &amp; b"));
}

// The link colour is chosen from the skin. Green and grey built-ins use #33af56 whatever their
// themeColor is, the blue built-in uses its own themeColor, and a skin pack uses its themeColor.
void TstHtmltext::formatRichMessageLinkColour_data()
{
    QTest::addColumn<QString>("skinId");
    QTest::addColumn<bool>("skinPack");
    QTest::addColumn<QString>("themeColour");
    QTest::addColumn<QString>("linkColour");

    QTest::newRow("green") << "ThemeGreen" << false << "#123456" << "#33af56";
    QTest::newRow("grey") << "ThemeGrey" << false << "#888888" << "#33af56";
    QTest::newRow("blue") << "ThemeBlue" << false << "#2b83fd" << "#2b83fd";
    QTest::newRow("skin pack") << "ocean-01" << true << "#1f5bb3" << "#1f5bb3";
}

void TstHtmltext::formatRichMessageLinkColour()
{
    QFETCH(QString, skinId);
    QFETCH(bool, skinPack);
    QFETCH(QString, themeColour);
    QFETCH(QString, linkColour);
    SysUIData skin = builtInSkin(skinId, themeColour);
    skin.isPackTheme = skinPack;
    // The same packName is set for every row, so only the id, the pack flag and the colour vary.
    skin.packName = QStringLiteral("Ocean");
    m_data.setSysUIData(skin);

    // The span style is copied into the link's style attribute, and "color: ...;" is appended
    // right after it.
    const QString spanStyle = QStringLiteral(" font-family:'Microsoft YaHei'; font-size:10pt;");
    const QString formatted = CommonFun::formatMessageHtml(richBody(spanStyle, QStringLiteral("see http://a.cn")), false);
    QCOMPARE(formatted,
             paragraph("see " + styledLink("http://a.cn", spanStyle + "color: " + linkColour + ";"), spanStyle));
}

// A span without a style gives a plain link with no style or class attribute.
void TstHtmltext::formatRichMessageWithoutStyle()
{
    m_data.setSysUIData(builtInSkin(QStringLiteral("ThemeGreen"), QStringLiteral("#33af56")));
    QCOMPARE(CommonFun::formatMessageHtml(richBody(QString(), QStringLiteral("go www.a.cn")), false),
             paragraph("go " + link("www.a.cn"), QString()));
}

void TstHtmltext::formatRichMessageEscapesStyle()
{
    m_data.setSysUIData(builtInSkin(QStringLiteral("ThemeGreen"), QStringLiteral("#33af56")));
    // A forged style that tries to close the attribute and add a handler.
    const QString forged = QStringLiteral("font-size:9pt;&quot; onmouseover=&quot;alert(1)&quot; x=&quot;&lt;");
    const QString formatted = CommonFun::formatMessageHtml(richBody(forged, QStringLiteral("http://a.cn")), false);
    // Only the text from the first anchor onward is checked, because that is where the span style
    // is copied.
    const QString anchor = formatted.mid(formatted.indexOf(QLatin1String("<a ")));
    // The entity-encoded quotes from the span style must stay encoded inside the link's style
    // attribute, so no new attribute appears. The skin colour is appended straight after the
    // forged text.
    QVERIFY2(!anchor.contains(QLatin1String("\" onmouseover=\"")), qPrintable(anchor));
    QVERIFY2(anchor.contains(QStringLiteral("style=\"font-size:9pt;&quot; onmouseover=&quot;alert(1)&quot; "
                                            "x=&quot;&lt;color: #33af56;\" class=\"UNITECLASS\">")),
             qPrintable(anchor));
}

// Spaces inside the span text are converted the same way replaceDoubleSpaces converts them: three
// spaces become two &nbsp; and a space.
void TstHtmltext::formatRichMessageKeepsSpanSpaces()
{
    m_data.setSysUIData(builtInSkin(QStringLiteral("ThemeGreen"), QStringLiteral("#33af56")));
    const QString formatted = CommonFun::formatMessageHtml(richBody(QString(), QStringLiteral("a  b   c")), false);
    QCOMPARE(formatted, paragraph(QStringLiteral("a&nbsp;&nbsp;b&nbsp;&nbsp; c"), QString()));
}

void TstHtmltext::formatMalformedMessage()
{
    m_data.setSysUIData(builtInSkin(QStringLiteral("ThemeGreen"), QStringLiteral("#33af56")));
    // Not XML: no span is read, so links carry no style; the body is still
    // cut to its paragraphs.
    const QString body = QStringLiteral("<html><body><p><span style=\"color:red\">x<br>http://a.cn</span></p></body></html>");
    // The unclosed break tag makes the body unreadable as XML. The paragraph is still cut out with
    // the span's own style kept verbatim, but the link gets no style.
    QCOMPARE(CommonFun::formatMessageHtml(body, false),
             QStringLiteral("<p><span style=\"color:red\">x<br>") + link(QStringLiteral("http://a.cn"))
                 + QStringLiteral("</span></p>"));
}

ORVANE_TEST_MAIN(TstHtmltext)
#include "tst_htmltext.moc"
