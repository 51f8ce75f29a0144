/*
 * Drives the application manager against the loopback service and the real app-number tables. It
 * checks three things: what the manager announces through the probe, the tree it holds in memory,
 * and the rows and list version it stores. Each test starts from emptied appnumbernew and
 * appnumberversionnew tables, cleared server replies and requests, and a fresh manager and probe.
 * Most tests then file a known tree with storeTree and let one list reply through with
 * loadWithReply. The JSON helpers always build a root holding the two groups cat1 and cat2, so
 * expected trees and rows can be written as short string lists.
 */
#include "ApplicationManagerProbe.h"
#include "ApplicationTestWorld.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CApplicationManager.h"
#include "CApplicationRow.h"
#include "CTestRunner.h"
#include "DBAppNumber.h"

#include <QSqlQuery>
#include <QtTest>

#include <memory>

namespace {

using Reply = CTestHttpServer::Reply;

// One application of a reply: code, remindVersion and any further keys.
QString appJson(const QString &code, int remindVersion = 1, const QString &more = QString())
{
    // The %3 text is spliced in raw after menuName, so it must start with a comma: appJson("a1",
    // 1, R"(,"bindService":"true")") ends in "menuName":"Ma1","bindService":"true"}.
    return QStringLiteral(R"({"appCode":"%1","name":"App %1","remindVersion":%2,"menuName":"M%1"%3})")
        .arg(code)
        .arg(remindVersion)
        .arg(more);
}

// The children are already-serialised JSON objects joined by commas into child, so groups nest by
// passing groupJson output back in, as listReply does.
QString groupJson(const QString &id, int level, const QStringList &children)
{
    return QStringLiteral(R"({"groupId":"%1","groupType":1,"pclevel":%2,"name":"Group %1","child":[%3]})")
        .arg(id)
        .arg(level)
        .arg(children.join(QLatin1Char(',')));
}

// The user's list: the root, its two groups and their applications.
QByteArray listReply(const QString &version, const QStringList &cat1, const QStringList &cat2)
{
    // Both groups are always present, even with an empty child list, so a case can empty cat2
    // while cat2 itself stays in the tree.
    const QString root =
        groupJson(QStringLiteral("root"), 0,
                  {groupJson(QStringLiteral("cat1"), 1, cat1), groupJson(QStringLiteral("cat2"), 1, cat2)});
    // A code of 0 is what every successful reply here carries; the version is a string and becomes
    // the stored list version once the reply is filed.
    return QStringLiteral(R"({"code":0,"version":"%1","result":[%2]})").arg(version, root).toUtf8();
}

// The tree the reply with a1, a2 in cat1 and a3 in cat2 at version 4 would
// have left: a2 still shows its tip.
QByteArray storedTreeReply()
{
    // This matches what storeTree files, at the same version 4: a1 is service-bound and a3 is at
    // remindVersion 0.
    return listReply(QStringLiteral("4"), {appJson("a1", 1, R"(,"bindService":"true")"), appJson("a2")},
                     {appJson("a3", 0)});
}

// The name is prefixed "Stored", so a test can tell a row left as filed from one a reply or a
// detail rewrote, as subscribe does with storedName.
CApplicationData storedRecord(const QString &code, const QString &parent, int level, int groupType,
                              int remindVersion = 1, bool tip = false)
{
    CApplicationData app;
    app.appCode = code;
    app.parentId = parent;
    app.name = QStringLiteral("Stored ") + code;
    app.pcLevel = level;
    app.groupType = groupType;
    app.remindVersion = remindVersion;
    app.isTip = tip;
    return app;
}

} // namespace

// The application manager on its own thread, over a real localDataNew.db
// and the loopback service.
class TstApplicationManager : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void firstLoadFilesWholeTree();
    void versionedReplyOverStoredTree_data();
    void versionedReplyOverStoredTree();
    void sameReplyAgainChangesNothing();
    void failedListKeepsTree_data();
    void failedListKeepsTree();
    void listWithoutOneRootIsIgnored_data();
    void listWithoutOneRootIsIgnored();
    void subscribe_data();
    void subscribe();
    void unsubscribe_data();
    void unsubscribe();

