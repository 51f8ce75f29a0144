/*
 * Tests the system-message notice window. Each test makes its own SysMessage, so nothing is shared
 * between tests except the installed Chinese translation. The helpers compute the expected corner
 * from the primary screen and the notice's size, build a message that carries only content text,
 * and send mouse events at global points to drag the window. The tests check four things: content
 * is shown as plain text; the window sits at a fixed offset from the desktop's bottom-right and
 * returns there on each new message; Close hides it until the next message; and its texts follow a
 * translator swap.
 */
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "DpiScale.h"
#include "PushButtonEx.h"
#include "SysMessage.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QTextDocument>
#include <QTextEdit>
#include <QtTest>

namespace {

// Uses the virtual size, which spans all screens, so on a multi-screen desktop the corner lies on
// the right of the combined area.
QPoint corner(const SysMessage &notice)
{
    return SysMessage::cornerPosition(QGuiApplication::primaryScreen()->virtualSize(), notice.size());
}

MessageData messageWith(const QString &content)
{
    MessageData message;
    message.setContent(content);
    return message;
}

// Press and move events report the button as held, while a release reports none held. A move gives
// NoButton as the changing button, as Qt expects for move events.
void sendMouse(QWidget *window, QEvent::Type type, const QPoint &global, Qt::MouseButton button)
{
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::MouseButtons(button);
    // The local position comes from `mapFromGlobal` at send time, so it stays right after the
    // window has moved.
    QMouseEvent event(type, window->mapFromGlobal(global), global, type == QEvent::MouseMove ? Qt::NoButton : button,
                      held, Qt::NoModifier);
    QCoreApplication::sendEvent(window, &event);
}

} // namespace

// The system-message notice the main window keeps: what it shows, where,
// and that it goes and comes back.
class TstSysMessage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void contentIsPlainText_data();
    void contentIsPlainText();
    void cornerPosition_data();
    void cornerPosition();
    void draggedAwayThenBackToTheCorner();
    void closeHidesUntilTheNextMessage();
    void languageChange();

private:
    CTestTranslation m_chinese;
};

void TstSysMessage::initTestCase()
{
    // A factor of 1 keeps the expected 280x178 size and the corner coordinates exact.
    dpiSetFactor(1.0);
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
}

// Message text comes from the server: markup stays text and nothing it
// names is loaded.
void TstSysMessage::contentIsPlainText_data()
{
    QTest::addColumn<QString>("content");

    // The rows cover multi-line text, markup with an image and a link, entities that must stay
    // literally escaped, and a null string.
    QTest::newRow("plain") << QStringLiteral("Maintenance tonight at 22:00");
    QTest::newRow("lines") << QStringLiteral("first\nsecond");
    QTest::newRow("markup") << QStringLiteral("<b>Urgent</b><img src=\"file:///etc/passwd\"><a href=\"x\">here</a>");
    QTest::newRow("entities") << QStringLiteral("a &lt; b &amp;&amp; c");
    QTest::newRow("empty") << QString();
}

void TstSysMessage::contentIsPlainText()
{
    QFETCH(QString, content);
    SysMessage notice;

    notice.slot_showMessage(messageWith(content));

    const auto *text = notice.findChild<QTextEdit *>(QStringLiteral("textEdit"));
    // The notice must not be editable.
    QVERIFY(text->isReadOnly());
    // The text must come back unchanged. For example, "a &lt; b" stays those eight characters
    // instead of becoming "a < b".
    QCOMPARE(text->toPlainText(), content);
    // Plain text is escaped in the generated HTML, so a literal `<img` appears there only if the
    // content was parsed as markup.
    QVERIFY(!text->document()->toHtml().contains(QLatin1String("<img")));
    QVERIFY(notice.isVisible());
}

void TstSysMessage::cornerPosition_data()
{
    QTest::addColumn<QSize>("desktop");
    QTest::addColumn<QPoint>("position");

    // Worked numbers: 1920 − 280 − 15 = 1625 and 1080 − 178 − 40 = 862, so the notice sits 15 px
    // from the right and 40 px above the bottom. With two screens only the width changes: 3840 −
    // 280 − 15 = 3545.
    QTest::newRow("full HD") << QSize(1920, 1080) << QPoint(1625, 862);
    QTest::newRow("two screens side by side") << QSize(3840, 1080) << QPoint(3545, 862);
}

void TstSysMessage::cornerPosition()
{
    QFETCH(QSize, desktop);
    QFETCH(QPoint, position);
    QCOMPARE(SysMessage::cornerPosition(desktop, QSize(280, 178)), position);
}

// The user may drag the notice aside; the next message brings it back with
// its new text.
void TstSysMessage::draggedAwayThenBackToTheCorner()
{
    SysMessage notice;
    notice.slot_showMessage(messageWith(QStringLiteral("one")));
    QCOMPARE(notice.size(), QSize(280, 178));
    QCOMPARE(notice.pos(), corner(notice));

    // Grabs 50 px right of and 10 px below the top-left corner, then drags by (−300, −200). The
    // window must move by exactly that offset.
    const QPoint grab = notice.pos() + QPoint(50, 10);
    sendMouse(&notice, QEvent::MouseButtonPress, grab, Qt::LeftButton);
    sendMouse(&notice, QEvent::MouseMove, grab - QPoint(300, 200), Qt::LeftButton);
    sendMouse(&notice, QEvent::MouseButtonRelease, grab - QPoint(300, 200), Qt::LeftButton);
    QCOMPARE(notice.pos(), corner(notice) - QPoint(300, 200));

    // A new message moves the window back to the corner and replaces the text.
    notice.slot_showMessage(messageWith(QStringLiteral("two")));
    QCOMPARE(notice.pos(), corner(notice));
    QCOMPARE(notice.findChild<QTextEdit *>(QStringLiteral("textEdit"))->toPlainText(), QStringLiteral("two"));
}

void TstSysMessage::closeHidesUntilTheNextMessage()
{
    SysMessage notice;
    notice.slot_showMessage(messageWith(QStringLiteral("one")));
    auto *close = notice.findChild<PushButtonEx *>(QStringLiteral("CloseButton"));
    // With the Chinese translation installed, the button shows its Chinese caption.
    QCOMPARE(close->text(), QStringLiteral("关闭"));

    // The clickable part is a QPushButton inside the PushButtonEx, so the click goes to that
    // child.
    QTest::mouseClick(close->findChild<QPushButton *>(), Qt::LeftButton);
    QVERIFY(!notice.isVisible());

    notice.slot_showMessage(messageWith(QStringLiteral("two")));
    QVERIFY(notice.isVisible());
}

void TstSysMessage::languageChange()
{
    SysMessage notice;
    // Before the swap, the title label shows the Chinese text from the translation installed in
    // `initTestCase`.
    QCOMPARE(notice.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("通知"));
    CTestTranslation english;
    // Chinese is removed before English is installed, so only the English translator can answer.
    m_chinese.remove();
    QVERIFY(english.install(QStringLiteral("en")));
    // Widgets receive the language change as posted events. Delivering them now lets the new texts
    // be read at once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);

    QCOMPARE(notice.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("Notice"));
    QCOMPARE(notice.findChild<PushButtonEx *>(QStringLiteral("CloseButton"))->text(), QStringLiteral("Close"));
    QCOMPARE(notice.windowTitle(), QStringLiteral("Notice"));

    // Restores the Chinese translation and delivers the change again, so tests that run later
    // still see Chinese texts.
    english.remove();
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LanguageChange);
}

ORVANE_TEST_MAIN(TstSysMessage)
#include "tst_sysmessage.moc"
