#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CCallJournal.h"
#include "CDesktopOpener.h"
#include "CEventPayload.h"
#include "CHostServices.h"
#include "CGlobalData.h"
#include "CMediaPlayer.h"
#include "CMonitorLogApi.h"
#include "CPassportLoginServer.h"
#include "CMenuEx.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CUrlInfo.h"
#include "CUserSetting.h"
#include "CVideoWindow.h"
#include "CommonFun.h"
#include "ErrorMessage.h"
#include "FakeMainWindow.h"
#include "FavoriteDynamicDialog.h"
#include "FavoriteDynamicManager.h"
#include "LoginUserData.h"
#include "PushButtonEx.h"
#include "VoteServices.h"

#include <QAction>
#include <QClipboard>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QPointer>
#include <QScopeGuard>
#include <QTimer>
#include <QWebFrame>
#include <QWebPage>
#include <QWebSettings>
#include <QWebView>
#include <QtTest>

#include <memory>

// The saved feed post's viewer with its real page, loaded by a real web view
// from the temporary data root of a signed-in test user. Links, the bridge's
// file and link requests, the menus, the gallery and videos (through the
// stand-in player) are driven the way the page and the renderer drive them.

namespace {

const char kLogVariable[] = "ORVANE_FAKEPLAYER_LOG";
// The download address of the loopback service, which redirects to its
// object storage.
const char kFirstPath[] = "/first";
// Six bytes times 500 gives 3000 bytes, what an accepted video download must leave on disk.
const QByteArray kVideoBytes = QByteArray("video ").repeated(500);

// Quote, backslash, line breaks, a script end and a call: a value that ends
// a JavaScript literal early would run the call.
const QString kHostile = QStringLiteral("x');window.pwned=1;('\"</script>\\\n\u2028<b>b</b>");

// A viewer of a test, deleted at the end unless it closed (and so deleted)
// itself.
class Viewer
{
public:
    Viewer()
        : m_dialog(new FavoriteDynamicDialog)
    {
    }
    // After the dialog deleted itself, the QPointer is null, and deleting null does nothing.
    ~Viewer() { delete m_dialog.data(); }

    FavoriteDynamicDialog *operator->() const { return m_dialog.data(); }
    FavoriteDynamicDialog *get() const { return m_dialog.data(); }
    // Looked up by object name on each call.
    QWebView *webView() const { return m_dialog->findChild<QWebView *>(QStringLiteral("webView")); }
    // Runs the script synchronously in the page's main frame and returns its value.
    QVariant js(const QString &script) const { return webView()->page()->mainFrame()->evaluateJavaScript(script); }
    QString jsText(const QString &script) const { return js(script).toString(); }
    bool waitLoaded() const
    {
        // Polls isPageLoaded for up to 10 seconds while the event loop runs, so the page can
        // finish loading in between.
        return QTest::qWaitFor([this] { return m_dialog->isPageLoaded(); }, 10000);
    }
    CMenuEx *menu(const char *name) const { return m_dialog->findChild<CMenuEx *>(QLatin1String(name)); }
    // QList::value gives null for an index past the end instead of asserting.
    QAction *action(const char *menuName, int index) const { return menu(menuName)->actions().value(index); }
    CVideoWindow *videoWindow() const
    {
        // The video window is searched among top-level widgets rather than the dialog's children;
        // the first one found is returned, or null.
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *window = qobject_cast<CVideoWindow *>(widget))
                return window;
        }
        return nullptr;
    }

private:
    QPointer<FavoriteDynamicDialog> m_dialog;
};

// Answers the message boxes that come up while it lives: notes each box as
// "title|text|accept button" and presses accept or closes it.
class BoxAnswerer : public QObject
{
public:
    // A box shown with exec runs its own event loop inside the call that shows it. This timer
    // fires inside that loop every 10 ms, so the box is noted and answered before the call
    // returns.
    explicit BoxAnswerer(bool accept = false)
        : m_accept(accept)
    {
        connect(&m_timer, &QTimer::timeout, this, &BoxAnswerer::answer);
        m_timer.start(10);
    }

    QStringList seen;

private:
    void answer()
    {
        // Only a visible ErrorMessage that is the active modal widget counts; anything else waits
        // for the next tick.
        auto *box = qobject_cast<ErrorMessage *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible())
            return;
        auto *acceptButton = box->findChild<PushButtonEx *>(QStringLiteral("acceptBtn"));
        // The accept text is kept only when its button is visible, so a box without one ends in an
        // empty third part, as in the offline tip.
        seen << box->findChild<QLabel *>(QStringLiteral("titlelabel"))->text() + QLatin1Char('|')
                    + box->findChild<QLabel *>(QStringLiteral("msgLabel"))->text() + QLatin1Char('|')
                    + (acceptButton->isVisible() ? acceptButton->text() : QString());
        // Accepting invokes the button's clicked signal, which runs whatever the box connected to
        // it; otherwise reject closes the box.
        if (m_accept)
            QMetaObject::invokeMethod(acceptButton, "clicked");
        else
            box->reject();
    }

    bool m_accept;
    QTimer m_timer;
};

// Stands in for the desktop backend: records each URL as text and reports success without opening
// anything.
class RecordingDesktop : public CDesktopOpener::Backend
{
public:
    bool openUrl(const QUrl &url) override
    {
        opened << url.toString();
        return true;
    }
    QStringList opened;
};

// Records each vote detail request as "id|name".
class RecordingVotes : public VoteServices
{
public:
    void showVoteDetail(const QString &id, const QString &name) override { shown << id + QLatin1Char('|') + name; }
    QStringList shown;
};

QString jsString(const QString &text)
{
    // Only for the test's own plain values.
    return QLatin1Char('\'') + text + QLatin1Char('\'');
}

} // namespace

class TstFavoriteDynamicDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void constructionDoesNotWaitForThePage();
    void webSettingsAreThePagesOwn();
    void showDynamicOutcomes_data();
    void showDynamicOutcomes();
    void valuesReachThePageLiterally_data();
    void valuesReachThePageLiterally();
    void links_data();
    void links();
    void savingTakesOnlyTheUsersPictures_data();
    void savingTakesOnlyTheUsersPictures();
    void savingReplacesTheTargetOnlyWithACopy();
    void sharedLinksOpenOnlyWebPages_data();
    void sharedLinksOpenOnlyWebPages();
    void videoPlaysWithItsRotation_data();
    void videoPlaysWithItsRotation();
    void videoOutsideTheUsersFolderIsNotPlayed();
    void missingVideoOffersTheDownload();
    void acceptedDownloadStaysInTheVideoFolder_data();
    void acceptedDownloadStaysInTheVideoFolder();
    void pictureMenu();
    void textMenu();
    void picturePaths_data();
    void picturePaths();
    void galleryFromThePage();
    void authorityTip();
    void votesTopicsAndFriendsFromTheBridge();
    void viewerInBothLanguages_data();
    void viewerInBothLanguages();

