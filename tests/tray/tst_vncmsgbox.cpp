#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CTestTranslation.h"
#include "CToastCorner.h"
#include "CTrayIconBackend.h"
#include "CTrayPopupWiring.h"
#include "DpiScale.h"
#include "PushButtonEx.h"
#include "SystemTrayManager.h"
#include "VNCMsgBox.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QTextDocumentFragment>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString kPeer = QStringLiteral("bob@x");
const QString kOtherPeer = QStringLiteral("eve@x");
const QString kMyName = QStringLiteral("Ann Lee");
const QRect kIconPlace(1000, 740, 24, 24);

// The desktop's tray icon at a place the test knows.
class PlacedTrayIcon : public CTrayIconBackend
{
public:
    void show() override {}
    void hide() override {}
    bool isVisible() const override { return true; }
    void setIcon(const QIcon &icon) override { m_icon = icon; }
    QIcon icon() const override { return m_icon; }
    void setToolTip(const QString &tip) override { m_tip = tip; }
    QString toolTip() const override { return m_tip; }
    QRect geometry() const override { return kIconPlace; }
    void setContextMenu(QMenu *) override {}

    void click() { emit activated(QSystemTrayIcon::Trigger); }

private:
    QIcon m_icon;
    QString m_tip;
};

TrayNoticeData notice(int kind, const QString &peer, const QString &name = QStringLiteral("Bob"))
{
    TrayNoticeData data;
    data.setKind(kind);
    data.setContactJid(peer);
    data.setSpareText3(name);
    data.setSpareNumber1(77);
    data.setSpareFlag1(true);
    data.setSpareText4(QStringLiteral("session-9"));
    return data;
}

VNCMsgBox *box()
{
    return VNCMsgBox::instance();
}

template<typename T = QLabel>
T *part(const char *name)
{
    return box()->findChild<T *>(QLatin1String(name));
}

void click(const char *buttonName)
{
    QTest::mouseClick(part<PushButtonEx>(buttonName)->findChild<QPushButton *>(), Qt::LeftButton);
}

void clickClose()
{
    QTest::mouseClick(part<QWidget>("btnClose")->findChild<QWidget *>(QStringLiteral("pushButton")), Qt::LeftButton);
}

QTimer *hideTimer()
{
    return box()->findChild<QTimer *>();
}

QString plainToolTip(const QWidget *widget)
{
    return QTextDocumentFragment::fromHtml(widget->toolTip()).toPlainText();
}

// The notices a 4579, 4623 or 4578 event hands over; each receiver owns its own.
std::unique_ptr<TrayNoticeData> takeNotice(const RecordedEvent &event)
{
    return std::unique_ptr<TrayNoticeData>(std::get<0>(CEventPayload::read<AddressOf<TrayNoticeData>>(event.payload)));
}

using TrayAction = std::function<void(SystemTrayManager &)>;

} // namespace

Q_DECLARE_METATYPE(TrayAction)

// The remote-control pop-up as the program wires it behind the tray, with
// recording plug-ins in the chat window's and the contacts manager's places.
// Whether the tray still waits for an answer shows in what the mouse over
// its icon does: it brings the pop-up back only while a request waits.
class TstVNCMsgBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void requestShowsInTheCorner();
    void requestText_data();
    void requestText();
    void newRequestReplacesTheShownOne();

    void accepting();
    void refusingCarriesTheUsersOwnName();
    void endingTheRequest_data();
    void endingTheRequest();
    void closeButtonKeepsTheRequestWaiting();
    void mouseOverHoldsThePopUp();
    void keysNeverAnswer();
    void languageChangeRetranslatesButtons();

private:
    bool trayBringsThePopUpBack();

    CTestEnvironment m_env;
    CTestTranslation m_chinese;
    std::unique_ptr<CTestSignedInUser> m_user;
    PlacedTrayIcon *m_icon = nullptr;
    QPoint m_cursor;
    std::unique_ptr<SystemTrayManager> m_tray;
};

void TstVNCMsgBox::initTestCase()
{
    QVERIFY(m_env.isValid());
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
    dpiSetFactor(1.0);
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
}

