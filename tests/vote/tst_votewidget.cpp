/*
 * Drives the VoteWidget singleton against the fake list service. serveVotes installs a list
 * handler over a shared ServedVotes, which a test can change under its mutex while the window
 * runs, for example to remove an id or arm failures. Other tests install their own handlers with
 * delays or failure bodies. Each test opens the window with openWindow and polls requestsDone and
 * isLoading before it reads cards, the shown stack page, the requested page numbers or counts.
 * Cleanup closes the window and any NoticeWidget, so the next test gets a fresh instance.
 */
#include "CTestRunner.h"
#include "CVoteFigures.h"
#include "CVoteTestWorld.h"
#include "HttpVote.h"
#include "NoticeWidget.h"
#include "VoteInfoWidget.h"
#include "VoteListWidget.h"
#include "VoteWidget.h"

#include <QApplication>
#include <QJsonObject>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedWidget>
#include <QtTest>

#include <atomic>
#include <mutex>
#include <memory>

// The vote window: its two tabs read page by page, its result pages, the
// refill after a deletion and answers for lists no longer shown.
class TstVoteWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void paging_data();
    void paging();
    void refillAfterADeletionAsksForOneVote();
    void noRefillWhenEverythingIsListed();
    void deletingTheLastCardShowsNoVotes();
    void stalePageAfterATabSwitchIsIgnored();
    void failedLaterPageCanBeAskedAgain();
    void failedFirstPageOffersRetry();
    void tabClickWhileLoadingKeepsTheShownTab();
    void tabClickOnTheShownTabLoadsNothing();
    void closedWindowStartsAgainOnTheFirstTab();
    void failuresAreTold();

private:
    // The votes the service holds, "v<id>" of each type, and how many of
    // the next list requests fail.
    struct ServedVotes
    {
        // Both the handler and the test body change ids and failuresLeft, so both take this lock.
        std::mutex lock;
        // Listed in service order; removing one moves every later vote up a place.
        QList<int> ids;
        // Each list request decrements this while positive and gets an HTTP 500 instead of a page.
        int failuresLeft = 0;
    };
    // The service holds total votes "v1"... of each type.
    std::shared_ptr<ServedVotes> serveVotes(int total);
    VoteWidget *openWindow();
    static bool requestsDone(VoteWidget *window);
    static QScrollBar *scrollBar(VoteWidget *window);
    // Scrolls to the end once the list can scroll.
    static bool scrollToEnd(VoteWidget *window);
    static int shownPage(VoteWidget *window);
    static QStringList shownIds(VoteWidget *window);
    QList<int> requestedPages() const;

    CVoteTestWorld m_world;
};

void TstVoteWidget::initTestCase()
{
    QVERIFY(m_world.start());
}

void TstVoteWidget::init()
{
    m_world.beginTest();
}

void TstVoteWidget::cleanup()
{
    // Closes the window and runs pending events once, so the instance is gone before the notices
    // are closed.
    if (VoteWidget::existingInstance())
        VoteWidget::existingInstance()->close();
    QTest::qWait(0);
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<NoticeWidget *>(widget))
            widget->close();
    }
    m_world.endTest();
}

std::shared_ptr<TstVoteWidget::ServedVotes> TstVoteWidget::serveVotes(int total)
{
    auto served = std::make_shared<ServedVotes>();
    for (int id = 1; id <= total; ++id)
        served->ids << id;
    // The handler keeps its own copy of the shared pointer, so ServedVotes outlives this call.
    m_world.server().setHandler(QLatin1String(CVoteTestWorld::ListPath), [served](const CTestHttpServer::Request &request) {
        std::lock_guard<std::mutex> locked(served->lock);
        if (served->failuresLeft > 0) {
            --served->failuresLeft;
            return CTestHttpServer::Reply::json("{}", 500);
        }
        const int page = request.formValue(QStringLiteral("pageNo")).toInt();
        const int size = request.formValue(QStringLiteral("pageSize")).toInt();
        QList<QJsonObject> votes;
        // Serves the slice for pageNo and pageSize: page 2 of size 20 covers indexes 20 to 39, for
        // example v21 to v40 of 45.
        for (int i = (page - 1) * size; i < page * size && i < served->ids.size(); ++i) {
            const int id = served->ids.at(i);
            votes << CVoteTestWorld::voteJson(QStringLiteral("v%1").arg(id), QStringLiteral("vote %1").arg(id));
        }
        // The reported total is the current number of ids, so it drops after a removal.
        return CTestHttpServer::Reply::json(CVoteTestWorld::listReply(votes, served->ids.size()));
    });
    return served;
}

