/*
 * Checks what reaches the application manager from outside its own list requests: change notices
 * sent through MainSignalSender, icon download results, bus events relayed by the handler fixture
 * through the services adapter, and signals received on other threads. Each test starts with
 * emptied tables and a manager that has already loaded treeReply at version 4. The probe is then
 * cleared, so only the test's own announcements are compared. storedRow reduces a stored row to
 * its name, tip flag and pcUrl, which keeps the comparisons short.
 */
#include "ApplicationManagerProbe.h"
#include "ApplicationTestWorld.h"
#include "BaseEvent.h"
#include "BusTestHelpers.h"
#include "CApplicationManager.h"
#include "CApplicationServicesAdapter.h"
#include "CEventPayload.h"
#include "CHandlerFixture.h"
#include "CTestRunner.h"
#include "DBAppNumber.h"
#include "MainSignalSender.h"

#include <QDir>
#include <QFile>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

using Reply = CTestHttpServer::Reply;

// Unlike the helper in the other test file, remindVersion has no default here.
QString appJson(const QString &code, int remindVersion, const QString &more = QString())
{
    return QStringLiteral(R"({"appCode":"%1","name":"App %1","remindVersion":%2,"menuName":"M%1"%3})")
        .arg(code)
        .arg(remindVersion)
        .arg(more);
}

// root > cat1 > a1 (version 1), a2 (version 1); root > cat2 > a3.
QByteArray treeReply()
{
    // The groups carry no name, so storedRow for a group starts with an empty name, as in " t1 ".
    return QStringLiteral(R"({"code":0,"version":"4","result":[{"groupId":"root","groupType":1,"pclevel":0,)"
                          R"("child":[{"groupId":"cat1","groupType":1,"pclevel":1,"child":[%1,%2]},)"
                          R"({"groupId":"cat2","groupType":1,"pclevel":1,"child":[%3]}]}]})")
        .arg(appJson("a1", 1, R"(,"bindService":"true")"), appJson("a2", 1), appJson("a3", 0))
        .toUtf8();
}

QByteArray infoReply(const QString &code, int remindVersion)
{
    // The name "Renamed <code>" and a pcUrl, which appJson never sets, show in a stored row
    // whether the detail was applied.
    return QString::fromLatin1(R"({"code":0,"data":{"appCode":"%1","name":"Renamed %1","remindVersion":%2,)"
                               R"("pcUrl":"https://new.example/%1"}})")
        .arg(code)
        .arg(remindVersion)
        .toUtf8();
}

} // namespace

// What reaches the application manager from outside its own requests: the
// bus notices the event handler relays, and callers on other threads.
class TstApplicationManagerNotices : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void applicationChanged_data();
    void applicationChanged();
    void changeOfUnknownApplicationRefreshesList();
    void changeUnderLoopingGroupsEnds();
    void iconDownloaded_data();
    void iconDownloaded();
    void busEventsReachManager();
    void startUpRegistersManager();
    void announcementsCrossThreads();

private:
    QString storedRow(const QString &code) const;

    std::unique_ptr<ApplicationTestWorld> m_world;
    std::unique_ptr<CApplicationManager> m_manager;
    std::unique_ptr<ApplicationManagerProbe> m_probe;
};

void TstApplicationManagerNotices::initTestCase()
{
    m_world = std::make_unique<ApplicationTestWorld>();
    QVERIFY(m_world->start());
}

void TstApplicationManagerNotices::init()
{
    QSqlQuery(DB::getDataBase()).exec(QStringLiteral("DELETE FROM appnumbernew"));
    QSqlQuery(DB::getDataBase()).exec(QStringLiteral("DELETE FROM appnumberversionnew"));
    m_world->server().clearReplies();
    m_world->server().clearRequests();
    m_manager = std::make_unique<CApplicationManager>();
    m_probe = std::make_unique<ApplicationManagerProbe>(m_manager.get());
    // The setup load waits for "tree root" so that every test starts from a filed tree at version
    // 4.
    m_world->server().setReply(QLatin1String(ApplicationTestWorld::MyAppsPath), Reply::json(treeReply()));
    m_manager->loadApplicationFromDB();
    QTRY_COMPARE(m_probe->count(QStringLiteral("tree root")), 1);
    m_probe->clear();
}

void TstApplicationManagerNotices::cleanup()
{
    m_probe.reset();
    m_manager.reset();
}

