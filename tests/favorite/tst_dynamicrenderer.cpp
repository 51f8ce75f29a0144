/*
 * Drives the feed-post manager singleton against a loopback HTTP server, a recorded bus and a
 * fresh signed-in user, and checks the HTML it builds by loading that HTML into an off-screen web
 * page and reading the DOM back. initTestCase points the URL configuration at the loopback server
 * and stretches the queue interval, so picture downloads and card requests advance only when a
 * test calls slot_downPic or slot_getVcard. init gives each test its own user, own profile and
 * stored objects. cleanup empties both queues, waits for traffic to stop and resets the manager.
 * The two viewer tests feed results into the manager's done slots or the loopback feed and check
 * the dialog's live page.
 */
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CMonitorLogApi.h"
#include "CPassportLoginServer.h"
#include "CTestEnvironment.h"
#include "CTestFiles.h"
#include "CTestHttpServer.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CUrlInfo.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FavoriteDynamicDialog.h"
#include "FavoriteDynamicManager.h"
#include "LoginUserData.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QWebElement>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QtTest>

#include <memory>

namespace {

// Uid of the signed-in user that init installs; a post or comment whose uid equals it counts as
// the user's own.
const QString kMe = QStringLiteral("me-uid");
const QString kMyName = QStringLiteral("Myself");
const QString kAnn = QStringLiteral("ann-uid");
// Path of the download point that init answers; askedObjects reads only requests made to this
// path.
const char FirstPath[] = "/first";
// Query appended to every redirect into the storage, so the downloader follows a URL that carries
// a query string.
const char Signed[] = "?tolkAccessKeyId=key&Signature=sig";

// Builds a plain post (type "0") with status id 4711, which the tests then find as "dynamic_4711"
// and "4711c1". The creation time is the current time in milliseconds. The default uid kAnn makes
// it someone else's post.
DynamicResponseData post(const QString &uid = kAnn)
{
    DynamicResponseData data;
    data.setStatusId(QStringLiteral("4711"));
    data.setUid(uid);
    data.setNick(QStringLiteral("Ann"));
    data.setContent(QStringLiteral("Hello"));
    data.setCreate(QString::number(QDateTime::currentMSecsSinceEpoch()));
    data.setType(QStringLiteral("0"));
    return data;
}

// One praise entry, as the praise line and the praised-by-me check read it.
DynamicPraiseData praise(const QString &uid, const QString &nick)
{
    DynamicPraiseData entry;
    entry.setUid(uid);
    entry.setNick(nick);
    return entry;
}

// A page of the renderer as a web view shows it, read through its DOM.
class CShownPage
{
public:
    // Wraps the fragment in html and body tags and loads it with a file base URL, so relative
    // image paths resolve as local files. It then waits up to ten seconds for loading to end,
    // unless the load already ended during setHtml.
    explicit CShownPage(const QString &html)
    {
        // Texts are read as shown, which needs a laid-out page.
        m_page.setViewportSize(QSize(900, 3000));
        // The spy is made before setHtml so that a loadFinished emitted during the call is still
        // caught.
        QSignalSpy loaded(&m_page, &QWebPage::loadFinished);
        m_page.mainFrame()->setHtml(QStringLiteral("<html><body>") + html + QStringLiteral("</body></html>"),
                                    QUrl(QStringLiteral("file:///nowhere/index.html")));
        if (loaded.isEmpty())
            loaded.wait(10000);
    }

    // Used to read window.pwned, which is set only if script carried in the post's data ever ran.
    QVariant eval(const QString &script) { return m_page.mainFrame()->evaluateJavaScript(script); }
    QWebElement first(const QString &selector) const { return m_page.mainFrame()->findFirstElement(selector); }
    // Reads only the inline style. An empty result means the renderer set no display of its own,
    // not that the element is hidden.
    QString display(const QString &selector) const { return first(selector).styleProperty(QStringLiteral("display"), QWebElement::InlineStyle); }
    // Rendered text, so markup carried in the data must come back here character for character.
    QString text(const QString &selector) const { return first(selector).toPlainText(); }
    int count(const QString &selector) const { return m_page.mainFrame()->findAllElements(selector).count(); }

private:
    // The page has no view; only its viewport size gives it a layout.
    QWebPage m_page;
};

} // namespace

// The feed post renderer of the favourites: the page it fills from its
// templates, read back through a web page; its picture box and the one-a-
// second download queue against a loopback object storage; card requests
// over the bus; and the feed requests it sends.
class TstDynamicRenderer : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void attachmentBlocks_data();
    void attachmentBlocks();
    void counts_data();
    void counts();
    void praiseLine_data();
    void praiseLine();
    void contentShortAndFull();
    void hostileTextsStayText();
    void hostileComment();
    void pictureBox_data();
    void pictureBox();
    void pictureQueueOneAtATime();
    void thumbnailThenOriginal_data();
    void thumbnailThenOriginal();
    void sharedPicturesStayInTheirFolder();
    void videoPosterAndFile();
    void strangerCardsAskedOncePerSecond();
    void feedRequests();
    void pageInTheViewer();
    void postByIdFromTheServer();

private:
    // The manager is a process-wide singleton shared by every test, so cleanup must reset it.
    FavoriteDynamicManager *manager() const { return FavoriteDynamicManager::getInstance(); }
    // Cleaned so the paths the tests build compare equal to the ones the manager writes, whatever
    // separators getDynamicPath returns.
    QString dynamicFolder() const { return QDir::cleanPath(CommonFun::getDynamicPath()); }
    // Object ids the loopback storage was asked for, with "/t" for a thumbnail.
    QStringList askedObjects() const;
    // Lets every download that is under way end.
    void drain();

    CTestEnvironment m_env;
    CTestHttpServer m_server;
    CPassportLoginServer m_passport;
    CTestTranslation m_english;
    // Rebuilt in every init under a new name (u1, u2, ...), so each test gets its own user data
    // folder.
    std::unique_ptr<CTestSignedInUser> m_user;
    // Counts init calls and numbers the users.
    int m_run = 0;
};

void TstDynamicRenderer::initTestCase()
{
    QVERIFY(m_env.isValid());
    QVERIFY(m_english.install(QStringLiteral("en")));
    // Keeps connections open between requests.
    m_server.setKeepAlive(true);
    QVERIFY(m_server.start());
    // Writes four URLs into the configuration: the download point and the by-id, home timeline and
    // comment-count feed endpoints, all on the loopback server.
    const QByteArray ini = "[ImFile]\ndownloadPointUrl=" + m_server.url(QLatin1String(FirstPath)).toUtf8()
                           + "\n[dynamic]\nshowbyid=" + m_server.url(QStringLiteral("/feed/byid")).toUtf8()
                           + "\nhomeTimeline=" + m_server.url(QStringLiteral("/feed/home")).toUtf8()
                           + "\nupdatecommentcount=" + m_server.url(QStringLiteral("/feed/update")).toUtf8() + "\n";
    CUrlInfo::setFilePath(m_env.writeFile(QStringLiteral("allurl.ini"), ini));
    // Monitoring is switched off so the tests send no log reports.
    CMonitorLogApi::instance()->setEnabled(false);
    // The queues move only when a test ticks them.
    manager()->setQueueInterval(24 * 3600 * 1000);
}

