/*
 * Drives ForceVoteWidget, the form that launches a vote, against the loopback vote service of
 * CVoteTestWorld. initTestCase starts the service once. init signs a user in and makes the create
 * endpoint answer with voteId v-new; cleanup closes leftover tip dialogs, empties the group list
 * and signs the user out, so no state carries between tests. Each test builds a form with form(),
 * fills it with fill() and calls the form's slots directly, then checks its widgets or the create
 * requests the server recorded. The last tests delay or fail the create reply to check that the
 * launch button guards against a second send and is freed again once a request ends.
 */
#include "BaseDialogEx.h"
#include "CLineEditEx.h"
#include "CPushButtonIconEx.h"
#include "CTestRunner.h"
#include "CVoteFigures.h"
#include "CVoteTestWorld.h"
#include "ComboboxEx.h"
#include "CommonFun.h"
#include "ForceVoteWidget.h"
#include "HttpVote.h"
#include "VoteImgUpLoad.h"

#include <QApplication>
#include <QDateEdit>
#include <QDateTime>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QRadioButton>
#include <QtTest>

#include <memory>

// The launch form: its choices, its rules, the end time, the group rule
// and the vote it sends.
class TstForceVoteWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newForm();
    void launchButtonRule();
    void titleKeepsItsLimit();
    void choicesFromTwoToFifteen();
    void removalRenumbersEmptyRows();
    void mostChoicesList();
    void endTimeRule();
    void groupRule_data();
    void groupRule();
    void sentRecord_data();
    void sentRecord();
    void oneClickMakesOneVote();
    void failedCreateIsShown();
    void signOnEndFreesTheLaunchButton();
    void retryRightAfterAFailureStaysGuarded();
    void closingWhileSendingDropsTheRequest();

private:
    std::unique_ptr<ForceVoteWidget> form();
    // Sets the title and gives every current row a numbered choice text.
    static void fill(ForceVoteWidget &form, const QString &title = QStringLiteral("Lunch"));
    static QStringList placeholders(const ForceVoteWidget &form);
    // The placeholders of choices with these numbers.
    static QStringList numbered(const QList<int> &numbers);
    // Collects the message of each visible top-level BaseDialogEx and closes it.
    static QStringList takeTips();

    CVoteTestWorld m_world;
};

void TstForceVoteWidget::initTestCase()
{
    QVERIFY(m_world.start());
}

void TstForceVoteWidget::init()
{
    m_world.beginTest();
    // Every test starts with a create reply of code 0 and voteId v-new; tests replace it where
    // they need another answer.
    m_world.server().setReply(QLatin1String(CVoteTestWorld::CreatePath),
                              CTestHttpServer::Reply::json(R"({"code":0,"voteId":"v-new"})"));
}

void TstForceVoteWidget::cleanup()
{
    // Leftover tips are closed and the group list emptied, so groupRule's group does not reach
    // later tests.
    takeTips();
    CommonFun::updateMucs({});
    m_world.endTest();
}

std::unique_ptr<ForceVoteWidget> TstForceVoteWidget::form()
{
    auto shown = std::make_unique<ForceVoteWidget>();
    // With delete-on-close off, the unique_ptr stays the form's only owner, so a form that hides
    // or closes during a test is not freed under it.
    shown->setAttribute(Qt::WA_DeleteOnClose, false);
    return shown;
}

void TstForceVoteWidget::fill(ForceVoteWidget &shown, const QString &title)
{
    shown.titleEdit()->setText(title);
    const QList<VoteImgUpLoad *> rows = shown.choiceRows();
    // Rows are numbered by position: three rows get choice 1, choice 2 and choice 3.
    for (int i = 0; i < rows.size(); ++i)
        rows.at(i)->lineEdit()->setText(QStringLiteral("choice %1").arg(i + 1));
}

QStringList TstForceVoteWidget::placeholders(const ForceVoteWidget &shown)
{
    QStringList texts;
    for (VoteImgUpLoad *row : shown.choiceRows())
        texts << row->lineEdit()->lineEdit()->placeholderText();
    return texts;
}

QStringList TstForceVoteWidget::numbered(const QList<int> &numbers)
{
    QStringList texts;
    for (int n : numbers)
        texts << CVoteFigures::joined({ QObject::tr("forceVoteChoice"), QString::number(n) });
    return texts;
}