QString TstApplicationManagerNotices::storedRow(const QString &code) const
{
    // The rows are scanned in turn for the code, and an empty string is returned if none matches.
    // A row with no pcUrl ends in a space, as in "App a1 t0 ".
    for (const DBApplicationData &row : DBAppNumber::getAllAppNumber()) {
        if (row.appCode == code)
            return QStringLiteral("%1 t%2 %3").arg(row.name).arg(row.isTip).arg(row.pcUrl);
    }
    return QString();
}

void TstApplicationManagerNotices::applicationChanged_data()
{
    QTest::addColumn<int>("remindVersion");
    QTest::addColumn<QString>("a1Row");

    // A version of 3 is above the stored 1, so the detail is applied and a1 is tipped.
    QTest::newRow("newer version") << 3 << "Renamed a1 t1 https://new.example/a1";
    // The application itself stays as it was, but the groups above it show
    // news all the same.
    QTest::newRow("same version") << 1 << "App a1 t0 ";
}

void TstApplicationManagerNotices::applicationChanged()
{
    QFETCH(int, remindVersion);
    QFETCH(QString, a1Row);

    // The first list left every group above a new application tipped.
    QCOMPARE(storedRow("cat1"), QStringLiteral(" t1 "));
    // The tips of a1, cat1 and root are cleared first, so any tip seen afterwards comes from the
    // notice.
    for (const char *code : {"a1", "cat1", "root"})
        m_manager->updateAppTip(QLatin1String(code), false);
    m_probe->clear();
    m_world->server().setReply(QLatin1String(ApplicationTestWorld::InfoPath),
                               Reply::json(infoReply(QStringLiteral("a1"), remindVersion)));

    MainSignalSender::instance()->emitAppInfoChange(QStringLiteral("a1"), remindVersion);
    // Only the tree is announced, with no update line for a1.
    QTRY_COMPARE(m_probe->lines(), QStringList{"tree root"});

    QCOMPARE(m_world->server().requests(QLatin1String(ApplicationTestWorld::InfoPath)).first().formValue("code"),
             QStringLiteral("a1"));
    QCOMPARE(storedRow("a1"), a1Row);
    QCOMPARE(storedRow("cat1"), QStringLiteral(" t1 "));
    QCOMPARE(storedRow("root"), QStringLiteral(" t1 "));
    QString root;
    bool rootTip = false;
    m_manager->getRootApplication(root, rootTip);
    QVERIFY(rootTip);
    const QList<CApplicationData> categories = m_manager->getChildApplications(QStringLiteral("root"));
    QCOMPARE(categories.size(), 2);
    // Of the two categories under root, only cat1 (a1's group) is tipped.
    for (const CApplicationData &category : categories)
        QCOMPARE(category.isTip, category.appCode == QLatin1String("cat1"));
}

void TstApplicationManagerNotices::changeOfUnknownApplicationRefreshesList()
{
    m_world->server().setReply(QLatin1String(ApplicationTestWorld::InfoPath),
                               Reply::json(infoReply(QStringLiteral("zz"), 5)));
    // zz is not in the tree, so the notice leads to a fresh list request instead of a filed
    // record.
    MainSignalSender::instance()->emitAppInfoChange(QStringLiteral("zz"), 5);
    QTRY_COMPARE(m_probe->count(QStringLiteral("tree root")), 1);

    const QList<CTestHttpServer::Request> lists =
        m_world->server().requests(QLatin1String(ApplicationTestWorld::MyAppsPath));
    // There are two list requests, the one from init and this refresh, and the refresh sends the
    // stored "4".
    QCOMPARE(lists.size(), 2);
    QCOMPARE(lists.last().formValue("version"), QStringLiteral("4"));
    CApplicationData unknown;
    QVERIFY(!m_manager->getApplication(QStringLiteral("zz"), unknown));
}