VoteWidget *TstVoteWidget::openWindow()
{
    // getInstance returns the single window, creating it when none exists.
    VoteWidget *window = VoteWidget::getInstance();
    window->showAndActivate();
    return window;
}

bool TstVoteWidget::requestsDone(VoteWidget *window)
{
    // A list request counts as running while an HttpVote child of the window exists.
    return window->findChildren<HttpVote *>().isEmpty();
}

QScrollBar *TstVoteWidget::scrollBar(VoteWidget *window)
{
    return window->findChild<QScrollArea *>(QStringLiteral("scrollArea"))->verticalScrollBar();
}

bool TstVoteWidget::scrollToEnd(VoteWidget *window)
{
    QScrollBar *bar = scrollBar(window);
    // The range follows the cards once they are laid out.
    if (!QTest::qWaitFor([bar] { return bar->maximum() > bar->value(); }))
        return false;
    // Moving to the end is what makes the window ask for its next page.
    bar->setValue(bar->maximum());
    return true;
}

int TstVoteWidget::shownPage(VoteWidget *window)
{
    // Compared with VoteWidget::ListPage and ResultPage.
    return window->findChild<QStackedWidget *>(QStringLiteral("stackedWidget"))->currentIndex();
}

QStringList TstVoteWidget::shownIds(VoteWidget *window)
{
    QStringList ids;
    for (VoteInfoWidget *card : window->voteListWidget()->cards())
        ids << card->voteInfo().voteId;
    return ids;
}

QList<int> TstVoteWidget::requestedPages() const
{
    QList<int> pages;
    // The const_cast lets this const helper reach server().
    for (const auto &request : const_cast<CVoteTestWorld &>(m_world).server().requests(QLatin1String(CVoteTestWorld::ListPath)))
        pages << request.formValue(QStringLiteral("pageNo")).toInt();
    return pages;
}

void TstVoteWidget::paging_data()
{
    QTest::addColumn<int>("total");
    QTest::addColumn<QList<int>>("pages");
    QTest::addColumn<int>("cards");
    QTest::addColumn<int>("page");
    // No votes: only page 1 is asked for, and the result page is shown.
    QTest::newRow("no votes") << 0 << QList<int>{ 1 } << 0 << int(VoteWidget::ResultPage);
    // The answer for page 2 already holds the last of 40.
    QTest::newRow("40 votes") << 40 << QList<int>{ 1, 2 } << 40 << int(VoteWidget::ListPage);
    // 45 votes take three pages of 20, 20 and 5.
    QTest::newRow("45 votes") << 45 << QList<int>{ 1, 2, 3 } << 45 << int(VoteWidget::ListPage);
}

void TstVoteWidget::paging()
{
    QFETCH(int, total);
    QFETCH(QList<int>, pages);
    QFETCH(int, cards);
    QFETCH(int, page);
    serveVotes(total);
    VoteWidget *window = openWindow();
    QTRY_VERIFY(requestsDone(window) && !window->isLoading());
    // One scroll to the end for each page after the first.
    for (int i = 1; i < pages.size(); ++i) {
        QVERIFY2(scrollToEnd(window), "the list never became long enough to scroll");
        QTRY_VERIFY(requestsDone(window) && !window->isLoading());
    }
    QVERIFY(window->isAllLoaded());
    // Scrolling on at the end asks for nothing more.
    if (total > 0) {
        QVERIFY(scrollToEnd(window));
        // A further scroll at the end; any extra request would show up in requestedPages below.
        scrollBar(window)->setValue(scrollBar(window)->maximum() - 1);
    }
    QCOMPARE(requestedPages(), pages);
    QCOMPARE(window->voteListWidget()->cards().size(), cards);
    QCOMPARE(window->loadedCount(), cards);
    QCOMPARE(shownPage(window), page);
    const auto requests = m_world.server().requests(QLatin1String(CVoteTestWorld::ListPath));
    for (const auto &request : requests) {
        // Every list request asks for 20 votes of type 1, the tab shown first.
        QCOMPARE(request.formValue(QStringLiteral("pageSize")), QStringLiteral("20"));
        QCOMPARE(request.formValue(QStringLiteral("type")), QStringLiteral("1"));
    }
}

