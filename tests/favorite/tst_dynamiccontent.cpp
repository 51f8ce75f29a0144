/*
 * Tests how the favorite-dynamic manager turns post and comment text into HTML, how it cuts a long
 * HTML post into a short form, and how edited HTML is turned back into token codes. Each test slot
 * reads rows from its matching _data slot, and the rows' expected markup is built with the same
 * helpers the converter is expected to match. initTestCase must run first, because it installs the
 * emoticon map and the English translation that the conversions read through CommonFun.
 * hostileTextInPage loads the converted output into a real web page and checks that text typed by
 * a user only ever shows up as text.
 */
#include "CGlobalData.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CommonFun.h"
#include "CDynamicHtmlToCodes.h"
#include "FavoriteDynamicManager.h"

#include <QSignalSpy>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QtTest>

namespace {

// kLion is mapped to a picture in a separate folder, and the split rows expect it to cost twice as
// much as kSmile.
const QString kSmile = QStringLiteral("/:wx");
const QString kLion = QStringLiteral("/:zqsmile");

// %2 fills both the href and the visible text, so any escaping the converter does to the name
// shows up in both places.
QString friendLink(const QString &jid, const QString &name)
{
    return QStringLiteral("<a onfocus='this.blur()' href='dynamic://firendlink//%1|%2' >@%2</a>").arg(jid, name);
}

QString topicLink(const QString &id, const QString &name)
{
    return QStringLiteral("<a onfocus='this.blur()' href='dynamic://topiclink//%1|%2' >#%2#</a>").arg(id, name);
}

// arg replaces every %1, so the address appears in both the href and the title.
QString webLink(const QString &address)
{
    return QStringLiteral("<a href='dynamic://web//%1' title='%1'><i id=\"icon\" class=\"linkicon\">&#xe66c;</i>  "
                          "Web link</a>")
        .arg(address);
}

QString emoticon(const QString &code)
{
    // The markup comes from CommonFun itself, so it follows the map that initTestCase installs.
    return CommonFun::emoCodeToHtml(code, false, 0);
}

QString repeated(const char *text, int count)
{
    // Decoding the bytes as UTF-8 first keeps ideograph literals such as "天" as single characters
    // before they are repeated.
    return QString::fromUtf8(text).repeated(count);
}

// The attributes the conversion writes, with the values of those that run
// script or open something.
bool isOwnAttribute(const QWebElement &element, const QString &name)
{
    const QString value = element.attribute(name);
    // An attribute that runs script passes only when its value is exactly the fixed value the
    // converter writes.
    if (name == QLatin1String("onfocus"))
        return value == QLatin1String("this.blur()");
    if (name == QLatin1String("onload"))
        return value == QLatin1String("javascript:resizeImg(this);");
    if (name == QLatin1String("href"))
        return value.startsWith(QLatin1String("dynamic://"));
    if (name == QLatin1String("src"))
        return value.startsWith(QLatin1String("file:///"));
    return name == QLatin1String("title") || name == QLatin1String("id") || name == QLatin1String("class");
}

FavoriteDynamicManager *manager()
{
    return FavoriteDynamicManager::getInstance();
}

} // namespace

// Data-driven tests, where each slot runs once per row of its _data slot.
class TstDynamicContent : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void postToHtml_data();
    void postToHtml();
    void commentToHtml_data();
    void commentToHtml();
    void splitContent_data();
    void splitContent();
    void htmlToCodes_data();
    void htmlToCodes();
    void hostileTextInPage_data();
    void hostileTextInPage();

private:
    // Holds the emoticon map. CommonFun points at this member, so cleanupTestCase clears that
    // pointer before the object goes away.
    CGlobalData m_data;
    CTestTranslation m_english;
};

void TstDynamicContent::initTestCase()
{
    // Only these two codes become pictures, and any other /: text stays as plain text.
    m_data.setEmoticonCodeMap({{kSmile, QStringLiteral("/opt/orvane/Resources/Emotion/wx.gif")},
                               {kLion, QStringLiteral("/opt/orvane/Resources/Emotion/zqlion/1zqsmile.gif")}});
    CommonFun::setGlobalData(&m_data);
    // QVERIFY stops the whole case if the translation cannot be installed, so no row runs without
    // it.
    QVERIFY(m_english.install(QStringLiteral("en")));
}

