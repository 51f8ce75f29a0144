/*
 * Tests the one vote window that VoteDetailWidget::getInstance hands out: the page it shows for a
 * live or a deleted vote, the notices raised over its card, its mask, a new window after closing,
 * and dragging. Every test reaches the same window through getInstance, so cleanup closes it
 * through existingInstance and closes every NoticeWidget, and each test starts from an empty
 * window. The CVoteTestWorld is started once and reset around each test by beginTest and endTest.
 * Notices are read from the application's top-level NoticeWidgets, not from the window's children.
 */
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CVoteFigures.h"
#include "CVoteTestWorld.h"
#include "NoticeWidget.h"
#include "VoteDetailWidget.h"
#include "VoteInfoWidget.h"

#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QtTest>

// One vote in a window of its own: its card, its deleted page, the mask
// and the notices.
class TstVoteDetailWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newWindowHoldsNoVote();
    void voteShowsAnOpenCard();
    void deletedVotePage();
    void deletionKeepsTheTitleAndTells();
    void failuresAreToldOverTheCard();
    void maskIsMadeOnce();
    void closingBuildsAFreshWindow();
    void anotherVoteAfterADeletedOneGetsANewCard();
    void draggingMovesTheWindow();

private:
    static QStringList notices();
    // Started once in initTestCase and reset around each test by beginTest and endTest, so server
    // replies set by one test do not reach the next.
    CVoteTestWorld m_world;
};

void TstVoteDetailWidget::initTestCase()
{
    // A failure here fails initTestCase, and QtTest then runs none of the tests that depend on the
    // world.
    QVERIFY(m_world.start());
}

void TstVoteDetailWidget::init()
{
    m_world.beginTest();
}

void TstVoteDetailWidget::cleanup()
{
    // Checked first because a test may have closed the window itself; closingBuildsAFreshWindow
    // shows existingInstance is null after the window is closed and destroyed.
    if (VoteDetailWidget::existingInstance())
        VoteDetailWidget::existingInstance()->close();
    // Notices are top-level windows of their own, so closing the detail window does not close
    // them; left open, they would show up in the next test's notices().
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<NoticeWidget *>(widget))
            widget->close();
    }
    // Lets the close events and deferred deletions run before the world ends the test.
    QTest::qWait(0);
    m_world.endTest();
}

QStringList TstVoteDetailWidget::notices()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Only visible notices are counted, so notices that are closed but not yet destroyed are
        // not returned; the order is that of topLevelWidgets.
        if (auto *notice = qobject_cast<NoticeWidget *>(widget); notice && notice->isVisible())
            texts << notice->noticeText();
    }
    return texts;
}

void TstVoteDetailWidget::newWindowHoldsNoVote()
{
    // Before any vote is set the window has an empty id and is not yet shown.
    QCOMPARE(VoteDetailWidget::getInstance()->getVoteId(), QString());
    QVERIFY(!VoteDetailWidget::getInstance()->isVisible());
}

