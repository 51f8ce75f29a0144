/*
 * Drives VoteItemListWidget through its slots and mouse events, then checks what it emits on
 * signal_optionSelected and how it lays out its rows and tiles. Each test builds a vote with
 * CVoteTestWorld::vote, hands it over with setVoteInfo, and reads the result back through
 * textRows, pictureTiles and gridLayout. initTestCase starts the shared test world once, and init
 * and cleanup wrap every test in beginTest and endTest. Spies are made after setVoteInfo, so
 * anything emitted during setup is not counted.
 */
#include "CTestRunner.h"
#include "CVoteTestWorld.h"
#include "VoteConstants.h"
#include "VoteItemListWidget.h"
#include "VoteMsgItemWidget.h"
#include "ProWidget.h"
#include "VotePicItemWidget.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QtTest>

// The option grid: rows or tiles, single and multiple choice with a most,
// and the results after a cast.
class TstVoteItemListWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void singleChoiceMovesAndUnchecks();
    void multipleChoiceKeepsItsMost();
    void gridThatCannotChooseIgnoresClicks();
    void sevenPicturesMakeThreeRows();
    void votedPictureVoteShowsRows();
    void castSwitchesToResults_data();
    void castSwitchesToResults();
    void whoMaySeeTheVoters_data();
    void whoMaySeeTheVoters();
    void doubleClickOnATileChoosesOnce();

private:
    // Gives the first argument of the latest emission as a list, or an empty list when nothing was
    // emitted.
    static QStringList lastChoice(const QSignalSpy &spy);
    CVoteTestWorld m_world;
};

void TstVoteItemListWidget::initTestCase()
{
    QVERIFY(m_world.start());
}

void TstVoteItemListWidget::init()
{
    m_world.beginTest();
}

void TstVoteItemListWidget::cleanup()
{
    m_world.endTest();
}

QStringList TstVoteItemListWidget::lastChoice(const QSignalSpy &spy)
{
    // An emitted empty choice and no emission both give an empty list, so the tests also check the
    // spy's count.
    return spy.isEmpty() ? QStringList() : spy.last().first().toStringList();
}

void TstVoteItemListWidget::singleChoiceMovesAndUnchecks()
{
    VoteItemListWidget grid;
    // Status 1, launcher "other", a most of one, and three options in row order a, b, c.
    grid.setVoteInfo(CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other"), 1,
                                          { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }),
                     true, false);
    QSignalSpy chosen(&grid, &VoteItemListWidget::signal_optionSelected);
    grid.slot_OptionSelect(QStringLiteral("b"));
    QCOMPARE(lastChoice(chosen), QStringList{ QStringLiteral("b") });
    grid.slot_OptionSelect(QStringLiteral("c"));
    QCOMPARE(lastChoice(chosen), QStringList{ QStringLiteral("c") });
    // In single choice, picking c clears b, so only one row is checked at a time.
    QVERIFY(!grid.textRows().at(1)->isChecked());
    QVERIFY(grid.textRows().at(2)->isChecked());
    // Picking the checked option again unchecks it and emits an empty list as the third emission.
    grid.slot_OptionSelect(QStringLiteral("c"));
    QCOMPARE(chosen.count(), 3);
    QCOMPARE(lastChoice(chosen), QStringList());
    // An id that is not among the options emits nothing.
    grid.slot_OptionSelect(QStringLiteral("unknown"));
    QCOMPARE(chosen.count(), 3);
}

void TstVoteItemListWidget::multipleChoiceKeepsItsMost()
{
    VoteItemListWidget grid;
    // Rows in this order; the ids sort the other way.
    grid.setVoteInfo(CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other"), 2,
                                          { QStringLiteral("z"), QStringLiteral("m"), QStringLiteral("a") }),
                     true, false);
    QSignalSpy chosen(&grid, &VoteItemListWidget::signal_optionSelected);
    grid.slot_OptionSelect(QStringLiteral("z"));
    grid.slot_OptionSelect(QStringLiteral("a"));
    // The emitted list is ordered by id (a before z), not by row order (z, m, a).
    QCOMPARE(lastChoice(chosen), (QStringList{ QStringLiteral("a"), QStringLiteral("z") }));
    // The most is reached: the third click changes nothing and says so.
    grid.slot_OptionSelect(QStringLiteral("m"));
    QCOMPARE(chosen.count(), 3);
    QCOMPARE(lastChoice(chosen), (QStringList{ QStringLiteral("a"), QStringLiteral("z") }));
    // Row 1 is "m", which stayed unchecked because the most of two was already reached.
    QVERIFY(!grid.textRows().at(1)->isChecked());
    // Unchecking z frees a place, so m is then accepted and the list becomes a, m.
    grid.slot_OptionSelect(QStringLiteral("z"));
    grid.slot_OptionSelect(QStringLiteral("m"));
    QCOMPARE(lastChoice(chosen), (QStringList{ QStringLiteral("a"), QStringLiteral("m") }));
}

