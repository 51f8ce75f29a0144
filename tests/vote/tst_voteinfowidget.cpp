/*
 * Tests VoteInfoWidget, the card that shows one vote, against the test world's server, a recorded
 * event bus and a main window that only records calls. initTestCase puts
 * TstVoteInfoWidget_MainWindow into CHostServices, so sharing lands in its calls and payload; init
 * sets up bus recording, and cleanup closes leftover tips, clears the save-file asker, the bus
 * record and the feature list, and ends the world's test. card builds each card with its vote and
 * the vote-window host kind; requestsDone treats a card with no HttpVote children as idle. The
 * tests cover button states by status, launcher and sharing, folding, casting and exporting,
 * deletion after confirmation, forwarding and sharing, and the launcher button.
 */
#include "BaseDialogEx.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CHostServices.h"
#include "CMenuEx.h"
#include "CModalDialogDriver.h"
#include "CTestRunner.h"
#include "CVoteFileDialogs.h"
#include "CVoteFigures.h"
#include "CVoteTestWorld.h"
#include "CommonFun.h"
#include "DeleteStatusWidget.h"
#include "DynamicShareParts.h"
#include "EventAddress.h"
#include "HttpVote.h"
#include "MainWindowServices.h"
#include "VoteConstants.h"
#include "VoteInfoWidget.h"
#include "VoteItemListWidget.h"
#include "VoteMessageData.h"
#include "VoteMsgItemWidget.h"

#include <QAction>
#include <QApplication>
#include <QDataStream>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The main window as far as a shared vote reaches it.
class TstVoteInfoWidget_MainWindow : public MainWindowServices
{
public:
    // Each call is recorded as text so a test can compare the exact sequence; showDynamicDetail
    // also keeps its payload to be decoded.
    void slot_showMainWindow() override { calls << QStringLiteral("show"); }
    void showDynamicDetail(const QByteArray &data, int kind) override
    {
        calls << QStringLiteral("detail %1").arg(kind);
        payload = data;
    }
    QStringList calls;
    QByteArray payload;
};

// Looks for a label of that name first and falls back to a push button of that name.
QString text(const VoteInfoWidget &card, const char *name)
{
    if (auto *label = card.findChild<QLabel *>(QLatin1String(name)))
        return label->text();
    return card.findChild<QPushButton *>(QLatin1String(name))->text();
}

bool shown(const VoteInfoWidget &card, const char *name)
{
    // isHidden is used instead of isVisible because the cards are never shown, and isVisible would
    // be false for every child; isHidden reports only the widget's own hidden state.
    QWidget *widget = card.findChild<QWidget *>(QLatin1String(name));
    return widget && !widget->isHidden();
}

// The tips shown since the last call, closed.
QStringList takeTips()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // Tips are top-level BaseDialogEx windows. Each visible one is read through its
        // m_labContent label and closed, so the next call sees only newer tips; a visible dialog
        // without that label is closed but adds no text.
        auto *tip = qobject_cast<BaseDialogEx *>(widget);
        if (!tip || !tip->isVisible())
            continue;
        if (const auto *prompt = tip->findChild<QLabel *>(QStringLiteral("m_labContent")))
            texts << prompt->text();
        tip->close();
    }
    return texts;
}

// Builds the server's answer to a cast. Each option gets a title made from its id, its count and a
// percentage of count * 100 / voteNum printed by QString::number, so 3 of 4 gives "75"; only o1 is
// marked as selected.
QByteArray castAnswer(const QString &voteId, int voteNum, const QList<QPair<QString, int>> &counts)
{
    QJsonArray options;
    for (const auto &count : counts) {
        QJsonObject option;
        option.insert(QStringLiteral("optionId"), count.first);
        option.insert(QStringLiteral("title"), QString(QStringLiteral("选项") + count.first));
        option.insert(QStringLiteral("selectNum"), count.second);
        option.insert(QStringLiteral("totalPercentage"), QString::number(count.second * 100.0 / voteNum));
        option.insert(QStringLiteral("optionSelect"), count.first == QLatin1String("o1"));
        options.append(option);
    }
    // The answer reports the vote as open (status 1), everyone as having taken part and the user
    // as having voted.
    return QJsonDocument(QJsonObject{ { "code", 0 },
                                      { "data", QJsonObject{ { "id", voteId },
                                                             { "voteTitle", QStringLiteral("午饭") },
                                                             { "voteStatus", 1 },
                                                             { "voteNum", voteNum },
                                                             { "partakeNum", voteNum },
                                                             { "userSubStatus", true },
                                                             { "sublist", options } } } })
        .toJson(QJsonDocument::Compact);
}

} // namespace

