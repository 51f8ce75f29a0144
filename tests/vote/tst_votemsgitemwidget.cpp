/*
 * Checks VoteMsgItemWidget, one vote option drawn as a labelled bar, both standalone and as the
 * first row of the detail window's vote card. setOptionInfo fills the row from a VoteOptionData
 * and a total count, which sets the count label and the bar's fraction; hover, press and
 * setChecked change the bar's colour, and a press emits the option id. Clicking a row's bar asks
 * the test server for the option's voters, and slot_getVoteUserFinished then shows a
 * VoteOptionDetail panel over the detail window or turns that window to its delete page. cleanup
 * closes stray tips and the detail window.
 */
#include "BaseDialogEx.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CTestRunner.h"
#include "CVoteTestWorld.h"
#include "CommonFun.h"
#include "HttpVote.h"
#include "ProWidget.h"
#include "VoteConstants.h"
#include "VoteDetailWidget.h"
#include "VoteInfoWidget.h"
#include "VoteItemListWidget.h"
#include "VoteMsgItemWidget.h"
#include "VoteOptionDetail.h"

#include <QApplication>
#include <QLabel>
#include <QStandardItemModel>
#include <QtTest>

// One option as a row: its count and share, choosing, and its voters.
class TstVoteMsgItemWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void countAndShare_data();
    void countAndShare();
    void choosingLooks();
    void votersOnlyOnline();
    void votersShowOverTheDetailWindow();
    void goneVoteInTheDetailWindowShowsItDeleted();
    void languageChangeKeepsTheTexts();
    void votedPictureOpensInTheViewer();

private:
    // Builds option "o1" titled "Noodles" with the given share string and count; the standalone
    // row tests all use it.
    static VoteOptionData option(const QString &percentage, int selectNum);
    // The first row of a vote the user voted in, shown in the detail window.
    VoteMsgItemWidget *rowInDetailWindow(bool picture = false);

    CVoteTestWorld m_world;
};

namespace {

// Returns the content text of each visible BaseDialogEx top-level window and closes it, so a tip
// read once is not read again.
QStringList takeTips()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *tip = qobject_cast<BaseDialogEx *>(widget);
        if (!tip || !tip->isVisible())
            continue;
        texts << tip->findChild<QLabel *>(QStringLiteral("m_labContent"))->text();
        tip->close();
    }
    return texts;
}

} // namespace

void TstVoteMsgItemWidget::initTestCase()
{
    QVERIFY(m_world.start());
}

void TstVoteMsgItemWidget::init()
{
    m_world.beginTest();
}

void TstVoteMsgItemWidget::cleanup()
{
    // Tips left by a failed test are closed here so the next test does not count them.
    takeTips();
    if (VoteDetailWidget::existingInstance())
        VoteDetailWidget::existingInstance()->close();
    QTest::qWait(0);
    CBusRecorder::reset();
    m_world.endTest();
}

VoteOptionData TstVoteMsgItemWidget::option(const QString &percentage, int selectNum)
{
    VoteOptionData data;
    data.optionId = QStringLiteral("o1");
    data.title = QStringLiteral("Noodles");
    data.totalPercentage = percentage;
    data.selectNum = selectNum;
    return data;
}

void TstVoteMsgItemWidget::countAndShare_data()
{
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<bool>("showResult");
    QTest::addColumn<QString>("count");
    QTest::addColumn<float>("ratio");
    // The count text is selectNum/total(share%): 3 of 12 with "25" gives "3/12(25%)" and a ratio
    // of 0.25, the share read as a percentage.
    QTest::newRow("a quarter") << "25" << true << "3/12(25%)" << 0.25f;
    // The service writes shares with decimals; they fill the bar as well.
    QTest::newRow("a third") << "33.3" << true << "3/12(33.3%)" << 0.333f;
    // With results hidden the count label is hidden and both ratio and bar fraction stay 0,
    // whatever the share.
    QTest::newRow("results hidden") << "25" << false << QString() << 0.0f;
}

