/*
 * Tests ApplicationItemListView against a CWorkbenchViewWorld that is started once and shared by
 * every test, while each test gets a freshly shown view. Rows are built from minimal records made
 * by record(), then checked through the model's roles, emitted signals, pixels grabbed from the
 * viewport, simulated clicks, context menus, and what reaches the world's test server or the
 * CApplicationManager singleton. Tests that click more than once call slot_timeout between clicks,
 * because the view ignores a second click until that guard runs out. Connectivity goes through the
 * global CommonFun::setConnected, and init restores it to online before each test.
 */
#include "ApplicationItemListView.h"
#include "ApplicationItemListViewEx.h"
#include "ApplicationItemRoles.h"
#include "CApplicationDetail.h"
#include "CApplicationManager.h"
#include "CModalDialogDriver.h"
#include "CTestLinkCatcher.h"
#include "CTestRunner.h"
#include "CWorkbenchViewWorld.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QPushButton>
#include <QVector>
#include <QtTest>

#include <memory>

using namespace ApplicationItemRoles;

namespace {

// Builds the smallest usable record: the name is "name of " plus the code and pcUrl ends in the
// code, so record("a1", "2001") is named "name of a1". groupType defaults to ApplicationType, and
// tests pass 1 or CategoryType to make groups or categories.
CApplicationData record(const QString &code, const QString &sortKey, int groupType = ApplicationType)
{
    CApplicationData app;
    app.appCode = code;
    app.name = QStringLiteral("name of ") + code;
    app.sortKey = sortKey;
    app.groupType = groupType;
    app.pcUrl = QStringLiteral("https://apps.example.com/") + code;
    return app;
}

} // namespace

class TstApplicationItemListView : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void rowCarriesTheRecord();
    void lowerLevelMark_data();
    void lowerLevelMark();
    void addingAgainRefreshesInPlaceAndSorts();
    void countFollowsAddsAndRemovals();
    void updatesTouchOnlyShownRows();
    void tipIsClearedOnce();
    void operationResultsAreLeftToTheManager();

    void painting_data();
    void painting();

    void groupClickLoadsItsLevelUnreported();
    void secondClickWithinTheGuardIsIgnored();
    void rightClickAndEmptySpaceDoNothing();
    void applicationClickOpens_data();
    void applicationClickOpens();
    void detailShowsTheRow();

    void contextMenu_data();
    void contextMenu();
    void offlineMenuActionOnlyShowsTheTip();

private:
    QPoint rowCentre(const QString &code) const;
    QStandardItem *row(const QString &code) const;
    CShownMenu openMenuAt(const QString &code);
    QColor pixelAt(const QImage &image, int x, int y) const { return image.pixelColor(x, y); }

    // Created once in initTestCase and kept for the whole run, so server state lasts across tests
    // unless init clears it.
    std::unique_ptr<CWorkbenchViewWorld> m_world;
    // Replaced in every init and destroyed in cleanup, so no row survives from one test to the
    // next.
    std::unique_ptr<ApplicationItemListView> m_view;
    // Its urls list is cleared in init, and tests read it to learn which link a click opened.
    CTestLinkCatcher m_links;
};

void TstApplicationItemListView::initTestCase()
{
    m_world = std::make_unique<CWorkbenchViewWorld>();
    // A failure here aborts the whole run, since every test needs the world's server.
    QVERIFY(m_world->start());
}

