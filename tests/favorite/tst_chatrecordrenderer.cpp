/*
 * Checks how FavoriteChatDataMgr turns a favourite chat message into page HTML, relative HTML,
 * list text, display kind and typed fields, with English installed so that a missing translation
 * key shows. Every test builds its MessageData through render. render fills in the sender, the
 * single or group type, the burn flag and a notice text, and reads back as "asked" only the 4260
 * events that this one call recorded. init republishes the signed-in user and its profile and sets
 * an own display name that contains markup. It also creates the picture folder and installs a
 * recorder that answers 4260 with a fixed text. cleanup drops the recorder and the folder, so no
 * row sees another row's pictures. The tag helpers build the expected picture markup from the same
 * folder paths.
 */
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "FavoriteChatDataMgr.h"
#include "LoginUserData.h"
#include "ProxyConfig.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>
#include <QtTest>

#include <memory>

namespace {

// The own id; the profile's jid is set to it, so a message from kMe renders as the user's own.
const QString kMe = QStringLiteral("me@x");
const QString kAnn = QStringLiteral("ann@x");
// The own display name holds markup, so a mention of the user shows
// whether it is escaped.
const QString kMyName = QStringLiteral("Me <b>&</b>");
// kMyName after HTML escaping: each of <, > and & becomes an entity.
const QString kMyNameHtml = QStringLiteral("Me &lt;b&gt;&amp;&lt;/b&gt;");
// The recorder answers event 4260 with this text, so a list text equal to it shows that the
// renderer took the text from the chat window.
const QString kChatWindowText = QStringLiteral("text of the chat window");

// Own sends from kMe. Other and OtherInGroup both send from kAnn; OtherInGroup uses message type 3
// instead of 2.
enum Sender { Own, Other, OtherInGroup };

// What the chat-record renderer writes for one favourite.
struct Rendered
{
    // Carries both the input fields render sets and the output fields handleChatMsg fills in.
    MessageData message;
    // The HTML the chat window was asked to make a list text of.
    QStringList asked;
};

} // namespace

// Allows Sender to be used as a QTest data column type.
Q_DECLARE_METATYPE(Sender)

class TstChatRecordRenderer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eachKind_data();
    void eachKind();
    void paragraphs_data();
    void paragraphs();
    void bodyFontStyle_data();
    void bodyFontStyle();
    void pictures_data();
    void pictures();
    void picturesOfRichText_data();
    void picturesOfRichText();
    void lineBreaksStayInsideTheirAttribute();
    void mentions_data();
    void mentions();
    void senderLine_data();
    void senderLine();
    void typedValues();
    void fileReceipt();
    void recallAndFileNotices();

private:
    // Renders one message and returns it together with the 4260 payloads this call sent; the
    // default sender is Other, with nickname "Ann" and no burn.
    Rendered render(int subType, const QString &body, Sender sender = Other, bool burn = false,
                    const QString &nick = QStringLiteral("Ann")) const;
    // The folder where favourite pictures are looked up; cleanup removes it after each test.
    QString pictureFolder() const { return CommonFun::getPicFavoritePath(); }
    QString loadingTag(const QString &name) const;
    QString localTag(const QString &name, const QString &fileId) const;
    QString relativeTag(const QString &name, const QString &fileId) const;
    void putPicture(const QString &name) const;

    // Checked for validity once in initTestCase, before anything else runs.
    CTestEnvironment m_env;
    // Created once per test case; init republishes it before every row because rows change its
    // values.
    std::unique_ptr<CTestSignedInUser> m_user;
    // The user profile handed to the global data in each init; its jid is kMe.
    ProxyConfig m_account;
    CTestTranslation m_english;
    // Replaced by a fresh recorder in every init and left stale after cleanup's reset.
    CBusRecorder *m_chatWindow = nullptr;
};

void TstChatRecordRenderer::initTestCase()
{
    QVERIFY(m_env.isValid());
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QVERIFY(m_english.install(QStringLiteral("en")));
    // Created after the translation is installed and before the first init, which republishes it.
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("me"));
    m_account.jid = kMe;
}

void TstChatRecordRenderer::init()
{
    // Publishing again makes this user current for each row, including after paragraphs changed
    // its font values.
    m_user->publish();
    m_user->globalData()->setUserProfile(&m_account);
    LoginUserData me;
    me.setJid(kMe);
    me.setMySetName(kMyName);
    // The own name with markup is what mentions and senderLine expect back for the user, escaped
    // or plain.
    CommonFun::setMyData(me);
    QVERIFY(QDir().mkpath(pictureFolder()));
    // A fresh recorder per test means the event list for 4260 starts empty.
    m_chatWindow = CBusRecorder::install(BusGuids::kestoview);
    // From here on, every 4260 request is answered with kChatWindowText; eachKind and senderLine
    // expect it as the list text of kinds 1, 2 and 4.
    m_chatWindow->answer(4260, CEventPayload::write(kChatWindowText));
}

void TstChatRecordRenderer::cleanup()
{
    CBusRecorder::reset();
    QDir(pictureFolder()).removeRecursively();
}

