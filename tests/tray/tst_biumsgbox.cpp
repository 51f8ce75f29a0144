/*
 * Tests BiuMsgBox, the toast for an urgent message and for a reply that mentions the user: mention
 * replacement, the texts and tips of both modes, plain-text display of what peers wrote, a card
 * request for a missing name, the 4840 event of the lookup button, closing and countdown,
 * stacking, and retranslation. init publishes fresh global data with an account profile, the
 * signed-in user, four contacts and one emoticon code, and installs recorders on three bus
 * participants. Tests create their boxes with new and keep no owner; cleanup closes every
 * top-level BiuMsgBox, processes deferred deletes and unpublishes the data.
 */
#include "BiuMsgBox.h"
#include "CShownText.h"
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CommonFun.h"
#include "DBConnection.h"
#include "DBDingMsg.h"
#include "DpiScale.h"
#include "MainSignalSender.h"
#include "ProxyConfig.h"
#include "PushButtonEx.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

// Lets DingReplyData be a QTest data column.
Q_DECLARE_METATYPE(DingReplyData)

namespace {

const QString kMe = QStringLiteral("me@x");
const QString kAnn = QStringLiteral("ann@x");
const QString kBob = QStringLiteral("bob@x");
const QString kStranger = QStringLiteral("zed@x");
const QString kMentioned = QStringLiteral("在回复中提到了你");

// The remark name is stored as the friend's own-set name and the nick name on the card; either may
// be empty to exercise a fallback.
FriendData contact(const QString &jid, const QString &remarkName, const QString &cardNickName)
{
    FriendData data(jid);
    data.setMySetName(remarkName);
    VcardInfo card;
    card.setNickName(cardNickName);
    data.setVcardInfo(card);
    return data;
}

QList<DingFileData> files(int count)
{
    // Default-constructed entries; the texts below expect one placeholder per entry.
    return QVector<DingFileData>(count).toList();
}

// Session s1 from kAnn; the rows use type 1 for the voice placeholder and the counts for picture
// and file placeholders.
DingMsgData urgent(const QString &content, int type = 0, int pictures = 0, int fileCount = 0,
                   const QString &nickName = QStringLiteral("Ann"))
{
    DingMsgData message;
    message.setSessionId(QStringLiteral("s1"));
    message.setCreaterJid(kAnn);
    message.setCreaterNickName(nickName);
    message.setMsgContent(content);
    message.setType(type);
    message.setPicList(files(pictures));
    message.setFileList(files(fileCount));
    return message;
}

DingReplyData reply(const QString &content, int type = 0, int pictures = 0,
                    const QString &nickName = QStringLiteral("Bob"))
{
    DingReplyData data;
    data.setSessionId(QStringLiteral("s2"));
    data.setReplierJid(kBob);
    data.setReplierNickName(nickName);
    data.setContent(content);
    data.setType(type);
    data.setPicList(files(pictures));
    // The lookup value 7 is expected back in the 4840 event of a reply.
    data.setLookupValue(7);
    return data;
}

template<typename T = QLabel>
T *part(BiuMsgBox *box, const char *name)
{
    return box->findChild<T *>(QLatin1String(name));
}

void click(BiuMsgBox *box, const char *buttonName)
{
    QWidget *button = box->findChild<QWidget *>(QLatin1String(buttonName));
    QPushButton *inner = button->findChild<QPushButton *>();
    // Clicks the inner QPushButton of a composite control when it has one, otherwise the named
    // widget itself.
    QTest::mouseClick(inner ? static_cast<QWidget *>(inner) : button, Qt::LeftButton);
}

void deleteClosedWindows()
{
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

// The urgent message a 4840 event carries, taken over as its receiver would.
struct Lookup
{
    // Owns the message read back from the payload, so it is deleted when the Lookup goes.
    std::unique_ptr<DingMsgData> message;
    int value = -1;
};

Lookup readLookup(const RecordedEvent &event)
{
    // The payload holds the address of a DingMsgData followed by an int; the pointer is handed to
    // the unique_ptr below.
    const auto [copy, value] = CEventPayload::read<AddressOf<DingMsgData>, int>(event.payload);
    return {std::unique_ptr<DingMsgData>(copy), value};
}

} // namespace

class TstBiuMsgBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void replaceMentions_data();
    void replaceMentions();

    void newMessageTexts_data();
    void newMessageTexts();
    void replyTexts_data();
    void replyTexts();
    void peerMarkupStaysText();
    void longSenderIsShortenedWithFullTip();
    void missingNameAsksForTheCard_data();
    void missingNameAsksForTheCard();