void TstApplicationItemListView::init()
{
    // Connectivity is global state that contextMenu and offlineMenuActionOnlyShowsTheTip turn off,
    // so each test starts online again.
    CommonFun::setConnected(true);
    m_links.urls.clear();
    // Clearing the requests lets waitForRequests count only what the current test sent.
    m_world->server().clearRequests();
    m_view = std::make_unique<ApplicationItemListView>();
    m_view->initView();
    // The view is 400 high and each row is 54x54, so with one row the point (100, 300) used in
    // rightClickAndEmptySpaceDoNothing lies in empty space.
    m_view->resize(250, 400);
    m_view->show();
    // Clicks and viewport grabs need a window that is already exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TstApplicationItemListView::cleanup()
{
    // Destroying the view here keeps the singleton detail window and menus from acting on a stale
    // view.
    m_view.reset();
}

QStandardItem *TstApplicationItemListView::row(const QString &code) const
{
    // Linear search by the AppCode role. It returns the first match or nullptr, and callers that
    // dereference it count on the row existing.
    QStandardItemModel *model = m_view->itemModel();
    for (int i = 0; i < model->rowCount(); ++i) {
        if (model->item(i)->data(AppCode).toString() == code)
            return model->item(i);
    }
    return nullptr;
}

QPoint TstApplicationItemListView::rowCentre(const QString &code) const
{
    // Forces any pending layout, so visualRect gives the row's current place after adds and
    // re-sorts rather than an empty rect.
    m_view->doItemsLayout();
    return m_view->visualRect(row(code)->index()).center();
}

void TstApplicationItemListView::rowCarriesTheRecord()
{
    // Fills every field the view copies into a role, so each role below can be checked against its
    // own source field.
    CApplicationData app = record(QStringLiteral("a1"), QStringLiteral("2001"));
    app.description = QStringLiteral("what it does");
    app.subType = 4;
    app.bindService = true;
    app.parentId = QStringLiteral("g1");
    app.isTip = true;
    app.subject = QStringLiteral("the subject");
    app.contactWay = QStringLiteral("call us");
    m_view->addApplication(app);

    const QStandardItem *item = row(QStringLiteral("a1"));
    QVERIFY(item);
    QCOMPARE(item->data(Name).toString(), app.name);
    QCOMPARE(item->data(Description).toString(), app.description);
    QCOMPARE(item->data(Link).toString(), app.pcUrl);
    QCOMPARE(item->data(SubType).toInt(), 4);
    QCOMPARE(item->data(BindService).toBool(), true);
    QCOMPARE(item->data(SortText).toString(), QStringLiteral("2001"));
    QCOMPARE(item->data(ParentCode).toString(), QStringLiteral("g1"));
    QCOMPARE(item->data(GroupType).toInt(), ApplicationType);
    QCOMPARE(item->data(Tip).toBool(), true);
    QCOMPARE(item->data(Subject).toString(), app.subject);
    QCOMPARE(item->data(ContactWay).toString(), app.contactWay);
    // Every row gets a fixed 54x54 size hint, and the click and painting tests depend on that
    // geometry.
    QCOMPARE(item->sizeHint(), QSize(54, 54));
    // No icon file of its own yet: the public portrait stands in.
    QVERIFY(item->data(IconFile).toString().endsWith(QStringLiteral("ic_portrait_public.png")));
}

void TstApplicationItemListView::lowerLevelMark_data()
{
    // A group shows the lower-level mark if it has children in its own record or if the manager
    // holds a record whose parentId is the group's code.
    QTest::addColumn<bool>("withChildren");
    QTest::addColumn<bool>("inManagerIndex");
    QTest::addColumn<bool>("arrow");

    QTest::newRow("children of its own") << true << false << true;
    QTest::newRow("children in the manager's index") << false << true << true;
    QTest::newRow("no children anywhere") << false << false << false;
}

void TstApplicationItemListView::lowerLevelMark()
{
    QFETCH(bool, withChildren);
    QFETCH(bool, inManagerIndex);
    QFETCH(bool, arrow);

    // The code differs for each data row, because the manager singleton keeps the children filed
    // by earlier rows, and a shared code would give the "no children anywhere" row a stale child.
    const QString code = QStringLiteral("grp-%1-%2").arg(withChildren).arg(inManagerIndex);
    CApplicationData group = record(code, QStringLiteral("1001"), 1);
    if (withChildren)
        group.children.append(record(QStringLiteral("child"), QStringLiteral("1001")));
    if (inManagerIndex) {
        CApplicationData child = record(code + QStringLiteral("-child"), QStringLiteral("10011001"));
        // Linking through parentId alone is what the manager's index is checked by, since the
        // group record itself carries no children in this row.
        child.parentId = code;
        CApplicationManager::instance()->updateApplicationSilent(child);
    }
    m_view->addApplication(group);
    QCOMPARE(row(code)->data(HasLowerLevel).toBool(), arrow);
}

void TstApplicationItemListView::addingAgainRefreshesInPlaceAndSorts()
{
    // The records are added out of order. After a is re-added with key 2009, the expected order b
    // (2002), c (2003), a (2009) shows that rows are sorted by key and that re-adding updates the
    // existing row, keeping the count at 3.
    m_view->addApplicationList({ record(QStringLiteral("b"), QStringLiteral("2002")),
                                 record(QStringLiteral("a"), QStringLiteral("2001")),
                                 record(QStringLiteral("c"), QStringLiteral("2003")) });
    CApplicationData moved = record(QStringLiteral("a"), QStringLiteral("2009"));
    moved.name = QStringLiteral("renamed");
    m_view->addApplication(moved);

    QStandardItemModel *model = m_view->itemModel();
    QCOMPARE(model->rowCount(), 3);
    QStringList order;
    for (int i = 0; i < model->rowCount(); ++i)
        order.append(model->item(i)->data(AppCode).toString());
    QCOMPARE(order, (QStringList{ "b", "c", "a" }));
    QCOMPARE(row(QStringLiteral("a"))->data(Name).toString(), QStringLiteral("renamed"));
    // The first code follows the sorted order, not the order in which records were added.
    QCOMPARE(m_view->getFirstAppCode(), QStringLiteral("b"));
}

void TstApplicationItemListView::countFollowsAddsAndRemovals()
{
    // Collects every count the view reports, so the exact sequence can be compared at the end.
    QSignalSpy counts(m_view.get(), &ApplicationItemListView::signals_applicationCount);
    m_view->addApplicationList({});
    // The record with an empty code makes no row, so this list reports 2, not 3.
    m_view->addApplicationList({ record(QString(), QStringLiteral("1")), record(QStringLiteral("a"), QStringLiteral("1")),
                                 record(QStringLiteral("b"), QStringLiteral("2")) });
    // No count is emitted for an unknown code, and the row count stays unchanged.
    m_view->deleteAppData(QStringLiteral("unknown"));
    m_view->deleteAppData(QStringLiteral("a"));
    m_view->deleteAppData(QStringLiteral("b"));

    QList<int> seen;
    for (const auto &args : counts)
        seen.append(args.at(0).toInt());
    // Nothing for an empty list or an unknown code; a record without code
    // makes no row.
    QCOMPARE(seen, (QList<int>{ 2, 1, 0 }));
    QCOMPARE(m_view->itemModel()->rowCount(), 0);
    QVERIFY(m_view->getFirstAppCode().isEmpty());
}

void TstApplicationItemListView::updatesTouchOnlyShownRows()
{
    CApplicationData app = record(QStringLiteral("a"), QStringLiteral("2001"));
    app.isTip = true;
    m_view->addApplication(app);

    // The update changes sort key, group type and tip as well as the name. Only the name and the
    // icon should reach the row.
    CApplicationData changed = record(QStringLiteral("a"), QStringLiteral("9999"), 1);
    changed.name = QStringLiteral("new name");
    changed.isTip = false;
    m_view->slot_notifyUpdateApplication(changed);
    // A code with no row is ignored rather than added, so the row count stays at 1.
    m_view->slot_notifyUpdateApplication(record(QStringLiteral("stranger"), QStringLiteral("1")));
    m_view->slot_notifyDownloadAppIconResult(QStringLiteral("a"), QStringLiteral("/icons/a.png"));
    // An icon result for a code with no row is dropped as well.
    m_view->slot_notifyDownloadAppIconResult(QStringLiteral("stranger"), QStringLiteral("/icons/s.png"));

    QCOMPARE(m_view->itemModel()->rowCount(), 1);
    const QStandardItem *item = row(QStringLiteral("a"));
    QCOMPARE(item->data(Name).toString(), QStringLiteral("new name"));
    QCOMPARE(item->data(IconFile).toString(), QStringLiteral("/icons/a.png"));
    // What places the row in the tree stays as the tree filed it.
    QCOMPARE(item->data(SortText).toString(), QStringLiteral("2001"));
    QCOMPARE(item->data(GroupType).toInt(), ApplicationType);
    QCOMPARE(item->data(Tip).toBool(), true);
}

void TstApplicationItemListView::tipIsClearedOnce()
{
    CApplicationData app = record(QStringLiteral("tipped"), QStringLiteral("2001"));
    app.isTip = true;
    // The manager must already hold the record, because clearing the tip is checked both on the
    // row and in the stored record.
    CApplicationManager::instance()->updateApplicationSilent(app);
    m_view->addApplication(app);
    // The spy is attached after setup, so only updates caused by clearAppTip are counted.
    QSignalSpy updates(CApplicationManager::instance(), &CApplicationManager::signal_notifyUpdateApplication);

    m_view->clearAppTip(QStringLiteral("tipped"));
    // The second call finds the tip already cleared and sends no further update, which is what
    // keeps the count at 1 below.
    m_view->clearAppTip(QStringLiteral("tipped"));

    QCOMPARE(row(QStringLiteral("tipped"))->data(Tip).toBool(), false);
    CApplicationData stored;
    QVERIFY(CApplicationManager::instance()->getApplication(QStringLiteral("tipped"), stored));
    QCOMPARE(stored.isTip, false);
    QCOMPARE(updates.count(), 1);
}

// The manager settles a subscription once for the whole program; a view
// that answered too would file a record holding nothing but the code.
void TstApplicationItemListView::operationResultsAreLeftToTheManager()
{
    CApplicationData app = record(QStringLiteral("sub1"), QStringLiteral("2001"));
    app.description = QStringLiteral("the full record");
    CApplicationManager *manager = CApplicationManager::instance();
    manager->updateApplicationSilent(app);
    m_view->addApplication(app);
    // A second, tile-style view also holds the row, so neither kind of view may answer the
    // manager's operation result.
    ApplicationItemListViewEx tiles;
    tiles.addApplication(app);
    QSignalSpy updates(manager, &CApplicationManager::signal_notifyUpdateApplication);
    QSignalSpy removals(manager, &CApplicationManager::signal_notifyDeleteApplication);

    // Both operation values are sent for the same code. After each one the stored record must keep
    // its full contents and no update or delete may be signalled.
    emit manager->signal_NotifyApplicationOperationResult(QStringLiteral("sub1"), 1, true);
    emit manager->signal_NotifyApplicationOperationResult(QStringLiteral("sub1"), 0, true);

    CApplicationData stored;
    QVERIFY(manager->getApplication(QStringLiteral("sub1"), stored));
    QCOMPARE(stored.description, app.description);
    QCOMPARE(stored.name, app.name);
    QCOMPARE(updates.count(), 0);
    QCOMPARE(removals.count(), 0);
    // The view keeps its row even after a result it does not handle.
    QVERIFY(row(QStringLiteral("sub1")));
}

void TstApplicationItemListView::painting_data()
{
    // Each row states which marks painting should show. Categories get the arrow without any
    // children and never show the dot, even when they have a tip.
    QTest::addColumn<int>("groupType");
    QTest::addColumn<bool>("tip");
    QTest::addColumn<bool>("lowerLevel");
    QTest::addColumn<bool>("dot");
    QTest::addColumn<bool>("arrow");

    QTest::newRow("plain application") << ApplicationType << false << false << false << false;
    QTest::newRow("application with news") << ApplicationType << true << false << true << false;
    QTest::newRow("group with a lower level") << 1 << false << true << false << true;
    QTest::newRow("category: always the arrow, never the dot") << CategoryType << true << false << false << true;
}

void TstApplicationItemListView::painting()
{
    QFETCH(int, groupType);
    QFETCH(bool, tip);
    QFETCH(bool, lowerLevel);
    QFETCH(bool, dot);
    QFETCH(bool, arrow);

    CApplicationData app = record(QStringLiteral("p"), QStringLiteral("1"), groupType);
    app.isTip = tip;
    if (lowerLevel)
        app.children.append(record(QStringLiteral("child"), QStringLiteral("1")));
    m_view->addApplication(app);
    // With no selection, the highlight cannot tint the sampled pixels.
    m_view->clearSelection();
    m_view->doItemsLayout();
    const QRect rect = m_view->visualRect(row(QStringLiteral("p"))->index());
    // The viewport's own pixels are grabbed so the row's visualRect coordinates index the image
    // directly.
    const QImage image = m_view->viewport()->grab().toImage();

    // The dot: 8 across, its corner 2 left of the icon's right edge and 2
    // above the icon's top.
    const QColor centre = pixelAt(image, rect.x() + 12 + 30 - 2 + 4, rect.y() + 12 - 2 + 4);
    // With the icon at offset 12 and 30 wide, the sample falls at rect.x()+44, rect.y()+14. That
    // is the dot's centre, which must be exactly the red 255,59,48.
    QCOMPARE(centre == QColor(255, 59, 48), dot);

    // The arrow: grey ink somewhere in its box at the row's right end.
    bool ink = false;
    // Scans x from right-18 to right-1 and y from centre-6 to centre+7. Any pixel whose red
    // channel is below 200 counts as ink, and both loops stop at the first hit.
    for (int x = rect.right() - 18; x < rect.right() && !ink; ++x) {
        for (int y = rect.center().y() - 6; y < rect.center().y() + 8 && !ink; ++y)
            ink = pixelAt(image, x, y).red() < 200;
    }
    QCOMPARE(ink, arrow);
}

void TstApplicationItemListView::groupClickLoadsItsLevelUnreported()
{
    // "g" is a group (type 1) and "ok" an ordinary application.
    m_view->addApplicationList({ record(QStringLiteral("g"), QStringLiteral("1"), 1),
                                 record(QStringLiteral("ok"), QStringLiteral("2")) });
    QSignalSpy loads(m_view.get(), &ApplicationItemListView::signals_loadSubApp);

    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(QStringLiteral("g")));
    // Ends the click guard, so the second click is not swallowed.
    m_view->slot_timeout();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(QStringLiteral("ok")));

    QCOMPARE(loads.count(), 2);
    QCOMPARE(loads.first().at(0).toString(), QStringLiteral("g"));
    // Only the application's use reaches the server, the group's never.
    QVERIFY(m_world->server().waitForRequests(QLatin1String(CWorkbenchViewWorld::StatPath), 1));
    // The group's code must be missing from the reported codes, even though it emitted
    // signals_loadSubApp.
    QCOMPARE(m_world->reportedCodes(), QStringList{ QStringLiteral("ok") });
}

