/*
 * Tests FavoriteWidget, the favourites page with a list column and a detail column, against a
 * loopback CTestHttpServer that serves the favourites list, removals, file downloads and a storage
 * bucket. initTestCase points the program's address file at that server once. Before each test,
 * init signs in a fresh numbered user with a new database and installs the server's handlers
 * again. cleanup waits until no picture or list request is pending, then destroys the widget,
 * closes the database and drops the user, in that order. The widget is made lazily by window().
 * List replies are JSON built from webEntry and pictureEntry, and the download handler redirects
 * to signed storage addresses.
 */
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CFavoriteShell.h"
#include "CIconButtonEx.h"
#include "CMainWindowNew.h"
#include "CMonitorLogApi.h"
#include "CPassportLoginServer.h"
#include "CSearchLineEditEx.h"
#include "CShellServices.h"
#include "CTestEnvironment.h"
#include "CTestHttpServer.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CGlobalData.h"
#include "CUrlInfo.h"
#include "DBConnection.h"
#include "DBFavorite.h"
#include "DynamicShareParts.h"
#include "CommonFun.h"
#include "FavoriteChatMsgDialog.h"
#include "FavoriteDynamicDialog.h"
#include "FavoriteItemRoles.h"
#include "FavoriteListView.h"
#include "FavoriteWidget.h"
#include "HttpFavorite.h"

#include <QDir>
#include <QWebFrame>
#include <QWebPage>
#include <QWebView>
#include <QLabel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QtTest>

#include <memory>

using namespace FavoriteItemRoles;

namespace {

// Server paths; initTestCase writes them into the address file and init gives each one its reply
// or handler.
const char ListPath[] = "/fav/list";
const char RemovePath[] = "/fav/remove";
const char DownloadPath[] = "/file/download";
const char StoragePrefix[] = "/bucket/";
// Storage addresses are signed; the service's redirect to one is handed over.
const char Signed[] = "?tolkAccessKeyId=key&Signature=sig";
const char Placeholder[] = "Resources/images/favorite/icon_default.png";
// Content of every stored picture: the eight bytes "picture " repeated 500 times, 4000 bytes in
// all; saved files must equal it exactly.
const QByteArray Picture = QByteArray("picture ").repeated(500);

using Left = FavoriteWidgetForm::LeftPage;
using Right = FavoriteWidgetForm::RightPage;

// Wraps the entries as the service's list reply, with totalCount set to the entry count; two
// entries give {"totalCount":2,"favoriteList":[a,b]}.
QByteArray listReply(const QList<QByteArray> &entries)
{
    return "{\"totalCount\":" + QByteArray::number(entries.size()) + ",\"favoriteList\":[" + entries.join(',') + "]}";
}

QByteArray webEntry(qint64 code, const QString &link)
{
    // A saved link whose title is "Title" followed by the code, as
    // forwardAndDeleteActOnTheShownList checks with "Title 701"; the link is inserted into the
    // JSON as it is.
    return QStringLiteral(R"({"favoriteCode":%1,"createTime":0,"favoriteType":"webMessage",)"
                          R"("content":{"t":"Title %1","hlk":"%2","nickName":"Ann","employeeCode":"e1"}})")
        .arg(code)
        .arg(link)
        .toUtf8();
}

// A saved chat message holding one picture.
QByteArray pictureEntry(qint64 code, const QString &name, const QString &fileId)
{
    // The body's id is the picture's file name and fid is its file id; init's download handler
    // decides from that id whether the download works, stalls or fails.
    return QStringLiteral(R"({"favoriteCode":%1,"createTime":0,"favoriteType":"chatMessage","content":)"
                          R"({"subType":3,"body":{"id":"%2","fid":"%3"},"creater":"bo","nickName":"Bo"}})")
        .arg(code)
        .arg(name, fileId)
        .toUtf8();
}

// A favourite with only a code and a kind, used for the rows whose content is missing.
FavoriteData favourite(qint64 code, const QString &kind)
{
    FavoriteData data;
    data.setFavoriteCode(code);
    data.setFavoriteType(kind);
    return data;
}

// Fills the three links and the se flag of a service article; the code is always 11.
FavoriteData serviceFavourite(const QString &hlink, const QString &plink, const QString &mlink, bool se)
{
    FavoriteServiceContent service;
    service.setTitle(QStringLiteral("News"));
    service.setHlink(hlink);
    service.setPlink(plink);
    service.setMlink(mlink);
    service.setSe(se);
    FavoriteData data = favourite(11, FavoriteData::kServiceMessage);
    data.setServiceMessage(service);
    return data;
}

FavoriteData chatFavourite(qint64 code, int subType, const QString &body)
{
    FavoriteChatContent chat;
    chat.setSubType(subType);
    chat.setBody(body);
    chat.setCreater(QStringLiteral("bo"));
    FavoriteData data = favourite(code, FavoriteData::kChatMessage);
    data.setChatMessage(chat);
    return data;
}

QByteArray readAll(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened reads as "<missing>", so a comparison with Picture shows a
    // readable value.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Reads the favourite codes of the view's rows in display order.
QList<qint64> shownCodes(const FavoriteListView *view)
{
    QList<qint64> codes;
    for (int row = 0; row < view->favoriteModel()->rowCount(); ++row)
        codes << view->favoriteModel()->index(row, 0).data(FavoriteCodeRole).toLongLong();
    return codes;
}

QVariant pageScript(QWidget *page, const QString &script)
{
    return page->findChild<QWebView *>(QStringLiteral("webView"))->page()->mainFrame()->evaluateJavaScript(script);
}

QString pictureOf(const FavoriteListView *view, int row)
{
    return view->favoriteModel()->index(row, 0).data(PictureRole).toString();
}

} // namespace

// The favourites page against a loopback service: which list and detail
// page it shows, what the buttons act on, the chat pictures it fetches for
// the lists and the record shown, and the page inside the main window.
class TstFavoriteWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageCodes_data();
    void pageCodes();
    void openingPerKind_data();
    void openingPerKind();
    void feedPostShowsUnderItsCode();
    void serviceAddress_data();
    void serviceAddress();
    void searchBoxChoosesTheList();
    void forwardAndDeleteActOnTheShownList();
    void picturesReachTheListsThatWait();
    void failedPictureKeepsThePlaceholder();
    void chatRecordShowsItsPictures();
    void pictureNamesStayInTheFolder_data();
    void pictureNamesStayInTheFolder();
    void buttonsActOnTheMainWindow();
    void maximiseGlyphFollowsTheWindow();
    void pageInsideTheMainWindow();
    void looksRight_data();
    void looksRight();

private:
    // Absolute path of the folder where the widget saves chat pictures; pictureOf values and file
    // checks are compared against it.
    QString picFolder() const { return QDir(CommonFun::getPicFavoritePath()).absolutePath(); }
    FavoriteWidget &window();
    // Every chat picture answered and every list page in.
    bool settled();
    void setLists(const QList<QByteArray> &all, const QList<QByteArray> &found);