QStringList TstForceVoteWidget::takeTips()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *tip = qobject_cast<BaseDialogEx *>(widget);
        if (!tip || !tip->isVisible())
            continue;
        // The tip's message is read from its child label named m_labContent.
        texts << tip->findChild<QLabel *>(QStringLiteral("m_labContent"))->text();
        tip->close();
    }
    return texts;
}

void TstForceVoteWidget::newForm()
{
    auto shown = form();
    QCOMPARE(placeholders(*shown), numbered({ 1, 2 }));
    QCOMPARE(shown->choiceCount(), 2);
    QVERIFY(!shown->isLaunchEnabled());
    QVERIFY(shown->findChild<QRadioButton *>(QStringLiteral("singleSelectRadio"))->isChecked());
    QVERIFY(shown->findChild<QWidget *>(QStringLiteral("maxNumberWidget"))->isHidden());
    QVERIFY(shown->findChild<QRadioButton *>(QStringLiteral("votePeopleSeeRadio"))->isChecked());
    QVERIFY(shown->findChild<QRadioButton *>(QStringLiteral("anonymousRadio"))->isChecked());
    QVERIFY(!shown->isShareRowShown());
    const QDateTime now = QDateTime::currentDateTime();
    // The default end is seven days from today, at the current hour.
    QCOMPARE(shown->endDateText(), now.date().addDays(7).toString(QStringLiteral("yyyy-MM-dd")));
    QCOMPARE(shown->hourCombo()->currentText().toInt(), now.time().hour());
    QVERIFY(!shown->isEndTimeErrorShown());
    // The share row appears only after setShareModeVisible(true), and then permit-share is
    // preselected.
    shown->setShareModeVisible(true);
    QVERIFY(shown->isShareRowShown());
    QVERIFY(shown->findChild<QRadioButton *>(QStringLiteral("permitShareRadio"))->isChecked());
}

void TstForceVoteWidget::launchButtonRule()
{
    auto shown = form();
    // A whitespace-only title counts as empty, so launch stays off even with every choice filled.
    shown->titleEdit()->setText(QStringLiteral("   "));
    for (VoteImgUpLoad *row : shown->choiceRows())
        row->lineEdit()->setText(QStringLiteral("x"));
    QVERIFY(!shown->isLaunchEnabled());
    shown->titleEdit()->setText(QStringLiteral("Lunch"));
    QVERIFY(shown->isLaunchEnabled());
    // A choice holding only spaces and a newline counts as empty too.
    shown->choiceRows().at(1)->lineEdit()->setText(QStringLiteral(" \n "));
    QVERIFY(!shown->isLaunchEnabled());
    shown->choiceRows().at(1)->lineEdit()->setText(QStringLiteral("y"));
    QVERIFY(shown->isLaunchEnabled());
    // A row added later without text holds the button back too.
    shown->slot_addChoice();
    QVERIFY(!shown->isLaunchEnabled());
    shown->choiceRows().at(2)->lineEdit()->setText(QStringLiteral("z"));
    QVERIFY(shown->isLaunchEnabled());
    // So does a picture on its way.
    emit shown->choiceRows().at(2)->signal_imgBeginUpLoad();
    QVERIFY(!shown->isLaunchEnabled());
}

void TstForceVoteWidget::titleKeepsItsLimit()
{
    auto shown = form();
    shown->titleEdit()->setText(QString(40, QLatin1Char('a')));
    // A 40-character title is cut to 30.
    QCOMPARE(shown->titleEdit()->getText().size(), 30);
}

void TstForceVoteWidget::choicesFromTwoToFifteen()
{
    auto shown = form();
    // Twenty adds stop at 15 rows, and the add button is then disabled.
    for (int i = 0; i < 20; ++i)
        shown->slot_addChoice();
    QCOMPARE(shown->choiceCount(), 15);
    QCOMPARE(shown->choiceRows().size(), 15);
    QVERIFY(!shown->addChoiceButton()->isEnabled());
    for (VoteImgUpLoad *row : shown->choiceRows())
        QVERIFY(row->findChild<QWidget *>(QStringLiteral("firstChoicelin")));
    emit shown->choiceRows().first()->signal_delete();
    // The count is checked only after the event loop has run once following the delete signal.
    QTest::qWait(0);
    QCOMPARE(shown->choiceCount(), 14);
    QVERIFY(shown->addChoiceButton()->isEnabled());
    // Deletes from the end down to two rows; one more delete still leaves two.
    while (shown->choiceCount() > 2) {
        emit shown->choiceRows().last()->signal_delete();
        QTest::qWait(0);
    }
    // The last two cannot go.
    emit shown->choiceRows().last()->signal_delete();
    QTest::qWait(0);
    QCOMPARE(shown->choiceRows().size(), 2);
}

