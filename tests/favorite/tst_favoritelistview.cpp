#include "CHttpTestWorld.h"
#include "CommonFun.h"
#include "CTestRunner.h"
#include "FavoriteItemRoles.h"
#include "FavoriteListView.h"
#include "HttpFavorite.h"

#include <QScrollBar>
#include <QStandardItemModel>
#include <QtTest>

#include <atomic>
#include <memory>

using namespace FavoriteItemRoles;

namespace {

const char ListPath[] = "/fav/list";
const char RemovePath[] = "/fav/remove";

QByteArray webEntry(qint64 code, const QString &title)
{
    const QString entry = QString::fromLatin1(
        "{\"favoriteCode\":%1,\"createTime\":0,\"favoriteType\":\"webMessage\","
        "\"content\":{\"t\":\"%2\",\"hlk\":\"https://example.test/%1\",\"nickName\":\"Ann\","
        "\"employeeCode\":\"e1\"}}");
    return entry.arg(code)
        .arg(title)
        .toUtf8();
}

// One list page: codes base + (page - 1) * count ... for count entries.
QByteArray page(qint64 base, int pageNo, int count, int total)
{
    QList<QByteArray> entries;
    for (int i = 0; i < count; ++i)
        entries << webEntry(base + (pageNo - 1) * 100 + i, QStringLiteral("p%1").arg(pageNo));
    return "{\"totalCount\":" + QByteArray::number(total) + ",\"favoriteList\":[" + entries.join(',') + "]}";
}

QString field(const CTestHttpServer::Request &request, const QString &name)
{
    for (const auto &pair : request.formFields())
        if (pair.first == name)
            return pair.second;
    return QString();
}

QList<qint64> shownCodes(const FavoriteListView &view)
{
    QList<qint64> codes;
    for (int row = 0; row < view.favoriteModel()->rowCount(); ++row)
        codes << view.favoriteModel()->index(row, 0).data(FavoriteCodeRole).toLongLong();
    return codes;
}

bool workersDone(const FavoriteListView &view)
{
    return view.findChildren<HttpFavorite *>().isEmpty();
}

} // namespace

class TstFavoriteListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void pageArithmetic();
    void timeText();
    void dynamicText_data();
    void dynamicText();
    void failedPageAskedAgain();
    void emptyFirstPage_data();
    void emptyFirstPage();
    void staleSearchAnswerDropped();
    void sameSearchStartsNothing();
    void webRowRoles();
    void deleteActsOnPressedRow();
    void serviceRowRoles();

private:
    std::unique_ptr<CHttpTestWorld> m_world;
};

void TstFavoriteListView::initTestCase()
{
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    QVERIFY(m_world->pointUrls({ { QStringLiteral("/favorite/getlisturl"), QLatin1String(ListPath) },
                                 { QStringLiteral("/favorite/removeUrl"), QLatin1String(RemovePath) } }));
}

void TstFavoriteListView::init()
{
    m_world->resetServer();
    m_world->server().clearReplies();
    CommonFun::setConnected(true);
}

void TstFavoriteListView::pageArithmetic()
{
    QCOMPARE(FavoriteListView::pageSizeForHeight(0), 10);
    QCOMPARE(FavoriteListView::pageCount(45, 15), 3);
    QCOMPARE(FavoriteListView::pageCount(46, 15), 4);
    QCOMPARE(FavoriteListView::pageCount(0, 15), 0);
    // A broken page size never divides by zero.
    QCOMPARE(FavoriteListView::pageCount(7, 0), 0);
}

void TstFavoriteListView::timeText()
{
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
    m_world->server().setHandler(QLatin1String(ListPath), [&page2Calls](const CTestHttpServer::Request &request) {
        const int pageNo = field(request, QStringLiteral("pageNo")).toInt();
        if (pageNo == 2 && page2Calls++ == 0)
            return CTestHttpServer::Reply::text("down", 500);
        return CTestHttpServer::Reply::json(page(1000, pageNo, 3, 60));
    });
    FavoriteListView view;
    view.resize(260, 200);
    view.setListMode(FavoriteListView::MainList);
    view.show();
    view.initFavoriteList();
    QTRY_VERIFY(workersDone(view) && m_world->server().requestCount(QLatin1String(ListPath)) == 2);
    QCOMPARE(shownCodes(view), (QList<qint64>{ 1000, 1001, 1002 }));

    QScrollBar *bar = view.verticalScrollBar();
    QVERIFY(bar->maximum() > 0);
    bar->setValue(bar->maximum());
    QTRY_VERIFY(view.favoriteModel()->rowCount() >= 6);
    const QList<CTestHttpServer::Request> requests = m_world->server().requests(QLatin1String(ListPath));
    QCOMPARE(field(requests.at(1), QStringLiteral("pageNo")), QStringLiteral("2"));
    QCOMPARE(field(requests.at(2), QStringLiteral("pageNo")), QStringLiteral("2"));
    QCOMPARE(shownCodes(view).mid(3, 3), (QList<qint64>{ 1100, 1101, 1102 }));
    // Nothing of this list may reach the next test.
    QTRY_VERIFY(workersDone(view));
}

