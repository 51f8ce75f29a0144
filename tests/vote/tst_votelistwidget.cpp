/*
 * Checks VoteListWidget, which holds one VoteInfoWidget card per vote id. Cards arrive through
 * addVotes and leave through a card's signal_deleteVote, slot_deleteVote or clearVotes. The
 * failure slots pass a failure on as a signal only for a listed id. The tests use the same start,
 * beginTest and endTest bracket as the other vote tests.
 */
#include "CTestRunner.h"
#include "CVoteTestWorld.h"
#include "VoteInfoWidget.h"
#include "VoteListWidget.h"

#include <QtTest>

// The column of vote cards: one card per vote id, deletions and failures
// passed on to the window.
class TstVoteListWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void deletingTheOnlyCard();
    void duplicateIdReplacesItsCard();
    void signalsForUnlistedIds();
    void showContentOfAListedVote();
    void clearingDeletesEveryCard();

private:
    // Renders each card as "id:title" in list order, so one comparison checks both order and
    // content.
    static QStringList ids(const VoteListWidget &list);
    CVoteTestWorld m_world;
};

void TstVoteListWidget::initTestCase()
{
    QVERIFY(m_world.start());
}

void TstVoteListWidget::init()
{
    m_world.beginTest();
}

void TstVoteListWidget::cleanup()
{
    m_world.endTest();
}

QStringList TstVoteListWidget::ids(const VoteListWidget &list)
{
    QStringList shown;
    for (VoteInfoWidget *card : list.cards())
        shown << card->voteInfo().voteId + QLatin1Char(':') + card->voteInfo().voteTitle;
    return shown;
}

void TstVoteListWidget::deletingTheOnlyCard()
{
    VoteListWidget list;
    list.addVotes({ CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other")) });
    QSignalSpy removed(&list, &VoteListWidget::signal_removeVoteSuccess);
    QSignalSpy empty(&list, &VoteListWidget::signal_removedAllVote);
    QList<int> order;
    // The lambdas record the order in which the two removal signals arrive.
    connect(&list, &VoteListWidget::signal_removeVoteSuccess, this, [&order] { order << 1; });
    connect(&list, &VoteListWidget::signal_removedAllVote, this, [&order] { order << 2; });
    // Emits the card's own signal, as the card would when the user deletes it.
    emit list.card(QStringLiteral("v1"))->signal_deleteVote(QStringLiteral("v1"));
    // When the last card goes, removeVoteSuccess comes first and removedAllVote second.
    QCOMPARE(order, (QList<int>{ 1, 2 }));
    QVERIFY(list.cards().isEmpty());
    // card() gives null once the id is no longer listed.
    QVERIFY(!list.card(QStringLiteral("v1")));
}

void TstVoteListWidget::duplicateIdReplacesItsCard()
{
    VoteListWidget list;
    VoteInfoData first = CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other"));
    VoteInfoData second = CVoteTestWorld::vote(QStringLiteral("v2"), 1, QStringLiteral("other"));
    list.addVotes({ first, second });
    first.voteTitle = QStringLiteral("newer");
    // Adding v1 again with a new title replaces its card rather than adding a second one.
    list.addVotes({ first });
    // Lets the event loop run, so the replaced card is gone before the cards are listed.
    QTest::qWait(0);
    // The newer card stands where the older one stood; none is left over.
    QCOMPARE(ids(list), (QStringList{ QStringLiteral("v1:newer"), QStringLiteral("v2:Lunch") }));
    emit list.card(QStringLiteral("v1"))->signal_deleteVote(QStringLiteral("v1"));
    QTest::qWait(0);
    QCOMPARE(ids(list), QStringList{ QStringLiteral("v2:Lunch") });
}

void TstVoteListWidget::signalsForUnlistedIds()
{
    VoteListWidget list;
    list.addVotes({ CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other")) });
    QSignalSpy removed(&list, &VoteListWidget::signal_removeVoteSuccess);
    QSignalSpy empty(&list, &VoteListWidget::signal_removedAllVote);
    QSignalSpy deleteFailed(&list, &VoteListWidget::signal_removeVoteFailed);
    QSignalSpy voteFailed(&list, &VoteListWidget::signal_voteFailed);
    // Unknown ids must not trigger any of the four signals.
    list.slot_deleteVote(QStringLiteral("nope"));
    list.slot_deleteVoteFailed(QStringLiteral("nope"));
    list.slot_voteFailed(QStringLiteral("nope"));
    QCOMPARE(removed.count() + empty.count() + deleteFailed.count() + voteFailed.count(), 0);
    // For a listed id, each failure slot emits its signal once.
    list.slot_deleteVoteFailed(QStringLiteral("v1"));
    list.slot_voteFailed(QStringLiteral("v1"));
    QCOMPARE(deleteFailed.count(), 1);
    QCOMPARE(voteFailed.count(), 1);
    // An empty list still says so for a deletion it did not list.
    list.clearVotes();
    list.slot_deleteVote(QStringLiteral("nope"));
    // After clearing, deleting an unlisted id emits removedAllVote but not removeVoteSuccess.
    QCOMPARE(removed.count(), 0);
    QCOMPARE(empty.count(), 1);
}

void TstVoteListWidget::showContentOfAListedVote()
{
    VoteListWidget list;
    list.addVotes({ CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other")) });
    // An unlisted id leaves the listed card collapsed.
    list.showVoteContent(QStringLiteral("nope"));
    QVERIFY(!list.card(QStringLiteral("v1"))->isExpanded());
    list.showVoteContent(QStringLiteral("v1"));
    QVERIFY(list.card(QStringLiteral("v1"))->isExpanded());
}

void TstVoteListWidget::clearingDeletesEveryCard()
{
    VoteListWidget list;
    list.addVotes({ CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other")),
                    CVoteTestWorld::vote(QStringLiteral("v2"), 1, QStringLiteral("other")) });
    // The QPointer becomes null when the card object is destroyed, so this shows clearVotes
    // deletes the cards rather than hiding them.
    QPointer<VoteInfoWidget> card = list.card(QStringLiteral("v1"));
    list.clearVotes();
    QVERIFY(!card);
    QVERIFY(list.cards().isEmpty());
}

ORVANE_TEST_MAIN(TstVoteListWidget)
#include "tst_votelistwidget.moc"
