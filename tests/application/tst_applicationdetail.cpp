/*
 * Tests the application detail window, a single instance reached through
 * CApplicationDetail::instance(). cleanup deletes it after every test, so each test starts with a
 * new window. A loopback server from CHttpTestWorld answers the statistics and unsubscribe paths,
 * and FakeVotes stands in for the vote window so a test can count how often it is opened. Tests
 * fill the window with setApplicationData or showAtCursor, then read its named children, press its
 * buttons, emit manager signals at it and check what reached the server. placement checks only the
 * static placeAt arithmetic.
 */
#include "ApplicationCodes.h"
#include "CApplicationDetail.h"
#include "CApplicationManager.h"
#include "CHostServices.h"
#include "CHttpTestWorld.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CTestShots.h"
#include "CommonFun.h"
#include "MyLabel.h"
#include "PushButtonEx.h"

#include <QLabel>
#include <QPushButton>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

// initTestCase aims the world's URL keys at these paths, and the server records every request sent
// to them.
const char StatPath[] = "/center/iapp/submitIappStatLogger.do";
const char UnsubPath[] = "/center/iapp/unsubApp.do";

// Every field the window can show is filled, so a data row can blank one field and expect its
// widget to hide.
CApplicationData application(const QString &code)
{
    CApplicationData data;
    data.setAppCode(code);
    data.setName(QStringLiteral("Expenses"));
    data.setDescription(QStringLiteral("Claims and receipts"));
    data.setSubject(QStringLiteral("Finance department"));
    data.setContactWay(QStringLiteral("finance@example.com"));
    return data;
}

// Counts how often the vote window was asked to show.
class FakeVotes : public VoteServices
{
public:
    void showVoteWidget() override { ++shown; }
    int shown = 0;
};

// Always asks the current instance, so after a close-and-recreate it finds the new window's
// children.
template<typename T>
T *child(const char *name)
{
    return CApplicationDetail::instance()->findChild<T *>(QLatin1String(name));
}

} // namespace

class TstApplicationDetail : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void fills_data();
    void fills();
    void longDescriptionIsCutWithTheWholeAsTip();
    void serverTextIsShownAsText();
    void staysAsItWasWhileDataIsNotRefreshed();
    void placement_data();
    void placement();
    void oneWindowRefilledAndGoneWhenClosed();
    void updatesOnlyForItsOwnApplication();
    void opening_data();
    void opening();
    void removingAsksTheManagerAndCloses();
    void looksComplete();

private:
    std::unique_ptr<CHttpTestWorld> m_world;
    FakeVotes m_votes;
};

void TstApplicationDetail::initTestCase()
{
    m_world = std::make_unique<CHttpTestWorld>();
    QVERIFY(m_world->start());
    // Only the two URL keys the window uses are aimed at the server: statistics for opening and
    // unsub for removing.
    QVERIFY(m_world->pointUrls({{QStringLiteral("dataCollect/submitIappStatLoggerUrl"), QLatin1String(StatPath)},
                                {QStringLiteral("/ApplicationCenter/unsub"), QLatin1String(UnsubPath)}}));
    // The vote service is set once for the whole run; init only resets its count.
    CHostServices::instance().votes.setObject(&m_votes);
}

void TstApplicationDetail::init()
{
    CommonFun::setConnected(true);
    m_world->resetServer();
    // resetServer drops replies, so the statistics reply is set again for each test; opening an
    // application reports there.
    m_world->server().setReply(QLatin1String(StatPath), CTestHttpServer::Reply::json(R"({"code":"200"})"));
    m_votes.shown = 0;
}

void TstApplicationDetail::cleanup()
{
    // Deleting the instance lets the next test's instance() build a fresh window, so no data or
    // visibility carries over.
    delete CApplicationDetail::instance();
}

