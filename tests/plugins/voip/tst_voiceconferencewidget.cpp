/*
 * Tests the conference-records window against the signed-in user's local database. Records are
 * saved through DBConferenceInfo, and the window is then built directly or opened through the
 * engine client. Its list model, stacked pages, buttons, position and bus traffic are then
 * checked. initTestCase sets up one user, a scale factor of 1.0, the zh_CN translation and contact
 * hooks that give each member the name "Name of " plus its id. Before each test, init opens the
 * database and installs the bus recorders. After each test, cleanup destroys the window, closes
 * the databases and deletes the database file, so every test starts from an empty table.
 */
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CConferenceDetaileWidget.h"
#include "CConferenceInfoListView.h"
#include "CIconButtonEx.h"
#include "CQuellin.h"
#include "CQuellinContactHooks.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestTranslation.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"
#include "CVoiceConferenceWidget.h"
#include "DBConferenceInfo.h"
#include "DBConnection.h"
#include "DpiScale.h"
#include "EventManager.h"
#include "FriendData.h"
#include "QuellinMessageProcess.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QSignalSpy>
#include <QStackedWidget>
#include <QtTest>

#include <memory>

using namespace BusGuids;

namespace {

// Builds a connected record with a fixed creation time and call length. Only the id, the members
// and the creator vary between tests.
ConfInfoData voiceConfRecord(const QString &confId, const QStringList &members = {"a", "b"},
                             const QString &creator = QStringLiteral("ann"))
{
    ConfInfoData info;
    info.setConfID(confId);
    info.setCreatUserID(creator);
    info.setCreatTime(QStringLiteral("2026-12-14 09:30:00"));
    info.setCallTime(QStringLiteral("65"));
    info.setMemberList(members);
    info.setIsConnect(true);
    return info;
}

QStringList voiceConfStoredIds()
{
    QStringList ids;
    // Reads the table directly, so a test can compare what is stored with what the window shows.
    for (const ConfInfoData &info : DBConferenceInfo::getAllConfInfo())
        ids << info.getConfID();
    return ids;
}

// The open conference window of the process, if any.
CVoiceConferenceWidget *voiceConfOpenWindow()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        // qobject_cast skips top-level widgets of other classes, and the first match is returned.
        if (auto *window = qobject_cast<CVoiceConferenceWidget *>(widget))
            return window;
    }
    return nullptr;
}

} // namespace

// The window of the stored conferences, over the signed-in user's real
// localDataNew.db, with the chat window's member picker recorded on the bus.
class TstVoiceConferenceWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void builtFromTheTable_data();
    void builtFromTheTable();
    void addConfInfo_data();
    void addConfInfo();
    void detailAndBack();
    void pickerRequests_data();
    void pickerRequests();
    void deleteReachesTheTable_data();
    void deleteReachesTheTable();
    void clientKeepsOneWindow();
    void dragging_data();
    void dragging();
    void formTranslated_data();
    void formTranslated();

private:
    void store(const QStringList &ids);
    void makeWindow();
    QStringList shownIds() const;
    QWidget *part(const char *name) const;
    int currentPage() const;
    QString detailCreator() const;

    // initTestCase checks this environment before anything else runs.
    CTestEnvironment m_env;
    // Created in initTestCase, after the environment check, and kept for every test.
    std::unique_ptr<CTestSignedInUser> m_user;
    // Owned by the test, and destroyed in cleanup before the databases close.
    std::unique_ptr<CVoiceConferenceWidget> m_window;
    // Stays installed across tests. formTranslated removes it for its own language and installs it
    // again afterwards.
    CTestTranslation m_chinese;
};

void TstVoiceConferenceWidget::initTestCase()
{
    QVERIFY(m_env.isValid());
    // Closing the window in clientKeepsOneWindow must not end the application, since more tests
    // follow.
    QApplication::setQuitOnLastWindowClosed(false);
    // A fixed factor, so the 523x403 size check and the drag positions are plain pixels.
    dpiSetFactor(1.0);
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("ann"));
    // Gives a predictable display name: a creator with id "x" shows as "Name of x" on the detail
    // page.
    CQuellinContactHooks::instance().friendData = [](const QString &userId) {
        FriendData member(userId);
        member.setMySetName(QStringLiteral("Name of ") + userId);
        return member;
    };
    // The user-card hooks do nothing, so clicks in the list open no card.
    CQuellinContactHooks::instance().showUserCard = [](const QString &, int, int, int, bool, bool) {};
    CQuellinContactHooks::instance().hideUserCard = [] {};
}

