/*
 * Tests the gray-release upgrade prompt, a single GrayUpdateMsgBox reached through instance().
 * init gives every test a fresh global data object at DPI factor 1 and an empty link log, and
 * cleanup deletes the box and detaches the data, so no test sees another's box. Most tests go
 * through offer, which repeats the main window's steps: store the change log, close a shown box,
 * load the text and show it in the corner. The tests then inspect the text view, the buttons, the
 * links handed out for opening and the window's placement.
 */
#include "CGlobalData.h"
#include "CTestLinkCatcher.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "GrayUpdateMsgBox.h"

#include <QApplication>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QTextBlock>
#include <QTextBrowser>
#include <QTextCursor>
#include <QTextDocument>
#include <QtTest>

#include <memory>

namespace {

GrayUpdateMsgBox *box()
{
    return GrayUpdateMsgBox::instance();
}

QTextBrowser *changeLogView()
{
    return box()->findChild<QTextBrowser *>(QStringLiteral("textBrowserTip"));
}

void click(const char *button)
{
    // The named widget is a container; the click goes to the push button inside it.
    QWidget *outer = box()->findChild<QWidget *>(QLatin1String(button));
    QTest::mouseClick(outer->findChild<QPushButton *>(), Qt::LeftButton);
}

// Where the text's first characters are drawn, in the view's viewport.
QPoint positionOfText(const QString &text)
{
    // For "Read the release notes first." the search selects from position 9, and the cursor is
    // placed at 10, inside the link text, so the centre of its rectangle falls on the link rather
    // than on the character before it.
    const QTextCursor found = changeLogView()->document()->find(text);
    QTextCursor inside(changeLogView()->document());
    inside.setPosition(found.selectionStart() + 1);
    return changeLogView()->cursorRect(inside).center();
}

bool anyBoxWindowExists()
{
    // Top-level widgets are searched by object name instead of calling instance(), which would
    // create the very box being looked for.
    for (QWidget *window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("GrayUpdateMsgBox"))
            return true;
    }
    return false;
}

} // namespace

class TstGrayUpdateMsgBox : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void showAtCornerSitsInTheBottomRightCorner_data();
    void showAtCornerSitsInTheBottomRightCorner();
    void changeLog_data();
    void changeLog();
    void secondOfferReplacesTheChangeLog();
    void buttonsReportAndLeaveTheBoxOpen_data();
    void buttonsReportAndLeaveTheBoxOpen();
    void titleCloseButtonOnlyHides();
    void isShowingNeverCreatesTheBox();
    void onlyWebAndMailLinksLeaveTheBox_data();
    void onlyWebAndMailLinksLeaveTheBox();
    void languageChangeKeepsTheChangeLog();

private:
    void offer(const QString &changeLog);

    std::unique_ptr<CGlobalData> m_data;
    // Collects the URLs the box hands out for opening; init empties it before each test.
    CTestLinkCatcher m_desktop;
};

void TstGrayUpdateMsgBox::initTestCase()
{
}

void TstGrayUpdateMsgBox::init()
{
    dpiSetFactor(1.0);
    m_data = std::make_unique<CGlobalData>();
    // The box's change log comes from the global data, so each test's object is installed before
    // any offer.
    CommonFun::setGlobalData(m_data.get());
    m_desktop.urls.clear();
}

void TstGrayUpdateMsgBox::cleanup()
{
    delete GrayUpdateMsgBox::instance();
    // The data is detached before it is destroyed, so nothing is left pointing at a deleted
    // object.
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
    dpiResetFactor();
}

// What the main window does when the upgrade check finds an offer.
void TstGrayUpdateMsgBox::offer(const QString &changeLog)
{
    m_data->setGrayChangeLog(changeLog);
    GrayUpdateMsgBox *prompt = GrayUpdateMsgBox::instance();
    // A box already on screen is closed first, so the new offer is shown again from the start.
    if (GrayUpdateMsgBox::isShowing())
        prompt->closeBox();
    // setChangeLog takes no argument, so it runs only after the text has been stored in the global
    // data above.
    prompt->setChangeLog();
    prompt->showAtCorner();
}

