/*
 * Exercises the file-arrival toast FileMsgBox and its icon cache CFileIconCache against recording
 * fakes for the message bus and the main window. Each test starts from init(), which installs
 * fresh global data, a known contact and group, bus recorders and a fake main window. The test
 * then feeds a message through FileMsgBox::instance()->setdata() and inspects the single toast
 * through FileMsgBox::existing() and its named child widgets. Answers are read back as event 4525
 * from the recorders, and main window calls are read from the call journal. cleanup() closes the
 * toast and flushes deferred deletes so the next test starts with no toast.
 */
#include "CShownText.h"
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CCallJournal.h"
#include "CEventPayload.h"
#include "CFileIconCache.h"
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CTestTranslation.h"
#include "CToastCorner.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "FakeMainWindow.h"
#include "FileMsgBox.h"
#include "MainSignalSender.h"
#include "PushButtonEx.h"

#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

const QString kAnn = QStringLiteral("ann@x");
const QString kGroup = QStringLiteral("g7@muc");

// Builds a one-to-one file message from kAnn. The nickname "Annie" differs from the friend-map
// name "Ann Lee", so tests can tell which source a shown name came from.
MessageData fileMessage(const QString &id, int kind, const QString &fileName)
{
    MessageData message;
    message.setMessageId(id);
    message.setMessageKey(QStringLiteral("key-") + id);
    message.setShowKind(kind);
    message.setFileName(fileName);
    message.setFromJid(kAnn);
    message.setNickName(QStringLiteral("Annie"));
    return message;
}

// Turns a file message into a group file from kGroup with message type 3, which texts() treats as
// the group case that asks the chat service for the sender's name.
MessageData groupFileMessage(const QString &id, int kind)
{
    MessageData message = fileMessage(id, kind, QStringLiteral("plan.txt"));
    message.setMsgType(3);
    message.setRoomJid(kGroup);
    return message;
}

// Returns the current toast without creating one, so it is null once the toast has been closed and
// deleted.
FileMsgBox *box()
{
    return FileMsgBox::existing();
}

// Looks up a child of the toast by object name, as a QLabel unless another type is given, and
// returns null while no toast exists.
template<typename T = QLabel>
T *part(const char *name)
{
    return box() ? box()->findChild<T *>(QLatin1String(name)) : nullptr;
}

void click(const char *buttonName)
{
    // PushButtonEx wraps a real QPushButton, and the click has to land on that inner button to
    // fire its clicked signal.
    QTest::mouseClick(part<PushButtonEx>(buttonName)->findChild<QPushButton *>(), Qt::LeftButton);
}

void deleteClosedWindows()
{
    // Closed toasts are removed through deleteLater, so box() keeps returning them until the
    // DeferredDelete events are delivered here.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QIcon squareIcon()
{
    QPixmap pixmap(32, 32);
    pixmap.fill(Qt::darkCyan);
    return QIcon(pixmap);
}

QString iconFolder()
{
    // Folder where cached suffix icons are written; init() empties it so each cache test starts
    // cold.
    return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/icon");
}

// The heap copy a 4525 event carries, taken over as its receiver would.
struct FileAnswer
{
    QString jid;
    std::unique_ptr<MessageData> message;
    QString action;
    QByteArray payload;
};

FileAnswer readAnswer(const RecordedEvent &event)
{
    // The payload is read as conversation jid, address of a heap MessageData, and action, in that
    // order.
    const auto [jid, copy, action] = CEventPayload::read<QString, AddressOf<MessageData>, QString>(event.payload);
    return {jid, std::unique_ptr<MessageData>(copy), action, event.payload};
}

} // namespace

class TstFileMsgBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void answersGoToTheChatWindow_data();
    void answersGoToTheChatWindow();
    void onlyTheLatestFileIsAnswered();
    void closeRequest_data();
    void closeRequest();
    void closeRequestWithoutToastCreatesNothing();
    void timeoutAndCloseButtonSendNothing();
    void mouseOverHoldsTheCountdown();

    void texts_data();
    void texts();
    void peerTextsArePlain();
    void cardUpdateRenamesOnlyItsConversation();
    void groupShareFileOffersOnlyDownload();
    void languageChangeRetranslatesButtons();

    void cornerPosition_data();
    void cornerPosition();
    void sitsInTheScreensCorner();

    void cacheSuffix_data();
    void cacheSuffix();
    void iconIsCachedPerSuffix();
    void unsafeSuffixIsNeverWritten();
    void probeFileStaysInAPrivateFolder();
    void missingIconFallsBackToNothing();

private:
    // Chinese translation installed once for the whole run; every expected button and label text
    // assumes it.
    CTestTranslation m_chinese;
    std::unique_ptr<CGlobalData> m_data;
    // Records each call the fake main window receives as one text line, such as "openChatDialog
    // ann@x false".
    CCallJournal m_calls;
    std::unique_ptr<FakeMainWindow> m_window;
    // Recorders by bus id; the chat service recorder is given canned replies.
    QHash<QString, CBusRecorder *> m_recorders;
};

void TstFileMsgBox::initTestCase()
{
    // A DPI factor of 1 keeps the 308 by 180 toast size and the 70-pixel button width exact.
    dpiSetFactor(1.0);
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
}

void TstFileMsgBox::init()
{
    m_data = std::make_unique<CGlobalData>();
    // Global data is installed before the friend and group maps are filled, since those helpers
    // store into it.
    CommonFun::setGlobalData(m_data.get());
    FriendData ann(kAnn);
    ann.setMySetName(QStringLiteral("Ann Lee"));
    CommonFun::setFriendMap({{kAnn, ann}});
    MucData group;
    group.setRoomJid(kGroup);
    group.setRoomName(QStringLiteral("Ops"));
    CommonFun::updateMucs({{kGroup, group}});
    m_recorders = CBusRecorder::installEach({BusGuids::kestoview, BusGuids::chatService, BusGuids::userData});
    // Canned reply to request 4458, so a group toast names its sender "Annie M." rather than the
    // message nickname.
    m_recorders.value(BusGuids::chatService)->answer(4458, CEventPayload::write(QStringLiteral("Annie M.")));
    m_calls.lines.clear();
    m_window = std::make_unique<FakeMainWindow>(m_calls);
    // Registers the fake as the host's main window, so chat-opening calls are journalled instead
    // of shown.
    CHostServices::instance().mainWindow.setObject(m_window.get());
    QDir(iconFolder()).removeRecursively();
}

void TstFileMsgBox::cleanup()
{
    // Closing and then flushing deferred deletes makes sure the next test's box() starts null.
    if (box())
        box()->close();
    deleteClosedWindows();
    // Puts the default system icon lookup back after tests that replaced it.
    CFileIconCache::setIconLookup({});
    // The main window is unregistered before the fake is destroyed, so no pointer to it outlives
    // this test.
    CHostServices::instance().mainWindow.setObject(nullptr);
    m_window.reset();
    CBusRecorder::reset();
    m_recorders.clear();
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
}

void TstFileMsgBox::answersGoToTheChatWindow_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QStringList>("mainWindowCalls");

    // Receive and Save as both open the sender's chat, while Refuse makes no main window call.
    const QStringList openChat{QStringLiteral("openChatDialog ann@x false")};
    QTest::newRow("receive") << "Accept_btn" << "Receive" << openChat;
    QTest::newRow("save as") << "SaveAs_btn" << "Save" << openChat;
    QTest::newRow("refuse") << "Refuse_btn" << "Reject" << QStringList();
}