private:
    QString userFile(const QString &relativePath, const QByteArray &content = QByteArray("data"));
    QStringList playerArguments() const;

    CTestEnvironment m_env;
    CTestHttpServer m_server;
    CPassportLoginServer m_passport;
    std::unique_ptr<CTestSignedInUser> m_user;
    CTestTranslation m_english;
    CCallJournal m_journal;
    std::unique_ptr<FakeMainWindow> m_mainWindow;
    RecordingDesktop m_desktop;
    RecordingVotes m_votes;
    // Each save dialog request as "caption|name|filter", filled by the asker installed in
    // initTestCase.
    QStringList m_asked;
    // What the save asker returns. It is cleared in init, and empty stands for a cancelled dialog.
    QString m_saveAnswer;
    // Player log of the current test, new each time so arguments from an earlier test do not
    // count.
    QString m_log;
    int m_testNumber = 0;
};

void TstFavoriteDynamicDialog::initTestCase()
{
    QVERIFY(m_env.isValid());
    QVERIFY(m_english.install(QStringLiteral("en")));
    QVERIFY2(QFileInfo(QStringLiteral(FAKE_PLAYER_PATH)).isExecutable(), FAKE_PLAYER_PATH);
    QVERIFY(m_server.start());
    const QByteArray ini = "[ImFile]\ndownloadPointUrl=" + m_server.url(QLatin1String(kFirstPath)).toUtf8() + "\n";
    CUrlInfo::setFilePath(m_env.writeFile(QStringLiteral("allurl.ini"), ini));
    CMonitorLogApi::instance()->setEnabled(false);
    m_server.addStorage(QStringLiteral("/bucket/"));
    m_server.putStoredObject(QStringLiteral("/bucket/video"), kVideoBytes);
    // The download address redirects, with a signed query, to the stored video, so an accepted
    // video download ends with kVideoBytes.
    m_server.setReply(QLatin1String(kFirstPath),
                      CTestHttpServer::Reply::redirect(m_server.url(QStringLiteral("/bucket/video")).toUtf8()
                                                       + "?tolkAccessKeyId=key&Signature=sig"));
    // Main window, votes and desktop opener are replaced process-wide, so the viewer's calls land
    // in the journal and the recorders instead of real windows or a browser.
    m_mainWindow = std::make_unique<FakeMainWindow>(m_journal);
    CHostServices::instance().mainWindow.setObject(m_mainWindow.get());
    CHostServices::instance().votes.setObject(&m_votes);
    CDesktopOpener::setBackend(&m_desktop);
    // The lambda captures this, which is valid because the test object lives for the whole run.
    FavoriteDynamicDialog::setSaveFileAsker([this](const QString &caption, const QString &name, const QString &filter) {
        m_asked << caption + QLatin1Char('|') + name + QLatin1Char('|') + filter;
        return m_saveAnswer;
    });
}

void TstFavoriteDynamicDialog::init()
{
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("me"));
    m_user->globalData()->setPassportLoginServer(&m_passport);
    QVERIFY(QDir().mkpath(m_user->userSetting()->getUserDataPath() + QStringLiteral("/dynamic")));
    // Online by default; tests of offline behaviour switch it off.
    CommonFun::setConnected(true);
    m_journal.lines.clear();
    m_desktop.opened.clear();
    m_votes.shown.clear();
    m_asked.clear();
    m_saveAnswer.clear();
    // For example, the third test logs to player-3.log under the environment root.
    m_log = m_env.rootPath() + QStringLiteral("/player-%1.log").arg(++m_testNumber);
    // encodeName gives the path in the local 8-bit encoding that the environment uses.
    qputenv(kLogVariable, QFile::encodeName(m_log));
    CMediaPlayer::setPlayerProgram(QStringLiteral(FAKE_PLAYER_PATH));
    CMediaPlayer::instance()->setDuration(QStringLiteral("0"));
    // Bus events are recorded from here until cleanup resets them, and tests read them by event
    // number.
    CBusRecorder::install(BusGuids::kestoview);
}

void TstFavoriteDynamicDialog::cleanup()
{
    // The bus recording stops, and any started player is ended and its pause reset before the user
    // goes, so the next test starts with no player running.
    CBusRecorder::reset();
    CMediaPlayer::endStartedPlayer();
    CMediaPlayer::instance()->resetPause();
    m_user->globalData()->setPassportLoginServer(nullptr);
    m_user.reset();
}

// Creates missing folders first, then writes content under the user's data folder. Returns the
// path, or an empty string when the file cannot be opened. The default bytes, "data", are what the
// save tests compare with.
QString TstFavoriteDynamicDialog::userFile(const QString &relativePath, const QByteArray &content)
{
    const QString path = m_user->userSetting()->getUserDataPath() + QLatin1Char('/') + relativePath;
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return QString();
    file.write(content);
    return path;
}

// Collects the text after "arg" and a tab from each log line, in order. A log that does not exist
// gives an empty list, which the tests read as the player never having started.
QStringList TstFavoriteDynamicDialog::playerArguments() const
{
    QFile file(m_log);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QStringList values;
    for (const QByteArray &line : file.readAll().split('\n')) {
        if (line.startsWith("arg\t"))
            values << QString::fromUtf8(line.mid(4));
    }
    return values;
}

void TstFavoriteDynamicDialog::constructionDoesNotWaitForThePage()
{
    Viewer viewer;
    // Back from the constructor before the page is there; what the
    // renderer sends now waits for it, each call with its own HTML.
    QVERIFY(!viewer->isPageLoaded());
    // The first viewer is the recorded instance as soon as it is constructed.
    QCOMPARE(FavoriteDynamicDialog::getInstance(), viewer.get());
    viewer->showDynamic(QStringLiteral("<p id='a'>first</p>"), QStringLiteral("s1"), true, QString(), false);
    viewer->prependMessage(QStringLiteral("<p id='b'>second</p>"));
    viewer->appendComment(QStringLiteral("s1"), QStringLiteral("<span>nice</span>"), QStringLiteral("s1c1"), false);
    QVERIFY(viewer.waitLoaded());

    QCOMPARE(viewer.jsText(QStringLiteral("typeof messageObject")), QStringLiteral("object"));
    // Each call was applied once the page had loaded. The prepended message comes before the first
    // post and the comment follows it, giving "secondfirstnice".
    QCOMPARE(viewer.jsText(QStringLiteral("document.getElementById('posts').textContent")),
             QStringLiteral("secondfirstnice"));
    QCOMPARE(viewer.jsText(QStringLiteral("document.querySelector('[data-comment-id=s1c1]').parentNode"
                                          ".getAttribute('data-status-id')")),
             QStringLiteral("s1"));
    QCOMPARE(viewer->objectName(), QStringLiteral("FavoriteDynamicDialog"));
    QCOMPARE(viewer->size(), QSize(939, 655));
    // The page file is written under the data root's index folder.
    QVERIFY(QFileInfo::exists(m_user->userSetting()->getDataRootPath() + QStringLiteral("/index/favoriteDynamicIndex.html")));

    // A second viewer does not take over the record; the first one's end
    // clears it.
    auto *second = new FavoriteDynamicDialog;
    QCOMPARE(FavoriteDynamicDialog::getInstance(), viewer.get());
    delete viewer.get();
    // With the first dialog deleted, getInstance makes a new dialog rather than returning the
    // second, which was never recorded. Both are deleted here, because the Viewer's pointer is
    // already null.
    FavoriteDynamicDialog *made = FavoriteDynamicDialog::getInstance();
    QVERIFY(made != second);
    delete made;
    delete second;
}

