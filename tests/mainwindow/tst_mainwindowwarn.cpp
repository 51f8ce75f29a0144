/*
 * Tests drive the shared MainWindowWarn dialog through its two pages: the close page, which
 * showMainPage opens and exec runs modally, and the departed-colleague page, which a bus event
 * opens without modality. The helpers below find the dialog's children by object name, send bus
 * events through EventManager, and read back what the recorders on the contacts and kestoview
 * plug-ins received. init gives each test a new signed-in user, recorders and a DPI factor of 1.0.
 * cleanup deletes the dialog and undoes the rest, so no state carries from one test to the next.
 * The checks cover the stored settings, emitted signals, the deletion wait timer, the default
 * button, texts, skin styles and window position.
 */
#include "BaseEvent.h"
#include "BusGuids.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CMainEventHandler.h"
#include "CShellWindowServices.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "EventManager.h"
#include "MainSignalSender.h"
#include "MainWindowWarn.h"
#include "PushButtonEx.h"
#include "SysUIData.h"

#include <QApplication>
#include <QCheckBox>
#include <QDir>
#include <QGuiApplication>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QTimer>
#include <QtTest>

#include <functional>
#include <memory>

namespace {

const QString kAnn = QStringLiteral("ann@corp");
const QString kBob = QStringLiteral("bob@corp");

// Every helper goes through MainWindowWarn::instance(), so all of them act on whichever dialog
// exists at the moment of the call.
MainWindowWarn *dialog()
{
    return MainWindowWarn::instance();
}

// findChild searches recursively by object name. qFatal aborts the whole run, not just one test,
// so a renamed widget stops everything and names the missing part. Widget defaults to QWidget for
// checks such as isHidden or toolTip.
template<typename Widget = QWidget>
Widget *part(const char *name)
{
    auto *widget = dialog()->findChild<Widget *>(QLatin1String(name));
    if (!widget)
        qFatal("the dialog has no %s", name);
    return widget;
}

// The push button inside one of the dialog's text buttons, or the glyph
// button inside its title close button.
QPushButton *innerButton(const char *name)
{
    // Takes the first QPushButton found beneath the named part.
    return part(name)->findChild<QPushButton *>();
}

void click(const char *name)
{
    // A full press and release on the inner button, which makes it act.
    // pressedButtonBecomesTheDefault uses a press alone.
    QTest::mouseClick(innerButton(name), Qt::LeftButton);
}

// "hide", "close" or "none": the radio button ticked on the close page.
QString closeChoice()
{
    // Hide is tested first, so it is reported whenever its radio button is checked.
    if (part<QRadioButton>("hide_radioButton")->isChecked())
        return QStringLiteral("hide");
    return part<QRadioButton>("close_radioButton")->isChecked() ? QStringLiteral("close") : QStringLiteral("none");
}

// "review", "delete", "both" or "none": the ticks of the departed-colleague page.
QString firedTicks()
{
    // Each tick maps to one word. For example, review on and remove off gives "review", and both
    // on gives "both".
    const bool review = part<QCheckBox>("checkBox_reviewDelete")->isChecked();
    const bool remove = part<QCheckBox>("checkBox_delefrd")->isChecked();
    if (review && remove)
        return QStringLiteral("both");
    if (review || remove)
        return review ? QStringLiteral("review") : QStringLiteral("delete");
    return QStringLiteral("none");
}

// Sets the ticks without a mouse click. "both" checks both boxes, and "none" or any other text
// clears both.
void setFiredTicks(const QString &ticks)
{
    part<QCheckBox>("checkBox_reviewDelete")->setChecked(ticks == QLatin1String("review") || ticks == QLatin1String("both"));
    part<QCheckBox>("checkBox_delefrd")->setChecked(ticks == QLatin1String("delete") || ticks == QLatin1String("both"));
}

QString currentPage()
{
    // The pages are told apart by object name: "PageMain" for the close page, "pageFired" for the
    // departed-colleague page.
    return part<QStackedWidget>("stackwidgetmain")->currentWidget()->objectName();
}

// A contact has left the company: what the contacts window reports.
void reportDeparted(const QString &contactId, bool flag = true)
{
    // Unlike reportDeleted, this event lives on the stack and its last argument is false. The
    // tests read its effects straight after the call, with no deliverPosted.
    BaseEvent event(4204, CEventPayload::write(contactId, flag), BusGuids::mainProgram, BusGuids::pellitview, {}, 1,
                    false);
    EventManager::instance()->sendEvent(&event);
}

// The contacts manager's notice that a contact is deleted; delivered at
// once unless the caller is itself still inside a delivery.
void reportDeleted(const QString &contactId, bool deliverNow = true)
{
    // Heap-allocated with a last argument of true. The tests see its effect only after
    // CBusRecorder::deliverPosted runs.
    EventManager::instance()->sendEvent(new BaseEvent(4101, CEventPayload::write(contactId), BusGuids::mainProgram,
                                                      BusGuids::contacts, {}, 1, true));
    // deliverNow is false only when called from the contacts recorder's onEvent. The notice then
    // stays posted until seen() delivers it.
    if (deliverNow)
        CBusRecorder::deliverPosted();
}

// The request the contacts plug-in should get when deletion is confirmed. The flag is the one
// passed to reportDeparted.
ExpectedEvent deletionRequest(const QString &contactId, bool flag = true)
{
    return {4365, BusGuids::contacts, CEventPayload::write(contactId, flag)};
}

ExpectedEvent chatOpened(const QString &contactId)
{
    return {4254, BusGuids::kestoview, CEventPayload::write(contactId)};
}

// What the plug-ins received. The chat opens while the bus hands over the
// posted deletion notice, so when it was handed over is left out.
QStringList seen()
{
    // Posted events are delivered first, so anything they trigger, such as a chat opened after a
    // deletion notice, is already in the journal.
    CBusRecorder::deliverPosted();
    QVector<RecordedEvent> events = CBusRecorder::journal();
    for (RecordedEvent &event : events)
        event.fromEventLoop = false;
    return describe(events);
}

QStringList expected(const QVector<ExpectedEvent> &events)
{
    return describe(events);
}

QTimer *deletionTimer()
{
    // Taken as the dialog's deletion wait timer. The tests only check whether it is active.
    return dialog()->findChild<QTimer *>();
}

} // namespace