    CTestEnvironment m_env;
    CTestHttpServer m_server;
    CPassportLoginServer m_passport;
    // Replaced in each init and released last in cleanup, after the widget and the database.
    std::unique_ptr<CTestSignedInUser> m_user;
    // Made by window() on first use and destroyed in cleanup.
    std::unique_ptr<FavoriteWidget> m_window;
    int m_run = 0;
};

void TstFavoriteWidget::initTestCase()
{
    QVERIFY(m_env.isValid());
    // The current folder becomes the program's own folder, so relative paths such as Placeholder
    // are taken from there.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    m_server.setKeepAlive(true);
    QVERIFY(m_server.start());
    // The address file names this server's list, removal and download addresses; CUrlInfo is
    // pointed at it just below.
    const QByteArray ini = "[favorite]\ngetlisturl=" + m_server.url(QLatin1String(ListPath)).toUtf8()
                           + "\nremoveUrl=" + m_server.url(QLatin1String(RemovePath)).toUtf8()
                           + "\n[ImFile]\ndownloadPointUrl=" + m_server.url(QLatin1String(DownloadPath)).toUtf8()
                           + "\n";
    CUrlInfo::setFilePath(m_env.writeFile(QStringLiteral("allurl.ini"), ini));
    CMonitorLogApi::instance()->setEnabled(false);
}

void TstFavoriteWidget::init()
{
    // Each test gets a new user name (fav1, fav2, and so on) and its own database folder, so saved
    // favourites do not carry over between tests.
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("fav%1").arg(++m_run));
    m_user->globalData()->setPassportLoginServer(&m_passport);
    QVERIFY(DB::initByUserName(QStringLiteral("fav%1").arg(m_run), m_env.makeFolder(QStringLiteral("db%1").arg(m_run)),
                               true));
    // The close button hides the main window without asking.
    m_user->setUserValue(QStringLiteral("basicSetting/mainwindowWarn"), QStringLiteral("1"));
    m_user->setUserValue(QStringLiteral("basicSetting/closeMainWindow"), QStringLiteral("0"));
    CommonFun::setConnected(true);

    // Stalled replies from the last test are released before replies and requests are cleared, so
    // nothing left over answers into this test.
    m_server.releaseStalls();
    m_server.clearReplies();
    m_server.clearRequests();
    m_server.addStorage(QLatin1String(StoragePrefix));
    // Both lists are empty by default; tests that need rows call setLists again.
    setLists({}, {});
    m_server.setReply(QLatin1String(RemovePath), CTestHttpServer::Reply::json(R"({"code":0})"));
    // The picture of a file id lies in the storage under that id; ids
    // starting with "bad" the service does not know.
    const QString storage = m_server.url(QLatin1String(StoragePrefix));
    m_server.setHandler(QLatin1String(DownloadPath), [storage](const CTestHttpServer::Request &request) {
        // The file id arrives as the form value requestId. For example, f9 is redirected to
        // /bucket/f9 with the signature appended, while bad5 gets the JSON code 5 and no redirect.
        const QString fileId = request.formValue(QStringLiteral("requestId"));
        if (fileId.startsWith(QLatin1String("bad")))
            return CTestHttpServer::Reply::json(R"({"code":5})");
        CTestHttpServer::Reply reply = CTestHttpServer::Reply::redirect((storage + fileId).toUtf8() + Signed);
        // "slow" pictures wait until the test lets them go.
        if (fileId.startsWith(QLatin1String("slow")))
            reply.delayMs = 600000;
        return reply;
    });
    // Only these three ids have stored content; failedPictureKeepsThePlaceholder adds bad5 later.
    for (const char *id : { "f1", "f9", "slow1" })
        m_server.putStoredObject(QLatin1String(StoragePrefix) + QLatin1String(id), Picture);
}

