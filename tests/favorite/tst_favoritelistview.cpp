/*
 * Drives FavoriteListView against a local HTTP test server from CHttpTestWorld. Around it sit a
 * signed-in test user, recorders for bus events and for the main program, and a link catcher that
 * records the URLs the view would open. initTestCase points the list, remove and download-point
 * lookups at fixed server paths. init gives each test a fresh account, server state and recorders,
 * and cleanup tears them down, so no rows, tips or events reach the next test. Helpers in the
 * anonymous namespace build favourite JSON of each kind, read the view's model through
 * FavoriteItemRoles, wait for running HttpFavorite workers and picture downloads, and open context
 * menus by watching for the popup that exec() shows.
 */
#include "BaseDialogEx.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CHttpTestWorld.h"
#include "CMainProgramRecorder.h"
#include "CTestFiles.h"
#include "CTestLinkCatcher.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CUserSetting.h"
#include "DBConnection.h"
#include "DBFavorite.h"
#include "CommonFun.h"
#include "DynamicShareParts.h"
#include "EventAddress.h"
#include "FavoriteItemRoles.h"
#include "FavoriteListView.h"
#include "HttpFavorite.h"
#include "MainSignalSender.h"
#include "ServiceContentData.h"

#include <QApplication>
#include <QBuffer>
#include <QContextMenuEvent>
#include <QDir>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMenu>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTimer>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>

using namespace FavoriteItemRoles;

namespace {

// Each test registers the replies or handlers for these server paths. initTestCase maps the
// service's lookup URLs onto them once per run.
const char ListPath[] = "/fav/list";
const char RemovePath[] = "/fav/remove";
// The object download: its first step names the stored object.
const char FirstPath[] = "/fav/first";
// Every successful download redirects to this single stored object, which init fills with a red
// PNG. A fetched picture therefore reads red, while a file written beforehand in blue shows that
// nothing was downloaded over it.
const char StoredPicture[] = "/bucket/pic";
// PictureRole is compared with these relative paths literally. DefaultPicture is expected for chat
// and post rows still waiting for a picture, and ServicePlaceholder for service and link rows.
const char DefaultPicture[] = "Resources/images/favorite/icon_default.png";
const char ServicePlaceholder[] = "Resources/images/favorite/serviceMsgPicFailed.png";
// The forum entry's text is built with fromUtf8 and compared as it stands, not through tr().
const char ForumShare[] = "分享到论坛";

// Every favourite kind shares this envelope. createTime 0 is the epoch; lookOfEachKind overwrites
// it with the current time so each row reads as today.
QJsonObject favourite(qint64 code, const char *kind, const QJsonObject &content)
{
    return QJsonObject{ { "favoriteCode", code },
                        { "createTime", 0 },
                        { "favoriteType", QLatin1String(kind) },
                        { "content", content } };
}

// An empty img gives a link row with no picture. linkPictures expects such a row to show the
// service placeholder and to make no download request.
QJsonObject webObject(qint64 code, const QString &title, const QString &link, const QString &img = QString())
{
    return favourite(code, "webMessage",
                     { { "t", title }, { "hlk", link }, { "img", img }, { "nickName", "Ann" }, { "employeeCode", "e1" } });
}

// noShare goes into the content unchanged. menuEntries uses it to check that only open link and
// delete stay enabled for such a service row.
QJsonObject serviceObject(qint64 code, const QString &title, const QString &img, bool noShare = false)
{
    return favourite(code, "serviceMessage",
                     { { "iServiceCode", "s1" }, { "serviceName", "News" }, { "title", title }, { "img", img },
                       { "hlink", "https://news.test/a" }, { "se", noShare } });
}

// A saved chat message; a body that is JSON travels as its object.
QJsonObject chatObject(qint64 code, int subType, const QString &body)
{
    // fromJson gives no object for plain text such as "hello", so isObject chooses between the two
    // forms. A JSON array would also be sent as the raw string.
    const QJsonDocument json = QJsonDocument::fromJson(body.toUtf8());
    return favourite(code, "chatMessage",
                     { { "creater", "u1" },
                       { "subType", subType },
                       { "body", json.isObject() ? QJsonValue(json.object()) : QJsonValue(body) },
                       { "nickName", "Ann" },
                       { "employeeCode", "e1" } });
}

// Each picture id becomes an object with a photoid key, in the order given. An empty body is still
// sent, as an empty object.
QJsonObject postObject(qint64 code, const QString &content, const QString &type, const QStringList &pictures,
                       const QJsonObject &body = QJsonObject())
{
    QJsonArray pictureList;
    for (const QString &picture : pictures)
        pictureList.append(QJsonObject{ { "photoid", picture } });
    return favourite(code, "dynamicMessage",
                     { { "creater", "u2" },
                       { "nickName", "Bo" },
                       { "employeeCode", "e2" },
                       { "photoName", "bo.png" },
                       { "content", content },
                       { "create", 0 },
                       { "type", type },
                       { "body", body },
                       { "pictures", pictureList } });
}

// totalCount is the number of entries given, so a page built here claims to be the whole list.
// Tests that need further pages overwrite totalCount in the parsed reply.
QByteArray pageOf(const QList<QJsonObject> &entries)
{
    QJsonArray list;
    for (const QJsonObject &entry : entries)
        list.append(entry);
    return QJsonDocument(QJsonObject{ { "totalCount", entries.size() }, { "favoriteList", list } })
        .toJson(QJsonDocument::Compact);
}

QByteArray webEntry(qint64 code, const QString &title)
{
    return QJsonDocument(webObject(code, title, QStringLiteral("https://example.test/%1").arg(code)))
        .toJson(QJsonDocument::Compact);
}

// One list page: codes base + (page - 1) * count ... for count entries.
QByteArray page(qint64 base, int pageNo, int count, int total)
{
    QList<QByteArray> entries;
    // The page number shifts codes by 100 whatever count is. For example, base 1000 with page 2
    // and count 3 gives 1100, 1101 and 1102, the codes failedPageAskedAgain expects after page 1's
    // 1000 to 1002.
    for (int i = 0; i < count; ++i)
        entries << webEntry(base + (pageNo - 1) * 100 + i, QStringLiteral("p%1").arg(pageNo));
    // The reply is joined by hand from compact entries. total is given separately from count, so a
    // short page can still claim that more rows remain.
    return "{\"totalCount\":" + QByteArray::number(total) + ",\"favoriteList\":[" + entries.join(',') + "]}";
}

// Returns the first form field with that name, or a null QString when there is none. A missing
// pageNo then converts to 0, and a missing searchText compares equal to an empty one.
QString field(const CTestHttpServer::Request &request, const QString &name)
{
    for (const auto &pair : request.formFields())
        if (pair.first == name)
            return pair.second;
    return QString();
}

// Codes of the model's rows in display order, read through FavoriteCodeRole of column 0.
QList<qint64> shownCodes(const FavoriteListView &view)
{
    QList<qint64> codes;
    for (int row = 0; row < view.favoriteModel()->rowCount(); ++row)
        codes << view.favoriteModel()->index(row, 0).data(FavoriteCodeRole).toLongLong();
    return codes;
}

// A request counts as still running while an HttpFavorite child of the view exists. Most waits
// combine this with a row count, so a late page cannot slip in after the check.
bool workersDone(const FavoriteListView &view)
{
    return view.findChildren<HttpFavorite *>().isEmpty();
}

// The list's picture downloads still running.
bool picturesDone(const FavoriteListView &view)
{
    // findChildren searches recursively, so a download object nested anywhere below the view still
    // counts as running.
    return view.findChildren<QObject *>(QStringLiteral("favoritePictureDownload")).isEmpty();
}

// Linear search by code. It returns an invalid index when the code is not shown, which press turns
// into false.
QModelIndex rowOf(const FavoriteListView &view, qint64 code)
{
    const QStandardItemModel *model = view.favoriteModel();
    for (int row = 0; row < model->rowCount(); ++row) {
        if (model->index(row, 0).data(FavoriteCodeRole).toLongLong() == code)
            return model->index(row, 0);
    }
    return QModelIndex();
}

// What a context menu showed, entry by entry, and the entry clicked.
struct ShownMenu
{
    // Entry texts in menu order; enabled holds each entry's state at the same position.
    QStringList entries;
    QVector<bool> enabled;
};

// Waits in the event loop for the menu that exec() shows, while active.
struct MenuWatch
{
    // Cleared once the menu has been handled, or by openMenu after the event returns, so a timer
    // still pending stops re-arming itself.
    bool active = true;
    // Runs on the open menu before the watch closes it.
    std::function<void(QMenu *)> action;
};

// Polls with zero-delay timers because the context menu's exec() blocks in its own event loop,
// where these timers still fire. Each turn without a popup re-arms the timer. The shared_ptr keeps
// the watch alive for a timer that fires after openMenu has returned.
void watchForMenu(const std::shared_ptr<MenuWatch> &watch)
{
    QTimer::singleShot(0, [watch] {
        if (!watch->active)
            return;
        auto *menu = qobject_cast<QMenu *>(QApplication::activePopupWidget());
        if (!menu)
            return watchForMenu(watch);
        // Cleared before the action runs, so this menu is handled once even if more timers are
        // pending.
        watch->active = false;
        watch->action(menu);
        // Closing the popup lets exec() in the view return, which ends the synchronous sendEvent
        // in openMenu.
        menu->close();
    });
}

// Opens the view's context menu at a viewport point and returns what it showed, clicking the entry
// whose text equals trigger. sendEvent is synchronous, so the view's handler, including any
// exec(), has finished when it returns. A point that opens no menu gives empty lists.
ShownMenu openMenu(FavoriteListView &view, const QPoint &at, const QString &trigger = QString())
{
    ShownMenu seen;
    auto watch = std::make_shared<MenuWatch>();
    watch->action = [&seen, trigger](QMenu *menu) {
        for (QAction *action : menu->actions()) {
            seen.entries << action->text();
            seen.enabled << action->isEnabled();
            if (action->text() == trigger)
                QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(action).center());
        }
    };
    watchForMenu(watch);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, view.viewport()->mapToGlobal(at));
    QApplication::sendEvent(view.viewport(), &event);
    // From here on, a menu shown later by anything else is left alone.
    watch->active = false;
    return seen;
}