// Qt Test class: each private slot is a test, and a matching _data slot supplies its rows.
// initTestCase runs once, while init and cleanup surround each test.
class TstMainWindowWarn : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void closePageFromTheStoredChoice_data();
    void closePageFromTheStoredChoice();
    void confirmStoresAndAnnounces_data();
    void confirmStoresAndAnnounces();
    void cancelStoresNothing_data();
    void cancelStoresNothing();

    void departedColleagueReportShowsThePage();
    void departedColleagueChoices_data();
    void departedColleagueChoices();
    void chatOpensAfterTheWaitWithoutANotice();
    void matchingNoticeEndsTheWait();
    void otherDeletionNoticesAreIgnored();
    void noticeBeforeConfirmingIsIgnored();
    void noticeLeavesTheClosePageOpen();
    void newDepartureWhileWaitingSettlesTheFirst();

    void pressedButtonBecomesTheDefault_data();
    void pressedButtonBecomesTheDefault();
    void textsAndLanguageChange();
    void skinStyleFollowsAndIsScaledOnce();
    void shownCentredAndDraggedByItsFrame();

private:
    // Shows the close page modally and runs act while it is open.
    void runClosePage(const std::function<void()> &act);
    // Reads a key straight from the user's INI file, not from CUserSetting's values.
    QString storedText(const char *key) const;

    // Checked once in initTestCase; if it is invalid, no test runs.
    CTestEnvironment m_env;
    std::unique_ptr<CTestSignedInUser> m_user;
    CUserSetting *m_setting = nullptr;
    // Recorders keyed by bus guid, used to hook onEvent for a plug-in.
    QHash<QString, CBusRecorder *> m_recorders;
};

void TstMainWindowWarn::initTestCase()
{
    QVERIFY(m_env.isValid());
    // These handlers are installed once and stay for the whole run.
    CMainEventHandler::install();
    CShellWindowServices::install();
}

void TstMainWindowWarn::init()
{
    // Styles stay unscaled unless a test sets its own factor, as the skin test does with 2.0.
    dpiSetFactor(1.0);
    // A new user per test, so settings start empty; cancelStoresNothing relies on this to expect
    // empty strings.
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("alice"));
    m_setting = m_user->userSetting();
    // Only these two plug-ins are recorded, so seen() reports nothing sent elsewhere.
    m_recorders = CBusRecorder::installEach({BusGuids::contacts, BusGuids::kestoview});
}

