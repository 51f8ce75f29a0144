/*
 * Tests the AVMsgBox toast for call and conference invitations: every way of ending it must send
 * exactly one answer on the bus, and the checks also cover the texts of each kind, a replaced
 * invitation, cancelling by the caller, renaming by a card, placement and a language change. init
 * publishes fresh global data with two friends and installs a CBusRecorder on every participant an
 * answer could reach; cleanup closes the toast, processes deferred deletes, resets the recorders
 * and unpublishes the data. Expected events are built by hand as byte payloads and compared as
 * text through describe().
 */
#include "AVMsgBox.h"
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CGlobalData.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FriendData.h"
#include "MainSignalSender.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

using namespace BusGuids;

namespace {

const QString kAnn = QStringLiteral("ann@x");
const QString kBob = QStringLiteral("bob@x");
const QString kStranger = QStringLiteral("zed@x");

// The payload fields spelled out byte by byte, the way the multimedia
// service reads them: a text is its length in bytes and its UTF-16 code
// units, big-endian; a number is four bytes, big-endian.
QByteArray int32Bytes(qint32 value)
{
    QByteArray bytes;
    // The cast to quint32 keeps the shift defined for negative values; for example 1 gives 00 00
    // 00 01 and -1 gives FF FF FF FF.
    for (int shift = 24; shift >= 0; shift -= 8)
        bytes.append(char((quint32(value) >> shift) & 0xFF));
    return bytes;
}

QByteArray textBytes(const QString &text)
{
    // Two bytes per UTF-16 unit: "c1" gives the length 00 00 00 04, then 00 63 and 00 31.
    QByteArray bytes = int32Bytes(text.size() * 2);
    for (const QChar c : text) {
        bytes.append(char(c.unicode() >> 8));
        bytes.append(char(c.unicode() & 0xFF));
    }
    return bytes;
}

ExpectedEvent callAnswer(const QString &id, int result)
{
    // Event 4747 to mostrak: the id followed by the result; the results table pairs accept with 1,
    // refuse with 0 and the three other endings with 2.
    return {4747, mostrak, textBytes(id) + int32Bytes(result)};
}

ExpectedEvent conferenceAnswer(const QString &id, int kind, int result)
{
    // Event 4869 to mostrak carries the conference kind between the id and the result.
    return {4869, mostrak, textBytes(id) + int32Bytes(kind) + int32Bytes(result)};
}

ExpectedEvent liveAccepted(const QString &id)
{
    // Event 4875 goes to contacts and carries the id alone, with no result.
    return {4875, contacts, textBytes(id)};
}

AVMsgBox *toast()
{
    return AVMsgBox::existing();
}

template<typename Part>
Part *part(const char *name)
{
    // Null when there is no toast or no child of that type and object name.
    return toast() ? toast()->findChild<Part *>(QLatin1String(name)) : nullptr;
}

QString text(const char *name)
{
    QLabel *label = part<QLabel>(name);
    // A placeholder instead of dereferencing null, so a missing label fails the comparison and not
    // the process.
    return label ? label->text() : QStringLiteral("<no label>");
}

void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The minute without an answer, without waiting for it.
void expireAnswerTimer()
{
    QTimer *timer = part<QTimer>("answerTimer");
    // QVERIFY returns from this helper only, but still marks the running test as failed.
    QVERIFY(timer && timer->isActive());
    // A QTimerEvent with the timer's own id makes the QTimer emit timeout, as if the whole minute
    // had passed.
    QTimerEvent expiry(timer->timerId());
    QCoreApplication::sendEvent(timer, &expiry);
}

void clickCloseButton()
{
    QWidget *close = part<QWidget>("btnClose");
    // The close control is composite; the click goes to its inner child named pushButton.
    QTest::mouseClick(close->findChild<QWidget *>(QStringLiteral("pushButton")), Qt::LeftButton);
}

// An invitation as the event handler hands it over: a call when kind is
// negative, else a conference of that kind.
struct Invitation
{
    QString id;
    QString jid;
    // -1 selects a call; 0 and above are passed on as the conference kind.
    int kind = -1;
    // Passed as the call's video flag; show() does not pass it for a conference.
    int video = 1;