void TstGrayUpdateMsgBox::showAtCornerSitsInTheBottomRightCorner_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("size");
    // The size doubles with the factor: 286 by 192 at 1 becomes 572 by 384 at 2.
    QTest::newRow("DPI factor 1") << 1.0 << QSize(286, 192);
    QTest::newRow("DPI factor 2") << 2.0 << QSize(572, 384);
}

void TstGrayUpdateMsgBox::showAtCornerSitsInTheBottomRightCorner()
{
    QFETCH(double, factor);
    dpiSetFactor(factor);

    offer(QStringLiteral("Faster start"));

    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    QTEST(box()->size(), "size");
    // The frame's bottom-right corner must match the available area's exactly, at both factors.
    QCOMPARE(box()->frameGeometry().bottomRight(), available.bottomRight());
    QVERIFY(box()->isVisible());
    QVERIFY(box()->windowFlags().testFlag(Qt::Tool));
}

void TstGrayUpdateMsgBox::changeLog_data()
{
    QTest::addColumn<QString>("changeLog");
    QTest::addColumn<QString>("shown");
    QTest::addColumn<QStringList>("links");

    QTest::newRow("empty") << "" << "" << QStringList();
    QTest::newRow("plain text") << "1. Faster sign-in\n2. Fewer crashes" << "1. Faster sign-in\n2. Fewer crashes"
                                << QStringList();
    // The less-than sign must come through as typed, so plain text is not parsed as markup.
    QTest::newRow("plain text with a less-than sign")
        << "Files < 2 GB can be sent" << "Files < 2 GB can be sent" << QStringList();
    // Markup is rendered: the tags vanish from the plain text, and the anchor's href is collected
    // below.
    QTest::newRow("HTML") << "<p>New <b>emoji</b> <a href=\"https://example.org/notes\">notes</a></p>"
                          << "New emoji notes" << QStringList{"https://example.org/notes"};
}

void TstGrayUpdateMsgBox::changeLog()
{
    QFETCH(QString, changeLog);
    offer(changeLog);

    QVERIFY(box()->isVisible());
    QTEST(changeLogView()->toPlainText(), "shown");
    QStringList links;
    // Walks every block and fragment of the document and keeps the href of each anchor fragment;
    // the empty and plain rows expect none.
    for (QTextBlock block = changeLogView()->document()->begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            if (it.fragment().charFormat().isAnchor())
                links << it.fragment().charFormat().anchorHref();
        }
    }
    QTEST(links, "links");
}

void TstGrayUpdateMsgBox::secondOfferReplacesTheChangeLog()
{
    offer(QStringLiteral("<p>First offer</p>"));
    // Moving the box away shows that the second offer puts it back in the corner, not merely that
    // it stayed there.
    box()->move(10, 10);

    offer(QStringLiteral("Second offer"));

    QCOMPARE(changeLogView()->toPlainText(), QStringLiteral("Second offer"));
    QVERIFY(box()->isVisible());
    QCOMPARE(box()->frameGeometry().bottomRight(), QGuiApplication::primaryScreen()->availableGeometry().bottomRight());
}

void TstGrayUpdateMsgBox::buttonsReportAndLeaveTheBoxOpen_data()
{
    QTest::addColumn<QByteArray>("button");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("accept") << QByteArray("Accept_btn") << true;
    QTest::newRow("refuse") << QByteArray("Refuse_btn") << false;
}

void TstGrayUpdateMsgBox::buttonsReportAndLeaveTheBoxOpen()
{
    QFETCH(QByteArray, button);
    QFETCH(bool, accepted);
    offer(QStringLiteral("Faster start"));
    QSignalSpy accepting(box(), &GrayUpdateMsgBox::signal_updateNewestGrayVersion);
    QSignalSpy refusing(box(), &GrayUpdateMsgBox::signal_noMoreRemind);

    // Each button fires exactly one of the two signals, and the box stays shown afterwards.
    click(button.constData());

    QCOMPARE(accepting.size(), accepted ? 1 : 0);
    QCOMPARE(refusing.size(), accepted ? 0 : 1);
    QVERIFY(box()->isVisible());
}