    void lookupOpensTheUrgentMessage_data();
    void lookupOpensTheUrgentMessage();
    void closeAndTimeoutSendNothing();
    void mouseHoldsTheCountdown();
    void toastsStackInTheCorner();
    void languageChangeRetranslatesTheButton();

private:
    CTestTranslation m_chinese;
    std::unique_ptr<CGlobalData> m_data;
    ProxyConfig m_account;
    QHash<QString, CBusRecorder *> m_recorders;
};

void TstBiuMsgBox::initTestCase()
{
    dpiSetFactor(1.0);
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
}

void TstBiuMsgBox::init()
{
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
    m_account.jid = kMe;
    // m_account is a member of the test object, so the pointer stays valid until cleanup sets the
    // profile back to null.
    m_data->setUserProfile(&m_account);
    LoginUserData me;
    me.setJid(kMe);
    me.setMySetName(QStringLiteral("Me Myself"));
    CommonFun::setMyData(me);
    // bob@x has no remark, so his card nick name is shown; the remark of markup@x contains markup;
    // the remark of echo@x reads like a mention.
    CommonFun::setFriendMap({{kAnn, contact(kAnn, QStringLiteral("Ann Lee"), QStringLiteral("Ann"))},
                             {kBob, contact(kBob, QString(), QStringLiteral("Bobby"))},
                             {QStringLiteral("markup@x"), contact(QStringLiteral("markup@x"),
                                                                  QStringLiteral("<b>Bo</b> & Co"), QString())},
                             {QStringLiteral("echo@x"), contact(QStringLiteral("echo@x"),
                                                                QStringLiteral("{{@ann@x|a}}"), QString())}});
    // With this code known, an img tag whose src is the code is shown as the code again.
    m_data->setEmoticonCodeMap({{QStringLiteral("/:wx"), QStringLiteral("Resources/Emoticon/smile.gif")}});
    m_recorders = CBusRecorder::installEach({BusGuids::kestoview, BusGuids::contacts, BusGuids::userData});
}

void TstBiuMsgBox::cleanup()
{
    // Boxes are not tracked by the tests, so every top-level BiuMsgBox is found and closed here.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (qobject_cast<BiuMsgBox *>(window))
            window->close();
    }
    deleteClosedWindows();
    CBusRecorder::reset();
    m_recorders.clear();
    m_data->setUserProfile(nullptr);
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

void TstBiuMsgBox::replaceMentions_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");

    QTest::newRow("no mention") << "see you {at} 5 | ok" << "see you {at} 5 | ok";
    // An empty id keeps the name written after the bar.
    QTest::newRow("empty id keeps the written name") << "hi {{@|Ann}}!" << "hi @Ann!";
    // A known id replaces the written name with the contact's display name.
    QTest::newRow("id shows the display name, not the written one") << "{{@ann@x|Wrong}} look" << "@Ann Lee look";
    QTest::newRow("card nick name when no remark") << "{{@bob@x|b}}" << "@Bobby";
    QTest::newRow("same user twice, left to right")
        << "{{@ann@x|a}} and {{@ann@x|b}}" << "@Ann Lee and @Ann Lee";
    QTest::newRow("two users") << "{{@bob@x|b}},{{@ann@x|a}}" << "@Bobby,@Ann Lee";
    // The signed-in user's own jid takes the name from the user's data.
    QTest::newRow("own jid shows the own name") << "ping {{@me@x|me}}" << "ping @Me Myself";
    // An unknown jid yields an empty name, leaving only the @.
    QTest::newRow("unknown user shows what the lookup yields") << "{{@zed@x|Zed}}" << "@";
    QTest::newRow("adjacent") << "{{@|a}}{{@|b}}" << "@a@b";
    // Only the first bar separates id from name, so a|b stays whole.
    QTest::newRow("name with a bar") << "{{@|a|b}}" << "@a|b";
    QTest::newRow("across a line break") << "{{@|A\nB}} x" << "@A\nB x";
    // Without the closing braces, or without a bar in the next row, the text is left as it stands.
    QTest::newRow("unclosed") << "{{@ann@x|a} and more" << "{{@ann@x|a} and more";
    QTest::newRow("no bar") << "{{@ann@x}} hi" << "{{@ann@x}} hi";
    QTest::newRow("markup in a display name stays text") << "{{@markup@x|m}}" << "@<b>Bo</b> & Co";
    // A display name is not searched again, even when it reads like a
    // mention further on in the text.
    QTest::newRow("display name that reads like a mention")
        << "{{@echo@x|e}} then {{@ann@x|a}}" << "@{{@ann@x|a}} then @Ann Lee";
}