void TstMainWindowWarn::cleanup()
{
    // Deleting the dialog means the next test's dialog() does not reuse this one's pages, ticks or
    // timer.
    delete MainWindowWarn::instance();
    CBusRecorder::reset();
    m_user.reset();
    dpiResetFactor();
}

void TstMainWindowWarn::runClosePage(const std::function<void()> &act)
{
    // showMainPage picks the close page; exec then runs it modally in a nested loop.
    dialog()->showMainPage();
    bool ran = false;
    // The zero-delay shot fires inside exec's loop, so act runs while the dialog is the active
    // modal widget. The final close makes exec return even if act left the dialog open, so the
    // test cannot hang. A QVERIFY inside act returns only from the lambda, but its failure is
    // still recorded.
    QTimer::singleShot(0, dialog(), [&] {
        ran = QApplication::activeModalWidget() == dialog();
        act();
        if (dialog()->isVisible())
            dialog()->close();
    });
    dialog()->exec();
    QVERIFY2(ran, "the close page did not run modally");
}

QString TstMainWindowWarn::storedText(const char *key) const
{
    // A fresh QSettings reads what is on disk now. Keys are full paths such as
    // "/basicSetting/mainwindowWarn".
    QSettings file(m_setting->getNewConfigPath(), QSettings::IniFormat);
    file.setIniCodec("UTF-8");
    return file.value(QLatin1String(key)).toString();
}

void TstMainWindowWarn::closePageFromTheStoredChoice_data()
{
    QTest::addColumn<QString>("closeMainWindow");
    QTest::addColumn<QString>("hideMainWindow");
    QTest::addColumn<QString>("mainwindowWarn");
    QTest::addColumn<QString>("choice");
    QTest::addColumn<bool>("noMoreReminders");

    // Columns are the three stored texts, then the expected radio choice and reminder tick. With
    // both texts empty, hide is ticked. "yes" and "2" tick nothing, and only "1" as the reminder
    // text ticks the box; "2" and "on" do not.
    QTest::newRow("never chosen: hide") << "" << "" << "" << "hide" << false;
    QTest::newRow("quit chosen") << "1" << "0" << "0" << "close" << false;
    QTest::newRow("hide chosen, reminders off") << "0" << "1" << "1" << "hide" << true;
    QTest::newRow("both on: hide wins") << "1" << "1" << "" << "hide" << false;
    QTest::newRow("both off: nothing ticked") << "0" << "0" << "" << "none" << false;
    QTest::newRow("quit alone") << "1" << "" << "" << "close" << false;
    QTest::newRow("hide off alone: nothing ticked") << "" << "0" << "" << "none" << false;
    QTest::newRow("unreadable values: nothing ticked") << "yes" << "2" << "on" << "none" << false;
    QTest::newRow("reminder value 2 is not 1") << "" << "" << "2" << "hide" << false;
}

void TstMainWindowWarn::closePageFromTheStoredChoice()
{
    QFETCH(QString, closeMainWindow);
    QFETCH(QString, hideMainWindow);
    QFETCH(QString, mainwindowWarn);
    // Set before showMainPage, which takes the page's state from these values.
    m_setting->setCloseMainWindow(closeMainWindow);
    m_setting->setHideMainWindow(hideMainWindow);
    m_setting->setMainwindowWarn(mainwindowWarn);

    dialog()->showMainPage();

    QCOMPARE(currentPage(), QStringLiteral("PageMain"));
    QTEST(closeChoice(), "choice");
    QTEST(part<QCheckBox>("ifwarn_checkBox")->isChecked(), "noMoreReminders");
    // The reminder box is visible on the close page; departedColleagueReportShowsThePage checks
    // that it is hidden on the other page.
    QVERIFY(!part("ifwarn_checkBox")->isHidden());
}