Rendered TstChatRecordRenderer::render(int subType, const QString &body, Sender sender, bool burn,
                                       const QString &nick) const
{
    Rendered rendered;
    MessageData &message = rendered.message;
    message.setSubType(subType);
    message.setContent(body);
    message.setFromJid(sender == Own ? kMe : kAnn);
    message.setMsgType(sender == OtherInGroup ? 3 : 2);
    message.setNickName(nick);
    message.setBurnAfterRead(burn);
    // A fixed notice text; typedValues and fileReceipt expect it back as the file extra.
    message.setNoticeText(QStringLiteral("extra-7"));
    // Counting the events first lets the loop below take only those sent during this handleChatMsg
    // call.
    const int before = CBusRecorder::events(4260).size();
    FavoriteChatDataMgr::getInstance()->handleChatMsg(message);
    for (const RecordedEvent &event : CBusRecorder::events(4260).mid(before))
        rendered.asked << std::get<0>(CEventPayload::read<QString>(event.payload));
    return rendered;
}

QString TstChatRecordRenderer::loadingTag(const QString &name) const
{
    // The placeholder tag for a picture that is not on disk; its path is under the current
    // directory, which initTestCase set to the application folder.
    return QStringLiteral("<img src=\"file://%1/Resources/Image/loading.gif\" name=\"%2\"/>")
        .arg(QDir::currentPath(), name);
}

QString TstChatRecordRenderer::localTag(const QString &name, const QString &fileId) const
{
    return QStringLiteral("<img src=\"file://%1%2\" name=\"%2\" fileid=\"%3\" onload=\"javascript:resizeImg(this);\" "
                          "onerror=\"javascript:replaceErrImg(this);\"/>")
        .arg(pictureFolder(), name, fileId);
}

QString TstChatRecordRenderer::relativeTag(const QString &name, const QString &fileId) const
{
    // The tag stored in the relative content. The blanks around = in onerror are part of the
    // expected text and must be kept exactly.
    return QStringLiteral("<img src=\"../me/picFavorite/%1\" name=\"%1\" fileid=\"%2\" "
                          "onload=\"javascript:resizeImg(this);\" onerror = \"javascript:replaceErrImg(this);\"/>")
        .arg(name, fileId);
}

void TstChatRecordRenderer::putPicture(const QString &name) const
{
    // Joined without a separator, just as in localTag.
    QFile file(pictureFolder() + name);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Only a GIF header is written; only the file's presence changes the expected tags.
    file.write("GIF89a");
}

// One row per kind of body: the display kind, the list text (English
// translation, so a missing key shows) and whether the chat window was asked.
void TstChatRecordRenderer::eachKind_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("body");
    QTest::addColumn<int>("showKind");
    QTest::addColumn<QString>("listText");

    const QString window = kChatWindowText;
    QTest::newRow("1 text") << 1 << "hello" << 0 << window;
    QTest::newRow("2 font text") << 2 << R"({"t":"hello","ff":"SimSun"})" << 0 << window;
    QTest::newRow("3 picture") << 3 << R"({"id":"a.png","fid":"f1"})" << 0 << "[Picture]";
    QTest::newRow("4 rich text") << 4 << R"({"t":"a{@img}b","img":[{"id":"a.png","fid":"f1"}]})" << 0 << window;
    QTest::newRow("12 location") << 12 << R"({"la":1,"lo":2,"ad":"here"})" << 2 << "[Location]";
    QTest::newRow("13 video") << 13 << R"({"id":"v","n":"v.mp4","sz":1})" << 4 << "[Video]";
    QTest::newRow("14 voice") << 14 << R"({"id":"s","n":"s.amr","du":3})" << 3 << "[Voice]";
    QTest::newRow("21 shared file") << 21 << R"({"id":"f","n":"a.pdf","sz":5})" << 17 << "[Shared file]";
    QTest::newRow("22 offline file") << 22 << R"({"id":"f","n":"a.pdf","sz":5})" << 1 << "[Offline file]";
    QTest::newRow("23 cloud file") << 23 << R"({"id":"f","n":"a.pdf","sz":5})" << 14 << "[Cloud file]";
    // 2048 bytes appear as 2KB in the list text.
    QTest::newRow("25 file receipt") << 25 << R"({"fid":"f","n":"a.pdf","sz":2048})" << 21
                                     << "The other side received your file:\"a.pdf\"(2KB)";
    QTest::newRow("31 contact card") << 31 << R"({"fid":"1.png","sys":1,"uid":"u","n":"Bo","ec":"7"})" << 5
                                     << "[Contact card]";
    QTest::newRow("32 service card") << 32 << R"({"fid":"p","sc":"s9","t":"News"})" << 40
                                     << "[Service account card]";
    QTest::newRow("33 vote") << 33 << R"({"uid":"u","n":"Bo","t":"Lunch?","vid":"v1","sm":true})" << 42 << "[Vote]";
    // Every listed subtype, -1 included, gets show kind 43 and the unsupported text.
    for (int subType : { 0, 5, 11, 15, 24, 26, 30, 34, -1 }) {
        QTest::addRow("%d unsupported", subType) << subType << "{}" << 43 << "Message type not supported";
    }
    // A body that is not the kind's JSON renders from empty values.
    QTest::newRow("12 not json") << 12 << "<script>x</script>" << 2 << "[Location]";
    // Fields with the wrong JSON types still give the contact card kind and its list text.
    QTest::newRow("31 wrong types") << 31 << R"({"fid":[1],"sys":"x"})" << 5 << "[Contact card]";
    QTest::newRow("33 array") << 33 << "[1,2]" << 42 << "[Vote]";
}