void TstBiuMsgBox::replaceMentions()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    // replaceMentions rewrites the string in place.
    BiuMsgBox::replaceMentions(text);
    QCOMPARE(text, shown);
}

void TstBiuMsgBox::newMessageTexts_data()
{
    QTest::addColumn<DingMsgData>("message");
    QTest::addColumn<QString>("text");

    QTest::newRow("text only") << urgent(QStringLiteral("Come now")) << "Come now";
    QTest::newRow("two pictures and a file")
        << urgent(QStringLiteral("Plan"), 0, 2, 1) << QStringLiteral("Plan[图片][图片][文件]");
    QTest::newRow("voice before pictures") << urgent(QString(), 1, 1) << QStringLiteral("[语音][图片]");
    // The img tag of a known emoticon goes back to its code.
    QTest::newRow("emoticon back to its code") << urgent(QStringLiteral("hi<img src=\"/:wx\"/>")) << "hi/:wx";
}

void TstBiuMsgBox::newMessageTexts()
{
    QFETCH(DingMsgData, message);
    QFETCH(QString, text);
    auto *box = new BiuMsgBox;
    box->showNewBiu(message);

    QCOMPARE(box->mode(), BiuMsgBox::NewBiu);
    QCOMPARE(part(box, "Sender_lab")->text(), QStringLiteral("Ann发来一条必达消息"));
    QCOMPARE(part(box, "lbl_text")->text(), text);
    QCOMPARE(CShownText::of(part(box, "lbl_text")->toolTip()), text);
    QVERIFY(box->isVisible());
    // A new message starts its countdown as soon as it is shown.
    QVERIFY(box->isCountingDown());
}

void TstBiuMsgBox::replyTexts_data()
{
    QTest::addColumn<DingReplyData>("data");
    QTest::addColumn<QString>("text");

    QTest::newRow("mention resolved") << reply(QStringLiteral("{{@me@x|x}} see this")) << "@Me Myself see this";
    QTest::newRow("voice and pictures, no files")
        << reply(QStringLiteral("{{@|All}}"), 1, 2) << QStringLiteral("@All[语音][图片][图片]");
}

void TstBiuMsgBox::replyTexts()
{
    QFETCH(DingReplyData, data);
    QFETCH(QString, text);
    auto *box = new BiuMsgBox;
    box->showReplyMention(data);

    QCOMPARE(box->mode(), BiuMsgBox::ReplyMention);
    // The sender label is the replier's nick name followed by kMentioned.
    QCOMPARE(part(box, "Sender_lab")->text(), QStringLiteral("Bob") + kMentioned);
    QCOMPARE(part(box, "lbl_text")->text(), text);
    QCOMPARE(CShownText::of(part(box, "lbl_text")->toolTip()), text);
}

// What a peer wrote is what the user reads: markup is not rendered and
// entities are not decoded, in the labels and in their tips alike.
void TstBiuMsgBox::peerMarkupStaysText()
{
    // A bare ampersand, tags and already escaped entities must all show character for character.
    const QString written = QStringLiteral("a & b <i>c</i> &lt;d&gt; &amp;");
    auto *box = new BiuMsgBox;
    box->showNewBiu(urgent(written, 0, 0, 0, QStringLiteral("<i>E</i>")));
    auto *second = new BiuMsgBox;
    second->showReplyMention(reply(written + QStringLiteral(" {{@markup@x|m}}")));

    for (BiuMsgBox *shown : {box, second}) {
        for (const char *name : {"Sender_lab", "lbl_text"})
            QCOMPARE(part(shown, name)->textFormat(), Qt::PlainText);
    }
    QCOMPARE(part(box, "lbl_text")->text(), written);
    QCOMPARE(CShownText::of(part(box, "lbl_text")->toolTip()), written);
    QCOMPARE(part(box, "Sender_lab")->text(), QStringLiteral("<i>E</i>发来一条必达消息"));
    QCOMPARE(CShownText::of(part(box, "Sender_lab")->toolTip()), QStringLiteral("<i>E</i>发来一条必达消息"));
    // The display name put in for a mention is not rendered either.
    QCOMPARE(part(second, "lbl_text")->text(), written + QStringLiteral(" @<b>Bo</b> & Co"));
}

