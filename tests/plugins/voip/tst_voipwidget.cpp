/*
 * Drives CVoipWidget through its public calls, with no user input, and checks its labels, pages,
 * member list and emitted signals. Each test gets a fresh CGlobalData, a contact hook that reads
 * m_people, and a fresh window whose clock returns m_now. Cleanup tears these down in the reverse
 * order. Children are found by object name through part, so the tests depend on the form's object
 * names. recordSignals is connected only after a test's setup, so m_signals holds, in order, just
 * the emissions the test wants to see.
 */
#include "CConferenceListView.h"
#include "CGlobalData.h"
#include "CQuellinContactHooks.h"
#include "CTestRunner.h"
#include "CVoipWidget.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FriendData.h"

#include <QLabel>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

namespace {

// The peer used throughout; init gives it nickname Bob and code E42, so the window is expected to
// show it as "Bob(E42)".
const QString kPeer = QStringLiteral("bob@im");

// Builds a contact record whose vcard carries the nickname and employee code that the tests expect
// to see joined as "nick(code)".
FriendData person(const QString &userId, const QString &nickName, const QString &employeeCode)
{
    VcardInfo card;
    card.setNickName(nickName);
    card.setEmployeeCode(employeeCode);
    FriendData record(userId);
    record.setVcardInfo(card);
    // The set name gets the nickname too, so the record's two name fields agree.
    record.setMySetName(nickName);
    return record;
}

} // namespace

// The call window as the engine client drives it: each call type shown on
// its page, conference members counted once, contact cards arriving late,
// the call clock, and what closing tells the engine client.
class TstVoipWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void newCallShowsItsPage_data();
    void newCallShowsItsPage();
    void oneToOneCallWithoutPeerChangesNothing();
    void unknownPeerShowsEmptyBrackets();
    void peerNameIsNeverMarkup();
    void conferenceCountsEachMemberOnce();
    void lateCardUpdatesOnlyThePeer();
    void connectionSwitchesBars();
    void clockCountsFromTheConnection_data();
    void clockCountsFromTheConnection();
    void reconnectionRestartsTheClock();
    void closingResetsAndTellsTheClient();
    void closingAnEndedCallStillTellsTheClient();

private:
    // Looks a child up by object name anywhere under the window; Q_ASSERT stops a debug run at
    // once when a name is missing from the form.
    template <typename Widget>
    Widget *part(const char *name) const
    {
        auto *widget = m_window->findChild<Widget *>(QLatin1String(name));
        Q_ASSERT(widget);
        return widget;
    }
    QString text(const char *label) const { return part<QLabel>(label)->text(); }
    // User ids of the conference list's rows, top to bottom, read from column 0 with UserIdRole.
    QStringList shownMembers() const;
    // The window's signals in the order they came, as "name(arguments)".
    void recordSignals();

    // Installed as the global data in init and uninstalled in cleanup before it is destroyed.
    std::unique_ptr<CGlobalData> m_data;
    std::unique_ptr<CVoipWidget> m_window;
    // Contact table read by the hook on each lookup; a test may change an entry before setCallInfo
    // to change what the window is given.
    QMap<QString, FriendData> m_people;
    QStringList m_signals;
    // Fake time in milliseconds, returned by the window's clock; tests move it and then call
    // slot_RefreshTime.
    qint64 m_now = 0;
};

void TstVoipWidget::initTestCase()
{
    // Tests show and close windows; with this off, closing the last one cannot end the
    // application.
    QApplication::setQuitOnLastWindowClosed(false);
    // Pictures are named relative to the program folder, as in the program.
    QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
}