void TstApplicationDetail::fills_data()
{
    QTest::addColumn<CApplicationData>("app");
    QTest::addColumn<bool>("contactShown");
    QTest::addColumn<bool>("subjectShown");
    QTest::addColumn<QString>("description");
    QTest::addColumn<bool>("deleteShown");

    const CApplicationData full = application(QStringLiteral("crm"));
    // With every field filled, the contact and subject rows show, the description shows as given,
    // and delete is offered.
    QTest::newRow("everything") << full << true << true << full.getDescription() << true;
    CApplicationData bare = full;
    bare.setContactWay(QString());
    bare.setSubject(QString());
    bare.setDescription(QString());
    // With no contact, subject or description, both rows are expected to hide and the description
    // to read "---".
    QTest::newRow("nothing but a name") << bare << false << false << QStringLiteral("---") << true;
    CApplicationData fixed = full;
    // Sub-type 2 is expected to hide the delete button, while the fields show as usual.
    fixed.setSubType(2);
    QTest::newRow("sub-type 2") << fixed << true << true << full.getDescription() << false;
    // The centre tile is not built-in for this purpose: delete stays visible.
    QTest::newRow("centre tile") << application(APP_CODE_APP_CENTER) << true << true << full.getDescription()
                                 << true;
    // Each built-in code hides delete; addRow names the row after the code's bytes.
    for (const QLatin1String code : {APP_CODE_FILE_MANAGER, APP_CODE_VOTE, APP_CODE_VOICE_CONFERENCE,
                                     APP_CODE_MULTIMEDIA_1, APP_CODE_MULTIMEDIA_2, APP_CODE_MULTIMEDIA_3})
        QTest::addRow("built-in %s", code.data()) << application(code) << true << true << full.getDescription()
                                                  << false;
    // The vote code that opening reports as "iapp74" is not matched when in capitals, so delete
    // stays visible.
    QTest::newRow("built-in code in capitals") << application(QStringLiteral("IAPP74")) << true << true
                                               << full.getDescription() << true;
}

void TstApplicationDetail::fills()
{
    QFETCH(CApplicationData, app);
    QFETCH(bool, contactShown);
    QFETCH(bool, subjectShown);
    QFETCH(QString, description);
    QFETCH(bool, deleteShown);
    CApplicationDetail *dialog = CApplicationDetail::instance();

    dialog->setApplicationData(app);
    // isVisible is false for every child of a hidden window, so the window is shown before any
    // visibility check.
    dialog->show();

    QCOMPARE(child<QLabel>("nameLabel")->text(), app.getName());
    QCOMPARE(child<QWidget>("contactWayWidget")->isVisible(), contactShown);
    QCOMPARE(child<QWidget>("subjectWidget")->isVisible(), subjectShown);
    // Texts are checked only for visible rows; a hidden row's text is not part of the expectation.
    if (contactShown)
        QCOMPARE(child<MyLabel>("ContactWay")->text(), app.getContactWay());
    if (subjectShown)
        QCOMPARE(child<MyLabel>("Subject")->text(), app.getSubject());
    QCOMPARE(child<MyLabel>("Description")->text(), description);
    QCOMPARE(child<PushButtonEx>("delApp")->isVisible(), deleteShown);
    // Open is offered for every row, whatever is hidden.
    QVERIFY(child<PushButtonEx>("openApp")->isVisible());
}

void TstApplicationDetail::longDescriptionIsCutWithTheWholeAsTip()
{
    CApplicationData app = application(QStringLiteral("crm"));
    QString text;
    // Forty words of "wordN " make a description long enough that it must be cut.
    for (int i = 0; i < 40; ++i)
        text += QStringLiteral("word%1 ").arg(i);
    app.setDescription(text.trimmed());

    CApplicationDetail::instance()->setApplicationData(app);

    const MyLabel *description = child<MyLabel>("Description");
    QVERIFY(description->text().endsWith(QLatin1String("...")));
    // Exactly four line breaks means the shown text is wrapped onto five lines, the last ending in
    // "...".
    QCOMPARE(description->text().count(QLatin1Char('\n')), 4);
    QString tip = description->toolTip();
    QVERIFY(tip.split(QLatin1Char('\n')).size() > 1);
    // Removing the breaks must give back the description exactly. Because the original has its
    // spaces, the breaks must be added to the text, not put in place of spaces.
    QCOMPARE(tip.remove(QLatin1Char('\n')), app.getDescription());
}

void TstApplicationDetail::serverTextIsShownAsText()
{
    CApplicationData app = application(QStringLiteral("crm"));
    // Names and subjects come from the server with possible markup in them; the image tag here
    // must not be loaded or drawn.
    app.setName(QStringLiteral("<img src=\"file:///etc/x.png\">Tools"));
    app.setSubject(QStringLiteral("<b>Ops</b>"));

    CApplicationDetail::instance()->setApplicationData(app);

    // Each label is expected to show its text as plain text, and the subject's tooltip to keep no
    // bold tag.
    for (const char *name : {"nameLabel", "Subject", "ContactWay", "Description"})
        QCOMPARE(child<QLabel>(name)->textFormat(), Qt::PlainText);
    QCOMPARE(child<QLabel>("nameLabel")->text(), app.getName());
    QVERIFY(!child<MyLabel>("Subject")->toolTip().contains(QLatin1String("<b>")));
}