void TstFavoriteListView::emptyFirstPage_data()
{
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
    QTRY_VERIFY(workersDone(view) && m_world->server().requestCount(QLatin1String(ListPath)) == 1);
    QCOMPARE(pages.last().first().toInt(), stackPage);
    QCOMPARE(view.favoriteModel()->rowCount(), 0);
}

void TstFavoriteListView::staleSearchAnswerDropped()
{
    // The answer for "old" comes late, after "new" was asked for and shown.
    m_world->server().setHandler(QLatin1String(ListPath), [](const CTestHttpServer::Request &request) {
        const bool old = field(request, QStringLiteral("searchText")) == QLatin1String("old");
        CTestHttpServer::Reply reply = CTestHttpServer::Reply::json(page(old ? 100 : 500, 1, 12, 12));
        reply.delayMs = old ? 400 : 0;
        return reply;
    });
    FavoriteListView view;
    view.slot_searchFavorite(QStringLiteral("old"));
    QVERIFY(m_world->server().waitForRequests(QLatin1String(ListPath), 1));
    view.slot_searchFavorite(QStringLiteral("new"));
    QTRY_VERIFY(workersDone(view));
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
    view.slot_searchFavorite(QStringLiteral("  report "));
    view.slot_searchFavorite(QStringLiteral("   "));
    QCOMPARE(m_world->server().requestCount(QLatin1String(ListPath)), 1);
    QCOMPARE(pages.count(), 1);

    // Going back to the main list forgets the search text.
    view.setListMode(FavoriteListView::MainList);
    view.initFavoriteList();
    QTRY_VERIFY(workersDone(view) && m_world->server().requestCount(QLatin1String(ListPath)) == 2);
    QCOMPARE(field(m_world->server().requests().last(), QStringLiteral("searchText")), QString());
    QCOMPARE(view.favoriteModel()->rowCount(), 12);
}

void TstFavoriteListView::webRowRoles()
{
    m_world->server().setReply(QLatin1String(ListPath),
                               CTestHttpServer::Reply::json(R"({"totalCount":2,"favoriteList":[)" + webEntry(7, "Title")
                                                            + R"(,{"favoriteCode":8,"favoriteType":"strange"}]})"));
    FavoriteListView view;
    view.initFavoriteList();
    QTRY_VERIFY(workersDone(view) && view.favoriteModel()->rowCount() == 2);
    const QModelIndex web = view.favoriteModel()->index(0, 0);
    QCOMPARE(web.data(FavoriteKindRole).toString(), QStringLiteral("webMessage"));
    QCOMPARE(web.data(FavoriteCodeRole).toLongLong(), 7);
    QCOMPARE(web.data(NameRole).toString(), QStringLiteral("Ann(e1)"));
    QCOMPARE(web.data(TextRole).toString(), QStringLiteral("Title"));
    QCOMPARE(web.data(LinkRole).toString(), QStringLiteral("https://example.test/7"));
    QCOMPARE(web.data(PictureRole).toString(), QStringLiteral("Resources/images/favorite/serviceMsgPicFailed.png"));
    const QModelIndex other = view.favoriteModel()->index(1, 0);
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
    view.resize(260, 400);
    view.show();
    QVERIFY(QTest::qWaitForWindowExposed(&view));
    view.slot_searchFavorite(QStringLiteral("q"));
    QTRY_VERIFY(workersDone(view) && view.favoriteModel()->rowCount() == 2);
    QSignalSpy pages(&view, &FavoriteListView::signal_switchStackPage);

    const QRect second = view.visualRect(view.favoriteModel()->index(1, 0));
    QTest::mouseClick(view.viewport(), Qt::RightButton, Qt::NoModifier, second.center());
    QCOMPARE(view.selectedCode(), qint64(701));
    view.slot_deleteFavorite();
    QTRY_VERIFY(workersDone(view) && shownCodes(view) == QList<qint64>{ 700 });
    QCOMPARE(m_world->server().requests(QLatin1String(RemovePath)).first().body, QByteArray("favoriteCode=701"));
    QCOMPARE(pages.last().first().toInt(), 4);
    QCOMPARE(view.selectedCode(), qint64(0));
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
    QCOMPARE(row.data(NameRole).toString(), QStringLiteral("News"));
    QCOMPARE(row.data(TextRole).toString(), QStringLiteral("Hello"));
    QCOMPARE(row.data(ServiceCodeRole).toString(), QStringLiteral("s1"));
    QCOMPARE(row.data(LinkRole).toString(), QStringLiteral("https://p.test/"));
    QCOMPARE(row.data(NoShareRole).toBool(), true);
    QCOMPARE(row.data(PictureRole).toString(), QStringLiteral("Resources/images/favorite/serviceMsgPicFailed.png"));
}

ORVANE_TEST_MAIN(TstFavoriteListView)
#include "tst_favoritelistview.moc"
