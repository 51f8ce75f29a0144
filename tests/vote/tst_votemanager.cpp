/*
 * Drives the vote manager singleton through a local test HTTP server and a recorder on the message
 * bus. m_world is started once, and each test runs between beginTest and endTest. init installs a
 * create handler that names each vote "id-" plus its title, a default list reply and recorders for
 * two receivers, then binds the fixture's vote service to the manager before starting the fixture.
 * Forms are found by scanning visible top-level widgets, so openForm treats the form missing from
 * the earlier scan as the new one. cleanup closes every window before the fixture stops, so no
 * window carries into the next test.
 */
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CHandlerFixture.h"
#include "CLineEditEx.h"
#include "CTestRunner.h"
#include "CVoteTestWorld.h"
#include "CommonFun.h"
#include "DynamicShareParts.h"
#include "EventAddress.h"
#include "ForceVoteWidget.h"
#include "VoteDetailWidget.h"
#include "VoteImgUpLoad.h"
#include "VoteInfoWidget.h"
#include "VoteListWidget.h"
#include "VoteManager.h"
#include "VoteMessageData.h"
#include "VoteWidget.h"

#include <QApplication>
#include <QJsonDocument>
#include <QPointer>
#include <QtTest>

#include <memory>

// The vote manager: launch forms bound to where they were opened, the
// created vote handed to its own place, and the detail window.
class TstVoteManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void eventsReachTheManager();
    void chatLaunchThenFeedLaunchEachReachTheirPlace();
    void onlyAChatFormChecksTheGroup();
    void windowLaunchOpensTheLaunchedVote();
    void deletedVoteShowsTheTitleOfTheRequest();
    void shownVoteIsOnlyRaised();
    void emptyVoteIdIsIgnored();

private:
    // Lists visible ForceVoteWidget top-level windows only, so a form that has closed but is not
    // yet deleted is not counted.
    static QList<ForceVoteWidget *> openForms();
    // Opens a form for the mode and returns it.
    static ForceVoteWidget *openForm(int mode);
    // Fills a form with a title and two choices and launches it.
    static void launch(ForceVoteWidget *form, const QString &title);
    static void closeWindows();

    // Started once in initTestCase, with beginTest and endTest around each test; it owns the test
    // server whose replies the tests set and whose logged requests they read.
    CVoteTestWorld m_world;
    CHandlerFixture m_fixture;
};

namespace {

// Reads a record that the payload holds as a heap pointer and copies it out; the unique_ptr
// deletes the original, and a null read gives a default-constructed Record.
template<typename Record>
Record takeRecord(CEventPayload::Reader &reader)
{
    const std::unique_ptr<Record> owned(reader.read<AddressOf<Record>>());
    return owned ? *owned : Record();
}

} // namespace

void TstVoteManager::initTestCase()
{
    QVERIFY(m_world.start());
}

void TstVoteManager::init()
{
    m_world.beginTest();
    // The service names a created vote after its title.
    m_world.server().setHandler(QLatin1String(CVoteTestWorld::CreatePath), [](const CTestHttpServer::Request &request) {
        const QString title = request.formValue(QStringLiteral("voteTitle"));
        return CTestHttpServer::Reply::json(
            QJsonDocument(QJsonObject{ { "code", 0 }, { "voteId", QString(QStringLiteral("id-") + title) } }).toJson());
    });
    // Gives any vote window opened during a test a list page to load;
    // windowLaunchOpensTheLaunchedVote replaces it before launching.
    m_world.server().setReply(QLatin1String(CVoteTestWorld::ListPath),
                              CTestHttpServer::Reply::json(CVoteTestWorld::pageReply(1, 3, 3)));
    // Only events addressed to these two receivers are recorded.
    CBusRecorder::installEach({ BusGuids::kestoview, BusGuids::sollenview });
    // The fixture resolves its vote service through this getter; it is set before start so handled
    // events reach the manager.
    m_fixture.services.votes.set([]() -> VoteServices * { return VoteManager::getInstance(); });
    m_fixture.start();
}

void TstVoteManager::cleanup()
{
    // Windows close while the fixture and recorders still exist; the recorders are reset only
    // afterwards.
    closeWindows();
    m_fixture.stop();
    CBusRecorder::reset();
    m_world.endTest();
}