void TstMainWindowWarn::confirmStoresAndAnnounces_data()
{
    QTest::addColumn<QString>("stored");       // close and hide texts before the page opens
    QTest::addColumn<QString>("choose");       // the radio button the user clicks, or ""
    QTest::addColumn<bool>("noMoreReminders"); // "不再提醒" ticked
    QTest::addColumn<QStringList>("file");     // mainwindowWarn, closeMainWindow, hideMainWindow
    QTest::addColumn<QStringList>("kept");     // the same three held by CUserSetting
    QTest::addColumn<QString>("announced");

    // In the "neither ticked" row the file and CUserSetting differ: the file gets only
    // mainwindowWarn "1", while CUserSetting reports close and hide as "0".
    QTest::newRow("hide as offered")
        << "" << "" << false << QStringList{"0", "0", "1"} << QStringList{"0", "0", "1"} << "signal_hide";
    QTest::newRow("quit, no more reminders")
        << "" << "close_radioButton" << true << QStringList{"1", "1", "0"} << QStringList{"1", "1", "0"}
        << "signal_close";
    QTest::newRow("from quit back to hide")
        << "1" << "hide_radioButton" << false << QStringList{"0", "0", "1"} << QStringList{"0", "0", "1"}
        << "signal_hide";
    // Both stored as "0": no radio button is ticked, so only the reminder
    // choice is stored and the main window stays as it is.
    QTest::newRow("neither ticked")
        << "0" << "" << true << QStringList{"1", "", ""} << QStringList{"1", "0", "0"} << "";
}

void TstMainWindowWarn::confirmStoresAndAnnounces()
{
    QFETCH(QString, stored);
    QFETCH(QString, choose);
    QFETCH(bool, noMoreReminders);
    m_setting->setCloseMainWindow(stored);
    // A stored "1" becomes close "1" with hide "0", so quit is the only one ticked. Otherwise both
    // get the same text, "" or "0".
    m_setting->setHideMainWindow(stored == QLatin1String("1") ? QStringLiteral("0") : stored);
    // Spies are attached before the page opens, because the signals are emitted inside the modal
    // run.
    QSignalSpy closing(dialog(), &MainWindowWarn::signal_close);
    QSignalSpy hiding(dialog(), &MainWindowWarn::signal_hide);

    runClosePage([&] {
        if (!choose.isEmpty())
            QTest::mouseClick(dialog()->findChild<QRadioButton *>(choose), Qt::LeftButton);
        part<QCheckBox>("ifwarn_checkBox")->setChecked(noMoreReminders);
        click("acceptBtn");
        QVERIFY(!dialog()->isVisible());
    });

    const QStringList file{storedText("/basicSetting/mainwindowWarn"), storedText("/basicSetting/closeMainWindow"),
                           storedText("/basicSetting/hideMainWindow")};
    QTEST(file, "file");
    const QStringList kept{m_setting->getMainwindowWarn(), m_setting->getCloseMainWindow(),
                           m_setting->getHideMainWindow()};
    QTEST(kept, "kept");
    QStringList announced;
    if (!closing.isEmpty())
        announced << QStringLiteral("signal_close");
    if (!hiding.isEmpty())
        announced << QStringLiteral("signal_hide");
    QTEST(announced.join(QLatin1Char(' ')), "announced");
    // Each announced name stands for one non-empty spy, so this fails if a signal fires twice. For
    // example, two signal_hide emissions give a sum of 2 against 1 name.
    QCOMPARE(closing.size() + hiding.size(), announced.size());
}

void TstMainWindowWarn::cancelStoresNothing_data()
{
    QTest::addColumn<QByteArray>("button");
    // closeBtn is a text button; btnClose is the title close button. click reaches the inner
    // button of either.
    QTest::newRow("cancel button") << QByteArray("closeBtn");
    QTest::newRow("title close button") << QByteArray("btnClose");
}

void TstMainWindowWarn::cancelStoresNothing()
{
    QFETCH(QByteArray, button);
    QSignalSpy closing(dialog(), &MainWindowWarn::signal_close);
    QSignalSpy hiding(dialog(), &MainWindowWarn::signal_hide);

    runClosePage([&] {
        // Quit and the reminder box are ticked before cancelling, so any save would leave "1"
        // behind instead of empty text.
        QTest::mouseClick(part<QRadioButton>("close_radioButton"), Qt::LeftButton);
        part<QCheckBox>("ifwarn_checkBox")->setChecked(true);
        click(button.constData());
        QVERIFY(!dialog()->isVisible());
    });

    QCOMPARE(storedText("/basicSetting/mainwindowWarn"), QString());
    QCOMPARE(storedText("/basicSetting/closeMainWindow"), QString());
    QCOMPARE(m_setting->getMainwindowWarn(), QString());
    QCOMPARE(m_setting->getCloseMainWindow(), QString());
    QCOMPARE(closing.size() + hiding.size(), 0);
}