// The prompts of the tips shown since the last call; the tips are closed.
QStringList takeTips()
{
    QStringList texts;
    // Tips are the visible top-level BaseDialogEx widgets. Each one's text is read from its child
    // label m_labContent, and each is closed whether or not that label exists. cleanup calls this
    // so leftover tips cannot be counted in the next test.
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *tip = qobject_cast<BaseDialogEx *>(widget);
        if (!tip || !tip->isVisible())
            continue;
        if (const auto *prompt = tip->findChild<QLabel *>(QStringLiteral("m_labContent")))
            texts << prompt->text();
        tip->close();
    }
    return texts;
}

// A record the receiver of a forward or share takes over, read and freed.
template<typename Record>
Record takeRecord(CEventPayload::Reader &reader)
{
    // The payload carries a record the receiver owns. The unique_ptr frees it after the copy, and
    // a null pointer yields a default-constructed record.
    const std::unique_ptr<Record> owned(reader.read<AddressOf<Record>>());
    return owned ? *owned : Record();
}

// What an event of a forward or share carries, as one line.
QString carried(const RecordedEvent &event)
{
    CEventPayload::Reader reader(event.payload);
    switch (event.messageId) {
    case 4673: {
        const QString text = reader.read<QString>();
        const ServiceContentData content = takeRecord<ServiceContentData>(reader);
        return text + QLatin1Char('|') + content.getTitle() + QLatin1Char('|') + content.getHlink();
    }
    case 4674: {
        const QString text = reader.read<QString>();
        const ShareLinkInfo link = takeRecord<ShareLinkInfo>(reader);
        return text + QLatin1Char('|') + link.getTitle() + QLatin1Char('|') + link.getLink();
    }
    case 4695:
        return takeRecord<ShareServiceInfo>(reader).getTitle();
    case 4696: {
        const ShareLinkInfo link = takeRecord<ShareLinkInfo>(reader);
        return link.getTitle() + QLatin1Char('|') + link.getLink();
    }
    case 4728: {
        const int subType = reader.read<int>();
        const QString raw = reader.read<QString>();
        return QString::number(subType) + QLatin1Char('|') + raw;
    }
    // Five strings in sequence. The chat file row expects "|f9|a.pdf|2048|favoriteFile", with an
    // empty first string and the "docs/" folder already dropped from the name.
    case 4498: {
        QStringList texts;
        for (int i = 0; i < 5; ++i)
            texts << reader.read<QString>();
        return texts.join(QLatin1Char('|'));
    }
    // Any other id reads nothing and returns a marker that no expected value contains, so the
    // comparison fails.
    default:
        return QStringLiteral("<unexpected>");
    }
}

} // namespace

// init rebuilds the per-test state held in the members. The server in m_world lives for the whole
// run.
class TstFavoriteListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pageArithmetic();
    void timeText();
    void dynamicText_data();
    void dynamicText();
    void failedPageAskedAgain();
    void emptyFirstPage_data();
    void emptyFirstPage();
    void staleSearchAnswerDropped();
    void sameSearchStartsNothing();
    void newSearchPagesAgain();
    void mirroringAPage_data();
    void mirroringAPage();
    void webRowRoles();
    void deleteActsOnPressedRow();
    void deletingDownToNoRow();
    void deleteRefillsFromTheFirstPage();
    void deleteThatChangesNothing_data();
    void deleteThatChangesNothing();
    void serviceRowRoles();

    void chatRows_data();
    void chatRows();
    void chatPictureArrives();
    void chatPictureAnsweredAtOnce();
    void linkPictures_data();
    void linkPictures();
    void postRows_data();
    void postRows();
    void headImages();
    void menuEntries_data();
    void menuEntries();
    void openLinkOnlyOverTheWeb_data();
    void openLinkOnlyOverTheWeb();
    void forwardTargets_data();
    void forwardTargets();
    void bothShareEntriesShare_data();
    void bothShareEntriesShare();
    void forwardActsOnTheListShown();
    void lookOfEachKind_data();
    void lookOfEachKind();

private:
    // Shows one page of these favourites in the view; false when they did
    // not all arrive.
    bool showPage(FavoriteListView &view, const QList<QJsonObject> &entries);
    // The view on screen at the list's size, as the menus and clicks need it.
    static bool showOnScreen(FavoriteListView &view);
    // Presses the row of this code, as the user does before deleting it.
    static bool press(FavoriteListView &view, qint64 code);
    // The user's database, holding a local row for each of these codes.
    bool storeLocally(const QList<qint64> &codes);
    // The user changes in every init, so these paths must be built after init, within the test.
    QString userPath(const QString &relative) const
    {
        return m_user->userSetting()->getUserDataPath() + QLatin1Char('/') + relative;
    }

    // Started once in initTestCase. init resets its state and replies instead of restarting it.
    std::unique_ptr<CHttpTestWorld> m_world;
    // Recreated in each init under a new account name, so databases and files written by one test
    // sit under another account than the next test's.
    std::unique_ptr<CTestSignedInUser> m_user;
    std::unique_ptr<CMainProgramRecorder> m_main;
    // Not owned here: cleanup calls CBusRecorder::reset and then only clears this pointer. Tests
    // use it to answer the view's queries to the chat window.
    CBusRecorder *m_chat = nullptr;
    // Records the URLs the view asks to open; init clears it.
    CTestLinkCatcher m_links;
    QString m_account;
    // Counts init calls to give account names fav1, fav2 and so on.
    int m_run = 0;
};

// Maps three lookup URLs onto this server's paths once per run. From then on, tests only set
// replies or handlers for ListPath, RemovePath and FirstPath.
void TstFavoriteListView::initTestCase()
{
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/favorite/getlisturl"), QLatin1String(ListPath) },
                                 { QStringLiteral("/favorite/removeUrl"), QLatin1String(RemovePath) },
                                 { QStringLiteral("/ImFile/downloadPointUrl"), QLatin1String(FirstPath) } }));
}

void TstFavoriteListView::init()
{
    // Handlers, replies and recorded requests from the last test are dropped before this test's
    // user and storage are set up.
    m_world->resetServer();
    m_world->server().clearReplies();
    m_account = QStringLiteral("fav%1").arg(++m_run);
    m_user = std::make_unique<CTestSignedInUser>(m_account);
    // Passport logins go to the test world's passport server; cleanup detaches it before the user
    // is destroyed.
    m_user->globalData()->setPassportLoginServer(&m_world->passport());
    // Every test starts online, including one that a test left offline.
    CommonFun::setConnected(true);
    m_links.urls.clear();

    // Every object is the same picture, except those whose id starts with
    // "gone", which the service does not have.
    CTestHttpServer &server = m_world->server();
    // The storage prefix must exist before the object under it is stored.
    server.addStorage(QStringLiteral("/bucket/"));
    server.putStoredObject(QLatin1String(StoredPicture), testPngBytes(Qt::red));
    // The redirect target carries signed query parameters, so downloads follow a redirect to a URL
    // with a query string.
    const QString stored = server.url(QLatin1String(StoredPicture)) + QStringLiteral("?tolkAccessKeyId=key&Signature=sig");
    // The download-point handler answers by objectId. Ids beginning with "gone" get a JSON error
    // code instead of the redirect, which the rows for pictures the service lacks rely on.
    server.setHandler(QLatin1String(FirstPath), [stored](const CTestHttpServer::Request &request) {
        if (request.formValue(QStringLiteral("objectId")).startsWith(QLatin1String("gone")))
            return CTestHttpServer::Reply::json(R"({"code":5})");
        return CTestHttpServer::Reply::redirect(stored.toUtf8());
    });

    // The recorder for kestoview receives forwarded favourites and answers the view's queries;
    // CMainProgramRecorder stands for the main program.
    m_chat = CBusRecorder::install(BusGuids::kestoview);
    m_main = std::make_unique<CMainProgramRecorder>();
}

void TstFavoriteListView::cleanup()
{
    // Tips left open by the test are closed here, so the next test's takeTips sees only its own.
    takeTips();
    CBusRecorder::reset();
    m_chat = nullptr;
    m_main.reset();
    // Detached before the user is destroyed, mirroring what init attached.
    m_user->globalData()->setPassportLoginServer(nullptr);
    m_user.reset();
}

// Menus, clicks and visualRect need a shown and exposed view. At 260 by 400 a single row leaves
// space below it, which menuEntries uses to right-click where there is no row.
bool TstFavoriteListView::showOnScreen(FavoriteListView &view)
{
    view.resize(260, 400);
    view.show();
    return QTest::qWaitForWindowExposed(&view);
}

// Every list request gets the same canned page, then the main list loads. Returns true only once
// no worker runs and the model holds exactly as many rows as entries were given. A failed, missing
// or extra page makes qWaitFor time out and return false.
bool TstFavoriteListView::showPage(FavoriteListView &view, const QList<QJsonObject> &entries)
{
    m_world->server().setReply(QLatin1String(ListPath), CTestHttpServer::Reply::json(pageOf(entries)));
    view.setListMode(FavoriteListView::MainList);
    view.initFavoriteList();
    return QTest::qWaitFor([&view, &entries] {
        return workersDone(view) && view.favoriteModel()->rowCount() == entries.size();
    });
}

void TstFavoriteListView::pageArithmetic()
{
    // pageCount rounds up: 45 rows at 15 per page make 3 pages and 46 make 4. Zero rows make no
    // page, and a height of 0 still yields a page size of 10.
    QCOMPARE(FavoriteListView::pageSizeForHeight(0), 10);
    QCOMPARE(FavoriteListView::pageCount(45, 15), 3);
    QCOMPARE(FavoriteListView::pageCount(46, 15), 4);
    QCOMPARE(FavoriteListView::pageCount(0, 15), 0);
    // A broken page size never divides by zero.
    QCOMPARE(FavoriteListView::pageCount(7, 0), 0);
}