void TstVoteDetailWidget::voteShowsAnOpenCard()
{
    VoteDetailWidget *window = VoteDetailWidget::getInstance();
    window->setVoteInfo(CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other")));
    window->showAndActivate();
    QCOMPARE(window->getVoteId(), QStringLiteral("v1"));
    QCOMPARE(window->currentPage(), int(VoteDetailWidget::InfoPage));
    QVERIFY(window->voteCard()->isExpanded());
    QWidget *title = window->voteCard()->findChild<QWidget *>(QStringLiteral("titleWidget"));
    // A left click on the title folds a card elsewhere; in this window the card must still be
    // expanded after it.
    QTest::mouseClick(title, Qt::LeftButton);
    QVERIFY(window->voteCard()->isExpanded());
    QVERIFY(keepTestShot(window, QStringLiteral("vote-detail")));
}

void TstVoteDetailWidget::deletedVotePage()
{
    VoteDetailWidget *window = VoteDetailWidget::getInstance();
    // No VoteInfoData is needed: the id and title alone put the window on its deleted page.
    window->showDeletedVote(QStringLiteral("v9"), QStringLiteral("Lunch"));
    QCOMPARE(window->currentPage(), int(VoteDetailWidget::DeletePage));
    QCOMPARE(window->deletedTitle(), QStringLiteral("Lunch"));
    QCOMPARE(window->getVoteId(), QStringLiteral("v9"));
    auto *badge = window->findChild<QLabel *>(QStringLiteral("statusLabel"));
    // The status badge must hold a picture, not only text.
    QVERIFY(!badge->pixmap(Qt::ReturnByValue).isNull());
}

void TstVoteDetailWidget::deletionKeepsTheTitleAndTells()
{
    VoteDetailWidget *window = VoteDetailWidget::getInstance();
    // Launched by MyJid, so the card belongs to the user; the title is set to check that it is
    // kept on the deleted page.
    VoteInfoData vote = CVoteTestWorld::vote(QStringLiteral("v1"), 1, QLatin1String(CVoteTestWorld::MyJid));
    vote.voteTitle = QStringLiteral("Dinner");
    window->setVoteInfo(vote);
    window->showAndActivate();
    // The card's signal is emitted directly, so no request reaches the server; the window must
    // still switch to the deleted page, keep the title, stay open and show exactly one success
    // notice.
    emit window->voteCard()->signal_deleteVote(QStringLiteral("v1"));
    QCOMPARE(window->currentPage(), int(VoteDetailWidget::DeletePage));
    QCOMPARE(window->deletedTitle(), QStringLiteral("Dinner"));
    QVERIFY(window->isVisible());
    QCOMPARE(notices(), QStringList{ QObject::tr("deleteSuccess") });
}

void TstVoteDetailWidget::failuresAreToldOverTheCard()
{
    VoteDetailWidget *window = VoteDetailWidget::getInstance();
    window->setVoteInfo(CVoteTestWorld::vote(QStringLiteral("v1"), 1, QLatin1String(CVoteTestWorld::MyJid)));
    window->showAndActivate();
    // Neither failure changes the page. Each one raises its own joined notice, so both texts must
    // be among those shown.
    emit window->voteCard()->signal_deleteVoteFailed(QStringLiteral("v1"));
    emit window->voteCard()->signal_voteFailed(QStringLiteral("v1"));
    QCOMPARE(window->currentPage(), int(VoteDetailWidget::InfoPage));
    const QStringList shown = notices();
    QVERIFY(shown.contains(CVoteFigures::joined({ QObject::tr("delete"), QObject::tr("fail") })));
    QVERIFY(shown.contains(CVoteFigures::joined({ QObject::tr("vote"), QObject::tr("fail") })));
}

void TstVoteDetailWidget::maskIsMadeOnce()
{
    VoteDetailWidget *window = VoteDetailWidget::getInstance();
    // Closing the mask before any mask exists must not create one.
    window->slot_closeMask();
    QVERIFY(!window->maskWidget());
    window->showAndActivate();
    window->showMask();
    // A QPointer becomes null if the mask is destroyed, so the comparison below proves the second
    // showMask reuses the same widget and does not build a new one at the same address.
    QPointer<QWidget> mask = window->maskWidget();
    QVERIFY(mask && mask->isVisible());
    window->slot_closeMask();
    QVERIFY(!mask->isVisible());
    window->showMask();
    QCOMPARE(window->maskWidget(), mask.data());
    QVERIFY(mask->isVisible());
}

void TstVoteDetailWidget::closingBuildsAFreshWindow()
{
    VoteDetailWidget *window = VoteDetailWidget::getInstance();
    window->setVoteInfo(CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other")));
    window->showAndActivate();
    // Closing destroys the window later, so QTRY_VERIFY waits for the QPointer to go null;
    // getInstance must then build a new window with no vote.
    QPointer<VoteDetailWidget> closed = window;
    window->close();
    QTRY_VERIFY(!closed);
    QVERIFY(!VoteDetailWidget::existingInstance());
    QCOMPARE(VoteDetailWidget::getInstance()->getVoteId(), QString());
}

void TstVoteDetailWidget::anotherVoteAfterADeletedOneGetsANewCard()
{
    VoteDetailWidget *window = VoteDetailWidget::getInstance();
    window->setVoteInfo(CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other")));
    // The card itself is put into the deleted state, in which it refuses other votes; the window's
    // setVoteInfo must replace the card, as the new id, the cleared state and the expanded card
    // show.
    window->voteCard()->showDeletedState(QStringLiteral("v1"), QStringLiteral("gone"));
    QVERIFY(window->voteCard()->isDeleted());
    window->setVoteInfo(CVoteTestWorld::vote(QStringLiteral("v2"), 1, QStringLiteral("other")));
    QVERIFY(!window->voteCard()->isDeleted());
    QCOMPARE(window->voteCard()->voteInfo().voteId, QStringLiteral("v2"));
    QVERIFY(window->voteCard()->isExpanded());
    // The new card reports to the window as the first did.
    emit window->voteCard()->signal_deleteVote(QStringLiteral("v2"));
    QCOMPARE(window->currentPage(), int(VoteDetailWidget::DeletePage));
}

void TstVoteDetailWidget::draggingMovesTheWindow()
{
    VoteDetailWidget *window = VoteDetailWidget::getInstance();
    window->move(100, 100);
    window->showAndActivate();
    // Positions are read only after the window is exposed, so the start point matches where the
    // window really stands.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    const QPoint start = window->pos();
    // A move with no button held must not move the window.
    QMouseEvent move(QEvent::MouseMove, QPoint(10, 10), window->mapToGlobal(QPoint(60, 60)), Qt::NoButton,
                     Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(window, &move);
    QCOMPARE(window->pos(), start);
    // Press at (10, 10), then move to (30, 25): the cursor travels (20, 15) in global coordinates,
    // so the window must end at its start plus (20, 15).
    const QPoint grab = window->mapToGlobal(QPoint(10, 10));
    QMouseEvent press(QEvent::MouseButtonPress, QPoint(10, 10), grab, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(window, &press);
    QMouseEvent drag(QEvent::MouseMove, QPoint(30, 25), grab + QPoint(20, 15), Qt::NoButton, Qt::LeftButton,
                     Qt::NoModifier);
    QApplication::sendEvent(window, &drag);
    QTRY_COMPARE(window->pos(), start + QPoint(20, 15));
    QMouseEvent release(QEvent::MouseButtonRelease, QPoint(30, 25), grab + QPoint(20, 15), Qt::LeftButton,
                        Qt::NoButton, Qt::NoModifier);
    // The release ends the press sent above.
    QApplication::sendEvent(window, &release);
}

ORVANE_TEST_MAIN(TstVoteDetailWidget)
#include "tst_votedetailwidget.moc"