void TstDynamicRenderer::init()
{
    // ++m_run runs before the user is built, so the first test gets "u1".
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("u%1").arg(++m_run));
    m_user->globalData()->setPassportLoginServer(&m_passport);
    // Own profile: card nick "my nick" and set name kMyName. Tests expect kMyName on the comment
    // input and in the praise line, but "my nick" from getNickName.
    LoginUserData me;
    VcardInfo card;
    card.setUserId(kMe);
    card.setNickName(QStringLiteral("my nick"));
    me.setVcardInfo(card);
    me.setJid(kMe);
    me.setMySetName(kMyName);
    CommonFun::setMyData(me);
    // Marks the client as online.
    CommonFun::setConnected(true);
    // Records events on the contacts bus; the card-request tests read them back by the event
    // number 4159.
    CBusRecorder::install(BusGuids::contacts);

    // Replies and the request log are cleared, so askedObjects sees only this test's traffic.
    m_server.clearReplies();
    m_server.clearRequests();
    // Two stored pictures, a 20x20 one and a 300x20 one; every object the download point names
    // resolves to one of them.
    m_server.addStorage(QStringLiteral("/bucket/"));
    m_server.putStoredObject(QStringLiteral("/bucket/small"), testPngBytes(Qt::red, QSize(20, 20)));
    m_server.putStoredObject(QStringLiteral("/bucket/wide"), testPngBytes(Qt::red, QSize(300, 20)));
    // Objects named "broken..." have no thumbnail, "gone..." nothing at all;
    // "wide..." are large pictures, the rest small ones.
    const QString storage = m_server.url(QStringLiteral("/bucket/"));
    // Traced: "broken" with isThumbnail=true answers {"code":5}, while "broken" without it
    // redirects to small. "wide" redirects to wide, and "gone" is refused either way.
    m_server.setHandler(QLatin1String(FirstPath), [storage](const CTestHttpServer::Request &request) {
        const QString object = request.formValue(QStringLiteral("objectId"));
        const bool thumbnail = request.formValue(QStringLiteral("isThumbnail")) == QLatin1String("true");
        if (object.startsWith(QLatin1String("gone")) || (thumbnail && object.startsWith(QLatin1String("broken"))))
            return CTestHttpServer::Reply::json(R"({"code":5})");
        const QString stored = object.startsWith(QLatin1String("wide")) ? QStringLiteral("wide") : QStringLiteral("small");
        // The redirect carries the signed query, so the downloader has to follow a full storage
        // URL.
        return CTestHttpServer::Reply::redirect((storage + stored + QLatin1String(Signed)).toUtf8());
    });
}

void TstDynamicRenderer::cleanup()
{
    // Ticks the card queue until it is empty, so nothing queued leaks into the next test.
    while (!manager()->pendingVcards().isEmpty())
        manager()->slot_getVcard();
    // Same for pictures. Each tick may start a download, which drain then lets finish.
    while (!manager()->pendingPictures().isEmpty())
        manager()->slot_downPic();
    drain();
    // reset runs only after the network is quiet, so no late reply lands in the state of the next
    // test.
    manager()->reset();
    CBusRecorder::reset();
    // The passport server is detached before the user that holds it is destroyed.
    m_user->globalData()->setPassportLoginServer(nullptr);
    m_user.reset();
}

// Lists objects in order of arrival. For example, objectId=q1 with isThumbnail=true gives "q1/t",
// and without the flag it gives "q1".
QStringList TstDynamicRenderer::askedObjects() const
{
    QStringList asked;
    for (const CTestHttpServer::Request &request : m_server.requests(QLatin1String(FirstPath))) {
        const bool thumbnail = request.formValue(QStringLiteral("isThumbnail")) == QLatin1String("true");
        asked << request.formValue(QStringLiteral("objectId")) + (thumbnail ? QStringLiteral("/t") : QString());
    }
    return asked;
}

// Polls every 100 ms and returns once the total request count across all paths is unchanged for
// three polls in a row, so at least 300 ms of silence.
void TstDynamicRenderer::drain()
{
    // Each download answers once; the queue feeds no more while nobody ticks it.
    int quiet = 0;
    // Starting at -1 means the first poll can never count as quiet, even when no request was made.
    int seen = -1;
    while (quiet < 3) {
        QTest::qWait(100);
        const int now = m_server.requests().size();
        quiet = now == seen ? quiet + 1 : 0;
        seen = now;
    }
}

// The column "shown" names the one attachment block expected to be visible, and an empty value
// means none. Type codes "1" to "5" each select one block. "0" and the unknown "9" show none.
void TstDynamicRenderer::attachmentBlocks_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<bool>("own");
    QTest::addColumn<QString>("shown");
    QTest::newRow("plain, other") << "0" << false << "";
    QTest::newRow("plain, own") << "0" << true << "";
    QTest::newRow("topic") << "1" << false << ".shareTopic";
    QTest::newRow("service") << "2" << false << ".shareService";
    QTest::newRow("video") << "3" << true << ".shareVedio";
    QTest::newRow("vote") << "4" << false << ".shareVote";
    QTest::newRow("link") << "5" << false << ".shareLink";
    QTest::newRow("unknown type") << "9" << false << "";
}

// Builds a short page for each type and checks which block, which buttons and which own data
// appear.
void TstDynamicRenderer::attachmentBlocks()
{
    QFETCH(QString, type);
    QFETCH(bool, own);
    QFETCH(QString, shown);
    DynamicResponseData data = post(own ? kMe : kAnn);
    data.setType(type);
    CShownPage page(manager()->buildDynamicPage(data, false));

    // The visible block carries no inline display, and every other block carries display:none.
    for (const QString block : { ".shareTopic", ".shareService", ".shareVedio", ".shareVote", ".shareLink" })
        QCOMPARE(page.display(block), block == shown ? QString() : QStringLiteral("none"));
    // Own posts offer delete and others offer chat, never both.
    QCOMPARE(page.display(QStringLiteral(".deleteButton")), own ? QStringLiteral("block") : QStringLiteral("none"));
    QCOMPARE(page.display(QStringLiteral(".chatButton")), own ? QStringLiteral("none") : QStringLiteral("block"));
    QCOMPARE(page.text(QStringLiteral(".nickName")), QStringLiteral("Ann"));
    // The item's id is "dynamic_" plus the post's status id.
    QCOMPARE(page.first(QStringLiteral(".dynamicItem")).attribute(QStringLiteral("id")), QStringLiteral("dynamic_4711"));
    // The comment input carries the signed-in user's uid and set name, not those of the post's
    // author.
    QCOMPARE(page.first(QStringLiteral(".commentInput")).attribute(QStringLiteral("data-uid")), kMe);
    QCOMPARE(page.first(QStringLiteral(".commentInput")).attribute(QStringLiteral("data-nick")), kMyName);
    // Every placeholder of the shown parts is filled.
    QVERIFY2(!page.first(QStringLiteral(".dynamicItem")).toOuterXml().contains(QStringLiteral("@strDelete@")),
             "texts left unfilled");
}