void TstFavoriteListView::timeText()
{
    // Today is passed in, so the result does not depend on the clock. The same day gives the
    // translated lgToday word, an earlier day of the same year gives month/day, and an earlier
    // year gives year/month/day.
    const QDate today(2026, 6, 10);
    const auto at = [](const QDate &date) { return QDateTime(date, QTime(12, 0)).toMSecsSinceEpoch(); };
    QCOMPARE(FavoriteListView::getTimeStr(at(today), today), QObject::tr("lgToday"));
    QCOMPARE(FavoriteListView::getTimeStr(at(QDate(2026, 3, 5)), today), QStringLiteral("03/05"));
    QCOMPARE(FavoriteListView::getTimeStr(at(QDate(2017, 3, 5)), today), QStringLiteral("2017/03/05"));
}

void TstFavoriteListView::dynamicText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    // A mention {{@code|name}} becomes @name and disappears when the code is empty. A topic
    // {{#text#|id}} keeps only #text#. A web address, with its query, becomes the translated
    // networkLink word.
    const QString link = QObject::tr("networkLink");
    QTest::newRow("mention") << "hi {{@u1|Ann}}!" << "hi @Ann!";
    QTest::newRow("empty mention") << "a{{@|Ann}}b" << "ab";
    QTest::newRow("two mentions") << "{{@u1|A}} {{@u2|B}}" << "@A @B";
    QTest::newRow("topic") << "{{#news#|t12}} x" << "#news# x";
    QTest::newRow("link") << "see https://a.test/x?y=1 now" << "see " + link + " now";
    QTest::newRow("plain") << "nothing" << "nothing";
}

void TstFavoriteListView::dynamicText()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(FavoriteListView::convertDynamicText(text), expected);
}

void TstFavoriteListView::failedPageAskedAgain()
{
    // Page 1 has too few rows to fill the list, so page 2 is asked for at
    // once; its first answer fails. Scrolling to the end asks for page 2
    // again instead of skipping to page 3.
    std::atomic<int> page2Calls{ 0 };
    // Only the first request for page 2 gets a 500. Every other page, including page 2 asked for
    // again, returns 3 rows of a claimed 60, so paging never ends for lack of rows.
    m_world->server().setHandler(QLatin1String(ListPath), [&page2Calls](const CTestHttpServer::Request &request) {
        const int pageNo = field(request, QStringLiteral("pageNo")).toInt();
        if (pageNo == 2 && page2Calls++ == 0)
            return CTestHttpServer::Reply::text("down", 500);
        return CTestHttpServer::Reply::json(page(1000, pageNo, 3, 60));
    });
    FavoriteListView view;
    // A short view keeps page 1's three rows from filling it, which makes the view ask for page 2
    // straight away.
    view.resize(260, 200);
    view.setListMode(FavoriteListView::MainList);
    view.show();
    view.initFavoriteList();
    // Two requests (page 1 and the failed page 2), and only page 1's rows in the model.
    QTRY_VERIFY(workersDone(view) && m_world->server().requestCount(QLatin1String(ListPath)) == 2);
    QCOMPARE(shownCodes(view), (QList<qint64>{ 1000, 1001, 1002 }));

    QScrollBar *bar = view.verticalScrollBar();
    // The rows must overflow the viewport; otherwise scrolling to the end would change nothing.
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_VERIFY(view.favoriteModel()->rowCount() >= 6);
    // Requests are recorded in order: index 1 is the failed page 2 and index 2 its retry.
    const QList<CTestHttpServer::Request> requests = m_world->server().requests(QLatin1String(ListPath));
    QCOMPARE(field(requests.at(1), QStringLiteral("pageNo")), QStringLiteral("2"));
    QCOMPARE(field(requests.at(2), QStringLiteral("pageNo")), QStringLiteral("2"));
    // The retried page 2 rows follow page 1's directly: 1100 to 1102.
    QCOMPARE(shownCodes(view).mid(3, 3), (QList<qint64>{ 1100, 1101, 1102 }));
    // Nothing of this list may reach the next test.
    QTRY_VERIFY(workersDone(view));
}

void TstFavoriteListView::emptyFirstPage_data()
{
    // The server gives an empty list with status 200 or 500. Either way, the stack page switched
    // to last is 0 for the main list and 3 for a search.
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("stackPage");
    QTest::newRow("main, empty") << int(FavoriteListView::MainList) << 200 << 0;
    QTest::newRow("main, failed") << int(FavoriteListView::MainList) << 500 << 0;
    QTest::newRow("search, empty") << int(FavoriteListView::SearchList) << 200 << 3;
    QTest::newRow("search, failed") << int(FavoriteListView::SearchList) << 500 << 3;
}

void TstFavoriteListView::emptyFirstPage()
{
    QFETCH(int, mode);
    QFETCH(int, status);
    QFETCH(int, stackPage);
    m_world->server().setReply(QLatin1String(ListPath),
                               CTestHttpServer::Reply::json(R"({"totalCount":0,"favoriteList":[]})", status));
    FavoriteListView view;
    QSignalSpy pages(&view, &FavoriteListView::signal_switchStackPage);
    view.setListMode(mode);
    if (mode == FavoriteListView::MainList)
        view.initFavoriteList();
    else
        view.slot_searchFavorite(QStringLiteral("x"));
    // Exactly one request: an empty or failed first page must not lead to asking for page 2.
    QTRY_VERIFY(workersDone(view) && m_world->server().requestCount(QLatin1String(ListPath)) == 1);
    QCOMPARE(pages.last().first().toInt(), stackPage);
    QCOMPARE(view.favoriteModel()->rowCount(), 0);
}

void TstFavoriteListView::staleSearchAnswerDropped()
{
    // The answer for "old" comes late, after "new" was asked for and shown.
    m_world->server().setHandler(QLatin1String(ListPath), [](const CTestHttpServer::Request &request) {
        const bool old = field(request, QStringLiteral("searchText")) == QLatin1String("old");
        // The old search answers 400 ms late with codes from 100, the new one at once with codes
        // from 500; both send 12 rows.
        CTestHttpServer::Reply reply = CTestHttpServer::Reply::json(page(old ? 100 : 500, 1, 12, 12));
        reply.delayMs = old ? 400 : 0;
        return reply;
    });
    FavoriteListView view;
    view.slot_searchFavorite(QStringLiteral("old"));
    // The new search starts only once the old request has reached the server, so the late answer
    // is really in flight.
    QVERIFY(m_world->server().waitForRequests(QLatin1String(ListPath), 1));
    view.slot_searchFavorite(QStringLiteral("new"));
    QTRY_VERIFY(workersDone(view));
    // 12 rows, not 24, and all of them 500 or above: the late page was neither added nor shown in
    // place of the new one.
    QCOMPARE(view.favoriteModel()->rowCount(), 12);
    for (qint64 code : shownCodes(view))
        QVERIFY2(code >= 500, qPrintable(QString::number(code)));
}

void TstFavoriteListView::sameSearchStartsNothing()
{
    m_world->server().setReply(QLatin1String(ListPath), CTestHttpServer::Reply::json(page(1, 1, 12, 12)));
    FavoriteListView view;
    QSignalSpy pages(&view, &FavoriteListView::signal_switchStackPage);
    view.slot_searchFavorite(QStringLiteral("Report"));
    QTRY_VERIFY(workersDone(view) && view.favoriteModel()->rowCount() == 12);
    // The search text is compared trimmed and regardless of case, so "  report " repeats "Report"
    // and starts nothing; a text of only blanks asks for nothing either.
    view.slot_searchFavorite(QStringLiteral("  report "));
    view.slot_searchFavorite(QStringLiteral("   "));
    QCOMPARE(m_world->server().requestCount(QLatin1String(ListPath)), 1);
    // One stack switch, from the first search. Neither later call moved the stack.
    QCOMPARE(pages.count(), 1);

    // Going back to the main list forgets the search text.
    view.setListMode(FavoriteListView::MainList);
    view.initFavoriteList();
    QTRY_VERIFY(workersDone(view) && m_world->server().requestCount(QLatin1String(ListPath)) == 2);
    // requests() without a path returns every request. Its last is the main list's, which must
    // carry an empty searchText.
    QCOMPARE(field(m_world->server().requests().last(), QStringLiteral("searchText")), QString());
    QCOMPARE(view.favoriteModel()->rowCount(), 12);
}

void TstFavoriteListView::newSearchPagesAgain()
{
    // Each search has two full pages. The first search reaches its last
    // page; after it, a new search still pages on when scrolled to the end.
    FavoriteListView view;
    // size is read from this view and captured by the handler. Pages 1 and 2 are full, later pages
    // empty, and totalCount is two pages' worth.
    const int size = view.pageSize();
    m_world->server().setHandler(QLatin1String(ListPath), [size](const CTestHttpServer::Request &request) {
        const int pageNo = field(request, QStringLiteral("pageNo")).toInt();
        const qint64 base = field(request, QStringLiteral("searchText")) == QLatin1String("a") ? 1000 : 5000;
        return CTestHttpServer::Reply::json(page(base, pageNo, pageNo <= 2 ? size : 0, 2 * size));
    });
    view.resize(260, 300);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QScrollBar *bar = view.verticalScrollBar();
    // Once the rows are there and laid out.
    const auto scrollToEnd = [&view, bar](int rows) {
        if (!QTest::qWaitFor([&view, rows] { return workersDone(view) && view.favoriteModel()->rowCount() == rows; }))
            return false;
        // doItemsLayout lays the new rows out now, so the scroll bar maximum covers them before it
        // is set.
        view.doItemsLayout();
        bar->setValue(bar->maximum());
        // A zero maximum means there was nothing to scroll, and the step then returns false.
        return bar->maximum() > 0;
    };
    const auto asked = [this] {
        QStringList pages;
        for (const CTestHttpServer::Request &request : m_world->server().requests(QLatin1String(ListPath)))
            pages << field(request, QStringLiteral("searchText")) + field(request, QStringLiteral("pageNo"));
        return pages;
    };

    view.slot_searchFavorite(QStringLiteral("a"));
    QVERIFY(scrollToEnd(size));
    QVERIFY(scrollToEnd(2 * size));
    // The third scroll, at the end of page 2, must not ask for page 3, since the total is two
    // pages.
    QVERIFY(scrollToEnd(2 * size));
    QCOMPARE(asked(), (QStringList{ "a1", "a2" }));

    view.slot_searchFavorite(QStringLiteral("b"));
    // Scrolling to the end of b's first page must ask for page 2 again, so the new search started
    // paging from its beginning.
    QVERIFY(scrollToEnd(size));
    QTRY_VERIFY(workersDone(view) && view.favoriteModel()->rowCount() == 2 * size);
    QCOMPARE(asked(), (QStringList{ "a1", "a2", "b1", "b2" }));
}