void TstVoiceConferenceWidget::init()
{
    const CUserSetting *setting = m_user->userSetting();
    // Opens the user's database for this test. cleanup deletes its file, so each test starts with
    // empty tables.
    QVERIFY(DB::initByUserName(setting->getUserName(), setting->getDataRootPath(), true));
    // Bus events sent to these four GUIDs are recorded instead of delivered, and pickerRequests
    // reads them back.
    CBusRecorder::installEach({kestoview, pellitview, userData, contacts});
    // Hands the receiver the bus, which the recorders just installed on.
    QuellinMessageProcess::instance()->setEventManager(EventManager::instance());
}

void TstVoiceConferenceWidget::cleanup()
{
    // The window is destroyed first, before the databases close and the file is removed.
    m_window.reset();
    CBusRecorder::reset();
    DB::closeAllDataBase();
    QFile::remove(m_user->userSetting()->getLocalDbPath());
}

void TstVoiceConferenceWidget::store(const QStringList &ids)
{
    for (const QString &id : ids)
        QVERIFY(DBConferenceInfo::saveConfInfo(voiceConfRecord(id)));
}

void TstVoiceConferenceWidget::makeWindow()
{
    m_window = std::make_unique<CVoiceConferenceWidget>();
    // A fixed position of (100, 100), from which every dragging row is measured.
    m_window->move(100, 100);
    m_window->show();
    // The window must be exposed before visibility, childAt and mouse positions mean anything.
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
}

QStringList TstVoiceConferenceWidget::shownIds() const
{
    // The model's row order is the order the list shows.
    const QAbstractItemModel *model = m_window->findChild<CConferenceInfoListView *>()->model();
    QStringList ids;
    for (int row = 0; row < model->rowCount(); ++row)
        ids << model->index(row, 0).data(CConferenceInfoListView::ConfIdRole).toString();
    return ids;
}

QWidget *TstVoiceConferenceWidget::part(const char *name) const
{
    // Looks a child up by object name. Q_ASSERT checks the result only in debug builds.
    auto *widget = m_window->findChild<QWidget *>(QLatin1String(name));
    Q_ASSERT(widget);
    return widget;
}

int TstVoiceConferenceWidget::currentPage() const
{
    // The index is compared with ListPage and DetailPage.
    return static_cast<QStackedWidget *>(part("contentStackedWidget"))->currentIndex();
}

QString TstVoiceConferenceWidget::detailCreator() const
{
    // The creator label on the detail page. It is empty after going back to the list.
    return m_window->findChild<QLabel *>(QStringLiteral("CreatName"))->text();
}

void TstVoiceConferenceWidget::builtFromTheTable_data()
{
    QTest::addColumn<QStringList>("stored");
    QTest::addColumn<QStringList>("shown");

    QTest::newRow("empty table") << QStringList() << QStringList();
    // The table's read order: ids compared as text, highest first.
    QTest::newRow("text order") << QStringList{"10", "8", "9"} << QStringList{"9", "8", "10"};
}

void TstVoiceConferenceWidget::builtFromTheTable()
{
    QFETCH(QStringList, stored);
    QFETCH(QStringList, shown);

    store(stored);
    makeWindow();
    // Compared as text, "9" > "8" > "10", because "1" sorts before "8", so the shown order is 9,
    // 8, 10.
    QCOMPARE(shownIds(), shown);
    // The window's own id list holds as many entries as the list shows.
    QCOMPARE(m_window->confIds().size(), shown.size());
    QCOMPARE(currentPage(), int(CVoiceConferenceWidget::ListPage));
    QVERIFY(!part("backBtn")->isVisible());
    QVERIFY(part("creatConferenceBtn")->isVisible());
    // The window's size at a scale factor of 1.0.
    QCOMPARE(m_window->size(), QSize(523, 403));
}

void TstVoiceConferenceWidget::addConfInfo_data()
{
    QTest::addColumn<QString>("added");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<QString>("creatorOfOne");

    QTest::newRow("new record on top") << "2" << QStringList{"2", "1"} << "Name of ann";
    // A record with an empty id is not added at all.
    QTest::newRow("record without id") << "" << QStringList{"1"} << "Name of ann";
    // The record shown first stays; the later one is not added.
    QTest::newRow("id shown already") << "1" << QStringList{"1"} << "Name of ann";
}