void TstMainWindowWarn::departedColleagueReportShowsThePage()
{
    reportDeparted(kAnn);

    QVERIFY(dialog()->isVisible());
    // The departed-colleague page is shown without modality, unlike the close page.
    QVERIFY(QApplication::activeModalWidget() == nullptr);
    QCOMPARE(currentPage(), QStringLiteral("pageFired"));
    QCOMPARE(dialog()->windowTitle(), QObject::tr("leavetip"));
    // The page opens with only the history box ticked.
    QCOMPARE(firedTicks(), QStringLiteral("review"));
    QVERIFY(part("ifwarn_checkBox")->isHidden());
    // Nothing reaches the plug-ins until the user confirms.
    QCOMPARE(seen(), QStringList());
}

void TstMainWindowWarn::departedColleagueChoices_data()
{
    QTest::addColumn<QString>("ticks");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<QVector<ExpectedEvent>>("events");

    QTest::newRow("history only") << "review" << true << QVector<ExpectedEvent>{chatOpened(kAnn)};
    QTest::newRow("delete only") << "delete" << true << QVector<ExpectedEvent>{deletionRequest(kAnn)};
    QTest::newRow("delete only, flag carried through")
        << "delete" << false << QVector<ExpectedEvent>{deletionRequest(kAnn, false)};
    QTest::newRow("both: chat after the deletion")
        << "both" << true << QVector<ExpectedEvent>{deletionRequest(kAnn), chatOpened(kAnn)};
    QTest::newRow("both, flag carried through")
        << "both" << false << QVector<ExpectedEvent>{deletionRequest(kAnn, false), chatOpened(kAnn)};
    QTest::newRow("nothing ticked") << "none" << true << QVector<ExpectedEvent>{};
}

void TstMainWindowWarn::departedColleagueChoices()
{
    QFETCH(QString, ticks);
    QFETCH(bool, flag);
    QFETCH(QVector<ExpectedEvent>, events);
    // The contacts manager confirms a deletion with its notice, as it does
    // in the program: posted back to the main program.
    m_recorders.value(BusGuids::contacts)->onEvent = [](BaseEvent *event) {
        if (event->getMessageId() == 4365)
            reportDeleted(std::get<0>(CEventPayload::read<QString>(event->getPayload())), false);
    };
    reportDeparted(kAnn, flag);
    setFiredTicks(ticks);

    click("acceptBtn");

    QCOMPARE(seen(), expected(events));
    QVERIFY(!dialog()->isVisible());
    // In every row the timer has stopped: either no wait began, or the posted notice ended it.
    QVERIFY(!deletionTimer()->isActive());
}

void TstMainWindowWarn::chatOpensAfterTheWaitWithoutANotice()
{
    reportDeparted(kAnn);
    setFiredTicks(QStringLiteral("both"));
    click("acceptBtn");
    // With both boxes ticked, accepting sends only the deletion request; the chat waits for a
    // notice or the time-out.
    QCOMPARE(seen(), expected({deletionRequest(kAnn)}));
    QVERIFY(!dialog()->isVisible());

    // Polls for up to 10000 ms. With no notice, the timer firing is the only thing that can open
    // the chat.
    QTRY_COMPARE_WITH_TIMEOUT(seen(), expected({deletionRequest(kAnn), chatOpened(kAnn)}), 10000);
    QVERIFY(!deletionTimer()->isActive());

    // A notice that comes too late opens nothing more.
    reportDeleted(kAnn);
    QCOMPARE(seen(), expected({deletionRequest(kAnn), chatOpened(kAnn)}));
}

void TstMainWindowWarn::matchingNoticeEndsTheWait()
{
    reportDeparted(kAnn);
    setFiredTicks(QStringLiteral("both"));
    click("acceptBtn");
    // The timer runs from the accept until the matching notice or the time-out.
    QVERIFY(deletionTimer()->isActive());

    reportDeleted(kAnn);
    QCOMPARE(seen(), expected({deletionRequest(kAnn), chatOpened(kAnn)}));
    QVERIFY(!deletionTimer()->isActive());

    reportDeleted(kAnn);
    QCOMPARE(seen(), expected({deletionRequest(kAnn), chatOpened(kAnn)}));
}