// arrowWidth is the margin before DPI scaling. It grows by 6 px per digit of the comment count: 54
// for none, 60 for 9, 66 for 10 or 20, 72 for 100 and 78 for 1000. The "more" text appears only
// above 20 comments and gives the count less 20, for example 25 gives 5 and 1000 gives 980.
void TstDynamicRenderer::counts_data()
{
    QTest::addColumn<int>("comments");
    QTest::addColumn<int>("praises");
    QTest::addColumn<QString>("commentCount");
    QTest::addColumn<QString>("more");
    QTest::addColumn<QString>("arrowDisplay");
    QTest::addColumn<int>("arrowWidth");
    QTest::addColumn<QString>("praiseCount");
    QTest::newRow("none") << 0 << 0 << "" << "" << "none" << 54 << "";
    QTest::newRow("one digit") << 9 << 1 << "9" << "" << "" << 60 << "1";
    QTest::newRow("two digits") << 10 << 3 << "10" << "" << "" << 66 << "3";
    QTest::newRow("all shown") << 20 << 0 << "20" << "" << "" << 66 << "";
    QTest::newRow("more than shown") << 25 << 0 << "25" << "There are 5 more comments, click to view" << "" << 66 << "";
    QTest::newRow("three digits") << 100 << 0 << "100" << "There are 80 more comments, click to view" << "" << 72
                                  << "";
    QTest::newRow("four digits") << 1000 << 0 << "1000" << "There are 980 more comments, click to view" << ""
                                 << 78 << "";
}

// Fills a post with the row's counts and reads the counts, arrow and read count as shown.
void TstDynamicRenderer::counts()
{
    QFETCH(int, comments);
    QFETCH(int, praises);
    DynamicResponseData data = post();
    data.setCountComment(comments);
    data.setCountPraise(praises);
    // A negative read count is expected to show as "0 reads".
    data.setReadCount(comments == 0 ? -3 : 7);
    CShownPage page(manager()->buildDynamicPage(data, false));

    QTEST(page.text(QStringLiteral(".commentCount")), "commentCount");
    QTEST(page.text(QStringLiteral(".moreComment")), "more");
    QTEST(page.display(QStringLiteral(".arrow")), "arrowDisplay");
    // Fetched by hand because the expected margin goes through dpiScaleInt before the compare.
    QFETCH(int, arrowWidth);
    QCOMPARE(page.first(QStringLiteral(".arrow")).styleProperty(QStringLiteral("margin-left"), QWebElement::InlineStyle),
             QStringLiteral("%1px").arg(dpiScaleInt(arrowWidth)));
    QTEST(page.text(QStringLiteral(".praiseCount")), "praiseCount");
    QCOMPARE(page.text(QStringLiteral(".readCount")), comments == 0 ? QStringLiteral("0 reads") : QStringLiteral("7 reads"));
}

// At most 20 praise names are shown as links, and a 21st adds the marker text instead of a name.
// With the flag set, the own set name is appended after the listed names even though the list
// lacks it. The count of 3 then covers 2 listed names plus one's own.
void TstDynamicRenderer::praiseLine_data()
{
    QTest::addColumn<int>("listed");
    QTest::addColumn<int>("count");
    QTest::addColumn<bool>("praisedByMe");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<bool>("more");
    const auto names = [](int n) {
        QStringList list;
        for (int i = 1; i <= n; ++i)
            list << QStringLiteral("P%1").arg(i);
        return list;
    };
    QTest::newRow("nobody") << 0 << 0 << false << QStringList() << false;
    QTest::newRow("own praise added last") << 2 << 3 << true << (names(2) << kMyName) << false;
    QTest::newRow("twenty") << 20 << 20 << false << names(20) << false;
    QTest::newRow("twenty-one") << 21 << 21 << false << names(20) << true;
}

// Builds a post with the row's praises and checks the links, the marker, the line's visibility and
// the button glyph.
void TstDynamicRenderer::praiseLine()
{
    QFETCH(int, listed);
    QFETCH(int, count);
    QFETCH(bool, praisedByMe);
    DynamicResponseData data = post();
    QList<DynamicPraiseData> praises;
    for (int i = 1; i <= listed; ++i)
        praises << praise(QStringLiteral("p%1").arg(i), QStringLiteral("P%1").arg(i));
    data.setPraises(praises);
    data.setCountPraise(count);
    data.setPraiseFlag(praisedByMe);
    CShownPage page(manager()->buildDynamicPage(data, false));

    QStringList shown;
    // Only the links are collected, so the marker text between them does not count as a name.
    for (const QWebElement &link : page.first(QStringLiteral(".praiseLine")).findAll(QStringLiteral("a")))
        shown << link.toPlainText();
    QTEST(shown, "shown");
    QFETCH(bool, more);
    // The marker appears exactly when names were cut off.
    QCOMPARE(page.text(QStringLiteral(".praiseLine")).contains(QStringLiteral("等")), more);
    // With no names listed the whole line is hidden, even when a count is set.
    QCOMPARE(page.display(QStringLiteral(".praiseLine")), listed == 0 ? QStringLiteral("none") : QStringLiteral("block"));
    // The button shows one of two glyph code points, depending on the own praise flag.
    QCOMPARE(page.first(QStringLiteral(".praiseButton")).toPlainText(),
             praisedByMe ? QString(QChar(0xe601)) : QString(QChar(0xe630)));
    // Building the page records, for status 4711, whether the own user praised it.
    QCOMPARE(manager()->isPraisedByMe(QStringLiteral("4711")), praisedByMe);
    // A praise is never shown twice, even when the page is built again.
    manager()->buildDynamicPage(data, false);
    QCOMPARE(manager()->isPraisedByMe(QStringLiteral("4711")), praisedByMe);
}