void TstFavoriteWidget::cleanup()
{
    // Releases stalled pictures first, so settled can become true.
    m_server.releaseStalls();
    if (m_window)
        QTRY_VERIFY(settled());
    m_window.reset();
    DB::closeAllDataBase();
    m_user->globalData()->setPassportLoginServer(nullptr);
    m_user.reset();
}

FavoriteWidget &TstFavoriteWidget::window()
{
    if (!m_window) {
        m_window = std::make_unique<FavoriteWidget>();
        // Without this, closing the window would delete it while m_window still owns it.
        m_window->setAttribute(Qt::WA_DeleteOnClose, false);
    }
    return *m_window;
}

bool TstFavoriteWidget::settled()
{
    const FavoriteWidgetForm &ui = m_window->form();
    // HttpFavorite children of either list view count as list requests still in flight.
    return m_window->pendingPictureCount() == 0 && ui.initListView->findChildren<HttpFavorite *>().isEmpty()
           && ui.searchListView->findChildren<HttpFavorite *>().isEmpty();
}

// The service's lists: all favourites, and what any search finds.
void TstFavoriteWidget::setLists(const QList<QByteArray> &all, const QList<QByteArray> &found)
{
    const QByteArray allReply = listReply(all);
    const QByteArray foundReply = listReply(found);
    // A request with a non-empty searchText gets the found list and any other gets the full list;
    // both replies are built once and captured by value.
    m_server.setHandler(QLatin1String(ListPath), [allReply, foundReply](const CTestHttpServer::Request &request) {
        const bool search = !request.formValue(QStringLiteral("searchText")).isEmpty();
        return CTestHttpServer::Reply::json(search ? foundReply : allReply);
    });
}

void TstFavoriteWidget::pageCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<int>("leftPage");
    QTest::addColumn<int>("rightPage");
    QTest::addColumn<bool>("buttonsShown");

    // Before each code a link is shown beside the list of all favourites.
    QTest::newRow("0 no favourites") << 0 << int(Left::EmptyPage) << int(Right::DefaultPage) << false;
    QTest::newRow("1 all favourites") << 1 << int(Left::InitListPage) << int(Right::ServicePage) << true;
    QTest::newRow("2 search results") << 2 << int(Left::SearchListPage) << int(Right::ServicePage) << true;
    QTest::newRow("3 nothing found") << 3 << int(Left::NoSearchResultPage) << int(Right::ServicePage) << true;
    QTest::newRow("4 after a deletion") << 4 << int(Left::InitListPage) << int(Right::DefaultPage) << false;
    // The unknown code 5 leaves the pages as code 1 does.
    QTest::newRow("5 unknown") << 5 << int(Left::InitListPage) << int(Right::ServicePage) << true;
}

void TstFavoriteWidget::pageCodes()
{
    QFETCH(int, code);
    QFETCH(int, leftPage);
    QFETCH(int, rightPage);
    QFETCH(bool, buttonsShown);
    const FavoriteWidgetForm &ui = window().form();
    // Loads the lists, then opens a web favourite, so the right column starts on ServicePage with
    // its buttons shown.
    window().refreshFavorite();
    FavoriteData link = favourite(3, FavoriteData::kWebMessage);
    link.setWebMessage(FavoriteWebContent());
    window().slot_openFavoriteDiag(link);

    emit ui.searchListView->signal_switchStackPage(code);

    QCOMPARE(ui.stackedWidget->currentIndex(), leftPage);
    QCOMPARE(ui.stackedWidget_2->currentIndex(), rightPage);
    // isHidden is checked instead of isVisible, because this window is never shown and isVisible
    // would be false for every button.
    QCOMPARE(!ui.btnForward->isHidden(), buttonsShown);
    QCOMPARE(!ui.btnDelete->isHidden(), buttonsShown);
}