void TstVNCMsgBox::init()
{
    dpiSetFactor(1.0);
    m_user->publish();
    LoginUserData me;
    me.setJid(QStringLiteral("ann@x"));
    me.card.setNickName(kMyName);
    m_user->globalData()->setMyData(me);
    CBusRecorder::installEach({BusGuids::kestoview, BusGuids::contacts});
    auto icon = std::make_unique<PlacedTrayIcon>();
    m_icon = icon.get();
    m_tray = std::make_unique<SystemTrayManager>(std::move(icon));
    m_cursor = QPoint(0, 0);
    m_tray->setCursorSource([this] { return m_cursor; });
    CTrayPopupWiring::connectAll(*m_tray);
}

void TstVNCMsgBox::cleanup()
{
    box()->slot_close();
    hideTimer()->stop();
    m_tray.reset();
    CBusRecorder::reset();
}

// The pop-up is hidden first; with the mouse over the tray icon the tray's
// check shows it again when, and only when, a request still waits.
bool TstVNCMsgBox::trayBringsThePopUpBack()
{
    box()->slot_showTimeout();
    m_cursor = kIconPlace.center();
    QMetaObject::invokeMethod(m_tray.get(), "slot_checkMousePos");
    m_cursor = QPoint(0, 0);
    return box()->isVisible();
}

void TstVNCMsgBox::requestShowsInTheCorner()
{
    m_tray->addControlRequest(kPeer, notice(1, kPeer));

    QVERIFY(box()->isVisible());
    QCOMPARE(box()->pos(),
             CToastCorner::position(QGuiApplication::primaryScreen()->availableGeometry(), box()->size()));
    QCOMPARE(box()->size(), QSize(274, 164));
    QVERIFY(!part<PushButtonEx>("Lookup_btn")->isVisible());
    QVERIFY(part<PushButtonEx>("Accept_btn")->isVisible());
    QVERIFY(part<PushButtonEx>("Refuse_btn")->isVisible());
    QCOMPARE(part("img_icon")->size(), QSize(16, 16));
    QCOMPARE(part("Sender_lab")->text(), QStringLiteral("远程控制"));
    QCOMPARE(part<PushButtonEx>("Accept_btn")->text(), QStringLiteral("接受"));
    QCOMPARE(part<PushButtonEx>("Refuse_btn")->text(), QStringLiteral("拒绝"));
    QVERIFY(hideTimer()->isActive());
    QCOMPARE(hideTimer()->interval(), VNCMsgBox::showMs);
    QCOMPARE(box()->peerKey(), kPeer);

    hideTimer()->stop();
    box()->slot_showTimeout();
    QVERIFY(!box()->isVisible());
    QVERIFY(trayBringsThePopUpBack());
    QCOMPARE(hideTimer()->interval(), VNCMsgBox::reshowMs);
    CBusRecorder::deliverPosted();
    QVERIFY(CBusRecorder::journal().isEmpty());
}

// The name comes from the peer: whatever it holds is shown as it is, cut
// to the label so that the request's wording stays whole; the tip holds
// everything.
void TstVNCMsgBox::requestText_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("elided");

    QTest::newRow("short name") << QStringLiteral("Bob") << false;
    QTest::newRow("no name") << QString() << false;
    QTest::newRow("markup") << QStringLiteral("<b>Eve</b><img src=\"file:///etc/passwd\">") << true;
    QTest::newRow("long name") << QString(80, QChar(0x9A6C)) << true;
}

void TstVNCMsgBox::requestText()
{
    QFETCH(QString, name);
    QFETCH(bool, elided);
    const QString suffix = QStringLiteral("请求远程控制您的电脑");

    m_tray->addControlRequest(kPeer, notice(1, kPeer, name));

    QLabel *text = part("lbl_text");
    QCOMPARE(text->textFormat(), Qt::PlainText);
    QVERIFY(text->text().endsWith(suffix));
    QCOMPARE(plainToolTip(text), name + suffix);
    if (!elided) {
        QCOMPARE(text->text(), name + suffix);
        return;
    }
    QVERIFY(text->text().contains(QChar(0x2026)));
    QVERIFY(text->fontMetrics().horizontalAdvance(text->text()) <= text->width());
    const QString shownName = text->text().chopped(suffix.size()).chopped(1);
    QVERIFY(!shownName.isEmpty());
    QVERIFY(name.startsWith(shownName));
}

