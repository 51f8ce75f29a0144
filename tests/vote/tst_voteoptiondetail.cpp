/*
 * Tests VoteOptionDetail, the panel listing the voters of one option in a grid model three cells
 * wide. setVoteUsers fills the first 15 voters and switches to the detail or fail page. Scrolling
 * the table to its very end adds the next 15, and isAllLoaded turns true once a scroll adds fewer
 * than 15. Voters who are neither the user nor a friend queue for card requests sent one per timer
 * tick, and head pictures arrive by signal. Each test parents a fresh panel to a shown host widget
 * that cleanup destroys, so no panel outlives its test.
 */
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CTestFiles.h"
#include "CTestRunner.h"
#include "CVoteTestWorld.h"
#include "CommonFun.h"
#include "FriendData.h"
#include "HttpVote.h"
#include "MainSignalSender.h"
#include "TableViewDelegate.h"
#include "VoteOptionDetail.h"

#include <QDateTime>
#include <QScrollBar>
#include <QStandardItemModel>
#include <QTableView>
#include <QtTest>

#include <memory>

// The voters of one option: 15 a page as the list is scrolled, the time of
// each vote, head pictures and the card requests for the missing ones.
class TstVoteOptionDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void pages_data();
    void pages();
    void timeText_data();
    void timeText();
    void yearRuleOnEveryPage();
    void newReplyStartsAfresh();
    void cardRequestsOneAtATime();
    void headPictureArrives();
    void clickOpensTheVotersCard();
    void failedLoadOffersRetry();

private:
    VoteOptionDetail *panel();
    static QList<VoteOptionSelectInfo> voters(int count, const QString &prefix = QStringLiteral("u"),
                                              qint64 subTime = QDateTime::currentMSecsSinceEpoch());
    static bool scrollToEnd(VoteOptionDetail *panel);
    static int cells(VoteOptionDetail *panel);

    CVoteTestWorld m_world;
    // Parent of the panels; resetting it in cleanup deletes every panel a test made.
    std::unique_ptr<QWidget> m_host;
};

void TstVoteOptionDetail::initTestCase()
{
    QVERIFY(m_world.start());
}

void TstVoteOptionDetail::init()
{
    m_world.beginTest();
    CBusRecorder::installEach({ BusGuids::contacts, BusGuids::pellitview });
    m_host = std::make_unique<QWidget>();
    // Shown at a fixed size so the table gets real geometry and its scroll bar a range.
    m_host->resize(600, 480);
    m_host->show();
}

void TstVoteOptionDetail::cleanup()
{
    m_host.reset();
    CBusRecorder::reset();
    m_world.endTest();
}

VoteOptionDetail *TstVoteOptionDetail::panel()
{
    // Each call makes a new panel on the host for option o1 of vote v1.
    auto *shown = new VoteOptionDetail(m_host.get());
    VoteOptionData option;
    option.optionId = QStringLiteral("o1");
    option.title = QStringLiteral("Noodles");
    option.selectNum = 7;
    shown->setOptionData(QStringLiteral("v1"), option, false);
    shown->show();
    return shown;
}

// Ids run prefix1 to prefixN from 1, so voters(2) gives u1 and u2; the default time is read anew
// on each call.
QList<VoteOptionSelectInfo> TstVoteOptionDetail::voters(int count, const QString &prefix, qint64 subTime)
{
    QList<VoteOptionSelectInfo> list;
    for (int i = 1; i <= count; ++i) {
        VoteOptionSelectInfo voter;
        voter.userId = prefix + QString::number(i);
        voter.userName = QStringLiteral("Voter %1").arg(i);
        voter.subTime = subTime;
        list << voter;
    }
    return list;
}

bool TstVoteOptionDetail::scrollToEnd(VoteOptionDetail *shown)
{
    QScrollBar *bar = shown->tableView()->verticalScrollBar();
    // The range follows the rows once the grid is laid out again.
    if (!QTest::qWaitFor([bar] { return bar->maximum() > bar->value(); }))
        return false;
    bar->setValue(bar->maximum());
    return true;
}

int TstVoteOptionDetail::cells(VoteOptionDetail *shown)
{
    // Counts only cells holding an item, so a last row with one voter adds 1, not 3.
    int count = 0;
    QStandardItemModel *model = shown->model();
    for (int row = 0; row < model->rowCount(); ++row) {
        for (int column = 0; column < model->columnCount(); ++column)
            count += model->item(row, column) ? 1 : 0;
    }
    return count;
}

void TstVoteOptionDetail::pages_data()
{
    QTest::addColumn<int>("count");
    QTest::addColumn<QList<int>>("cellsAfterScrolls");
    QTest::addColumn<bool>("allLoaded");
    // A single voter fills less than a page, but isAllLoaded stays false because no scroll has
    // run.
    QTest::newRow("1 voter") << 1 << QList<int>{ 1 } << false;
    QTest::newRow("15 voters") << 15 << QList<int>{ 15, 15 } << true;
    // 16 voters show 15 cells, then one more after scrolling; at three per row the 16th voter,
    // index 15, lands at row 5, column 0.
    QTest::newRow("16 voters") << 16 << QList<int>{ 15, 16 } << true;
    // 30 voters need a third scroll, which adds nothing and only then sets the all-loaded flag.
    QTest::newRow("30 voters") << 30 << QList<int>{ 15, 30, 30 } << true;
}