void TstFavoriteDynamicDialog::webSettingsAreThePagesOwn()
{
    QWebSettings *global = QWebSettings::globalSettings();
    const QList<QWebSettings::WebAttribute> attributes { QWebSettings::XSSAuditingEnabled,
                                                         QWebSettings::DeveloperExtrasEnabled,
                                                         QWebSettings::LocalContentCanAccessRemoteUrls };
    // The global values are read before any viewer exists, so a change made by constructing one
    // shows as a difference.
    QList<bool> before;
    for (QWebSettings::WebAttribute attribute : attributes)
        before << global->testAttribute(attribute);

    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    for (int i = 0; i < attributes.size(); ++i)
        QCOMPARE(global->testAttribute(attributes[i]), before[i]);
    QWebPage *page = viewer.webView()->page();
    // The page's own settings: no developer tools, no remote access from local content, and XSS
    // auditing on. Every link goes to the dialog instead of navigating, and there is no native
    // context menu.
    QVERIFY(!page->settings()->testAttribute(QWebSettings::DeveloperExtrasEnabled));
    QVERIFY(!page->settings()->testAttribute(QWebSettings::LocalContentCanAccessRemoteUrls));
    QVERIFY(page->settings()->testAttribute(QWebSettings::XSSAuditingEnabled));
    QCOMPARE(page->linkDelegationPolicy(), QWebPage::DelegateAllLinks);
    QCOMPARE(viewer.webView()->contextMenuPolicy(), Qt::NoContextMenu);

    // The page stays the page: a script cannot take the frame (and the
    // bridge) elsewhere.
    viewer.js(QStringLiteral("location.href = 'file:///etc/hostname'"));
    // The navigation attempt gets 100 ms; afterwards the bridge object and the page address must
    // be unchanged.
    QTest::qWait(100);
    QCOMPARE(viewer.jsText(QStringLiteral("typeof messageObject")), QStringLiteral("object"));
    QVERIFY(viewer.webView()->url().toString().endsWith(QLatin1String("/index/favoriteDynamicIndex.html")));
}

// The last two columns are the expected text of #posts and of #info, where empty means #info stays
// hidden. A non-empty error kind keeps the earlier post and shows no info, whatever the other
// flags. Otherwise a failure, or a success with an empty page, clears the posts. The info then
// says no access, deleted when a detail link was opened first, and not available in the remaining
// cases.
void TstFavoriteDynamicDialog::showDynamicOutcomes_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<bool>("success");
    QTest::addColumn<QString>("errorKind");
    QTest::addColumn<bool>("noAccess");
    QTest::addColumn<bool>("afterDetailLink");
    QTest::addColumn<QString>("post");
    QTest::addColumn<QString>("info");

    const QString gone = QStringLiteral("This post is no longer available.");
    QTest::newRow("post") << "<p>hello</p>" << true << "" << false << false << "hello" << "";
    QTest::newRow("success without a page") << "" << true << "" << false << false << "" << gone;
    QTest::newRow("no access") << "" << false << "" << true << false << "" << "You have no access to this post.";
    QTest::newRow("failure") << "" << false << "" << false << false << "" << gone;
    QTest::newRow("failure after a detail link") << "" << false << "" << false << true << ""
                                                 << "This post has been deleted.";
    QTest::newRow("failure with an error kind") << "" << false << "timeout" << false << false << "earlier" << "";
    QTest::newRow("empty page with an error kind") << "" << true << "timeout" << false << true << "earlier" << "";
}

void TstFavoriteDynamicDialog::showDynamicOutcomes()
{
    QFETCH(QString, html);
    QFETCH(bool, success);
    QFETCH(QString, errorKind);
    QFETCH(bool, noAccess);
    QFETCH(bool, afterDetailLink);
    QFETCH(QString, post);
    QFETCH(QString, info);
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    // An earlier post and a visible loading indicator make up the state each outcome must handle;
    // in every row the loading indicator ends hidden.
    viewer->showDynamic(QStringLiteral("<p>earlier</p>"), QStringLiteral("s0"), true, QString(), false);
    viewer.js(QStringLiteral("showLoading('1')"));
    if (afterDetailLink)
        viewer->slot_openLink(QUrl(QStringLiteral("dynamic://dynamicdetail//x|s9|u9")));

    viewer->showDynamic(html, QStringLiteral("s1"), success, errorKind, noAccess);
    QCOMPARE(viewer.jsText(QStringLiteral("getComputedStyle(document.getElementById('loading')).display")),
             QStringLiteral("none"));
    QCOMPARE(viewer.jsText(QStringLiteral("document.getElementById('posts').textContent")), post);
    const QString infoShown = viewer.jsText(QStringLiteral("getComputedStyle(document.getElementById('info')).display"));
    // #info is displayed exactly when a text is expected.
    QCOMPARE(infoShown == QLatin1String("block"), !info.isEmpty());
    if (!info.isEmpty())
        QCOMPARE(viewer.jsText(QStringLiteral("document.getElementById('info').textContent")), info);
}

void TstFavoriteDynamicDialog::valuesReachThePageLiterally_data()
{
    QTest::addColumn<QString>("call");
    QTest::newRow("status id") << "status";
    QTest::newRow("comment ids") << "comment";
    QTest::newRow("picture id and address") << "picture";
    QTest::newRow("photo name") << "photo";
    QTest::newRow("video poster") << "poster";
    QTest::newRow("selected element") << "select";
}