void TstForceVoteWidget::removalRenumbersEmptyRows()
{
    auto shown = form();
    shown->slot_addChoice();
    QCOMPARE(placeholders(*shown), numbered({ 1, 2, 3 }));
    // With three empty rows numbered 1 to 3, deleting the first renumbers the rest to 1 and 2.
    emit shown->choiceRows().first()->signal_delete();
    QTest::qWait(0);
    QCOMPARE(placeholders(*shown), numbered({ 1, 2 }));

    // A row with a text keeps its number.
    shown->slot_addChoice();
    shown->choiceRows().at(2)->lineEdit()->setText(QStringLiteral("kept"));
    // The rows left are an empty one and the filled one; the empty row is renumbered to 1, while
    // the filled row keeps 3.
    emit shown->choiceRows().first()->signal_delete();
    QTest::qWait(0);
    QCOMPARE(placeholders(*shown), numbered({ 1, 3 }));
}

void TstForceVoteWidget::mostChoicesList()
{
    auto shown = form();
    for (int i = 0; i < 3; ++i)
        shown->slot_addChoice();
    // With five rows the list offers 2 up to the row count, that is 2 to 5.
    QCOMPARE(shown->maxChoiceItems(), (QStringList{ "2", "3", "4", "5" }));
    // Index 2 selects 4. Adding a sixth row extends the list to 6 and keeps 4 selected.
    shown->maxChoiceCombo()->setCurrentIndex(2);
    shown->slot_addChoice();
    QCOMPARE(shown->maxChoiceItems(), (QStringList{ "2", "3", "4", "5", "6" }));
    QCOMPARE(shown->maxChoiceCombo()->currentText(), QStringLiteral("4"));
    emit shown->choiceRows().last()->signal_delete();
    emit shown->choiceRows().first()->signal_delete();
    QTest::qWait(0);
    // Deleting two rows leaves four rows and the list 2 to 4, and the selection falls back to 2.
    QCOMPARE(shown->maxChoiceItems(), (QStringList{ "2", "3", "4" }));
    QCOMPARE(shown->maxChoiceCombo()->currentText(), QStringLiteral("2"));
}

void TstForceVoteWidget::endTimeRule()
{
    auto shown = form();
    fill(*shown);
    const QDateTime now = QDateTime::currentDateTime();
    // Today at this minute: its seconds are 00, so it lies before now.
    shown->dateEdit()->setMinimumDate(now.date().addDays(-1));
    shown->dateEdit()->setDate(now.date());
    QCOMPARE(shown->endDateText(), now.date().toString(QStringLiteral("yyyy-MM-dd")));
    shown->hourCombo()->setCurrentIndex(now.time().hour());
    shown->minuteCombo()->setCurrentIndex(now.time().minute());
    // Called directly so the end time is checked again after the combos changed.
    shown->slot_timeChange();
    QVERIFY(shown->isEndTimeErrorShown());
    // With the error shown, launch sends no create request within 50 ms and the button stays
    // enabled.
    shown->slot_forceVote();
    QTest::qWait(50);
    QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::CreatePath)), 0);
    QVERIFY(shown->isLaunchEnabled());
    // A minute later it is accepted (unless the clock has just turned).
    const QDateTime later = now.addSecs(120);
    shown->dateEdit()->setDate(later.date());
    shown->hourCombo()->setCurrentIndex(later.time().hour());
    shown->minuteCombo()->setCurrentIndex(later.time().minute());
    shown->slot_timeChange();
    QVERIFY(!shown->isEndTimeErrorShown());
}