void TstApplicationManagerNotices::changeUnderLoopingGroupsEnds()
{
    // g1 holds g2, which holds g1 again: filed by code, each group names the
    // other as its parent.
    const QByteArray looping = QString::fromLatin1(
        R"({"code":0,"version":"5","result":[{"groupId":"root","groupType":1,"pclevel":0,"child":[)"
        R"({"groupId":"g1","groupType":1,"pclevel":1,"child":[{"groupId":"g2","groupType":1,"pclevel":2,)"
        R"("child":[{"groupId":"g1","groupType":1,"pclevel":3,"child":[%1]}]}]}]}]})")
                                   .arg(appJson("a1", 1))
                                   .toUtf8();
    m_world->server().setReply(QLatin1String(ApplicationTestWorld::MyAppsPath), Reply::json(looping));
    // Filing this reply makes g1 and g2 each the other's parent.
    m_manager->refreshMyApplication();
    QTRY_COMPARE(m_probe->count(QStringLiteral("tree root")), 1);
    m_probe->clear();

    m_world->server().setReply(QLatin1String(ApplicationTestWorld::InfoPath),
                               Reply::json(infoReply(QStringLiteral("a1"), 2)));
    MainSignalSender::instance()->emitAppInfoChange(QStringLiteral("a1"), 2);
    // Reaching "tree root" shows that the walk up through the groups came to an end; both groups
    // end tipped.
    QTRY_COMPARE(m_probe->lines(), QStringList{"tree root"});
    QCOMPARE(storedRow("g1"), QStringLiteral(" t1 "));
    QCOMPARE(storedRow("g2"), QStringLiteral(" t1 "));
}

void TstApplicationManagerNotices::iconDownloaded_data()
{
    QTest::addColumn<QString>("oldIcon");
    QTest::addColumn<QString>("newIcon");
    QTest::addColumn<bool>("oldRemoved");

    // The old file is removed only when it lies inside the icon folder and differs from the new
    // file.
    QTest::newRow("replaced inside the icon folder") << "cache:old.png" << "cache:new.png" << true;
    QTest::newRow("the same file again") << "cache:old.png" << "cache:old.png" << false;
    QTest::newRow("old file outside the icon folder") << "elsewhere:old.png" << "cache:new.png" << false;
    QTest::newRow("old path climbing out of the icon folder") << "cache:../old.png" << "cache:new.png" << false;
}

void TstApplicationManagerNotices::iconDownloaded()
{
    QFETCH(QString, oldIcon);
    QFETCH(QString, newIcon);
    QFETCH(bool, oldRemoved);

    const QString cache = m_world->user().userSetting()->getDesignHeadImagePath();
    const QString elsewhere = m_world->env().makeFolder(QStringLiteral("elsewhere")) + QLatin1Char('/');
    QVERIFY(QDir().mkpath(cache));
    // Each spec is split at the colon, so "cache:../old.png" becomes the icon folder followed by
    // "../old.png", a path outside that folder.
    auto place = [&](const QString &spec) -> QString {
        const QString folder = spec.startsWith(QLatin1String("cache:")) ? cache : elsewhere;
        return folder + spec.section(QLatin1Char(':'), 1);
    };
    const QString oldPath = place(oldIcon);
    const QString newPath = place(newIcon);
    // Both files are created so that the existence checks afterwards test what the manager did.
    for (const QString &path : {oldPath, newPath}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("png");
    }
    CApplicationData app;
    QVERIFY(m_manager->getApplication(QStringLiteral("a1"), app));
    app.iconPath = oldPath;
    // a1 is filed with the old icon path before the download result arrives.
    m_manager->updateApplicationSilent(app);

    MainSignalSender::instance()->emitNotifyDownloadAppIconResult(QStringLiteral("a1"), newPath);
    // The manager's thread is drained so the download result has been handled before the files are
    // checked.
    drainManagerThread(m_manager.get());

    QCOMPARE(QFile::exists(oldPath), !oldRemoved);
    QVERIFY(QFile::exists(newPath));
    QVERIFY(m_manager->getApplication(QStringLiteral("a1"), app));
    QCOMPARE(app.iconPath, newPath);
    // The copy in the child index, which the lists read, follows.
    for (const CApplicationData &child : m_manager->getChildApplications(QStringLiteral("cat1"))) {
        if (child.appCode == QLatin1String("a1"))
            QCOMPARE(child.iconPath, newPath);
    }
}