void TstFavoriteDynamicDialog::valuesReachThePageLiterally()
{
    QFETCH(QString, call);
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    // Inside attributes the hostile value is HTML-escaped, so the markup stays intact while each
    // call receives the raw value.
    const QString attribute = kHostile.toHtmlEscaped();
    const QString post = QStringLiteral("<div id=\"%1\">chosen</div><b>bold</b><img id=\"%1\"><img data-photo=\"%1\">"
                                        "<img data-video-poster=\"%1\">")
                             .arg(attribute);
    // The status id passed is the hostile value itself.
    viewer->showDynamic(post, kHostile, true, QString(), false);
    // The post's HTML is markup; values in calls are text.
    QCOMPARE(viewer.jsText(QStringLiteral("document.querySelector('.post b').textContent")), QStringLiteral("bold"));
    // A path with a single quote and double quotes, for the calls that take file paths.
    const QString file = m_env.rootPath() + QStringLiteral("/it's \"here\".png");
    QString expected;
    QString actual;
    if (call == QLatin1String("status")) {
        expected = kHostile;
        actual = viewer.jsText(QStringLiteral("document.querySelector('.post').getAttribute('data-status-id')"));
    } else if (call == QLatin1String("comment")) {
        viewer->appendComment(kHostile, QStringLiteral("<i>c</i>"), kHostile + QLatin1Char('c'), false);
        expected = kHostile + QLatin1Char('c');
        actual = viewer.jsText(QStringLiteral("document.querySelector('.post .comment').getAttribute('data-comment-id')"));
    } else if (call == QLatin1String("picture")) {
        viewer->refreshPic(kHostile, QUrl::fromLocalFile(file).toString());
        expected = QUrl::fromLocalFile(file).toString();
        actual = viewer.jsText(QStringLiteral("document.querySelectorAll('.post img')[0].getAttribute('src')"));
    } else if (call == QLatin1String("photo")) {
        viewer->updatePhoto(kHostile, kHostile);
        expected = kHostile;
        actual = viewer.jsText(QStringLiteral("document.querySelectorAll('.post img')[1].getAttribute('src')"));
    } else if (call == QLatin1String("poster")) {
        viewer->updateVedioImg(kHostile, file);
        // updateVedioImg takes a local path, and the page receives it in the form
        // CommonFun::toFileUrl gives.
        expected = CommonFun::toFileUrl(file);
        actual = viewer.jsText(QStringLiteral("document.querySelectorAll('.post img')[2].getAttribute('src')"));
    } else {
        // Opens the text menu for the element whose id is the hostile value and picks its second
        // action, Select all, which must select that div's text.
        viewer->slot_showTextMenu(QString(), kHostile);
        viewer->slot_textMenuClick(viewer.action("textMenu", 1));
        viewer.menu("textMenu")->hide();
        expected = QStringLiteral("chosen");
        actual = viewer.jsText(QStringLiteral("String(window.getSelection())"));
    }
    QCOMPARE(actual, expected);
    // In every row window.pwned stays undefined, so no value ended a script literal and ran the
    // call.
    QCOMPARE(viewer.jsText(QStringLiteral("typeof window.pwned")), QStringLiteral("undefined"));
}

// Topic and friend links reach the main window only when online. The bar may be escaped as %7C,
// and the part after it is ignored. Offline they bring the tip, except a friend id starting with
// tx, which brings nothing. More comments and detail links only check the connection. Web links
// open only http and https, even offline; file, script and other schemes are dropped.
void TstFavoriteDynamicDialog::links_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QStringList>("mainWindow");
    QTest::addColumn<QStringList>("opened");
    QTest::addColumn<bool>("offlineTip");

    const QStringList none;
    QTest::newRow("topic") << "dynamic://topiclink//t1|tea" << true << QStringList { "showTopicDynamic t1" } << none
                           << false;
    QTest::newRow("topic, escaped bar") << "dynamic://topiclink//t1%7Ctea" << true
                                        << QStringList { "showTopicDynamic t1" } << none << false;
    QTest::newRow("topic offline") << "dynamic://topiclink//t1|tea" << false << none << none << true;
    QTest::newRow("topic without id") << "dynamic://topiclink//" << true << none << none << false;
    QTest::newRow("friend") << "dynamic://firendlink//u1|Ann" << true << QStringList { "showDynamicWidget u1" } << none
                            << false;
    QTest::newRow("friend without bar") << "dynamic://firendlink//u1" << true << QStringList { "showDynamicWidget u1" }
                                        << none << false;
    QTest::newRow("friend offline") << "dynamic://firendlink//u1|Ann" << false << none << none << true;
    QTest::newRow("friend with tx, offline") << "dynamic://firendlink//txu1|Ann" << false << none << none << false;
    QTest::newRow("more comments") << "dynamic://morecomment//s1" << true << none << none << false;
    QTest::newRow("more comments offline") << "dynamic://morecomment//s1" << false << none << none << true;
    QTest::newRow("detail") << "dynamic://dynamicdetail//x|s1|u1" << true << none << none << false;
    QTest::newRow("detail offline") << "dynamic://dynamicdetail//x|s1|u1" << false << none << none << true;
    QTest::newRow("web, offline too") << "dynamic://web//http://example.com/a?b=1" << false << none
                                      << QStringList { "http://example.com/a?b=1" } << false;
    QTest::newRow("web https") << "dynamic://web//https://example.com/" << true << none
                               << QStringList { "https://example.com/" } << false;
    QTest::newRow("web to a file") << "dynamic://web//file:///etc/passwd" << true << none << none << false;
    QTest::newRow("web to a script") << "dynamic://web//javascript:alert(1)" << true << none << none << false;
    QTest::newRow("other web page") << "http://example.com/x" << true << none << QStringList { "http://example.com/x" }
                                    << false;
    QTest::newRow("other, a file") << "file:///etc/passwd" << true << none << none << false;
    QTest::newRow("other, a program's scheme") << "ftp://example.com/x" << true << none << none << false;
}

void TstFavoriteDynamicDialog::links()
{
    QFETCH(QString, link);
    QFETCH(bool, online);
    QFETCH(QStringList, mainWindow);
    QFETCH(QStringList, opened);
    QFETCH(bool, offlineTip);
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    CommonFun::setConnected(online);
    // The answerer closes the offline tip so that slot_openLink returns; seen keeps its text.
    BoxAnswerer boxes;
    viewer->slot_openLink(QUrl(link));
    QCOMPARE(m_journal.lines, mainWindow);
    QCOMPARE(m_desktop.opened, opened);
    const QStringList tip { QStringLiteral("Offline|You are offline. Please try again once you are connected.|") };
    QCOMPARE(boxes.seen, offlineTip ? tip : QStringList());
}