void TstFavoriteWidget::openingPerKind_data()
{
    QTest::addColumn<FavoriteData>("data");
    QTest::addColumn<int>("rightPage");
    QTest::addColumn<bool>("forwardShown");

    // Rows using stays hold favourites that cannot be shown, so the right column keeps its default
    // page.
    const int stays = Right::DefaultPage;
    const QString file = QStringLiteral(R"({"id":"f","n":"a.pdf","sz":5})");
    QTest::newRow("service") << serviceFavourite(QStringLiteral("h"), QString(), QString(), false)
                             << int(Right::ServicePage) << true;
    // With se set, the service article is shown but Forward is hidden.
    QTest::newRow("service, no sharing") << serviceFavourite(QStringLiteral("h"), QString(), QString(), true)
                                         << int(Right::ServicePage) << false;
    QTest::newRow("service without its article") << favourite(12, FavoriteData::kServiceMessage) << stays << true;
    QTest::newRow("link without its page") << favourite(13, FavoriteData::kWebMessage) << stays << true;
    QTest::newRow("chat text") << chatFavourite(14, 1, QStringLiteral("hello")) << int(Right::ChatRecordPage) << true;
    QTest::newRow("chat rich text") << chatFavourite(15, 4, QStringLiteral(R"({"t":"a"})"))
                                    << int(Right::ChatRecordPage) << true;
    QTest::newRow("chat shared file") << chatFavourite(16, 21, file) << int(Right::ChatRecordPage) << true;
    QTest::newRow("chat file receipt") << chatFavourite(17, 25, QStringLiteral(R"({"fid":"f","n":"a.pdf"})"))
                                       << int(Right::ChatRecordPage) << true;
    // A location message, subType 12, does not open the chat record page.
    QTest::newRow("chat location") << chatFavourite(18, 12, QStringLiteral(R"({"la":1,"lo":2})")) << stays << true;
    QTest::newRow("chat without its message") << favourite(19, FavoriteData::kChatMessage) << stays << true;
    FavoriteData post = favourite(20, FavoriteData::kDynamicMessage);
    post.setDynamicResponse(DynamicResponseData());
    // Feed posts open on the dynamic page and never show Forward.
    QTest::newRow("feed post") << post << int(Right::DynamicPage) << false;
    QTest::newRow("feed post without the post") << favourite(21, FavoriteData::kDynamicMessage) << stays << false;
    QTest::newRow("invalid") << favourite(22, FavoriteData::kInvalidMessage) << stays << false;
    QTest::newRow("unknown kind") << favourite(23, QStringLiteral("voteMessage")) << stays << false;
}

void TstFavoriteWidget::openingPerKind()
{
    QFETCH(FavoriteData, data);
    QFETCH(int, rightPage);
    QFETCH(bool, forwardShown);
    const FavoriteWidgetForm &ui = window().form();
    window().refreshFavorite();

    window().slot_openFavoriteDiag(data);

    QCOMPARE(ui.stackedWidget_2->currentIndex(), rightPage);
    QCOMPARE(!ui.btnForward->isHidden(), forwardShown);
    QVERIFY(!ui.btnDelete->isHidden());
    // The shown code is the opened favourite's code as a decimal string, even for kinds that leave
    // the default page.
    QCOMPARE(window().shownFavoriteCode(), QString::number(data.getFavoriteCode()));
    // None of these bodies holds a picture to fetch.
    QCOMPARE(window().pendingPictureCount(), 0);
}

void TstFavoriteWidget::feedPostShowsUnderItsCode()
{
    DynamicResponseData saved;
    saved.setStatusId(QStringLiteral("s-old"));
    saved.setContent(QStringLiteral("lunch <b>at noon</b>"));
    FavoriteData post = favourite(4321, FavoriteData::kDynamicMessage);
    post.setDynamicResponse(saved);
    // getDynamicPage and the class's getInstance must return the same object.
    FavoriteDynamicDialog *page = window().getDynamicPage();
    QCOMPARE(FavoriteDynamicDialog::getInstance(), page);

    window().slot_openFavoriteDiag(post);

    QCOMPARE(window().form().stackedWidget_2->currentWidget(), page);
    // Waits up to ten seconds for the page's web content to load before its script is queried.
    QVERIFY(QTest::qWaitFor([page] { return page->isPageLoaded(); }, 10000));
    const auto text = [page](const char *script) { return pageScript(page, QLatin1String(script)).toString(); };
    // The page knows the post by the favourite's code.
    QCOMPARE(text("String(document.querySelectorAll('[data-statusid=\"4321\"]').length > 0)"), QStringLiteral("true"));
    // The saved statusId s-old does not appear in the page.
    QCOMPARE(text("String(document.querySelectorAll('[data-statusid=\"s-old\"]').length)"), QStringLiteral("0"));
    // textContent holds the markup as literal text, so the content was shown as text and not
    // parsed into a bold element.
    QVERIFY(text("document.getElementById('posts').textContent").contains(QStringLiteral("lunch <b>at noon</b>")));
}

void TstFavoriteWidget::serviceAddress_data()
{
    QTest::addColumn<QStringList>("links");
    QTest::addColumn<QString>("loaded");
    // The service article's three links, or a saved link's one.
    QTest::newRow("link first") << QStringList{ "/page/h", "/page/p", "/page/m" } << "/page/h";
    // An empty first link falls through to the second, and then to the third.
    QTest::newRow("then the PC link") << QStringList{ "", "/page/p", "/page/m" } << "/page/p";
    QTest::newRow("then the mobile link") << QStringList{ "", "", "/page/m" } << "/page/m";
    QTest::newRow("saved link") << QStringList{ "/page/web" } << "/page/web";
}