void TstVNCMsgBox::newRequestReplacesTheShownOne()
{
    m_tray->addControlRequest(kPeer, notice(1, kPeer, QStringLiteral("Bob")));
    m_tray->addControlRequest(kOtherPeer, notice(1, kOtherPeer, QStringLiteral("Eve")));

    QCOMPARE(box()->peerKey(), kOtherPeer);
    QVERIFY(part("lbl_text")->text().startsWith(QStringLiteral("Eve")));
    QCOMPARE(box()->request().getContactJid(), kOtherPeer);

    // The first peer's withdrawal no longer concerns the pop-up.
    m_tray->closeRemoteControlBox(kPeer);
    QVERIFY(box()->isVisible());
}

// Accepting tells the chat window at once, then hands it the request; the
// pop-up goes and the tray stops waiting.
void TstVNCMsgBox::accepting()
{
    m_tray->addControlRequest(kPeer, notice(1, kPeer));

    click("Accept_btn");
    CBusRecorder::deliverPosted();

    const QVector<RecordedEvent> events = CBusRecorder::journal();
    QCOMPARE(CBusRecorder::idsOf(events), QList<int>({4252, 4579}));
    const std::unique_ptr<TrayNoticeData> handed = takeNotice(events.at(1));
    QCOMPARE(describe(events),
             describe(QVector<ExpectedEvent>{
                 {4252, BusGuids::kestoview, CEventPayload::write(kPeer, QString(), QString(), QString(), false),
                  false, QString()},
                 {4579, BusGuids::kestoview, addressPayload(handed.get()), true}}));
    QCOMPARE(handed->getKind(), 1);
    QCOMPARE(handed->getContactJid(), kPeer);
    QCOMPARE(handed->getSpareText4(), QStringLiteral("session-9"));
    QVERIFY(!box()->isVisible());
    QVERIFY(!trayBringsThePopUpBack());
}

void TstVNCMsgBox::refusingCarriesTheUsersOwnName()
{
    m_tray->addControlRequest(kPeer, notice(1, kPeer, QStringLiteral("Bob")));

    click("Refuse_btn");
    CBusRecorder::deliverPosted();

    const QVector<RecordedEvent> events = CBusRecorder::journal();
    QCOMPARE(CBusRecorder::idsOf(events), QList<int>({4623, 4578}));
    const std::unique_ptr<TrayNoticeData> toContacts = takeNotice(events.at(0));
    const std::unique_ptr<TrayNoticeData> toChat = takeNotice(events.at(1));
    QVERIFY(toContacts.get() != toChat.get());
    QCOMPARE(describe(events), describe(QVector<ExpectedEvent>{
                                   {4623, BusGuids::contacts, addressPayload(toContacts.get()), true},
                                   {4578, BusGuids::kestoview, addressPayload(toChat.get()), true}}));
    for (const TrayNoticeData *refusal : {toContacts.get(), toChat.get()}) {
        QCOMPARE(refusal->getKind(), 2);
        QCOMPARE(refusal->getSpareNumber1(), 77);
        QCOMPARE(refusal->getSpareFlag1(), false);
        QCOMPARE(refusal->getContactJid(), kPeer);
        QCOMPARE(refusal->getSpareText3(), kMyName);
        // A refusal is a new notice, not the request sent back.
        QVERIFY(refusal->getSpareText4().isEmpty());
    }
    QVERIFY(!box()->isVisible());
    QVERIFY(!trayBringsThePopUpBack());
}

// Who may end the shown request besides the user: a notice of another kind
// (4624), the peer's withdrawal (4580), the end of everything (4524) and a
// click on the tray icon. Another peer's notice or withdrawal leaves it
// waiting.
void TstVNCMsgBox::endingTheRequest_data()
{
    QTest::addColumn<TrayAction>("action");
    QTest::addColumn<bool>("closes");
    QTest::addColumn<QList<int>>("events");

    const auto otherKind = [](const QString &peer) {
        return [peer](SystemTrayManager &tray) { tray.addControlRequest(peer, notice(3, peer)); };
    };
    const auto withdrawal = [](const QString &peer) {
        return [peer](SystemTrayManager &tray) { tray.closeRemoteControlBox(peer); };
    };
    QTest::newRow("other kind, same peer") << TrayAction(otherKind(kPeer)) << true << QList<int>();
    QTest::newRow("other kind, other peer") << TrayAction(otherKind(kOtherPeer)) << false << QList<int>();
    QTest::newRow("withdrawn") << TrayAction(withdrawal(kPeer)) << true << QList<int>();
    QTest::newRow("other peer withdrew") << TrayAction(withdrawal(kOtherPeer)) << false << QList<int>();
    QTest::newRow("everything read elsewhere")
        << TrayAction([](SystemTrayManager &tray) { tray.closeRemoteControlBoxAlways(); }) << true << QList<int>();
    QTest::newRow("tray icon clicked") << TrayAction([this](SystemTrayManager &) { m_icon->click(); }) << true
                                       << QList<int>({4576});
}