// Each answer is one posted event whose payload is the conversation, the
// address of a copy the receiver owns, and the action; the toast is gone.
void TstFileMsgBox::answersGoToTheChatWindow()
{
    QFETCH(QString, button);
    QFETCH(QString, action);
    QFETCH(QStringList, mainWindowCalls);
    const MessageData message = fileMessage(QStringLiteral("m1"), 1, QStringLiteral("report.pdf"));
    FileMsgBox::instance()->setdata(kAnn, message);
    // Events posted by setdata are delivered before the journal is counted, so the click is shown
    // to add exactly one event.
    CBusRecorder::deliverPosted();
    const int before = CBusRecorder::journal().size();

    click(button.toLatin1().constData());
    CBusRecorder::deliverPosted();

    const QVector<RecordedEvent> answers = CBusRecorder::events(4525);
    QCOMPARE(CBusRecorder::journal().size(), before + 1);
    QCOMPARE(answers.size(), 1);
    const FileAnswer answer = readAnswer(answers.first());
    QVERIFY(answer.message);
    const ExpectedEvent expected{
        4525, BusGuids::kestoview,
        CEventPayload::write(kAnn, address(answer.message.get()), action), true};
    // The expected payload embeds the same address that was read back, so this comparison checks
    // the event id, target bus, jid and action.
    QCOMPARE(describe(answers), describe(expected));
    QCOMPARE(answer.message->getMessageId(), QStringLiteral("m1"));
    QCOMPARE(answer.message->getFileName(), QStringLiteral("report.pdf"));
    QCOMPARE(m_calls.lines, mainWindowCalls);
    deleteClosedWindows();
    // Answering closes the toast, so after deferred deletes run no toast remains.
    QVERIFY(!box());
}

void TstFileMsgBox::onlyTheLatestFileIsAnswered()
{
    FileMsgBox::instance()->setdata(QStringLiteral("bob@x"), fileMessage(QStringLiteral("m1"), 1, "a.pdf"));
    FileMsgBox *first = box();
    FileMsgBox::instance()->setdata(kAnn, fileMessage(QStringLiteral("m2"), 1, "b.doc"));
    // A second file reuses the same toast window and replaces its message instead of stacking a
    // new one.
    QCOMPARE(box(), first);
    QCOMPARE(CShownText::of(part("FileName_lab")->toolTip()), QStringLiteral("b.doc"));

    click("Refuse_btn");
    CBusRecorder::deliverPosted();

    const QVector<RecordedEvent> answers = CBusRecorder::events(4525);
    QCOMPARE(answers.size(), 1);
    const FileAnswer answer = readAnswer(answers.first());
    // Only the latest message (m2 for kAnn) is answered, not the earlier one from bob@x.
    QCOMPARE(answer.jid, kAnn);
    QCOMPARE(answer.message->getMessageId(), QStringLiteral("m2"));
    QCOMPARE(answer.action, QStringLiteral("Reject"));
}

void TstFileMsgBox::closeRequest_data()
{
    QTest::addColumn<QString>("jid");
    QTest::addColumn<bool>("closes");

    QTest::newRow("the shown conversation") << kAnn << true;
    // An empty jid closes the toast whatever conversation it shows; only a different, named jid
    // leaves it open.
    QTest::newRow("no conversation named") << QString() << true;
    QTest::newRow("another conversation") << QStringLiteral("bob@x") << false;
}

void TstFileMsgBox::closeRequest()
{
    QFETCH(QString, jid);
    QFETCH(bool, closes);
    FileMsgBox::instance()->setdata(kAnn, fileMessage(QStringLiteral("m1"), 1, "a.pdf"));

    FileMsgBox::closeFileMsgBox(jid);
    deleteClosedWindows();

    QCOMPARE(box() == nullptr, closes);
    if (!closes)
        QVERIFY(box()->isVisible());
    CBusRecorder::deliverPosted();
    // Closing on request is not an answer, so no event 4525 is sent.
    QVERIFY(CBusRecorder::events(4525).isEmpty());
}

void TstFileMsgBox::closeRequestWithoutToastCreatesNothing()
{
    // Closing when no toast exists must not create one through instance().
    FileMsgBox::closeFileMsgBox(kAnn);
    FileMsgBox::closeFileMsgBox(QString());
    QVERIFY(!box());
}

