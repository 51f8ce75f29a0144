/*
 * Exercises the tile list view by feeding it records built by tile() and checking what each tile
 * stores under the item roles and what it paints. It also checks which signals, bus events, opened
 * links and server requests its clicks and context menus produce. The world with its test HTTP
 * server is started once and shared; init() resets its vote counter, its requests, the link
 * catcher and connectivity, installs bus recorders for three plugin ids, then builds and shows a
 * fresh 500 by 400 view, which cleanup() destroys before the recorders are reset. Tiles are found
 * by their AppCode role, and tests that aim at the icon paint first, since painting is what fills
 * the ClickRect role.
 */
#include "ApplicationItemListViewEx.h"
#include "ApplicationItemRoles.h"
#include "CApplicationManager.h"
#include "CModalDialogDriver.h"
#include "CTestLinkCatcher.h"
#include "CTestRunner.h"
#include "CWorkbenchViewWorld.h"
#include "PushButtonEx.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QSignalSpy>
#include <QStandardItemModel>
#include <QPushButton>
#include <QVector>
#include <QtTest>

#include <memory>

using namespace ApplicationItemRoles;

namespace {

// Every record made here has the parent "group", which the ParentCode check and the count signal
// expect; without a link, pcUrl stays empty.
CApplicationData tile(const QString &code, const QString &sortKey, const QString &link = QString())
{
    CApplicationData app;
    app.appCode = code;
    app.name = QStringLiteral("name of ") + code;
    app.sortKey = sortKey;
    app.parentId = QStringLiteral("group");
    app.pcUrl = link;
    return app;
}

} // namespace

class TstApplicationItemListViewEx : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void tileCarriesTheRecord();
    void paintingKeepsTheIconRectangle();
    void groupCountAnnouncedBeforeTheTileGoes();
    void updatesKeepPlacement();

    void clickOpensByCode_data();
    void clickOpensByCode();
    void secondClickWithinTheGuardIsIgnored();

    void contextMenu_data();
    void contextMenu();
    void iconClickEnablesEntriesAfterOfflineMenu();
    void menuOpenRunsTheDispatch();
    void confirmedDeleteUnsubscribesThroughTheManager();

private:
    QRect tileRect(const QString &code) const;
    QStandardItem *tileItem(const QString &code) const;
    // Opens the view's context menu at a viewport point and reports what it offered; with a
    // trigger, the entry of that text is chosen.
    CShownMenu openMenuAt(const QPoint &at, const QString &trigger = QString());
    // Lays the tiles out and paints them once, as showing them would.
    void paint()
    {
        m_view->doItemsLayout();
        m_view->viewport()->grab();
    }

    std::unique_ptr<CWorkbenchViewWorld> m_world;
    std::unique_ptr<ApplicationItemListViewEx> m_view;
    // Collects the URLs the view opens; init() empties it so each test sees only its own.
    CTestLinkCatcher m_links;
};

// The world is started once for all tests; if it fails to start, Qt Test runs none of them.
void TstApplicationItemListViewEx::initTestCase()
{
    m_world = std::make_unique<CWorkbenchViewWorld>();
    QVERIFY(m_world->start());
}

void TstApplicationItemListViewEx::init()
{
    // Connectivity and the shared counters are reset before the view is built, so it starts online
    // and every count begins at zero.
    CommonFun::setConnected(true);
    m_links.urls.clear();
    m_world->votes.shown = 0;
    m_world->server().clearRequests();
    // These three plugin ids are the receivers that the click rows expect for their bus events.
    CBusRecorder::installEach({ QLatin1String(PLUGIN_ID_DOVREL), QLatin1String(PLUGIN_ID_MOSTRAK),
                                QLatin1String(PLUGIN_ID_QUELLIN) });
    m_view = std::make_unique<ApplicationItemListViewEx>();
    m_view->resize(500, 400);
    m_view->show();
    // Clicks and grabs need a mapped window, so the test waits until the view is exposed.
    QVERIFY(QTest::qWaitForWindowExposed(m_view.get()));
}

void TstApplicationItemListViewEx::cleanup()
{
    // The view is destroyed before the recorders are reset, the reverse of the order init() set
    // them up in.
    m_view.reset();
    CBusRecorder::reset();
}