void TstApplicationManagerNotices::busEventsReachManager()
{
    // The adapter wraps the test's manager, and the fixture's services point at it so that handled
    // events reach that manager.
    CApplicationServicesAdapter adapter(m_manager.get());
    CHandlerFixture fixture;
    fixture.services.applications.setObject(&adapter);
    fixture.start();

    fixture.handle(4923, CEventPayload::write(QStringLiteral("a2")));
    CApplicationData announced;
    announced.appCode = QStringLiteral("a8");
    announced.parentId = QStringLiteral("cat2");
    announced.menuName = QStringLiteral("Eight");
    announced.bindService = true;
    // The payload carries the record's address, so each record must outlive its handle call.
    fixture.handle(4922, CEventPayload::write(address(&announced)));
    CApplicationData moved;
    QVERIFY(m_manager->getApplication(QStringLiteral("a1"), moved));
    moved.parentId = QStringLiteral("cat2");
    fixture.handle(4922, CEventPayload::write(address(&moved)));
    // A record announced over the bus is filed without announcing a service
    // account; one that names another group leaves its old one.
    QCOMPARE(m_probe->lines(), (QStringList{"delete a2", "update a8", "update a1"}));
    // cat1 drops out of the lines once a2 is deleted and a1 moves to cat2.
    QCOMPARE(applicationTreeLines(*m_manager), (QStringList{">root", "root>cat1,cat2", "cat2>a1,a3,a8"}));
    QVERIFY(storedApplicationRows().contains(QStringLiteral("a2 cat1 d1 t0")));

    auto *query = new BaseEvent(4915, QByteArray(), QLatin1String(PLUGIN_ID_MAIN), QStringLiteral("{asker}"), {}, 1,
                                false);
    // The query is handled synchronously, and its answer is read from the event's first list
    // object before the test deletes the event.
    fixture.handler().processMainEvent(query);
    using StringMap = QMap<QString, QString>;
    const StringMap *names = query->listObject<StringMap>(0);
    QVERIFY(names);
    // Menu names of every application filed so far, a2's too: the table
    // only grows.
    QCOMPARE(*names, (StringMap{{"a1", "Ma1"}, {"a2", "Ma2"}, {"a3", "Ma3"}}));
    delete query;
    fixture.stop();
}

void TstApplicationManagerNotices::startUpRegistersManager()
{
    CHostServices &services = CHostServices::instance();
    // The applications service is cleared first, so isSet can only pass if install registered it.
    services.applications.setObject(nullptr);
    CApplicationServicesAdapter::install();
    QVERIFY(services.applications.isSet());

    CApplicationData app;
    app.appCode = QStringLiteral("started");
    app.parentId = QStringLiteral("nowhere");
    // A record with a parent the tree lacks is still found on the singleton manager afterwards.
    services.applications->applyApplication(app);
    CApplicationData filed;
    QVERIFY(CApplicationManager::instance()->getApplication(QStringLiteral("started"), filed));
    // The service is cleared again so later tests do not reach the singleton.
    services.applications.setObject(nullptr);
}

void TstApplicationManagerNotices::announcementsCrossThreads()
{
    QObject receiver;
    QList<QThread *> receivedOn;
    QStringList received;
    // The receiver lives on the test thread, so the lambda records which thread ran it.
    connect(m_manager.get(), &CApplicationManager::signal_notifyUpdateApplication, &receiver,
            [&](const CApplicationData &app) {
                receivedOn << QThread::currentThread();
                received << app.appCode + QLatin1Char(' ') + app.name;
            });

    m_manager->refreshMyApplication();
    QTRY_COMPARE(m_probe->count(QStringLiteral("tree root")), 1);
    // One update is expected for each of a1, a2 and a3 from the refreshed list.
    QTRY_COMPARE(received.size(), 3);
    // Emitted on the manager's thread, handled on the receiver's, each with
    // its record intact.
    QCOMPARE(m_probe->threads(), QSet<QThread *>{m_manager->thread()});
    QVERIFY(m_manager->thread() != QThread::currentThread());
    QCOMPARE(received, (QStringList{"a1 App a1", "a2 App a2", "a3 App a3"}));
    // Every signal from the manager's thread was handled on the test thread, each with its code
    // and name intact.
    QCOMPARE(QSet<QThread *>(receivedOn.begin(), receivedOn.end()), QSet<QThread *>{QThread::currentThread()});

    // A caller's own change reaches a receiver of its thread at once.
    m_probe->clear();
    // Called from the test thread, the update reaches the receiver before the call returns, so
    // size 4 holds without waiting.
    m_manager->updateAppTip(QStringLiteral("a3"), true);
    QCOMPARE(received.size(), 4);
    QCOMPARE(m_probe->threads(), QSet<QThread *>{QThread::currentThread()});
}

ORVANE_TEST_MAIN(TstApplicationManagerNotices)
#include "tst_applicationmanagernotices.moc"