private:
    void storeTree();
    // Loads the stored tree and lets the first list reply through.
    void loadWithReply(const QByteArray &reply);
    int listRequests() const { return m_world->server().requestCount(QLatin1String(ApplicationTestWorld::MyAppsPath)); }

    // The world is built once in initTestCase and outlives every test; the manager and probe are
    // rebuilt in init.
    std::unique_ptr<ApplicationTestWorld> m_world;
    std::unique_ptr<CApplicationManager> m_manager;
    // The probe is built over the raw manager pointer, so cleanup resets it before the manager.
    std::unique_ptr<ApplicationManagerProbe> m_probe;
};

void TstApplicationManager::initTestCase()
{
    m_world = std::make_unique<ApplicationTestWorld>();
    // Without a started world no test can reach the service, so a failure here stops the whole
    // case.
    QVERIFY(m_world->start());
}

void TstApplicationManager::init()
{
    // Emptying both tables gives a first-run state with no rows and no stored version. That is why
    // firstLoadFilesWholeTree sees "-1" sent as the version.
    QSqlQuery(DB::getDataBase()).exec(QStringLiteral("DELETE FROM appnumbernew"));
    QSqlQuery(DB::getDataBase()).exec(QStringLiteral("DELETE FROM appnumberversionnew"));
    // Clearing replies and recorded requests keeps counts such as requests.size() == 2 limited to
    // the current test.
    m_world->server().clearReplies();
    m_world->server().clearRequests();
    m_manager = std::make_unique<CApplicationManager>();
    m_probe = std::make_unique<ApplicationManagerProbe>(m_manager.get());
    // Only events to the userData receiver are recorded; unsubscribe counts them, and cleanup
    // resets the recorder.
    CBusRecorder::installEach({BusGuids::userData});
}

void TstApplicationManager::cleanup()
{
    m_probe.reset();
    m_manager.reset();
    CBusRecorder::reset();
}

// Files the tree storedTreeReply describes straight into the tables, at version 4. A later reply
// at version 5 is then compared against a known prior state, in which a2 is tipped and a3 is at
// remindVersion 0.
void TstApplicationManager::storeTree()
{
    const QList<CApplicationData> rows{storedRecord("root", "", 0, 1),        storedRecord("cat1", "root", 1, 1),
                                       storedRecord("cat2", "root", 1, 1),    storedRecord("a1", "cat1", 2, 2),
                                       storedRecord("a2", "cat1", 2, 2, 1, true), storedRecord("a3", "cat2", 2, 2, 0)};
    // The loop copies each record by value so that a1's copy can be marked bindService before
    // saving, since storedRecord takes no such argument.
    for (CApplicationData app : rows) {
        if (app.appCode == QLatin1String("a1"))
            app.bindService = true;
        QVERIFY(DBAppNumber::saveAppNumber(CApplicationRow::toRow(app)));
    }
    // The stored version 4 is what the failure tests expect to find unchanged afterwards.
    DBAppNumber::saveAppNumberVersion(QLatin1String(ApplicationTestWorld::Account), QStringLiteral("4"));
}

void TstApplicationManager::loadWithReply(const QByteArray &reply)
{
    // The reply is set before loading because the load itself sends the list request.
    m_world->server().setReply(QLatin1String(ApplicationTestWorld::MyAppsPath), Reply::json(reply));
    m_manager->loadApplicationFromDB();
    // The stored tree is announced at once, before the service answers.
    QCOMPARE(m_probe->lines().size(), 1);
    QVERIFY(m_probe->lines().first().startsWith(QLatin1String("tree")));
    // Clearing before waiting leaves only the reply's own announcements for the caller to compare.
    // QTRY polls the event loop while the manager's thread finishes the request.
    m_probe->clear();
    QTRY_COMPARE(m_probe->count("tree root"), 1);
}