void TstVoteOptionDetail::pages()
{
    QFETCH(int, count);
    QFETCH(QList<int>, cellsAfterScrolls);
    QFETCH(bool, allLoaded);
    VoteOptionDetail *shown = panel();
    shown->setVoteUsers(true, voters(count));
    QCOMPARE(shown->shownPage(), int(VoteOptionDetail::DetailPage));
    QCOMPARE(cells(shown), cellsAfterScrolls.first());
    for (int i = 1; i < cellsAfterScrolls.size(); ++i) {
        QVERIFY2(scrollToEnd(shown), "the grid never became long enough to scroll");
        QCOMPARE(cells(shown), cellsAfterScrolls.at(i));
        // The second page of 30 was full, so more may remain after the first scroll.
        if (i == 1 && count == 30)
            QVERIFY(!shown->isAllLoaded());
    }
    QCOMPARE(shown->isAllLoaded(), allLoaded);
    if (count == 16) {
        QStandardItem *last = shown->model()->item(5, 0);
        QVERIFY(last);
        QCOMPARE(last->data(TableViewDelegate::UserIdRole).toString(), QStringLiteral("u16"));
    }
    // A scroll that stops short of the end writes nothing.
    const int before = cells(shown);
    QScrollBar *bar = shown->tableView()->verticalScrollBar();
    // The guard skips the move when the range is too small to stop one short of its end.
    if (bar->maximum() > 1)
        bar->setValue(bar->maximum() - 1);
    QCOMPARE(cells(shown), before);
}

void TstVoteOptionDetail::timeText_data()
{
    QTest::addColumn<QDateTime>("time");
    QTest::addColumn<QString>("text");
    const QDate today(2026, 6, 10);
    // A time in the reference day's year prints as month-day hour:minute; one from an earlier year
    // puts the year in front.
    QTest::newRow("this year") << QDateTime(QDate(2026, 5, 12), QTime(9, 3)) << "05-12 09:03";
    QTest::newRow("an earlier year") << QDateTime(QDate(2017, 12, 30), QTime(18, 20)) << "2017-12-30 18:20";
}

void TstVoteOptionDetail::timeText()
{
    QFETCH(QDateTime, time);
    QFETCH(QString, text);
    // The reference day is passed in, so the year rule does not depend on the clock.
    QCOMPARE(VoteOptionDetail::timeText(time.toMSecsSinceEpoch(), QDate(2026, 6, 10)), text);
}

void TstVoteOptionDetail::yearRuleOnEveryPage()
{
    const qint64 longAgo = QDateTime(QDate(2017, 12, 30), QTime(18, 20)).toMSecsSinceEpoch();
    VoteOptionDetail *shown = panel();
    shown->setVoteUsers(true, voters(16, QStringLiteral("u"), longAgo));
    QCOMPARE(shown->model()->item(0, 0)->data(TableViewDelegate::TimeTextRole).toString(),
             QStringLiteral("2017-12-30 18:20"));
    // The 16th voter arrives with the second page and still gets the full date, so the year rule
    // holds on later pages.
    QVERIFY(scrollToEnd(shown));
    QCOMPARE(shown->model()->item(5, 0)->data(TableViewDelegate::TimeTextRole).toString(),
             QStringLiteral("2017-12-30 18:20"));
}

void TstVoteOptionDetail::newReplyStartsAfresh()
{
    VoteOptionDetail *shown = panel();
    // The 30 old voters are loaded in full by two scrolls before the new reply.
    shown->setVoteUsers(true, voters(30, QStringLiteral("old")));
    QVERIFY(scrollToEnd(shown));
    QVERIFY(scrollToEnd(shown));
    QVERIFY(shown->isAllLoaded());
    // A new reply drops everything: 2 voters fill one row, the page goes back to 1 and the
    // all-loaded flag clears.
    shown->setVoteUsers(true, voters(2, QStringLiteral("new")));
    QCOMPARE(cells(shown), 2);
    QCOMPARE(shown->model()->rowCount(), 1);
    QVERIFY(!shown->isAllLoaded());
    QCOMPARE(shown->currentPage(), 1);
    // A head update for a voter from the old reply leaves the new cells alone.
    shown->slot_UpdateFrdHead(QStringLiteral("old1"), QStringLiteral("/somewhere.png"));
    QCOMPARE(shown->model()->item(0, 0)->data(TableViewDelegate::UserIdRole).toString(), QStringLiteral("new1"));
    // An empty list empties the grid too.
    shown->setVoteUsers(true, {});
    QCOMPARE(cells(shown), 0);
}