void TstVoiceConferenceWidget::addConfInfo()
{
    QFETCH(QString, added);
    QFETCH(QStringList, shown);
    QFETCH(QString, creatorOfOne);

    store({"1"});
    makeWindow();
    // The added record has a different creator from the stored one. Showing the stored creator for
    // "1" afterwards proves a duplicate id did not replace the first record.
    m_window->addConfInfo(voiceConfRecord(added, {"x"}, QStringLiteral("bob")));
    QCOMPARE(shownIds(), shown);
    m_window->slot_ShowConfDetail(QStringLiteral("1"));
    QCOMPARE(detailCreator(), creatorOfOne);
}

void TstVoiceConferenceWidget::detailAndBack()
{
    store({"1", "2"});
    makeWindow();
    m_window->addConfInfo(voiceConfRecord(QStringLiteral("3"), {"c"}, QStringLiteral("carl")));

    // Opened from the list's detail glyph.
    emit m_window->findChild<CConferenceInfoListView *>()->signal_ShowConfDetail(QStringLiteral("3"));
    // Opening a detail switches to the detail page, hides the create button and shows the back
    // button.
    QCOMPARE(currentPage(), int(CVoiceConferenceWidget::DetailPage));
    QVERIFY(part("backBtn")->isVisible());
    QVERIFY(!part("creatConferenceBtn")->isVisible());
    QCOMPARE(detailCreator(), QStringLiteral("Name of carl"));

    // An unknown id leaves the page and the detail already shown unchanged.
    m_window->slot_ShowConfDetail(QStringLiteral("unknown"));
    QCOMPARE(currentPage(), int(CVoiceConferenceWidget::DetailPage));
    QCOMPARE(detailCreator(), QStringLiteral("Name of carl"));

    QTest::mouseClick(static_cast<QPushButton *>(part("backBtn")), Qt::LeftButton);
    QCOMPARE(currentPage(), int(CVoiceConferenceWidget::ListPage));
    QVERIFY(!part("backBtn")->isVisible());
    QVERIFY(part("creatConferenceBtn")->isVisible());
    // Going back clears the detail, so the creator label is empty.
    QCOMPARE(detailCreator(), QString());

    // An empty id does not open the detail page.
    m_window->slot_ShowConfDetail(QString());
    QCOMPARE(currentPage(), int(CVoiceConferenceWidget::ListPage));
}

void TstVoiceConferenceWidget::pickerRequests_data()
{
    QTest::addColumn<QStringList>("members");
    QTest::addColumn<QString>("action");
    QTest::addColumn<QByteArray>("payloadHex");

    // The empty ids test that they are dropped before the list is sent.
    const QStringList members{"a", "", "b", ""};
    // The list as the picker reads it: the count, then each id as its byte
    // length and UTF-16 big-endian.
    QTest::newRow("new conference") << members << "new" << QByteArray("00000000");
    // Worked example: "a" and "b" remain, so the count is 00000002, then each id is its length
    // 00000002 (two bytes) followed by 0061 or 0062 in UTF-16 big-endian.
    QTest::newRow("call again without empty ids")
        << members << "again" << QByteArray("00000002" "00000002" "0061" "00000002" "0062");
    // When every id is empty, only a zero count is sent.
    QTest::newRow("call again, nothing left") << QStringList{"", ""} << "again" << QByteArray("00000000");
    // An empty expected payload means no event at all, because "8" is not a shown record.
    QTest::newRow("call again an unknown record") << members << "unknown" << QByteArray();
}

// Starting a conference and calling one again both hand the member list to
// the chat window's picker, as the card plug-in would.
void TstVoiceConferenceWidget::pickerRequests()
{
    QFETCH(QStringList, members);
    QFETCH(QString, action);
    QFETCH(QByteArray, payloadHex);

    makeWindow();
    m_window->addConfInfo(voiceConfRecord(QStringLiteral("7"), members));
    auto *list = m_window->findChild<CConferenceInfoListView *>();
    // Collects, as description lines, the bus events produced while the lambda runs.
    const QStringList journal = CBusRecorder::journalAfter([&] {
        if (action == QLatin1String("new"))
            QTest::mouseClick(static_cast<QPushButton *>(part("creatConferenceBtn")), Qt::LeftButton);
        else
            emit list->signal_ReCallConf(action == QLatin1String("again") ? QStringLiteral("7")
                                                                          : QStringLiteral("8"));
    });
    QVector<ExpectedEvent> expected;
    // With no expected payload, the journal must be empty.
    if (!payloadHex.isEmpty())
        expected << ExpectedEvent{4748, kestoview, QByteArray::fromHex(payloadHex), false, contacts};
    // The event is 4748 to kestoview from contacts, compared through the same text form the
    // journal uses.
    QCOMPARE(journal, describe(expected));
    // Neither changes the window.
    QCOMPARE(shownIds(), QStringList{"7"});
    QCOMPARE(currentPage(), int(CVoiceConferenceWidget::ListPage));
}