void TstVoteMsgItemWidget::countAndShare()
{
    QFETCH(QString, percentage);
    QFETCH(bool, showResult);
    QFETCH(QString, count);
    QFETCH(float, ratio);
    VoteMsgItemWidget row;
    // Every data row uses a total of 12 and an option count of 3; only the share and showResult
    // differ.
    row.setOptionInfo(showResult, false, option(percentage, 3), 12, false, QStringLiteral("v1"), false, false);
    auto *countLabel = row.findChild<QLabel *>(QStringLiteral("label"));
    QCOMPARE(!countLabel->isHidden(), showResult);
    if (showResult)
        QCOMPARE(countLabel->text(), count);
    // The floats are compared within 1e-6 rather than exactly.
    QVERIFY(qAbs(row.ratio() - ratio) < 1e-6);
    QVERIFY(qAbs(row.bar()->fraction() - ratio) < 1e-6);
    QCOMPARE(row.findChild<QLabel *>(QStringLiteral("label_2"))->text(), QStringLiteral("Noodles"));
}

void TstVoteMsgItemWidget::choosingLooks()
{
    VoteMsgItemWidget row;
    // The row is built with results hidden, the second flag set and a zero total.
    row.setOptionInfo(false, true, option(QStringLiteral("0"), 0), 0, false, QStringLiteral("v1"), false, false);
    QSignalSpy pressed(&row, &VoteMsgItemWidget::signal_OptionSelect);
    const QString grey = QStringLiteral("#dddddd");
    const QString green = QStringLiteral("#a5e6ae");
    QCOMPARE(row.bar()->fillColour(), grey);
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(row.bar(), &enter);
    QCOMPARE(row.bar()->fillColour(), green);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(row.bar(), &leave);
    QCOMPARE(row.bar()->fillColour(), grey);
    // Two presses give two signals, so a repeated press is not filtered out; each carries the
    // option id.
    QTest::mousePress(row.bar(), Qt::LeftButton);
    QTest::mousePress(row.bar(), Qt::LeftButton);
    QCOMPARE(pressed.count(), 2);
    QCOMPARE(pressed.first().first().toString(), QStringLiteral("o1"));
    // Checked: the bar takes the border and stays green after the pointer goes.
    row.setChecked(true);
    QVERIFY(row.bar()->isChecked());
    QApplication::sendEvent(row.bar(), &enter);
    QApplication::sendEvent(row.bar(), &leave);
    QCOMPARE(row.bar()->fillColour(), green);
    // Unchecking brings back grey at once, with no enter or leave event.
    row.setChecked(false);
    QVERIFY(!row.bar()->isChecked());
    QCOMPARE(row.bar()->fillColour(), grey);
}

VoteMsgItemWidget *TstVoteMsgItemWidget::rowInDetailWindow(bool picture)
{
    // A vote by another user that the test user has voted in; the picture flag switches the option
    // sub type, and the first option's object id names its picture file.
    VoteInfoData vote = CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other"));
    vote.voteTitle = QStringLiteral("Lunch");
    vote.userSubStatus = true;
    vote.voteSubType = picture ? VoteConstants::PictureOptions : VoteConstants::TextOptions;
    vote.sublist[0].objectId = QStringLiteral("pic1.png");
    // The detail window is a shared instance; cleanup closes it after each test.
    VoteDetailWidget *window = VoteDetailWidget::getInstance();
    window->setVoteInfo(vote);
    window->showAndActivate();
    return window->voteCard()->optionListWidget()->textRows().first();
}

void TstVoteMsgItemWidget::votersOnlyOnline()
{
    m_world.server().setReply(QLatin1String(CVoteTestWorld::VotersPath),
                              CTestHttpServer::Reply::json(R"({"code":0,"result":[]})"));
    VoteMsgItemWidget *row = rowInDetailWindow();
    // Offline, a click shows one tip with the translated offline text and sends nothing, which is
    // why exactly two requests are expected after the two online clicks.
    CommonFun::setConnected(false);
    QTest::mouseClick(row->bar(), Qt::LeftButton);
    QCOMPARE(takeTips(), QStringList{ QObject::tr("offlinenooptiondetail") });
    CommonFun::setConnected(true);
    QTest::mouseClick(row->bar(), Qt::LeftButton);
    QTest::mouseClick(row->bar(), Qt::LeftButton);
    QVERIFY(m_world.server().waitForRequests(QLatin1String(CVoteTestWorld::VotersPath), 2));
    // Each request lives in an HttpVote child of the row; waiting for them to go ensures both
    // replies were handled.
    QTRY_VERIFY(row->findChildren<HttpVote *>().isEmpty());
    const auto requests = m_world.server().requests(QLatin1String(CVoteTestWorld::VotersPath));
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.first().formValue(QStringLiteral("voteId")), QStringLiteral("v1"));
    QCOMPARE(requests.first().formValue(QStringLiteral("optionId")), QStringLiteral("o1"));
}