void TstVoteManager::closeWindows()
{
    for (ForceVoteWidget *form : openForms())
        form->close();
    if (VoteWidget::existingInstance())
        VoteWidget::existingInstance()->close();
    if (VoteDetailWidget::existingInstance())
        VoteDetailWidget::existingInstance()->close();
    // A zero wait still processes pending events and deferred deletes, so forms that delete
    // themselves on close are gone before the next test.
    QTest::qWait(0);
}

QList<ForceVoteWidget *> TstVoteManager::openForms()
{
    QList<ForceVoteWidget *> forms;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (auto *form = qobject_cast<ForceVoteWidget *>(widget); form && form->isVisible())
            forms << form;
    }
    return forms;
}

ForceVoteWidget *TstVoteManager::openForm(int mode)
{
    // Taken before launchVote so the new form can be told from any already open, since the same
    // mode may open a second form beside an earlier one.
    const QList<ForceVoteWidget *> before = openForms();
    VoteManager::getInstance()->launchVote(mode, nullptr);
    for (ForceVoteWidget *form : openForms()) {
        if (!before.contains(form))
            return form;
    }
    // Reached when launchVote opened no new visible form.
    return nullptr;
}

void TstVoteManager::launch(ForceVoteWidget *form, const QString &title)
{
    form->titleEdit()->setText(title);
    const QList<VoteImgUpLoad *> rows = form->choiceRows();
    for (int i = 0; i < rows.size(); ++i)
        rows.at(i)->lineEdit()->setText(QStringLiteral("choice %1").arg(i + 1));
    // The launch button must be enabled once the title and every choice are filled; slot_forceVote
    // is then called directly rather than through a click.
    QVERIFY(form->isLaunchEnabled());
    form->slot_forceVote();
}

void TstVoteManager::eventsReachTheManager()
{
    // The chat-id payload opens exactly one form, stores the chat id in the manager and leaves the
    // share row hidden; each event here is checked only by its visible effect.
    m_fixture.handle(4717, CEventPayload::write(QStringLiteral("team@muc")));
    QCOMPARE(openForms().size(), 1);
    QCOMPARE(VoteManager::getInstance()->chatId(), QStringLiteral("team@muc"));
    QVERIFY(!openForms().first()->isShareRowShown());
    // An empty payload opens a second form beside the first, so forms stack rather than replace
    // each other.
    m_fixture.handle(4716, QByteArray());
    QCOMPARE(openForms().size(), 2);
    m_fixture.handle(4721, QByteArray());
    QVERIFY(VoteWidget::existingInstance() && VoteWidget::existingInstance()->isVisible());
    // The info reply is set before the detail event because the window loads the vote
    // asynchronously; QTRY polls until it is shown.
    m_world.server().setReply(QLatin1String(CVoteTestWorld::InfoPath),
                              CTestHttpServer::Reply::json(R"({"code":1})"));
    m_fixture.handle(4720, CEventPayload::write(QStringLiteral("v9"), QStringLiteral("Lunch")));
    QTRY_VERIFY(VoteDetailWidget::existingInstance() && VoteDetailWidget::existingInstance()->isVisible());
}