void TstDynamicContent::cleanupTestCase()
{
    m_english.remove();
    // The pointer refers to m_data, which dies with this object, so it is cleared here.
    CommonFun::setGlobalData(nullptr);
}

void TstDynamicContent::postToHtml_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("html");

    QTest::newRow("blank line kept") << "one\n\ntwo" << "one<br><br>two";
    QTest::newRow("trailing break kept") << "one\n" << "one<br>";
    QTest::newRow("markup shown as text")
        << "<b>x</b> & \"y\" 'z'" << "&lt;b&gt;x&lt;/b&gt; &amp; &quot;y&quot; &#39;z&#39;";
    QTest::newRow("emoticons") << "hi" + kSmile + kLion << "hi" + emoticon(kSmile) + emoticon(kLion);

    QTest::newRow("mention") << "ask {{@u1|Tom}}" << "ask " + friendLink("u1", "Tom");
    QTest::newRow("mention without jid") << "ask {{@|Tom}}!" << "ask Tom!";
    QTest::newRow("two mentions")
        << "{{@u1|Tom}} and {{@u2|Ann}}" << friendLink("u1", "Tom") + " and " + friendLink("u2", "Ann");
    // The quote becomes &#39; in both the href and the text, so it cannot end the single-quoted
    // attribute early.
    QTest::newRow("quote in a mention stays inside the address")
        << "{{@u1|x' onclick='y}}" << friendLink("u1", "x&#39; onclick=&#39;y");
    // A newline inside the braces stops the token from matching, and only the break is converted.
    QTest::newRow("mention across a line is no mention") << "{{@u1|To\nm}}" << "{{@u1|To<br>m}}";

    QTest::newRow("topic") << "{{#Daily#|t01}} news" << topicLink("t01", "Daily") + " news";
    // The topic id limit is 20 characters: 20 "a"s make a link, while 21 leave the whole token as
    // text.
    QTest::newRow("topic id of 20") << "{{#D#|" + repeated("a", 20) + "}}" << topicLink(repeated("a", 20), "D");
    QTest::newRow("topic id of 21") << "{{#D#|" + repeated("a", 21) + "}}" << "{{#D#|" + repeated("a", 21) + "}}";
    QTest::newRow("topic id with a dash") << "{{#Daily#|t-01}}" << "{{#Daily#|t-01}}";
    QTest::newRow("topic id with an ideograph") << "{{#Daily#|t天}}" << "{{#Daily#|t天}}";

    QTest::newRow("no address") << "plain words." << "plain words.";
    QTest::newRow("https address")
        << "see https://a.example/p?x=1&y=2 now" << "see " + webLink("https://a.example/p?x=1&amp;y=2") + " now";
    QTest::newRow("www address opens as http") << "www.example.org" << webLink("http://www.example.org");
    QTest::newRow("ftp address stays text") << "get ftp://files.example/f" << "get ftp://files.example/f";
    QTest::newRow("address ends at a quote")
        << "http://a.example/'x\"y" << webLink("http://a.example/") + "&#39;x&quot;y";
    QTest::newRow("address after a quote that ended one")
        << "http://a.example/\"http://b.example"
        << webLink("http://a.example/") + "&quot;" + webLink("http://b.example");
    QTest::newRow("address inside a mention is not nested")
        << "{{@u1|see http://a.example}}" << "{{@u1|see " + webLink("http://a.example") + "}}";
}

void TstDynamicContent::postToHtml()
{
    QFETCH(QString, content);
    QFETCH(QString, html);

    QCOMPARE(manager()->dynamicContentToHtml(content), html);
}

void TstDynamicContent::commentToHtml_data()
{
    QTest::addColumn<QString>("comment");
    QTest::addColumn<QString>("html");

    // Unlike a post, a comment collapses three newlines into two breaks.
    QTest::newRow("three breaks between lines") << "one\n\n\ntwo" << "one<br><br>two";
    QTest::newRow("one trailing break") << "one\n" << "one<br>";
    // Trailing blank lines shrink to a single break, and a text of only breaks becomes empty.
    QTest::newRow("trailing blank lines") << "one\n\ntwo\n\n" << "one<br><br>two<br>";
    QTest::newRow("breaks only") << "\n\n\n" << "";
    QTest::newRow("leading break") << "\none" << "<br>one";
    QTest::newRow("markup shown as text") << "a<b\n" << "a&lt;b<br>";
    QTest::newRow("links") << "{{@u1|Tom}} www.example.org"
                           << friendLink("u1", "Tom") + " " + webLink("http://www.example.org");
}