void TstApplicationManager::firstLoadFilesWholeTree()
{
    loadWithReply(storedTreeReply());

    // With no stored version, the first request sends "-1".
    QCOMPARE(m_world->server().requests(QLatin1String(ApplicationTestWorld::MyAppsPath)).first().formValue("version"),
             QStringLiteral("-1"));
    // Every application announced, a service-bound one not as a service
    // account, then the root tip and the tree.
    QCOMPARE(m_probe->lines(), (QStringList{"update a1", "update a2", "update a3", "rootTip", "tree root"}));
    // Each line reads as parent>children, and ">root" marks the root as having no parent.
    QCOMPARE(applicationTreeLines(*m_manager), (QStringList{">root", "root>cat1,cat2", "cat1>a1,a2", "cat2>a3"}));
    // a1 and a2 at remindVersion 1 are tipped, which lifts cat1 and root. a3 at remindVersion 0 is
    // not, so cat2 stays t0.
    QCOMPARE(storedApplicationRows(), (QStringList{"a1 cat1 d0 t1", "a2 cat1 d0 t1", "a3 cat2 d0 t0",
                                                   "cat1 root d0 t1", "cat2 root d0 t0", "root  d0 t1"}));
    QCOMPARE(DBAppNumber::getAppNumberVersion(QLatin1String(ApplicationTestWorld::Account)), QStringLiteral("4"));
    QString root;
    bool tip = false;
    m_manager->getRootApplication(root, tip);
    QCOMPARE(root, QStringLiteral("root"));
    QVERIFY(tip);
    // The menu name comes from the reply's menuName, "M" followed by the code.
    QCOMPARE(m_manager->getMenuNameMap().value(QStringLiteral("a2")), QStringLiteral("Ma2"));
}

void TstApplicationManager::versionedReplyOverStoredTree_data()
{
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("announced");
    QTest::addColumn<QStringList>("tree");
    QTest::addColumn<QStringList>("rows");

    // a3 is missing from the reply, so it is deleted from the tree but its row stays with d1. a2
    // keeps its stored tip, yet cat1 and root end t0, so a kept tip does not raise its groups.
    QTest::newRow("an application dropped")
        << listReply("5", {appJson("a1"), appJson("a2")}, {})
        << QStringList{"delete a3", "update a1", "update a2", "rootTip", "tree root"}
        << QStringList{">root", "root>cat1,cat2", "cat1>a1,a2"}
        << QStringList{"a1 cat1 d0 t0", "a2 cat1 d0 t1", "a3 cat2 d1 t0", "cat1 root d0 t0", "cat2 root d0 t0",
                       "root  d0 t0"};
    // a1 moving to cat2 is announced as a delete from its old place followed by an update.
    QTest::newRow("an application moved to another group")
        << listReply("5", {appJson("a2")}, {appJson("a1"), appJson("a3", 0)})
        << QStringList{"delete a1", "update a1", "update a2", "update a3", "rootTip", "tree root"}
        << QStringList{">root", "root>cat1,cat2", "cat1>a2", "cat2>a1,a3"}
        << QStringList{"a1 cat2 d0 t0", "a2 cat1 d0 t1", "a3 cat2 d0 t0", "cat1 root d0 t0", "cat2 root d0 t0",
                       "root  d0 t0"};
    // a1's version grew, a2 keeps the tip the user has not opened, a4 is new
    // with a version; the groups above show news.
    QTest::newRow("tips")
        << listReply("5", {appJson("a1", 2), appJson("a2")}, {appJson("a3", 0), appJson("a4", 3)})
        << QStringList{"update a1", "update a2", "update a3", "update a4", "rootTip", "tree root"}
        << QStringList{">root", "root>cat1,cat2", "cat1>a1,a2", "cat2>a3,a4"}
        << QStringList{"a1 cat1 d0 t1", "a2 cat1 d0 t1", "a3 cat2 d0 t0", "a4 cat2 d0 t1", "cat1 root d0 t1",
                       "cat2 root d0 t1", "root  d0 t1"};
}

void TstApplicationManager::versionedReplyOverStoredTree()
{
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, announced);
    QFETCH(QStringList, tree);
    QFETCH(QStringList, rows);

    // The stored tree is filed first, so the reply is measured against it rather than against
    // empty tables.
    storeTree();
    loadWithReply(reply);

    QCOMPARE(m_probe->lines(), announced);
    QCOMPARE(applicationTreeLines(*m_manager), tree);
    QCOMPARE(storedApplicationRows(), rows);
    // A successful reply always replaces the stored version 4 with the reply's "5".
    QCOMPARE(DBAppNumber::getAppNumberVersion(QLatin1String(ApplicationTestWorld::Account)), QStringLiteral("5"));
}