// The vote card: what it shows of a vote, folding, casting, exporting,
// sharing, the launcher's card and deleting.
class TstVoteInfoWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void buttons_data();
    void buttons();
    void choiceRule_data();
    void choiceRule();
    void teamAccountOnlyByEquality();
    void foldingOnTheTitle();
    void newVoteOnAnOpenCardShowsItsOptions();
    void castThenExportWritesTheNewFigures();
    void castOfADeletedVoteShowsTheDeletedState();
    void failedCastIsTold();
    void exportFailureIsTold();
    void deleteAfterConfirmation_data();
    void deleteAfterConfirmation();
    void forwardAndShare();
    void launcherCard_data();
    void launcherCard();

private:
    static std::unique_ptr<VoteInfoWidget> card(const VoteInfoData &vote);
    // Pending requests are HttpVote children of the card; an empty list means all its requests
    // have ended.
    static bool requestsDone(const VoteInfoWidget &card) { return card.findChildren<HttpVote *>().isEmpty(); }

    // Started once in initTestCase and reset around each test.
    CVoteTestWorld m_world;
    // A member, so it outlives every card the tests build while it is registered with
    // CHostServices.
    TstVoteInfoWidget_MainWindow m_mainWindow;
    // Holds export files and is removed with the test object.
    QTemporaryDir m_exports;
};

void TstVoteInfoWidget::initTestCase()
{
    QVERIFY(m_world.start());
    // Shares from any card reach m_mainWindow for the whole run.
    CHostServices::instance().mainWindow.setObject(&m_mainWindow);
}

void TstVoteInfoWidget::init()
{
    m_world.beginTest();
    m_mainWindow.calls.clear();
    // Recording is set up again for every test and reset in cleanup, so no event carries over into
    // the next test.
    CBusRecorder::installEach({ BusGuids::kestoview, BusGuids::pellitview });
}

void TstVoteInfoWidget::cleanup()
{
    // Tips a test left open are closed so they do not appear in the next test's takeTips.
    takeTips();
    CVoteFileDialogs::setSaveFileAsker({});
    CBusRecorder::reset();
    // Feature switches set by forwardAndShare are cleared so later cards read them at their
    // default.
    CommonFun::setFeatureList({});
    m_world.endTest();
}

std::unique_ptr<VoteInfoWidget> TstVoteInfoWidget::card(const VoteInfoData &vote)
{
    // Cards are never shown; the tests read child widgets and call slots directly.
    auto shownCard = std::make_unique<VoteInfoWidget>();
    shownCard->setVoteInfo(vote);
    shownCard->setHostKind(VoteConstants::VoteWindowHost);
    return shownCard;
}

void TstVoteInfoWidget::buttons_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<bool>("own");
    QTest::addColumn<bool>("sharing");
    QTest::addColumn<bool>("voted");
    QTest::addColumn<bool>("shareShown");
    QTest::addColumn<QString>("voteText");
    // All 24 combinations of status 1 to 3, own or other, sharing on or off, and voted or not.
    for (int status : { 1, 2, 3 }) {
        for (bool own : { true, false }) {
            for (bool sharing : { true, false }) {
                for (bool voted : { false, true }) {
                    QString voteText;
                    // Status 1 shows "vote" or "alreadyVoted", status 2 "alreadyOver", and status
                    // 3 an empty text.
                    if (status == 1)
                        voteText = voted ? QObject::tr("alreadyVoted") : QObject::tr("vote");
                    else if (status == 2)
                        voteText = QObject::tr("alreadyOver");
                    QTest::addRow("status %d, %s, sharing %s, %s", status, own ? "own" : "other",
                                  sharing ? "on" : "off", voted ? "voted" : "not voted")
                        << status << own << sharing << voted << (status == 1 && (sharing || own)) << voteText;
                }
            }
        }
    }
}