void TstFavoriteDynamicDialog::savingTakesOnlyTheUsersPictures_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("asked");
    QTest::newRow("picture of the user") << "inside" << true;
    QTest::newRow("its file URL, encoded") << "url" << true;
    QTest::newRow("its file URL, not encoded") << "raw url" << true;
    QTest::newRow("outside the user's folder") << "outside" << false;
    QTest::newRow("climbing out with ..") << "dotdot" << false;
    QTest::newRow("link inside leading outside") << "link" << false;
    QTest::newRow("page picture") << "page" << false;
    QTest::newRow("missing") << "missing" << false;
}

void TstFavoriteDynamicDialog::savingTakesOnlyTheUsersPictures()
{
    QFETCH(QString, kind);
    QFETCH(bool, asked);
    // The space and the non-Latin character make the encoded URL differ from the raw one.
    const QString inside = userFile(QStringLiteral("dynamic/my pic 湖.png"));
    const QString foreign = m_env.writeFile(QStringLiteral("elsewhere/secret.png"), "secret");
    const QString folder = QFileInfo(inside).absolutePath();
    QString src;
    if (kind == QLatin1String("inside")) {
        src = inside;
    } else if (kind == QLatin1String("url")) {
        src = QUrl::fromLocalFile(inside).toString(QUrl::FullyEncoded);
    } else if (kind == QLatin1String("raw url")) {
        src = QStringLiteral("file://") + inside;
    } else if (kind == QLatin1String("outside")) {
        src = foreign;
    } else if (kind == QLatin1String("dotdot")) {
        // Starts in the user's folder and climbs out with .. to the foreign file.
        src = folder + QLatin1Char('/') + QDir(folder).relativeFilePath(foreign);
    } else if (kind == QLatin1String("link")) {
        src = folder + QStringLiteral("/linked.png");
        // A symbolic link inside the folder whose target is the foreign file.
        QVERIFY(QFile::link(foreign, src));
    } else if (kind == QLatin1String("page")) {
        src = QStringLiteral("./images/loading.gif");
    } else {
        src = folder + QStringLiteral("/gone.png");
    }
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    m_saveAnswer = m_env.rootPath() + QStringLiteral("/saved.png");
    QFile::remove(m_saveAnswer);
    // Sent through the page bridge, the way the page's own script sends it.
    viewer.js(QStringLiteral("messageObject.slot_saveImage(%1)").arg(jsString(src)));
    // When asked, the answer path receives a copy of the "data" bytes that userFile wrote.
    QCOMPARE(m_asked.size(), asked ? 1 : 0);
    QCOMPARE(QFileInfo::exists(m_saveAnswer), asked);
    if (asked)
        QCOMPARE(CTestEnvironment::readFile(m_saveAnswer), QByteArray("data"));
}

void TstFavoriteDynamicDialog::savingReplacesTheTargetOnlyWithACopy()
{
    Viewer viewer;
    const QString picture = userFile(QStringLiteral("dynamic/p1.jpg"), "new picture");
    const QString target = m_env.writeFile(QStringLiteral("saved/p1.jpg"), "old file");

    // Cancelled: nothing written.
    viewer->saveImage(picture);
    QCOMPARE(m_asked.size(), 1);
    // The asker gets the caption, a suggested name of Picture plus 17 digits plus the picture's
    // own suffix, and a filter chosen from that suffix.
    const QStringList parts = m_asked.first().split(QLatin1Char('|'));
    QCOMPARE(parts.value(0), QStringLiteral("Save as"));
    QVERIFY2(QRegularExpression(QStringLiteral("^Picture\\d{17}\\.jpg$")).match(parts.value(1)).hasMatch(),
             qPrintable(parts.value(1)));
    QVERIFY(parts.value(2).startsWith(QLatin1String("JPEG")));
    QCOMPARE(CTestEnvironment::readFile(target), QByteArray("old file"));

    // An existing target is replaced by the picture.
    m_saveAnswer = target;
    viewer->saveImage(picture);
    QCOMPARE(CTestEnvironment::readFile(target), QByteArray("new picture"));
    // No .part file is left beside the target after replacing it.
    QVERIFY(!QFileInfo::exists(target + QStringLiteral(".part")));

    // Saved onto itself, the picture stays.
    m_saveAnswer = picture;
    viewer->saveImage(picture);
    QCOMPARE(CTestEnvironment::readFile(picture), QByteArray("new picture"));

    // A name without a dot gives no suffix, not a piece of the folder.
    QVERIFY(QDir().mkpath(m_user->userSetting()->getUserDataPath() + QStringLiteral("/dynamic/a.b")));
    const QString dotless = userFile(QStringLiteral("dynamic/a.b/plain"), "plain");
    m_asked.clear();
    m_saveAnswer.clear();
    viewer->saveImage(dotless);
    // In "a.b/plain" the only dot is in the folder name, so the suggested name ends right after
    // the digits.
    QVERIFY2(QRegularExpression(QStringLiteral("^Picture\\d{17}$")).match(m_asked.value(0).section(QLatin1Char('|'), 1, 1)).hasMatch(),
             qPrintable(m_asked.value(0)));
}

// Both share slots open a link only when its scheme is http or https; empty, file, script,
// schemeless and other schemes are dropped.
void TstFavoriteDynamicDialog::sharedLinksOpenOnlyWebPages_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    QTest::newRow("share, http") << "slot_showShareLink" << "http://example.com/a" << true;
    QTest::newRow("share, https") << "slot_showShareLink" << "https://example.com/a" << true;
    QTest::newRow("share, empty") << "slot_showShareLink" << "" << false;
    QTest::newRow("share, a file") << "slot_showShareLink" << "file:///etc/passwd" << false;
    QTest::newRow("share, a script") << "slot_showShareLink" << "javascript:alert(1)" << false;
    QTest::newRow("share, no scheme") << "slot_showShareLink" << "example.com" << false;
    QTest::newRow("service, http") << "slot_showShareService" << "http://example.com/s" << true;
    QTest::newRow("service, empty") << "slot_showShareService" << "" << false;
    QTest::newRow("service, a file") << "slot_showShareService" << "file:///etc/passwd" << false;
    QTest::newRow("service, a program") << "slot_showShareService" << "smb://host/share" << false;
}

void TstFavoriteDynamicDialog::sharedLinksOpenOnlyWebPages()
{
    QFETCH(QString, slot);
    QFETCH(QString, link);
    QFETCH(bool, opened);
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    // Called from the page as messageObject.<slot>(link).
    viewer.js(QStringLiteral("messageObject.%1(%2)").arg(slot, jsString(link)));
    QCOMPARE(m_desktop.opened, opened ? QStringList { link } : QStringList());
}