    void show() const
    {
        if (kind < 0)
            AVMsgBox::instance()->showCallInvitation(id, jid, video, QStringLiteral("unused"), QString());
        else
            AVMsgBox::instance()->showConferenceInvitation(id, jid, QStringLiteral("Budget"), QString(), kind);
    }
};

// Declared as a test column type by the bus helpers.
using Action = BusSender;

} // namespace

// Lets Invitation be a QTest data column.
Q_DECLARE_METATYPE(Invitation)

class TstAVMsgBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void answersOnceEachWay_data();
    void answersOnceEachWay();
    void texts_data();
    void texts();
    void replacedInvitationIsRefused_data();
    void replacedInvitationIsRefused();
    void callerEndsOnlyItsOwnInvitation();
    void closeButtonOfAHiddenToastDoesNothing();
    void strangerCardRenamesTheCaller();
    void sitsInTheScreenCorner();
    void invitationRightAfterAnAnswerGetsAFreshToast();
    void languageChangeKeepsTheInvitation();

private:
    CTestTranslation m_chinese;
    std::unique_ptr<CGlobalData> m_data;
};

void TstAVMsgBox::initTestCase()
{
    dpiSetFactor(1.0);
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
}

void TstAVMsgBox::cleanupTestCase()
{
    m_chinese.remove();
}

void TstAVMsgBox::init()
{
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
    FriendData ann(kAnn);
    ann.setMySetName(QStringLiteral("Ann Lee"));
    FriendData bob(kBob);
    // The markup in this name is used by the row that checks names stay plain text.
    bob.setMySetName(QStringLiteral("<b>Bob</b>"));
    CommonFun::setFriendMap({{kAnn, ann}, {kBob, bob}});
    // Every participant an answer could reach listens, so a stray one shows.
    CBusRecorder::installEach({mostrak, contacts, quellin, kestoview, userData});
}