void TstFavoriteWidget::serviceAddress()
{
    QFETCH(QStringList, links);
    QFETCH(QString, loaded);
    m_server.setDefaultReply(CTestHttpServer::Reply::text("<html><body>page</body></html>"));
    QStringList addresses;
    for (const QString &path : links)
        addresses << (path.isEmpty() ? path : m_server.url(path));
    FavoriteData data;
    // Three entries build a service article; one entry builds a saved link.
    if (addresses.size() == 3) {
        data = serviceFavourite(addresses.at(0), addresses.at(1), addresses.at(2), false);
    } else {
        FavoriteWebContent web;
        web.setHlk(addresses.first());
        data = favourite(31, FavoriteData::kWebMessage);
        data.setWebMessage(web);
    }

    window().slot_openFavoriteDiag(data);

    QVERIFY(m_server.waitForRequests(loaded, 1, 10000));
    int pageRequests = 0;
    for (const CTestHttpServer::Request &request : m_server.requests())
        pageRequests += request.path.startsWith(QLatin1String("/page/")) ? 1 : 0;
    QCOMPARE(pageRequests, 1);
    QCOMPARE(window().form().stackedWidget_2->currentIndex(), int(Right::ServicePage));
}

void TstFavoriteWidget::searchBoxChoosesTheList()
{
    setLists({ webEntry(1, QString()) }, { webEntry(700, QString()) });
    const FavoriteWidgetForm &ui = window().form();
    window().refreshFavorite();
    // Waits for the first list load, after which the list request count is 1.
    QTRY_VERIFY(settled() && shownCodes(ui.initListView) == QList<qint64>{ 1 });
    QCOMPARE(window().listType(), int(FavoriteWidget::MainList));

    // Blanks only: the list of all favourites, not loaded again.
    ui.lineEdit->setText(QStringLiteral("   "));
    QCOMPARE(ui.stackedWidget->currentIndex(), int(Left::InitListPage));
    QCOMPARE(m_server.requestCount(QLatin1String(ListPath)), 1);

    // A search shows, and is the target of, the search results.
    ui.lineEdit->setText(QStringLiteral(" Q "));
    QTRY_VERIFY(settled() && shownCodes(ui.searchListView) == QList<qint64>{ 700 });
    // The search text reaches the service trimmed: " Q " is sent as Q.
    QCOMPARE(m_server.requests(QLatin1String(ListPath)).last().formValue(QStringLiteral("searchText")),
             QStringLiteral("Q"));
    QCOMPARE(ui.stackedWidget->currentIndex(), int(Left::SearchListPage));
    QCOMPARE(window().listType(), int(FavoriteWidget::SearchList));

    // Back to all favourites, and again to the same search, which the list
    // does not ask for again: each time the target is the list shown.
    ui.lineEdit->setText(QString());
    QCOMPARE(ui.stackedWidget->currentIndex(), int(Left::InitListPage));
    QCOMPARE(window().listType(), int(FavoriteWidget::MainList));
    // The count below stays 2, so switching back to the search, now typed as "q", does not ask the
    // service again.
    ui.lineEdit->setText(QStringLiteral("q"));
    QCOMPARE(ui.stackedWidget->currentIndex(), int(Left::SearchListPage));
    QCOMPARE(window().listType(), int(FavoriteWidget::SearchList));
    QCOMPARE(m_server.requestCount(QLatin1String(ListPath)), 2);

    // A refresh keeps the search.
    window().refreshFavorite();
    QCOMPARE(window().listType(), int(FavoriteWidget::SearchList));
    QCOMPARE(m_server.requestCount(QLatin1String(ListPath)), 2);
}