void TstVoteManager::chatLaunchThenFeedLaunchEachReachTheirPlace()
{
    VoteManager *manager = VoteManager::getInstance();
    // The session set here is what a chat form binds to when it opens.
    manager->setLaunchSession(QStringLiteral("team@muc"));
    // A launched form closes and deletes itself.
    const QPointer<ForceVoteWidget> chatForm = openForm(VoteManager::ChatLaunch);
    const QPointer<ForceVoteWidget> feedForm = openForm(VoteManager::FeedLaunch);
    QVERIFY(chatForm && feedForm && chatForm != feedForm);

    // The chat's form reports after the feed's was opened: its vote still
    // goes to the chat.
    launch(chatForm, QStringLiteral("chat vote"));
    QTRY_VERIFY(!chatForm || !chatForm->isVisible());
    // Posted bus events are held until delivered, so events() is read only after this call.
    CBusRecorder::deliverPosted();
    const QVector<RecordedEvent> toChat = CBusRecorder::events(4719);
    QCOMPARE(toChat.size(), 1);
    QCOMPARE(toChat.first().receiver, BusGuids::kestoview);
    CEventPayload::Reader chatPayload(toChat.first().payload);
    // The chat payload is the chat id followed by a VoteMessageData record whose id comes from the
    // create handler and whose sender is the test user.
    QCOMPARE(chatPayload.read<QString>(), QStringLiteral("team@muc"));
    const VoteMessageData card = takeRecord<VoteMessageData>(chatPayload);
    QCOMPARE(card.getVoteId(), QStringLiteral("id-chat vote"));
    QCOMPARE(card.getVoteTitle(), QStringLiteral("chat vote"));
    QCOMPARE(card.getFromUid(), QLatin1String(CVoteTestWorld::MyJid));
    QCOMPARE(card.getFromName(), QLatin1String(CVoteTestWorld::MyName));
    QCOMPARE(card.getKind(), false);
    // Nothing has gone to the feed receiver yet, so the chat vote was not also shared.
    QVERIFY(CBusRecorder::events(4718).isEmpty());

    launch(feedForm, QStringLiteral("feed vote"));
    QTRY_VERIFY(!feedForm || !feedForm->isVisible());
    CBusRecorder::deliverPosted();
    const QVector<RecordedEvent> toFeed = CBusRecorder::events(4718);
    QCOMPARE(toFeed.size(), 1);
    QCOMPARE(toFeed.first().receiver, BusGuids::sollenview);
    CEventPayload::Reader feedPayload(toFeed.first().payload);
    const ShareVoteInfo share = takeRecord<ShareVoteInfo>(feedPayload);
    QCOMPARE(share.getVoteId(), QStringLiteral("id-feed vote"));
    QCOMPARE(share.getVoteName(), QStringLiteral("feed vote"));
    // The feed record carries the user's name as its description and the card id, not the jid, as
    // its uid.
    QCOMPARE(share.getVoteDescribe(), QLatin1String(CVoteTestWorld::MyName));
    QCOMPARE(share.getVoteUid(), QLatin1String(CVoteTestWorld::MyCardId));
    QCOMPARE(share.getShareMode(), true);
    // Still one chat event, so the feed vote went only to the feed receiver.
    QCOMPARE(CBusRecorder::events(4719).size(), 1);

    // What each form sent: a chat vote is not shareable, a feed vote is.
    const auto creates = m_world.server().requests(QLatin1String(CVoteTestWorld::CreatePath));
    // Requests are logged in arrival order, so index 0 is the chat form's and index 1 the feed
    // form's.
    QCOMPARE(creates.size(), 2);
    QCOMPARE(creates.at(0).formValue(QStringLiteral("sharingMode")), QStringLiteral("false"));
    QCOMPARE(creates.at(1).formValue(QStringLiteral("sharingMode")), QStringLiteral("true"));
}

void TstVoteManager::onlyAChatFormChecksTheGroup()
{
    // The group's chat is closed to plain members.
    MucData group(QStringLiteral("team@muc"));
    group.setIsChatDisable(true);
    group.setManagerJid(QStringLiteral("boss"));
    // The group's manager is another user, so the test user counts as a plain member.
    CommonFun::updateMucs({ { group.getRoomJid(), group } });
    VoteManager *manager = VoteManager::getInstance();
    manager->setLaunchSession(QStringLiteral("team@muc"));
    ForceVoteWidget *windowForm = openForm(VoteManager::WindowLaunch);
    // A window-launched form shows the share row and still creates its vote in the disabled group.
    QVERIFY(windowForm->isShareRowShown());
    launch(windowForm, QStringLiteral("window vote"));
    QVERIFY(m_world.server().waitForRequests(QLatin1String(CVoteTestWorld::CreatePath), 1));
    windowForm->close();

    ForceVoteWidget *chatForm = openForm(VoteManager::ChatLaunch);
    // After a 50 ms wait for any request in flight, the create count is still 1 and the chat form
    // is still open.
    launch(chatForm, QStringLiteral("refused"));
    QTest::qWait(50);
    QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::CreatePath)), 1);
    QVERIFY(chatForm->isVisible());
}