void TstVoteWidget::refillAfterADeletionAsksForOneVote()
{
    const std::shared_ptr<ServedVotes> served = serveVotes(45);
    VoteWidget *window = openWindow();
    QTRY_VERIFY(requestsDone(window) && window->voteListWidget()->cards().size() == 20);
    {
        std::lock_guard<std::mutex> locked(served->lock);
        // The service loses v3 before the card's deletion is reported.
        served->ids.removeOne(3);
    }
    emit window->voteListWidget()->card(QStringLiteral("v3"))->signal_deleteVote(QStringLiteral("v3"));
    QTRY_VERIFY(requestsDone(window) && !window->isLoading());
    const auto requests = m_world.server().requests(QLatin1String(CVoteTestWorld::ListPath));
    QCOMPARE(requests.size(), 2);
    // 19 votes are listed after the deletion; the 20th of the service's
    // list is the one that moved up.
    QCOMPARE(requests.last().formValue(QStringLiteral("pageNo")), QStringLiteral("20"));
    QCOMPARE(requests.last().formValue(QStringLiteral("pageSize")), QStringLiteral("1"));
    QTRY_COMPARE(window->voteListWidget()->cards().size(), 20);
    QVERIFY(!shownIds(window).contains(QStringLiteral("v3")));
    QCOMPARE(shownIds(window).last(), QStringLiteral("v21"));
    QCOMPARE(window->loadedCount(), 20);
    // A refill does not advance the page number.
    QCOMPARE(window->pageNumber(), 1);
}

void TstVoteWidget::noRefillWhenEverythingIsListed()
{
    serveVotes(3);
    VoteWidget *window = openWindow();
    QTRY_VERIFY(requestsDone(window) && window->voteListWidget()->cards().size() == 3);
    // Everything is listed, so a deletion only removes the card and asks for nothing.
    QVERIFY(window->isAllLoaded());
    emit window->voteListWidget()->card(QStringLiteral("v2"))->signal_deleteVote(QStringLiteral("v2"));
    QTRY_COMPARE(window->voteListWidget()->cards().size(), 2);
    QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::ListPath)), 1);
    QVERIFY(!window->isLoading());
}

void TstVoteWidget::deletingTheLastCardShowsNoVotes()
{
    serveVotes(1);
    VoteWidget *window = openWindow();
    QTRY_VERIFY(requestsDone(window) && window->voteListWidget()->cards().size() == 1);
    emit window->voteListWidget()->card(QStringLiteral("v1"))->signal_deleteVote(QStringLiteral("v1"));
    // Removing the last card switches to the result page at once, with no wait.
    QCOMPARE(shownPage(window), int(VoteWidget::ResultPage));
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("resultTextLabel"))->text(), QObject::tr("noVote"));
}