void TstVoteItemListWidget::gridThatCannotChooseIgnoresClicks()
{
    VoteItemListWidget grid;
    // With no option ids given, the vote carries two options, the first being "o1", as the row
    // counts in the other tests show.
    grid.setVoteInfo(CVoteTestWorld::vote(QStringLiteral("v1"), 2, QStringLiteral("other")), false, true);
    QSignalSpy chosen(&grid, &VoteItemListWidget::signal_optionSelected);
    grid.slot_OptionSelect(QStringLiteral("o1"));
    QCOMPARE(chosen.count(), 0);
    // The row stays unchecked as well as silent.
    QVERIFY(!grid.textRows().first()->isChecked());
}

void TstVoteItemListWidget::sevenPicturesMakeThreeRows()
{
    QStringList ids;
    // Builds the ids p1 to p7.
    for (int i = 1; i <= 7; ++i)
        ids << QStringLiteral("p%1").arg(i);
    VoteInfoData vote = CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other"), 1, ids);
    // Switching the sub type turns the options into picture tiles instead of text rows.
    vote.voteSubType = VoteConstants::PictureOptions;
    VoteItemListWidget grid;
    grid.setVoteInfo(vote, true, false);
    QCOMPARE(grid.pictureTiles().size(), 7);
    QVERIFY(grid.textRows().isEmpty());
    QGridLayout *layout = grid.gridLayout();
    QList<QPoint> cells;
    // Records each layout item's cell as (column, row).
    for (int i = 0; i < layout->count(); ++i) {
        int row = 0, column = 0, rowSpan = 0, columnSpan = 0;
        layout->getItemPosition(i, &row, &column, &rowSpan, &columnSpan);
        cells << QPoint(column, row);
    }
    // Tiles fill three to a row: 7 = 3 + 3 + 1, so the seventh lands at column 0 of row 2.
    QCOMPARE(cells, (QList<QPoint>{ { 0, 0 }, { 1, 0 }, { 2, 0 }, { 0, 1 }, { 1, 1 }, { 2, 1 }, { 0, 2 } }));
}

void TstVoteItemListWidget::votedPictureVoteShowsRows()
{
    VoteInfoData vote = CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other"));
    vote.voteSubType = VoteConstants::PictureOptions;
    // The user has already voted, and setVoteInfo gets false, true, so the grid shows results.
    vote.userSubStatus = true;
    VoteItemListWidget grid;
    grid.setVoteInfo(vote, false, true);
    // A picture vote shown as results uses text rows, one per option, and no tiles.
    QCOMPARE(grid.textRows().size(), 2);
    QVERIFY(grid.pictureTiles().isEmpty());
}

void TstVoteItemListWidget::castSwitchesToResults_data()
{
    QTest::addColumn<int>("subType");
    QTest::newRow("text options are updated in place") << int(VoteConstants::TextOptions);
    QTest::newRow("picture tiles become rows") << int(VoteConstants::PictureOptions);
}