void TstApplicationDetail::staysAsItWasWhileDataIsNotRefreshed()
{
    CApplicationDetail *dialog = CApplicationDetail::instance();
    dialog->setApplicationData(application(QStringLiteral("crm")));
    // While offline, the second setApplicationData is expected to change nothing, so the first
    // application's name and contact row stay.
    CommonFun::setConnected(false);
    CApplicationData other = application(QStringLiteral("hr"));
    other.setName(QStringLiteral("People"));
    other.setContactWay(QString());

    dialog->setApplicationData(other);
    dialog->show();

    QCOMPARE(child<QLabel>("nameLabel")->text(), QStringLiteral("Expenses"));
    QVERIFY(child<QWidget>("contactWayWidget")->isVisible());
}

void TstApplicationDetail::placement_data()
{
    QTest::addColumn<QRect>("available");
    QTest::addColumn<QPoint>("cursor");
    QTest::addColumn<QPoint>("expected");

    // Every row uses a 360x420 window. Horizontally it flips to the cursor's left when it would
    // pass the right edge: 900 gives 900-360=540, while 640+360=1000 still fits. Vertically it is
    // pulled up to the bottom edge, 800-420=380, not moved above the cursor. The second screen
    // shows the edges come from the available rectangle: 1900 gives 1540.
    const QRect screen(0, 0, 1000, 800);
    QTest::newRow("room on both sides") << screen << QPoint(100, 100) << QPoint(100, 100);
    QTest::newRow("near the right edge") << screen << QPoint(900, 100) << QPoint(540, 100);
    QTest::newRow("just fits on the right") << screen << QPoint(640, 100) << QPoint(640, 100);
    QTest::newRow("near the bottom") << screen << QPoint(100, 500) << QPoint(100, 380);
    QTest::newRow("bottom edge reached") << screen << QPoint(100, 380) << QPoint(100, 380);
    QTest::newRow("bottom right corner") << screen << QPoint(990, 790) << QPoint(630, 380);
    QTest::newRow("second screen") << QRect(1000, 0, 1000, 800) << QPoint(1900, 100) << QPoint(1540, 100);
}

void TstApplicationDetail::placement()
{
    QFETCH(QRect, available);
    QFETCH(QPoint, cursor);
    QFETCH(QPoint, expected);
    QCOMPARE(CApplicationDetail::placeAt(cursor, QSize(360, 420), available), expected);
}

void TstApplicationDetail::oneWindowRefilledAndGoneWhenClosed()
{
    CApplicationDetail *first = CApplicationDetail::instance();
    first->showAtCursor(application(QStringLiteral("crm")));
    // Shown so that the next showAtCursor meets a visible window.
    first->show();
    CApplicationData second = application(QStringLiteral("hr"));
    second.setName(QStringLiteral("People"));

    CApplicationDetail::instance()->showAtCursor(second);

    // showAtCursor on an existing window refills the same window instead of opening a second one.
    QCOMPARE(CApplicationDetail::instance(), first);
    QCOMPARE(child<QLabel>("nameLabel")->text(), QStringLiteral("People"));

    QPointer<CApplicationDetail> closing(first);
    // Escape is expected to close the window and delete it; the QPointer turns null once it is
    // gone.
    QTest::keyClick(first, Qt::Key_Escape);
    QVERIFY(QTest::qWaitFor([&] { return closing.isNull(); }));
    CApplicationDetail *fresh = CApplicationDetail::instance();
    QVERIFY(fresh);
    // The replacement window starts empty and does not keep the old name.
    QCOMPARE(fresh->findChild<QLabel *>(QStringLiteral("nameLabel"))->text(), QString());
}

void TstApplicationDetail::updatesOnlyForItsOwnApplication()
{
    CApplicationDetail *dialog = CApplicationDetail::instance();
    dialog->setApplicationData(application(QStringLiteral("crm")));
    CApplicationData other = application(QStringLiteral("hr"));
    other.setName(QStringLiteral("People"));

    // An update or an icon result for another code must leave the shown application alone.
    emit CApplicationManager::instance()->signal_notifyUpdateApplication(other);
    dialog->slot_notifyDownloadAppIconResult(QStringLiteral("hr"), QStringLiteral("/icons/hr.png"));
    QCOMPARE(child<QLabel>("nameLabel")->text(), QStringLiteral("Expenses"));

    CApplicationData renamed = application(QStringLiteral("crm"));
    renamed.setName(QStringLiteral("Expenses 2"));
    // An update for the shown code is applied at once, while the window is not shown.
    emit CApplicationManager::instance()->signal_notifyUpdateApplication(renamed);
    QCOMPARE(child<QLabel>("nameLabel")->text(), QStringLiteral("Expenses 2"));
}