void TstForceVoteWidget::groupRule_data()
{
    // disabled is the group's chat-disabled flag; sent says whether a create request is expected.
    QTest::addColumn<bool>("disabled");
    QTest::addColumn<QString>("manager");
    QTest::addColumn<QString>("owner");
    QTest::addColumn<QStringList>("admins");
    QTest::addColumn<bool>("sent");
    const QString me = QLatin1String(CVoteTestWorld::MyJid);
    QTest::newRow("open chat") << false << "boss" << "boss" << QStringList() << true;
    QTest::newRow("closed chat, a plain member") << true << "boss" << "boss" << QStringList() << false;
    QTest::newRow("closed chat, the manager") << true << me << "boss" << QStringList() << true;
    // With an empty manager, the owner may launch in a closed chat.
    QTest::newRow("closed chat, the owner without manager") << true << "" << me << QStringList() << true;
    QTest::newRow("closed chat, an admin") << true << "boss" << "boss" << QStringList{ me } << true;
    // A jid that only begins with me does not match, so admins are compared as whole entries.
    QTest::newRow("closed chat, an admin lookalike") << true << "boss" << "boss" << QStringList{ me + "x" } << false;
}

void TstForceVoteWidget::groupRule()
{
    QFETCH(bool, disabled);
    QFETCH(QString, manager);
    QFETCH(QString, owner);
    QFETCH(QStringList, admins);
    QFETCH(bool, sent);
    MucData group(QStringLiteral("team@muc"));
    group.setIsChatDisable(disabled);
    group.setManagerJid(manager);
    group.setOwnerJid(owner);
    group.subOwners = admins;
    // The group is registered under its room jid, the same id later passed to setChatId.
    CommonFun::updateMucs({ { group.getRoomJid(), group } });
    auto shown = form();
    shown->setChatId(QStringLiteral("team@muc"));
    fill(*shown);
    shown->slot_forceVote();
    if (sent) {
        // When launching is allowed, the request must arrive and no tip may show. When it is
        // refused, only the disableChatNoVote tip shows and no request is seen within 50 ms.
        QVERIFY(m_world.server().waitForRequests(QLatin1String(CVoteTestWorld::CreatePath), 1));
        QVERIFY(takeTips().isEmpty());
    } else {
        QCOMPARE(takeTips(), QStringList{ QObject::tr("disableChatNoVote") });
        QTest::qWait(50);
        QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::CreatePath)), 0);
    }
}

void TstForceVoteWidget::sentRecord_data()
{
    QTest::addColumn<bool>("multiple");
    QTest::addColumn<bool>("shareShown");
    QTest::addColumn<bool>("defaultShare");
    QTest::addColumn<bool>("deny");
    QTest::addColumn<QString>("voteType");
    QTest::addColumn<QString>("sharingMode");
    // voteType is the chosen upper limit for multiple choice and 1 otherwise. sharingMode follows
    // the default share while the share row is hidden, and the radio buttons once it is shown.
    QTest::newRow("single choice, from a chat") << false << false << false << false << "1" << "false";
    QTest::newRow("single choice, from the feed") << false << false << true << false << "1" << "true";
    // Three rows give the list 2 and 3, so index 1 selects 3, which is sent as voteType.
    QTest::newRow("at most 3, from the window") << true << true << false << false << "3" << "true";
    QTest::newRow("from the window, sharing denied") << false << true << true << true << "1" << "false";
}