void TstApplicationManager::sameReplyAgainChangesNothing()
{
    storeTree();
    // This reply drops a3 and raises a1's version, so the first load already changes both.
    const QByteArray reply = listReply("5", {appJson("a1", 2), appJson("a2")}, {});
    loadWithReply(reply);
    const QStringList tree = applicationTreeLines(*m_manager);
    const QStringList rows = storedApplicationRows();
    // The dropped application is offered to the next request as known.
    QVERIFY(rows.contains(QStringLiteral("a3 cat2 d1 t0")));

    m_probe->clear();
    // The server still holds the same reply, so the refresh gets identical content.
    m_manager->refreshMyApplication();
    QTRY_COMPARE(m_probe->count("tree root"), 1);

    const QList<CTestHttpServer::Request> requests =
        m_world->server().requests(QLatin1String(ApplicationTestWorld::MyAppsPath));
    // There are two requests: the load and the refresh. The refresh sends the stored "5".
    QCOMPARE(requests.size(), 2);
    QCOMPARE(requests.last().formValue("version"), QStringLiteral("5"));
    // A row already marked deleted is not announced as deleted again.
    QCOMPARE(m_probe->count("delete a3"), 0);
    QCOMPARE(applicationTreeLines(*m_manager), tree);
    // a1's tip, gained by the first reply, stays while its version stays.
    QCOMPARE(storedApplicationRows(), rows);
}

void TstApplicationManager::failedListKeepsTree_data()
{
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");

    // The five cases cover non-JSON text, JSON cut short after 60 bytes, a result that is an
    // object, a nonzero code and an HTTP 500. Each must leave the tree, rows and version
    // untouched.
    QTest::newRow("not JSON") << 200 << QByteArray("<html>busy</html>");
    QTest::newRow("cut short") << 200 << storedTreeReply().left(60);
    QTest::newRow("result not a list") << 200 << QByteArray(R"({"code":0,"version":"9","result":{"a":1}})");
    QTest::newRow("refused") << 200 << QByteArray(R"({"code":17,"version":"9","result":[]})");
    QTest::newRow("server error") << 500 << listReply("9", {}, {});
}

void TstApplicationManager::failedListKeepsTree()
{
    QFETCH(int, status);
    QFETCH(QByteArray, body);

    storeTree();
    m_world->server().setReply(QLatin1String(ApplicationTestWorld::MyAppsPath), Reply::json(body, status));
    const QStringList rows = storedApplicationRows();
    // The in-memory tree is read straight after the load call, so it is filled from the tables
    // before any reply arrives.
    m_manager->loadApplicationFromDB();
    const QStringList tree = applicationTreeLines(*m_manager);
    QCOMPARE(tree, (QStringList{">root", "root>cat1,cat2", "cat1>a1,a2", "cat2>a3"}));

    QTRY_COMPARE(m_probe->count("fail"), 1);
    // A failed list produces one "fail" line and no update or delete lines.
    QCOMPARE(m_probe->lines(), (QStringList{"tree root", "fail"}));
    QCOMPARE(applicationTreeLines(*m_manager), tree);
    QCOMPARE(storedApplicationRows(), rows);
    QCOMPARE(DBAppNumber::getAppNumberVersion(QLatin1String(ApplicationTestWorld::Account)), QStringLiteral("4"));
}

void TstApplicationManager::listWithoutOneRootIsIgnored_data()
{
    QTest::addColumn<int>("roots");
    QTest::newRow("empty list") << 0;
    QTest::newRow("two roots") << 2;
}

void TstApplicationManager::listWithoutOneRootIsIgnored()
{
    // With 0 or 2 roots the list is ignored: no announcement, no change to rows or version.
    QFETCH(int, roots);

    storeTree();
    // The first load is made to fail so that the stored tree stays in place and the startup
    // request is finished before the direct call.
    m_world->server().setReply(QLatin1String(ApplicationTestWorld::MyAppsPath), Reply::json("", 500));
    m_manager->loadApplicationFromDB();
    QTRY_COMPARE(m_probe->count("fail"), 1);
    m_probe->clear();
    const QStringList tree = applicationTreeLines(*m_manager);
    const QStringList rows = storedApplicationRows();

    QList<CApplicationData> list;
    for (int i = 0; i < roots; ++i)
        list << storedRecord(QStringLiteral("other%1").arg(i), QString(), 0, 1);
    // This bypasses HTTP and calls the slot directly on the manager's own thread. The blocking
    // connection returns only after the slot has run, so the checks below see its outcome.
    QMetaObject::invokeMethod(m_manager.get(), "slot_getMyApplication", Qt::BlockingQueuedConnection,
                              Q_ARG(QList<CApplicationData>, list), Q_ARG(QString, QStringLiteral("9")));

    QCOMPARE(m_probe->lines(), QStringList());
    QCOMPARE(applicationTreeLines(*m_manager), tree);
    QCOMPARE(storedApplicationRows(), rows);
    QCOMPARE(DBAppNumber::getAppNumberVersion(QLatin1String(ApplicationTestWorld::Account)), QStringLiteral("4"));
}