void TstApplicationItemListView::secondClickWithinTheGuardIsIgnored()
{
    m_view->addApplication(record(QStringLiteral("g"), QStringLiteral("1"), 1));
    QSignalSpy loads(m_view.get(), &ApplicationItemListView::signals_loadSubApp);
    const QPoint at = rowCentre(QStringLiteral("g"));

    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
    // This second click comes within the guard, so it emits nothing.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(loads.count(), 1);

    // Once the guard has run out, a click acts again.
    m_view->slot_timeout();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(loads.count(), 2);
}

void TstApplicationItemListView::rightClickAndEmptySpaceDoNothing()
{
    m_view->addApplication(record(QStringLiteral("g"), QStringLiteral("1"), 1));
    QSignalSpy loads(m_view.get(), &ApplicationItemListView::signals_loadSubApp);

    // Neither a right click on the row nor a left click below the only row loads anything.
    QTest::mouseClick(m_view->viewport(), Qt::RightButton, {}, rowCentre(QStringLiteral("g")));
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, QPoint(100, 300));
    QCOMPARE(loads.count(), 0);

    // Neither started the guard: the next click on the row acts.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(QStringLiteral("g")));
    QCOMPARE(loads.count(), 1);
}

void TstApplicationItemListView::applicationClickOpens_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("votes");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("reported");

    // votes is the number of times the vote window should open. link says whether a URL should
    // reach the catcher, and reported says whether the click's use is reported.
    QTest::newRow("web application") << "iapp9" << 0 << true << true;
    // The entry list knows the vote window only; other built-in codes open
    // their link from here.
    QTest::newRow("vote") << "iapp74" << 1 << false << true;
    QTest::newRow("file manager") << "iapp68" << 0 << true << true;
    QTest::newRow("centre: opened, never reported") << "-1" << 0 << true << false;
}