// Covers the short form of a long post, its full form, and a post too short to cut.
void TstDynamicRenderer::contentShortAndFull()
{
    DynamicResponseData data = post();
    // 400 repeats of five characters give 2000 characters, which is more than the short form
    // keeps.
    data.setContent(QStringLiteral("word ").repeated(400));
    CShownPage shortPage(manager()->buildDynamicPage(data, false));
    // The short form ends in six dots. "Look up all" is visible, the comment input is hidden, and
    // the whole text is kept aside in .dynamicFullContent.
    QVERIFY(shortPage.text(QStringLiteral(".dynamicContent")).endsWith(QStringLiteral("......")));
    QCOMPARE(shortPage.display(QStringLiteral(".lookupAll")), QString());
    QCOMPARE(shortPage.display(QStringLiteral(".commentInput")), QStringLiteral("none"));
    QVERIFY(shortPage.text(QStringLiteral(".dynamicFullContent")).size() > 1900);

    // With the full flag, the whole text is in .dynamicContent and "look up all" is hidden.
    CShownPage fullPage(manager()->buildDynamicPage(data, true));
    QVERIFY(fullPage.text(QStringLiteral(".dynamicContent")).size() > 1900);
    QCOMPARE(fullPage.display(QStringLiteral(".lookupAll")), QStringLiteral("none"));

    // A short text is shown as it is and needs no "look up all".
    data.setContent(QStringLiteral("short"));
    CShownPage plain(manager()->buildDynamicPage(data, false));
    QCOMPARE(plain.text(QStringLiteral(".dynamicContent")), QStringLiteral("short"));
    QCOMPARE(plain.display(QStringLiteral(".lookupAll")), QStringLiteral("none"));
}

// Puts markup, quotes and placeholder names into every text field that reaches the page and checks
// that they come back as text or attribute values.
void TstDynamicRenderer::hostileTextsStayText()
{
    // Tries to close an attribute quote and a tag, and carries both a script and an onerror
    // handler.
    const QString hostile = QStringLiteral("<script>window.pwned=1</script>'\"><img src=x onerror=\"window.pwned=2\">");
    DynamicResponseData data = post();
    data.setStatusId(QStringLiteral("1'><b id=injected>"));
    data.setNick(QStringLiteral("Ann") + hostile);
    // The content starts with placeholder names, which must reach the page unreplaced.
    data.setContent(QStringLiteral("@STATUSID@ @UID@ ") + hostile);
    data.setPraises({ praise(QStringLiteral("p'\"1"), hostile) });
    data.setCountPraise(1);
    DynamicLocation location;
    location.setLat(31.2);
    location.setLng(121.5);
    location.setAddress(QStringLiteral("Main St & 5th <i>"));
    data.setLocation(location);
    // Type "4" shows the vote block, so the vote's fields are rendered too.
    data.setType(QStringLiteral("4"));
    ShareVoteInfo vote;
    vote.setVoteName(hostile);
    vote.setVoteDescribe(hostile);
    vote.setVoteId(QStringLiteral("v'1"));
    data.setShareVote(vote);
    const QString html = manager()->buildDynamicPage(data, false);
    CShownPage page(html);

    // window.pwned is still undefined, so neither the script nor the onerror handler ran.
    QVERIFY(page.eval(QStringLiteral("typeof window.pwned")).toString() == QLatin1String("undefined"));
    QCOMPARE(page.count(QStringLiteral("script")), 0);
    QCOMPARE(page.count(QStringLiteral("[onerror]")), 0);
    QCOMPARE(page.count(QStringLiteral("#injected")), 0);
    // The status id with its quote and tag survives as one attribute value, character for
    // character.
    QCOMPARE(page.first(QStringLiteral(".dynamicItem")).attribute(QStringLiteral("data-statusid")),
             QStringLiteral("1'><b id=injected>"));
    // Text of the post is never filled in again.
    QVERIFY(page.text(QStringLiteral(".dynamicContent")).startsWith(QStringLiteral("@STATUSID@ @UID@ <script>")));
    QCOMPARE(page.text(QStringLiteral(".nickName")), QStringLiteral("Ann") + hostile);
    QCOMPARE(page.first(QStringLiteral(".praiseLine a")).toPlainText(), hostile);
    // The praising user's uid, quotes included, becomes the link's id.
    QCOMPARE(page.first(QStringLiteral(".praiseLine a")).attribute(QStringLiteral("id")), QStringLiteral("p'\"1"));
    QCOMPARE(page.first(QStringLiteral(".shareVote")).attribute(QStringLiteral("data-vote-name")), hostile);
    QCOMPARE(page.text(QStringLiteral(".address")), QStringLiteral("Main St & 5th <i>"));
    // The map link carries its texts percent-encoded.
    const QUrl map(page.first(QStringLiteral(".address a")).attribute(QStringLiteral("href")).mid(15));
    QCOMPARE(map.scheme(), QStringLiteral("https"));
    const QUrlQuery query(map);
    // 31.200001 is 31.2 held in single precision and printed with six decimals; 121.5 is exact in
    // either precision.
    QCOMPARE(query.queryItemValue(QStringLiteral("location")), QStringLiteral("31.200001,121.500000"));
    QCOMPARE(query.queryItemValue(QStringLiteral("content"), QUrl::FullyDecoded), QStringLiteral("Main St & 5th <i>"));
    // The title is the author's nick followed by a fixed suffix, decoded back in full.
    QCOMPARE(query.queryItemValue(QStringLiteral("title"), QUrl::FullyDecoded),
             QStringLiteral("Ann") + hostile + QStringLiteral("的位置"));
    QCOMPARE(query.queryItemValue(QStringLiteral("output")), QStringLiteral("html"));
}

