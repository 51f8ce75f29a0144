/*
 * Tests the quick-message notice: filling its sender, text and head picture from a message, its
 * slide between a parked spot past the right screen edge and a spot on screen, the reply button
 * and retranslation. Each test gets a fresh global data store holding a contact with a head
 * picture, one without, and a group, plus a fake main window that writes the calls it receives
 * into a journal. Slides are finished by jumping the notice's own property animation to its end,
 * so no test waits on real time. Children are found by object name, so renaming a widget in the
 * form breaks these lookups.
 */
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CCallJournal.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CQuickMsgNoticeWidget.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CommonFun.h"
#include "FakeMainWindow.h"
#include "PushButtonEx.h"
#include "VcardHeadLabel.h"

#include <QApplication>
#include <QDesktopWidget>
#include <QDir>
#include <QLabel>
#include <QPropertyAnimation>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

const QString kAnn = QStringLiteral("ann@x");
const QString kGroup = QStringLiteral("g7@muc");

// Builds a message from kAnn with a fixed id and nickname; the group row of fill_data passes 3
// instead of the default 2.
MessageData chatMessage(const QString &text, int msgType = 2)
{
    MessageData message;
    message.setMessageId(QStringLiteral("m1"));
    message.setFromJid(kAnn);
    message.setNickName(QStringLiteral("Annie"));
    message.setMsgType(msgType);
    message.setDisplayText(text);
    return message;
}

// Returns the tooltip as a user reads it: likely-rich text is rendered and reduced to plain text,
// so a tip that escapes its markup compares equal to the raw message text.
QString shownTip(const QString &tip)
{
    if (!Qt::mightBeRichText(tip))
        return tip;
    QTextDocument document;
    document.setHtml(tip);
    return document.toPlainText();
}

// Copies the label's pixmap as an image so pictures can be compared pixel by pixel.
QImage pictureOf(const QLabel *label)
{
    return label->pixmap(Qt::ReturnByValue).toImage();
}

// The x at which the expected geometries place the notice just out of sight.
int desktopWidth()
{
    return QApplication::desktop()->width();
}

} // namespace

// Fixture for CQuickMsgNoticeWidget; init builds everything the notice reads before creating it,
// and cleanup tears it down in reverse.
class TstQuickMsgNotice : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void init();
    void cleanup();

    void fill_data();
    void fill();
    void longTextIsShortenedWithFullTip();
    void waitsBeyondTheRightEdge();
    void slidesInAndOut();
    void showingAgainRestartsTheSlide();
    void hidingWhileOutDoesNothing();
    void replyOpensTheConversation();
    void languageChangeRetranslatesTheButton();

private:
    // Runs the current slide to its end, as the event loop would.
    void finishSlide();
    // Assumes the notice owns a QPropertyAnimation child; a null result would crash every slide
    // test.
    QPropertyAnimation *animation() const { return m_notice->findChild<QPropertyAnimation *>(); }
    template<typename T = QLabel>
    T *part(const char *name) const
    {
        // Returns null when no child of type T has that name.
        return m_notice->findChild<T *>(QLatin1String(name));
    }

    // Holds ann.png, the red head picture of the contact kAnn.
    QTemporaryDir m_folder;
    // Working folder at start, restored by cleanupTestCase.
    QString m_oldCurrent;
    // Stays installed for the whole run; only the language test swaps it out and back.
    CTestTranslation m_chinese;
    std::unique_ptr<CGlobalData> m_data;
    CCallJournal m_calls;
    std::unique_ptr<FakeMainWindow> m_window;
    // Reset first in cleanup, before the window and global data it was created with are torn down.
    std::unique_ptr<CQuickMsgNoticeWidget> m_notice;
};

void TstQuickMsgNotice::initTestCase()
{
    QVERIFY(m_folder.isValid());
    // The shipped default head picture is found from the program folder.
    m_oldCurrent = QDir::currentPath();
    QVERIFY(QDir::setCurrent(QCoreApplication::applicationDirPath()));
    // The reply button's expected text at the start of the language test depends on this
    // translation.
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
    // A solid red 28 by 28 picture, so fill can tell Ann's own head from the default by its centre
    // pixel.
    QImage red(28, 28, QImage::Format_ARGB32);
    red.fill(Qt::red);
    QVERIFY(red.save(m_folder.filePath(QStringLiteral("ann.png"))));
}