void TstFavoriteListView::mirroringAPage_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<qint64>>("stored");
    // Stored before: 50 above the page, 20 and 15 within it, 1 below it.
    QTest::newRow("a page with more to come") << 100 << QList<qint64>{ 50, 30, 20, 10, 1 };
    QTest::newRow("the last page") << 3 << QList<qint64>{ 50, 30, 20, 10 };
}

void TstFavoriteListView::mirroringAPage()
{
    QFETCH(int, total);
    QFETCH(QList<qint64>, stored);
    // The user's database is opened here, and the guard closes it even when a check fails.
    QVERIFY(DB::initByUserName(m_account, m_user->userSetting()->getDataRootPath(), true));
    auto closeDatabase = qScopeGuard([] { DB::closeAllDataBase(); });
    for (qint64 code : { 50, 20, 15, 1 }) {
        FavoriteData before;
        before.setFavoriteCode(code);
        before.setFavoriteType(QStringLiteral("webMessage"));
        QVERIFY(DBFavorite::saveFavorite(before));
    }
    m_world->server().setHandler(QLatin1String(ListPath), [total](const CTestHttpServer::Request &request) {
        const bool first = field(request, QStringLiteral("pageNo")) == QLatin1String("1");
        QList<QJsonObject> entries;
        for (qint64 code : { 30, 20, 10 })
            entries << webObject(code, QStringLiteral("t"), QStringLiteral("https://d.test/"));
        // Only page 1 has entries. totalCount is overwritten with the row's value, so the view
        // sees either more pages to come or the last page.
        QJsonObject reply = QJsonDocument::fromJson(pageOf(first ? entries : QList<QJsonObject>())).object();
        reply[QStringLiteral("totalCount")] = total;
        return CTestHttpServer::Reply::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    });
    FavoriteListView view;
    view.initFavoriteList();
    QTRY_VERIFY(workersDone(view) && view.favoriteModel()->rowCount() == 3);
    // Showing a page writes nothing.
    QCOMPARE(DBFavorite::getFavoriteCodeByRange(0, 1000), (QList<qint64>{ 50, 20, 15, 1 }));

    QList<FavoriteData> shown;
    for (qint64 code : { 30, 20, 10 }) {
        FavoriteData favourite;
        favourite.setFavoriteCode(code);
        favourite.setFavoriteType(QStringLiteral("webMessage"));
        shown << favourite;
    }
    // slot_synLocalDBData does the writing; it is called directly with the three favourites shown.
    view.slot_synLocalDBData(shown);
    QCOMPARE(DBFavorite::getFavoriteCodeByRange(0, 1000), stored);
}

void TstFavoriteListView::webRowRoles()
{
    // The second entry has an unknown type and no content, yet it still gets a row.
    m_world->server().setReply(QLatin1String(ListPath),
                               CTestHttpServer::Reply::json(R"({"totalCount":2,"favoriteList":[)" + webEntry(7, "Title")
                                                            + R"(,{"favoriteCode":8,"favoriteType":"strange"}]})"));
    FavoriteListView view;
    view.initFavoriteList();
    QTRY_VERIFY(workersDone(view) && view.favoriteModel()->rowCount() == 2);
    const QModelIndex web = view.favoriteModel()->index(0, 0);
    QCOMPARE(web.data(FavoriteKindRole).toString(), QStringLiteral("webMessage"));
    QCOMPARE(web.data(FavoriteCodeRole).toLongLong(), 7);
    // NameRole joins the nick name and the employee code as name(code).
    QCOMPARE(web.data(NameRole).toString(), QStringLiteral("Ann(e1)"));
    QCOMPARE(web.data(TextRole).toString(), QStringLiteral("Title"));
    QCOMPARE(web.data(LinkRole).toString(), QStringLiteral("https://example.test/7"));
    // A link with no picture shows the service placeholder.
    QCOMPARE(web.data(PictureRole).toString(), QStringLiteral("Resources/images/favorite/serviceMsgPicFailed.png"));
    const QModelIndex other = view.favoriteModel()->index(1, 0);
    // An unknown favourite type becomes invalidMessage with the translated no-support text.
    QCOMPARE(other.data(FavoriteKindRole).toString(), QStringLiteral("invalidMessage"));
    QCOMPARE(other.data(TextRole).toString(), QObject::tr("favoriteNoSupport"));
}

void TstFavoriteListView::deleteActsOnPressedRow()
{
    // The search list shows its own rows; the row pressed there is the one
    // deleted, and only after the server agreed.
    m_world->server().setHandler(QLatin1String(ListPath), [](const CTestHttpServer::Request &request) {
        const bool search = !field(request, QStringLiteral("searchText")).isEmpty();
        return CTestHttpServer::Reply::json(page(search ? 700 : 1, 1, 2, 2));
    });
    m_world->server().setReply(QLatin1String(RemovePath), CTestHttpServer::Reply::json(R"({"code":0})"));
    FavoriteListView view;
    QVERIFY(showOnScreen(view));
    view.slot_searchFavorite(QStringLiteral("q"));
    QTRY_VERIFY(workersDone(view) && view.favoriteModel()->rowCount() == 2);
    // The spy starts after loading, so only the deletion's stack switch is seen.
    QSignalSpy pages(&view, &FavoriteListView::signal_switchStackPage);

    const QRect second = view.visualRect(view.favoriteModel()->index(1, 0));
    // The right click selects the row the later slot_deleteFavorite acts on.
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, second.center());
    QCOMPARE(view.selectedCode(), qint64(701));
    view.slot_deleteFavorite();
    QTRY_VERIFY(workersDone(view) && shownCodes(view) == QList<qint64>{ 700 });
    // The remove request's body is the code as a single form field.
    QCOMPARE(m_world->server().requests(QLatin1String(RemovePath)).first().body, QByteArray("favoriteCode=701"));
    QCOMPARE(pages.last().first().toInt(), 4);
    // The selection goes back to 0 once its row has been removed.
    QCOMPARE(view.selectedCode(), qint64(0));
}

// Right-clicks the centre of the row and reports whether the view now holds that code as selected.
// Also returns false when the code is not shown.
bool TstFavoriteListView::press(FavoriteListView &view, qint64 code)
{
    const QModelIndex index = rowOf(view, code);
    if (!index.isValid())
        return false;
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, view.visualRect(index).center());
    return view.selectedCode() == code;
}

// Opens the test user's database and leaves it open for the caller to close, then saves a web
// favourite per code. Stops with false at the first failed save.
bool TstFavoriteListView::storeLocally(const QList<qint64> &codes)
{
    if (!DB::initByUserName(m_account, m_user->userSetting()->getDataRootPath(), true))
        return false;
    for (qint64 code : codes) {
        FavoriteData local;
        local.setFavoriteCode(code);
        local.setFavoriteType(QStringLiteral("webMessage"));
        if (!DBFavorite::saveFavorite(local))
            return false;
    }
    return true;
}

// The bottom row goes first, then the only one left: the list says it
// still has rows, then that it has none; each confirmed deletion also
// leaves the local table, and with every page already shown nothing is
// asked for again.
void TstFavoriteListView::deletingDownToNoRow()
{
    // Both codes are stored locally first, so each confirmed deletion can be seen leaving the
    // local table.
    QVERIFY(storeLocally({ 1, 2 }));
    auto closeDatabase = qScopeGuard([] { DB::closeAllDataBase(); });
    m_world->server().setReply(QLatin1String(RemovePath), CTestHttpServer::Reply::json(R"({"code":0})"));
    FavoriteListView view;
    QVERIFY(showOnScreen(view));
    QVERIFY(showPage(view, { webObject(1, "one", "https://a.test/1"), webObject(2, "two", "https://a.test/2") }));
    QSignalSpy pages(&view, &FavoriteListView::signal_switchStackPage);

    QVERIFY(press(view, 2));
    view.slot_deleteFavorite();
    // Each deletion is awaited through its single stack switch. takeFirst empties the spy for the
    // next one.
    QTRY_VERIFY2(workersDone(view) && pages.count() == 1, "the deletion of the bottom row was not confirmed");
    QCOMPARE(shownCodes(view), QList<qint64>{ 1 });
    // 4 while rows remain, 0 once none do, as the second deletion shows.
    QCOMPARE(pages.takeFirst().first().toInt(), 4);
    QVERIFY(!DBFavorite::isFavoriteExist(2));
    QVERIFY(DBFavorite::isFavoriteExist(1));

    QVERIFY(press(view, 1));
    view.slot_deleteFavorite();
    QTRY_VERIFY2(workersDone(view) && pages.count() == 1, "the deletion of the last row was not confirmed");
    QCOMPARE(view.favoriteModel()->rowCount(), 0);
    QCOMPARE(pages.takeFirst().first().toInt(), 0);
    QVERIFY(!DBFavorite::isFavoriteExist(1));
    // Only the first list request was made: with totalCount 2 and both rows shown, the deletions
    // ask for no refill.
    QCOMPARE(m_world->server().requestCount(QLatin1String(ListPath)), 1);
    QCOMPARE(m_world->server().requests(QLatin1String(RemovePath)).size(), 2);
    // A confirmed deletion shows no tip.
    QVERIFY(takeTips().isEmpty());
}