// Renders one comment whose nick, text and replied-to nick all carry markup, then renders an own
// comment without a nick.
void TstDynamicRenderer::hostileComment()
{
    const QString hostile = QStringLiteral("<img src=x onerror=\"window.pwned=1\">'\"@ID@");
    DynamicResponseData comment;
    comment.setCommentId(QStringLiteral("c1"));
    comment.setUid(kAnn);
    comment.setNick(hostile);
    comment.setComment(hostile);
    comment.setReplyCmtId(QStringLiteral("c0"));
    comment.setCommenterUid(QStringLiteral("bob'"));
    comment.setCommenterNick(hostile);
    comment.setCreate(QString::number(QDateTime::currentMSecsSinceEpoch()));
    // The comment's element id is the status id followed by the comment id, here "4711c1".
    CShownPage page(manager()->buildComment(QStringLiteral("4711"), QStringLiteral("4711"), kAnn, comment));

    QVERIFY(page.eval(QStringLiteral("typeof window.pwned")).toString() == QLatin1String("undefined"));
    QCOMPARE(page.count(QStringLiteral("[onerror]")), 0);
    QCOMPARE(page.first(QStringLiteral(".commentItem")).attribute(QStringLiteral("id")), QStringLiteral("4711c1"));
    QCOMPARE(page.text(QStringLiteral(".commentContent")), hostile);
    QCOMPARE(page.first(QStringLiteral(".commentItem .nickName")).toPlainText(), hostile);
    // The answered user follows the reply word, as a link of its own.
    const QWebElement reply = page.first(QStringLiteral("a[name='nickname_bob\\'']"));
    QCOMPARE(reply.toPlainText(), hostile);
    // Delete is hidden on a comment that is neither one's own nor on one's own post.
    QCOMPARE(page.display(QStringLiteral(".deleteComment")), QStringLiteral("none"));

    comment.setUid(kMe);
    comment.setNick(QString());
    // The reply id "0" marks no reply, so the own comment has a single nickname link.
    comment.setReplyCmtId(QStringLiteral("0"));
    CShownPage own(manager()->buildComment(QStringLiteral("4711"), QStringLiteral("4711"), kAnn, comment));
    QCOMPARE(own.display(QStringLiteral(".deleteComment")), QStringLiteral("inline-block"));
    // A comment without a nick shows the id, and the card is asked for.
    QCOMPARE(own.first(QStringLiteral(".commentItem .nickName")).toPlainText(), kMe);
    QCOMPARE(own.count(QStringLiteral("a[name^='nickname_']")), 1);
    // Posted bus events are delivered only here. Exactly one card request follows for the uid
    // whose nick was missing.
    CBusRecorder::deliverPosted();
    QCOMPARE(CBusRecorder::events(4159).size(), 1);
}

// In layout, "i" stands for any top-level element other than a break and "|" for a break. The box
// puts a break after every third position, even at the end, as in "iii|". Empty ids and a bare
// ".jpg" use up positions but render nothing, so four ids give "i|i". Ids found neither as file
// nor as thumbnail are queued, and each is queued once.
void TstDynamicRenderer::pictureBox_data()
{
    QTest::addColumn<QStringList>("ids");
    QTest::addColumn<QStringList>("onDisk");
    QTest::addColumn<QString>("layout");
    QTest::addColumn<QStringList>("queued");
    QTest::newRow("none") << QStringList() << QStringList() << "" << QStringList();
    QTest::newRow("four") << QStringList{ "a.png", "b.png", "c.png", "d.png" }
                          << QStringList{ "a.png.256x256_100.png", "b.png", "c.png", "d.png.256x256_100.png" }
                          << "iii|i" << QStringList();
    // The first two ids take two positions, a.png the third, then comes the break and b.png.
    QTest::newRow("empty ids count") << QStringList{ "", ".jpg", "a.png", "b.png" }
                                     << QStringList{ "a.png", "b.png" } << "i|i" << QStringList();
    // Suffixless ids are looked up as ".jpg" files: p1 by its thumbnail, p2 by its original, and
    // p3, which has neither, is queued.
    QTest::newRow("without suffix") << QStringList{ "p1", "p2", "p3" }
                                    << QStringList{ "p1.jpg.256x256_100.jpg", "p2.jpg" } << "iii|"
                                    << QStringList{ "p3" };
    QTest::newRow("queued once") << QStringList{ "x.png", "x.png", "y.gif" } << QStringList() << "iii|"
                                 << QStringList{ "x.png", "y.gif" };
    // The id is queued exactly as given; the download test checks where files end up.
    QTest::newRow("climbing id") << QStringList{ "../../etc/z.png" } << QStringList() << "i"
                                 << QStringList{ "../../etc/z.png" };
}

// Writes the row's files, builds the box, and checks the queue, the layout and each picture's
// source.
void TstDynamicRenderer::pictureBox()
{
    QFETCH(QStringList, ids);
    QFETCH(QStringList, onDisk);
    // The files must exist before buildPictureBox, which decides from the disk what to show and
    // what to queue.
    for (const QString &name : onDisk)
        QVERIFY(writeTestFile(dynamicFolder() + QLatin1Char('/') + name, testPngBytes(Qt::red, QSize(4, 4))));
    const QString box = manager()->buildPictureBox(ids);
    // The queue is checked before the page loads, so it reflects the build alone.
    QTEST(manager()->pendingPictures(), "queued");
    CShownPage page(box);

    QString layout;
    const QWebElement body = page.first(QStringLiteral("body"));
    for (QWebElement child = body.firstChild(); !child.isNull(); child = child.nextSibling())
        layout += child.tagName() == QLatin1String("BR") ? QStringLiteral("|") : QStringLiteral("i");
    QTEST(layout, "layout");
    // Pictures on disk are shown from there, thumbnail first; the rest load.
    for (const QWebElement &image : body.findAll(QStringLiteral("img"))) {
        const QString id = image.attribute(QStringLiteral("id"));
        const QString src = image.attribute(QStringLiteral("src"));
        QVERIFY2(ids.contains(id), qPrintable(id));
        const bool suffixed = id.contains(QLatin1Char('.'));
        const QString full = suffixed ? id : id + QStringLiteral(".jpg");
        // Example: "a.png" gives "a.png.256x256_100.png", and "p1" gives full "p1.jpg" and
        // thumbnail "p1.jpg.256x256_100.jpg".
        const QString thumbnail = full + QStringLiteral(".256x256_100") + full.mid(full.lastIndexOf('.'));
        if (onDisk.contains(thumbnail))
            QCOMPARE(src, CommonFun::toFileUrl(dynamicFolder() + QLatin1Char('/') + thumbnail));
        else if (onDisk.contains(full))
            QCOMPARE(src, CommonFun::toFileUrl(dynamicFolder() + QLatin1Char('/') + full));
        else
            QCOMPARE(src, QStringLiteral("./images/loading.gif"));
    }
    // Runs the queue out here so the downloads it starts finish during cleanup's drain.
    while (!manager()->pendingPictures().isEmpty())
        manager()->slot_downPic();
}

// Queues two pictures and checks that each tick starts exactly one download, in queue order.
void TstDynamicRenderer::pictureQueueOneAtATime()
{
    manager()->buildPictureBox({ QStringLiteral("q1.png"), QStringLiteral("q2.png") });
    QCOMPARE(manager()->pendingPictures().size(), 2);
    QSignalSpy ready(manager(), &FavoriteDynamicManager::signal_pictureReady);

    // Each tick starts one download.
    manager()->slot_downPic();
    QTRY_COMPARE(ready.size(), 1);
    // One download asks for the thumbnail, then the original, by the id without its suffix.
    QTRY_COMPARE(askedObjects(), (QStringList{ "q1/t", "q1" }));
    // The first id queued leaves first.
    QCOMPARE(manager()->pendingPictures(), QStringList{ "q2.png" });
    manager()->slot_downPic();
    QTRY_COMPARE(askedObjects().filter(QStringLiteral("q2")), (QStringList{ "q2/t", "q2" }));
    QVERIFY(manager()->pendingPictures().isEmpty());
    // A tick with nothing to do starts nothing.
    manager()->slot_downPic();
    drain();
    // Two requests per picture; the third tick added none.
    QCOMPARE(askedObjects().size(), 4);
}