void TstApplicationItemListView::applicationClickOpens()
{
    QFETCH(QString, code);
    QFETCH(int, votes);
    QFETCH(bool, link);
    QFETCH(bool, reported);

    // Reset for every data row, so the comparison below counts only this click.
    m_world->votes.shown = 0;
    const QByteArray real = "https://apps.example.com/real/" + code.toUtf8();
    // The link path answers with a redirect. The URL the catcher receives must be the redirect's
    // target, not the link path itself.
    m_world->server().setReply(QLatin1String(CWorkbenchViewWorld::LinkPath), CTestHttpServer::Reply::redirect(real));
    CApplicationData app = record(code, QStringLiteral("1"));
    app.pcUrl = m_world->url(CWorkbenchViewWorld::LinkPath);
    m_view->addApplication(app);
    // Records the bus messages sent during the click. None are expected for any code.
    const QStringList journal = CBusRecorder::journalAfter(
        [&] { QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(code)); });

    QCOMPARE(journal, QStringList());
    QCOMPARE(m_world->votes.shown, votes);
    if (link) {
        QVERIFY(QTest::qWaitFor([this] { return !m_links.urls.isEmpty(); }, 10000));
        QCOMPARE(m_links.urls, QList<QUrl>{ QUrl(QString::fromUtf8(real)) });
    }
    // A later report shows whether this one was sent: they go out in order.
    m_view->slot_timeout();
    CApplicationData later = record(QStringLiteral("later"), QStringLiteral("2"));
    // With no link, "later" only produces a report, which is the marker waited for below.
    later.pcUrl.clear();
    m_view->addApplication(later);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, rowCentre(QStringLiteral("later")));
    // Reports go out in order, so once "later" has arrived, this row's report would already be
    // present if it was sent at all.
    QVERIFY(QTest::qWaitFor([this] { return m_world->reportedCodes().contains(QStringLiteral("later")); }, 10000));
    QCOMPARE(m_world->reportedCodes().contains(code), reported);
}

