#include "BiuMsgBox.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CGlobalData.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "SipPhoneMsgBox.h"
#include "VNCMsgBox.h"

#include <QApplication>
#include <QCursor>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

// One kind of corner pop-up: how it shows an item, how it shows a further
// item in place while it is up (none for the urgent-message toasts, which
// are made one per message), and how long it stays after the mouse leaves.
struct ToastKind
{
    std::function<QWidget *()> show;
    std::function<void()> showAnother;
    int afterLeaveMs = 0;
};

TrayNoticeData remoteRequest(const QString &peer)
{
    TrayNoticeData notice;
    notice.setKind(1);
    notice.setContactJid(peer);
    notice.setSpareText3(QStringLiteral("Bob"));
    return notice;
}

MessageData call(const QString &jid)
{
    MessageData message;
    message.setFromJid(jid);
    message.setNickName(QStringLiteral("Bob"));
    return message;
}

DingMsgData urgentMessage()
{
    DingMsgData message;
    message.setSessionId(QStringLiteral("s1"));
    message.setCreaterJid(QStringLiteral("ann@x"));
    message.setCreaterNickName(QStringLiteral("Ann"));
    message.setMsgContent(QStringLiteral("now"));
    return message;
}

QTimer *countDown(QWidget *toast)
{
    return toast->findChild<QTimer *>(QStringLiteral("hideTimer"));
}

// As much time passes as the count-down has left: when it runs, it ends.
void runOut(QTimer *timer)
{
    if (!timer->isActive())
        return;
    QTimerEvent end(timer->timerId());
    QCoreApplication::sendEvent(timer, &end);
}

// The desktop's own mouse, moved the way a user moves it: the windows get
// the enter, leave and move events the window system gives them.
void moveMouse(const QPoint &globalPoint)
{
    QCursor::setPos(globalPoint);
    QCoreApplication::processEvents();
}

QPoint outside()
{
    return QGuiApplication::primaryScreen()->availableGeometry().topLeft() + QPoint(5, 5);
}

QPoint inside(const QWidget *toast, const QPoint &offset = QPoint(40, 40))
{
    return toast->frameGeometry().topLeft() + offset;
}

} // namespace

Q_DECLARE_METATYPE(ToastKind)

// The hold rule of the corner pop-ups, with the mouse moved as a user
// moves it: while the mouse is on a pop-up it stays, however long the
// mouse rests and whatever the pop-up shows meanwhile; once the mouse has
// left, it goes after its short count-down.
class TstToastHold : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void restingMouseOutlastsTheCountDown_data();
    void restingMouseOutlastsTheCountDown();
    void mouseAlreadyThereOnlyMoves_data();
    void mouseAlreadyThereOnlyMoves();

private:
    void addToastRows();
    // The mouse goes; the pop-up stays no longer than its after-leave count-down.
    void leaveAndRunOut(QWidget *toast, int afterLeaveMs);

    std::unique_ptr<CGlobalData> m_data;
};

void TstToastHold::initTestCase()
{
    dpiSetFactor(1.0);
}

void TstToastHold::init()
{
    moveMouse(outside());
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
    CBusRecorder::installEach({BusGuids::kestoview, BusGuids::contacts, BusGuids::userData});
}

void TstToastHold::cleanup()
{
    moveMouse(outside());
    VNCMsgBox::instance()->slot_showTimeout();
    SipPhoneMsgBox::instance()->slot_showTimeout();
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<BiuMsgBox *>(window))
            window->close();
    }
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    CBusRecorder::reset();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

void TstToastHold::addToastRows()
{
    QTest::addColumn<ToastKind>("kind");

    QTest::newRow("urgent message") << ToastKind{[] {
        auto *toast = new BiuMsgBox;
        toast->showNewBiu(urgentMessage());
        return static_cast<QWidget *>(toast);
    }, nullptr, BiuMsgBox::leaveCloseMs};
    QTest::newRow("remote control") << ToastKind{[] {
        VNCMsgBox::instance()->showRemoteRequest(remoteRequest(QStringLiteral("bob@x")));
        return static_cast<QWidget *>(VNCMsgBox::instance());
    }, [] { VNCMsgBox::instance()->showRemoteRequest(remoteRequest(QStringLiteral("eve@x"))); },
        VNCMsgBox::reshowMs};
    QTest::newRow("incoming call") << ToastKind{[] {
        SipPhoneMsgBox::instance()->showCallMessage(call(QStringLiteral("bob@x")));
        return static_cast<QWidget *>(SipPhoneMsgBox::instance());
    }, [] { SipPhoneMsgBox::instance()->showCallMessage(call(QStringLiteral("eve@x"))); },
        SipPhoneMsgBox::leaveHideMs};
}

void TstToastHold::leaveAndRunOut(QWidget *toast, int afterLeaveMs)
{
    QPointer<QWidget> watched(toast);
    moveMouse(outside());
    QVERIFY2(watched && !watched->underMouse(), "the pop-up never heard the mouse leave");
    QTimer *timer = countDown(watched);
    QVERIFY2(timer->isActive(), "no count-down started when the mouse left");
    QCOMPARE(timer->interval(), afterLeaveMs);
    runOut(timer);
    QVERIFY2(!watched || !watched->isVisible(), "the pop-up stayed after its count-down ran out");
}

void TstToastHold::restingMouseOutlastsTheCountDown_data()
{
    addToastRows();
}

// The mouse comes onto the pop-up and rests there: neither the count-down
// it showed with nor the one it starts for a further item closes it.
void TstToastHold::restingMouseOutlastsTheCountDown()
{
    QFETCH(ToastKind, kind);
    QPointer<QWidget> toast = kind.show();
    QVERIFY2(QTest::qWaitForWindowExposed(toast), "the pop-up never came up");
    QVERIFY(countDown(toast)->isActive());

    moveMouse(inside(toast));
    QVERIFY2(toast && toast->underMouse(), "the pop-up never heard the mouse come in");
    runOut(countDown(toast));
    QVERIFY2(toast && toast->isVisible(), "closed under the resting mouse");

    if (kind.showAnother) {
        kind.showAnother();
        QVERIFY(toast->isVisible());
        runOut(countDown(toast));
        QVERIFY2(toast->isVisible(), "closed under the resting mouse when it showed a further item");
    }
    leaveAndRunOut(toast, kind.afterLeaveMs);
}

void TstToastHold::mouseAlreadyThereOnlyMoves_data()
{
    addToastRows();
}

// The pop-up comes up under a mouse resting in the corner; the mouse moves
// a little without ever leaving it.
void TstToastHold::mouseAlreadyThereOnlyMoves()
{
    QFETCH(ToastKind, kind);
    const QRect corner = QGuiApplication::primaryScreen()->availableGeometry();
    moveMouse(corner.bottomRight() - QPoint(60, 60));
    QPointer<QWidget> toast = kind.show();
    QVERIFY2(QTest::qWaitForWindowExposed(toast), "the pop-up never came up");
    QVERIFY(toast->frameGeometry().contains(QCursor::pos()));

    for (const QPoint &step : {QPoint(-3, 0), QPoint(0, -3), QPoint(2, 2)}) {
        moveMouse(QCursor::pos() + step);
        runOut(countDown(toast));
        QVERIFY2(toast && toast->isVisible(), "closed under a mouse that only moved on it");
    }
    leaveAndRunOut(toast, kind.afterLeaveMs);
}

ORVANE_TEST_MAIN(TstToastHold)
#include "tst_toasthold.moc"