// asked is the download point's log and files is the folder's sorted content. refreshes counts
// signal_pictureReady: a small picture is refreshed for its thumbnail and its original, and the
// other cases at most once.
void TstDynamicRenderer::thumbnailThenOriginal_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QStringList>("asked");
    QTest::addColumn<QStringList>("files");
    QTest::addColumn<int>("refreshes");
    // A small original replaces its thumbnail in the page and on disk.
    QTest::newRow("small picture") << "s.png" << QStringList{ "s/t", "s" } << QStringList{ "s.png" } << 2;
    // The wide original keeps its thumbnail file beside it, and the page is refreshed only once.
    QTest::newRow("large picture") << "wide.png" << QStringList{ "wide/t", "wide" }
                                   << QStringList{ "wide.png", "wide.png.256x256_100.png" } << 1;
    // Without a thumbnail the original is fetched once, and once only.
    QTest::newRow("no thumbnail") << "broken.png" << QStringList{ "broken/t", "broken" }
                                  << QStringList{ "broken.png" } << 1;
    // Both requests fail, so no file is written and no refresh is signalled.
    QTest::newRow("nothing there") << "gone.png" << QStringList{ "gone/t", "gone" } << QStringList() << 0;
}

// Downloads one picture directly, outside the queue, then checks what was asked for, what was
// written and how often the page was refreshed.
void TstDynamicRenderer::thumbnailThenOriginal()
{
    QFETCH(QString, id);
    QFETCH(QStringList, asked);
    QFETCH(QStringList, files);
    QFETCH(int, refreshes);
    QSignalSpy ready(manager(), &FavoriteDynamicManager::signal_pictureReady);
    // Starts the download directly, bypassing the tick queue.
    manager()->downloadPicture(id, true);
    // Sorted because the folder listing order is not fixed.
    const auto filesThere = [this] {
        QStringList names = QDir(dynamicFolder()).entryList(QDir::Files);
        names.sort();
        return names;
    };
    QTRY_COMPARE(askedObjects(), asked);
    QTRY_COMPARE(filesThere(), files);
    QTRY_COMPARE(int(ready.size()), refreshes);
    // Nothing more follows.
    drain();
    QCOMPARE(askedObjects(), asked);
    QCOMPARE(int(ready.size()), refreshes);
    // Each refresh names the picture by its id, suffix included.
    for (const QList<QVariant> &arguments : ready)
        QCOMPARE(arguments.first().toString(), id);
}

// Shares with picture ids that climb out of their folder, and checks where the pictures land and
// how the page names them.
void TstDynamicRenderer::sharedPicturesStayInTheirFolder()
{
    DynamicResponseData data = post();
    data.setType(QStringLiteral("5"));
    ShareLinkInfo link;
    // "../../outside" is expected as the file "outside.png": only the last part of the path is
    // kept, with ".png" added.
    link.setImg(QStringLiteral("../../outside"));
    link.setLink(QStringLiteral("https://example.org/a?b=1&c=2"));
    data.setShareLink(link);
    CShownPage page(manager()->buildDynamicPage(data, false));
    const QWebElement picture = page.first(QStringLiteral(".shareLink img"));
    // Until the picture arrives, the link shows the failed-picture image from the resources.
    QVERIFY(picture.attribute(QStringLiteral("src")).endsWith(QStringLiteral("/Resources/images/favorite/serviceMsgPicFailed.png")));
    QCOMPARE(picture.attribute(QStringLiteral("data-photo")), QStringLiteral("outside.png"));
    QCOMPARE(page.first(QStringLiteral(".shareLink")).attribute(QStringLiteral("data-share-link")), link.getLink());
    QCOMPARE(page.text(QStringLiteral(".shareLink")).trimmed(), QStringLiteral("链接分享"));
    // The shared-link picture is written to the favourites' picture folder, not to the post
    // folder.
    QTRY_VERIFY(QFile::exists(CommonFun::getPicFavoritePath() + QStringLiteral("/outside.png")));

    // A topic head arrives in the post picture folder, under a safe name.
    data.setType(QStringLiteral("1"));
    ShareTopicInfo topic;
    topic.setTopicId(QStringLiteral("t1"));
    topic.setName(QStringLiteral("news"));
    // "../head" comes back as "head.jpg" in the post folder.
    topic.setPhotoId(QStringLiteral("../head"));
    data.setShareTopic(topic);
    QSignalSpy topicHead(manager(), &FavoriteDynamicManager::signal_downTopicAvatarDone);
    CShownPage topicPage(manager()->buildDynamicPage(data, false));
    QCOMPARE(topicPage.text(QStringLiteral(".shareTopic")).simplified(), QStringLiteral("#news# 讨论"));
    QVERIFY(topicPage.first(QStringLiteral(".shareTopic img")).attribute(QStringLiteral("src")).endsWith(QStringLiteral("head_icon_hot_topic.png")));
    QTRY_COMPARE(topicHead.size(), 1);
    // The signal's first argument reports success and its third gives the written path.
    QCOMPARE(topicHead.first().at(0).toBool(), true);
    QCOMPARE(topicHead.first().at(2).toString(), dynamicFolder() + QStringLiteral("/head.jpg"));
    // Next time the page finds it.
    CShownPage again(manager()->buildDynamicPage(data, false));
    QCOMPARE(again.first(QStringLiteral(".shareTopic img")).attribute(QStringLiteral("src")),
             CommonFun::toFileUrl(dynamicFolder() + QStringLiteral("/head.jpg")));
}

