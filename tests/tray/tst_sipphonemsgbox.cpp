/*
 * Drives the one shared call toast through its public calls, slots and sent events, then finds its
 * child widgets by object name to check what the user would see. Each test gets a fresh global
 * data object and bus recorders on four receivers. Cleanup runs the show-timeout slot so the next
 * test does not inherit the previous test's toast state. No test waits on real time: `expire`
 * makes a timer fire at once by sending it its own timer event. The Chinese translation stays
 * installed for the whole run, so every `tr()` comparison reads translated text.
 */
#include "CShownText.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CGlobalData.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "PushButtonEx.h"
#include "SipPhoneMsgBox.h"

#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QSignalSpy>
#include <QTimer>
#include <QtTest>

#include <memory>

namespace {

// Every test works on this same instance, so anything one test leaves on it carries into the next
// unless cleanup undoes it.
SipPhoneMsgBox *toast()
{
    return SipPhoneMsgBox::instance();
}

// Looks up a direct or nested child of the toast by object name. `findChild` returns null when no
// child has that name and type.
template<typename Part>
Part *part(const char *name)
{
    return toast()->findChild<Part *>(QLatin1String(name));
}

// The child timer whose activity and interval tell how long the toast will stay up.
QTimer *hideTimer()
{
    return part<QTimer>("hideTimer");
}

// Fills the sender jid, which the toast keeps as its call key, and the nickname shown in the
// label. It also fills two spare detail texts.
MessageData callFrom(const QString &jid, const QString &name)
{
    MessageData message;
    message.setFromJid(jid);
    message.setNickName(name);
    message.setSpareText4(QStringLiteral("detail-1"));
    message.setSpareText5(QStringLiteral("detail-2"));
    return message;
}

// A QTimer treats a QTimerEvent that carries its own id as a timeout. Sending it directly runs the
// connected slot synchronously, without waiting for the interval.
void expire(QTimer *timer)
{
    QTimerEvent expiry(timer->timerId());
    QCoreApplication::sendEvent(timer, &expiry);
}

} // namespace

class TstSipPhoneMsgBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void callerNameGivesWayToTheRequest_data();
    void callerNameGivesWayToTheRequest();
    void onlyTheShownCallsEndClosesIt();
    void buttonsDismissWithoutSending_data();
    void buttonsDismissWithoutSending();
    void mouseKeepsItUp();
    void trayBringsItBackBriefly();
    void sitsInTheScreenCorner();
    void languageChangeUntilTheNextCall();

private:
    // Installed once in `initTestCase` and removed in `cleanupTestCase`. Every `tr()` result
    // compared below depends on it.
    CTestTranslation m_chinese;
    // Recreated for each test and handed to CommonFun, so no test sees another's global data.
    std::unique_ptr<CGlobalData> m_data;
};

void TstSipPhoneMsgBox::initTestCase()
{
    // A factor of 1 keeps the pixel checks exact: the 274x164 window and the 16x16 icon.
    dpiSetFactor(1.0);
    // Fails the whole run early if the translation cannot be loaded, since later checks would
    // compare untranslated keys.
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
}

void TstSipPhoneMsgBox::cleanupTestCase()
{
    m_chinese.remove();
}

void TstSipPhoneMsgBox::init()
{
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
    // Records bus traffic to these receivers. The button test reads the journal to prove that
    // nothing was sent.
    CBusRecorder::installEach({BusGuids::kestoview, BusGuids::mostrak, BusGuids::quellin, BusGuids::contacts});
}