void TstFavoriteWidget::forwardAndDeleteActOnTheShownList()
{
    m_server.setDefaultReply(CTestHttpServer::Reply::text("<html></html>"));
    const QString link = m_server.url(QStringLiteral("/page"));
    setLists({ webEntry(1, link), webEntry(2, link) }, { webEntry(700, link), webEntry(701, link) });
    // Codes 1 and 701 are also saved locally, so the deletion can be checked in the database
    // afterwards.
    for (qint64 code : { 1, 701 })
        QVERIFY(DBFavorite::saveFavorite(favourite(code, FavoriteData::kWebMessage)));
    const FavoriteWidgetForm &ui = window().form();
    window().resize(917, 544);
    window().show();
    // The window must be exposed for the mouse clicks to reach the list's viewport.
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    window().refreshFavorite();
    QTRY_VERIFY(settled() && shownCodes(ui.initListView).size() == 2);
    // Clicks the centre of the row's rectangle in the given list.
    const auto press = [](FavoriteListView *list, int row) {
        const QRect rect = list->visualRect(list->favoriteModel()->index(row, 0));
        QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, rect.center());
    };
    press(ui.initListView, 0);
    QVERIFY(!ui.btnDelete->isHidden());

    // The favourite shown came from the list that a search now hides.
    ui.lineEdit->setText(QStringLiteral("q"));
    QVERIFY(ui.btnDelete->isHidden());
    // The search also returns the right column to its default page.
    QCOMPARE(ui.stackedWidget_2->currentIndex(), int(Right::DefaultPage));
    QTRY_VERIFY(settled() && shownCodes(ui.searchListView).size() == 2);
    press(ui.searchListView, 1);
    QVERIFY(!ui.btnDelete->isHidden());

    // The chat window is handed the link of the search's row.
    CBusRecorder::install(BusGuids::kestoview);
    auto unload = qScopeGuard([] { CBusRecorder::reset(); });
    emit ui.btnForward->clicked();
    CBusRecorder::deliverPosted();
    const QVector<RecordedEvent> forwarded = CBusRecorder::events(4674);
    QCOMPARE(forwarded.size(), 1);
    CEventPayload::Reader reader(forwarded.first().payload);
    // The payload's first value, a string, is skipped to reach the ShareLinkInfo after it.
    reader.read<QString>();
    // The test takes ownership of the ShareLinkInfo read from the payload and frees it at the end.
    const std::unique_ptr<ShareLinkInfo> shared(reader.read<AddressOf<ShareLinkInfo>>());
    QVERIFY(shared);
    QCOMPARE(shared->title, QStringLiteral("Title 701"));

    emit ui.btnDelete->clicked();
    QTRY_VERIFY(settled() && shownCodes(ui.searchListView) == QList<qint64>{ 700 });
    const QList<CTestHttpServer::Request> removed = m_server.requests(QLatin1String(RemovePath));
    QCOMPARE(removed.size(), 1);
    // Delete sends the shown row's code as a form body, and only the search list loses that row;
    // the full list still holds 1 and 2.
    QCOMPARE(removed.first().body, QByteArray("favoriteCode=701"));
    QCOMPARE(shownCodes(ui.initListView), (QList<qint64>{ 1, 2 }));
    // The local copy of 701 is gone while 1 stays.
    QVERIFY(!DBFavorite::isFavoriteExist(701));
    QVERIFY(DBFavorite::isFavoriteExist(1));
    QVERIFY(ui.btnDelete->isHidden());

    // Back on all favourites the search's favourite is not shown, so no
    // button is there to act on the row pressed before the search.
    press(ui.searchListView, 0);
    ui.lineEdit->setText(QString());
    QVERIFY(ui.btnDelete->isHidden());
    QVERIFY(ui.btnForward->isHidden());
}

void TstFavoriteWidget::picturesReachTheListsThatWait()
{
    setLists({ pictureEntry(5, QStringLiteral("p1.png"), QStringLiteral("slow1")) },
             { pictureEntry(9, QStringLiteral("p9.png"), QStringLiteral("f9")) });
    const FavoriteWidgetForm &ui = window().form();
    window().refreshFavorite();
    // The first list's picture has the id slow1, so its download stalls and the row keeps the
    // placeholder.
    QVERIFY(m_server.waitForRequests(QLatin1String(DownloadPath), 1));
    QCOMPARE(pictureOf(ui.initListView, 0), QLatin1String(Placeholder));

    // The search's row gets its picture while the first list's is still on
    // its way.
    ui.lineEdit->setText(QStringLiteral("q"));
    // The search's picture f9 arrives while slow1 is still held.
    QTRY_COMPARE(pictureOf(ui.searchListView, 0), picFolder() + QStringLiteral("/p9.png"));
    QCOMPARE(readAll(picFolder() + QStringLiteral("/p9.png")), Picture);
    QCOMPARE(pictureOf(ui.initListView, 0), QLatin1String(Placeholder));

    // The list that asked first still gets its picture, search or not.
    m_server.releaseStalls();
    QTRY_COMPARE(pictureOf(ui.initListView, 0), picFolder() + QStringLiteral("/p1.png"));
    QCOMPARE(readAll(picFolder() + QStringLiteral("/p1.png")), Picture);
    // Two downloads in all: slow1 and f9, each asked for once.
    QCOMPARE(m_server.requestCount(QLatin1String(DownloadPath)), 2);
}

void TstFavoriteWidget::failedPictureKeepsThePlaceholder()
{
    setLists({ pictureEntry(5, QStringLiteral("p5.png"), QStringLiteral("bad5")) }, {});
    const FavoriteWidgetForm &ui = window().form();
    window().refreshFavorite();
    QVERIFY(m_server.waitForRequests(QLatin1String(DownloadPath), 1));
    QTRY_VERIFY(settled());
    // The service answered bad5 with code 5, so no file was written and the row keeps the
    // placeholder.
    QCOMPARE(pictureOf(ui.initListView, 0), QLatin1String(Placeholder));
    QVERIFY(QDir(picFolder()).entryList(QDir::Files).isEmpty());

    // Opening the record fetches its missing picture again; now that the
    // service has it, the row waiting for it shows it too.
    m_server.putStoredObject(QStringLiteral("/bucket/bad5"), Picture);
    // From here on, every download is redirected to bad5's stored object.
    m_server.setHandler(QLatin1String(DownloadPath), [this](const CTestHttpServer::Request &) {
        return CTestHttpServer::Reply::redirect(m_server.url(QStringLiteral("/bucket/bad5")).toUtf8() + Signed);
    });
    // The record carries the same picture name and file id as the listed row.
    FavoriteData record = chatFavourite(5, 3, QStringLiteral(R"({"id":"p5.png","fid":"bad5"})"));
    window().slot_openFavoriteDiag(record);
    QTRY_COMPARE(pictureOf(ui.initListView, 0), picFolder() + QStringLiteral("/p5.png"));
    QCOMPARE(readAll(picFolder() + QStringLiteral("/p5.png")), Picture);
}