// Shares a video whose name climbs a folder, and checks the paths in the page and the two
// downloads.
void TstDynamicRenderer::videoPosterAndFile()
{
    DynamicResponseData data = post();
    data.setType(QStringLiteral("3"));
    ShareVideoInfo video;
    video.setId(QStringLiteral("vid.mp4"));
    video.setName(QStringLiteral("../clip.mp4"));
    video.setPictureId(QStringLiteral("poster.jpg"));
    video.setPictureName(QStringLiteral("poster.jpg"));
    video.setRotation(90);
    data.setShareVideo(video);
    CShownPage page(manager()->buildDynamicPage(data, false));
    // Videos and posters go to the user's VideoMsgRec folder, taken as an absolute path.
    const QString folder = QFileInfo(m_user->userSetting()->getUserDataPath()).absoluteFilePath() + QStringLiteral("/VideoMsgRec/");
    // The poster stays hidden until its file exists.
    QCOMPARE(page.display(QStringLiteral("[data-video-poster=\'poster\']")), QStringLiteral("none"));
    // "../clip.mp4" is stored as clip.mp4 directly in that folder.
    QCOMPARE(page.first(QStringLiteral(".shareVedio")).attribute(QStringLiteral("data-video-path")), folder + QStringLiteral("clip.mp4"));
    QCOMPARE(page.first(QStringLiteral(".shareVedio")).attribute(QStringLiteral("data-video-rotate")), QStringLiteral("90"));
    // Poster and video each by a downloader of their own.
    const auto asked = [this] {
        QStringList objects = askedObjects();
        objects.sort();
        return objects;
    };
    // Both ids are asked for without their suffixes. The list is sorted because the two downloads
    // finish in no fixed order.
    QTRY_COMPARE(asked(), (QStringList{ "poster", "vid" }));
    QTRY_VERIFY(QFile::exists(folder + QStringLiteral("poster.jpg")));
    QTRY_VERIFY(QFile::exists(folder + QStringLiteral("clip.mp4")));

    // A rebuilt page finds the poster file, shows the poster and points it at the file.
    CShownPage shown(manager()->buildDynamicPage(data, false));
    QCOMPARE(shown.display(QStringLiteral("[data-video-poster=\'poster\']")), QString());
    QCOMPARE(shown.first(QStringLiteral("[data-video-poster=\'poster\']")).attribute(QStringLiteral("src")),
             CommonFun::toFileUrl(folder + QStringLiteral("poster.jpg")));
}

// Unknown uids get the default head and are queued once each. Each tick posts one card request for
// one uid.
void TstDynamicRenderer::strangerCardsAskedOncePerSecond()
{
    QVERIFY(manager()->getHeadUrl(QStringLiteral("s1")).endsWith(QStringLiteral("/Resources/images/FriendDetail/defaultHead.png")));
    manager()->getHeadUrl(QStringLiteral("s2"));
    // Asking for s1 again does not queue it twice.
    manager()->getHeadUrl(QStringLiteral("s1"));
    QCOMPARE(manager()->pendingVcards(), (QStringList{ "s1", "s2" }));
    // Nothing is sent before a tick.
    QVERIFY(CBusRecorder::events(4159).isEmpty());

    manager()->slot_getVcard();
    CBusRecorder::deliverPosted();
    QCOMPARE(CBusRecorder::events(4159).size(), 1);
    const auto [ids, versions, flag] =
        CEventPayload::read<QStringList, QStringList, bool>(CBusRecorder::events(4159).first().payload);
    QCOMPARE(ids, QStringList{ "s1" });
    QCOMPARE(versions, QStringList{ "-1" });
    QVERIFY(flag);
    // An id asked for once is not queued again.
    manager()->getHeadUrl(QStringLiteral("s1"));
    QCOMPARE(manager()->pendingVcards(), QStringList{ "s2" });
    // With one id left, the second tick sends nothing, so only one more event follows.
    manager()->slot_getVcard();
    manager()->slot_getVcard();
    CBusRecorder::deliverPosted();
    QCOMPARE(CBusRecorder::events(4159).size(), 2);

    // The own head and a readable head of a contact need no card.
    const QString head = m_user->userSetting()->getUserDataPath() + QStringLiteral("/head.png");
    QVERIFY(writeTestFile(head, testPngBytes(Qt::red, QSize(8, 8))));
    // The own profile is read back, given the photo path and stored again.
    LoginUserData me = CommonFun::getEmoticonData();
    VcardInfo card = me.getVcardInfo();
    card.setPhotoPath(head);
    me.setVcardInfo(card);
    CommonFun::setMyData(me);
    // The own uid resolves to the own photo file, and the nick comes from the card rather than the
    // set name. Neither queues a card.
    QCOMPARE(manager()->getHeadUrl(kMe), CommonFun::toFileUrl(QFileInfo(head).absoluteFilePath()));
    QCOMPARE(manager()->getNickName(kMe), QStringLiteral("my nick"));
    QVERIFY(manager()->pendingVcards().isEmpty());
}

// Sends a by-id request, a comment-count update and a home timeline request, and checks the mode
// text and each form body.
void TstDynamicRenderer::feedRequests()
{
    m_server.setReply(QStringLiteral("/feed/byid"), CTestHttpServer::Reply::json(R"({"code":0})"));
    m_server.setReply(QStringLiteral("/feed/home"), CTestHttpServer::Reply::json(R"({"code":0})"));
    m_server.setReply(QStringLiteral("/feed/update"), CTestHttpServer::Reply::json(R"({"code":0})"));
    manager()->getDynamicById(QStringLiteral("st-1"), QStringLiteral("u-1"), 20);
    // The mode text is "DYNAMICDETAIL" followed by the status id, "&" and the uid.
    QCOMPARE(manager()->modeText(), QStringLiteral("DYNAMICDETAILst-1&u-1"));
    manager()->updateDynamic(QStringLiteral("item-7"), QStringLiteral("u-1"), QStringLiteral("st-1"));
    manager()->getHomeTimeline(false, 10, true);
    // A home timeline request switches the mode back.
    QCOMPARE(manager()->modeText(), QStringLiteral("MOMENTS"));
    // Waits for all three requests, then drains so nothing arrives after the checks.
    QVERIFY(m_server.waitForRequests(3));
    drain();

    const auto form = [this](const QString &path) {
        const QList<CTestHttpServer::Request> requests = m_server.requests(path);
        // Body of the first request to the path as text, or empty if none came.
        return requests.isEmpty() ? QString() : QString::fromUtf8(requests.first().body);
    };
    QCOMPARE(form(QStringLiteral("/feed/byid")), QStringLiteral("statusId=st-1&statusUid=u-1&count=20&isForum=false"));
    // The update joins the status id and uid with a colon, which is encoded as %3A; the item id
    // does not appear in the body.
    QCOMPARE(form(QStringLiteral("/feed/update")), QStringLiteral("statusIds=st-1%3Au-1&nickNum=20"));
    // Only the start of the home body is fixed; further fields may follow.
    QVERIFY2(form(QStringLiteral("/feed/home")).startsWith(QStringLiteral("count=10&withComments=true")),
             qPrintable(form(QStringLiteral("/feed/home"))));
}