void TstChatRecordRenderer::eachKind()
{
    QFETCH(int, subType);
    QFETCH(QString, body);
    QFETCH(int, showKind);
    QFETCH(QString, listText);

    const Rendered rendered = render(subType, body);
    QCOMPARE(rendered.message.getShowKind(), showKind);
    QCOMPARE(rendered.message.getDisplayText(), listText);
    // Only kinds 1, 2 and 4 ask the chat window, exactly once, and what they ask is the rendered
    // content.
    const bool asksChatWindow = subType == 1 || subType == 2 || subType == 4;
    QCOMPARE(rendered.asked.size(), asksChatWindow ? 1 : 0);
    if (asksChatWindow)
        QCOMPARE(rendered.asked.first(), rendered.message.getContent());
}

void TstChatRecordRenderer::paragraphs_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("body");
    QTest::addColumn<Sender>("sender");
    QTest::addColumn<int>("fontSize");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<QString>("html");

    // An empty paragraph: the expected form for an empty body and for an empty line between two
    // lines.
    const QString empty = QStringLiteral("<p><br/></p>\n");
    QTest::newRow("empty body") << 1 << "" << Other << 14 << false << empty;
    QTest::newRow("empty line between") << 1 << "one\n\ntwo" << Other << 14 << false
                                        << "<p><span>one</span></p>\n<p><br/></p>\n<p><span>two</span></p>\n";
    QTest::newRow("own, default font") << 1 << "hi" << Own << 14 << false << "<p><span>hi</span></p>\n";
    // The user's own font setting is applied only to the user's own messages: size 16 and bold
    // give a style attribute on the span.
    QTest::newRow("own, size 16 and bold") << 1 << "hi" << Own << 16 << true
                                           << "<p><span style=\" font-size:16px; font-weight:600;\">hi</span></p>\n";
    // Another sender's message ignores the user's font setting, so the span has no style.
    QTest::newRow("other's font is not the user's") << 1 << "hi" << Other << 16 << true << "<p><span>hi</span></p>\n";
    // Each blank in a run becomes &nbsp;, and markup and both kinds of quote are escaped.
    QTest::newRow("blanks and markup") << 1 << "a  <b>\"x\" 'y'</b>" << Other << 14 << false
                                       << "<p><span>a&nbsp;&nbsp;&lt;b&gt;&quot;x&quot; &#39;y&#39;&lt;/b&gt;</span></p>\n";
    // The body's fs of 13 styles both the span and the link. The & in the URL is escaped in the
    // href and in the link text alike.
    QTest::newRow("link takes the style") << 2 << R"({"t":"see http://a.b/c?d=1&e=2","fs":"13"})" << Other << 14
                                          << false
                                          << "<p><span style=\" font-size:13px;\">see <a onfocus='this.blur()' "
                                             "href='web://urllink//http://a.b/c?d=1&amp;e=2' target='_blank' "
                                             "style=\" font-size:13px;\">http://a.b/c?d=1&amp;e=2</a></span></p>\n";
    // The single quote becomes &#39;, so it cannot end the single-quoted href attribute.
    QTest::newRow("quote cannot leave the link") << 1 << "http://a.b/'onmouseover='x" << Other << 14 << false
                                                 << "<p><span><a onfocus='this.blur()' "
                                                    "href='web://urllink//http://a.b/&#39;onmouseover=&#39;x' "
                                                    "target='_blank' style=\"\">http://a.b/&#39;onmouseover=&#39;x</a>"
                                                    "</span></p>\n";
    // A kind 2 body that is not JSON renders as one empty paragraph.
    QTest::newRow("font body that is no json") << 2 << "plain" << Other << 14 << false << empty;
}

void TstChatRecordRenderer::paragraphs()
{
    QFETCH(int, subType);
    QFETCH(QString, body);
    QFETCH(Sender, sender);
    QFETCH(int, fontSize);
    QFETCH(bool, bold);
    QFETCH(QString, html);

    m_user->setUserValue(QStringLiteral("chatFontSetting/fontsize"), fontSize);
    // Bold is stored as the string "true", and not bold as an empty string.
    m_user->setUserValue(QStringLiteral("chatFontSetting/isbold"), bold ? QStringLiteral("true") : QString());
    m_user->publish();
    const Rendered rendered = render(subType, body, sender);
    // For text without pictures, the page content and the relative content are expected to be
    // identical.
    QCOMPARE(rendered.message.getContent(), html);
    QCOMPARE(rendered.message.getRelativeContent(), html);
}