void TstVoteItemListWidget::castSwitchesToResults()
{
    QFETCH(int, subType);
    VoteInfoData vote = CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other"));
    vote.voteSubType = qint8(subType);
    VoteItemListWidget grid;
    grid.setVoteInfo(vote, true, false);
    // Kept so the text case can check the same row objects survive the update.
    QList<VoteMsgItemWidget *> before = grid.textRows();
    QList<VoteOptionData> results = vote.sublist;
    results[0].selectNum = 1;
    results[0].totalPercentage = QStringLiteral("100");
    // The first option now has one selection and "100" as its percentage.
    grid.updateOptionList(results, 1, true, QStringLiteral("v1"), QStringLiteral("Lunch"));
    // Spins the event loop once, so any work the update posted has run before widgets are counted.
    QTest::qWait(0);
    QCOMPARE(grid.pictureTiles().size(), 0);
    const QList<VoteMsgItemWidget *> rows = grid.textRows();
    QCOMPARE(rows.size(), 2);
    // Text rows are updated in place; picture tiles are replaced by new rows, so only this case
    // compares pointers.
    if (subType == VoteConstants::TextOptions)
        QCOMPARE(rows, before);
    // selectNum 1, the count 1 passed to updateOptionList and the percentage "100" give
    // "1/1(100%)".
    QCOMPARE(rows.first()->countText(), QStringLiteral("1/1(100%)"));
    // Nothing can be chosen any more.
    QSignalSpy chosen(&grid, &VoteItemListWidget::signal_optionSelected);
    // A press on the first row's bar after the cast must neither emit nor check the row.
    QTest::mousePress(rows.first()->bar(), Qt::LeftButton);
    QCOMPARE(chosen.count(), 0);
    QVERIFY(!grid.textRows().first()->isChecked());
}

void TstVoteItemListWidget::whoMaySeeTheVoters_data()
{
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("voted");
    QTest::addColumn<bool>("anonymous");
    QTest::addColumn<bool>("showVoters");
    // The user's own card id, used as the launcher in the rows below.
    const QString me = QLatin1String(CVoteTestWorld::MyCardId);
    QTest::newRow("a voter") << "other" << 1 << true << false << true;
    QTest::newRow("not voted yet") << "other" << 1 << false << false << false;
    // Status 2 is the ended vote and status 1 the one underway, going by these row names.
    QTest::newRow("the launcher after the end") << me << 2 << false << false << true;
    QTest::newRow("the launcher while underway") << me << 1 << false << false << false;
    QTest::newRow("anonymous, even to the launcher") << me << 2 << true << true << false;
    // An empty launcher id is nobody's vote.
    QTest::newRow("no launcher id") << "" << 2 << false << false << false;
    // The launcher must equal the user's id exactly; an id that merely contains it does not count.
    QTest::newRow("an id that only contains the user's") << me + QStringLiteral("x") << 2 << false << false << false;
}

void TstVoteItemListWidget::whoMaySeeTheVoters()
{
    QFETCH(QString, launcher);
    QFETCH(int, status);
    QFETCH(bool, voted);
    QFETCH(bool, anonymous);
    QFETCH(bool, showVoters);
    VoteInfoData vote = CVoteTestWorld::vote(QStringLiteral("v1"), status, launcher);
    vote.userSubStatus = voted;
    vote.anonYmous = anonymous;
    VoteItemListWidget grid;
    // false, true puts the grid in results mode, where rows carry vote counts.
    grid.setVoteInfo(vote, false, true);
    // Whether voters may be seen is judged by the first row's bar having a tooltip.
    const bool tip = !grid.textRows().first()->bar()->toolTip().isEmpty();
    QCOMPARE(tip, showVoters);
}

void TstVoteItemListWidget::doubleClickOnATileChoosesOnce()
{
    VoteInfoData vote = CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other"));
    vote.voteSubType = VoteConstants::PictureOptions;
    VoteItemListWidget grid;
    grid.setVoteInfo(vote, true, false);
    QSignalSpy chosen(&grid, &VoteItemListWidget::signal_optionSelected);
    // The tile's check mark is found by its object name "btnWidget".
    QWidget *mark = grid.pictureTiles().first()->findChild<QWidget *>(QStringLiteral("btnWidget"));
    // A double click comes as a click and then the double click's own event.
    QTest::mouseClick(mark, Qt::LeftButton);
    QTest::mouseDClick(mark, Qt::LeftButton);
    // The double click's own event does not toggle the tile back off or emit a second time.
    QCOMPARE(chosen.count(), 1);
    QVERIFY(grid.pictureTiles().first()->isChecked());
}

// The .moc include below is needed because the Q_OBJECT test class is declared in this .cpp file.
ORVANE_TEST_MAIN(TstVoteItemListWidget)
#include "tst_voteitemlistwidget.moc"