void TstFavoriteWidget::chatRecordShowsItsPictures()
{
    FavoriteChatMsgDialog *page = window().form().PicMsgPage;
    // %1 is filled with the picture's name attribute.
    const QString img = QStringLiteral("document.querySelector('img[name=\"%1\"]')");
    const auto source = [&](const QString &name) {
        return pageScript(page, img.arg(name) + QStringLiteral(".getAttribute('src')")).toString();
    };
    const auto failed = [&](const QString &name) {
        return pageScript(page, img.arg(name) + QStringLiteral(".classList.contains('pictureFailed')")).toBool();
    };

    FavoriteData record = chatFavourite(5, 3, QStringLiteral(R"({"id":"p1.png","fid":"f1"})"));
    window().slot_openFavoriteDiag(record);
    QCOMPARE(window().form().stackedWidget_2->currentWidget(), page);
    QVERIFY(QTest::qWaitFor([page] { return page->isPageLoaded(); }, 10000));
    const QString picture = picFolder() + QStringLiteral("/p1.png");
    // The img src becomes the fully encoded file URL of the saved picture.
    QTRY_COMPARE(source(QStringLiteral("p1.png")), QUrl::fromLocalFile(picture).toString(QUrl::FullyEncoded));
    QVERIFY(!failed(QStringLiteral("p1.png")));
    QCOMPARE(readAll(picture), Picture);

    // A picture the service does not have is marked failed in the page.
    FavoriteData missing = chatFavourite(6, 3, QStringLiteral(R"({"id":"p6.png","fid":"bad6"})"));
    window().slot_openFavoriteDiag(missing);
    // The service does not know bad6, so the img gets the pictureFailed class and no file is
    // written.
    QTRY_VERIFY(failed(QStringLiteral("p6.png")));
    QVERIFY(!QFileInfo::exists(picFolder() + QStringLiteral("/p6.png")));

    // The page asks for a picture of the record it shows.
    emit page->signal_downloadPicture(QStringLiteral("f9"), QStringLiteral("p9.png"));
    QTRY_VERIFY(settled() && QFileInfo::exists(picFolder() + QStringLiteral("/p9.png")));
    // The last download asked for f9.
    QCOMPARE(m_server.requests(QLatin1String(DownloadPath)).last().formValue(QStringLiteral("requestId")),
             QStringLiteral("f9"));
}

void TstFavoriteWidget::pictureNamesStayInTheFolder_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("stored");
    QTest::newRow("plain") << "a.png" << "a.png";
    QTest::newRow("climbs out") << "../../escape.png" << "escape.png";
    QTest::newRow("folders inside") << "x/y\\z.gif" << "z.gif";
}

void TstFavoriteWidget::pictureNamesStayInTheFolder()
{
    QFETCH(QString, name);
    QFETCH(QString, stored);
    QString fileId = QStringLiteral("f1");
    // The download uses file id f1, which has stored content, so each row must write exactly one
    // file.
    window().slot_downMessageDataPic(77, fileId, name);
    QVERIFY(m_server.waitForRequests(QLatin1String(DownloadPath), 1));
    QTRY_VERIFY(settled());
    // The picture folder holds only the stored name, so nothing was written under the raw name.
    QCOMPARE(QDir(picFolder()).entryList(QDir::Files), QStringList{ stored });
    QCOMPARE(readAll(picFolder() + QLatin1Char('/') + stored), Picture);
    // Nothing was written two folders above the picture folder.
    QVERIFY(!QFileInfo::exists(QDir(picFolder()).absoluteFilePath(QStringLiteral("../../escape.png"))));
}

void TstFavoriteWidget::buttonsActOnTheMainWindow()
{
    // The test owns the main window returned by instance, and it is deleted when the test ends.
    const std::unique_ptr<CMainWindowNew> main(CMainWindowNew::instance());
    main->show();
    const FavoriteWidgetForm &ui = window().form();

    emit ui.btnMax->clicked();
    QVERIFY(main->isMaxWindow());
    // A double click on the right column restores; on the list it does not.
    window().resize(917, 544);
    window().show();
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    // A point 100 pixels into the right column, past the left widget's width.
    const QPoint inRight(ui.leftWidget->width() + 100, 100);
    QTest::mouseDClick(&window(), Qt::LeftButton, Qt::NoModifier, QPoint(20, 100));
    QVERIFY(main->isMaxWindow());
    QTest::mouseDClick(&window(), Qt::LeftButton, Qt::NoModifier, inRight);
    QVERIFY(!main->isMaxWindow());

    emit ui.btnMin->clicked();
    QTRY_VERIFY(main->isMinimized());
    main->showNormal();
    emit ui.btnClose->clicked();
    // The main window is hidden but still exists.
    QVERIFY(!main->isVisible());
}