// A body's own font goes into a style attribute: values that are not a
// font family, size or colour are left out.
void TstChatRecordRenderer::bodyFontStyle_data()
{
    QTest::addColumn<QString>("fontKeys");
    QTest::addColumn<QString>("style");

    QTest::newRow("none") << "" << "";
    QTest::newRow("all six") << R"("ff":"Noto Sans","fs":"12","cl":"#ff0000","fw":"1","st":"1","td":"1")"
                             << " font-family:'Noto Sans'; font-size:12px; color:#ff0000; font-weight:600;"
                                " font-style:italic; text-decoration: underline;";
    // Any fw value gives bold; "0" does too.
    QTest::newRow("weight 0 is still bold") << R"("fw":"0")" << " font-weight:600;";
    QTest::newRow("chinese family, named colour") << R"("ff":"宋体","cl":"red")" << " font-family:'宋体'; color:red;";
    // A family that tries to break out of the style is dropped, while a valid size in the same
    // body is kept.
    QTest::newRow("family breaking out") << R"("ff":"x';}</style><script>","fs":"9")" << " font-size:9px;";
    // A size carrying extra CSS is dropped completely, which leaves no style attribute.
    QTest::newRow("size with more css") << R"j("fs":"12px;background:url(x)")j" << "";
    QTest::newRow("colour closing the attribute") << R"("cl":"red\" onmouseover=\"x")" << "";
    QTest::newRow("colour expression") << R"j("cl":"expression(alert(1))")j" << "";
}

void TstChatRecordRenderer::bodyFontStyle()
{
    QFETCH(QString, fontKeys);
    QFETCH(QString, style);

    // For fontKeys "fw":"0" the body becomes {"t":"x","fw":"0"}; with empty fontKeys it is
    // {"t":"x"}.
    const QString body = QStringLiteral("{\"t\":\"x\"%1%2}").arg(fontKeys.isEmpty() ? "" : ",", fontKeys);
    const Rendered rendered = render(2, body);
    // With no accepted font value there is no style attribute at all, not an empty one.
    const QString expected = style.isEmpty() ? QStringLiteral("<p><span>x</span></p>\n")
                                             : QStringLiteral("<p><span style=\"%1\">x</span></p>\n").arg(style);
    QCOMPARE(rendered.message.getContent(), expected);
}

void TstChatRecordRenderer::pictures_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<bool>("burn");
    QTest::addColumn<bool>("onDisk");
    QTest::addColumn<QString>("name");

    QTest::newRow("on disk") << "a.png" << false << true << "a.png";
    QTest::newRow("missing") << "a.png" << false << false << "a.png";
    // A burn picture gets the burn_ prefix, unless its id already starts with exactly burn_.
    QTest::newRow("burn gets the prefix") << "a.png" << true << false << "burn_a.png";
    QTest::newRow("burn keeps its prefix") << "burn_a.png" << true << false << "burn_a.png";
    QTest::newRow("prefix is case-sensitive") << "Burn_a.png" << true << false << "burn_Burn_a.png";
    QTest::newRow("path up and out") << "../../../etc/passwd" << false << false << "passwd";
    QTest::newRow("windows path") << "..\\..\\x.png" << false << false << "x.png";
    QTest::newRow("hidden file") << ".x.png" << false << false << "x.png";
    // When nothing is left of the id, a fixed substitute name is expected instead.
    QTest::newRow("nothing left") << ".." << false << false << "9d891e731f75deae56884d79e9816736b7488080";
    // The double quote is removed and < and > are escaped in the tag.
    QTest::newRow("markup in the name") << "a\"><script>.png" << false << false << "a&gt;&lt;script&gt;.png";
}

void TstChatRecordRenderer::pictures()
{
    QFETCH(QString, id);
    QFETCH(bool, burn);
    QFETCH(bool, onDisk);
    QFETCH(QString, name);

    // The file on disk carries the name the page shows, unescaped.
    const QString fileName = QString(name).replace(QLatin1String("&gt;"), QLatin1String(">"))
                                 .replace(QLatin1String("&lt;"), QLatin1String("<"));
    if (onDisk)
        putPicture(fileName);
    // Encodes id as a JSON string: a one-element array is printed compactly and its brackets are
    // cut off. For example, a"><script>.png becomes "a\"><script>.png" with the quotes included.
    const QString body = QStringLiteral("{\"id\":%1,\"fid\":\"f1\",\"sz\":3}")
                             .arg(QString::fromUtf8(QJsonDocument(QJsonArray{ id }).toJson(QJsonDocument::Compact))
                                      .mid(1).chopped(1));
    const MessageData message = render(3, body, Other, burn).message;

    QCOMPARE(message.getRelativeContent(), relativeTag(name, QStringLiteral("f1")));
    // A picture on disk gets the local file tag; a missing one gets the loading placeholder.
    QCOMPARE(message.getContent(), onDisk ? localTag(name, QStringLiteral("f1")) : loadingTag(name));
    QCOMPARE(message.getPictureIds(), fileName);
    // Only a missing picture is recorded in the map, from file id to plain file name.
    const MessagePictureMap missing = onDisk ? MessagePictureMap() : MessagePictureMap{ { QStringLiteral("f1"), fileName } };
    QCOMPARE(message.getPictureMap(), missing);
    // The id that climbs up the tree must not have created anything outside the picture folder.
    QVERIFY(!QDir(pictureFolder()).exists(QStringLiteral("../etc")));
}