void TstVoiceConferenceWidget::deleteReachesTheTable_data()
{
    QTest::addColumn<QString>("deleted");
    QTest::addColumn<QStringList>("left");

    // Deleting "9" leaves 8 and 10, still in text order.
    QTest::newRow("stored record") << "9" << QStringList{"8", "10"};
    // An unknown id and an empty id both leave all three rows and emit no deletion.
    QTest::newRow("unknown id") << "7" << QStringList{"9", "8", "10"};
    QTest::newRow("empty id") << "" << QStringList{"9", "8", "10"};
}

// The window opened by the engine client, as the program opens it: a
// deleted record leaves the list at once and its row leaves the table.
void TstVoiceConferenceWidget::deleteReachesTheTable()
{
    QFETCH(QString, deleted);
    QFETCH(QStringList, left);

    store({"10", "8", "9"});
    // A local client, so the window opens the way the program opens it, not through the
    // constructor.
    CQuellin client;
    client.showVoiceConference();
    // m_window takes ownership of the window the client made, so cleanup deletes it.
    m_window.reset(voiceConfOpenWindow());
    QVERIFY(m_window);
    // The detail page is opened first, to show that deleting does not change the page.
    m_window->slot_ShowConfDetail(QStringLiteral("8"));
    QSignalSpy deletions(m_window.get(), &CVoiceConferenceWidget::signal_DeleteConfInfoData);

    emit m_window->findChild<CConferenceInfoListView *>()->signal_DeleteConfInfo(deleted);
    QCOMPARE(shownIds(), left);
    QCOMPARE(voiceConfStoredIds(), left);
    // The signal fires only when a row actually went, which is when fewer than three ids remain.
    QCOMPARE(deletions.size(), left.size() == 3 ? 0 : 1);
    if (!deletions.isEmpty())
        QCOMPARE(deletions.at(0).at(0).toString(), deleted);
    // Deleting leaves the page as it was.
    QCOMPARE(currentPage(), int(CVoiceConferenceWidget::DetailPage));
}

// Opening twice shows one window, restored; closing it lets it go, and the
// next opening reads the table again.
void TstVoiceConferenceWidget::clientKeepsOneWindow()
{
    store({"1"});
    CQuellin client;
    client.showVoiceConference();
    QPointer<CVoiceConferenceWidget> first = voiceConfOpenWindow();
    QVERIFY(first);
    QVERIFY(first->isVisible());
    // Minimized, so the second opening can be checked for restoring the same window instead of
    // making a new one.
    first->showMinimized();
    client.showVoiceConference();
    QCOMPARE(voiceConfOpenWindow(), first.data());
    QVERIFY(!first->isMinimized());
    QVERIFY(first->isVisible());

    // Stored after the first window was built, so only a window built later can show it.
    store({"2"});
    QSignalSpy closing(first.data(), &CVoiceConferenceWidget::signal_VoiceConfWidgetClose);
    // The close control is a CIconButtonEx, and the click must land on the QPushButton inside it.
    QTest::mouseClick(first->findChild<CIconButtonEx *>(QStringLiteral("btnClose"))->findChild<QPushButton *>(),
                      Qt::LeftButton);
    QCOMPARE(closing.size(), 1);
    // Running deferred deletions lets the closed window go, after which the QPointer reads null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QVERIFY(!first);

    client.showVoiceConference();
    m_window.reset(voiceConfOpenWindow());
    QVERIFY(m_window);
    // The new window reads the table again and shows "2" before "1" in text order.
    QCOMPARE(shownIds(), QStringList({"2", "1"}));
}