void TstVoteWidget::stalePageAfterATabSwitchIsIgnored()
{
    // The first answer for the participated tab is slow; by the time it
    // comes the tab has been left and shown again.
    auto participated = std::make_shared<std::atomic<int>>(0);
    m_world.server().setHandler(QLatin1String(CVoteTestWorld::ListPath),
                                [participated](const CTestHttpServer::Request &request) {
        // Type 2 is the launched tab; it answers with v200 and v201.
        const bool launched = request.formValue(QStringLiteral("type")) == QLatin1String("2");
        CTestHttpServer::Reply reply = CTestHttpServer::Reply::json(
            launched ? CVoteTestWorld::pageReply(200, 2, 2)
                     : CVoteTestWorld::pageReply(*participated == 0 ? 900 : 100, 3, 3));
        // The post increment delays only the first participated answer, whose ids start at 900.
        if (!launched && (*participated)++ == 0)
            reply.delayMs = 400;
        return reply;
    });
    VoteWidget *window = openWindow();
    QVERIFY(m_world.server().waitForRequests(QLatin1String(CVoteTestWorld::ListPath), 1));
    window->showLaunchedVotes();
    QTRY_COMPARE(shownIds(window), (QStringList{ QStringLiteral("v200"), QStringLiteral("v201") }));
    window->showParticipatedVotes();
    // Waits for the delayed first answer too, so its v900 ids would already be shown if it were
    // not ignored.
    QTRY_VERIFY(requestsDone(window));
    QCOMPARE(shownIds(window),
             (QStringList{ QStringLiteral("v100"), QStringLiteral("v101"), QStringLiteral("v102") }));
    QCOMPARE(window->voteType(), int(VoteWidget::ParticipatedVotes));
    QCOMPARE(window->loadedCount(), 3);
}

void TstVoteWidget::failedLaterPageCanBeAskedAgain()
{
    auto answered = std::make_shared<std::atomic<int>>(0);
    m_world.server().setHandler(QLatin1String(CVoteTestWorld::ListPath),
                                [answered](const CTestHttpServer::Request &request) {
        const int page = request.formValue(QStringLiteral("pageNo")).toInt();
        // Page 2 fails the first time it is asked for.
        if (page == 2 && (*answered)++ == 0)
            return CTestHttpServer::Reply::json(R"({"code":7})");
        const int first = (page - 1) * 20 + 1;
        // Pages of 20 out of 30 votes: page 1 holds 1 to 20, page 2 holds 21 to 30, and qBound
        // keeps the count between 0 and 20.
        return CTestHttpServer::Reply::json(CVoteTestWorld::pageReply(first, qBound(0, 30 - first + 1, 20), 30));
    });
    VoteWidget *window = openWindow();
    QTRY_VERIFY(requestsDone(window) && !window->isLoading());
    QVERIFY(scrollToEnd(window));
    QTRY_VERIFY(requestsDone(window) && !window->isLoading());
    // After the failed page 2, the page number, the 20 cards and the list page stay as they were.
    QCOMPARE(window->pageNumber(), 1);
    QCOMPARE(window->voteListWidget()->cards().size(), 20);
    QCOMPARE(shownPage(window), int(VoteWidget::ListPage));
    // Back to the top first, so the next scroll to the end changes the value and asks again.
    scrollBar(window)->setValue(0);
    QVERIFY(scrollToEnd(window));
    QTRY_VERIFY(requestsDone(window) && window->voteListWidget()->cards().size() == 30);
    QCOMPARE(requestedPages(), (QList<int>{ 1, 2, 2 }));
    QVERIFY(window->isAllLoaded());
}

void TstVoteWidget::failedFirstPageOffersRetry()
{
    // The first list request gets a 500 and the second one succeeds.
    serveVotes(2)->failuresLeft = 1;
    VoteWidget *window = openWindow();
    QTRY_VERIFY(requestsDone(window) && !window->isLoading());
    QCOMPARE(shownPage(window), int(VoteWidget::ResultPage));
    auto *retry = window->findChild<QPushButton *>(QStringLiteral("retryBtn"));
    QVERIFY(!retry->isHidden());
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("resultTextLabel"))->text(), QObject::tr("loadFailedPlease"));
    retry->click();
    // The retry starts loading at once, before any answer.
    QVERIFY(window->isLoading());
    QTRY_VERIFY(requestsDone(window) && window->voteListWidget()->cards().size() == 2);
    QCOMPARE(shownPage(window), int(VoteWidget::ListPage));
    QCOMPARE(requestedPages(), (QList<int>{ 1, 1 }));
}