// A file id with line breaks once cut its picture tag into paragraphs: the
// breaks stay character references inside the attribute.
void TstChatRecordRenderer::lineBreaksStayInsideTheirAttribute()
{
    const QJsonObject body{ { "t", "A{@img}B" },
                            { "img", QJsonArray{ QJsonObject{ { "id", "p1.png" }, { "fid", "f\n\r\t1" } } } } };
    const MessageData message =
        render(4, QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact))).message;
    // The line feed, carriage return and tab become &#10;, &#13; and &#9; inside the attribute
    // value.
    QVERIFY(message.getRelativeContent().contains(QLatin1String("fileid=\"f&#10;&#13;&#9;1\"")));
    QVERIFY(!message.getRelativeContent().contains(QLatin1String("<br")));
    // The map key keeps the raw file id, control characters included.
    QCOMPARE(message.getPictureMap(), (MessagePictureMap{ { QStringLiteral("f\n\r\t1"), QStringLiteral("p1.png") } }));
}

// Each "{@img}" stands for the next picture; text and pictures left over
// are still shown, in their order.
void TstChatRecordRenderer::picturesOfRichText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("fileIds");
    QTest::addColumn<QStringList>("order");
    QTest::addColumn<MessagePictureMap>("missing");

    const MessagePictureMap three { { "f1", "p1.png" }, { "f2", "p2.png" }, { "f3", "p3.png" } };
    QTest::newRow("two markers, two pictures")
        << "A{@img}B{@img}C" << QStringList{ "f1", "f2" } << QStringList{ "A", "p1.png", "B", "p2.png", "C" }
        << MessagePictureMap{ { "f1", "p1.png" }, { "f2", "p2.png" } };
    QTest::newRow("two markers, one picture") << "A{@img}B{@img}C" << QStringList{ "f1" }
                                              << QStringList{ "A", "p1.png", "B", "C" }
                                              << MessagePictureMap{ { "f1", "p1.png" } };
    QTest::newRow("two markers, three pictures")
        << "A{@img}B{@img}C" << QStringList{ "f1", "f2", "f3" }
        << QStringList{ "A", "p1.png", "B", "p2.png", "C", "p3.png" } << three;
    QTest::newRow("pictures only") << "{@img}{@img}" << QStringList{ "f1", "f2" }
                                   << QStringList{ "p1.png", "p2.png" }
                                   << MessagePictureMap{ { "f1", "p1.png" }, { "f2", "p2.png" } };
    // When the same file id appears twice, both tags are still rendered, but the map keeps only
    // the first name, p1.png.
    QTest::newRow("one file twice: the first name") << "{@img}{@img}" << QStringList{ "f1", "f1" }
                                                    << QStringList{ "p1.png", "p2.png" }
                                                    << MessagePictureMap{ { "f1", "p1.png" } };
}

void TstChatRecordRenderer::picturesOfRichText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, fileIds);
    QFETCH(QStringList, order);
    QFETCH(MessagePictureMap, missing);

    QJsonArray pictures;
    // Pictures are named by their position: p1.png, p2.png and so on.
    for (int i = 0; i < fileIds.size(); ++i)
        pictures.append(QJsonObject{ { "id", QStringLiteral("p%1.png").arg(i + 1) }, { "fid", fileIds.at(i) } });
    const QJsonObject body{ { "t", text }, { "img", pictures } };
    const MessageData message =
        render(4, QString::fromUtf8(QJsonDocument(body).toJson(QJsonDocument::Compact))).message;

    QString local;
    QString relative;
    QStringList names;
    // Builds the expected output from order. A piece ending in .png is a picture whose one-digit
    // index picks its file id: "p2.png".mid(1, 1) is "2", which selects fileIds[1]. Any other
    // piece is text.
    for (const QString &piece : order) {
        if (piece.endsWith(QLatin1String(".png"))) {
            const QString fileId = fileIds.at(piece.mid(1, 1).toInt() - 1);
            // No picture is on disk in these rows, so the page content always holds loading tags.
            local += loadingTag(piece);
            relative += relativeTag(piece, fileId);
            names << piece;
        } else {
            // Each text piece between pictures is wrapped in its own span, with no paragraph
            // around it.
            local += QStringLiteral("<span>%1</span>").arg(piece);
            relative += QStringLiteral("<span>%1</span>").arg(piece);
        }
    }
    QCOMPARE(message.getContent(), local);
    QCOMPARE(message.getRelativeContent(), relative);
    // The picture ids are the names, comma-joined in the order they appear.
    QCOMPARE(message.getPictureIds(), names.join(QLatin1Char(',')));
    QCOMPARE(message.getPictureMap(), missing);
}