void TstVoipWidget::init()
{
    // Scale factor 1, so sizes on the form are used as written.
    dpiSetFactor(1.0);
    m_data = std::make_unique<CGlobalData>();
    // Installed before the window is constructed and removed only after the window is destroyed in
    // cleanup.
    CommonFun::setGlobalData(m_data.get());
    m_people = {
        {kPeer, person(kPeer, QStringLiteral("Bob"), QStringLiteral("E42"))},
        {QStringLiteral("a"), person(QStringLiteral("a"), QStringLiteral("Alice"), QStringLiteral("E1"))},
        {QStringLiteral("c"), person(QStringLiteral("c"), QStringLiteral("Carol"), QStringLiteral("E3"))},
    };
    // QMap::value returns a default FriendData for an id not in the table, which is what
    // unknownPeerShowsEmptyBrackets relies on; capturing this makes later edits to m_people
    // visible.
    CQuellinContactHooks::instance().friendData = [this](const QString &userId) { return m_people.value(userId); };
    // Starting time of 5000 ms, the same as the connectedAt of every clock data row.
    m_now = 5000;
    m_window = std::make_unique<CVoipWidget>();
    // Elapsed time comes only from m_now, so the clock label is exact and needs no waiting.
    m_window->setClock([this] { return m_now; });
    // Drops what the previous test recorded; nothing is connected yet.
    m_signals.clear();
}