void TstApplicationManager::subscribe_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("subReply");
    QTest::addColumn<int>("infoStatus");
    QTest::addColumn<QStringList>("announced");
    QTest::addColumn<QString>("storedName");

    // A code of 0 is the only subscription reply that leads to a detail request in these cases.
    const QByteArray ok = R"({"code":0})";
    // a5 was the user's before and left: its row keeps its place in cat1
    // and what the detail does not carry.
    QTest::newRow("a former application returns to its group")
        << "a5" << ok << 200 << QStringList{"result a5 1 ok", "update a5", "service a5", "fail"} << "Fresh a5";
    // With the detail request failing, a5 is still filed, but under its stored name and with no
    // "service" line.
    QTest::newRow("without its detail, as it was stored")
        << "a5" << ok << 500 << QStringList{"result a5 1 ok", "update a5", "fail"} << "Stored a5";
    // a9 has no place in the tree before the list brings its group: it is
    // neither filed under nothing nor stored as an empty row.
    QTest::newRow("an application the tree never had")
        << "a9" << ok << 200 << QStringList{"result a9 1 ok", "service a9", "fail"} << QString();
    // A refused subscription stops at the result line, with no detail or refresh request.
    QTest::newRow("refused") << "a5" << QByteArray(R"({"code":4})") << 200 << QStringList{"result a5 1 failed"}
                             << QString();
}

void TstApplicationManager::subscribe()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, subReply);
    QFETCH(int, infoStatus);
    QFETCH(QStringList, announced);
    QFETCH(QString, storedName);

    storeTree();
    // a5 is filed in cat1 with a menu name the detail reply does not carry, so the test can check
    // that the field survives.
    CApplicationData former = storedRecord("a5", "cat1", 2, 2);
    former.menuName = QStringLiteral("kept menu");
    QVERIFY(DBAppNumber::saveAppNumber(CApplicationRow::toRow(former)));
    QVERIFY(DBAppNumber::updateAppNumberStatus(QStringLiteral("a5")));
    // storedTreeReply lacks a5, so after this load a5 is not in the in-memory tree.
    loadWithReply(storedTreeReply());
    m_probe->clear();

    CTestHttpServer &server = m_world->server();
    server.setReply(QLatin1String(ApplicationTestWorld::SubPath), Reply::json(subReply));
    // The detail carries the name "Fresh <code>" and bindService true. Its status comes from
    // infoStatus.
    server.setReply(QLatin1String(ApplicationTestWorld::InfoPath),
                    Reply::json(QStringLiteral(R"({"code":0,"data":{"appCode":"%1","name":"Fresh %1",)"
                                               R"("remindVersion":1,"pcUrl":"https://x.example/%1",)"
                                               R"("bindService":"true"}})")
                                    .arg(code)
                                    .toUtf8(),
                                infoStatus));
    // The refresh that follows fails, so what the subscription filed shows.
    server.setReply(QLatin1String(ApplicationTestWorld::MyAppsPath), Reply::json("", 500));
    // The second argument shows up in the result line: 1 here, 0 in unsubscribe.
    m_manager->applicationOperation(code, 1);

    // Waiting for the expected count and then draining the manager's thread ensures no late line
    // slips in before the comparison.
    QTRY_COMPARE(m_probe->lines().size(), announced.size());
    drainManagerThread(m_manager.get());
    QCOMPARE(m_probe->lines(), announced);
    QCOMPARE(server.requests(QLatin1String(ApplicationTestWorld::SubPath)).first().formValue("appCode"), code);
    // Only cases ending in "fail" went on to the detail and refresh requests, so the others end
    // here.
    if (announced.last() != QLatin1String("fail"))
        return;
    QCOMPARE(server.requests(QLatin1String(ApplicationTestWorld::InfoPath)).first().formValue("code"), code);
    // The refresh after subscribing sends the stored version "4", which is unchanged by the
    // subscription.
    QCOMPARE(server.requests(QLatin1String(ApplicationTestWorld::MyAppsPath)).last().formValue("version"),
             QStringLiteral("4"));

    QMap<QString, DBApplicationData> rows;
    for (const DBApplicationData &row : DBAppNumber::getAllAppNumber())
        rows.insert(row.appCode, row);
    CApplicationData filed;
    // An empty storedName means the application must be neither stored nor filed, and the tree
    // must stay as loaded.
    if (storedName.isEmpty()) {
        QVERIFY(!rows.contains(code));
        QVERIFY(!m_manager->getApplication(code, filed));
        QCOMPARE(applicationTreeLines(*m_manager), (QStringList{">root", "root>cat1,cat2", "cat1>a1,a2", "cat2>a3"}));
        return;
    }
    QVERIFY(m_manager->getApplication(code, filed));
    QVERIFY(filed.isAdded);
    // The code returns to cat1 after a1 and a2, the group its stored row names.
    QVERIFY(applicationTreeLines(*m_manager).contains(QStringLiteral("cat1>a1,a2,") + code));
    const DBApplicationData row = rows.value(code);
    QCOMPARE(row.name, storedName);
    QCOMPARE(row.parentId, QStringLiteral("cat1"));
    // The stored menu name survives, because the detail reply carries none.
    QCOMPARE(row.menuName, QStringLiteral("kept menu"));
    QCOMPARE(row.isDelete, 0);
}