void TstVNCMsgBox::endingTheRequest()
{
    QFETCH(TrayAction, action);
    QFETCH(bool, closes);
    QFETCH(QList<int>, events);
    m_tray->addControlRequest(kPeer, notice(1, kPeer));

    action(*m_tray);
    CBusRecorder::deliverPosted();

    QCOMPARE(box()->isVisible(), !closes);
    QCOMPARE(CBusRecorder::idsOf(CBusRecorder::journal()), events);
    for (const RecordedEvent &event : CBusRecorder::journal())
        QCOMPARE(takeNotice(event)->getContactJid(), kPeer);
    QCOMPARE(trayBringsThePopUpBack(), !closes);
}

// Only an answer ends the request: closing the pop-up puts it aside, and
// the mouse over the tray icon brings it back.
void TstVNCMsgBox::closeButtonKeepsTheRequestWaiting()
{
    m_tray->addControlRequest(kPeer, notice(1, kPeer));

    clickClose();
    QVERIFY(!box()->isVisible());
    QVERIFY(trayBringsThePopUpBack());
    QCOMPARE(box()->peerKey(), kPeer);
    QVERIFY(part<PushButtonEx>("Accept_btn")->isVisible());
    CBusRecorder::deliverPosted();
    QVERIFY(CBusRecorder::journal().isEmpty());
}

void TstVNCMsgBox::mouseOverHoldsThePopUp()
{
    m_tray->addControlRequest(kPeer, notice(1, kPeer));
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);

    QCoreApplication::sendEvent(box(), &enter);
    QVERIFY(!hideTimer()->isActive());
    QCoreApplication::sendEvent(box(), &leave);
    QVERIFY(hideTimer()->isActive());
    QCOMPARE(hideTimer()->interval(), VNCMsgBox::reshowMs);
    QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box(), &move);
    QVERIFY(!hideTimer()->isActive());

    box()->slot_showTimeout();
    QVERIFY(!box()->isVisible());
    QVERIFY(!hideTimer()->isActive());
}

// Accepting grants control of the desktop: no key press may do it. Even
// with the pop-up active and the user tabbing through it, no button ever
// holds the focus for a Return or Space.
void TstVNCMsgBox::keysNeverAnswer()
{
    m_tray->addControlRequest(kPeer, notice(1, kPeer));
    QVERIFY(trayBringsThePopUpBack());

    QApplication::setActiveWindow(box());
    for (int i = 0; i < 4; ++i) {
        QTest::keyClick(box()->focusWidget() ? box()->focusWidget() : box(), Qt::Key_Tab);
        QWidget *focused = box()->focusWidget();
        QVERIFY(!qobject_cast<QAbstractButton *>(focused));
        for (int key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Space})
            QTest::keyClick(focused ? focused : box(), Qt::Key(key));
    }
    CBusRecorder::deliverPosted();
    QVERIFY(CBusRecorder::journal().isEmpty());
    QVERIFY(box()->isVisible());
}

void TstVNCMsgBox::languageChangeRetranslatesButtons()
{
    m_tray->addControlRequest(kPeer, notice(1, kPeer));
    CTestTranslation english;
    m_chinese.remove();
    QVERIFY(english.install(QStringLiteral("en")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QCOMPARE(part<PushButtonEx>("Lookup_btn")->text(), QStringLiteral("View"));
    QCOMPARE(part<PushButtonEx>("Accept_btn")->text(), QStringLiteral("Accept"));
    QCOMPARE(part<PushButtonEx>("Refuse_btn")->text(), QStringLiteral("Refuse"));
    QCOMPARE(part<PushButtonEx>("Accept_btn")->property("Function").toString(), QStringLiteral("Receive"));

    english.remove();
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

ORVANE_TEST_MAIN(TstVNCMsgBox)
#include "tst_vncmsgbox.moc"