void TstBiuMsgBox::longSenderIsShortenedWithFullTip()
{
    // Sixty W characters cannot fit in the 220-pixel label, so the text is elided with the
    // ellipsis character while the tip keeps the whole name.
    const QString name = QString(60, QLatin1Char('W'));
    auto *box = new BiuMsgBox;
    box->showNewBiu(urgent(QStringLiteral("x"), 0, 0, 0, name));

    QLabel *sender = part(box, "Sender_lab");
    QCOMPARE(sender->width(), 220);
    QVERIFY(sender->text().endsWith(QChar(0x2026)));
    QVERIFY(sender->fontMetrics().horizontalAdvance(sender->text()) <= 220);
    QCOMPARE(CShownText::of(sender->toolTip()), name + QStringLiteral("发来一条必达消息"));
}

void TstBiuMsgBox::missingNameAsksForTheCard_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("new message") << int(BiuMsgBox::NewBiu) << QStringLiteral("发来一条必达消息");
    QTest::newRow("reply") << int(BiuMsgBox::ReplyMention) << kMentioned;
}

// Without a nick name in the record the contact's name stands in; a contact
// whose card has no nick name yet is asked for, and the card renames only
// the toast of its sender.
void TstBiuMsgBox::missingNameAsksForTheCard()
{
    QFETCH(int, mode);
    QFETCH(QString, suffix);
    FriendData noCard = contact(kStranger, QStringLiteral("Zed R."), QString());
    // The stranger is now the only friend, with a remark name but no nick name on the card.
    CommonFun::setFriendMap({{kStranger, noCard}});
    auto *box = new BiuMsgBox;
    if (mode == BiuMsgBox::NewBiu) {
        DingMsgData message = urgent(QStringLiteral("x"), 0, 0, 0, QString());
        message.setCreaterJid(kStranger);
        box->showNewBiu(message);
    } else {
        DingReplyData data = reply(QStringLiteral("x"), 0, 0, QString());
        data.setReplierJid(kStranger);
        box->showReplyMention(data);
    }

    QCOMPARE(part(box, "Sender_lab")->text(), QStringLiteral("Zed R.") + suffix);
    // Exactly one card request, event 4158 to contacts, carrying the stranger's jid.
    const QVector<RecordedEvent> requests = CBusRecorder::events(4158);
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().receiver, BusGuids::contacts);
    QCOMPARE(requests.first().payload, CEventPayload::write(kStranger));

    VcardInfo card;
    card.setNickName(QStringLiteral("Zed"));
    // A card for another jid leaves the label unchanged.
    emit MainSignalSender::instance()->signal_friendInfo(kAnn, card);
    QCOMPARE(part(box, "Sender_lab")->text(), QStringLiteral("Zed R.") + suffix);
    emit MainSignalSender::instance()->signal_friendInfo(kStranger, card);
    // The card's nick name replaces the remark, in the label and in its tip.
    QCOMPARE(part(box, "Sender_lab")->text(), QStringLiteral("Zed") + suffix);
    QCOMPARE(CShownText::of(part(box, "Sender_lab")->toolTip()), QStringLiteral("Zed") + suffix);
}

void TstBiuMsgBox::lookupOpensTheUrgentMessage_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("stored");
    QTest::addColumn<QString>("sessionId");
    QTest::addColumn<QString>("content");
    QTest::addColumn<int>("value");

    // A new message looks up the shown message with value 0; a reply looks up the message stored
    // for its session with the reply's value 7, or an empty message when none is stored.
    QTest::newRow("new message: the shown one") << int(BiuMsgBox::NewBiu) << false << "s1" << "shown" << 0;
    QTest::newRow("reply: the stored message of its session")
        << int(BiuMsgBox::ReplyMention) << true << "s2" << "stored text" << 7;
    QTest::newRow("reply: a message no longer stored")
        << int(BiuMsgBox::ReplyMention) << false << "" << "" << 7;
}

void TstBiuMsgBox::lookupOpensTheUrgentMessage()
{
    QFETCH(int, mode);
    QFETCH(bool, stored);
    QFETCH(QString, sessionId);
    QFETCH(QString, content);
    QFETCH(int, value);
    QTemporaryDir root;
    QVERIFY(root.isValid());
    // A temporary database for user u1, from which a reply's lookup reads the stored message.
    QVERIFY(DB::initByUserName(QStringLiteral("u1"), root.path(), true));
    if (stored) {
        DingMsgData message = urgent(QStringLiteral("stored text"));
        message.setSessionId(QStringLiteral("s2"));
        QVERIFY(DBDingMsg::saveDingMsg(message));
    }
    // QPointer turns null when the box is deleted, which is checked after the click.
    QPointer<BiuMsgBox> box = new BiuMsgBox;
    if (mode == BiuMsgBox::NewBiu)
        box->showNewBiu(urgent(QStringLiteral("shown")));
    else
        box->showReplyMention(reply(QStringLiteral("the reply")));

    click(box, "Lookup_btn");
    // Posted bus events are delivered and deferred deletes run before the database is closed.
    CBusRecorder::deliverPosted();
    deleteClosedWindows();
    DB::closeAllDataBase();

    QVERIFY(!box);
    const QVector<RecordedEvent> lookups = CBusRecorder::events(4840);
    QCOMPARE(lookups.size(), 1);
    QCOMPARE(lookups.first().receiver, BusGuids::kestoview);
    // The lookup is sent asynchronously.
    QVERIFY(lookups.first().async);
    const Lookup lookup = readLookup(lookups.first());
    QVERIFY(lookup.message);
    QCOMPARE(lookup.message->getSessionId(), sessionId);
    QCOMPARE(lookup.message->getMsgContent(), content);
    QCOMPARE(lookup.value, value);
}