void TstFileMsgBox::timeoutAndCloseButtonSendNothing()
{
    FileMsgBox::instance()->setdata(kAnn, fileMessage(QStringLiteral("m1"), 1, "a.pdf"));
    QVERIFY(box()->isCountingDown());
    // Calls the timeout slot directly instead of waiting for the countdown to run out.
    box()->slot_timeout();
    deleteClosedWindows();
    QVERIFY(!box());

    FileMsgBox::instance()->setdata(kAnn, fileMessage(QStringLiteral("m2"), 1, "a.pdf"));
    // The close control is a QWidget named btnClose whose clickable part is its child named
    // pushButton.
    QTest::mouseClick(part<QWidget>("btnClose")->findChild<QWidget *>(QStringLiteral("pushButton")), Qt::LeftButton);
    deleteClosedWindows();
    QVERIFY(!box());

    CBusRecorder::deliverPosted();
    QVERIFY(CBusRecorder::events(4525).isEmpty());
    // Neither timeout nor the close button answers or opens a chat.
    QVERIFY(m_calls.lines.isEmpty());
}

void TstFileMsgBox::mouseOverHoldsTheCountdown()
{
    FileMsgBox::instance()->setdata(kAnn, fileMessage(QStringLiteral("m1"), 1, "a.pdf"));
    QEvent enter(QEvent::Enter);
    QCoreApplication::sendEvent(box(), &enter);
    // Entering the toast stops the countdown and leaving restarts it, so a hovered toast does not
    // expire.
    QVERIFY(!box()->isCountingDown());
    QEvent leave(QEvent::Leave);
    QCoreApplication::sendEvent(box(), &leave);
    QVERIFY(box()->isCountingDown());
    // A new file while the mouse rests on the toast starts counting again.
    QCoreApplication::sendEvent(box(), &enter);
    FileMsgBox::instance()->setdata(kAnn, fileMessage(QStringLiteral("m2"), 1, "a.pdf"));
    QVERIFY(box()->isCountingDown());
}

void TstFileMsgBox::texts_data()
{
    QTest::addColumn<MessageData>("message");
    QTest::addColumn<QString>("sender");
    QTest::addColumn<QString>("text");

    // A one-to-one sender is shown by the friend-map name "Ann Lee", and kinds 17 and 18 from a
    // contact fall back to the plain file text.
    QTest::newRow("file from a contact") << fileMessage("m", 1, "a.pdf") << "Ann Lee" << "给您发送了文件";
    QTest::newRow("cloud file from a contact") << fileMessage("m", 14, "a.pdf") << "Ann Lee" << "给您发送了云盘文件";
    QTest::newRow("group share kind from a contact") << fileMessage("m", 17, "a.pdf") << "Ann Lee" << "给您发送了文件";
    QTest::newRow("kind 18 from a contact") << fileMessage("m", 18, "a.pdf") << "Ann Lee" << "给您发送了文件";
    // A group toast shows the room name and puts the chat service's reply "Annie M." before the
    // action text.
    QTest::newRow("group file") << groupFileMessage("m", 1) << "群组:Ops" << "Annie M.发送了群文件";
    QTest::newRow("group cloud file") << groupFileMessage("m", 14) << "群组:Ops" << "Annie M.发送了云盘文件";
    QTest::newRow("group share file") << groupFileMessage("m", 17) << "群组:Ops" << "Annie M.上传了群共享文件";
}

void TstFileMsgBox::texts()
{
    QFETCH(MessageData, message);
    QFETCH(QString, sender);
    QFETCH(QString, text);

    FileMsgBox::instance()->setdata(kAnn, message);

    QCOMPARE(part("Sender_lab")->text(), sender);
    QCOMPARE(part("Text_lab")->text(), text);
    if (message.getMsgType() == 3) {
        // For group files the name request carries the conversation, the message nickname and the
        // room jid, in that order.
        QCOMPARE(describe(CBusRecorder::events(4458)),
                 describe({4458, BusGuids::chatService, CEventPayload::write(kAnn, QStringLiteral("Annie"), kGroup)}));
    }
}