void TstMainWindowWarn::otherDeletionNoticesAreIgnored()
{
    reportDeparted(kAnn);
    setFiredTicks(QStringLiteral("both"));
    click("acceptBtn");

    reportDeleted(kBob);
    // Another contact's notice neither opens a chat nor stops the timer, and the ticks stay as
    // they were.
    QCOMPARE(seen(), expected({deletionRequest(kAnn)}));
    QVERIFY(deletionTimer()->isActive());
    QCOMPARE(firedTicks(), QStringLiteral("both"));

    reportDeleted(kAnn);
    QCOMPARE(seen(), expected({deletionRequest(kAnn), chatOpened(kAnn)}));
}

void TstMainWindowWarn::noticeBeforeConfirmingIsIgnored()
{
    reportDeparted(kAnn);
    setFiredTicks(QStringLiteral("both"));

    // No wait has begun before accept, so both notices are dropped and send nothing.
    reportDeleted(kAnn);
    reportDeleted(kBob);

    QVERIFY(dialog()->isVisible());
    QCOMPARE(firedTicks(), QStringLiteral("both"));
    QCOMPARE(seen(), QStringList());
    click("acceptBtn");
    QCOMPARE(seen(), expected({deletionRequest(kAnn)}));
}

void TstMainWindowWarn::noticeLeavesTheClosePageOpen()
{
    QSignalSpy hiding(dialog(), &MainWindowWarn::signal_hide);
    bool openAfterNotice = false;
    runClosePage([&] {
        // Delivered at once while the close page is modal; the page must stay open and modal.
        reportDeleted(kBob);
        openAfterNotice = dialog()->isVisible() && QApplication::activeModalWidget() == dialog();
        click("acceptBtn");
    });

    QVERIFY(openAfterNotice);
    // Accepting with the page's default choice announces hide once, and the notice sends nothing
    // to the plug-ins.
    QCOMPARE(hiding.size(), 1);
    QCOMPARE(seen(), QStringList());
}

void TstMainWindowWarn::newDepartureWhileWaitingSettlesTheFirst()
{
    reportDeparted(kAnn);
    setFiredTicks(QStringLiteral("both"));
    click("acceptBtn");

    // A second departure during the wait opens the first contact's chat at once, stops the timer
    // and shows the page again for the new contact with its default ticks.
    reportDeparted(kBob);
    QCOMPARE(seen(), expected({deletionRequest(kAnn), chatOpened(kAnn)}));
    QVERIFY(!deletionTimer()->isActive());
    QVERIFY(dialog()->isVisible());
    QCOMPARE(firedTicks(), QStringLiteral("review"));

    // Neither the first contact's notice nor its time-out touches the new page.
    reportDeleted(kAnn);
    QVERIFY(dialog()->isVisible());
    click("acceptBtn");
    // The new page has only review ticked, so accepting opens just the second contact's chat.
    QCOMPARE(seen(), expected({deletionRequest(kAnn), chatOpened(kAnn), chatOpened(kBob)}));
}

void TstMainWindowWarn::pressedButtonBecomesTheDefault_data()
{
    QTest::addColumn<QByteArray>("pressed");
    QTest::addColumn<QStringList>("events");

    // The empty row presses nothing. The last button pressed decides what Return does: cancel
    // alone sends nothing.
    QTest::newRow("as shown: accept") << QByteArray() << describe(chatOpened(kAnn));
    QTest::newRow("cancel pressed") << QByteArray("closeBtn") << QStringList();
    QTest::newRow("cancel, then accept pressed") << QByteArray("closeBtn acceptBtn") << describe(chatOpened(kAnn));
}

void TstMainWindowWarn::pressedButtonBecomesTheDefault()
{
    QFETCH(QByteArray, pressed);
    reportDeparted(kAnn);
    // A press without its release: the button under it does not act, but
    // the Return key now does what it would.
    for (const QByteArray &name : pressed.split(' ')) {
        if (!name.isEmpty())
            QTest::mousePress(innerButton(name.constData()), Qt::LeftButton);
    }
    // Return goes to the dialog, which triggers its current default button.
    QTest::keyClick(dialog(), Qt::Key_Return);

    QVERIFY(!dialog()->isVisible());
    QTEST(seen(), "events");
}