// The rotation text decides the player's -vf argument. 180 gives rotate=2 and 270 gives flip,
// while 90, other angles and non-numbers add no filter.
void TstFavoriteDynamicDialog::videoPlaysWithItsRotation_data()
{
    QTest::addColumn<QString>("rotate");
    QTest::addColumn<QString>("filter");
    QTest::newRow("90") << "90" << "";
    QTest::newRow("180") << "180" << "rotate=2";
    QTest::newRow("270") << "270" << "flip";
    QTest::newRow("45") << "45" << "";
    QTest::newRow("no number") << "right" << "";
}

void TstFavoriteDynamicDialog::videoPlaysWithItsRotation()
{
    QFETCH(QString, rotate);
    QFETCH(QString, filter);
    const QString video = userFile(QStringLiteral("VideoMsgRec/clip.mp4"), "video");
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    // Played from the page through the bridge, with the file under the user's VideoMsgRec folder.
    viewer.js(QStringLiteral("messageObject.slot_showVedio('v1', %1, %2)").arg(jsString(video), jsString(rotate)));
    // The player starts asynchronously, so this waits until its log has arguments.
    QTRY_VERIFY(!playerArguments().isEmpty());
    const QStringList arguments = playerArguments();
    // The last argument is the file's absolute path.
    QCOMPARE(arguments.last(), QFileInfo(video).absoluteFilePath());
    QCOMPARE(arguments.contains(QStringLiteral("-vf")), !filter.isEmpty());
    if (!filter.isEmpty())
        QCOMPARE(arguments.value(arguments.indexOf(QStringLiteral("-vf")) + 1), filter);
    CVideoWindow *window = viewer.videoWindow();
    QVERIFY(window && window->isVisible());
    // -wid must be followed by the play id of the visible video window.
    QCOMPARE(arguments.value(arguments.indexOf(QStringLiteral("-wid")) + 1), QString::number(qint64(window->getPlayWinId())));
    QCOMPARE(window->windowTitle(), QStringLiteral("Video"));
}

void TstFavoriteDynamicDialog::videoOutsideTheUsersFolderIsNotPlayed()
{
    // A file outside the user's data folder is ignored silently: no player, no box, and the video
    // window stays hidden. The 200 ms wait gives a wrongly started player time to write its log.
    const QString foreign = m_env.writeFile(QStringLiteral("elsewhere/clip.mp4"), "video");
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    BoxAnswerer boxes;
    viewer->showVideo(QStringLiteral("v1"), foreign, QStringLiteral("0"));
    QTest::qWait(200);
    QVERIFY(playerArguments().isEmpty());
    QVERIFY(boxes.seen.isEmpty());
    QVERIFY(!viewer.videoWindow()->isVisible());
}

void TstFavoriteDynamicDialog::missingVideoOffersTheDownload()
{
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    const QString missing = m_user->userSetting()->getUserDataPath() + QStringLiteral("/VideoMsgRec/gone.mp4");
    BoxAnswerer boxes;
    // A missing file inside the user's folder brings the download question. The answerer rejects
    // it, so nothing plays.
    viewer->showVideo(QStringLiteral("v1"), missing, QStringLiteral("0"));
    // The accept button, which downloads, reads OK.
    QCOMPARE(boxes.seen, QStringList { QStringLiteral("Notice|The video file is missing. Download it again?|OK") });
    QVERIFY(playerArguments().isEmpty());
    QVERIFY(!viewer.videoWindow()->isVisible());
}

// The placeholders become the user's data folder or the environment root. Whatever folder the page
// names, only the file name is kept.
void TstFavoriteDynamicDialog::acceptedDownloadStaysInTheVideoFolder_data()
{
    QTest::addColumn<QString>("pagePath");
    QTest::addColumn<QString>("name");
    QTest::newRow("in the video folder") << "@USER@/VideoMsgRec/gone.mp4" << "gone.mp4";
    QTest::newRow("climbing out") << "@USER@/VideoMsgRec/../../../outside.mp4" << "outside.mp4";
    QTest::newRow("another folder") << "@ROOT@/nowhere/film.mp4" << "film.mp4";
}

void TstFavoriteDynamicDialog::acceptedDownloadStaysInTheVideoFolder()
{
    QFETCH(QString, pagePath);
    QFETCH(QString, name);
    const QString user = m_user->userSetting()->getUserDataPath();
    // Both placeholders are replaced in place, so pagePath becomes a real path.
    pagePath.replace(QStringLiteral("@USER@"), user).replace(QStringLiteral("@ROOT@"), m_env.rootPath());
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    // The viewer marks this element, found by data-video-id v1, with data-video-ready once the
    // file is there.
    viewer->showDynamic(QStringLiteral("<div data-video-id='v1' id='video'>video</div>"), QStringLiteral("s1"), true,
                        QString(), false);
    {
        // Accepting starts the download. The answerer goes out of scope right after, so no later
        // box is answered.
        BoxAnswerer boxes(true);
        viewer->showVideo(QStringLiteral("v1"), pagePath, QStringLiteral("0"));
        QCOMPARE(boxes.seen.size(), 1);
    }
    // The page's path gives only the name; the video lands in the video
    // folder, and the page hears of it.
    const QString target = user + QStringLiteral("/VideoMsgRec/") + name;
    // The download follows the redirect and may take a while, so up to 20 seconds are allowed for
    // the file to hold kVideoBytes.
    QTRY_COMPARE_WITH_TIMEOUT(CTestEnvironment::readFile(target), kVideoBytes, 20000);
    QTRY_COMPARE(viewer.jsText(QStringLiteral("document.getElementById('video').getAttribute('data-video-ready')")),
                 QStringLiteral("1"));
    // When the page path is not the target, as in the climbing and other-folder rows, nothing is
    // written at the page path.
    if (QDir::cleanPath(pagePath) != target)
        QVERIFY(!QFileInfo::exists(pagePath));
}

void TstFavoriteDynamicDialog::pictureMenu()
{
    const QString picture = userFile(QStringLiteral("dynamic/p1.png"));
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    CMenuEx *menu = viewer.menu("picMenu");
    QCOMPARE(menu->actions().size(), 2);
    QCOMPARE(menu->actions().at(0)->text(), QStringLiteral("View original picture"));
    QCOMPARE(menu->actions().at(1)->text(), QStringLiteral("Save as"));

    // An empty source opens no menu.
    viewer->slot_showImageMenu(QString());
    QVERIFY(!menu->isVisible());
    const QString src = QUrl::fromLocalFile(picture).toString();
    // A file URL of a user picture, sent through the bridge, opens the menu.
    viewer.js(QStringLiteral("messageObject.slot_showImageMenu(%1)").arg(jsString(src)));
    QVERIFY(menu->isVisible());
    menu->hide();

    // "View original picture" hands the picture to the chat window's viewer.
    viewer->slot_picMenuClick(menu->actions().at(0));
    // The view action sends one bus event with number 4496, whose payload starts with the source
    // as given.
    const QVector<RecordedEvent> shown = CBusRecorder::events(4496);
    QCOMPARE(shown.size(), 1);
    QCOMPARE(std::get<0>(CEventPayload::read<QString>(shown.first().payload)), src);

    // Save as passes the png suffix and a PNG filter to the asker.
    viewer->slot_picMenuClick(menu->actions().at(1));
    QCOMPARE(m_asked.size(), 1);
    QVERIFY(m_asked.first().contains(QLatin1String(".png|PNG")));
}