// With pages left on the service, a deletion asks for the first page
// again: the favourite that moved up into it shows, and from there the
// list pages on; nothing already shown shows twice.
void TstFavoriteListView::deleteRefillsFromTheFirstPage()
{
    FavoriteListView view;
    const int size = view.pageSize();
    // The handler serves 2 * size favourites from code 100 and skips the one the remove handler
    // recorded. With size 10, for example, page 1 first holds 100 to 109, and after 103 is removed
    // it holds 100 to 102 and 104 to 110, with 111 to 119 on page 2.
    const qint64 first = 100;
    const qint64 gone = first + 3;
    // Held by both handlers, so the list reply reflects the removal as soon as the remove request
    // was answered.
    auto removed = std::make_shared<std::atomic<qint64>>(0);
    m_world->server().setHandler(QLatin1String(ListPath), [size, removed](const CTestHttpServer::Request &request) {
        QList<QJsonObject> all;
        for (qint64 code = first; code < first + 2 * size; ++code) {
            if (code != removed->load())
                all << webObject(code, QStringLiteral("t"), QStringLiteral("https://a.test/%1").arg(code));
        }
        const int pageNo = field(request, QStringLiteral("pageNo")).toInt();
        // A mid() past the end gives an empty page, while totalCount still counts everything that
        // remains.
        QJsonObject reply = QJsonDocument::fromJson(pageOf(all.mid((pageNo - 1) * size, size))).object();
        reply[QStringLiteral("totalCount")] = all.size();
        return CTestHttpServer::Reply::json(QJsonDocument(reply).toJson(QJsonDocument::Compact));
    });
    m_world->server().setHandler(QLatin1String(RemovePath), [removed](const CTestHttpServer::Request &request) {
        removed->store(request.formValue(QStringLiteral("favoriteCode")).toLongLong());
        return CTestHttpServer::Reply::json(R"({"code":0})");
    });
    QVERIFY(showOnScreen(view));
    view.setListMode(FavoriteListView::MainList);
    view.initFavoriteList();
    QTRY_VERIFY2(workersDone(view) && view.favoriteModel()->rowCount() == size, "the first page never showed");
    QSignalSpy pages(&view, &FavoriteListView::signal_switchStackPage);

    QVERIFY(press(view, gone));
    view.slot_deleteFavorite();
    // 2 * size - 1 rows: page 1 again after the removal, then page 2 as the list paged on.
    QTRY_VERIFY2(workersDone(view) && view.favoriteModel()->rowCount() == 2 * size - 1,
                 qPrintable(QStringLiteral("the list holds %1 rows after the refill, not %2")
                                .arg(view.favoriteModel()->rowCount())
                                .arg(2 * size - 1)));
    QList<qint64> expected;
    for (qint64 code = first; code < first + 2 * size; ++code) {
        if (code != gone)
            expected << code;
    }
    QCOMPARE(shownCodes(view), expected);
    QStringList asked;
    for (const CTestHttpServer::Request &request : m_world->server().requests(QLatin1String(ListPath)))
        asked << field(request, QStringLiteral("pageNo"));
    // Page 1, page 1 again after the deletion, then page 2, each exactly once.
    QCOMPARE(asked, (QStringList{ "1", "1", "2" }));
    QCOMPARE(pages.count(), 1);
    QCOMPARE(pages.first().first().toInt(), 4);
}

void TstFavoriteListView::deleteThatChangesNothing_data()
{
    // The three failures the service can give all show favoriteDeleteFailed. A deletion asked for
    // offline shows notdelete and sends no request.
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<QStringList>("tips");

    const QStringList failed{ QObject::tr("favoriteDeleteFailed") };
    QTest::newRow("the service refuses") << true << 200 << QByteArray(R"({"code":1})") << failed;
    QTest::newRow("the service fails") << true << 500 << QByteArray("down") << failed;
    QTest::newRow("unreadable answer") << true << 200 << QByteArray("{code") << failed;
    QTest::newRow("offline") << false << 200 << QByteArray(R"({"code":0})")
                             << QStringList{ QObject::tr("notdelete") };
}

// A deletion the service does not confirm, or one asked for offline,
// leaves the list, its page and the local table as they were, and the user
// is told which of the two it was.
void TstFavoriteListView::deleteThatChangesNothing()
{
    QFETCH(bool, online);
    QFETCH(int, status);
    QFETCH(QByteArray, answer);
    QFETCH(QStringList, tips);
    QVERIFY(storeLocally({ 1, 2 }));
    auto closeDatabase = qScopeGuard([] { DB::closeAllDataBase(); });
    m_world->server().setReply(QLatin1String(RemovePath), CTestHttpServer::Reply::json(answer, status));
    FavoriteListView view;
    QVERIFY(showOnScreen(view));
    QVERIFY(showPage(view, { webObject(1, "one", "https://a.test/1"), webObject(2, "two", "https://a.test/2") }));
    QSignalSpy pages(&view, &FavoriteListView::signal_switchStackPage);
    QVERIFY(press(view, 2));

    // Offline only for the call itself. The offline row shows that the check happens when the
    // deletion starts, and the flag is restored at once so the rest of the test runs online.
    CommonFun::setConnected(online);
    view.slot_deleteFavorite();
    CommonFun::setConnected(true);
    if (online) {
        QVERIFY2(m_world->server().waitForRequests(QLatin1String(RemovePath), 1), "the deletion was never asked for");
        QTRY_VERIFY2(workersDone(view), "the deletion got no answer");
    }
    QCOMPARE(m_world->server().requests(QLatin1String(RemovePath)).size(), online ? 1 : 0);
    QCOMPARE(shownCodes(view), (QList<qint64>{ 1, 2 }));
    // The selection stays on row 2, unchanged by the failure.
    QCOMPARE(view.selectedCode(), qint64(2));
    QCOMPARE(pages.count(), 0);
    QVERIFY(DBFavorite::isFavoriteExist(2));
    QCOMPARE(m_world->server().requestCount(QLatin1String(ListPath)), 1);
    // takeTips also closes the tip, so none is left for cleanup.
    QCOMPARE(takeTips(), tips);
}