// Feeds a by-id result and comment pages straight into the manager's done slots and checks the
// viewer's live page, then grabs a screenshot.
void TstDynamicRenderer::pageInTheViewer()
{
    FavoriteDynamicDialog *viewer = FavoriteDynamicDialog::getInstance();
    // The dialog is a singleton. Deleting it at the end gives the next test a new one.
    auto closeViewer = qScopeGuard([viewer] { delete viewer; });
    QVERIFY(QTest::qWaitFor([viewer] { return viewer->isPageLoaded(); }, 10000));
    // The view is found by its object name.
    QWebFrame *frame = viewer->findChild<QWebView *>(QStringLiteral("webView"))->page()->mainFrame();
    // Ids of the comments shown under post 4711.
    const auto comments = [frame] {
        QStringList ids;
        for (const QWebElement &comment : frame->findAllElements(QStringLiteral("[data-comments-of='4711'] .commentItem")))
            ids << comment.attribute(QStringLiteral("id"));
        return ids;
    };
    const auto comment = [](const QString &id) {
        DynamicResponseData entry;
        entry.setCommentId(id);
        entry.setUid(kAnn);
        entry.setNick(QStringLiteral("Ann"));
        entry.setComment(QStringLiteral("Nice ") + id);
        entry.setReplyCmtId(QStringLiteral("0"));
        entry.setCreate(QString::number(QDateTime::currentMSecsSinceEpoch()));
        return entry;
    };

    // The post as the feed answers it by id: its own id, three comments in
    // all, the first two with it.
    DynamicResponseData data = post();
    // The status id is left empty and only the id is set. The viewer still keys the post and its
    // comments by 4711.
    data.setStatusId(QString());
    data.setId(QStringLiteral("4711"));
    data.setContent(QStringLiteral("Lunch by the lake, 你好 #tea#"));
    data.setPictures({ QStringLiteral("pv.png"), QStringLiteral("pw.png") });
    data.setCountComment(3);
    data.setCountPraise(2);
    data.setPraises({ praise(QStringLiteral("p1"), QStringLiteral("Bob")), praise(QStringLiteral("p2"), QStringLiteral("Eve")) });
    data.setComments({ comment(QStringLiteral("c1")), comment(QStringLiteral("c2")) });
    DynamicLocation location;
    location.setAddress(QStringLiteral("Lakeside 1"));
    data.setLocation(location);
    // Delivered through the slot directly, with no network involved.
    manager()->slot_getDynamicByIdDone(true, data);
    QCOMPARE(frame->findAllElements(QStringLiteral(".dynamicItem")).count(), 1);
    QCOMPARE(comments(), (QStringList{ "4711c1", "4711c2" }));

    // A later page of comments is cut to the three the post has.
    manager()->slot_getCommentContentDone(true, QStringLiteral("4711"), QStringLiteral("4711"), kAnn,
                                          { comment(QStringLiteral("c3")), comment(QStringLiteral("c4")) });
    QCOMPARE(comments(), (QStringList{ "4711c1", "4711c2", "4711c3" }));
    // Once the count is reached, further comments are dropped entirely.
    manager()->slot_getCommentContentDone(true, QStringLiteral("4711"), QStringLiteral("4711"), kAnn,
                                          { comment(QStringLiteral("c5")) });
    QCOMPARE(comments().size(), 3);

    // Pictures that arrive replace the loading ones in the shown page.
    QCOMPARE(manager()->pendingPictures(), (QStringList{ "pv.png", "pw.png" }));
    manager()->slot_downPic();
    manager()->slot_downPic();
    drain();
    // Each image's id is the picture id, and its source becomes the file once the picture arrives.
    for (const QString id : { "pv.png", "pw.png" }) {
        QCOMPARE(frame->evaluateJavaScript(QStringLiteral("document.getElementById('%1').src").arg(id)).toString(),
                 CommonFun::toFileUrl(dynamicFolder() + QLatin1Char('/') + id));
    }

    viewer->resize(939, 655);
    viewer->show();
    // Waits until the picture has actually been decoded, so the grab can show it.
    QTRY_VERIFY(frame->evaluateJavaScript(QStringLiteral("document.getElementById('pv.png').complete")).toBool());
    const QImage shot = viewer->grab().toImage();
    QVERIFY(keepTestShot(shot, QStringLiteral("dynamicrenderer-page")));
    // Not blank: the arrived picture's red is on screen.
    bool red = false;
    // Every second pixel in both directions is checked for exactly the stored red.
    for (int y = 0; y < shot.height() && !red; y += 2) {
        for (int x = 0; x < shot.width() && !red; x += 2)
            red = shot.pixelColor(x, y) == QColor(Qt::red);
    }
    QVERIFY(red);
}

// Serves a by-id reply through the loopback feed and checks the viewer's page, then serves an
// error reply.
void TstDynamicRenderer::postByIdFromTheServer()
{
    FavoriteDynamicDialog *viewer = FavoriteDynamicDialog::getInstance();
    auto closeViewer = qScopeGuard([viewer] { delete viewer; });
    QVERIFY(QTest::qWaitFor([viewer] { return viewer->isPageLoaded(); }, 10000));
    QWebFrame *frame = viewer->findChild<QWebView *>(QStringLiteral("webView"))->page()->mainFrame();

    // The numeric _id 4711 must reach the page as the status id "4711", and the nick's markup must
    // stay text.
    m_server.queueReply(QStringLiteral("/feed/byid"), CTestHttpServer::Reply::json(R"({"code":0,"data":{
        "_id":4711,"uid":"ann-uid","nick":"Ann <b>","content":"from the server","create":1700000000000,
        "countComment":1,"comments":[{"_id":9,"replyUid":"bob","replyNick":"Bob","comment":"hi","replyCMTId":0,
        "create":1700000000000}]}})"));
    manager()->getDynamicById(QStringLiteral("4711"), kAnn, 20);
    QTRY_COMPARE(frame->findAllElements(QStringLiteral(".dynamicItem")).count(), 1);
    QCOMPARE(frame->findFirstElement(QStringLiteral(".dynamicItem")).attribute(QStringLiteral("data-statusid")),
             QStringLiteral("4711"));
    QCOMPARE(frame->findFirstElement(QStringLiteral(".dynamicItem .nickName")).toPlainText(), QStringLiteral("Ann <b>"));
    QTRY_COMPARE(frame->findAllElements(QStringLiteral("[data-comments-of='4711'] .commentItem")).count(), 1);

    // A post the server no longer has leaves the viewer's notice.
    m_server.queueReply(QStringLiteral("/feed/byid"), CTestHttpServer::Reply::json(R"({"code":5})"));
    // An error code empties the page: the earlier post is removed and the info element shown.
    manager()->getDynamicById(QStringLiteral("4712"), kAnn, 20);
    QTRY_COMPARE(frame->evaluateJavaScript(QStringLiteral("document.getElementById('info').style.display")).toString(),
                 QStringLiteral("block"));
    QCOMPARE(frame->findAllElements(QStringLiteral(".dynamicItem")).count(), 0);
}

ORVANE_TEST_MAIN(TstDynamicRenderer)
#include "tst_dynamicrenderer.moc"