void TstApplicationManager::unsubscribe_data()
{
    QTest::addColumn<QString>("code");
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QStringList>("announced");
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("serviceNotices");

    // Only a service-bound application leads to one notice to the user-data manager.
    QTest::newRow("bound to a service account") << "a1" << QByteArray(R"({"code":0})")
                                                << QStringList{"result a1 0 ok", "delete a1"} << "a1 cat1 d1 t0" << 1;
    QTest::newRow("plain application") << "a2" << QByteArray(R"({"code":0})")
                                       << QStringList{"result a2 0 ok", "delete a2"} << "a2 cat1 d1 t0" << 0;
    // A refused unsubscription leaves a1's row at d0 and announces only the failed result.
    QTest::newRow("refused") << "a1" << QByteArray(R"({"code":3})") << QStringList{"result a1 0 failed"}
                             << "a1 cat1 d0 t0" << 0;
}

void TstApplicationManager::unsubscribe()
{
    QFETCH(QString, code);
    QFETCH(QByteArray, reply);
    QFETCH(QStringList, announced);
    QFETCH(QString, row);
    QFETCH(int, serviceNotices);

    storeTree();
    loadWithReply(storedTreeReply());
    m_probe->clear();
    m_world->server().setReply(QLatin1String(ApplicationTestWorld::UnsubPath), Reply::json(reply));

    // An operation value of 0 unsubscribes.
    m_manager->applicationOperation(code, 0);
    QTRY_VERIFY(!m_probe->lines().isEmpty());
    drainManagerThread(m_manager.get());
    // Notices are posted asynchronously, so they are delivered before being counted.
    CBusRecorder::deliverPosted();

    QCOMPARE(m_probe->lines(), announced);
    QCOMPARE(m_world->server().requests(QLatin1String(ApplicationTestWorld::UnsubPath)).first().formValue("appCode"),
             code);
    QVERIFY(storedApplicationRows().contains(row));
    // The user-data manager hears of a service account the user left.
    const QVector<RecordedEvent> notices = CBusRecorder::events(4630);
    QCOMPARE(notices.size(), serviceNotices);
    for (const RecordedEvent &notice : notices) {
        QCOMPARE(notice.receiver, BusGuids::userData);
        QVERIFY(notice.async);
        QCOMPARE(notice.payload, CEventPayload::write(code, QString()));
    }
}

ORVANE_TEST_MAIN(TstApplicationManager)
#include "tst_applicationmanager.moc"