void TstApplicationItemListView::detailShowsTheRow()
{
    CApplicationData app = record(QStringLiteral("iapp1"), QStringLiteral("1"));
    app.description = QStringLiteral("what it does");
    app.subject = QStringLiteral("its publisher");
    app.contactWay = QStringLiteral("how to reach them");
    m_view->addApplication(app);
    // Makes iapp1 the row that the menu actions act on.
    m_view->setCurrentApp(QStringLiteral("iapp1"));

    // The second action is the detail entry, matching the order openapp, detailapp, deleteapp in
    // contextMenu_data.
    m_view->menuClick(m_view->findChild<QMenu *>()->actions().at(1));

    CApplicationDetail *detail = CApplicationDetail::instance();
    QVERIFY(detail->isVisible());
    QString shown;
    // All label texts are joined with '|', so a failure message shows everything the detail window
    // displayed.
    for (QLabel *label : detail->findChildren<QLabel *>())
        shown += label->text() + QLatin1Char('|');
    QVERIFY2(shown.contains(app.name) && shown.contains(app.subject) && shown.contains(app.contactWay),
             qPrintable(shown));
    // The detail window is a singleton, so it is closed to keep it from staying visible for later
    // tests.
    detail->close();
}

CShownMenu TstApplicationItemListView::openMenuAt(const QString &code)
{
    // Opens the context menu at the row's centre and returns what the menu showed, its visible
    // entries and their enabled states.
    return openContextMenu(m_view.get(), rowCentre(code));
}