void TstChatRecordRenderer::mentions_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("text");
    QTest::addColumn<Sender>("sender");
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("mentionsMe");

    // %1 is the id, %2 the colour and %3 the shown name; the blank before </a> is part of the
    // expected text.
    const QString link = QStringLiteral("<a href='metion://urllink//%1' class='UNITECLASS' color='%2'>@%3 </a>");
    // The link colour is read from the current UI data, not fixed in the test.
    const QString color = CommonFun::getSysUIData().getIconSelectedColor();
    QTest::newRow("all") << 1 << "hi {{@all|x}}!" << OtherInGroup
                         << "hi " + link.arg("all", color, "全体成员") + "!" << true;
    // A mention of the own jid shows the user's own name, escaped, instead of the token's name.
    QTest::newRow("the user, by the own name") << 1 << "{{@me@x|Someone}}" << OtherInGroup
                                               << link.arg(kMe, color, kMyNameHtml) << true;
    QTest::newRow("someone else") << 1 << "{{@bob@x|Bob}}" << OtherInGroup << link.arg("bob@x", color, "Bob")
                                  << false;
    // A token with an empty id is not linked; it is reduced to @ and the name.
    QTest::newRow("empty id is plain text") << 1 << "{{@|Bob}} and" << OtherInGroup << "@Bob and" << false;
    QTest::newRow("same token twice") << 1 << "{{@b|B}},{{@b|B}}" << OtherInGroup
                                      << link.arg("b", color, "B") + "," + link.arg("b", color, "B") << false;
    // Outside group messages, mention tokens stay literal.
    QTest::newRow("outside groups") << 1 << "{{@all|x}}" << Other << "{{@all|x}}" << false;
    QTest::newRow("quote in the id") << 1 << "{{@x' onclick='y|n}}" << OtherInGroup
                                     << link.arg("x&#39; onclick=&#39;y", color, "n") << false;
    QTest::newRow("markup in the name") << 1 << "{{@u|<img src=x>}}" << OtherInGroup
                                        << link.arg("u", color, "&lt;img src=x&gt;") << false;
    // When link detection splits a token, the token stays raw around the link.
    QTest::newRow("token across a link") << 1 << "{{@x http://a.b |n}}" << OtherInGroup
                                         << "{{@x <a onfocus='this.blur()' href='web://urllink//http://a.b' "
                                            "target='_blank' style=\"\">http://a.b</a> |n}}"
                                         << false;
    // A token broken across lines or by a picture marker is not converted.
    QTest::newRow("token across lines") << 4 << "{{@a|b\nc}}" << OtherInGroup << "<span>{{@a|b<br/>c}}</span>"
                                        << false;
    QTest::newRow("token across a picture marker")
        << 4 << "{{@a|b{@img}c}}" << OtherInGroup << "<span>{{@a|b</span><span>c}}</span>" << false;
    QTest::newRow("rich text") << 4 << "{{@all|x}}" << OtherInGroup
                               << "<span>" + link.arg("all", color, "全体成员") + "</span>" << true;
}

void TstChatRecordRenderer::mentions()
{
    QFETCH(int, subType);
    QFETCH(QString, text);
    QFETCH(Sender, sender);
    QFETCH(QString, html);
    QFETCH(bool, mentionsMe);

    // Kind 1 takes the raw text; other kinds wrap the text as {"t":...}.
    const QString body = subType == 1 ? text
                                      : QString::fromUtf8(QJsonDocument(QJsonObject{ { "t", text } })
                                                              .toJson(QJsonDocument::Compact));
    const MessageData message = render(subType, body, sender).message;
    QCOMPARE(message.getRelativeContent(),
             subType == 1 ? QStringLiteral("<p><span>%1</span></p>\n").arg(html) : html);
    // Only a mention of all or of the user's own jid marks the message as mentioning the user.
    QCOMPARE(message.isHasMention(), mentionsMe);
}

void TstChatRecordRenderer::senderLine_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<Sender>("sender");
    QTest::addColumn<bool>("burn");
    QTest::addColumn<QString>("titleColor");
    QTest::addColumn<QString>("senderName");
    QTest::addColumn<QString>("listText");

    // Own messages get #368760 and the own name, and other single-chat messages get #446B87. Group
    // messages have no title colour, and their list text is prefixed with the nickname and a
    // full-width colon.
    QTest::newRow("own") << 3 << Own << false << "#368760" << kMyName << "[Picture]";
    QTest::newRow("other") << 3 << Other << false << "#446B87" << "" << "[Picture]";
    QTest::newRow("other in a group") << 3 << OtherInGroup << false << "" << "" << "Ann：[Picture]";
    QTest::newRow("text in a group") << 1 << OtherInGroup << false << "" << "" << "Ann：" + kChatWindowText;
    QTest::newRow("unsupported in a group") << 7 << OtherInGroup << false << "" << ""
                                            << "Ann：Message type not supported";
    // A burn message replaces the list text, whatever its kind or sender.
    QTest::newRow("burn") << 3 << OtherInGroup << true << "" << "" << "[阅后即焚消息]";
    QTest::newRow("own burn") << 12 << Own << true << "#368760" << kMyName << "[阅后即焚消息]";
}