void TstVoteManager::windowLaunchOpensTheLaunchedVote()
{
    ForceVoteWidget *form = openForm(VoteManager::WindowLaunch);
    // The launched tab's first page holds the new vote.
    QList<QJsonObject> page{ CVoteTestWorld::voteJson(QStringLiteral("v0"), QStringLiteral("older")),
                             CVoteTestWorld::voteJson(QStringLiteral("id-mine"), QStringLiteral("mine"), 1,
                                                      QLatin1String(CVoteTestWorld::MyJid)) };
    // Set before launching, since the window opened after the vote is created loads this page; the
    // new vote is the second entry, not the first.
    m_world.server().setReply(QLatin1String(CVoteTestWorld::ListPath),
                              CTestHttpServer::Reply::json(CVoteTestWorld::listReply(page, 2)));
    launch(form, QStringLiteral("mine"));
    QTRY_VERIFY(VoteWidget::existingInstance() && VoteWidget::existingInstance()->isVisible());
    VoteWidget *window = VoteWidget::existingInstance();
    // The window opens on the launched tab, and only the new vote's card ends up expanded.
    QCOMPARE(window->voteType(), int(VoteWidget::LaunchedVotes));
    QTRY_VERIFY(window->voteListWidget()->card(QStringLiteral("id-mine")));
    QTRY_VERIFY(window->voteListWidget()->card(QStringLiteral("id-mine"))->isExpanded());
    QVERIFY(!window->voteListWidget()->card(QStringLiteral("v0"))->isExpanded());
    // The new window asks for its first tab too; the launched tab's first
    // page is asked for besides.
    QStringList asked;
    for (const auto &request : m_world.server().requests(QLatin1String(CVoteTestWorld::ListPath)))
        asked << request.formValue(QStringLiteral("type")) + QLatin1Char('/') + request.formValue(QStringLiteral("pageNo"));
    QVERIFY2(asked.contains(QStringLiteral("2/1")), qPrintable(asked.join(QLatin1Char(' '))));
}

void TstVoteManager::deletedVoteShowsTheTitleOfTheRequest()
{
    // The reply carries code 1 and a title of its own.
    m_world.server().setReply(QLatin1String(CVoteTestWorld::InfoPath),
                              CTestHttpServer::Reply::json(R"({"code":1,"data":{"voteTitle":"from the service"}})"));
    VoteManager::getInstance()->showVoteDetail(QStringLiteral("v9"), QStringLiteral("Lunch"));
    QTRY_VERIFY(VoteDetailWidget::existingInstance() && VoteDetailWidget::existingInstance()->isVisible());
    VoteDetailWidget *window = VoteDetailWidget::existingInstance();
    // The window turns to the delete page and shows the title passed to showVoteDetail, not the
    // one in the reply.
    QCOMPARE(window->currentPage(), int(VoteDetailWidget::DeletePage));
    QCOMPARE(window->deletedTitle(), QStringLiteral("Lunch"));
    QCOMPARE(window->getVoteId(), QStringLiteral("v9"));
}

void TstVoteManager::shownVoteIsOnlyRaised()
{
    m_world.server().setReply(
        QLatin1String(CVoteTestWorld::InfoPath),
        CTestHttpServer::Reply::json(CVoteTestWorld::answerReply(CVoteTestWorld::voteJson(QStringLiteral("v9"),
                                                                                          QStringLiteral("Lunch")))));
    VoteManager::getInstance()->showVoteDetail(QStringLiteral("v9"), QStringLiteral("Lunch"));
    QTRY_VERIFY(VoteDetailWidget::existingInstance() && VoteDetailWidget::existingInstance()->isVisible());
    VoteDetailWidget *window = VoteDetailWidget::existingInstance();
    QCOMPARE(window->currentPage(), int(VoteDetailWidget::InfoPage));
    // A second call with the same id must restore the minimized window without asking the service
    // again, so the info request count stays 1.
    window->showMinimized();
    VoteManager::getInstance()->showVoteDetail(QStringLiteral("v9"), QStringLiteral("Lunch"));
    QVERIFY(!window->isMinimized());
    QTest::qWait(50);
    QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::InfoPath)), 1);
}

void TstVoteManager::emptyVoteIdIsIgnored()
{
    // An empty id shows no detail window and sends no info request; the wait gives a stray request
    // time to arrive.
    VoteManager::getInstance()->showVoteDetail(QString(), QStringLiteral("Lunch"));
    QVERIFY(!VoteDetailWidget::existingInstance() || !VoteDetailWidget::existingInstance()->isVisible());
    QTest::qWait(50);
    QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::InfoPath)), 0);
}

ORVANE_TEST_MAIN(TstVoteManager)
#include "tst_votemanager.moc"