// Scans the rows in order for the first tile whose AppCode matches exactly and returns null when
// none does, so tileRect() must only be given codes that were added.
QStandardItem *TstApplicationItemListViewEx::tileItem(const QString &code) const
{
    QStandardItemModel *model = m_view->itemModel();
    for (int i = 0; i < model->rowCount(); ++i) {
        if (model->item(i)->data(AppCode).toString() == code)
            return model->item(i);
    }
    return nullptr;
}

QRect TstApplicationItemListViewEx::tileRect(const QString &code) const
{
    // Forcing the layout makes visualRect() reflect tiles added just before, not a layout still
    // pending.
    m_view->doItemsLayout();
    return m_view->visualRect(tileItem(code)->index());
}

void TstApplicationItemListViewEx::tileCarriesTheRecord()
{
    CApplicationData app = tile(QStringLiteral("a1"), QStringLiteral("2001"), QStringLiteral("https://x.example/a"));
    app.isTip = true;
    app.subType = 5;
    m_view->addApplication(app);
    // Added after "a1", yet expected at row 0 below.
    m_view->addApplication(tile(QStringLiteral("-1"), QStringLiteral("00")));

    QCOMPARE(m_view->applicationCount(), 2);
    // The centre's tile sorts first.
    QCOMPARE(m_view->itemModel()->item(0)->data(AppCode).toString(), QStringLiteral("-1"));
    const QStandardItem *item = tileItem(QStringLiteral("a1"));
    QCOMPARE(item->sizeHint(), QSize(84, 98));
    QCOMPARE(item->data(Name).toString(), app.name);
    QCOMPARE(item->data(Link).toString(), app.pcUrl);
    QCOMPARE(item->data(SubType).toInt(), 5);
    QCOMPARE(item->data(ParentCode).toString(), QStringLiteral("group"));
    QCOMPARE(item->data(Tip).toBool(), true);
}

void TstApplicationItemListViewEx::paintingKeepsTheIconRectangle()
{
    CApplicationData app = tile(QStringLiteral("a1"), QStringLiteral("1"));
    // The tip flag makes the tile draw the red dot that the pixel check probes.
    app.isTip = true;
    m_view->addApplication(app);
    const QRect rect = tileRect(QStringLiteral("a1"));
    // Grabbing paints the viewport, and that paint stores the icon rectangle checked next.
    const QImage image = m_view->viewport()->grab().toImage();

    // The icon rectangle is the tile's rectangle moved by 11 and 8 with a size of 62; for a tile
    // at (0,0) that spans (11,8) to (72,69), and the dot pixel probed below is at (75,14).
    QCOMPARE(tileItem(QStringLiteral("a1"))->data(ClickRect).toRect(),
             QRect(rect.x() + 11, rect.y() + 8, 62, 62));
    // The dot sits a quarter of its size inside the icon's top-right corner.
    QCOMPARE(image.pixelColor(rect.x() + 11 + 62 - 2 + 4, rect.y() + 8 + 2 + 4), QColor(255, 59, 48));
}

void TstApplicationItemListViewEx::groupCountAnnouncedBeforeTheTileGoes()
{
    m_view->addApplication(tile(QStringLiteral("a1"), QStringLiteral("1")));
    QStringList announced;
    // Starts at -1 so that a signal never emitted cannot pass as a row count.
    int rowsWhenAnnounced = -1;
    connect(m_view.get(), &ApplicationItemListViewEx::signal_ItemCountChanged, this,
            [&](const QString &group) {
                announced.append(group);
                rowsWhenAnnounced = m_view->applicationCount();
            });

    // An unknown code removes nothing and announces nothing, so only one group is expected.
    m_view->deleteAppData(QStringLiteral("unknown"));
    m_view->deleteAppData(QStringLiteral("a1"));

    QCOMPARE(announced, QStringList{ QStringLiteral("group") });
    // One row left at the time of the signal shows it fires before the tile's row is removed.
    QCOMPARE(rowsWhenAnnounced, 1);
    QCOMPARE(m_view->applicationCount(), 0);
}