// Names come from peers: markup in them is shown, not interpreted, and a
// long one is shortened on screen while the tip keeps it whole.
void TstFileMsgBox::peerTextsArePlain()
{
    MessageData message = groupFileMessage(QStringLiteral("m"), 1);
    // The 60 extra characters make the name too long for the label, so the shown text is cut with
    // an ellipsis.
    const QString fileName = QStringLiteral("<img src=x>") + QString(60, QLatin1Char('n')) + QStringLiteral(".pdf");
    message.setFileName(fileName);
    m_recorders.value(BusGuids::chatService)->answer(4458, CEventPayload::write(QStringLiteral("<b>Eve</b>")));

    FileMsgBox::instance()->setdata(kGroup, message);

    for (const char *name : {"Sender_lab", "Text_lab", "FileName_lab"})
        QCOMPARE(part(name)->textFormat(), Qt::PlainText);
    QVERIFY(part("Text_lab")->text().startsWith(QStringLiteral("<b>Eve</b>")));
    QVERIFY(part("FileName_lab")->text().endsWith(QChar(0x2026)));
    // The tooltip may wrap the long name with line breaks; with those removed it must equal the
    // whole name, markup included.
    QCOMPARE(CShownText::of(part("FileName_lab")->toolTip()).remove(QLatin1Char('\n')), fileName);
}

void TstFileMsgBox::cardUpdateRenamesOnlyItsConversation()
{
    FileMsgBox::instance()->setdata(kAnn, fileMessage(QStringLiteral("m"), 1, "a.pdf"));
    VcardInfo card;
    card.setNickName(QStringLiteral("Ann (new)"));

    // A card for another contact leaves the shown name alone; only a card for the toast's own jid
    // renames it.
    emit MainSignalSender::instance()->signal_friendInfo(QStringLiteral("bob@x"), card);
    QCOMPARE(part("Sender_lab")->text(), QStringLiteral("Ann Lee"));
    emit MainSignalSender::instance()->signal_friendInfo(kAnn, card);
    QCOMPARE(part("Sender_lab")->text(), QStringLiteral("Ann (new)"));
}

void TstFileMsgBox::groupShareFileOffersOnlyDownload()
{
    // A kind 17 group file hides Accept and Refuse and turns Save as into a 70-pixel download
    // button.
    FileMsgBox::instance()->setdata(kGroup, groupFileMessage(QStringLiteral("m1"), 17));
    QVERIFY(!part<PushButtonEx>("Accept_btn")->isVisible());
    QVERIFY(!part<PushButtonEx>("Refuse_btn")->isVisible());
    PushButtonEx *download = part<PushButtonEx>("SaveAs_btn");
    QVERIFY(download->isVisible());
    QCOMPARE(download->text(), QStringLiteral("下载"));
    QCOMPARE(download->width(), 70);

    // Setting an ordinary file afterwards shows both buttons again and restores the Save as text,
    // so the reused toast does not keep the download layout.
    FileMsgBox::instance()->setdata(kAnn, fileMessage(QStringLiteral("m2"), 1, "a.pdf"));
    QVERIFY(part<PushButtonEx>("Accept_btn")->isVisible());
    QVERIFY(part<PushButtonEx>("Refuse_btn")->isVisible());
    QCOMPARE(part<PushButtonEx>("SaveAs_btn")->text(), QStringLiteral("另存为"));
}