void TstVoteMsgItemWidget::votersShowOverTheDetailWindow()
{
    VoteMsgItemWidget *row = rowInDetailWindow();
    VoteDetailWidget *window = VoteDetailWidget::existingInstance();
    VoteOptionSelectInfo voter;
    voter.userId = QStringLiteral("u1");
    voter.userName = QStringLiteral("Ann");
    // A successful result creates the panel as a child of the detail window, shows a mask behind
    // it and centres it; for example, a window 600 wide and a panel 400 wide put it at x = 100.
    row->slot_getVoteUserFinished(true, { voter }, 0);
    VoteOptionDetail *panel = row->optionDetail();
    QVERIFY(panel);
    QCOMPARE(panel->parentWidget(), window);
    QVERIFY(panel->isVisible());
    QVERIFY(window->maskWidget() && window->maskWidget()->isVisible());
    QCOMPARE(panel->pos(), QPoint((window->width() - panel->width()) / 2, (window->height() - panel->height()) / 2));
    // The voter's name is stored under Qt::UserRole + 1 in the panel's first cell.
    QCOMPARE(panel->model()->item(0, 0)->data(Qt::UserRole + 1).toString(), QStringLiteral("Ann"));
    // Closing the panel lifts the mask; the panel stays for the next time.
    panel->slot_close();
    QVERIFY(!panel->isVisible());
    QVERIFY(!window->maskWidget()->isVisible());
    // A failed result then turns that same panel to its fail page instead of creating another.
    row->slot_getVoteUserFinished(false, {}, 0);
    QCOMPARE(row->optionDetail(), panel);
    QCOMPARE(panel->shownPage(), int(VoteOptionDetail::FailPage));
}

void TstVoteMsgItemWidget::goneVoteInTheDetailWindowShowsItDeleted()
{
    VoteMsgItemWidget *row = rowInDetailWindow();
    VoteDetailWidget *window = VoteDetailWidget::existingInstance();
    // A failed result with code 1 turns the window to its delete page, showing the vote's title
    // and id, and creates no voter panel.
    row->slot_getVoteUserFinished(false, {}, 1);
    QCOMPARE(window->currentPage(), int(VoteDetailWidget::DeletePage));
    QCOMPARE(window->deletedTitle(), QStringLiteral("Lunch"));
    QCOMPARE(window->getVoteId(), QStringLiteral("v1"));
    QVERIFY(!row->optionDetail());
}

void TstVoteMsgItemWidget::languageChangeKeepsTheTexts()
{
    VoteMsgItemWidget row;
    row.setOptionInfo(true, false, option(QStringLiteral("25"), 3), 12, false, QStringLiteral("v1"), false, false);
    QEvent change(QEvent::LanguageChange);
    // After a language change the title and count still show the texts taken from the data.
    QApplication::sendEvent(&row, &change);
    QCOMPARE(row.findChild<QLabel *>(QStringLiteral("label_2"))->text(), QStringLiteral("Noodles"));
    QCOMPARE(row.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("3/12(25%)"));
}

void TstVoteMsgItemWidget::votedPictureOpensInTheViewer()
{
    CBusRecorder::install(BusGuids::kestoview);
    // Option pictures are served as empty bytes; the row still shows the picture label and hides
    // the button label.
    m_world.serveOptionPictures(QByteArray());
    VoteMsgItemWidget *row = rowInDetailWindow(true);
    auto *picture = row->findChild<QLabel *>(QStringLiteral("piclbl"));
    QVERIFY(!picture->isHidden());
    QVERIFY(row->findChild<QLabel *>(QStringLiteral("lblbtn"))->isHidden());
    // A double click posts one viewer event whose payload is the picture path followed by a list
    // holding only that path.
    QTest::mouseDClick(picture, Qt::LeftButton);
    CBusRecorder::deliverPosted();
    const QVector<RecordedEvent> viewer = CBusRecorder::events(4496);
    QCOMPARE(viewer.size(), 1);
    CEventPayload::Reader reader(viewer.first().payload);
    QCOMPARE(reader.read<QString>(), row->picturePath());
    QCOMPARE(reader.read<QStringList>(), QStringList{ row->picturePath() });
    // The local file sits under a votePic folder and is named from the option's object id.
    QVERIFY(row->picturePath().endsWith(QLatin1String("/votePic/pic1.png.256x256_100.png")));
}

ORVANE_TEST_MAIN(TstVoteMsgItemWidget)
#include "tst_votemsgitemwidget.moc"