void TstVoiceConferenceWidget::dragging_data()
{
    QTest::addColumn<QPoint>("press");
    QTest::addColumn<QPoint>("moveBy");
    QTest::addColumn<QPoint>("expected");

    // The lowest top edge a drag may reach: the screen's available height minus 10.
    const int lowest = QGuiApplication::primaryScreen()->availableGeometry().height() - 10;
    // Points of the window, from its top-left corner at (100, 100).
    QTest::newRow("by the caption") << QPoint(30, 15) << QPoint(40, -20) << QPoint(140, 80);
    // The top-left pixel belongs to the frame, and a press there still drags the window.
    QTest::newRow("by the top-left pixel") << QPoint(0, 0) << QPoint(25, 35) << QPoint(125, 135);
    // x becomes 100 - 50 = 50, while y stops at the lowest allowed top edge instead of 100 + 5000.
    QTest::newRow("far down stops above the bottom") << QPoint(30, 15) << QPoint(-50, 5000) << QPoint(50, lowest);
    // x becomes 100 - 400 = -300 and y becomes 100 - 300 = -200. Nothing limits movement up or to
    // the left.
    QTest::newRow("up and left are free") << QPoint(30, 15) << QPoint(-400, -300) << QPoint(-300, -200);
    // A move that would land exactly on (0, 0) leaves the window at (100, 100).
    QTest::newRow("exactly to the origin stays") << QPoint(30, 15) << QPoint(-100, -100) << QPoint(100, 100);
}

// Presses on the parts that take no mouse for themselves pass on to the
// window, which follows the cursor while the left button is held.
void TstVoiceConferenceWidget::dragging()
{
    QFETCH(QPoint, press);
    QFETCH(QPoint, moveBy);
    QFETCH(QPoint, expected);

    makeWindow();
    QCOMPARE(m_window->frameGeometry().topLeft(), QPoint(100, 100));
    // The frame takes the window's outermost pixels, the caption a point of the title.
    QWidget *target = m_window->childAt(press);
    QVERIFY(target);
    const auto send = [target](QEvent::Type type, const QPoint &global, Qt::MouseButtons held) {
        // The local position comes from the global point, so the window's drag arithmetic sees a
        // consistent pair.
        QMouseEvent event(type, target->mapFromGlobal(global), global, Qt::LeftButton, held, Qt::NoModifier);
        QApplication::sendEvent(target, &event);
    };
    const QPoint start = m_window->mapToGlobal(press);
    send(QEvent::MouseButtonPress, start, Qt::LeftButton);
    // A left press on that part starts the drag.
    QVERIFY(m_window->isDragging());
    send(QEvent::MouseMove, start + moveBy, Qt::LeftButton);
    QCOMPARE(m_window->pos(), expected);
    // Releasing the button ends the drag.
    send(QEvent::MouseButtonRelease, start + moveBy, Qt::NoButton);
    QVERIFY(!m_window->isDragging());
    // After release, moving the mouse no longer moves the window.
    send(QEvent::MouseMove, start + moveBy + QPoint(30, 30), Qt::NoButton);
    QCOMPARE(m_window->pos(), expected);
}

void TstVoiceConferenceWidget::formTranslated_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QStringList>("texts");

    QTest::newRow("Chinese") << "zh_CN" << QStringList{"会议记录", "返回", "关闭"};
    QTest::newRow("English") << "en" << QStringList{"Conference records", "Back", "Close"};
}

// No translation key reaches the screen in either language.
void TstVoiceConferenceWidget::formTranslated()
{
    QFETCH(QString, language);
    QFETCH(QStringList, texts);

    // The standing zh_CN translation is removed so that only this row's language applies while the
    // window is built.
    m_chinese.remove();
    CTestTranslation translation;
    QVERIFY(translation.install(language));
    makeWindow();
    // The form's texts are set at construction, so they stay after the translation is removed.
    // zh_CN goes back in for later tests.
    translation.remove();
    QVERIFY(m_chinese.install(QStringLiteral("zh_CN")));

    const QStringList shown{static_cast<QLabel *>(part("label"))->text(),
                            static_cast<QPushButton *>(part("backBtn"))->text(), part("btnClose")->toolTip()};
    QCOMPARE(shown, texts);
    // This label shows the same Chinese text in both rows, whatever language the form was built
    // in.
    QCOMPARE(static_cast<QLabel *>(part("lblVoipTipMsg"))->text(), QStringLiteral("语音会议"));
}

ORVANE_TEST_MAIN(TstVoiceConferenceWidget)
#include "tst_voiceconferencewidget.moc"