void TstFavoriteDynamicDialog::textMenu()
{
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    CMenuEx *menu = viewer.menu("textMenu");
    QAction *copy = menu->actions().value(0);
    QCOMPARE(copy->text(), QStringLiteral("Copy"));
    QCOMPARE(menu->actions().value(1)->text(), QStringLiteral("Select all"));

    // The page reports the selected words and element p1, so Copy is enabled.
    viewer.js(QStringLiteral("messageObject.slot_showTextMenu('chosen words', 'p1')"));
    QVERIFY(menu->isVisible());
    QVERIFY(copy->isEnabled());
    menu->hide();
    // Without a selection "Copy" is off and the earlier words stay.
    viewer->slot_showTextMenu(QString(), QStringLiteral("p2"));
    QVERIFY(!copy->isEnabled());
    menu->hide();
    // The clipboard is preset, so the check shows that Copy wrote the words remembered from the
    // first menu.
    QApplication::clipboard()->setText(QStringLiteral("before"));
    viewer->slot_textMenuClick(copy);
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("chosen words"));
}

void TstFavoriteDynamicDialog::picturePaths_data()
{
    QTest::addColumn<QString>("tags");
    QTest::addColumn<QStringList>("files");
    const QString mark = QStringLiteral("双击查看原图");
    QTest::newRow("marked pictures in order")
        << QStringLiteral("<img title='%1' src='file:///x/p2.jpg'><img src=\"file:///x/p1.jpg\" title=\"%1\">").arg(mark)
        << QStringList { "dynamic/p2.jpg", "dynamic/p1.jpg" };
    QTest::newRow("unmarked picture") << QStringLiteral("<img src='file:///x/p1.jpg'>") << QStringList();
    QTest::newRow("missing file") << QStringLiteral("<img title='%1' src='file:///x/p9.jpg'>").arg(mark) << QStringList();
    QTest::newRow("failure picture of the page")
        << QStringLiteral("<img title='%1' src='./images/failed.png'>").arg(mark) << QStringList { "index/failed.png" };
    QTest::newRow("emoticon by its path") << QStringLiteral("<img title='%1' src='@EMOTION@'>").arg(mark)
                                          << QStringList { "emotion" };
}

void TstFavoriteDynamicDialog::picturePaths()
{
    QFETCH(QString, tags);
    QFETCH(QStringList, files);
    const QString user = m_user->userSetting()->getUserDataPath();
    userFile(QStringLiteral("dynamic/p1.jpg"));
    userFile(QStringLiteral("dynamic/p2.jpg"));
    const QString emoticon = m_env.writeFile(QStringLiteral("Resources/Emotion/smile.png"), "e");
    const QString failed = m_env.writeFile(QStringLiteral("unused"), "f");
    const QString pageImages = m_user->userSetting()->getDataRootPath() + QStringLiteral("/index/images");
    QVERIFY(QDir().mkpath(pageImages));
    // QFile::copy does not overwrite an existing file, so the old copy is removed first.
    QFile::remove(pageImages + QStringLiteral("/failed.png"));
    QVERIFY(QFile::copy(failed, pageImages + QStringLiteral("/failed.png")));
    tags.replace(QStringLiteral("@EMOTION@"), emoticon);

    // Expected paths are absolute. "emotion" stands for the emoticon file, index/ rows stand for
    // the page's images folder, and the other rows stand for the user's folder.
    QStringList expected;
    for (const QString &file : files) {
        if (file == QLatin1String("emotion"))
            expected << emoticon;
        else if (file.startsWith(QLatin1String("index/")))
            expected << QFileInfo(pageImages + QStringLiteral("/failed.png")).absoluteFilePath();
        else
            expected << QFileInfo(user + QLatin1Char('/') + file).absoluteFilePath();
    }
    const QString html = QStringLiteral("<html><head></head><body><p>x</p>%1</body></html>").arg(tags);
    QCOMPARE(FavoriteDynamicDialog::getPicturePaths(html), expected);
}

void TstFavoriteDynamicDialog::galleryFromThePage()
{
    const QString p1 = userFile(QStringLiteral("dynamic/p1.jpg"));
    const QString p2 = userFile(QStringLiteral("dynamic/p2.jpg"));
    // Real PNG data, so the images load and their onload hook runs.
    QImage picture(4, 4, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(p1, "PNG"));
    QVERIFY(picture.save(p2, "PNG"));
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    // The two pictures with loadPic become enlargeable. The head image has no hook and stays out
    // of the gallery.
    const QString box = QStringLiteral("<img id='p1.jpg' src='%1' onload=\"javascript:loadPic(this);\" />"
                                       "<img id='p2.jpg' src='%2' onload=\"javascript:loadPic(this);\" />"
                                       "<img id='head' src='%1' />")
                            .arg(QUrl::fromLocalFile(p1).toString(), QUrl::fromLocalFile(p2).toString());
    viewer->showDynamic(box, QStringLiteral("s1"), true, QString(), false);
    QTRY_COMPARE(viewer.js(QStringLiteral("document.querySelectorAll('img.enlargeable').length")).toInt(), 2);

    // A double click on the second picture opens the gallery of both.
    viewer.js(QStringLiteral("var e = document.createEvent('MouseEvents');"
                             "e.initMouseEvent('dblclick', true, true, window, 2, 0, 0, 0, 0, false, false, false, false, 0, null);"
                             "document.getElementById('p2.jpg').dispatchEvent(e);"));
    const QVector<RecordedEvent> shown = CBusRecorder::events(4496);
    QCOMPARE(shown.size(), 1);
    // The payload holds the clicked source as a URL, then the gallery as absolute paths in page
    // order.
    const auto [path, gallery] = CEventPayload::read<QString, QStringList>(shown.first().payload);
    QCOMPARE(path, QUrl::fromLocalFile(p2).toString());
    QCOMPARE(gallery, QStringList({ QFileInfo(p1).absoluteFilePath(), QFileInfo(p2).absoluteFilePath() }));

    // A right click on a picture opens the picture menu for it.
    viewer.js(QStringLiteral("var e = document.createEvent('MouseEvents');"
                             "e.initMouseEvent('mouseup', true, true, window, 1, 0, 0, 0, 0, false, false, false, false, 2, null);"
                             "document.getElementById('p1.jpg').dispatchEvent(e);"));
    QVERIFY(viewer.menu("picMenu")->isVisible());
    viewer.menu("picMenu")->hide();
}