void TstVoipWidget::cleanup()
{
    // Window first, then hooks, then global data: the reverse of the order init set them up.
    m_window.reset();
    CQuellinContactHooks::instance() = CQuellinContactHooks();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

QStringList TstVoipWidget::shownMembers() const
{
    QStringList ids;
    const QAbstractItemModel *model = part<CConferenceListView>("listView")->model();
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->index(row, 0).data(CConferenceListView::UserIdRole).toString();
    return ids;
}

void TstVoipWidget::recordSignals()
{
    CVoipWidget *window = m_window.get();
    // note appends to m_signals and flag spells a bool, so each emission becomes one comparable
    // string such as "mic(false)".
    const auto note = [this](const QString &line) { m_signals << line; };
    const auto flag = [](bool on) { return on ? QStringLiteral("true") : QStringLiteral("false"); };
    // Connections live as long as the window, which cleanup destroys, so they never reach into the
    // next test.
    connect(window, &CVoipWidget::signal_SetMicEnable, this,
            [=](bool on) { note(QStringLiteral("mic(%1)").arg(flag(on))); });
    connect(window, &CVoipWidget::signal_SetSpeakerEnable, this,
            [=](bool on) { note(QStringLiteral("speaker(%1)").arg(flag(on))); });
    connect(window, &CVoipWidget::signal_HangupCurrentCall, this, [=] { note(QStringLiteral("hangup")); });
    connect(window, &CVoipWidget::signal_ClearCallData, this, [=] { note(QStringLiteral("clear")); });
}

// One row per kind of call; the columns left empty belong to labels that the row's page does not
// use.
void TstVoipWidget::newCallShowsItsPage_data()
{
    QTest::addColumn<QStringList>("users");
    QTest::addColumn<int>("type");
    QTest::addColumn<bool>("myCall");
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("tip");
    QTest::addColumn<QString>("userName");
    QTest::addColumn<QString>("status");
    QTest::addColumn<bool>("managing");
    QTest::addColumn<QString>("count");

    const QStringList peer{kPeer};
    // Given in this order so that the member list is expected to keep it: a, peer, c.
    const QStringList members{QStringLiteral("a"), kPeer, QStringLiteral("c")};
    QTest::newRow("voice call placed") << peer << 0 << true << "语音通话" << 0 << "语音通话" << "Bob(E42)"
                                       << "正在呼叫..." << false << "";
    QTest::newRow("voice call accepted") << peer << 0 << false << "语音通话" << 0 << "语音通话" << "Bob(E42)"
                                         << "正在连接..." << false << "";
    // The video tip holds both the display name and the raw id in brackets.
    QTest::newRow("video call placed") << peer << 1 << true << "视频通话" << 1 << "与Bob(E42)(bob@im)通话中"
                                       << "Bob(E42)" << "正在呼叫..." << false << "";
    QTest::newRow("conference convened") << members << 2 << true << "语音会议" << 2 << "语音会议通话中" << ""
                                         << "" << true << "参与人员(3)";
    QTest::newRow("conference joined") << members << 2 << false << "语音会议" << 2 << "语音会议通话中" << ""
                                       << "" << false << "参与人员(3)";
    // An empty member list still picks the conference page and a count of 0.
    QTest::newRow("empty conference") << QStringList() << 2 << true << "语音会议" << 2 << "语音会议通话中" << ""
                                      << "" << true << "参与人员(0)";
}

// Every new call starts on the request bar, whatever the page.
void TstVoipWidget::newCallShowsItsPage()
{
    // The expected title, tip, name, status and count are not fetched: QTEST reads them by column
    // name.
    QFETCH(QStringList, users);
    QFETCH(int, type);
    QFETCH(bool, myCall);
    QFETCH(int, page);
    QFETCH(bool, managing);

    // The fourth argument is false in every call these tests make.
    m_window->setCallInfo(users, type, myCall, false);

    QTEST(m_window->windowTitle(), "title");
    QCOMPARE(part<QStackedWidget>("displayPane")->currentIndex(), page);
    // Index 0 of controlPane is the request bar; it is expected for every kind of call.
    QCOMPARE(part<QStackedWidget>("controlPane")->currentIndex(), 0);
    QTEST(text("lblVoipTipMsg"), "tip");
    QTEST(text("lblUserName"), "userName");
    QTEST(text("lblStatus"), "status");
    QTEST(text("lblListCount"), "count");
    // Mute-all is expected only when this user convened a conference; one-to-one rows expect it
    // hidden.
    QCOMPARE(!part<QWidget>("btnMuteAll")->isHidden(), managing);
    // The add-member button and the list exist for conferences only, so they are checked only
    // there.
    if (type == CVoipWidget::ConferenceCall) {
        QCOMPARE(!part<QWidget>("btnAddMember")->isHidden(), managing);
        QCOMPARE(shownMembers(), users);
    }
}

void TstVoipWidget::oneToOneCallWithoutPeerChangesNothing()
{
    m_window->setCallInfo({kPeer}, CVoipWidget::VoiceCall, true, false);
    // A one-to-one call with no peer is ignored: the title, page, status and name of the first
    // call stay.
    m_window->setCallInfo({}, CVoipWidget::VideoCall, false, false);

    QCOMPARE(m_window->windowTitle(), QStringLiteral("语音通话"));
    QCOMPARE(part<QStackedWidget>("displayPane")->currentIndex(), 0);
    QCOMPARE(text("lblStatus"), QStringLiteral("正在呼叫..."));
    QCOMPARE(text("lblUserName"), QStringLiteral("Bob(E42)"));
}

void TstVoipWidget::unknownPeerShowsEmptyBrackets()
{
    // The hook has no record for this id, so the default record gives an empty nickname and code,
    // shown as "()".
    m_window->setCallInfo({QStringLiteral("stranger@im")}, CVoipWidget::VoiceCall, true, false);

    QCOMPARE(text("lblUserName"), QStringLiteral("()"));
    // A picture is still set; pictures are found relative to the program folder chosen in
    // initTestCase.
    QVERIFY(!part<QLabel>("lblPhotoIcon")->pixmap(Qt::ReturnByValue).isNull());
}

// A peer chooses their own name: tags in it are shown, not obeyed, and a
// place marker in it is not filled with the peer's id.
void TstVoipWidget::peerNameIsNeverMarkup()
{
    // The %2 catches a name passed through QString::arg with the id, which would replace the
    // marker.
    m_people[kPeer] = person(kPeer, QStringLiteral("<b>Bo</b>%2"), QStringLiteral("E42"));
    m_window->setCallInfo({kPeer}, CVoipWidget::VideoCall, true, false);

    const QString literal = QStringLiteral("<b>Bo</b>%2(E42)");
    auto *name = part<QLabel>("lblUserName");
    QCOMPARE(name->text(), literal);
    // Polishing applies the style and font before the label is measured.
    name->ensurePolished();
    // The label must ask for room for every character of the literal, tags included.
    QVERIFY(name->sizeHint().width() >= name->fontMetrics().horizontalAdvance(literal));
    // arg is safe here because the literal is the argument, not the format.
    QCOMPARE(text("lblVoipTipMsg"), QStringLiteral("与%1(bob@im)通话中").arg(literal));
    QCOMPARE(part<QLabel>("lblVoipTipMsg")->textFormat(), Qt::PlainText);
}

void TstVoipWidget::conferenceCountsEachMemberOnce()
{
    // The second "a" is dropped and the first-seen order is kept.
    m_window->setCallInfo({QStringLiteral("a"), kPeer, QStringLiteral("a")}, CVoipWidget::ConferenceCall, true,
                          false);
    QCOMPARE(shownMembers(), QStringList({QStringLiteral("a"), kPeer}));
    QCOMPARE(text("lblListCount"), QStringLiteral("参与人员(2)"));

    m_window->addConferenceMember(QStringLiteral("c"));
    // Adding a member already present changes neither the list nor the count.
    m_window->addConferenceMember(QStringLiteral("c"));
    QCOMPARE(shownMembers(), QStringList({QStringLiteral("a"), kPeer, QStringLiteral("c")}));
    QCOMPARE(text("lblListCount"), QStringLiteral("参与人员(3)"));

    m_window->removeConferenceMember(kPeer);
    // Removing an id that is not in the list changes nothing.
    m_window->removeConferenceMember(QStringLiteral("nobody"));
    QCOMPARE(shownMembers(), QStringList({QStringLiteral("a"), QStringLiteral("c")}));
    QCOMPARE(text("lblListCount"), QStringLiteral("参与人员(2)"));
}

void TstVoipWidget::lateCardUpdatesOnlyThePeer()
{
    m_window->setCallInfo({kPeer}, CVoipWidget::VoiceCall, false, false);
    VcardInfo card;
    card.setNickName(QStringLiteral("Robert"));
    card.setEmployeeCode(QStringLiteral("E43"));

    // A card for someone who is not the peer leaves the peer's label alone.
    m_window->updateUserInfo(QStringLiteral("a"), card);
    QCOMPARE(text("lblUserName"), QStringLiteral("Bob(E42)"));

    // The connection is made first, so the card update is also seen not to reset the connected
    // status.
    m_window->setVoipConnect(true);
    m_window->updateUserInfo(kPeer, card);
    QCOMPARE(text("lblUserName"), QStringLiteral("Robert(E43)"));
    QCOMPARE(text("lblStatus"), QStringLiteral("已接通"));

    m_window->setCallInfo({QStringLiteral("a"), kPeer}, CVoipWidget::ConferenceCall, false, false);
    m_window->updateUserInfo(kPeer, card);
    const QAbstractItemModel *model = part<CConferenceListView>("listView")->model();
    // Row 1 is the peer, given the order a, peer; the row's name is the nickname alone, without
    // the code.
    QCOMPARE(model->index(1, 0).data(CConferenceListView::NameRole).toString(), QStringLiteral("Robert"));
}

void TstVoipWidget::connectionSwitchesBars()
{
    m_window->setCallInfo({kPeer}, CVoipWidget::VoiceCall, false, false);
    // The clock label stays hidden until the call connects.
    auto *clock = part<QLabel>("currentPlayTimeLabel");
    QVERIFY(clock->isHidden());

    m_window->setVoipConnect(true);
    QCOMPARE(part<QStackedWidget>("controlPane")->currentIndex(), 1);
    QCOMPARE(text("lblStatus"), QStringLiteral("已接通"));
    QVERIFY(!clock->isHidden());
    // At the moment of connection no time has passed, so the clock reads zero.
    QCOMPARE(clock->text(), QStringLiteral("00:00:00"));

    m_window->setVoipConnect(false);
    QCOMPARE(part<QStackedWidget>("controlPane")->currentIndex(), 0);
    // Losing the connection brings back the request bar and the outgoing status, even though this
    // call was accepted.
    QCOMPARE(text("lblStatus"), QStringLiteral("正在呼叫..."));
}

// Worked example: 2*3600+5*60+9 = 7509 s shows 02:05:09; 59999 ms drops the part second and shows
// 00:00:59; hours are not held to two digits.
void TstVoipWidget::clockCountsFromTheConnection_data()
{
    QTest::addColumn<qint64>("connectedAt");
    QTest::addColumn<qint64>("elapsedMs");
    QTest::addColumn<QString>("shown");

    QTest::newRow("first tick") << qint64(5000) << qint64(1000) << "00:00:01";
    QTest::newRow("part of a second") << qint64(5000) << qint64(59999) << "00:00:59";
    QTest::newRow("one hour") << qint64(5000) << qint64(3600000) << "01:00:00";
    QTest::newRow("past an hour") << qint64(5000) << qint64((2 * 3600 + 5 * 60 + 9) * 1000) << "02:05:09";
    QTest::newRow("a hundred hours") << qint64(5000) << qint64(100LL * 3600 * 1000) << "100:00:00";
    // The clock reads a count that only grows; the time of day, which starts
    // again at midnight, plays no part.
    QTest::newRow("across midnight") << qint64(86399000) << qint64(61000) << "00:01:01";
}

void TstVoipWidget::clockCountsFromTheConnection()
{
    QFETCH(qint64, connectedAt);
    QFETCH(qint64, elapsedMs);

    m_window->setCallInfo({kPeer}, CVoipWidget::VoiceCall, true, false);
    // Set before setVoipConnect, which takes the start time from the clock.
    m_now = connectedAt;
    m_window->setVoipConnect(true);
    m_now += elapsedMs;
    // Called directly, in place of a timer, to redraw the label from the current time.
    m_window->slot_RefreshTime();

    QTEST(text("currentPlayTimeLabel"), "shown");
}

void TstVoipWidget::reconnectionRestartsTheClock()
{
    m_window->setCallInfo({kPeer}, CVoipWidget::VoiceCall, true, false);
    m_window->setVoipConnect(true);
    m_now += 75000;
    m_window->slot_RefreshTime();
    QCOMPARE(text("currentPlayTimeLabel"), QStringLiteral("00:01:15"));

    // Connecting again while already connected takes a new start at 80000 ms, so 2000 ms later the
    // clock shows 00:00:02 and not 00:01:17.
    m_window->setVoipConnect(true);
    m_now += 2000;
    m_window->slot_RefreshTime();
    QCOMPARE(text("currentPlayTimeLabel"), QStringLiteral("00:00:02"));
}

// The engine must hear that microphone and speaker are on again, then the
// hang-up, then that its call data can go; the window keeps nothing of the
// call for the next one.
void TstVoipWidget::closingResetsAndTellsTheClient()
{
    m_window->setCallInfo({QStringLiteral("a"), kPeer}, CVoipWidget::ConferenceCall, true, false);
    m_window->setVoipConnect(true);
    // One click each mutes the microphone and the speaker, so closing has something to undo.
    m_window->slot_MicButtonClicked();
    m_window->slot_SpeakerButtonClicked();
    m_window->show();
    // Connected after the clicks above, so only the signals that closing sends are recorded.
    recordSignals();

    // close returns true: the close is not refused.
    QVERIFY(m_window->close());

    QCOMPARE(m_signals, QStringList({QStringLiteral("mic(true)"), QStringLiteral("speaker(true)"),
                                     QStringLiteral("hangup"), QStringLiteral("clear")}));
    QVERIFY(!m_window->isVisible());
    for (const char *label : {"lblVoipTipMsg", "lblListCount", "currentPlayTimeLabel", "lblUserName", "lblStatus"})
        QVERIFY2(text(label).isEmpty(), label);
    QVERIFY(shownMembers().isEmpty());

    // The next call starts with open microphone and speaker: one click mutes.
    m_signals.clear();
    // A click on each toggle now emits false, showing that both were reset to on.
    m_window->setCallInfo({kPeer}, CVoipWidget::VoiceCall, true, false);
    m_window->slot_MicButtonClicked();
    m_window->slot_SpeakerButtonClicked();
    QCOMPARE(m_signals, QStringList({QStringLiteral("mic(false)"), QStringLiteral("speaker(false)")}));
}

// Closing a window that was never shown and never given a call still sends all four signals in the
// same order.
void TstVoipWidget::closingAnEndedCallStillTellsTheClient()
{
    recordSignals();
    QVERIFY(!m_window->isVisible());

    m_window->close();

    QCOMPARE(m_signals, QStringList({QStringLiteral("mic(true)"), QStringLiteral("speaker(true)"),
                                     QStringLiteral("hangup"), QStringLiteral("clear")}));
}

ORVANE_TEST_MAIN(TstVoipWidget)
#include "tst_voipwidget.moc"