void TstAVMsgBox::cleanup()
{
    if (toast())
        toast()->close();
    deleteClosedWindows();
    CBusRecorder::reset();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

void TstAVMsgBox::answersOnceEachWay_data()
{
    QTest::addColumn<Invitation>("invitation");
    QTest::addColumn<Action>("action");
    QTest::addColumn<QVector<ExpectedEvent>>("expected");

    const Action accept = [] { QTest::mouseClick(part<QPushButton>("Accept_btn"), Qt::LeftButton); };
    const Action refuse = [] { QTest::mouseClick(part<QPushButton>("Refuse_btn"), Qt::LeftButton); };
    const Action close = clickCloseButton;
    const Action timeOut = expireAnswerTimer;
    // Ending by the caller also checks that closeInvitation reports true for the toast's own
    // caller.
    const Action callerGone = [] { QVERIFY(toast()->closeInvitation(kAnn)); };
    const struct
    {
        const char *name;
        Action action;
    } actions[] = {{"accept", accept}, {"refuse", refuse}, {"close", close}, {"time-out", timeOut},
                   {"closed by the caller", callerGone}};
    // Results in the same order as actions: accept 1, refuse 0, close, time-out and the caller
    // ending it 2.
    const int results[] = {1, 0, 2, 2, 2};

    const QString call = QStringLiteral("call-7");
    const QString conf = QStringLiteral("conf-9");
    // Five actions for each of three invitation kinds give 15 rows, plus the two rows below.
    for (int i = 0; i < 5; ++i) {
        const QByteArray suffix = QByteArray(", ") + actions[i].name;
        QTest::newRow(QByteArray("call" + suffix).constData())
            << Invitation{call, kAnn} << actions[i].action << QVector<ExpectedEvent>{callAnswer(call, results[i])};
        QTest::newRow(QByteArray("video conference" + suffix).constData())
            << Invitation{conf, kAnn, 0} << actions[i].action
            << QVector<ExpectedEvent>{conferenceAnswer(conf, 0, results[i])};
        // Accepting a live Polycom conference goes to the contacts service
        // alone; every other answer to it is a conference answer of kind 3.
        QTest::newRow(QByteArray("Polycom live" + suffix).constData())
            << Invitation{conf, kAnn, 3} << actions[i].action
            << QVector<ExpectedEvent>{i == 0 ? liveAccepted(conf) : conferenceAnswer(conf, 3, results[i])};
    }
    // Kind 2 is accepted with an ordinary conference answer carrying its kind, unlike kind 3,
    // whose acceptance goes to contacts.
    QTest::newRow("live conference, accept")
        << Invitation{conf, kAnn, 2} << accept << QVector<ExpectedEvent>{conferenceAnswer(conf, 2, 1)};
    // An unknown kind still answers as a conference, with its own kind number in the payload.
    QTest::newRow("conference of an unknown kind, refuse")
        << Invitation{conf, kAnn, 5} << refuse << QVector<ExpectedEvent>{conferenceAnswer(conf, 5, 0)};
}

// Whatever ends the toast answers exactly once, and the toast is gone.
void TstAVMsgBox::answersOnceEachWay()
{
    QFETCH(Invitation, invitation);
    QFETCH(Action, action);
    QFETCH(QVector<ExpectedEvent>, expected);
    invitation.show();
    QVERIFY(AVMsgBox::isShowing());
    // Showing the invitation sends nothing; only the action may.
    QVERIFY(CBusRecorder::journal().isEmpty());

    // journalAfter runs the action and returns what the recorders saw meanwhile, which must be
    // exactly the one expected answer.
    QCOMPARE(CBusRecorder::journalAfter(action), describe(expected));

    QVERIFY(!AVMsgBox::isShowing());
    deleteClosedWindows();
    QVERIFY(!toast());
    CBusRecorder::deliverPosted();
    // Once posted bus events are delivered the journal still holds only the expected answers, so
    // no second answer was queued for later.
    QCOMPARE(CBusRecorder::journal().size(), expected.size());
}

void TstAVMsgBox::texts_data()
{
    QTest::addColumn<Invitation>("invitation");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("text");

    QTest::newRow("video call") << Invitation{"c1", kAnn, -1, 1} << "视频通话邀请" << "Ann Lee邀请你进行视频通话";
    // Any non-zero video flag gives the video title and sentence.
    QTest::newRow("any non-zero flag is video")
        << Invitation{"c1", kAnn, -1, 7} << "视频通话邀请" << "Ann Lee邀请你进行视频通话";
    QTest::newRow("voice call") << Invitation{"c1", kAnn, -1, 0} << "音频通话邀请" << "Ann Lee邀请你进行音频通话";
    QTest::newRow("markup in a name stays text")
        << Invitation{"c1", kBob, -1, 0} << "音频通话邀请" << "<b>Bob</b>邀请你进行音频通话";
    QTest::newRow("video conference")
        << Invitation{"f1", kAnn, 0} << "视频会议邀请" << "Ann Lee邀请你参加会议“Budget”";
    QTest::newRow("live conference") << Invitation{"f1", kAnn, 2} << "直播会议邀请" << "Ann Lee邀请你参加会议“Budget”";
    QTest::newRow("Polycom live conference")
        << Invitation{"f1", kAnn, 3} << "宝利通直播会议邀请" << "Ann Lee邀请你观看宝利通直播会议";
    // Kind 4 gives an empty title and sentence, yet both buttons still show, as the checks below
    // require.
    QTest::newRow("unknown kind: no title, no text") << Invitation{"f1", kAnn, 4} << "" << "";
}

void TstAVMsgBox::texts()
{
    QFETCH(Invitation, invitation);
    QFETCH(QString, title);
    QFETCH(QString, text);

    invitation.show();

    QCOMPARE(::text("Sender_lab"), title);
    QCOMPARE(::text("lbl_text"), text);
    QCOMPARE(part<QLabel>("lbl_text")->textFormat(), Qt::PlainText);
    QCOMPARE(part<QPushButton>("Accept_btn")->text(), QStringLiteral("接受"));
    QVERIFY(part<QPushButton>("Accept_btn")->isVisible());
    QVERIFY(part<QPushButton>("Refuse_btn")->isVisible());
}

void TstAVMsgBox::replacedInvitationIsRefused_data()
{
    QTest::addColumn<Invitation>("first");
    QTest::addColumn<Invitation>("second");
    QTest::addColumn<QVector<ExpectedEvent>>("refusal");
    QTest::addColumn<ExpectedEvent>("secondUnanswered");

    QTest::newRow("call replaced by a conference")
        << Invitation{"c1", kAnn} << Invitation{"f2", kBob, 0} << QVector<ExpectedEvent>{callAnswer("c1", 0)}
        << conferenceAnswer("f2", 0, 2);
    QTest::newRow("Polycom live replaced by a call")
        << Invitation{"f1", kAnn, 3} << Invitation{"c2", kBob}
        << QVector<ExpectedEvent>{conferenceAnswer("f1", 3, 0)} << callAnswer("c2", 2);
    // Showing the same id from the same caller refuses nothing, and that invitation later still
    // times out with result 2.
    QTest::newRow("the same invitation again is still open")
        << Invitation{"c1", kAnn} << Invitation{"c1", kAnn} << QVector<ExpectedEvent>() << callAnswer("c1", 2);
}

// The replaced caller hears a refusal at once instead of waiting forever;
// the new invitation gets a fresh minute of its own.
void TstAVMsgBox::replacedInvitationIsRefused()
{
    QFETCH(Invitation, first);
    QFETCH(Invitation, second);
    QFETCH(QVector<ExpectedEvent>, refusal);
    QFETCH(ExpectedEvent, secondUnanswered);
    first.show();
    AVMsgBox *shown = toast();

    // Showing the second invitation is what sends the refusal of the first.
    QCOMPARE(CBusRecorder::journalAfter([&] { second.show(); }), describe(refusal));

    // The shown window is reused and keeps waiting, now for the second invitation.
    QCOMPARE(toast(), shown);
    QVERIFY(AVMsgBox::isShowing());
    QVERIFY(toast()->isWaitingForAnswer());
    // The answer timer is set to the full timeout again for the new invitation.
    QCOMPARE(part<QTimer>("answerTimer")->interval(), AVMsgBox::answerTimeoutMs);
    CBusRecorder::reset();
    // Only the two receivers of answers listen again, so the journal holds just the time-out
    // answer of the second invitation.
    CBusRecorder::installEach({mostrak, contacts});
    QCOMPARE(CBusRecorder::journalAfter(expireAnswerTimer), describe(secondUnanswered));
}

void TstAVMsgBox::callerEndsOnlyItsOwnInvitation()
{
    Invitation{"c1", kAnn}.show();

    // A jid other than the caller's makes closeInvitation return false and send nothing.
    QStringList sent = CBusRecorder::journalAfter([] { QVERIFY(!toast()->closeInvitation(kBob)); });

    QVERIFY(sent.isEmpty());
    QVERIFY(AVMsgBox::isShowing());
    QVERIFY(toast()->isWaitingForAnswer());
}

void TstAVMsgBox::closeButtonOfAHiddenToastDoesNothing()
{
    // instance() builds a toast that has not been shown; its close slot must neither send an
    // answer nor delete it.
    AVMsgBox *hidden = AVMsgBox::instance();
    QVERIFY(!AVMsgBox::isShowing());

    hidden->slot_close();
    deleteClosedWindows();

    // Still the same object after deferred deletes, so slot_close did not schedule its deletion.
    QCOMPARE(toast(), hidden);
    QVERIFY(CBusRecorder::journal().isEmpty());
}

// The contacts service names a caller it did not know at first; only the
// sentence changes, and a card of someone else changes nothing.
void TstAVMsgBox::strangerCardRenamesTheCaller()
{
    Invitation{"f1", kStranger, 0}.show();
    const QString title = text("Sender_lab");
    VcardInfo card;
    card.setEmployeeCode(QStringLiteral("E042"));

    // A card carrying only an employee code puts the code in the sentence; the title stays as it
    // was.
    emit MainSignalSender::instance()->signal_friendInfo(kStranger, card);
    QCOMPARE(text("lbl_text"), QStringLiteral("E042邀请你参加会议“Budget”"));
    QCOMPARE(text("Sender_lab"), title);

    card.setNickName(QStringLiteral("Zed"));
    // With a nick name on the card as well, the nick name is used instead of the code.
    emit MainSignalSender::instance()->signal_friendInfo(kStranger, card);
    QCOMPARE(text("lbl_text"), QStringLiteral("Zed邀请你参加会议“Budget”"));

    card.setNickName(QStringLiteral("Other"));
    // A card for another jid leaves this toast's sentence unchanged.
    emit MainSignalSender::instance()->signal_friendInfo(kAnn, card);
    QCOMPARE(text("lbl_text"), QStringLiteral("Zed邀请你参加会议“Budget”"));
}

void TstAVMsgBox::sitsInTheScreenCorner()
{
    Invitation{"c1", kAnn}.show();

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Exact size at scale factor 1, with the bottom-right on the corner of the available area.
    QCOMPARE(toast()->size(), QSize(286, 160));
    QCOMPARE(toast()->geometry().bottomRight(), available.bottomRight());
}

// The answered toast is only closing; the next invitation must not land on
// the window that is about to be deleted.
void TstAVMsgBox::invitationRightAfterAnAnswerGetsAFreshToast()
{
    Invitation{"c1", kAnn}.show();
    AVMsgBox *answered = toast();
    // Refusing sends result 0 and closes the toast, which is deleted only on the next
    // deferred-delete pass.
    QTest::mouseClick(part<QPushButton>("Refuse_btn"), Qt::LeftButton);

    Invitation{"c2", kBob}.show();
    // The new invitation must get a new window, not the one still waiting for deletion.
    QVERIFY(toast() != answered);
    deleteClosedWindows();

    QVERIFY(AVMsgBox::isShowing());
    QVERIFY(toast()->isWaitingForAnswer());
    // events(4747) keeps only the call answers: the refusal of c1 is there and nothing answers c2,
    // which is still open.
    QCOMPARE(describe(CBusRecorder::events(4747)), describe(QVector<ExpectedEvent>{callAnswer("c1", 0)}));
}

void TstAVMsgBox::languageChangeKeepsTheInvitation()
{
    Invitation{"f1", kAnn, 3}.show();
    const QString sentence = text("lbl_text");

    QEvent change(QEvent::LanguageChange);
    // Sent to the toast alone; the installed translators are unchanged.
    QCoreApplication::sendEvent(toast(), &change);

    QCOMPARE(text("lbl_text"), sentence);
    QCOMPARE(part<QPushButton>("Accept_btn")->text(), QObject::tr("accept"));
    QCOMPARE(part<QPushButton>("Refuse_btn")->text(), QObject::tr("refuse"));
    // The Refuse button's Function property stays Reject across retranslation.
    QCOMPARE(part<QPushButton>("Refuse_btn")->property("Function").toString(), QStringLiteral("Reject"));
    QVERIFY(toast()->isWaitingForAnswer());
}

ORVANE_TEST_MAIN(TstAVMsgBox)
#include "tst_avmsgbox.moc"