void TstFavoriteWidget::maximiseGlyphFollowsTheWindow()
{
    const std::unique_ptr<CMainWindowNew> main(CMainWindowNew::instance());
    // The main window is maximised before window() first makes the widget, so the tooltip offers
    // restore from the start.
    main->maxMainWindow();
    // A window made while the main window is maximised offers to restore.
    const FavoriteWidgetForm &ui = window().form();
    QCOMPARE(ui.btnMax->toolTip(), QObject::tr("restore"));

    // A second maxMainWindow call restores the window, and the tooltip follows.
    main->maxMainWindow();
    QCOMPARE(ui.btnMax->toolTip(), QObject::tr("max"));
    // A notice that changes nothing leaves the glyph as the window stands.
    emit main->signal_notifyWindowsSize();
    QCOMPARE(ui.btnMax->toolTip(), QObject::tr("max"));
    // Clicking maximises again, so the tooltip offers restore.
    emit ui.btnMax->clicked();
    QCOMPARE(ui.btnMax->toolTip(), QObject::tr("restore"));
}

void TstFavoriteWidget::pageInsideTheMainWindow()
{
    setLists({ webEntry(1, QString()) }, {});
    // Registers the favourites object with the shell services; the guard clears it, so later tests
    // start unregistered.
    CFavoriteShell::registerWithShell();
    auto forget = qScopeGuard([] { CShellServices::instance().favorites.setObject(nullptr); });
    const std::unique_ptr<CMainWindowNew> main(CMainWindowNew::instance());

    // Button 4 switches the main stack to index 4, where the favourites widget lives.
    main->slot_buttonClicked(4);

    auto *pages = main->findChild<QStackedWidget *>(QStringLiteral("mainStackedWidget"));
    QVERIFY(pages);
    QCOMPARE(pages->currentIndex(), 4);
    auto *shown = pages->currentWidget()->findChild<FavoriteWidget *>();
    QVERIFY(shown);
    QCOMPARE(shown, FavoriteWidget::getInstance());
    // Choosing the page loads the list of all favourites.
    QTRY_COMPARE(shownCodes(shown->form().initListView), QList<qint64>{ 1 });
    QCOMPARE(shown->form().stackedWidget->currentIndex(), int(Left::InitListPage));
    // Waits for the list request to finish before the main window is deleted when the test ends.
    QTRY_VERIFY(shown->form().initListView->findChildren<HttpFavorite *>().isEmpty());
}

void TstFavoriteWidget::looksRight_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("noResult");
    QTest::newRow("en") << "en" << "No matching favourites";
    QTest::newRow("zh_CN") << "zh_CN" << "没有找到相关的收藏";
}

void TstFavoriteWidget::looksRight()
{
    QFETCH(QString, language);
    QFETCH(QString, noResult);
    m_server.setDefaultReply(CTestHttpServer::Reply::text("<html><body>page</body></html>"));
    // Row 1 has a page to load; row 2 has no link.
    setLists({ webEntry(1, m_server.url(QStringLiteral("/page"))), webEntry(2, QString()) }, {});
    const FavoriteWidgetForm &ui = window().form();
    window().resize(917, 544);
    window().show();
    window().refreshFavorite();
    QTRY_VERIFY(settled() && shownCodes(ui.initListView).size() == 2);
    QVERIFY(QTest::qWaitForWindowExposed(&window()));
    const QRect first = ui.initListView->visualRect(ui.initListView->favoriteModel()->index(0, 0));
    QTest::mouseClick(ui.initListView->viewport(), Qt::LeftButton, Qt::NoModifier, first.center());
    // Clicking the first row loads its /page link in the right column.
    QVERIFY(m_server.waitForRequests(QStringLiteral("/page"), 1, 10000));
    QVERIFY(!ui.btnForward->isHidden() && !ui.btnDelete->isHidden());

    // Installed after the window was made: the window follows the change.
    CTestTranslation translation;
    QVERIFY(translation.install(language));
    // The translation's change reaches the window as an event, so the label is polled until it
    // updates.
    QTRY_COMPARE(ui.label_4->text(), noResult);
    // None of these texts may still show its untranslated key.
    for (const QString &raw : { QStringLiteral("searchFavorite"), QStringLiteral("favorieteNoContent") }) {
        QVERIFY(ui.lineEdit->toolTip() != raw);
        QVERIFY(ui.label_2->text() != raw);
    }
    QVERIFY(ui.btnDelete->toolTip() != QLatin1String("delete"));
    QVERIFY(ui.btnMax->toolTip() != QLatin1String("max"));
    const QImage shot = window().grab().toImage();
    // The grab must cover the whole window before it is kept as this language's shot.
    QCOMPARE(shot.size(), window().size());
    QVERIFY(keepTestShot(shot, QStringLiteral("favoritewidget-") + language));
}

ORVANE_TEST_MAIN(TstFavoriteWidget)
#include "tst_favoritewidget.moc"