void TstDynamicContent::commentToHtml()
{
    QFETCH(QString, comment);
    QFETCH(QString, html);

    QCOMPARE(manager()->commentContentToHtml(comment), html);
}

void TstDynamicContent::splitContent_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("shortForm");

    // These are built by the converter itself, so the cut rows work on real link markup.
    const QString tommy = manager()->dynamicContentToHtml(QStringLiteral("{{@u1|Tommy}}"));
    const QString address = manager()->dynamicContentToHtml(QStringLiteral("www.example.org"));

    QTest::newRow("short text whole") << "hello<br>world" << "hello<br>world";
    // Text without tokens is cut at 274 characters, whether they are ASCII or ideographs.
    QTest::newRow("no token: 274 characters") << repeated("x", 300) << repeated("x", 274);
    QTest::newRow("no token: 274 ideographs") << repeated("天", 300) << repeated("天", 274);
    QTest::newRow("long text before a break")
        << repeated("x", 600) + "<br>" << repeated("x", 274);
    QTest::newRow("long ideographs before a break: half the budget")
        << repeated("天", 300) + "<br>" << repeated("天", 274);
    QTest::newRow("rest after the tokens fills the budget")
        << repeated("x", 540) + emoticon(kSmile) + repeated("y", 10)
        << repeated("x", 540) + emoticon(kSmile) + "yy";
    QTest::newRow("picture over the budget dropped")
        << repeated("x", 545) + emoticon(kSmile) << repeated("x", 545);
    QTest::newRow("large emoticon counts double")
        << repeated("x", 537) + emoticon(kLion) + "yy" << repeated("x", 537);
    QTest::newRow("link cut to the budget")
        << repeated("x", 546) + tommy
        << repeated("x", 546) + "<a onfocus='this.blur()' href='dynamic://firendlink//u1|Tommy' >@T</a>";
    QTest::newRow("link with icon cut keeps its tags closed")
        << repeated("x", 546) + address
        << repeated("x", 546)
               + "<a href='dynamic://web//http://www.example.org' title='http://www.example.org'>"
                 "<i id=\"icon\" class=\"linkicon\">&#xe66c;</i> </a>";
    QTest::newRow("link after a break dropped whole")
        << "x<br>" + repeated("x", 545) + tommy << "x<br>" + repeated("x", 545);

    QTest::newRow("escaped text kept")
        << manager()->dynamicContentToHtml(QStringLiteral("<script>x</script>"))
        << "&lt;script&gt;x&lt;/script&gt;";
    QTest::newRow("cut never inside an entity")
        << repeated("x", 273) + "&lt;&amp;" + repeated("y", 30) << repeated("x", 273) + "&lt;";
    QTest::newRow("entity counts as one character")
        << repeated("&lt;", 300) << repeated("&lt;", 274);
    QTest::newRow("cut never splits a character")
        << repeated("x", 273) + "😀" + repeated("y", 30) << repeated("x", 273);
}

void TstDynamicContent::splitContent()
{
    QFETCH(QString, content);
    QFETCH(QString, shortForm);

    const QStringList parts = manager()->splitContent(content);
    // The result is expected to hold exactly two parts: the short form, then the full content
    // unchanged.
    QCOMPARE(parts.size(), 2);
    QCOMPARE(parts.at(0), shortForm);
    QCOMPARE(parts.at(1), content);
}