void TstApplicationItemListView::contextMenu_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("groupType");
    QTest::addColumn<int>("subType");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("enabled");

    // all is the full menu. kept lacks the delete entry, which built-in, vote, multimedia and
    // sub-type 2 rows must not offer.
    const QStringList all{ "openapp", "detailapp", "deleteapp" };
    const QStringList kept{ "openapp", "detailapp" };
    QTest::newRow("ordinary application") << "iapp1" << ApplicationType << 0 << true << true << all << true;
    QTest::newRow("built-in application") << "iapp68" << ApplicationType << 0 << true << true << kept << true;
    QTest::newRow("vote application") << "iapp74" << ApplicationType << 1 << true << true << kept << true;
    QTest::newRow("multimedia application") << "iappJKtkic23" << ApplicationType << 0 << true << true << kept << true;
    // The uppercase form of a built-in code gets the full menu, so the built-in match depends on
    // case.
    QTest::newRow("built-in code in other case") << "IAPP68" << ApplicationType << 0 << true << true << all << true;
    QTest::newRow("sub-type 2 keeps its entry") << "iapp2" << ApplicationType << 2 << true << true << kept << true;
    // Sub-type 3 rows and groups open no menu at all.
    QTest::newRow("sub-type 3 has no menu") << "iapp3" << ApplicationType << 3 << true << false << QStringList() << true;
    QTest::newRow("group has no menu") << "g" << 1 << 0 << true << false << QStringList() << true;
    QTest::newRow("offline: entries disabled") << "iapp1" << ApplicationType << 0 << false << true << all << false;
}