void TstApplicationItemListViewEx::updatesKeepPlacement()
{
    CApplicationData app = tile(QStringLiteral("a1"), QStringLiteral("1"));
    app.isTip = true;
    m_view->addApplication(app);

    // Only the name, sort key and parent differ from the first record; the checks show the name is
    // taken, while the parent, sort text and tip flag keep their first values.
    CApplicationData changed = tile(QStringLiteral("a1"), QStringLiteral("9"));
    changed.name = QStringLiteral("renamed");
    changed.parentId = QStringLiteral("elsewhere");
    m_view->slot_notifyUpdateApplication(changed);
    // An update for a code not in the view adds no tile, so the count stays at one.
    m_view->slot_notifyUpdateApplication(tile(QStringLiteral("stranger"), QStringLiteral("1")));
    // The downloaded icon's path is stored in the IconFile role of the tile with that code.
    m_view->slot_notifyDownloadAppIconResult(QStringLiteral("a1"), QStringLiteral("/icons/a1.png"));

    QCOMPARE(m_view->applicationCount(), 1);
    const QStandardItem *item = tileItem(QStringLiteral("a1"));
    QCOMPARE(item->data(Name).toString(), QStringLiteral("renamed"));
    QCOMPARE(item->data(IconFile).toString(), QStringLiteral("/icons/a1.png"));
    QCOMPARE(item->data(ParentCode).toString(), QStringLiteral("group"));
    QCOMPARE(item->data(SortText).toString(), QStringLiteral("1"));
    QCOMPARE(item->data(Tip).toBool(), true);
}

void TstApplicationItemListViewEx::clickOpensByCode_data()
{
    // events lists the bus event ids the click must post and receiver the one plugin they reach;
    // votes is the expected value of the world's vote counter, link whether a URL is opened and
    // centre whether the centre is asked for.
    QTest::addColumn<QString>("code");
    QTest::addColumn<QList<int>>("events");
    QTest::addColumn<QString>("receiver");
    QTest::addColumn<int>("votes");
    QTest::addColumn<bool>("link");
    QTest::addColumn<bool>("centre");

    const QString dovrel = QLatin1String(PLUGIN_ID_DOVREL);
    const QString mostrak = QLatin1String(PLUGIN_ID_MOSTRAK);
    const QString quellin = QLatin1String(PLUGIN_ID_QUELLIN);
    QTest::newRow("centre") << "-1" << QList<int>() << QString() << 0 << false << true;
    QTest::newRow("file manager") << "iapp68" << QList<int>{ 4584 } << dovrel << 0 << false << false;
    QTest::newRow("vote") << "iapp74" << QList<int>() << QString() << 1 << false << false;
    QTest::newRow("voice conference") << "iapp105" << QList<int>{ 4750 } << quellin << 0 << false << false;
    QTest::newRow("multimedia 1") << "iapp107" << QList<int>{ 4897 } << mostrak << 0 << false << false;
    QTest::newRow("multimedia 2") << "iappPObVtc22" << QList<int>{ 4898 } << mostrak << 0 << false << false;
    QTest::newRow("multimedia 3") << "iappJKtkic23" << QList<int>{ 4899 } << mostrak << 0 << false << false;
    // Codes are matched with case: "IAPP68" posts nothing and opens its link like the web
    // application below.
    QTest::newRow("built-in code in other case") << "IAPP68" << QList<int>() << QString() << 0 << true << false;
    QTest::newRow("web application") << "iapp9" << QList<int>() << QString() << 0 << true << false;
}