void TstDynamicContent::htmlToCodes_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("text");

    QTest::newRow("typed @ before a mention")
        << "@<span jid=\"u1\" name=\"Tom\">Tom</span>hi" << "{{@u1|Tom}} hi";
    QTest::newRow("mention holding its @") << "<span jid='u1' name='Tom'>@Tom</span>" << "{{@u1|Tom}} ";
    QTest::newRow("two mentions after text")
        << "Hi @<span jid='u1' name='Tom'>Tom</span>and @<span jid='u2' name='Ann'>Ann</span>!"
        << "Hi {{@u1|Tom}} and {{@u2|Ann}} !";
    QTest::newRow("span without jid keeps the text before it")
        << "mail a@<span style='color:red'>b</span>" << "mail a@b";
    QTest::newRow("name with markup characters")
        << "<span jid='u1' name='T&lt;m'>@T&lt;m</span>" << "{{@u1|T<m}} ";
    // A #name# becomes a topic only when the name is in the map given at the call, and "Other" is
    // not.
    QTest::newRow("known topic") << "#Daily# news" << "{{#Daily#|t01}} news";
    QTest::newRow("unknown topic") << "#Other# news" << "#Other# news";
    QTest::newRow("emoticon picture to its code")
        << "a<img src=\"file:///x/wx.gif\" id=\"/:wx\">b" << "a/:wxb";
    QTest::newRow("picture without id dropped") << "a<img src='file:///x/p.png'/>b" << "ab";
    // Only one layer of entities is decoded, so typed "&lt;" stays text.
    QTest::newRow("typed entity decoded once") << "a &amp;lt; b" << "a &lt; b";
}

void TstDynamicContent::htmlToCodes()
{
    QFETCH(QString, html);
    QFETCH(QString, text);

    TopicData daily;
    daily.id = QStringLiteral("t01");
    daily.name = QStringLiteral("Daily");
    // The topic map is keyed by id and holds a single topic, Daily.
    QCOMPARE(CDynamicHtmlToCodes::htmlToDynamicCodes(html, {{daily.id, daily}}), text);
}

void TstDynamicContent::hostileTextInPage_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("shown");

    QTest::newRow("script") << "<script>document.title='x'</script>" << "<script>document.title='x'</script>";
    QTest::newRow("picture with a handler") << "<img src=x onerror=alert(1)>" << "<img src=x onerror=alert(1)>";
    QTest::newRow("quote in a mention") << "{{@u1|x' onmouseover='alert(1)}}" << "@x' onmouseover='alert(1)";
    QTest::newRow("quote in a topic") << "{{#a' onclick='b#|t1}}" << "#a' onclick='b#";
    // The two spaces after the icon collapse to one when rendered, and once the glyph is removed
    // below, the link reads " Web link".
    QTest::newRow("quote after an address") << "http://a.example/'onmouseover='x" << " Web link'onmouseover='x";
    // "see " plus the icon plus " Web link" leaves two spaces once the glyph is removed.
    QTest::newRow("address inside a mention")
        << "{{@u1|see http://a.example/?q='x}}" << "{{@u1|see  Web link'x}}";
    QTest::newRow("entity written out") << "&lt;b&gt; &#39;" << "&lt;b&gt; &#39;";
}

void TstDynamicContent::hostileTextInPage()
{
    QFETCH(QString, content);
    QFETCH(QString, shown);

    // Short texts: the short form is the whole post.
    const QString html = manager()->dynamicContentToHtml(content);
    // Each part, short and full, is rendered in a fresh page.
    for (const QString &page : manager()->splitContent(html)) {
        QWebPage web;
        QSignalSpy loaded(web.mainFrame(), &QWebFrame::loadFinished);
        web.mainFrame()->setHtml(QStringLiteral("<html><body>") + page + QStringLiteral("</body></html>"));
        // loadFinished may already have fired inside setHtml. Otherwise the test waits for it.
        QVERIFY(loaded.count() == 1 || loaded.wait());

        const QWebElement body = web.mainFrame()->documentElement().findFirst(QStringLiteral("body"));
        // The script row would set the title, so an empty title shows that no script ran.
        QVERIFY(web.mainFrame()->title().isEmpty());
        QVERIFY(body.findAll(QStringLiteral("script")).count() == 0);
        for (const QWebElement &element : body.findAll(QStringLiteral("*"))) {
            // Only the tags the converter writes may appear in the body.
            QVERIFY2(QStringList({"A", "I", "BR", "IMG"}).contains(element.tagName()), qPrintable(element.tagName()));
            for (const QString &name : element.attributeNames())
                QVERIFY2(isOwnAttribute(element, name), qPrintable(name + "=" + element.attribute(name)));
        }
        // The icon is a glyph of the page's font.
        QCOMPARE(body.toPlainText().remove(QChar(0xe66c)), shown);
    }
}

ORVANE_TEST_MAIN(TstDynamicContent)
#include "tst_dynamiccontent.moc"