void TstFileMsgBox::languageChangeRetranslatesButtons()
{
    FileMsgBox::instance()->setdata(kAnn, fileMessage(QStringLiteral("m"), 1, "a.pdf"));
    CTestTranslation english;
    m_chinese.remove();
    QVERIFY(english.install(QStringLiteral("en")));
    // LanguageChange events are posted when translators change, and delivering them here makes the
    // toast retranslate its buttons.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QCOMPARE(part<PushButtonEx>("Accept_btn")->text(), QStringLiteral("Receive"));
    QCOMPARE(part<PushButtonEx>("SaveAs_btn")->text(), QStringLiteral("Save as"));
    QCOMPARE(part<PushButtonEx>("Refuse_btn")->text(), QStringLiteral("Refuse"));
    QCOMPARE(part<QWidget>("btnClose")->toolTip().isEmpty(), false);

    english.remove();
    // Chinese is restored so later tests still see the texts they expect.
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

void TstFileMsgBox::cornerPosition_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("position");

    // The toast's bottom right meets the available area's bottom right: 1280 − 308 = 972 and 800 −
    // 180 = 620.
    QTest::newRow("whole screen") << QRect(0, 0, 1280, 800) << QPoint(972, 620);
    QTest::newRow("task bar at the bottom") << QRect(0, 0, 1280, 760) << QPoint(972, 580);
    QTest::newRow("task bar at the right") << QRect(0, 0, 1220, 800) << QPoint(912, 620);
    // Negative origins work the same way: −1920 + 1920 − 308 = −308 and −200 + 1080 − 180 = 700.
    QTest::newRow("screen left of the first") << QRect(-1920, -200, 1920, 1080) << QPoint(-308, 700);
}

void TstFileMsgBox::cornerPosition()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, position);
    QCOMPARE(CToastCorner::position(available, QSize(308, 180)), position);
}