void TstApplicationItemListViewEx::clickOpensByCode()
{
    QFETCH(QString, code);
    QFETCH(QList<int>, events);
    QFETCH(QString, receiver);
    QFETCH(int, votes);
    QFETCH(bool, link);
    QFETCH(bool, centre);

    // The tile's link points at the server's LinkPath, which redirects to real; the test expects
    // the redirect's target to be the URL opened.
    const QByteArray real = "https://apps.example.com/real/" + code.toUtf8();
    m_world->server().setReply(QLatin1String(CWorkbenchViewWorld::LinkPath), CTestHttpServer::Reply::redirect(real));
    m_view->addApplication(tile(code, QStringLiteral("1"), m_world->url(CWorkbenchViewWorld::LinkPath)));
    QSignalSpy centreAsked(m_view.get(), &ApplicationItemListViewEx::signal_OpenApplicationCenter);

    // The click runs inside journalAfter(); the checks read the recorder's journal afterwards
    // rather than the returned list.
    const QStringList journal = CBusRecorder::journalAfter([&] {
        QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, tileRect(code).center());
    });
    Q_UNUSED(journal);

    QCOMPARE(CBusRecorder::idsOf(CBusRecorder::journal()), events);
    if (!events.isEmpty())
        QCOMPARE(CBusRecorder::receiversOf(CBusRecorder::journal()), QStringList{ receiver });
    QCOMPARE(m_world->votes.shown, votes);
    QCOMPARE(centreAsked.count(), centre ? 1 : 0);
    if (link) {
        // Opening goes through the server's redirect, so it is awaited for up to 10 seconds rather
        // than checked at once.
        QVERIFY(QTest::qWaitFor([this] { return !m_links.urls.isEmpty(); }, 10000));
        QCOMPARE(m_links.urls, QList<QUrl>{ QUrl(QString::fromUtf8(real)) });
    }
    // Every use but the centre's is reported, the built-in ones too.
    if (!centre) {
        // The request to StatPath is awaited before reportedCodes() is read, so the list holds
        // this tile's code alone.
        QVERIFY(m_world->server().waitForRequests(QLatin1String(CWorkbenchViewWorld::StatPath), 1));
        QCOMPARE(m_world->reportedCodes(), QStringList{ code });
    }
}

void TstApplicationItemListViewEx::secondClickWithinTheGuardIsIgnored()
{
    m_view->addApplication(tile(QStringLiteral("-1"), QStringLiteral("00")));
    QSignalSpy centreAsked(m_view.get(), &ApplicationItemListViewEx::signal_OpenApplicationCenter);
    const QPoint at = tileRect(QStringLiteral("-1")).center();

    // The second click lands while the guard is active and opens nothing.
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(centreAsked.count(), 1);
    // Calling the timeout slot directly ends the guard without waiting for a timer, so the third
    // click opens the centre again.
    m_view->slot_timeout();
    QTest::mouseClick(m_view->viewport(), Qt::LeftButton, {}, at);
    QCOMPARE(centreAsked.count(), 2);
}

CShownMenu TstApplicationItemListViewEx::openMenuAt(const QPoint &at, const QString &trigger)
{
    return openContextMenu(m_view.get(), at, trigger);
}

void TstApplicationItemListViewEx::contextMenu_data()
{
    // Each row gives the tile's code, sub-type and connectivity, whether a menu shows, the visible
    // entries and one enabled state shared by all of them.
    QTest::addColumn<QString>("code");
    QTest::addColumn<int>("subType");
    QTest::addColumn<bool>("online");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("entries");
    QTest::addColumn<bool>("enabled");

    const QStringList all{ "openapp", "detailapp", "deleteapp" };
    const QStringList kept{ "openapp", "detailapp" };
    QTest::newRow("ordinary application") << "iapp1" << 0 << true << true << all << true;
    QTest::newRow("built-in application") << "iapp105" << 0 << true << true << kept << true;
    // With another case the code is not the built-in one, so deleteapp stays.
    QTest::newRow("built-in code in other case") << "Iapp105" << 0 << true << true << all << true;
    QTest::newRow("sub-type 2") << "iapp2" << 2 << true << true << kept << true;
    QTest::newRow("sub-type 3 still has a menu") << "iapp3" << 3 << true << true << kept << true;
    // The centre's tile shows no menu while online; offline it shows all three entries, all
    // disabled.
    QTest::newRow("centre while online: no menu") << "-1" << 0 << true << false << QStringList() << true;
    QTest::newRow("centre while offline: disabled menu") << "-1" << 0 << false << true << all << false;
}