void TstFavoriteListView::serviceRowRoles()
{
    // Without hlink the page link is the row's link; "se" forbids sharing.
    m_world->server().setReply(
        QLatin1String(ListPath),
        CTestHttpServer::Reply::json(R"({"totalCount":1,"favoriteList":[{"favoriteCode":9,"favoriteType":)"
                                     R"("serviceMessage","content":{"iServiceCode":"s1","serviceName":"News",)"
                                     R"("title":"Hello","img":"p1","hlink":"","plink":"https://p.test/","se":true}}]})"));
    FavoriteListView view;
    view.initFavoriteList();
    QTRY_VERIFY(workersDone(view) && view.favoriteModel()->rowCount() == 1);
    const QModelIndex row = view.favoriteModel()->index(0, 0);
    QCOMPARE(row.data(FavoriteKindRole).toString(), QStringLiteral("serviceMessage"));
    // A service row is named by the service name alone, unlike the name(code) of link and chat
    // rows.
    QCOMPARE(row.data(NameRole).toString(), QStringLiteral("News"));
    QCOMPARE(row.data(TextRole).toString(), QStringLiteral("Hello"));
    QCOMPARE(row.data(ServiceCodeRole).toString(), QStringLiteral("s1"));
    QCOMPARE(row.data(LinkRole).toString(), QStringLiteral("https://p.test/"));
    QCOMPARE(row.data(NoShareRole).toBool(), true);
    // p1 is not on disk when the page shows, so the placeholder is what the row holds at first.
    QCOMPARE(row.data(PictureRole).toString(), QStringLiteral("Resources/images/favorite/serviceMsgPicFailed.png"));
}

void TstFavoriteListView::chatRows_data()
{
    QTest::addColumn<int>("subType");
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("height");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QStringList>("requested");

    const QString chat = QStringLiteral("chatMessage");
    // A file card's text joins the icon path, the name and the size text with "<>". The shared
    // file row gives "docs/a.pdf" and expects only "a.pdf".
    const QString card = CommonFun::getFileIconPath(QStringLiteral("a.pdf"), 48) + QStringLiteral("<>a.pdf<>")
                         + CommonFun::getFileSizeText(2048);
    const QString pic = QLatin1Char('[') + QObject::tr("pic") + QLatin1Char(']');
    // The words of a text are the chat window's; only those beside a
    // picture are trimmed.
    QTest::newRow("1 text") << 1 << "hello" << chat << int(TextLayout) << 127 << " chat words " << ""
                            << QStringList();
    QTest::newRow("2 font text") << 2 << R"({"t":"hi there","ff":"SimSun"})" << chat << int(TextLayout) << 127
                                 << " chat words " << "" << QStringList();
    // Row heights follow the layout: 127 for text, 167 for a picture, 187 for this rich text with
    // one picture, and 117 for a file card.
    QTest::newRow("3 picture on disk") << 3 << R"({"id":"a.png","fid":"f1"})" << chat << int(PictureLayout) << 167
                                       << pic << "picFavorite/a.png" << QStringList();
    // A missing picture shows the default and asks the window for it with the favourite code, file
    // id and base name. A name that leaves its folder is asked for as its base name only.
    QTest::newRow("3 picture missing") << 3 << R"({"id":"b.png","fid":"f2"})" << chat << int(PictureLayout) << 167
                                       << pic << DefaultPicture << QStringList{ "f2", "b.png" };
    QTest::newRow("3 picture name leaving its folder")
        << 3 << R"({"id":"../../c.png","fid":"f3"})" << chat << int(PictureLayout) << 167 << pic << DefaultPicture
        << QStringList{ "f3", "c.png" };
    QTest::newRow("4 rich text") << 4 << R"({"t":"x{@img}","img":[{"id":"b.png","fid":"f2"}]})" << chat
                                 << int(TextAndPictureLayout) << 187 << "chat words" << DefaultPicture
                                 << QStringList{ "f2", "b.png" };
    QTest::newRow("21 shared file") << 21 << R"({"id":"f","n":"docs/a.pdf","sz":2048})" << chat << int(CardLayout)
                                    << 117 << card << "" << QStringList();
    QTest::newRow("25 file receipt") << 25 << R"({"fid":"f","n":"a.pdf","sz":2048})" << chat << int(CardLayout)
                                     << 117 << card << "" << QStringList();
    const QString none = QObject::tr("favoriteNoSupport");
    // Unsupported subtypes, location among them, keep the text height of 127; their layout and
    // name are not checked.
    QTest::newRow("5 not supported") << 5 << "x" << "invalidMessage" << 0 << 127 << none << "" << QStringList();
    QTest::newRow("12 location not listed") << 12 << R"({"la":1,"lo":2,"ad":"here"})" << "invalidMessage" << 0
                                            << 127 << none << "" << QStringList();
}

void TstFavoriteListView::chatRows()
{
    QFETCH(int, subType);
    QFETCH(QString, body);
    QFETCH(QString, kind);
    QFETCH(int, layout);
    QFETCH(int, height);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QFETCH(QStringList, requested);
    // a.png is written for the on-disk row; every other row's picture is absent.
    QVERIFY(writeTestFile(userPath(QStringLiteral("picFavorite/a.png")), testPngBytes(Qt::blue)));
    // The chat window answers event 4260 with padded words. Text rows show them untrimmed, and the
    // rich text row shows them trimmed.
    m_chat->answer(4260, CEventPayload::write(QStringLiteral(" chat words ")));

    FavoriteListView view;
    QStringList asked;
    // fileId and name arrive by non-const reference; the slot only records them.
    connect(&view, &FavoriteListView::signal_downMessageDataPic,
            [&asked](qlonglong code, QString &fileId, QString &name) {
                asked << QString::number(code) << fileId << name;
            });
    QVERIFY(showPage(view, { chatObject(5, subType, body) }));

    const QModelIndex row = view.favoriteModel()->index(0, 0);
    QCOMPARE(row.data(FavoriteKindRole).toString(), kind);
    QCOMPARE(row.data(FavoriteCodeRole).toLongLong(), qint64(5));
    QCOMPARE(row.data(TextRole).toString(), text);
    QCOMPARE(row.data(Qt::SizeHintRole).toSize().height(), height);
    if (kind == QLatin1String("invalidMessage"))
        return;
    QCOMPARE(row.data(LayoutRole).toInt(), layout);
    QCOMPARE(row.data(NameRole).toString(), QStringLiteral("Ann(e1)"));
    // Picture paths starting with picFavorite/ in the data are relative to the user folder and
    // made absolute here; placeholders are compared as they are.
    const bool local = picture.startsWith(QLatin1String("picFavorite/"));
    QCOMPARE(row.data(PictureRole).toString(), local ? userPath(picture) : picture);
    QCOMPARE(asked, requested.isEmpty() ? QStringList() : QStringList{ "5" } + requested);
}

void TstFavoriteListView::chatPictureArrives()
{
    const QString arrived = userPath(QStringLiteral("picFavorite/b.png"));
    const QString other = userPath(QStringLiteral("picFavorite/other.png"));
    FavoriteListView view;
    // Two rows, waiting for f2 under code 5 and for f4 under code 6.
    QVERIFY(showPage(view, { chatObject(5, 3, R"({"id":"b.png","fid":"f2"})"),
                             chatObject(6, 3, R"({"id":"d.png","fid":"f4"})") }));
    QVERIFY(writeTestFile(arrived, testPngBytes(Qt::green)));
    QVERIFY(writeTestFile(other, testPngBytes(Qt::yellow)));
    const auto picture = [&view](qint64 code) { return rowOf(view, code).data(PictureRole).toString(); };

    // Another picture, or another favourite's, leaves the row waiting.
    view.updateMessagePicture(QStringLiteral("5"), QStringLiteral("f4"), arrived);
    view.updateMessagePicture(QStringLiteral("6"), QStringLiteral("f2"), arrived);
    // A failed download names the file it meant to write.
    view.updateMessagePicture(QStringLiteral("5"), QStringLiteral("f2"), userPath(QStringLiteral("picFavorite/x.png")));
    // An empty path leaves the row waiting as well.
    view.updateMessagePicture(QStringLiteral("5"), QStringLiteral("f2"), QString());
    QCOMPARE(picture(5), QLatin1String(DefaultPicture));
    QCOMPARE(picture(6), QLatin1String(DefaultPicture));

    view.updateMessagePicture(QStringLiteral("5"), QStringLiteral("f2"), arrived);
    QCOMPARE(picture(5), arrived);
    // The wait is over: a later answer for the same picture changes nothing.
    view.updateMessagePicture(QStringLiteral("5"), QStringLiteral("f2"), other);
    QCOMPARE(picture(5), arrived);
    QCOMPARE(picture(6), QLatin1String(DefaultPicture));
}

void TstFavoriteListView::chatPictureAnsweredAtOnce()
{
    // A window that has the picture already answers while it is asked.
    const QString cached = userPath(QStringLiteral("picFavorite/cache/b.png"));
    QVERIFY(writeTestFile(cached, testPngBytes(Qt::green)));
    FavoriteListView view;
    // The answer comes from inside the signal, before showPage returns. The row still takes it, so
    // the view already waits for the picture when it emits.
    connect(&view, &FavoriteListView::signal_downMessageDataPic,
            [&view, cached](qlonglong code, QString &fileId, QString &) {
                view.updateMessagePicture(QString::number(code), fileId, cached);
            });
    QVERIFY(showPage(view, { chatObject(5, 3, R"({"id":"b.png","fid":"f2"})") }));
    QCOMPARE(rowOf(view, 5).data(PictureRole).toString(), cached);
}

void TstFavoriteListView::linkPictures_data()
{
    // img names the picture and final is where it should end up. A bare id gets .png, an id with
    // its own suffix keeps it, and a name leaving its folder is reduced to its base.
    QTest::addColumn<bool>("service");
    QTest::addColumn<QString>("img");
    QTest::addColumn<bool>("onDisk");
    QTest::addColumn<QString>("final");
    QTest::addColumn<bool>("fetched");

    QTest::newRow("service, on disk") << true << "p1" << true << "picFavorite/p1.png" << false;
    QTest::newRow("service, fetched") << true << "p2" << false << "picFavorite/p2.png" << true;
    QTest::newRow("link, own suffix") << false << "p3.jpg" << false << "picFavorite/p3.jpg" << true;
    QTest::newRow("name leaving its folder") << false << "../../p4" << false << "picFavorite/p4.png" << true;
    // Ids starting with gone make the download-point handler answer an error, so the placeholder
    // stays after the fetch was tried.
    QTest::newRow("picture the service lacks") << true << "gone5" << false << ServicePlaceholder << true;
    QTest::newRow("no picture") << false << "" << false << ServicePlaceholder << false;
}

void TstFavoriteListView::linkPictures()
{
    QFETCH(bool, service);
    QFETCH(QString, img);
    QFETCH(bool, onDisk);
    QFETCH(QString, final);
    QFETCH(bool, fetched);
    if (onDisk)
        QVERIFY(writeTestFile(userPath(final), testPngBytes(Qt::blue)));
    const QJsonObject entry = service ? serviceObject(9, QStringLiteral("Hello"), img)
                                      : webObject(9, QStringLiteral("Docs"), QStringLiteral("https://d.test/"), img);
    FavoriteListView view;
    QVERIFY(showPage(view, { entry }));
    const QString expected = final.startsWith(QLatin1String("picFavorite/")) ? userPath(final) : final;
    // Before the downloads finish, the row shows the file if it was on disk, otherwise the
    // placeholder.
    QCOMPARE(rowOf(view, 9).data(PictureRole).toString(), onDisk ? expected : QLatin1String(ServicePlaceholder));

    QTRY_VERIFY(picturesDone(view));
    QCOMPARE(rowOf(view, 9).data(PictureRole).toString(), expected);
    // A picture already on disk, or no picture at all, makes no request to the download point.
    QCOMPARE(m_world->server().requestCount(QLatin1String(FirstPath)) > 0, fetched);
    // Red means the file came from the stored object; blue means the file written beforehand was
    // used and left alone.
    if (expected != QLatin1String(ServicePlaceholder))
        QCOMPARE(QImage(expected).pixelColor(0, 0), onDisk ? QColor(Qt::blue) : QColor(Qt::red));
}

void TstFavoriteListView::postRows_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QStringList>("pictures");
    QTest::addColumn<QJsonObject>("body");
    QTest::addColumn<QString>("chatWords");
    QTest::addColumn<QString>("local");
    QTest::addColumn<int>("layout");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QString>("final");

    const QString none;
    const QJsonObject noBody;
    const QString video = QLatin1Char('[') + QObject::tr("video") + QLatin1Char(']');
    // Two previews that differ only in ids, so the on-disk file of one cannot satisfy the other
    // row.
    const QJsonObject preview1{ { "id", "v1" }, { "n", "v.mp4" }, { "pid", "pv1.jpg" }, { "pn", "pv1.jpg" } };
    const QJsonObject preview2{ { "id", "v2" }, { "n", "v.mp4" }, { "pid", "pv2.jpg" }, { "pn", "pv2.jpg" } };
    // Mentions are shortened and the trailing blank trimmed: "hi {{@u1|Ann}} " shows "hi @Ann".
    QTest::newRow("text only") << "hi {{@u1|Ann}} " << "0" << QStringList() << noBody << none << none
                               << int(TextLayout) << "hi @Ann" << none << none;
    // The chat window's answer replaces the text before links, mentions and
    // topics are shortened.
    QTest::newRow("chat window's words first") << "a /:smile" << "0" << QStringList() << noBody
                                               << "a [smile] {{#news#|t1}}" << none << int(TextLayout)
                                               << "a [smile] #news#" << none << none;
    // A post picture is looked for as its 256x256 thumbnail under dynamic. With no text, the row
    // uses the picture layout.
    QTest::newRow("picture on disk") << "" << "0" << QStringList{ "abc.png" } << noBody << none
                                     << "dynamic/abc.png.256x256_100.png" << int(PictureLayout) << ""
                                     << "dynamic/abc.png.256x256_100.png" << "dynamic/abc.png.256x256_100.png";
    // An id without a suffix is fetched as a .jpg thumbnail while the default shows.
    QTest::newRow("picture fetched as thumbnail") << "look" << "0" << QStringList{ "abc" } << noBody << none << none
                                                  << int(TextAndPictureLayout) << "look" << DefaultPicture
                                                  << "dynamic/abc.jpg.256x256_100.jpg";
    // The id is reduced to its base name before the thumbnail path is built, so the file lands
    // under dynamic.
    QTest::newRow("picture id leaving its folder") << "look" << "0" << QStringList{ "../../evil.png" } << noBody
                                                   << none << none << int(TextAndPictureLayout) << "look"
                                                   << DefaultPicture << "dynamic/evil.png.256x256_100.png";
    QTest::newRow("picture the service lacks") << "look" << "0" << QStringList{ "gone1.png" } << noBody << none
                                               << none << int(TextAndPictureLayout) << "look" << DefaultPicture
                                               << DefaultPicture;
    // An id that is only a suffix has no usable name: nothing is shown or fetched and the text
    // layout stays.
    QTest::newRow("picture without a name") << "look" << "0" << QStringList{ ".jpg" } << noBody << none << none
                                            << int(TextLayout) << "look" << none << none;
    // Type 3 appends a bracketed video word and uses the preview file under VideoMsgRec.
    QTest::newRow("video preview on disk") << "clip" << "3" << QStringList() << preview1 << none
                                           << "VideoMsgRec/pv1.jpg" << int(TextAndPictureLayout) << "clip" + video
                                           << "VideoMsgRec/pv1.jpg" << "VideoMsgRec/pv1.jpg";
    QTest::newRow("video preview fetched") << "" << "3" << QStringList() << preview2 << none << none
                                           << int(PictureLayout) << video << DefaultPicture << "VideoMsgRec/pv2.jpg";
    // Type 1 with a topic shows a bracketed topic word.
    QTest::newRow("topic attachment") << "" << "1" << QStringList() << QJsonObject{ { "topicId", "t1" } } << none
                                      << none << int(TextLayout) << "[" + QObject::tr("topic") + "]" << none << none;
}

void TstFavoriteListView::postRows()
{
    QFETCH(QString, content);
    QFETCH(QString, type);
    QFETCH(QStringList, pictures);
    QFETCH(QJsonObject, body);
    QFETCH(QString, chatWords);
    QFETCH(QString, local);
    QFETCH(int, layout);
    QFETCH(QString, text);
    QFETCH(QString, picture);
    QFETCH(QString, final);
    if (!local.isEmpty())
        QVERIFY(writeTestFile(userPath(local), testPngBytes(Qt::blue)));
    // The chat window's answer to event 4261 replaces the post text before links, mentions and
    // topics are shortened.
    if (!chatWords.isEmpty())
        m_chat->answer(4261, CEventPayload::write(chatWords));
    // Names with a folder, other than the Resources placeholders, are relative to the user folder.
    const auto pathOf = [this](const QString &name) {
        return name.contains(QLatin1Char('/')) && !name.startsWith(QLatin1String("Resources")) ? userPath(name) : name;
    };

    FavoriteListView view;
    QVERIFY(showPage(view, { postObject(11, content, type, pictures, body) }));
    const QModelIndex row = rowOf(view, 11);
    QCOMPARE(row.data(FavoriteKindRole).toString(), QStringLiteral("dynamicMessage"));
    QCOMPARE(row.data(AttachTypeRole).toString(), type);
    QCOMPARE(row.data(NameRole).toString(), QStringLiteral("Bo(e2)"));
    QCOMPARE(row.data(LayoutRole).toInt(), layout);
    QCOMPARE(row.data(TextRole).toString(), text);
    QCOMPARE(row.data(PictureRole).toString(), pathOf(picture));
    const int lines = row.data(LineCountRole).toInt();
    // 127 for text, 167 for a picture, and 167 plus 20 per text line when both show; for example,
    // one line gives 187.
    const int height = layout == TextLayout ? 127 : layout == PictureLayout ? 167 : lines * 20 + 167;
    QCOMPARE(row.data(Qt::SizeHintRole).toSize().height(), height);

    QTRY_VERIFY(picturesDone(view));
    QCOMPARE(rowOf(view, 11).data(PictureRole).toString(), pathOf(final));
    // A path in the user folder must point at a file that really exists.
    if (pathOf(final) != final)
        QVERIFY(QFileInfo(pathOf(final)).isFile());
}

void TstFavoriteListView::headImages()
{
    const QString head = CommonFun::getHeadImagePath(QStringLiteral("bo.png"));
    // The head image path lies in the test user's folder, so the file written there is the one the
    // post row finds.
    QVERIFY(head.startsWith(m_user->userSetting()->getUserDataPath()));
    QVERIFY(writeTestFile(head, testPngBytes(Qt::blue)));
    FavoriteListView view;
    QVERIFY(showPage(view, { postObject(11, QStringLiteral("hi"), QStringLiteral("0"), {}),
                             webObject(12, QStringLiteral("Docs"), QStringLiteral("https://d.test/")) }));
    // The post's author picture is the saved post's own.
    QCOMPARE(rowOf(view, 11).data(HeadImageRole).toString(), head);
    // A link row has no author picture of its own and gets the head path for an empty name.
    const QString defaultHead = rowOf(view, 12).data(HeadImageRole).toString();
    QCOMPARE(defaultHead, CommonFun::getHeadImagePath(QString()));

    // A refreshed head picture comes back under the favourite's code.
    emit MainSignalSender::instance()->signal_notifyDownloadServiceIconResult(QStringLiteral("12"),
                                                                            QStringLiteral("/heads/ann.png"));
    // An empty code matches no row, so neither head changes from this call.
    emit MainSignalSender::instance()->signal_notifyDownloadServiceIconResult(QString(),
                                                                            QStringLiteral("/heads/none.png"));
    QCOMPARE(rowOf(view, 12).data(HeadImageRole).toString(), QStringLiteral("/heads/ann.png"));
    QCOMPARE(rowOf(view, 11).data(HeadImageRole).toString(), head);
}

void TstFavoriteListView::menuEntries_data()
{
    QTest::addColumn<QJsonObject>("entry");
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("enabled");

    // Open link, forward, share to friends, share to the forum, delete.
    const QString title = QStringLiteral("T");
    // Each character of enabled is one entry in the order shown, with 1 for enabled.
    QTest::newRow("service") << serviceObject(1, title, QString()) << true << "11111";
    QTest::newRow("service that may not be passed on") << serviceObject(1, title, QString(), true) << true
                                                       << "10001";
    QTest::newRow("link") << webObject(1, title, QStringLiteral("https://d.test/")) << true << "11111";
    // A chat record can be forwarded and deleted but not opened or shared. Posts and unsupported
    // rows can only be deleted, and offline nothing is enabled.
    QTest::newRow("chat record") << chatObject(1, 1, QStringLiteral("hi")) << true << "01001";
    QTest::newRow("post") << postObject(1, title, QStringLiteral("0"), {}) << true << "00001";
    QTest::newRow("not supported") << chatObject(1, 5, QStringLiteral("hi")) << true << "00001";
    QTest::newRow("offline") << serviceObject(1, title, QString()) << false << "00000";
}

void TstFavoriteListView::menuEntries()
{
    QFETCH(QJsonObject, entry);
    QFETCH(bool, online);
    QFETCH(QString, enabled);
    FavoriteListView view;
    QVERIFY(showOnScreen(view));
    QVERIFY(showPage(view, { entry }));
    // Going offline after loading only affects the menu.
    CommonFun::setConnected(online);

    const ShownMenu seen = openMenu(view, view.visualRect(rowOf(view, 1)).center());
    QCOMPARE(seen.entries, (QStringList{ QObject::tr("favorite_openurl"), QObject::tr("transmit"),
                                         QObject::tr("shareToFriends"), QString::fromUtf8(ForumShare),
                                         QObject::tr("delete") }));
    QString states;
    for (bool on : seen.enabled)
        states += on ? QLatin1Char('1') : QLatin1Char('0');
    // The whole state string is compared, so one entry wrongly enabled shows as a differing
    // character.
    QCOMPARE(states, enabled);
    // Below the last row there is no menu.
    QVERIFY(openMenu(view, QPoint(10, view.viewport()->height() - 5)).entries.isEmpty());
}

void TstFavoriteListView::openLinkOnlyOverTheWeb_data()
{
    QTest::addColumn<QString>("link");
    QTest::addColumn<bool>("opened");
    // Only http and https open, with the scheme in any case. file, javascript, ftp and links
    // without a scheme are refused.
    QTest::newRow("https") << "https://a.test/x?y=1" << true;
    QTest::newRow("http in capitals") << "HTTP://A.test/" << true;
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("ftp") << "ftp://a.test/f" << false;
    QTest::newRow("no scheme") << "www.a.test" << false;
}

void TstFavoriteListView::openLinkOnlyOverTheWeb()
{
    QFETCH(QString, link);
    QFETCH(bool, opened);
    FavoriteListView view;
    QVERIFY(showOnScreen(view));
    QVERIFY(showPage(view, { webObject(3, QStringLiteral("Docs"), link) }));
    openMenu(view, view.visualRect(rowOf(view, 3)).center(), QObject::tr("favorite_openurl"));
    // m_links records what the view asked to open; a refused link leaves it empty.
    QCOMPARE(m_links.urls, opened ? QList<QUrl>{ QUrl(link) } : QList<QUrl>());
}

void TstFavoriteListView::forwardTargets_data()
{
    QTest::addColumn<QJsonObject>("entry");
    QTest::addColumn<bool>("online");
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("found");
    QTest::addColumn<QString>("tip");

    const QString main = BusGuids::mainProgram;
    const QJsonObject service = serviceObject(1, QStringLiteral("Weekly"), QString());
    const QJsonObject link = webObject(1, QStringLiteral("Docs"), QStringLiteral("https://d.test/"));
    const QJsonObject text = chatObject(1, 1, QStringLiteral("hello"));
    const QJsonObject file = chatObject(1, 21, QStringLiteral(R"({"id":"f9","n":"docs/a.pdf","sz":2048})"));
    // Each row names the single event forwarding sends, its source and its carried line, with 0
    // for no event. A chat file goes out from dovrel, the rest from mainProgram, and all of them
    // to kestoview.
    QTest::newRow("service") << service << true << 4673 << main << "|Weekly|https://news.test/a" << "";
    QTest::newRow("link") << link << true << 4674 << main << "|Docs|https://d.test/" << "";
    QTest::newRow("chat text") << text << true << 4728 << main << "1|hello" << "";
    // The name's folder is dropped: "docs/a.pdf" is carried as "a.pdf".
    QTest::newRow("chat file") << file << true << 4498 << BusGuids::dovrel << "|f9|a.pdf|2048|favoriteFile" << "";
    // Posts and unsupported rows forward nothing and show no tip.
    QTest::newRow("post") << postObject(1, QStringLiteral("hi"), QStringLiteral("0"), {}) << true << 0 << main << ""
                          << "";
    QTest::newRow("not supported") << chatObject(1, 5, QStringLiteral("x")) << true << 0 << main << "" << "";
    const QString offline = QObject::tr("notforwardoffline");
    // Forwarding offline sends nothing and shows a tip; a chat file gets its own tip text.
    QTest::newRow("service, offline") << service << false << 0 << main << "" << offline;
    QTest::newRow("chat text, offline") << text << false << 0 << main << "" << offline;
    QTest::newRow("chat file, offline") << file << false << 0 << main << ""
                                        << QObject::tr("cannotTransmitFileForSelfOffLine");
}

void TstFavoriteListView::forwardTargets()
{
    QFETCH(QJsonObject, entry);
    QFETCH(bool, online);
    QFETCH(int, messageId);
    QFETCH(QString, source);
    QFETCH(QString, found);
    QFETCH(QString, tip);
    FavoriteListView view;
    QVERIFY(showOnScreen(view));
    QVERIFY(showPage(view, { entry }));
    CommonFun::setConnected(online);

    // As the window's forward button does, on the row pressed last.
    QTest::mouseClick(view.viewport(), Qt::LeftButton, {}, view.visualRect(rowOf(view, 1)).center());
    view.slot_forwardFavorite();
    // Posted bus events are only recorded once delivered.
    CBusRecorder::deliverPosted();

    QVector<RecordedEvent> sent;
    // Every forward and share id is gathered, so an event sent under a wrong id also shows as a
    // count mismatch.
    for (int id : { 4673, 4674, 4728, 4498, 4695, 4696 })
        sent += CBusRecorder::events(id);
    QCOMPARE(sent.size(), messageId ? 1 : 0);
    if (messageId) {
        QCOMPARE(sent.first().messageId, messageId);
        QCOMPARE(sent.first().receiver, BusGuids::kestoview);
        QCOMPARE(sent.first().sourceId, source);
        QCOMPARE(carried(sent.first()), found);
    }
    QCOMPARE(takeTips(), tip.isEmpty() ? QStringList() : QStringList{ tip });
}

void TstFavoriteListView::bothShareEntriesShare_data()
{
    QTest::addColumn<QJsonObject>("entry");
    QTest::addColumn<QString>("shareEntry");
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QString>("found");

    const QJsonObject service = serviceObject(4, QStringLiteral("Weekly"), QString());
    const QJsonObject link = webObject(4, QStringLiteral("Docs"), QStringLiteral("https://d.test/"));
    const QString friends = QObject::tr("shareToFriends");
    const QString forum = QString::fromUtf8(ForumShare);
    // Both share entries send the same event to mainProgram: 4695 for a service, 4696 for a link.
    QTest::newRow("service to friends") << service << friends << 4695 << "Weekly";
    QTest::newRow("service to the forum") << service << forum << 4695 << "Weekly";
    QTest::newRow("link to friends") << link << friends << 4696 << "Docs|https://d.test/";
    QTest::newRow("link to the forum") << link << forum << 4696 << "Docs|https://d.test/";
}

void TstFavoriteListView::bothShareEntriesShare()
{
    QFETCH(QJsonObject, entry);
    QFETCH(QString, shareEntry);
    QFETCH(int, messageId);
    QFETCH(QString, found);
    FavoriteListView view;
    QVERIFY(showOnScreen(view));
    QVERIFY(showPage(view, { entry }));
    openMenu(view, view.visualRect(rowOf(view, 4)).center(), shareEntry);
    CBusRecorder::deliverPosted();
    const QVector<RecordedEvent> shared = CBusRecorder::events(messageId);
    QCOMPARE(shared.size(), 1);
    // A share goes to mainProgram, unlike a forward, which goes to kestoview.
    QCOMPARE(shared.first().receiver, BusGuids::mainProgram);
    QCOMPARE(carried(shared.first()), found);
}

void TstFavoriteListView::forwardActsOnTheListShown()
{
    // The window holds both lists; its forward button calls the one shown,
    // which forwards the row pressed in it, whatever the other list holds.
    m_world->server().setHandler(QLatin1String(ListPath), [](const CTestHttpServer::Request &request) {
        const bool search = !field(request, QStringLiteral("searchText")).isEmpty();
        const QString title = search ? QStringLiteral("found") : QStringLiteral("all");
        const qint64 base = search ? 700 : 1;
        return CTestHttpServer::Reply::json(
            pageOf({ webObject(base, title + QString::number(base), QStringLiteral("https://d.test/")),
                     webObject(base + 1, title + QString::number(base + 1), QStringLiteral("https://d.test/")) }));
    });
    FavoriteListView all;
    FavoriteListView found;
    for (FavoriteListView *view : { &all, &found }) {
        view->resize(260, 400);
        view->show();
        QVERIFY(QTest::qWaitForWindowExposed(view));
    }
    all.initFavoriteList();
    found.slot_searchFavorite(QStringLiteral("q"));
    QTRY_VERIFY(workersDone(all) && workersDone(found) && all.favoriteModel()->rowCount() == 2
                && found.favoriteModel()->rowCount() == 2);
    // A left click in one list and a right click in the other each select a row in their own list.
    QTest::mouseClick(all.viewport(), Qt::LeftButton, {}, all.visualRect(rowOf(all, 2)).center());
    QTest::mouseClick(found.viewport(), Qt::RightButton, {}, found.visualRect(rowOf(found, 700)).center());

    // Each view forwards its own selected row, in call order: 700 from found first, then 2 from
    // all.
    found.slot_forwardFavorite();
    all.slot_forwardFavorite();
    CBusRecorder::deliverPosted();
    QStringList forwarded;
    for (const RecordedEvent &event : CBusRecorder::events(4674))
        forwarded << carried(event);
    QCOMPARE(forwarded, (QStringList{ "|found700|https://d.test/", "|all2|https://d.test/" }));
}

void TstFavoriteListView::lookOfEachKind_data()
{
    QTest::addColumn<QString>("language");
    QTest::newRow("en") << "en";
    QTest::newRow("zh_CN") << "zh_CN";
}

void TstFavoriteListView::lookOfEachKind()
{
    QFETCH(QString, language);
    // The placeholders are found from the program folder, the client's
    // current folder.
    const QString savedFolder = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
    auto restoreFolder = qScopeGuard([&savedFolder] { QDir::setCurrent(savedFolder); });
    CTestTranslation translation;
    QVERIFY(translation.install(language));
    // Files on disk for the chat picture row and for the post's thumbnail, so the shot shows real
    // pictures.
    QVERIFY(writeTestFile(userPath(QStringLiteral("picFavorite/a.png")), testPngBytes(QColor(70, 130, 180), QSize(160, 120))));
    QVERIFY(writeTestFile(userPath(QStringLiteral("dynamic/abc.png.256x256_100.png")),
                      testPngBytes(QColor(200, 120, 40), QSize(256, 256))));
    // The text rows show these words, the chat window's answer to event 4260.
    m_chat->answer(4260, CEventPayload::write(QStringLiteral("rich words")));

    QList<QJsonObject> entries{
        chatObject(1, 1, QStringLiteral("A saved line of chat")),
        chatObject(2, 3, QStringLiteral(R"({"id":"a.png","fid":"f1"})")),
        chatObject(3, 21, QStringLiteral(R"({"id":"f","n":"report.pdf","sz":20480})")),
        serviceObject(4, QStringLiteral("Weekly news"), QStringLiteral("gone-picture")),
        webObject(5, QStringLiteral("Design notes"), QStringLiteral("https://d.test/"), QStringLiteral("gone-too")),
        postObject(6, QStringLiteral("Our new office"), QStringLiteral("5"), { QStringLiteral("abc.png") }),
        chatObject(7, 5, QStringLiteral("x")),
    };
    // Creation times are set to now, so each time reads as today, a word that must be translated.
    for (QJsonObject &entry : entries)
        entry[QStringLiteral("createTime")] = QDateTime::currentMSecsSinceEpoch();
    FavoriteListView view;
    // Tall enough for all seven rows to appear in one shot.
    view.resize(262, 1150);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    QVERIFY(showPage(view, entries));
    QTRY_VERIFY(picturesDone(view));

    // Every text a user reads is translated, none is its key.
    const QModelIndex first = rowOf(view, 1);
    // Neither the time word nor the no-support text may be its translation key.
    QVERIFY(first.data(TimeRole).toString() != QLatin1String("lgToday"));
    QVERIFY(rowOf(view, 7).data(TextRole).toString() != QLatin1String("favoriteNoSupport"));
    QVERIFY(!rowOf(view, 6).data(TextRole).toString().contains(QLatin1String("[webmessage]")));
    const ShownMenu seen = openMenu(view, view.visualRect(first).center());
    // The forum entry is left out here, since its text is not a translation key.
    for (const char *key : { "favorite_openurl", "transmit", "shareToFriends", "delete" })
        QVERIFY2(!seen.entries.contains(QLatin1String(key)), key);

    const QImage shot = view.grab().toImage();
    QCOMPARE(shot.size(), view.size());
    // The shot is kept under one name per language, so both translations can be compared.
    QVERIFY(keepTestShot(shot, QStringLiteral("favoritelist-") + language));
}

ORVANE_TEST_MAIN(TstFavoriteListView)
#include "tst_favoritelistview.moc"