void TstMainWindowWarn::textsAndLanguageChange()
{
    // Before any language change, the title is the "closemainpanel" translation.
    QCOMPARE(dialog()->windowTitle(), QObject::tr("closemainpanel"));
    QCOMPARE(part<QLabel>("label_2")->text(), QCoreApplication::translate("MainWindowWarn", "提示"));
    QCOMPARE(part<QRadioButton>("hide_radioButton")->text(),
             QCoreApplication::translate("MainWindowWarn", "隐藏到系统任务栏通知区域，不退出程序"));
    QCOMPARE(part("btnClose")->toolTip(), QObject::tr("close"));

    QEvent change(QEvent::LanguageChange);
    // A LanguageChange event makes the dialog set its texts again. Afterwards the title is the
    // same context translation that label_2 showed before, and the other parts switch to their
    // tr() keys.
    QCoreApplication::sendEvent(dialog(), &change);

    QCOMPARE(dialog()->windowTitle(), QCoreApplication::translate("MainWindowWarn", "提示"));
    QCOMPARE(part<QLabel>("label_2")->text(), QObject::tr("tip"));
    QCOMPARE(part<QRadioButton>("close_radioButton")->text(), QObject::tr("exitAppRightNow"));
    QCOMPARE(part<QCheckBox>("checkBox_reviewDelete")->text(), QObject::tr("lookupHistoryMsg"));
    QCOMPARE(part<QCheckBox>("checkBox_delefrd")->text(),
             QCoreApplication::translate("MainWindowWarn", "直接删除联系人"));
    QCOMPARE(part<PushButtonEx>("acceptBtn")->text(), QObject::tr("sure"));
}

void TstMainWindowWarn::skinStyleFollowsAndIsScaledOnce()
{
    // The dialog is deleted so it is built again under factor 2.0.
    delete MainWindowWarn::instance();
    dpiSetFactor(2.0);
    dialog()->showMainPage();
    // The checkbox indicator size in the style sheet is already scaled for factor 2.0.
    QVERIFY(dialog()->styleSheet().contains(QLatin1String("QCheckBox::indicator{width: 32px;height: 32px;}")));

    SysUIData skin = CommonFun::getSysUIData();
    skin.setRadioButtonCheckedStyle(QStringLiteral("QRadioButton::indicator:checked{background:#123456;}"));
    CommonFun::setSysUIData(skin);
    // The skin change is announced the same way the program announces it, after the stored data is
    // updated.
    emit MainSignalSender::instance()->signal_skinChange(skin);

    QVERIFY(dialog()->styleSheet().contains(QLatin1String("QRadioButton::indicator:checked{background:#123456;}")));
    QVERIFY(dialog()->styleSheet().contains(QLatin1String("width: 32px")));
    // The new style is merged with the existing sizes, which are not scaled again: 32px times 2
    // would show as 64px.
    QVERIFY(!dialog()->styleSheet().contains(QLatin1String("64px")));
}

void TstMainWindowWarn::shownCentredAndDraggedByItsFrame()
{
    reportDeparted(kAnn);
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred on the primary screen's available area, measured by the frame, title bar included.
    QCOMPARE(dialog()->frameGeometry().center(), available.center());

    const QPoint start = dialog()->pos();
    // Press at (30,10), then a move to (50,40) with the left button held, which is a shift of
    // (20,30). The window should move by exactly that.
    QTest::mousePress(dialog(), Qt::LeftButton, Qt::NoModifier, QPoint(30, 10));
    QMouseEvent move(QEvent::MouseMove, QPoint(50, 40), dialog()->mapToGlobal(QPoint(50, 40)), Qt::NoButton,
                     Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(dialog(), &move);
    QTest::mouseRelease(dialog(), Qt::LeftButton, Qt::NoModifier, QPoint(50, 40));
    QCOMPARE(dialog()->pos(), start + QPoint(20, 30));
}

// The moc output is included after this line because TstMainWindowWarn declares Q_OBJECT inside
// this source file.
ORVANE_TEST_MAIN(TstMainWindowWarn)
#include "tst_mainwindowwarn.moc"