void TstSipPhoneMsgBox::cleanup()
{
    // Runs the timeout slot so the shared toast does not stay up, or keep its timer running, into
    // the next test.
    toast()->slot_showTimeout();
    CBusRecorder::reset();
    // The global pointer is cleared before the object it points at is destroyed, so it never
    // refers to freed data.
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

void TstSipPhoneMsgBox::callerNameGivesWayToTheRequest_data()
{
    // `cut` tells whether the label must show an ellipsis before the request text. Sixty W's and
    // thirty copies of one CJK character are expected to overflow the label. `<b>Al` checks that
    // markup is shown as literal text.
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("cut");

    QTest::newRow("short name") << "Ann" << false;
    QTest::newRow("markup stays text") << "<b>Al" << false;
    QTest::newRow("long name") << QString(60, QLatin1Char('W')) << true;
    QTest::newRow("long Chinese name") << QString(30, QChar(0x738B)) << true;
}

// A long name is cut at the right; the request after it is never cut and
// the tool tip keeps the whole sentence.
void TstSipPhoneMsgBox::callerNameGivesWayToTheRequest()
{
    QFETCH(QString, name);
    QFETCH(bool, cut);
    // The next line proves a translation was found. Had `tr` returned the bare key, the later
    // `endsWith` check could pass on an untranslated label.
    const QString request = QObject::tr("requestcall");
    QVERIFY(request != QLatin1String("requestcall"));

    toast()->showCallMessage(callFrom(QStringLiteral("ann@x"), name));

    QLabel *label = part<QLabel>("lbl_text");
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // The tool tip, read through `CShownText::of`, must hold the uncut name followed by the
    // request.
    QCOMPARE(CShownText::of(label->toolTip()), name + request);
    QVERIFY(label->text().endsWith(request));
    // Whatever the name, the shown text must fit within the label's width.
    QVERIFY(label->fontMetrics().horizontalAdvance(label->text()) <= label->width());
    // In cut rows, the character just before the request is U+2026, the horizontal ellipsis. For
    // example, sixty W's become a shorter run of W's, then "…", then the request.
    if (cut)
        QCOMPARE(label->text().chopped(request.size()).right(1), QString(QChar(0x2026)));
    else
        QCOMPARE(label->text(), name + request);
    // The caption label and the 16x16 icon are checked only for their fixed content and size.
    QCOMPARE(part<QLabel>("Sender_lab")->text(), QObject::tr("callingtip"));
    QCOMPARE(part<QLabel>("img_icon")->size(), QSize(16, 16));
}

// The end of an earlier call leaves a newer one on the screen.
void TstSipPhoneMsgBox::onlyTheShownCallsEndClosesIt()
{
    toast()->showCallMessage(callFrom(QStringLiteral("ann@x"), QStringLiteral("Ann")));
    toast()->showCallMessage(callFrom(QStringLiteral("bob@x"), QStringLiteral("Bob")));
    // Only the latest caller is kept as the call key; showing Bob replaces Ann.
    QCOMPARE(toast()->callKey(), QStringLiteral("bob@x"));

    // Ann's call is no longer the one shown, so ending it leaves the toast up.
    toast()->closeCall(QStringLiteral("ann@x"));
    QVERIFY(toast()->isVisible());

    toast()->closeCall(QStringLiteral("bob@x"));
    QVERIFY(!toast()->isVisible());
    // Hiding does not clear the key: it still names the call that was shown last.
    QCOMPARE(toast()->callKey(), QStringLiteral("bob@x"));
}

void TstSipPhoneMsgBox::buttonsDismissWithoutSending_data()
{
    QTest::addColumn<QString>("slot");
    QTest::newRow("look up") << "slot_lookup";
    QTest::newRow("accept") << "slot_accept";
    QTest::newRow("refuse") << "slot_refuse";
}

// The call is taken or refused in its own window: each of the three buttons
// only takes the toast away and lets the tray stop ringing.
void TstSipPhoneMsgBox::buttonsDismissWithoutSending()
{
    QFETCH(QString, slot);
    toast()->showCallMessage(callFrom(QStringLiteral("ann@x"), QStringLiteral("Ann")));
    // All three buttons must be visible before any of them is pressed.
    for (const char *button : {"Lookup_btn", "Accept_btn", "Refuse_btn"})
        QVERIFY(part<PushButtonEx>(button)->isVisible());
    // Counts dismissals; each slot must emit this exactly once.
    QSignalSpy dismissed(toast(), &SipPhoneMsgBox::signal_callDismissed);

    // `journalAfter` returns the bus events recorded while the lambda ran. `invokeMethod` fails
    // the check if the row names no such slot.
    const QStringList sent = CBusRecorder::journalAfter(
        [&] { QVERIFY(QMetaObject::invokeMethod(toast(), slot.toLatin1().constData())); });

    QVERIFY(sent.isEmpty());
    QVERIFY(!toast()->isVisible());
    QCOMPARE(dismissed.count(), 1);
}

void TstSipPhoneMsgBox::mouseKeepsItUp()
{
    toast()->showCallMessage(callFrom(QStringLiteral("ann@x"), QStringLiteral("Ann")));
    QVERIFY(hideTimer()->isActive());
    // The interval depends on how the timer was last started. A fresh call uses `firstShowMs`,
    // leaving uses `leaveHideMs`, and a tray reshow uses `reshowMs`.
    QCOMPARE(hideTimer()->interval(), SipPhoneMsgBox::firstShowMs);
    QSignalSpy entered(toast(), &SipPhoneMsgBox::signal_enterEvent);
    QSignalSpy left(toast(), &SipPhoneMsgBox::signal_leaveEvent);

    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(toast(), &enter);
    QCOMPARE(entered.count(), 1);
    // The pointer entering the toast stops the countdown, so the toast stays up while it is
    // hovered.
    QVERIFY(!hideTimer()->isActive());

    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(toast(), &leave);
    QCOMPARE(left.count(), 1);
    QVERIFY(hideTimer()->isActive());
    QCOMPARE(hideTimer()->interval(), SipPhoneMsgBox::leaveHideMs);

    // A move with no buttons held also stops the countdown, as if the pointer had come back.
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(toast(), &move);
    QVERIFY(!hideTimer()->isActive());

    QCoreApplication::sendEvent(toast(), &leave);
    // Leaving and then expiring the timer hides the toast and leaves the timer stopped.
    expire(hideTimer());
    QVERIFY(!toast()->isVisible());
    QVERIFY(!hideTimer()->isActive());
}

void TstSipPhoneMsgBox::trayBringsItBackBriefly()
{
    toast()->showCallMessage(callFrom(QStringLiteral("ann@x"), QStringLiteral("Ann")));
    expire(hideTimer());
    QVERIFY(!toast()->isVisible());

    // Brings back the last call after it timed out: same key, shorter interval.
    toast()->reshowAtCorner();

    QVERIFY(toast()->isVisible());
    QVERIFY(hideTimer()->isActive());
    QCOMPARE(hideTimer()->interval(), SipPhoneMsgBox::reshowMs);
    QCOMPARE(toast()->callKey(), QStringLiteral("ann@x"));
}

void TstSipPhoneMsgBox::sitsInTheScreenCorner()
{
    toast()->showCallMessage(callFrom(QStringLiteral("ann@x"), QStringLiteral("Ann")));

    // The available geometry leaves out any reserved screen area, so the toast's bottom-right
    // corner must meet that area's bottom-right pixel.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(toast()->size(), QSize(274, 164));
    QCOMPARE(toast()->geometry().bottomRight(), available.bottomRight());
}

void TstSipPhoneMsgBox::languageChangeUntilTheNextCall()
{
    toast()->showCallMessage(callFrom(QStringLiteral("ann@x"), QStringLiteral("Ann")));
    // A fresh call labels the accept button with the "listen" text.
    QCOMPARE(part<PushButtonEx>("Accept_btn")->text(), QObject::tr("listen"));

    QEvent change(QEvent::LanguageChange);
    QCoreApplication::sendEvent(toast(), &change);
    // A LanguageChange event relabels all three buttons and sets the accept button's Function
    // property to "Receive".
    QCOMPARE(part<PushButtonEx>("Accept_btn")->text(), QObject::tr("accept"));
    QCOMPARE(part<PushButtonEx>("Refuse_btn")->text(), QObject::tr("refuse"));
    QCOMPARE(part<PushButtonEx>("Lookup_btn")->text(), QObject::tr("read"));
    QCOMPARE(part<PushButtonEx>("Accept_btn")->property("Function").toString(), QStringLiteral("Receive"));

    // The next call restores the "listen" label, so the relabelling lasts only until then.
    toast()->showCallMessage(callFrom(QStringLiteral("bob@x"), QStringLiteral("Bob")));
    QCOMPARE(part<PushButtonEx>("Accept_btn")->text(), QObject::tr("listen"));
}

ORVANE_TEST_MAIN(TstSipPhoneMsgBox)
#include "tst_sipphonemsgbox.moc"