void TstApplicationItemListView::contextMenu()
{
    QFETCH(QString, code);
    QFETCH(int, groupType);
    QFETCH(int, subType);
    QFETCH(bool, online);
    QFETCH(bool, shown);
    QFETCH(QStringList, entries);
    QFETCH(bool, enabled);

    CApplicationData app = record(code, QStringLiteral("1"), groupType);
    app.subType = subType;
    m_view->addApplication(app);
    // Switched after the row is added, so only the menu sees the offline state.
    CommonFun::setConnected(online);

    const CShownMenu seen = openMenuAt(code);
    QCOMPARE(seen.shown, shown);
    // With no menu there are no entries to compare.
    if (!shown)
        return;
    QCOMPARE(seen.visible, entries);
    // Every visible entry must have the same enabled state: all on when online, all off when
    // offline.
    QCOMPARE(seen.enabled, QVector<bool>(entries.size(), enabled));
}

void TstApplicationItemListView::offlineMenuActionOnlyShowsTheTip()
{
    m_view->addApplication(record(QStringLiteral("iapp1"), QStringLiteral("1")));
    m_view->setCurrentApp(QStringLiteral("iapp1"));
    CommonFun::setConnected(false);
    QString shownText;
    // Runs when a modal dialog appears: it collects the dialog's label texts and closes the
    // dialog, so menuClick can return.
    CModalDialogDriver::whenModal([&shownText](QWidget *dialog) {
        for (QLabel *label : dialog->findChildren<QLabel *>())
            shownText += label->text();
        dialog->close();
    });

    // The first action is the open entry.
    QAction *open = m_view->findChild<QMenu *>()->actions().at(0);
    m_view->menuClick(open);

    QVERIFY(shownText.contains(QObject::tr("notexecuteoperation")));
    // Offline, opening shows the tip only and no link reaches the catcher.
    QVERIFY(m_links.urls.isEmpty());
}

ORVANE_TEST_MAIN(TstApplicationItemListView)
#include "tst_applicationitemlistview.moc"