void TstBiuMsgBox::closeAndTimeoutSendNothing()
{
    QPointer<BiuMsgBox> closed = new BiuMsgBox;
    closed->showNewBiu(urgent(QStringLiteral("x")));
    QPointer<BiuMsgBox> timedOut = new BiuMsgBox;
    timedOut->showReplyMention(reply(QStringLiteral("y")));

    click(closed, "btnClose");
    // Ending by the close button and by the timeout slot must both send no lookup.
    timedOut->slot_showTimeout();
    CBusRecorder::deliverPosted();
    deleteClosedWindows();

    QVERIFY(!closed);
    QVERIFY(!timedOut);
    QVERIFY(CBusRecorder::events(4840).isEmpty());
}

// Five seconds from showing; the mouse on the toast holds it, and once the
// mouse has gone it closes a second later.
void TstBiuMsgBox::mouseHoldsTheCountdown()
{
    auto *box = new BiuMsgBox;
    box->showNewBiu(urgent(QStringLiteral("x")));
    // The first QTimer child found is taken as the countdown.
    auto *timer = box->findChild<QTimer *>();
    QCOMPARE(timer->interval(), BiuMsgBox::autoCloseMs);
    // The timer repeats rather than firing once.
    QVERIFY(!timer->isSingleShot());

    QEvent enter(QEvent::Enter);
    // Enter stops the countdown; Leave starts it again with the shorter leaveCloseMs interval.
    QCoreApplication::sendEvent(box, &enter);
    QVERIFY(!box->isCountingDown());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(box, &leave);
    QVERIFY(box->isCountingDown());
    QCOMPARE(timer->interval(), BiuMsgBox::leaveCloseMs);

    // Without mouse tracking only a move with a button held reaches the toast.
    QMouseEvent move(QEvent::MouseMove, QPointF(5, 5), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(box, &move);
    QVERIFY(!box->isCountingDown());
}

// Every message has a toast of its own at the same spot; closing the newest
// leaves the older one up, still counting down.
void TstBiuMsgBox::toastsStackInTheCorner()
{
    auto *older = new BiuMsgBox;
    older->showNewBiu(urgent(QStringLiteral("first")));
    QPointer<BiuMsgBox> newer = new BiuMsgBox;
    newer->showReplyMention(reply(QStringLiteral("second")));

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QCOMPARE(older->size(), QSize(274, 164));
    // Exact size at scale factor 1, bottom-right on the corner of the available area.
    QCOMPARE(older->frameGeometry().bottomRight(), available.bottomRight());
    // The newer toast sits at the same position as the older one.
    QCOMPARE(newer->pos(), older->pos());
    QVERIFY(older->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(older->windowFlags().testFlag(Qt::Tool));

    // Closing the newer toast must not touch the older one's window or countdown.
    newer->slot_close();
    deleteClosedWindows();
    QVERIFY(!newer);
    QVERIFY(older->isVisible());
    QVERIFY(older->isCountingDown());
}

void TstBiuMsgBox::languageChangeRetranslatesTheButton()
{
    auto *box = new BiuMsgBox;
    box->showNewBiu(urgent(QStringLiteral("x")));
    QCOMPARE(part<PushButtonEx>(box, "Lookup_btn")->text(), QStringLiteral("查看"));
    CTestTranslation english;
    // Installing a translator posts LanguageChange events; delivering them now lets the box
    // retranslate before the checks.
    m_chinese.remove();
    QVERIFY(english.install(QStringLiteral("en")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QCOMPARE(part<PushButtonEx>(box, "Lookup_btn")->text(), QStringLiteral("View"));
    QCOMPARE(box->windowTitle(), QStringLiteral("Urgent message"));

    // Puts Chinese back for the tests that follow.
    english.remove();
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

ORVANE_TEST_MAIN(TstBiuMsgBox)
#include "tst_biumsgbox.moc"