void TstFavoriteDynamicDialog::authorityTip()
{
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    {
        BoxAnswerer boxes;
        // Code 500 brings no box.
        viewer->showAuthorityError(QStringLiteral("500"));
        QVERIFY(boxes.seen.isEmpty());
    }
    // A second refusal while the tip is open shows no second tip.
    QTimer::singleShot(0, viewer.get(), [&viewer] { viewer->showAuthorityError(QStringLiteral("490")); });
    BoxAnswerer boxes;
    viewer->showAuthorityError(QStringLiteral("490"));
    QCOMPARE(boxes.seen, QStringList { QStringLiteral("Notice|You have no permission for this.|") });
    // Once the first tip is closed, a new refusal shows a tip again.
    viewer->showAuthorityError(QStringLiteral("490"));
    QCOMPARE(boxes.seen.size(), 2);
}

void TstFavoriteDynamicDialog::votesTopicsAndFriendsFromTheBridge()
{
    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    viewer->showDynamic(QStringLiteral("<span data-vote-id='v7' data-vote-name='Lunch' data-vote-des='d' id='vote'>vote</span>"
                                       "<span data-topic-id='t3' id='topic'>topic</span>"
                                       "<span data-friend-uid='u5' data-friend-nick='Bo' id='friend'>friend</span>"),
                        QStringLiteral("s1"), true, QString(), false);
    // The clicks go through the bridge. The vote id and name reach the vote service without the
    // description, and the topic id reaches the main window.
    for (const char *id : { "vote", "topic" })
        viewer.js(QStringLiteral("document.getElementById('%1').click()").arg(QLatin1String(id)));
    QCOMPARE(m_votes.shown, QStringList { QStringLiteral("v7|Lunch") });
    QCOMPARE(m_journal.lines, QStringList { QStringLiteral("showTopicDynamic t3") });

    // Asking for a user's posts only checks the connection.
    CommonFun::setConnected(false);
    // Offline, the friend click brings only the offline box and no journal line.
    BoxAnswerer boxes;
    viewer.js(QStringLiteral("document.getElementById('friend').click()"));
    QCOMPARE(boxes.seen.size(), 1);
    QCOMPARE(m_journal.lines.size(), 1);
}

void TstFavoriteDynamicDialog::viewerInBothLanguages_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("copyText");
    QTest::addColumn<QString>("info");
    QTest::newRow("en") << "en" << "Copy" << "This post is no longer available.";
    QTest::newRow("zh_CN") << "zh_CN" << QStringLiteral("复制") << QStringLiteral("该动态已不存在");
}

void TstFavoriteDynamicDialog::viewerInBothLanguages()
{
    QFETCH(QString, language);
    QFETCH(QString, copyText);
    QFETCH(QString, info);
    CTestTranslation translation;
    // The English translation is removed for this test and put back by the scope guard, so the
    // row's language alone decides the texts.
    m_english.remove();
    auto restore = qScopeGuard([this] { QVERIFY(m_english.install(QStringLiteral("en"))); });
    QVERIFY(translation.install(language));
    // The post as the renderer makes it, from the shipped templates found
    // from the program folder, with one picture already on disk.
    const QString savedFolder = QDir::currentPath();
    // The templates are found relative to the working folder, so it is set to the program's folder
    // and restored on exit.
    QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
    auto restoreFolder = qScopeGuard([&savedFolder] { QDir::setCurrent(savedFolder); });
    // The user's own data, which the renderer reads.
    LoginUserData me;
    me.setJid(QStringLiteral("me@orvane"));
    me.setMySetName(QStringLiteral("Me"));
    CommonFun::setMyData(me);
    QImage image(80, 80, QImage::Format_RGB32);
    image.fill(QColor(QStringLiteral("#27c241")));
    // A name no other test used: the web engine keeps pictures it has shown.
    QVERIFY(image.save(userFile(QStringLiteral("dynamic/lake.jpg")), "PNG"));

    Viewer viewer;
    QVERIFY(viewer.waitLoaded());
    QCOMPARE(viewer.action("textMenu", 0)->text(), copyText);
    viewer->show();
    // A failed, empty post shows the info text in the row's language.
    viewer->showDynamic(QString(), QStringLiteral("s1"), false, QString(), false);
    QCOMPARE(viewer.jsText(QStringLiteral("document.getElementById('info').textContent")), info);
    QVERIFY(keepTestShot(viewer.get(), QStringLiteral("favoritedynamicdialog-info-") + language));

    DynamicResponseData post;
    post.setStatusId(QStringLiteral("4711"));
    post.setUid(QStringLiteral("ann@orvane"));
    post.setNick(QStringLiteral("Ann"));
    post.setContent(QStringLiteral("Lunch by the lake, 你好 <b>not bold</b>"));
    post.setCreate(QString::number(QDateTime::currentMSecsSinceEpoch()));
    post.setType(QStringLiteral("0"));
    post.setPictures({ QStringLiteral("lake") });
    // The manager renders the post from the templates into the open viewer, and the picture named
    // lake is shown from dynamic/lake.jpg.
    FavoriteDynamicManager::getInstance()->displayDynamic(post, false, false);
    QTRY_COMPARE(viewer.js(QStringLiteral("document.querySelectorAll('img.enlargeable').length")).toInt(), 1);
    // The content's tags appear as text, so the renderer escaped them.
    QVERIFY(viewer.jsText(QStringLiteral("document.getElementById('posts').textContent")).contains(QLatin1String("<b>not bold</b>")));
    const QImage shot = viewer->grab().toImage();
    QVERIFY(keepTestShot(shot, QStringLiteral("favoritedynamicdialog-") + language));
    // Not blank: the picture's green is on screen.
    bool green = false;
    // Checks every second pixel in both directions for the exact green.
    for (int y = 0; y < shot.height() && !green; y += 2) {
        for (int x = 0; x < shot.width() && !green; x += 2)
            green = shot.pixelColor(x, y) == QColor(QStringLiteral("#27c241"));
    }
    QVERIFY(green);

    // Escape leaves the viewer open.
    QTest::keyClick(viewer.get(), Qt::Key_Escape);
    QVERIFY(viewer->isVisible());
}

ORVANE_TEST_MAIN(TstFavoriteDynamicDialog)
#include "tst_favoritedynamicdialog.moc"