void TstVoteInfoWidget::buttons()
{
    QFETCH(int, status);
    QFETCH(bool, own);
    QFETCH(bool, sharing);
    QFETCH(bool, voted);
    QFETCH(bool, shareShown);
    QFETCH(QString, voteText);
    VoteInfoData vote = CVoteTestWorld::vote(QStringLiteral("v1"), status,
                                             own ? QLatin1String(CVoteTestWorld::MyJid) : QStringLiteral("other"));
    vote.sharingMode = sharing;
    vote.userSubStatus = voted;
    auto shownCard = card(vote);
    QCOMPARE(text(*shownCard, "launchUserBtn"), own ? QObject::tr("me") : QStringLiteral("Someone"));
    // The launcher button is disabled on a card the user launched.
    QCOMPARE(shownCard->findChild<QPushButton *>(QStringLiteral("launchUserBtn"))->isEnabled(), !own);
    // Only the launcher exports and deletes.
    QCOMPARE(shown(*shownCard, "exportBtn"), own);
    QCOMPARE(shown(*shownCard, "deleteBtn"), own);
    QCOMPARE(shown(*shownCard, "shareBtn"), shareShown);
    QCOMPARE(text(*shownCard, "voteBtn"), voteText);
    // The vote button starts disabled in every combination.
    QVERIFY(!shownCard->findChild<QPushButton *>(QStringLiteral("voteBtn"))->isEnabled());
}

void TstVoteInfoWidget::choiceRule_data()
{
    QTest::addColumn<int>("voteType");
    QTest::addColumn<QString>("rule");
    QTest::newRow("single") << 1 << QObject::tr("singleChoice");
    // voteType 1 is a single choice; a higher value becomes the most choices allowed, joined into
    // one text.
    QTest::newRow("at most 3") << 3 << CVoteFigures::joined({ QObject::tr("forceVoteMax"), QStringLiteral("3"), QObject::tr("forceVoteItem") });
}