void TstApplicationItemListViewEx::contextMenu()
{
    QFETCH(QString, code);
    QFETCH(int, subType);
    QFETCH(bool, online);
    QFETCH(bool, shown);
    QFETCH(QStringList, entries);
    QFETCH(bool, enabled);

    CApplicationData app = tile(code, QStringLiteral("1"));
    app.subType = subType;
    m_view->addApplication(app);
    // Painting first fills the ClickRect role that gives the point to open the menu at.
    paint();
    // Connectivity changes only after the tile is painted, right before the menu opens.
    CommonFun::setConnected(online);

    const CShownMenu seen = openMenuAt(tileItem(code)->data(ClickRect).toRect().center());
    QCOMPARE(seen.shown, shown);
    if (!shown)
        return;
    QCOMPARE(seen.visible, entries);
    // Every visible entry must share the row's enabled state.
    QCOMPARE(seen.enabled, QVector<bool>(entries.size(), enabled));
}

void TstApplicationItemListViewEx::iconClickEnablesEntriesAfterOfflineMenu()
{
    m_view->addApplication(tile(QStringLiteral("iapp1"), QStringLiteral("1")));
    paint();
    const QRect icon = tileItem(QStringLiteral("iapp1"))->data(ClickRect).toRect();
    // Twelve pixels below the icon, still inside the tile, as the next two checks confirm.
    const QPoint besideIcon(icon.center().x(), icon.bottom() + 12);
    QVERIFY(!icon.isEmpty());
    QVERIFY(tileRect(QStringLiteral("iapp1")).contains(besideIcon));

    CommonFun::setConnected(false);
    // An offline menu on the icon disables all three entries.
    QCOMPARE(openMenuAt(icon.center()).enabled, QVector<bool>(3, false));
    CommonFun::setConnected(true);
    // Outside the icon the entries stay as the last menu left them.
    QCOMPARE(openMenuAt(besideIcon).enabled, QVector<bool>(3, false));
    // A menu opened on the icon while online enables them again.
    QCOMPARE(openMenuAt(icon.center()).enabled, QVector<bool>(3, true));
}

void TstApplicationItemListViewEx::menuOpenRunsTheDispatch()
{
    m_view->addApplication(tile(QStringLiteral("iapp105"), QStringLiteral("1")));
    paint();
    const QPoint at = tileItem(QStringLiteral("iapp105"))->data(ClickRect).toRect().center();

    // Choosing openapp on this built-in tile posts the same event id that a left click on it posts
    // in clickOpensByCode_data.
    const QStringList journal = CBusRecorder::journalAfter([&] { openMenuAt(at, QObject::tr("openapp")); });
    Q_UNUSED(journal);
    QCOMPARE(CBusRecorder::idsOf(CBusRecorder::journal()), QList<int>{ 4750 });
}

void TstApplicationItemListViewEx::confirmedDeleteUnsubscribesThroughTheManager()
{
    // The server answers the unsubscribe request with a code of "200".
    m_world->server().setReply(QLatin1String(CWorkbenchViewWorld::UnsubPath),
                               CTestHttpServer::Reply::json(R"({"code":"200"})"));
    m_view->addApplication(tile(QStringLiteral("iapp9"), QStringLiteral("1")));
    paint();
    const QPoint at = tileItem(QStringLiteral("iapp9"))->data(ClickRect).toRect().center();
    // When the confirmation dialog goes modal, its OK button, found by object name, is clicked
    // through the QPushButton inside it.
    CModalDialogDriver::whenModal([](QWidget *dialog) {
        if (auto *ok = dialog->findChild<PushButtonEx *>(QStringLiteral("m_btnOk")))
            ok->findChild<QPushButton *>()->click();
    });

    openMenuAt(at, QObject::tr("deleteapp"));

    QVERIFY(m_world->server().waitForRequests(QLatin1String(CWorkbenchViewWorld::UnsubPath), 1));
    // The request body must name the deleted tile's code.
    QVERIFY(m_world->server().requests(QLatin1String(CWorkbenchViewWorld::UnsubPath)).first().body.contains("iapp9"));
    // The tile stays until the manager announces the removal.
    QVERIFY(tileItem(QStringLiteral("iapp9")));
}

ORVANE_TEST_MAIN(TstApplicationItemListViewEx)
#include "tst_applicationitemlistviewex.moc"