void TstVoteOptionDetail::cardRequestsOneAtATime()
{
    FriendData colleague(QStringLiteral("friend1"));
    colleague.setIsMyFriend(true);
    CommonFun::setFriendMap({ { colleague.getJid(), colleague } });
    QList<VoteOptionSelectInfo> list = voters(5, QStringLiteral("stranger"));
    VoteOptionSelectInfo me;
    me.userId = QLatin1String(CVoteTestWorld::MyJid);
    VoteOptionSelectInfo known;
    known.userId = QStringLiteral("friend1");
    list << me << known;
    VoteOptionDetail *shown = panel();
    shown->setVoteUsers(true, list);
    // Neither the user nor a friend is asked for.
    QCOMPARE(shown->waitingCards().size(), 5);
    QVERIFY(shown->isCardTimerActive());
    QCOMPARE(shown->cardTimerInterval(), int(VoteOptionDetail::CardRequestIntervalMs));
    // One card per tick, one id per request.
    for (int tick = 1; tick <= 5; ++tick) {
        // Ticks are driven by hand; each request names the next waiting voter in list order,
        // followed by a one-item list and true.
        shown->slot_getVcard();
        CBusRecorder::deliverPosted();
        const QVector<RecordedEvent> requests = CBusRecorder::events(4159);
        QCOMPARE(requests.size(), tick);
        CEventPayload::Reader reader(requests.last().payload);
        QCOMPARE(reader.read<QStringList>(), QStringList{ QStringLiteral("stranger%1").arg(tick) });
        QCOMPARE(reader.read<QStringList>().size(), 1);
        QCOMPARE(reader.read<bool>(), true);
    }
    QVERIFY(shown->isCardTimerActive());
    // The tick after the queue empties stops the timer.
    shown->slot_getVcard();
    QVERIFY(!shown->isCardTimerActive());
    // The same voters again: nobody is asked for twice.
    shown->setVoteUsers(true, list);
    // Voters already asked for are remembered across replies, so nothing queues, the timer stays
    // off and the request count stays at 5.
    QVERIFY(shown->waitingCards().isEmpty());
    QVERIFY(!shown->isCardTimerActive());
    QCOMPARE(CBusRecorder::events(4159).size(), 5);
}

void TstVoteOptionDetail::headPictureArrives()
{
    VoteOptionDetail *shown = panel();
    shown->setVoteUsers(true, voters(2));
    // A voter without a picture gets the default head from the resources folder.
    const QString defaultHead = shown->model()->item(0, 0)->data(TableViewDelegate::HeadPathRole).toString();
    QVERIFY(defaultHead.endsWith(QLatin1String("/Resources/images/FriendDetail/defaultHead.png")));
    // The head signal for u2 changes only u2's cell at row 0, column 1.
    emit MainSignalSender::instance()->signal_UpdateFrdHead(QStringLiteral("u2"), QStringLiteral("/heads/u2.png"));
    QCOMPARE(shown->model()->item(0, 1)->data(TableViewDelegate::HeadPathRole).toString(),
             QStringLiteral("/heads/u2.png"));
    QCOMPARE(shown->model()->item(0, 0)->data(TableViewDelegate::HeadPathRole).toString(), defaultHead);
}

void TstVoteOptionDetail::clickOpensTheVotersCard()
{
    VoteOptionDetail *shown = panel();
    shown->setVoteUsers(true, voters(2));
    shown->slot_showVcard(shown->model()->index(0, 1));
    // With two voters, index (3, 2) holds no item, so only the first click sends a card event, and
    // it carries u2.
    shown->slot_showVcard(shown->model()->index(3, 2));
    const QVector<RecordedEvent> cards = CBusRecorder::events(4278);
    QCOMPARE(cards.size(), 1);
    QCOMPARE(CEventPayload::Reader(cards.first().payload).read<QString>(), QStringLiteral("u2"));
}

void TstVoteOptionDetail::failedLoadOffersRetry()
{
    m_world.server().setReply(QLatin1String(CVoteTestWorld::VotersPath),
                              CTestHttpServer::Reply::json(R"({"code":0,"result":[{"userId":"u1","userName":"Ann"}]})"));
    VoteOptionDetail *shown = panel();
    // A failed load shows the fail page; slot_retry then asks the test server again for this
    // option's voters.
    shown->setVoteUsers(false, {});
    QCOMPARE(shown->shownPage(), int(VoteOptionDetail::FailPage));
    shown->slot_retry();
    // The request's HttpVote child goes away once the reply is handled, and the panel then shows
    // the one returned voter.
    QTRY_VERIFY(shown->findChildren<HttpVote *>().isEmpty());
    QCOMPARE(shown->shownPage(), int(VoteOptionDetail::DetailPage));
    QCOMPARE(cells(shown), 1);
    const auto requests = m_world.server().requests(QLatin1String(CVoteTestWorld::VotersPath));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().formValue(QStringLiteral("optionId")), QStringLiteral("o1"));
}

ORVANE_TEST_MAIN(TstVoteOptionDetail)
#include "tst_voteoptiondetail.moc"