void TstForceVoteWidget::sentRecord()
{
    QFETCH(bool, multiple);
    QFETCH(bool, shareShown);
    QFETCH(bool, defaultShare);
    QFETCH(bool, deny);
    QFETCH(QString, voteType);
    QFETCH(QString, sharingMode);
    auto shown = form();
    shown->setDefaultShare(defaultShare);
    shown->setShareModeVisible(shareShown);
    shown->slot_addChoice();
    // A non-ASCII title checks that the title reaches the form body intact.
    fill(*shown, QStringLiteral("午饭"));
    // Only the second row gets a picture object id, so the sent options hold one id and two empty
    // ones.
    shown->choiceRows().at(1)->setObjectId(QStringLiteral("pic-2"));
    if (multiple) {
        shown->findChild<QRadioButton *>(QStringLiteral("multiSelectRadio"))->click();
        QVERIFY(!shown->findChild<QWidget *>(QStringLiteral("maxNumberWidget"))->isHidden());
        shown->maxChoiceCombo()->setCurrentIndex(1);
    }
    if (deny)
        shown->findChild<QRadioButton *>(QStringLiteral("denyShareRadio"))->click();
    // Choosing everyone-sees replaces the preselected voters-see option; the request then carries
    // voteResType 1.
    shown->findChild<QRadioButton *>(QStringLiteral("everySeeRadio"))->click();
    QVERIFY(!shown->findChild<QRadioButton *>(QStringLiteral("votePeopleSeeRadio"))->isChecked());
    QSignalSpy finished(shown.get(), &ForceVoteWidget::signal_launchVoteFinished);
    shown->slot_forceVote();
    // The finished signal carries true and the new vote id from the reply, and the form is hidden
    // afterwards.
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(finished.first().at(0).toBool(), true);
    QCOMPARE(finished.first().at(1).toString(), QStringLiteral("v-new"));
    QVERIFY(!shown->isVisible());

    const auto request = m_world.server().requests(QLatin1String(CVoteTestWorld::CreatePath)).first();
    QCOMPARE(request.formValue(QStringLiteral("voteTitle")), QStringLiteral("午饭"));
    QCOMPARE(request.formValue(QStringLiteral("voteType")), voteType);
    QCOMPARE(request.formValue(QStringLiteral("sharingMode")), sharingMode);
    QCOMPARE(request.formValue(QStringLiteral("voteResType")), QStringLiteral("1"));
    QCOMPARE(request.formValue(QStringLiteral("anonYmous")), QStringLiteral("true"));
    QCOMPARE(request.formValue(QStringLiteral("voteSubType")), QStringLiteral("1"));
    // endTime in the request matches the form's own voteData, whatever end date was in effect.
    QCOMPARE(request.formValue(QStringLiteral("endTime")).toLongLong(), shown->voteData().endTime);
    // Options travel as a JSON array in the sub field, in row order.
    const QJsonArray options = QJsonDocument::fromJson(request.formValue(QStringLiteral("sub")).toUtf8()).array();
    QCOMPARE(options.size(), 3);
    QCOMPARE(options.at(0).toObject().value("title").toString(), QStringLiteral("choice 1"));
    QCOMPARE(options.at(0).toObject().value("objectId").toString(), QString());
    QCOMPARE(options.at(1).toObject().value("objectId").toString(), QStringLiteral("pic-2"));
    QCOMPARE(options.at(2).toObject().value("title").toString(), QStringLiteral("choice 3"));
}

void TstForceVoteWidget::oneClickMakesOneVote()
{
    // The 300 ms delay keeps the request open while the test edits the form and clicks again.
    CTestHttpServer::Reply slow = CTestHttpServer::Reply::json(R"({"code":0,"voteId":"v-new"})");
    slow.delayMs = 300;
    m_world.server().setReply(QLatin1String(CVoteTestWorld::CreatePath), slow);
    auto shown = form();
    fill(*shown);
    QSignalSpy finished(shown.get(), &ForceVoteWidget::signal_launchVoteFinished);
    shown->slot_forceVote();
    QVERIFY(!shown->isLaunchEnabled());
    // Editing while the request is on its way does not free the button.
    shown->titleEdit()->setText(QStringLiteral("Lunch again"));
    shown->choiceRows().first()->lineEdit()->setText(QStringLiteral("edited"));
    QVERIFY(!shown->isLaunchEnabled());
    // This second launch must not send again, so exactly one create request is counted.
    shown->slot_forceVote();
    QTRY_COMPARE(finished.count(), 1);
    QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::CreatePath)), 1);
}

void TstForceVoteWidget::failedCreateIsShown()
{
    // Code 4 is a failure. The worker HttpVote child goes away, no finished signal is sent, the
    // failure is shown and launch is enabled again.
    m_world.server().setReply(QLatin1String(CVoteTestWorld::CreatePath), CTestHttpServer::Reply::json(R"({"code":4})"));
    auto shown = form();
    fill(*shown);
    QSignalSpy finished(shown.get(), &ForceVoteWidget::signal_launchVoteFinished);
    shown->slot_forceVote();
    QTRY_VERIFY(shown->findChildren<HttpVote *>().isEmpty());
    QCOMPARE(finished.count(), 0);
    QVERIFY(shown->isLaunchFailureShown());
    QVERIFY(shown->isLaunchEnabled());
    QVERIFY(!shown->isSending());
}