void TstApplicationDetail::opening_data()
{
    QTest::addColumn<CApplicationData>("app");
    QTest::addColumn<QStringList>("reported");
    QTest::addColumn<int>("votesShown");

    CApplicationData leaf = application(QStringLiteral("crm"));
    // A plain application reports its own code once and does not open the vote window.
    QTest::newRow("application without link") << leaf << QStringList{QStringLiteral("crm")} << 0;
    CApplicationData group = leaf;
    group.setChildren({application(QStringLiteral("child"))});
    // A group with children reports nothing when opened.
    QTest::newRow("group") << group << QStringList() << 0;
    QTest::newRow("centre tile") << application(APP_CODE_APP_CENTER) << QStringList() << 0;
    // The vote application reports its code in lower case and opens the vote window once.
    QTest::newRow("votes") << application(APP_CODE_VOTE) << QStringList{QStringLiteral("iapp74")} << 1;
}

void TstApplicationDetail::opening()
{
    QFETCH(CApplicationData, app);
    QFETCH(QStringList, reported);
    QFETCH(int, votesShown);
    CApplicationDetail *dialog = CApplicationDetail::instance();
    dialog->setApplicationData(app);
    dialog->show();

    // The click goes to the QPushButton inside PushButtonEx.
    child<PushButtonEx>("openApp")->findChild<QPushButton *>()->click();
    // A known last report closes the window of what could still arrive.
    dialog->setApplicationData(application(QStringLiteral("last")));
    dialog->slot_openApp();

    // Waits for the expected reports plus the one for "last".
    QVERIFY(m_world->server().waitForRequests(QLatin1String(StatPath), reported.size() + 1));
    QStringList codes;
    for (const CTestHttpServer::Request &request : m_world->server().requests(QLatin1String(StatPath)))
        codes << request.formValue(QStringLiteral("appCode"));
    // Reports may arrive in any order, so both lists are sorted before they are compared.
    codes.sort();
    reported << QStringLiteral("last");
    reported.sort();
    QCOMPARE(codes, reported);
    QCOMPARE(m_votes.shown, votesShown);
    // Opening is expected to leave the detail window open.
    QVERIFY(dialog->isVisible());
}

void TstApplicationDetail::removingAsksTheManagerAndCloses()
{
    // The outcome goes to the workbench's views, never here.
    m_world->server().setReply(QLatin1String(UnsubPath), CTestHttpServer::Reply::delayed(120000));
    // QPointer because the window is expected to delete itself after the click.
    QPointer<CApplicationDetail> dialog(CApplicationDetail::instance());
    dialog->setApplicationData(application(QStringLiteral("crm")));
    dialog->show();

    child<PushButtonEx>("delApp")->findChild<QPushButton *>()->click();

    // The unsubscribe reply is held for 120 s, so the window must close without waiting for any
    // outcome.
    QVERIFY(QTest::qWaitFor([&] { return dialog.isNull(); }));
    QVERIFY(m_world->server().waitForRequests(QLatin1String(UnsubPath), 1));
    QCOMPARE(m_world->server().requests(QLatin1String(UnsubPath)).first().formValue(QStringLiteral("appCode")),
             QStringLiteral("crm"));
    // The spy exists before the held reply is released, so the manager's result signal can be
    // caught.
    QSignalSpy outcome(CApplicationManager::instance(), &CApplicationManager::signal_NotifyApplicationOperationResult);
    m_world->server().releaseStalls();
    // The result may have been caught by the time wait() would start, and wait() only sees later
    // emissions, so an already filled spy passes.
    QVERIFY(!outcome.isEmpty() || outcome.wait(20000));
}

void TstApplicationDetail::looksComplete()
{
    CTestTranslation english;
    // English is installed so the button text and the title can be compared as literal strings.
    QVERIFY(english.install(QStringLiteral("en")));
    CApplicationDetail *dialog = CApplicationDetail::instance();
    dialog->setApplicationData(application(QStringLiteral("crm")));
    dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(dialog));
    // keepTestShot saves the window's picture under this name; it must succeed for the test to
    // pass.
    QVERIFY(keepTestShot(dialog, QStringLiteral("applicationdetail")));
    // Grabbing gives a picture the size of the window itself.
    QCOMPARE(dialog->grab().size(), dialog->size());
    QCOMPARE(child<PushButtonEx>("openApp")->findChild<QPushButton *>()->text(), QStringLiteral("Open app"));
    QCOMPARE(dialog->windowTitle(), QStringLiteral("App details"));
}

ORVANE_TEST_MAIN(TstApplicationDetail)
#include "tst_applicationdetail.moc"