void TstVoteWidget::tabClickWhileLoadingKeepsTheShownTab()
{
    CTestHttpServer::Reply slow = CTestHttpServer::Reply::json(CVoteTestWorld::pageReply(1, 1, 1));
    // Every list answer is delayed by 300 ms, so the first load is still running at the click.
    slow.delayMs = 300;
    m_world.server().setReply(QLatin1String(CVoteTestWorld::ListPath), slow);
    VoteWidget *window = openWindow();
    auto *participated = window->findChild<QPushButton *>(QStringLiteral("myParticipatedVote"));
    auto *launched = window->findChild<QPushButton *>(QStringLiteral("myLaunchedVote"));
    QVERIFY(window->isLoading());
    // A tab click during loading is ignored: the checked tab, the vote type and the request count
    // stay the same.
    launched->click();
    QVERIFY(participated->isChecked());
    QVERIFY(!launched->isChecked());
    QCOMPARE(window->voteType(), int(VoteWidget::ParticipatedVotes));
    QTRY_VERIFY(requestsDone(window) && !window->isLoading());
    QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::ListPath)), 1);
}

void TstVoteWidget::tabClickOnTheShownTabLoadsNothing()
{
    serveVotes(1);
    VoteWidget *window = openWindow();
    QTRY_VERIFY(requestsDone(window) && !window->isLoading());
    auto *participated = window->findChild<QPushButton *>(QStringLiteral("myParticipatedVote"));
    // Clicking the tab already shown keeps it checked and sends nothing.
    participated->click();
    QVERIFY(participated->isChecked());
    QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::ListPath)), 1);
    window->findChild<QPushButton *>(QStringLiteral("myLaunchedVote"))->click();
    QTRY_VERIFY(requestsDone(window) && !window->isLoading());
    QVERIFY(!participated->isChecked());
    QCOMPARE(m_world.server().requests(QLatin1String(CVoteTestWorld::ListPath)).last().formValue(QStringLiteral("type")),
             QStringLiteral("2"));
}

void TstVoteWidget::closedWindowStartsAgainOnTheFirstTab()
{
    serveVotes(1);
    VoteWidget *window = openWindow();
    window->showLaunchedVotes();
    QTRY_VERIFY(requestsDone(window));
    window->close();
    // Closing destroys the instance, so openWindow builds a new one.
    QTRY_VERIFY(!VoteWidget::existingInstance());
    VoteWidget *again = openWindow();
    // The new window starts on the participated tab and asks for page 1 of type 1.
    QCOMPARE(again->voteType(), int(VoteWidget::ParticipatedVotes));
    QTRY_VERIFY(requestsDone(again));
    const auto requests = m_world.server().requests(QLatin1String(CVoteTestWorld::ListPath));
    QCOMPARE(requests.last().formValue(QStringLiteral("type")), QStringLiteral("1"));
    QCOMPARE(requests.last().formValue(QStringLiteral("pageNo")), QStringLiteral("1"));
}

void TstVoteWidget::failuresAreTold()
{
    serveVotes(2);
    VoteWidget *window = openWindow();
    QTRY_VERIFY(requestsDone(window) && window->voteListWidget()->cards().size() == 2);
    const auto noticeTexts = [] {
        QStringList texts;
        for (QWidget *widget : QApplication::topLevelWidgets()) {
            if (auto *notice = qobject_cast<NoticeWidget *>(widget); notice && notice->isVisible())
                texts << notice->noticeText();
        }
        return texts;
    };
    // A failed vote raises a notice with vote and fail joined.
    emit window->voteListWidget()->card(QStringLiteral("v1"))->signal_voteFailed(QStringLiteral("v1"));
    QCOMPARE(noticeTexts(), QStringList{ CVoteFigures::joined({ QObject::tr("vote"), QObject::tr("fail") }) });
    emit window->voteListWidget()->card(QStringLiteral("v2"))->signal_deleteVoteFailed(QStringLiteral("v2"));
    // contains rather than equality, because the first notice may still be visible.
    QVERIFY(noticeTexts().contains(CVoteFigures::joined({ QObject::tr("delete"), QObject::tr("fail") })));
    // A failed deletion keeps the card.
    QCOMPARE(window->voteListWidget()->cards().size(), 2);
}

ORVANE_TEST_MAIN(TstVoteWidget)
#include "tst_votewidget.moc"