void TstGrayUpdateMsgBox::titleCloseButtonOnlyHides()
{
    offer(QStringLiteral("Faster start"));
    QSignalSpy accepting(box(), &GrayUpdateMsgBox::signal_updateNewestGrayVersion);
    QSignalSpy refusing(box(), &GrayUpdateMsgBox::signal_noMoreRemind);

    click("btnClose");
    QVERIFY(!box()->isVisible());
    QVERIFY(!GrayUpdateMsgBox::isShowing());

    // A second close on the hidden box does nothing more: it stays hidden, fires no signal and
    // keeps the change log text.
    box()->slot_close();
    QVERIFY(!box()->isVisible());
    QCOMPARE(accepting.size() + refusing.size(), 0);
    QCOMPARE(changeLogView()->toPlainText(), QStringLiteral("Faster start"));
}

void TstGrayUpdateMsgBox::isShowingNeverCreatesTheBox()
{
    delete GrayUpdateMsgBox::instance();
    // After the delete no window of that name exists, and isShowing must not bring one back.
    QVERIFY(!anyBoxWindowExists());

    QVERIFY(!GrayUpdateMsgBox::isShowing());
    QVERIFY(!anyBoxWindowExists());

    // instance() does create the box, but creating it does not show it.
    GrayUpdateMsgBox::instance();
    QVERIFY(anyBoxWindowExists());
    QVERIFY(!GrayUpdateMsgBox::isShowing());
}

void TstGrayUpdateMsgBox::onlyWebAndMailLinksLeaveTheBox_data()
{
    QTest::addColumn<QString>("href");
    QTest::addColumn<bool>("opened");

    QTest::newRow("https") << "https://example.org/notes?v=5.3" << true;
    QTest::newRow("http") << "http://example.org/notes" << true;
    QTest::newRow("https in capitals") << "HTTPS://example.org/notes" << true;
    // Only http and https links with a host, in any letter case, and mailto links are passed on;
    // every other scheme and a relative link are dropped.
    QTest::newRow("local file") << "file:///etc/passwd" << false;
    QTest::newRow("script") << "javascript:alert(1)" << false;
    QTest::newRow("mail") << "mailto:admin@example.org" << true;
    QTest::newRow("ftp") << "ftp://example.org/setup.exe" << false;
    QTest::newRow("program's own scheme") << "orvane://relogin" << false;
    QTest::newRow("relative") << "notes.html" << false;
    QTest::newRow("http without a host") << "http:notes" << false;
}

void TstGrayUpdateMsgBox::onlyWebAndMailLinksLeaveTheBox()
{
    QFETCH(QString, href);
    QFETCH(bool, opened);
    offer(QStringLiteral("<p>Read the <a href=\"%1\">release notes</a> first.</p>").arg(href));
    const QString shown = changeLogView()->toPlainText();

    // positionOfText puts the click on the link's own text.
    QTest::mouseClick(changeLogView()->viewport(), Qt::LeftButton, Qt::NoModifier, positionOfText("release notes"));

    QCOMPARE(m_desktop.urls, opened ? QList<QUrl>{QUrl(href)} : QList<QUrl>());
    // Never followed inside the box either.
    QCOMPARE(changeLogView()->toPlainText(), shown);
    // An empty source shows the view did not load the link itself.
    QCOMPARE(changeLogView()->source(), QUrl());
}

void TstGrayUpdateMsgBox::languageChangeKeepsTheChangeLog()
{
    offer(QStringLiteral("<p>Faster <b>start</b></p>"));
    QCOMPARE(box()->findChild<QLabel *>(QStringLiteral("titleLab"))->text(), QObject::tr("plimsaHasPublishGrayVersion"));

    QEvent change(QEvent::LanguageChange);
    // The event is sent straight to the box, and afterwards the labels hold their keys'
    // translations while the change log text is unchanged.
    QCoreApplication::sendEvent(box(), &change);

    QCOMPARE(box()->findChild<QLabel *>(QStringLiteral("updateTipLab"))->text(), QObject::tr("updateContent"));
    QCOMPARE(changeLogView()->toPlainText(), QStringLiteral("Faster start"));
}

ORVANE_TEST_MAIN(TstGrayUpdateMsgBox)
#include "tst_grayupdatemsgbox.moc"