void TstFileMsgBox::sitsInTheScreensCorner()
{
    FileMsgBox::instance()->setdata(kAnn, fileMessage(QStringLiteral("m"), 1, "a.pdf"));
    QCOMPARE(box()->size(), QSize(308, 180));
    // The frame, not just the client area, must touch the corner of the primary screen's available
    // area.
    QCOMPARE(box()->frameGeometry().bottomRight(), QGuiApplication::primaryScreen()->availableGeometry().bottomRight());
    QVERIFY(box()->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
}

void TstFileMsgBox::cacheSuffix_data()
{
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("suffix");

    // The suffix is the text after the last dot, with case kept.
    QTest::newRow("plain") << "report.pdf" << "pdf";
    QTest::newRow("last dot counts") << "a.tar.gz" << "gz";
    QTest::newRow("capitals kept") << "SETUP.EXE" << "EXE";
    QTest::newRow("sixteen characters") << "a.abcdefghijklmnop" << "abcdefghijklmnop";
    // A rejected suffix comes back null, while a name with no suffix gives an empty but non-null
    // string; the isNull check below tells the two apart.
    QTest::newRow("seventeen characters") << "a.abcdefghijklmnopq" << QString();
    QTest::newRow("climbs a folder") << "../x" << QString();
    QTest::newRow("path after the dot") << "a.b/../../x" << QString();
    QTest::newRow("punctuation") << "a.p-d" << QString();
    QTest::newRow("space") << "a.pdf " << QString();
    QTest::newRow("not ASCII") << QStringLiteral("a.文档") << QString();
    QTest::newRow("no dot") << "README" << "";
    QTest::newRow("empty name") << "" << "";
}

void TstFileMsgBox::cacheSuffix()
{
    QFETCH(QString, fileName);
    QFETCH(QString, suffix);
    const QString found = CFileIconCache::cacheSuffix(fileName);
    QCOMPARE(found, suffix);
    QCOMPARE(found.isNull(), suffix.isNull());
    // Every accepted suffix except lowercase "exe" must map to a cache file directly inside the
    // icon folder.
    if (!found.isNull() && found != QLatin1String("exe"))
        QCOMPARE(QFileInfo(CFileIconCache::cachePath(found)).absolutePath(), QDir(iconFolder()).absolutePath());
}

// The system is asked once per suffix; the next file of that kind reads
// the cached picture. Capital "EXE" is an ordinary suffix.
void TstFileMsgBox::iconIsCachedPerSuffix()
{
    int asked = 0;
    CFileIconCache::setIconLookup([&asked](const QFileInfo &) {
        ++asked;
        return squareIcon();
    });

    const QPixmap first = FileMsgBox::getFileIcon(QStringLiteral("one.EXE"));
    const QPixmap second = FileMsgBox::getFileIcon(QStringLiteral("two.EXE"));

    // Two files with the same suffix lead to one system lookup, with the picture saved as EXE.png.
    QCOMPARE(asked, 1);
    QVERIFY(QFile::exists(iconFolder() + QStringLiteral("/EXE.png")));
    QCOMPARE(first.size(), QSize(32, 32));
    // The second pixmap is read back from the saved PNG, so checking its colour shows the cached
    // picture was used.
    QCOMPARE(second.toImage().pixelColor(5, 5), QColor(Qt::darkCyan));
}

void TstFileMsgBox::unsafeSuffixIsNeverWritten()
{
    QTemporaryDir outside;
    QVERIFY(outside.isValid());
    CFileIconCache::setIconLookup([](const QFileInfo &) { return squareIcon(); });

    // A path that climbs folders, a suffix longer than 16 characters and a "%" each give an
    // unusable suffix.
    const QStringList names{QStringLiteral("a.b/../../x"), QStringLiteral("a.") + QString(40, QLatin1Char('z')),
                            QStringLiteral("a.p%d")};
    for (const QString &name : names) {
        // An icon is still returned for these names; only writing it to the cache is skipped.
        QCOMPARE(FileMsgBox::getFileIcon(name).size(), QSize(32, 32));
    }

    QVERIFY(QDir(iconFolder()).entryList(QDir::NoDotAndDotDot | QDir::AllEntries).isEmpty());
}

// Some systems know an icon only for a file that exists. The file made for
// that lives in a folder of its own and goes with it; a file of the peer's
// name in the shared temporary folder is not touched.
void TstFileMsgBox::probeFileStaysInAPrivateFolder()
{
    QTemporaryDir sharedTemp;
    QVERIFY(sharedTemp.isValid());
    // TMPDIR is pointed at a folder that already holds a file named like the peer's file, to check
    // that this file is left untouched.
    const QByteArray oldTemp = qgetenv("TMPDIR");
    qputenv("TMPDIR", QFile::encodeName(sharedTemp.path()));
    QFile victim(sharedTemp.filePath(QStringLiteral("report.pdf")));
    QVERIFY(victim.open(QIODevice::WriteOnly) && victim.write("keep") == 4);
    victim.close();
    QStringList asked;
    CFileIconCache::setIconLookup([&asked](const QFileInfo &file) {
        asked << file.absoluteFilePath();
        return file.exists() ? squareIcon() : QIcon();
    });

    const QPixmap icon = FileMsgBox::getFileIcon(QStringLiteral("report.pdf"));
    // TMPDIR is restored before any assertion can end the test early.
    qputenv("TMPDIR", oldTemp);

    QCOMPARE(icon.size(), QSize(32, 32));
    // The first lookup uses the bare name and finds nothing; the second uses a probe file named
    // x.pdf that exists while it is looked up.
    QCOMPARE(asked.size(), 2);
    const QFileInfo probe(asked.at(1));
    QCOMPARE(probe.fileName(), QStringLiteral("x.pdf"));
    QVERIFY(probe.absolutePath() != QDir(sharedTemp.path()).absolutePath());
    QVERIFY(!probe.exists());
    // The probe file and its folder are both gone after the call.
    QVERIFY(!probe.dir().exists());
    QVERIFY(victim.open(QIODevice::ReadOnly));
    QCOMPARE(victim.readAll(), QByteArray("keep"));
}

void TstFileMsgBox::missingIconFallsBackToNothing()
{
    // With the system giving no icon, the result depends on whether the fallback picture exists.
    CFileIconCache::setIconLookup([](const QFileInfo &) { return QIcon(); });
    // The build puts no "unknown.png" beside the tests, so nothing is shown.
    const QString unknown =
        QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Html/messageTemplate/images/unknown.png");
    const QPixmap icon = FileMsgBox::getFileIcon(QStringLiteral("a.qqq"));
    QCOMPARE(icon.isNull(), !QFile::exists(unknown));
    // An empty icon is not cached, so no qqq.png is written.
    QVERIFY(!QFile::exists(iconFolder() + QStringLiteral("/qqq.png")));
}

ORVANE_TEST_MAIN(TstFileMsgBox)
#include "tst_filemsgbox.moc"
