/*
 * Opens each vote window in zh_CN and in English, gathers the visible text of its labels and
 * buttons, and fails if any text contains a translation key as a whole word. init gives the test
 * server a list reply with three votes before each test. cleanup closes every top-level window,
 * lets the loop run once, removes the translation and ends the test world, in that order. windows
 * chooses one of four setups by its data and finally keeps a picture of the window.
 */
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestTranslation.h"
#include "CVoteTestWorld.h"
#include "ForceVoteWidget.h"
#include "VoteConstants.h"
#include "VoteDetailWidget.h"
#include "VoteInfoWidget.h"
#include "VoteItemListWidget.h"
#include "VoteMsgItemWidget.h"
#include "VoteOptionDetail.h"
#include "VoteWidget.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDir>
#include <QJsonObject>
#include <QLabel>
#include <QRegularExpression>
#include <QtTest>

// The vote windows as a user of each language sees them: every text they
// show is a translation, never a key, and their pictures are kept for a
// look when ORVANE_TEST_SHOTS names a folder.
class TstVoteLooks : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void windows_data();
    void windows();

private:
    static QStringList shownTexts(QWidget *window);
    static VoteInfoData sampleVote(int subType);

    CVoteTestWorld m_world;
    CTestTranslation m_translation;
};

void TstVoteLooks::initTestCase()
{
    QVERIFY(m_world.start());
    // The program reads its font and pictures beside itself.
    QDir::setCurrent(QCoreApplication::applicationDirPath());
}

void TstVoteLooks::init()
{
    m_world.beginTest();
    // Three votes for the list window; the titles are Chinese so both languages show real content.
    const QList<QJsonObject> votes{ CVoteTestWorld::voteJson(QStringLiteral("v1"), QStringLiteral("周五团建去哪里")),
                                    CVoteTestWorld::voteJson(QStringLiteral("v2"), QStringLiteral("年会节目"), 2),
                                    CVoteTestWorld::voteJson(QStringLiteral("v3"), QStringLiteral("午饭")) };
    // The list path answers with these votes and a count of 3.
    m_world.server().setReply(QLatin1String(CVoteTestWorld::ListPath),
                              CTestHttpServer::Reply::json(CVoteTestWorld::listReply(votes, 3)));
}

void TstVoteLooks::cleanup()
{
    // Closes the singleton windows too, which would otherwise stay open into the next test.
    for (QWidget *window : QApplication::topLevelWidgets())
        window->close();
    // Lets the close events run before the translation is removed.
    QTest::qWait(0);
    m_translation.remove();
    m_world.endTest();
}

QStringList TstVoteLooks::shownTexts(QWidget *window)
{
    QStringList texts;
    // isVisibleTo(window) drops labels hidden inside the window, even if the window itself is not
    // yet on screen.
    for (QLabel *label : window->findChildren<QLabel *>()) {
        if (label->isVisibleTo(window) && !label->text().isEmpty())
            texts << label->text();
    }
    for (QAbstractButton *button : window->findChildren<QAbstractButton *>()) {
        if (button->isVisibleTo(window) && !button->text().isEmpty())
            texts << button->text();
    }
    return texts;
}

VoteInfoData TstVoteLooks::sampleVote(int subType)
{
    // An underway vote launched by the user, with a most of two and three options.
    VoteInfoData vote = CVoteTestWorld::vote(QStringLiteral("v1"), VoteConstants::Underway,
                                             QLatin1String(CVoteTestWorld::MyJid), 2,
                                             { QStringLiteral("o1"), QStringLiteral("o2"), QStringLiteral("o3") });
    vote.voteTitle = QStringLiteral("周五团建去哪里");
    vote.voteSubType = qint8(subType);
    vote.createTime = 1781510400000;
    // endTime is 604800000 ms, seven days, after createTime.
    vote.endTime = 1782115200000;
    vote.partakeNum = 12;
    vote.voteNum = 12;
    vote.userSubStatus = true;
    const QStringList titles{ QStringLiteral("爬山"), QStringLiteral("看电影"), QStringLiteral("聚餐") };
    const QList<int> counts{ 3, 4, 5 };
    for (int i = 0; i < 3; ++i) {
        vote.sublist[i].title = titles.at(i);
        vote.sublist[i].selectNum = counts.at(i);
        // With 12 votes, counts 3, 4, 5 give "25.0", "33.3" and "41.7".
        vote.sublist[i].totalPercentage = QString::number(counts.at(i) * 100.0 / 12, 'f', 1);
        // Only the third option is marked as the user's choice.
        vote.sublist[i].optionSelect = i == 2;
    }
    return vote;
}

void TstVoteLooks::windows_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("window");
    for (const char *language : { "zh_CN", "en" }) {
        // Eight rows, tagged like "launch, zh_CN".
        for (const char *window : { "launch", "list", "detail", "voters" })
            QTest::addRow("%s, %s", window, language) << QString::fromLatin1(language) << QString::fromLatin1(window);
    }
}

void TstVoteLooks::windows()
{
    QFETCH(QString, language);
    QFETCH(QString, window);
    QVERIFY(m_translation.install(language));
    QWidget *shown = nullptr;
    if (window == QLatin1String("launch")) {
        auto *form = new ForceVoteWidget;
        form->setShareModeVisible(true);
        form->show();
        shown = form;
    } else if (window == QLatin1String("list")) {
        VoteWidget *votes = VoteWidget::getInstance();
        votes->showAndActivate();
        // Waits until the list has loaded from the server reply before opening a card.
        QTRY_VERIFY(!votes->isLoading());
        votes->openVoteCard(QStringLiteral("v1"));
        shown = votes;
    } else {
        VoteDetailWidget *detail = VoteDetailWidget::getInstance();
        detail->setVoteInfo(sampleVote(VoteConstants::TextOptions));
        detail->showAndActivate();
        if (window == QLatin1String("voters")) {
            VoteOptionSelectInfo ann;
            ann.userId = QStringLiteral("u1");
            ann.userName = QStringLiteral("Ann");
            ann.subTime = 1781510400000;
            // Feeds a voter list straight into the first row's slot, as if fetching the voters had
            // succeeded.
            detail->voteCard()->optionListWidget()->textRows().first()->slot_getVoteUserFinished(true, { ann, ann });
        }
        shown = detail;
    }
    QVERIFY(QTest::qWaitForWindowExposed(shown));
    const QStringList texts = shownTexts(shown);
    QVERIFY(!texts.isEmpty());
    // No text shown is one of the keys the texts come from (those written
    // as words run together, which no translation is).
    for (const char *key : { "singleChoice", "forceVoteChoice", "forceVoteMax", "alreadyVoted", "votetheoption",
                             "loadFailedPlease", "noVote", "votePublic", "voteAnoynmous", "forceVoteReUpLoad",
                             "voteChoiceRes", "endTime", "forceVoteTitle", "checkoptiondetail" }) {
        for (const QString &text : texts)
            QVERIFY2(!text.contains(QRegularExpression(QStringLiteral("\\b%1\\b").arg(QLatin1String(key)))),
                     qPrintable(text));
    }
    // Saves the picture under a name such as "vote-list-en".
    QVERIFY(keepTestShot(shown, QStringLiteral("vote-%1-%2").arg(window, language)));
}

ORVANE_TEST_MAIN(TstVoteLooks)
#include "tst_votelooks.moc"