void TstVoteInfoWidget::choiceRule()
{
    QFETCH(int, voteType);
    QFETCH(QString, rule);
    auto shownCard = card(CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other"), voteType));
    QCOMPARE(text(*shownCard, "optionLabel"), rule);
}

void TstVoteInfoWidget::teamAccountOnlyByEquality()
{
    auto team = card(CVoteTestWorld::vote(QStringLiteral("v1"), 1, VoteConstants::OfficialTeamAccountId));
    QCOMPARE(text(*team, "launchUserBtn"), QObject::tr("plimsateam"));
    // The team name is used only on exact equality; an id that merely contains the team id is
    // shown as a person.
    const QString lookalike = QStringLiteral("x") + VoteConstants::OfficialTeamAccountId + QStringLiteral("y");
    auto person = card(CVoteTestWorld::vote(QStringLiteral("v2"), 1, lookalike));
    QCOMPARE(text(*person, "launchUserBtn"), QStringLiteral("Someone"));
}

void TstVoteInfoWidget::foldingOnTheTitle()
{
    auto shownCard = card(CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other")));
    QWidget *title = shownCard->findChild<QWidget *>(QStringLiteral("titleWidget"));
    QSignalSpy opened(shownCard.get(), &VoteInfoWidget::signal_showContent);
    // A right click leaves the card folded; the first left click opens it, emits
    // signal_showContent once and fills the two option rows.
    QTest::mouseClick(title, Qt::RightButton);
    QVERIFY(!shownCard->isExpanded());
    QTest::mouseClick(title, Qt::LeftButton);
    QVERIFY(shownCard->isExpanded());
    QCOMPARE(opened.count(), 1);
    QCOMPARE(shownCard->optionListWidget()->itemCount(), 2);
    QTest::mouseClick(title, Qt::LeftButton);
    QVERIFY(!shownCard->isExpanded());
    // In the detail window the card stays open.
    shownCard->setFoldable(false);
    shownCard->showContent();
    QTest::mouseClick(title, Qt::LeftButton);
    QVERIFY(shownCard->isExpanded());
    QCOMPARE(shownCard->findChild<QLabel *>(QStringLiteral("foldIconLabel"))->text(), QString());
}

void TstVoteInfoWidget::newVoteOnAnOpenCardShowsItsOptions()
{
    auto shownCard = card(CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other")));
    shownCard->showContent();
    // Setting a vote with three options on an open card rebuilds its list from two rows to three.
    shownCard->setVoteInfo(CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other"), 1,
                                                { QStringLiteral("a"), QStringLiteral("b"), QStringLiteral("c") }));
    QCOMPARE(shownCard->optionListWidget()->itemCount(), 3);
}

void TstVoteInfoWidget::castThenExportWritesTheNewFigures()
{
    // The server counts 4 votes, 3 for o1 and 1 for o2, so the card must show 4 participants and
    // "3/4(75%)" for o1.
    m_world.server().setReply(QLatin1String(CVoteTestWorld::CastPath),
                              CTestHttpServer::Reply::json(castAnswer(QStringLiteral("v1"), 4,
                                                                      { { QStringLiteral("o1"), 3 },
                                                                        { QStringLiteral("o2"), 1 } })));
    VoteInfoData vote = CVoteTestWorld::vote(QStringLiteral("v1"), 1, QLatin1String(CVoteTestWorld::MyJid));
    vote.voteTitle = QStringLiteral("午饭");
    vote.sublist[0].title = QStringLiteral("选项o1");
    vote.sublist[1].title = QStringLiteral("选项o2");
    auto shownCard = card(vote);
    shownCard->showContent();
    auto *voteButton = shownCard->findChild<QPushButton *>(QStringLiteral("voteBtn"));
    // Selecting an option enables the vote button; a click disables it at once and it stays
    // disabled after the cast succeeds.
    shownCard->optionListWidget()->slot_OptionSelect(QStringLiteral("o1"));
    QVERIFY(voteButton->isEnabled());
    voteButton->click();
    QVERIFY(!voteButton->isEnabled());
    // Waits until the cast's request object has left the card.
    QTRY_VERIFY(requestsDone(*shownCard));
    const auto cast = m_world.server().requests(QLatin1String(CVoteTestWorld::CastPath));
    QCOMPARE(cast.size(), 1);
    QCOMPARE(cast.first().formValue(QStringLiteral("voteId")), QStringLiteral("v1"));
    QCOMPARE(cast.first().formValue(QStringLiteral("optionId")), QStringLiteral("o1"));
    QCOMPARE(voteButton->text(), QObject::tr("alreadyVoted"));
    QVERIFY(!voteButton->isEnabled());
    QCOMPARE(text(*shownCard, "participaterDataLabel"), QStringLiteral("4"));
    QCOMPARE(shownCard->optionListWidget()->textRows().first()->countText(), QStringLiteral("3/4(75%)"));

    // The export must use the figures taken from the cast answer, 3/4 and 1/4, not those the card
    // was built with.
    const QString path = m_exports.filePath(QStringLiteral("result.txt"));
    CVoteFileDialogs::setSaveFileAsker([path](const QString &, const QString &, const QString &) { return path; });
    QMetaObject::invokeMethod(shownCard.get(), "slot_exportBtnClicked");
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(QString::fromUtf8(file.readAll()),
             QStringLiteral("午饭\n选项o1    3/4(75%)\n选项o2    1/4(25%)\n"));
    // A successful export leaves no tip.
    QVERIFY(takeTips().isEmpty());
}

void TstVoteInfoWidget::castOfADeletedVoteShowsTheDeletedState()
{
    // With answer code 1 the card goes to its deleted state without signalling a vote failure,
    // replaces the option list with a DeleteStatusWidget and marks its vote Deleted.
    m_world.server().setReply(QLatin1String(CVoteTestWorld::CastPath), CTestHttpServer::Reply::json(R"({"code":1})"));
    auto shownCard = card(CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other")));
    shownCard->showContent();
    QSignalSpy failed(shownCard.get(), &VoteInfoWidget::signal_voteFailed);
    shownCard->optionListWidget()->slot_OptionSelect(QStringLiteral("o2"));
    shownCard->findChild<QPushButton *>(QStringLiteral("voteBtn"))->click();
    QTRY_VERIFY(shownCard->isDeleted());
    QCOMPARE(failed.count(), 0);
    QVERIFY(shownCard->findChild<DeleteStatusWidget *>());
    QVERIFY(!shownCard->findChild<VoteItemListWidget *>());
    QCOMPARE(shownCard->voteInfo().voteStatus, int(VoteConstants::Deleted));
    // A card in the deleted state takes no other vote.
    shownCard->setVoteInfo(CVoteTestWorld::vote(QStringLiteral("v2"), 1, QStringLiteral("other")));
    QCOMPARE(shownCard->voteInfo().voteId, QStringLiteral("v1"));
}

void TstVoteInfoWidget::failedCastIsTold()
{
    // With code 9 the cast only fails: signal_voteFailed carries the vote id, the button is
    // enabled again and the card is not deleted.
    m_world.server().setReply(QLatin1String(CVoteTestWorld::CastPath), CTestHttpServer::Reply::json(R"({"code":9})"));
    auto shownCard = card(CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other")));
    shownCard->showContent();
    QSignalSpy failed(shownCard.get(), &VoteInfoWidget::signal_voteFailed);
    shownCard->optionListWidget()->slot_OptionSelect(QStringLiteral("o2"));
    auto *voteButton = shownCard->findChild<QPushButton *>(QStringLiteral("voteBtn"));
    voteButton->click();
    QTRY_COMPARE(failed.count(), 1);
    QCOMPARE(failed.first().first().toString(), QStringLiteral("v1"));
    QVERIFY(voteButton->isEnabled());
    QVERIFY(!shownCard->isDeleted());
}

void TstVoteInfoWidget::exportFailureIsTold()
{
    auto shownCard = card(CVoteTestWorld::vote(QStringLiteral("v1"), 2, QLatin1String(CVoteTestWorld::MyJid)));
    const QString folder = m_exports.path();
    // A folder as the save path cannot be written, so exactly one voteExportFailed tip appears.
    CVoteFileDialogs::setSaveFileAsker([folder](const QString &, const QString &, const QString &) { return folder; });
    QMetaObject::invokeMethod(shownCard.get(), "slot_exportBtnClicked");
    QCOMPARE(takeTips(), QStringList{ QObject::tr("voteExportFailed") });
    // A cancelled dialog says nothing.
    CVoteFileDialogs::setSaveFileAsker([](const QString &, const QString &, const QString &) { return QString(); });
    QMetaObject::invokeMethod(shownCard.get(), "slot_exportBtnClicked");
    QVERIFY(takeTips().isEmpty());
}

void TstVoteInfoWidget::deleteAfterConfirmation_data()
{
    QTest::addColumn<bool>("confirmed");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<int>("deleted");
    QTest::addColumn<int>("failed");
    // Code 0 removes the vote and a non-zero code refuses it; a cancelled confirmation sends no
    // request at all.
    QTest::newRow("confirmed, removed") << true << QByteArray(R"({"code":0})") << 1 << 0;
    QTest::newRow("confirmed, refused") << true << QByteArray(R"({"code":3})") << 0 << 1;
    QTest::newRow("cancelled") << false << QByteArray(R"({"code":0})") << 0 << 0;
}

void TstVoteInfoWidget::deleteAfterConfirmation()
{
    QFETCH(bool, confirmed);
    QFETCH(QByteArray, answer);
    QFETCH(int, deleted);
    QFETCH(int, failed);
    m_world.server().setReply(QLatin1String(CVoteTestWorld::RemovePath), CTestHttpServer::Reply::json(answer));
    auto shownCard = card(CVoteTestWorld::vote(QStringLiteral("v1"), 1, QLatin1String(CVoteTestWorld::MyJid)));
    QSignalSpy deletedSpy(shownCard.get(), &VoteInfoWidget::signal_deleteVote);
    QSignalSpy failedSpy(shownCard.get(), &VoteInfoWidget::signal_deleteVoteFailed);
    // The confirmation is modal, so its answer is arranged before the slot runs.
    CModalDialogDriver::whenModal([confirmed](QWidget *dialog) {
        auto *prompt = qobject_cast<BaseDialogEx *>(dialog);
        QVERIFY(prompt);
        if (confirmed)
            prompt->slot_Ok();
        else
            prompt->slot_Cancle();
    });
    QMetaObject::invokeMethod(shownCard.get(), "slot_deleteBtnClicked");
    QTRY_VERIFY(requestsDone(*shownCard));
    // One more pass of the event loop before the counts are read.
    QTest::qWait(0);
    QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::RemovePath)), confirmed ? 1 : 0);
    QCOMPARE(deletedSpy.count(), deleted);
    QCOMPARE(failedSpy.count(), failed);
    if (confirmed) {
        QCOMPARE(m_world.server().requests(QLatin1String(CVoteTestWorld::RemovePath)).first().formValue(
                     QStringLiteral("voteId")),
                 QStringLiteral("v1"));
    }
}

void TstVoteInfoWidget::forwardAndShare()
{
    VoteInfoData vote = CVoteTestWorld::vote(QStringLiteral("v1"), 1, QStringLiteral("other"));
    vote.voteTitle = QStringLiteral("午饭");
    auto shownCard = card(vote);
    const QList<QAction *> entries = shownCard->voteMenu()->actions();
    // Both feature switches read as on until the service says otherwise.
    QCOMPARE(entries.size(), 3);
    QCOMPARE(entries.first()->text(), QObject::tr("transmit"));

    // Entry 0 forwards. The event is posted, so it is delivered before exactly one event with id
    // 4722 is read back.
    shownCard->slot_voteMenuClick(entries.at(0));
    CBusRecorder::deliverPosted();
    const QVector<RecordedEvent> forwarded = CBusRecorder::events(4722);
    QCOMPARE(forwarded.size(), 1);
    CEventPayload::Reader reader(forwarded.first().payload);
    // The payload holds the address of a VoteMessageData; the unique_ptr takes ownership and
    // deletes it.
    const std::unique_ptr<VoteMessageData> card(reader.read<AddressOf<VoteMessageData>>());
    QVERIFY(card);
    QCOMPARE(card->getVoteId(), QStringLiteral("v1"));
    QCOMPARE(card->getVoteTitle(), QStringLiteral("午饭"));
    QCOMPARE(card->getFromUid(), QStringLiteral("other"));
    QCOMPARE(card->getFromName(), QStringLiteral("Someone"));
    QCOMPARE(card->getKind(), true);

    // Entries 1 and 2 both share: each brings the main window up and asks for a detail of kind 1
    // with a ShareVoteInfo in the payload stream.
    for (int entry : { 1, 2 }) {
        m_mainWindow.calls.clear();
        shownCard->slot_voteMenuClick(entries.at(entry));
        QCOMPARE(m_mainWindow.calls, (QStringList{ QStringLiteral("show"), QStringLiteral("detail 1") }));
        QDataStream stream(m_mainWindow.payload);
        const std::unique_ptr<ShareVoteInfo> share(EventAddress::read<ShareVoteInfo>(stream));
        QVERIFY(share);
        QCOMPARE(share->getVoteId(), QStringLiteral("v1"));
        QCOMPARE(share->getVoteName(), QStringLiteral("午饭"));
        QCOMPARE(share->getVoteDescribe(), QStringLiteral("Someone"));
        QCOMPARE(share->getVoteUid(), QStringLiteral("other"));
        QCOMPARE(share->getShareMode(), true);
    }

    // With the feed switched off only forwarding is offered.
    CommonFun::setFeatureList({ { QStringLiteral("0"), QStringLiteral("0") }, { QStringLiteral("13"), QStringLiteral("0") } });
    VoteInfoWidget plain;
    QCOMPARE(plain.voteMenu()->actions().size(), 1);
}

void TstVoteInfoWidget::launcherCard_data()
{
    QTest::addColumn<bool>("online");
    QTest::addColumn<QString>("launcher");
    QTest::addColumn<int>("event");
    // A person's card posts event 4278 with the launcher's id as payload, the team's card posts
    // 4689, and offline the card shows a tip and posts nothing.
    QTest::newRow("a person") << true << "u7" << 4278;
    QTest::newRow("the team") << true << QString(VoteConstants::OfficialTeamAccountId) << 4689;
    QTest::newRow("offline") << false << "u7" << 0;
}

void TstVoteInfoWidget::launcherCard()
{
    QFETCH(bool, online);
    QFETCH(QString, launcher);
    QFETCH(int, event);
    // The connection state is set before the card is built and its button is clicked.
    CommonFun::setConnected(online);
    auto shownCard = card(CVoteTestWorld::vote(QStringLiteral("v1"), 1, launcher));
    shownCard->findChild<QPushButton *>(QStringLiteral("launchUserBtn"))->click();
    CBusRecorder::deliverPosted();
    if (!event) {
        QCOMPARE(takeTips(), QStringList{ QObject::tr("cannotSearchForOtherInfoForSelfOffLine") });
        QCOMPARE(CBusRecorder::journal().size(), 0);
        return;
    }
    const QVector<RecordedEvent> events = CBusRecorder::events(event);
    QCOMPARE(events.size(), 1);
    QCOMPARE(events.first().receiver, BusGuids::pellitview);
    // Only the person's event carries the launcher id, so only that payload is read.
    if (event == 4278)
        QCOMPARE(CEventPayload::Reader(events.first().payload).read<QString>(), launcher);
}

ORVANE_TEST_MAIN(TstVoteInfoWidget)
#include "tst_voteinfowidget.moc"