void TstChatRecordRenderer::senderLine()
{
    QFETCH(int, subType);
    QFETCH(Sender, sender);
    QFETCH(bool, burn);
    QFETCH(QString, titleColor);
    QFETCH(QString, senderName);
    QFETCH(QString, listText);

    // Every row uses the same picture body, including the rows of other kinds.
    const MessageData message = render(subType, QStringLiteral(R"({"id":"a.png","fid":"f"})"), sender, burn).message;
    QCOMPARE(message.getTitleColor(), titleColor);
    QCOMPARE(message.getSenderName(), senderName);
    QCOMPARE(message.getDisplayText(), listText);
}

void TstChatRecordRenderer::typedValues()
{
    // The absolute user data folder that the media local paths are expected under.
    const QString userFolder = QFileInfo(m_user->userSetting()->getUserDataPath()).absoluteFilePath();

    const MessageData location =
        render(12, R"({"la":31.2,"lo":-0.5,"ad":"No. 1 & <Main> St"})", Other, false, "Ann & Co").message;
    // Coordinates are printed with six decimals.
    QCOMPARE(location.getLatitudeText(), QStringLiteral("31.200000"));
    QCOMPARE(location.getLongitudeText(), QStringLiteral("-0.500000"));
    QCOMPARE(location.getAddress(), QStringLiteral("No. 1 & <Main> St"));
    // The map link percent-encodes a title built from the nickname plus "'s location", and the
    // address as well.
    QCOMPARE(location.getMapLink(),
             QStringLiteral("web://urllink//https://map.orvane.im/marker?location=31.200000,-0.500000"
                            "&title=Ann%20%26%20Co%27s%20location&content=No.%201%20%26%20%3CMain%3E%20St&output=html"));

    const MessageData video =
        render(13, R"({"id":"v1","n":"../clip.mp4","sz":2048,"du":12,"ro":90,"pid":"p1","pn":"cover.jpg","psz":9})")
            .message;
    QCOMPARE(video.getMediaId(), QStringLiteral("v1"));
    QCOMPARE(video.getMediaName(), QStringLiteral("../clip.mp4"));
    // 2048 bytes appear as 2KB, while 99 bytes in the voice below are expected as 0B.
    QCOMPARE(video.getMediaSizeText(), QStringLiteral("2KB"));
    QCOMPARE(video.getMediaDuration(), QStringLiteral("12"));
    QCOMPARE(video.getMediaRotation(), QStringLiteral("90"));
    QCOMPARE(video.getCoverId(), QStringLiteral("p1"));
    QCOMPARE(video.getCoverName(), QStringLiteral("cover.jpg"));
    // The media name keeps "../", but the local path uses only the last component, clip.mp4.
    QCOMPARE(video.getMediaLocalPath(), userFolder + QStringLiteral("/VideoMsgRec/clip.mp4"));
    QCOMPARE(video.getCoverLocalPath(), userFolder + QStringLiteral("/VideoMsgRec/cover.jpg"));

    const MessageData voice = render(14, R"({"id":"s1","n":"s.amr","sz":99,"du":4})").message;
    QCOMPARE(voice.getMediaId(), QStringLiteral("s1"));
    QCOMPARE(voice.getMediaName(), QStringLiteral("s.amr"));
    QCOMPARE(voice.getMediaSizeText(), QStringLiteral("0B"));
    QCOMPARE(voice.getMediaDuration(), QStringLiteral("4"));
    QCOMPARE(voice.getMediaLocalPath(), userFolder + QStringLiteral("/AudioMsgRec/s.amr"));

    for (int subType : { 21, 22, 23 }) {
        const MessageData file = render(subType, R"({"id":"f9","n":"a b.pdf","sz":123456})").message;
        QCOMPARE(file.getFileId(), QStringLiteral("f9"));
        QCOMPARE(file.getFileName(), QStringLiteral("a b.pdf"));
        // File kinds keep the size as the raw byte count, unlike the KB text of media.
        QCOMPARE(file.getFileSizeText(), QStringLiteral("123456"));
        QCOMPARE(file.getFileExtra(), QStringLiteral("extra-7"));
        // Only kind 23 fills in the cloud file id.
        QCOMPARE(file.getCloudFileId(), subType == 23 ? QStringLiteral("f9") : QString());
    }

    const MessageData builtIn = render(31, R"({"fid":"3.png","sys":1,"uid":"u1","n":"Bo","ec":"E7"})").message;
    // With sys 1, the head comes from the built-in avatar folder under the application folder.
    QCOMPARE(builtIn.getCardHeadPath(),
             QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/SystemAvatar/3.png"));
    QVERIFY(builtIn.isCardBuiltInHead());
    QCOMPARE(builtIn.getCardUserId(), QStringLiteral("u1"));
    QCOMPARE(builtIn.getCardName(), QStringLiteral("Bo"));
    QCOMPARE(builtIn.getCardEmployeeCode(), QStringLiteral("E7"));
    const MessageData designed = render(31, R"({"fid":"..\\..\\h.jpg","sys":0})").message;
    // With sys 0, the head path is the design head folder plus the last path component of fid.
    QCOMPARE(designed.getCardHeadPath(), m_user->userSetting()->getDesignHeadImagePath() + QStringLiteral("h.jpg"));
    QVERIFY(!designed.isCardBuiltInHead());

    const MessageData service = render(32, R"({"fid":"photo-id","sc":"s9","t":"News"})").message;
    // A service card keeps fid as the head path, unchanged.
    QCOMPARE(service.getCardHeadPath(), QStringLiteral("photo-id"));
    QCOMPARE(service.getCardUserId(), QStringLiteral("s9"));
    QCOMPARE(service.getCardName(), QStringLiteral("News"));

    const MessageData vote = render(33, R"({"uid":"u","n":"Bo","t":"Lunch?","vid":"v1","sm":true})").message;
    QCOMPARE(vote.getVoteCard().getVoteId(), QStringLiteral("v1"));
    QCOMPARE(vote.getVoteCard().getVoteTitle(), QStringLiteral("Lunch?"));
    QCOMPARE(vote.getVoteCard().getFromName(), QStringLiteral("Bo"));
}

// The receiver is told the sender got the file; the sender sees nothing.
// The name is the peer's: escaped in the page, plain in the list.
void TstChatRecordRenderer::fileReceipt()
{
    const QString body = QStringLiteral(R"({"fid":"f2","n":"<i>a</i>.doc","sz":1536})");
    const MessageData received = render(25, body, Other).message;
    // 1536 bytes appear as 1.5KB. The peer's file name is escaped in the page content and plain in
    // the list text.
    QCOMPARE(received.getContent(),
             QStringLiteral("The other side received your file:&quot;&lt;i&gt;a&lt;/i&gt;.doc&quot;(1.5KB)"));
    QCOMPARE(received.getDisplayText(), QStringLiteral("The other side received your file:\"<i>a</i>.doc\"(1.5KB)"));
    QCOMPARE(received.getFileId(), QStringLiteral("f2"));
    QCOMPARE(received.getFileName(), QStringLiteral("<i>a</i>.doc"));
    QCOMPARE(received.getFileSizeText(), QStringLiteral("1536"));
    QCOMPARE(received.getFileExtra(), QStringLiteral("extra-7"));
    // The receipt's file state is "0" for the sender and for the receiver alike.
    QCOMPARE(received.getFileState(), QStringLiteral("0"));

    // The user's own receipt renders no content and no list text.
    const MessageData sent = render(25, body, Own).message;
    QVERIFY(sent.getContent().isEmpty());
    QVERIFY(sent.getDisplayText().isEmpty());
    QCOMPARE(sent.getFileState(), QStringLiteral("0"));
}

void TstChatRecordRenderer::recallAndFileNotices()
{
    const FavoriteChatDataMgr *renderer = FavoriteChatDataMgr::getInstance();
    MessageData recalled;
    recalled.setFromJid(kAnn);
    recalled.setNickName(QStringLiteral("<b>Ann</b>"));
    renderer->handleRecallMsg(recalled);
    // A recall always gets show kind 41, and the nickname is escaped in the content but plain in
    // the display text.
    QCOMPARE(recalled.getShowKind(), 41);
    QCOMPARE(recalled.getContent(), QStringLiteral("&quot;&lt;b&gt;Ann&lt;/b&gt;&quot; recalled a message"));
    QCOMPARE(recalled.getDisplayText(), QStringLiteral("\"<b>Ann</b>\" recalled a message"));

    MessageData ownRecall;
    ownRecall.setFromJid(kMe);
    renderer->handleRecallMsg(ownRecall);
    // A recall by the user shows a fixed text without any name.
    QCOMPARE(ownRecall.getContent(), QStringLiteral("You recalled a message"));

    const QString span = QStringLiteral("<span style=\" font-family:'微软雅黑'; font-size:9pt; color:#7d7d7d;\">");
    // Own and other messages get different notice wording, and the file kind is escaped inside the
    // grey span.
    QCOMPARE(renderer->getFileNoticeText(ownRecall, QStringLiteral("file")), span + "您发送了一个file！</span>");
    QCOMPARE(renderer->getFileNoticeText(recalled, QStringLiteral("<x>")), span + "给您发送了一个&lt;x&gt;！</span>");

    MessageData plain;
    plain.setContent(QStringLiteral("<b>raw</b>"));
    renderer->handleJsonTextMsg(plain);
    // A plain-text body that is not JSON is only escaped, without any paragraph wrapping.
    QCOMPARE(plain.getRelativeContent(), QStringLiteral("&lt;b&gt;raw&lt;/b&gt;"));
    MessageData font;
    font.setContent(QStringLiteral(R"({"t":"x","fw":"1"})"));
    renderer->handleJsonTextMsg(font);
    QCOMPARE(font.getRelativeContent(), QStringLiteral("<p><span style=\" font-weight:600;\">x</span></p>\n"));
    // The list text of a JSON text body still comes from the chat window's answer.
    QCOMPARE(font.getDisplayText(), kChatWindowText);
}

ORVANE_TEST_GUILESS_MAIN(TstChatRecordRenderer)
#include "tst_chatrecordrenderer.moc"