// A 480 ends the request without an answer: no failure to show, but the
// form no longer waits, and the next click sends a new request.
void TstForceVoteWidget::signOnEndFreesTheLaunchButton()
{
    const QLatin1String path(CVoteTestWorld::CreatePath);
    // An empty text body with status 480.
    m_world.server().setReply(path, CTestHttpServer::Reply::text(QByteArray(), 480));
    auto shown = form();
    fill(*shown);
    QSignalSpy finished(shown.get(), &ForceVoteWidget::signal_launchVoteFinished);
    shown->slot_forceVote();
    QVERIFY(shown->isSending());
    QVERIFY(!shown->isLaunchEnabled());
    QTRY_VERIFY2_WITH_TIMEOUT(!shown->isSending(), "the form still waits for the request that got 480", 5000);
    QVERIFY(shown->findChildren<HttpVote *>().isEmpty());
    QVERIFY(shown->isLaunchEnabled());
    QVERIFY(!shown->isLaunchFailureShown());
    QCOMPARE(finished.count(), 0);

    // The second click must send a fresh request, bringing the count to 2.
    m_world.server().setReply(path, CTestHttpServer::Reply::json(R"({"code":0,"voteId":"v-again"})"));
    shown->slot_forceVote();
    QTRY_VERIFY2_WITH_TIMEOUT(finished.count() == 1, "the second launch did not finish", 5000);
    QCOMPARE(finished.first().at(1).toString(), QStringLiteral("v-again"));
    QCOMPARE(m_world.server().requestCount(path), 2);
}

// A click right after a failure sends the next request before the failed
// one's worker is gone; that worker going does not free the button.
void TstForceVoteWidget::retryRightAfterAFailureStaysGuarded()
{
    const QLatin1String path(CVoteTestWorld::CreatePath);
    m_world.server().setReply(path, CTestHttpServer::Reply::json(R"({"code":4})"));
    auto shown = form();
    fill(*shown);
    QSignalSpy finished(shown.get(), &ForceVoteWidget::signal_launchVoteFinished);
    shown->slot_forceVote();
    // The failed request's worker is a child HttpVote; the QPointer turns null once that worker is
    // deleted.
    const QPointer<HttpVote> failed = shown->findChild<HttpVote *>();
    QVERIFY(failed);
    CTestHttpServer::Reply slow = CTestHttpServer::Reply::json(R"({"code":0,"voteId":"v-new"})");
    slow.delayMs = 500;
    // The retry starts from the failed worker's finished signal, before that worker is deleted.
    // Its 500 ms delay keeps it open while the old worker goes.
    connect(failed, &HttpVote::signal_createVoteFinished, shown.get(), [&] {
        m_world.server().setReply(path, slow);
        shown->slot_forceVote();
    });
    QTRY_VERIFY2_WITH_TIMEOUT(!failed, "the failed request's worker was not deleted", 5000);
    // Once the old worker is deleted, the form still waits on the retry.
    QVERIFY(shown->isSending());
    QVERIFY(!shown->isLaunchEnabled());
    QTRY_VERIFY2_WITH_TIMEOUT(finished.count() == 1, "the retry did not finish", 5000);
    QCOMPARE(m_world.server().requestCount(path), 2);
}

// A form closed while its request is on its way takes the request with it;
// the request's going must not reach the form's widgets, already gone.
void TstForceVoteWidget::closingWhileSendingDropsTheRequest()
{
    const QLatin1String path(CVoteTestWorld::CreatePath);
    CTestHttpServer::Reply slow = CTestHttpServer::Reply::json(R"({"code":0,"voteId":"v-new"})");
    slow.delayMs = 300;
    m_world.server().setReply(path, slow);
    auto shown = form();
    fill(*shown);
    shown->slot_forceVote();
    // Waiting for the request to arrive makes sure it is out before the form is destroyed.
    QTRY_VERIFY2_WITH_TIMEOUT(m_world.server().requestCount(path) == 1, "the create request did not arrive", 5000);
    QVERIFY(shown->isSending());
    // The form is destroyed while the 300 ms reply is still pending; the later event processing in
    // cleanup must not touch its widgets.
    shown.reset();
}

ORVANE_TEST_MAIN(TstForceVoteWidget)
#include "tst_forcevotewidget.moc"