void TstQuickMsgNotice::cleanupTestCase()
{
    QDir::setCurrent(m_oldCurrent);
}

void TstQuickMsgNotice::init()
{
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
    FriendData ann(kAnn);
    VcardInfo card;
    card.setPhotoPath(m_folder.filePath(QStringLiteral("ann.png")));
    ann.setVcardInfo(card);
    // One friend with a vCard photo and one without, so both head cases can be filled.
    CommonFun::setFriendMap({{kAnn, ann}, {QStringLiteral("nohead@x"), FriendData(QStringLiteral("nohead@x"))}});
    MucData group;
    group.setRoomJid(kGroup);
    group.setRoomName(QStringLiteral("Ops"));
    CommonFun::updateMucs({{kGroup, group}});
    CBusRecorder::installEach({BusGuids::userData, BusGuids::chatService});
    m_calls.lines.clear();
    m_window = std::make_unique<FakeMainWindow>(m_calls);
    // Registers the fake window so the reply button's call lands in m_calls.
    CHostServices::instance().mainWindow.setObject(m_window.get());
    m_notice = std::make_unique<CQuickMsgNoticeWidget>();
}

void TstQuickMsgNotice::cleanup()
{
    m_notice.reset();
    CHostServices::instance().mainWindow.setObject(nullptr);
    m_window.reset();
    CBusRecorder::reset();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

void TstQuickMsgNotice::finishSlide()
{
    QPropertyAnimation *slide = animation();
    // Jumping to the duration finishes the slide at its end value in one step.
    slide->setCurrentTime(slide->duration());
}

void TstQuickMsgNotice::fill_data()
{
    QTest::addColumn<QString>("jid");
    QTest::addColumn<MessageData>("message");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<bool>("ownHead");

    // The group and the contact without a photo both expect the default head picture, so ownHead
    // is false for them.
    QTest::newRow("one-to-one: sender and head picture") << kAnn << chatMessage("hi") << "Annie" << true;
    QTest::newRow("contact without a head picture")
        << QStringLiteral("nohead@x") << chatMessage("hi") << "Annie" << false;
    QTest::newRow("group: its name, the default picture") << kGroup << chatMessage("hi", 3) << "Ops" << false;
}

void TstQuickMsgNotice::fill()
{
    QFETCH(QString, jid);
    QFETCH(MessageData, message);
    QFETCH(QString, sender);
    QFETCH(bool, ownHead);
    // A default head of the same 28 by 28 size; its picture is what the notice must show when
    // there is no own head.
    VcardHeadLabel fallback;
    fallback.setFixedSize(28, 28);
    fallback.setHeadImage(QString());

    m_notice->setNotice(jid, message);

    QCOMPARE(part("label_sender")->text(), sender);
    QCOMPARE(part("label_content")->text(), QStringLiteral("hi"));
    const QImage head = pictureOf(part("label_icon"));
    QVERIFY(!head.isNull());
    // The head matches the default exactly when the row expects no own head.
    QCOMPARE(head == pictureOf(&fallback), !ownHead);
    if (ownHead)
        QCOMPARE(head.pixelColor(head.rect().center()), QColor(Qt::red));
    // Filling does not bring it in.
    QVERIFY(!m_notice->isShown());
}

void TstQuickMsgNotice::longTextIsShortenedWithFullTip()
{
    // Markup plus 80 letters: too long for the label, so it must be shortened, and the markup
    // checks that the text is not rendered as HTML.
    const QString text = QStringLiteral("<b>bold</b> ") + QString(80, QLatin1Char('w'));
    m_notice->setNotice(kAnn, chatMessage(text));

    QLabel *content = part("label_content");
    // Plain format makes the markup show as characters instead of bold text.
    QCOMPARE(content->textFormat(), Qt::PlainText);
    QVERIFY(content->text().startsWith(QStringLiteral("<b>bold</b> w")));
    QVERIFY(content->text().endsWith(QChar(0x2026)));
    // The shortened text must leave at least 10 pixels of the label's width free.
    QVERIFY(content->fontMetrics().horizontalAdvance(content->text()) <= content->width() - 10);
    // The tooltip carries the whole text, markup included as literal characters.
    QCOMPARE(shownTip(content->toolTip()), text);
}

void TstQuickMsgNotice::waitsBeyondTheRightEdge()
{
    // A notice that was never shown still runs its first slide, which parks it visible at y 1 past
    // the right edge, where it counts as not shown.
    finishSlide();
    QVERIFY(m_notice->isVisible());
    QCOMPARE(m_notice->geometry(), QRect(desktopWidth(), 1, 320, 60));
    QVERIFY(!m_notice->isShown());
}

// A 500 ms slide from x at the desktop width to 370 pixels inside it; with a width of 320 this
// leaves a 50 pixel gap at the right edge.
void TstQuickMsgNotice::slidesInAndOut()
{
    m_notice->slot_showWindow();
    QCOMPARE(animation()->duration(), 500);
    QCOMPARE(animation()->startValue().toRect(), QRect(desktopWidth(), 100, 320, 60));
    finishSlide();
    QCOMPARE(m_notice->geometry(), QRect(desktopWidth() - 370, 100, 320, 60));
    QVERIFY(m_notice->isShown());
    // Coming fully in starts the hide countdown; hiding stops it and slides back to the start
    // rectangle.
    QVERIFY(m_notice->isCountingDown());

    m_notice->slot_hideWindow();
    QVERIFY(!m_notice->isShown());
    QVERIFY(!m_notice->isCountingDown());
    finishSlide();
    QCOMPARE(m_notice->geometry(), QRect(desktopWidth(), 100, 320, 60));
}

void TstQuickMsgNotice::showingAgainRestartsTheSlide()
{
    m_notice->slot_showWindow();
    // Leaves the slide 200 of 500 ms in when showing again.
    animation()->setCurrentTime(200);
    m_notice->slot_showWindow();

    QCOMPARE(animation()->state(), QAbstractAnimation::Running);
    // The second show restarts from time 0 and the off-screen start, not from where the first
    // slide had reached.
    QCOMPARE(animation()->currentTime(), 0);
    QCOMPARE(animation()->startValue().toRect(), QRect(desktopWidth(), 100, 320, 60));
    QVERIFY(m_notice->isCountingDown());
    finishSlide();
    QCOMPARE(m_notice->geometry(), QRect(desktopWidth() - 370, 100, 320, 60));
}

void TstQuickMsgNotice::hidingWhileOutDoesNothing()
{
    finishSlide();
    const QRect before = m_notice->geometry();
    m_notice->slot_hideWindow();
    // Hiding an already parked notice starts no animation and does not move it.
    QCOMPARE(animation()->state(), QAbstractAnimation::Stopped);
    QCOMPARE(m_notice->geometry(), before);
}

// The conversation opens and the notice goes back where it came from; the
// hide timer, still running, later finds it out and leaves it there.
void TstQuickMsgNotice::replyOpensTheConversation()
{
    m_notice->setNotice(kAnn, chatMessage("hi"));
    m_notice->slot_showWindow();
    finishSlide();

    // The click goes to the plain QPushButton inside PushButtonEx, which is what receives mouse
    // input.
    QTest::mouseClick(part<PushButtonEx>("btnReply")->findChild<QPushButton *>(), Qt::LeftButton);

    // Exactly one journal line: the conversation with Ann opens, with false as its second
    // argument.
    QCOMPARE(m_calls.lines, QStringList{QStringLiteral("openChatDialog ann@x false")});
    QVERIFY(!m_notice->isShown());
    finishSlide();
    const QRect out(desktopWidth(), 100, 320, 60);
    QCOMPARE(m_notice->geometry(), out);
    // The countdown survives the reply; the later hide then finds the notice out and leaves it
    // still.
    QVERIFY(m_notice->isCountingDown());
    m_notice->slot_hideWindow();
    QCOMPARE(animation()->state(), QAbstractAnimation::Stopped);
    QCOMPARE(m_notice->geometry(), out);
}

void TstQuickMsgNotice::languageChangeRetranslatesTheButton()
{
    QCOMPARE(part<PushButtonEx>("btnReply")->text(), QStringLiteral("回复"));
    CTestTranslation english;
    // Chinese is removed before English is installed so only one translation answers.
    m_chinese.remove();
    QVERIFY(english.install(QStringLiteral("en")));
    // Delivers the queued language-change events at once instead of waiting for the event loop.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QCOMPARE(part<PushButtonEx>("btnReply")->text(), QStringLiteral("Reply"));

    english.remove();
    // Restores Chinese so later tests see the same language as at start.
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

ORVANE_TEST_MAIN(TstQuickMsgNotice)
#include "tst_quickmsgnotice.moc"
