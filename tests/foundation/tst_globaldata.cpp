/*
 * Checks CGlobalData, the object that caches session records and hands out copies of them,
 * together with the records it stores and the settings and passport objects it forwards to. Each
 * test builds its own CGlobalData on the stack. The tests expect lookups to skip empty ids and
 * fill default records for ids that are not cached, update calls to merge, and set calls to
 * replace. The threaded tests run every job on its own simultaneous thread through
 * runConcurrently, and semaphores keep each thread alive until the checks that depend on distinct
 * thread ids are done.
 */
#include "CGlobalData.h"
#include "CPassportLoginServer.h"
#include "CServerSettings.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "ProxyConfig.h"

#include <QDir>
#include <QNetworkCookie>
#include <QNetworkInterface>
#include <QSemaphore>
#include <QSqlDatabase>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <functional>
#include <memory>
#include <vector>

namespace {

// "key=value" texts to a feature map; a text without "=" is a key with value "0",
// so the tests show that switches never look at the value.
QMap<QString, QString> featureMap(const QStringList &entries)
{
    QMap<QString, QString> map;
    for (const QString &entry : entries) {
        // Only the first = splits the text: "=1" gives an empty key with the value 1.
        const int equals = entry.indexOf(QLatin1Char('='));
        if (equals < 0)
            map.insert(entry, QStringLiteral("0"));
        else
            map.insert(entry.left(equals), entry.mid(equals + 1));
    }
    return map;
}

// The default of 1500 equals MucData's own default, so rooms built without a limit match default
// records.
MucData muc(const QString &roomJid, int maxUsers = 1500)
{
    MucData data;
    data.roomJid = roomJid;
    data.maxUsers = maxUsers;
    return data;
}

PresenceData presence(const QString &userId)
{
    PresenceData data;
    data.userId = userId;
    return data;
}

// Runs every job on its own thread, all of them alive at the same time, and
// waits for them; thread ids are therefore distinct while the jobs run.
void runConcurrently(const QList<std::function<void()>> &jobs)
{
    std::vector<std::unique_ptr<QThread>> threads;
    // All threads are created and then all started before any is waited on, so the jobs overlap in
    // time.
    for (const auto &job : jobs)
        threads.emplace_back(QThread::create(job));
    for (auto &thread : threads)
        thread->start();
    // Waits up to 60 seconds for each thread; a thread that has not finished by then fails the
    // check.
    for (auto &thread : threads)
        QVERIFY(thread->wait(60000));
}

} // namespace

class TstGlobalData : public QObject
{
    Q_OBJECT

private slots:
    void publishedInstance();

    void featureSwitches_data();
    void featureSwitches();
    void featureValues_data();
    void featureValues();

    void serverSettingsDefaults();
    void serverSettingsForwarding();

    void authCookie_data();
    void authCookie();
    void authCookieWithoutPassport();

    void passportKeepsValuesOnEmptySetter();

    void lookupsSkipEmptyIdsAndFillDefaults();
    void mergesKeepOtherEntries();
    void settersReplaceWholeCache();
    void clearMucFlags();
    void headImageJidsKeepDuplicates();

    void createdTables();
    void threadDatabaseFallsBackToLocal();
    void removeDatabaseConnection();
    void takeThreadDatabaseLeavesConnectionOpen();

    void macAddressOnlyFromThisMachine();
    void grayTextsEmptyNotNull();

    void concurrentWritersAndReader();

    void skinCopiesEveryMember();
    void skinPackName();
    void bubbleStyle_data();
    void bubbleStyle();
    void recordDefaultsSurviveCopy();

private:
    // Supplies the folders for the SQLite files through makeFolder.
    CTestEnvironment m_env;
};

void TstGlobalData::publishedInstance()
{
    // Expects that nothing has been published yet; slots run in declaration order, and this slot
    // is the first.
    QCOMPARE(CGlobalData::instance(), nullptr);
    {
        CGlobalData data;
        CGlobalData::setInstance(&data);
        QCOMPARE(CGlobalData::instance(), &data);
    }
    // A destroyed object is never handed out.
    QCOMPARE(CGlobalData::instance(), nullptr);

    CGlobalData published;
    CGlobalData::setInstance(&published);
    {
        // Destroying an object that is not the published one must leave the published pointer in
        // place.
        CGlobalData other;
    }
    QCOMPARE(CGlobalData::instance(), &published);
    // Unpublishes before published goes out of scope.
    CGlobalData::setInstance(nullptr);
}

void TstGlobalData::featureSwitches_data()
{
    QTest::addColumn<bool>("storeList");
    QTest::addColumn<QStringList>("features");
    QTest::addColumn<int>("code");
    QTest::addColumn<bool>("enabled");

    const QStringList none;
    // With no list stored, every code counts as enabled, including an unknown one such as 99.
    QTest::newRow("7 before any list") << false << none << 7 << true;
    QTest::newRow("1 before any list") << false << none << 1 << true;
    QTest::newRow("3 before any list") << false << none << 3 << true;
    QTest::newRow("unknown before any list") << false << none << 99 << true;
    // Once a list is stored, even an empty one, a switch is on only if its name is a key: 7 needs
    // VOIP, 0 needs WEIBO_TOPIC and 15 needs FACE_ID. The value is never read.
    QTest::newRow("7 with an empty list") << true << none << 7 << false;
    QTest::newRow("7 without VOIP") << true << QStringList{"PAN", "IAPP"} << 7 << false;
    QTest::newRow("7 with VOIP valued 0") << true << QStringList{"VOIP"} << 7 << true;
    QTest::newRow("7 with VOIP valued 1") << true << QStringList{"VOIP=1"} << 7 << true;
    QTest::newRow("0 WEIBO_TOPIC") << true << QStringList{"WEIBO_TOPIC"} << 0 << true;
    QTest::newRow("15 FACE_ID") << true << QStringList{"FACE_ID"} << 15 << true;
    // Codes 1 and 3 are the value codes used in featureValues, so as switches they read off once a
    // list exists, even when the list holds their keys.
    QTest::newRow("1 after a list") << true << QStringList{"MUC_FILE_SIZE=5", "VOIP"} << 1 << false;
    QTest::newRow("3 after a list") << true << QStringList{"PAN_SIZE=50", "PAN"} << 3 << false;
    // An empty key never matches a code. 16 lies past the last code, 15, and a negative code is
    // rejected as well.
    QTest::newRow("1 with an empty key") << true << QStringList{"=1"} << 1 << false;
    QTest::newRow("16 outside the table") << true << QStringList{"FACE_ID", "=1"} << 16 << false;
    QTest::newRow("negative code") << true << QStringList{"WEIBO_TOPIC", "=1"} << -1 << false;
    QTest::newRow("names are case-sensitive") << true << QStringList{"voip"} << 7 << false;
}

void TstGlobalData::featureSwitches()
{
    QFETCH(bool, storeList);
    QFETCH(QStringList, features);
    QFETCH(int, code);
    QFETCH(bool, enabled);

    CGlobalData data;
    if (storeList)
        data.setFeatureList(featureMap(features));
    QCOMPARE(data.isFeatureEnabled(code), enabled);
}

void TstGlobalData::featureValues_data()
{
    QTest::addColumn<bool>("storeList");
    QTest::addColumn<QStringList>("features");
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("value");

    const QStringList none;
    // Without a list, or with a list lacking the key, codes 1 and 3 fall back to their defaults of
    // 2 and 20.
    QTest::newRow("1 default") << false << none << 1 << "2";
    QTest::newRow("3 default") << false << none << 3 << "20";
    QTest::newRow("3 default after a list without PAN_SIZE") << true << QStringList{"PAN"} << 3 << "20";
    QTest::newRow("3 stored") << true << QStringList{"PAN_SIZE=50"} << 3 << "50";
    QTest::newRow("1 stored") << true << QStringList{"MUC_FILE_SIZE=10"} << 1 << "10";
    // A stored empty value is returned as empty and is not replaced by the default.
    QTest::newRow("1 stored empty") << true << QStringList{"MUC_FILE_SIZE="} << 1 << "";
    // A switch code has no value even when its key holds one, and an unknown code gives an empty
    // string.
    QTest::newRow("7 has no value") << true << QStringList{"VOIP=1"} << 7 << "";
    QTest::newRow("unknown code ignores an empty key") << true << QStringList{"=9"} << 0 << "";
}

void TstGlobalData::featureValues()
{
    QFETCH(bool, storeList);
    QFETCH(QStringList, features);
    QFETCH(int, code);
    QFETCH(QString, value);

    CGlobalData data;
    if (storeList)
        data.setFeatureList(featureMap(features));
    QCOMPARE(data.getFeatureValue(code), value);
}

void TstGlobalData::serverSettingsDefaults()
{
    const CServerSettings settings;
    // A default-built settings object starts with the first flag on, both sizes at 0, the second
    // flag off and no parent.
    QCOMPARE(settings.getFirstFlag(), true);
    QCOMPARE(settings.getFileTransferMaxSize(), qint64(0));
    QCOMPARE(settings.getMucMaxMembers(), qint64(0));
    QCOMPARE(settings.getSecondFlag(), false);
    QCOMPARE(settings.parent(), nullptr);
}

void TstGlobalData::serverSettingsForwarding()
{
    CGlobalData data;
    // Without server settings nothing is stored and nothing is announced.
    data.setServerFlag(true);
    data.setFileTransferMaxSize(100);
    data.setMucMaxMembers(200);
    data.setServerFlag2(true);
    // The earlier set calls had nothing to write into, so every getter still returns its fallback.
    QCOMPARE(data.getServerFlag(), false);
    QCOMPARE(data.getFileTransferMaxSize(), qint64(0));
    QCOMPARE(data.getMucMaxMembers(), qint64(0));
    QCOMPARE(data.getServerFlag2(), false);

    CServerSettings settings;
    data.setServerSettings(&settings);
    QCOMPARE(data.getServerSettings(), &settings);
    // Once settings are attached, the getters read from them: the first flag is now true, which is
    // the CServerSettings default and not the effect of the earlier set call.
    QCOMPARE(data.getServerFlag(), true);
    QCOMPARE(data.getServerFlag2(), false);

    // 5,000,000,000 does not fit in 32 bits, so both sizes must travel as qint64 into the settings
    // object and back out through CGlobalData.
    const qint64 beyond32Bits = Q_INT64_C(5000000000);
    data.setServerFlag(false);
    data.setFileTransferMaxSize(beyond32Bits);
    data.setMucMaxMembers(beyond32Bits + 1);
    data.setServerFlag2(true);
    // Each setter writes into the attached object, and the result is visible through that object's
    // own getters as well as through CGlobalData's.
    QCOMPARE(settings.getFirstFlag(), false);
    QCOMPARE(settings.getFileTransferMaxSize(), beyond32Bits);
    QCOMPARE(settings.getMucMaxMembers(), beyond32Bits + 1);
    QCOMPARE(settings.getSecondFlag(), true);
    QCOMPARE(data.getFileTransferMaxSize(), beyond32Bits);
    QCOMPARE(data.getMucMaxMembers(), beyond32Bits + 1);
    QCOMPARE(data.getServerFlag2(), true);
}

void TstGlobalData::authCookie_data()
{
    QTest::addColumn<QByteArray>("authorizationName");
    // All three spellings must be stripped, so the header name is matched without regard to case.
    QTest::newRow("canonical") << QByteArray("Authorization");
    QTest::newRow("lower case") << QByteArray("authorization");
    QTest::newRow("upper case") << QByteArray("AUTHORIZATION");
}

void TstGlobalData::authCookie()
{
    QFETCH(QByteArray, authorizationName);

    CPassportLoginServer passport;
    passport.setImAuthId(QStringLiteral("auth-123"));
    passport.setIMTGC(QStringLiteral("tgc-secret"));
    passport.setImIdsRMe(QStringLiteral("rem-secret"));
    CGlobalData data;
    data.setPassportLoginServer(&passport);

    const QUrl url(QStringLiteral("https://im.example.invalid/center/api.do?x=1"));
    QNetworkRequest request(url);
    request.setRawHeader(authorizationName, "Bearer token");
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    request.setRawHeader("Cookie", "JSESSIONID=abc; other=1");
    request.setRawHeader("X-Client", "desktop");
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setPriority(QNetworkRequest::HighPriority);

    // The result is a new request built from the URL and raw headers of the given one.
    // Authorization is dropped, other headers are kept, and the Cookie header is replaced with a
    // single imAuthId cookie carrying the passport's auth id.
    const QNetworkRequest decorated = data.addAuthCookie(request);

    QCOMPARE(decorated.url(), url);
    // Every raw header name is compared case-insensitively, so no spelling of Authorization may
    // remain.
    for (const QByteArray &name : decorated.rawHeaderList())
        QVERIFY2(name.compare("Authorization", Qt::CaseInsensitive) != 0, name.constData());
    QCOMPARE(decorated.header(QNetworkRequest::ContentTypeHeader).toString(),
             QStringLiteral("application/x-www-form-urlencoded"));
    QCOMPARE(decorated.rawHeader("X-Client"), QByteArray("desktop"));
    // The original JSESSIONID and other cookies are not merged in; only imAuthId remains.
    QCOMPARE(decorated.rawHeader("Cookie"), QByteArray("imAuthId=auth-123"));
    const auto cookies = decorated.header(QNetworkRequest::CookieHeader).value<QList<QNetworkCookie>>();
    QCOMPARE(cookies.size(), 1);
    QCOMPARE(cookies.first().name(), QByteArray("imAuthId"));
    QCOMPARE(cookies.first().value(), QByteArray("auth-123"));
    // Only the URL and the headers travel.
    QVERIFY(!decorated.attribute(QNetworkRequest::RedirectPolicyAttribute).isValid());
    // Priority is back to the default of Normal, because only the URL and the headers are carried
    // over.
    QCOMPARE(decorated.priority(), QNetworkRequest::NormalPriority);
    // The caller's request is left as it was.
    QCOMPARE(request.rawHeader(authorizationName), QByteArray("Bearer token"));
    QCOMPARE(request.rawHeader("Cookie"), QByteArray("JSESSIONID=abc; other=1"));
}

void TstGlobalData::authCookieWithoutPassport()
{
    CGlobalData data;
    QNetworkRequest request(QUrl(QStringLiteral("https://im.example.invalid/a")));
    request.setRawHeader("Authorization", "Basic x");

    const QNetworkRequest decorated = data.addAuthCookie(request);
    // Without a passport the cookie is still added, with an empty value, and Authorization is
    // still stripped.
    QCOMPARE(decorated.rawHeader("Cookie"), QByteArray("imAuthId="));
    QVERIFY(!decorated.hasRawHeader("Authorization"));

    CPassportLoginServer passport;
    data.setPassportLoginServer(&passport);
    // A passport whose auth id was never set produces the same empty cookie.
    QCOMPARE(data.addAuthCookie(request).rawHeader("Cookie"), QByteArray("imAuthId="));
}

void TstGlobalData::passportKeepsValuesOnEmptySetter()
{
    CPassportLoginServer passport;
    QVERIFY(passport.getImAuthId().isEmpty());
    QVERIFY(passport.getIMTGC().isEmpty());
    QVERIFY(passport.getImIdsRMe().isEmpty());

    passport.setImAuthId(QStringLiteral("a1"));
    passport.setIMTGC(QStringLiteral("t1"));
    passport.setImIdsRMe(QStringLiteral("r1"));
    // The setters ignore null and empty strings alike, so a stored value can be replaced but never
    // cleared through them.
    passport.setImAuthId(QString());
    passport.setIMTGC(QStringLiteral(""));
    passport.setImIdsRMe(QString());
    QCOMPARE(passport.getImAuthId(), QStringLiteral("a1"));
    QCOMPARE(passport.getIMTGC(), QStringLiteral("t1"));
    QCOMPARE(passport.getImIdsRMe(), QStringLiteral("r1"));

    passport.setImAuthId(QStringLiteral("a2"));
    QCOMPARE(passport.getImAuthId(), QStringLiteral("a2"));
    QCOMPARE(passport.getIMTGC(), QStringLiteral("t1"));
}

void TstGlobalData::lookupsSkipEmptyIdsAndFillDefaults()
{
    CGlobalData data;
    FriendData alice;
    alice.jid = QStringLiteral("alice");
    data.setFriendMap({{QStringLiteral("alice"), alice}});
    data.updateMucs({{QStringLiteral("room1"), muc(QStringLiteral("room1"), 2000)}});
    CServiceNumData news;
    news.iServiceCode = QStringLiteral("svc1");
    data.updateServices({{QStringLiteral("svc1"), news}});
    data.setPresenceMap({{QStringLiteral("bob"), presence(QStringLiteral("bob"))}});

    // The ids mix a null string, a cached id, an empty string and an unknown id. Both empty forms
    // are skipped, and the unknown id gets a default record under its own key.
    const QStringList ids{QString(), QStringLiteral("alice"), QStringLiteral(""), QStringLiteral("nobody")};

    const auto friends = data.getFriends(ids);
    QCOMPARE(friends.keys(), (QStringList{"alice", "nobody"}));
    QCOMPARE(friends.value(QStringLiteral("alice")).jid, QStringLiteral("alice"));
    QVERIFY(friends.value(QStringLiteral("nobody")).jid.isEmpty());

    // An uncached room appears in the result, while the null id is left out.
    const auto mucs = data.getMucs({QString(), QStringLiteral("room9")});
    QCOMPARE(mucs.keys(), QStringList{"room9"});
    // An uncached group is a default record: no room jid, the usual limit.
    QVERIFY(mucs.first().roomJid.isEmpty());
    QCOMPARE(mucs.first().maxUsers, 1500);
    QCOMPARE(data.getMucs({QStringLiteral("room1")}).first().maxUsers, 2000);
    QCOMPARE(data.getMuc(QStringLiteral("room1")).maxUsers, 2000);
    QVERIFY(data.getMuc(QStringLiteral("room9")).roomJid.isEmpty());
    // Filling in a default for room9 did not add it to the cache.
    QVERIFY(!data.getMucMap().contains(QStringLiteral("room9")));

    const auto services = data.getServices({QStringLiteral("svc1"), QString(), QStringLiteral("svc2")});
    QCOMPARE(services.keys(), (QStringList{"svc1", "svc2"}));
    QCOMPARE(services.value(QStringLiteral("svc1")).iServiceCode, QStringLiteral("svc1"));
    QVERIFY(services.value(QStringLiteral("svc2")).iServiceCode.isEmpty());

    // A missing presence still names its user.
    const auto presences = data.getPresences({QStringLiteral("bob"), QString(), QStringLiteral("carol")});
    QCOMPARE(presences.keys(), (QStringList{"bob", "carol"}));
    QCOMPARE(presences.value(QStringLiteral("carol")).userId, QStringLiteral("carol"));
    QCOMPARE(data.getPresence(QStringLiteral("dave")).userId, QStringLiteral("dave"));
    QCOMPARE(data.getPresence(QStringLiteral("bob")).userId, QStringLiteral("bob"));
}

void TstGlobalData::mergesKeepOtherEntries()
{
    CGlobalData data;
    data.updateMucs({{QStringLiteral("room1"), muc(QStringLiteral("room1"), 100)},
                     {QStringLiteral("room2"), muc(QStringLiteral("room2"), 200)}});
    // updateMucs merges the new entries. room1 stays, room2 is overwritten with 250 and room3 is
    // added. The entry with an empty key is dropped even though its record names a room.
    data.updateMucs({{QStringLiteral("room2"), muc(QStringLiteral("room2"), 250)},
                     {QStringLiteral("room3"), muc(QStringLiteral("room3"), 300)},
                     {QString(), muc(QStringLiteral("nameless"), 1)}});
    const auto mucs = data.getMucMap();
    QCOMPARE(mucs.keys(), (QStringList{"room1", "room2", "room3"}));
    QCOMPARE(mucs.value(QStringLiteral("room1")).maxUsers, 100);
    QCOMPARE(mucs.value(QStringLiteral("room2")).maxUsers, 250);
    QCOMPARE(mucs.value(QStringLiteral("room3")).maxUsers, 300);

    CServiceNumData first;
    first.iServiceCode = QStringLiteral("a");
    CServiceNumData second;
    second.iServiceCode = QStringLiteral("b");
    data.updateServices({{QStringLiteral("a"), first}});
    // Services merge the same way: b is added next to a, and the entry with an empty key is
    // skipped.
    data.updateServices({{QStringLiteral("b"), second}, {QString(), first}});
    QCOMPARE(data.getServiceMap().keys(), (QStringList{"a", "b"}));
}

void TstGlobalData::settersReplaceWholeCache()
{
    CGlobalData data;
    FriendData one;
    one.jid = QStringLiteral("one");
    FriendData two;
    two.jid = QStringLiteral("two");
    data.setFriendMap({{QStringLiteral("one"), one}});
    // setFriendMap replaces the whole cache instead of merging, so one is gone after the second
    // call.
    data.setFriendMap({{QStringLiteral("two"), two}});
    QCOMPARE(data.getFriendMap().keys(), QStringList{"two"});

    data.setPresenceMap({{QStringLiteral("a"), presence(QStringLiteral("a"))}});
    data.setPresenceMap({{QStringLiteral("b"), presence(QStringLiteral("b"))}});
    QCOMPARE(data.getPresences({QStringLiteral("a"), QStringLiteral("b")}).value(QStringLiteral("b")).userId,
             QStringLiteral("b"));
    data.clearPresences();
    // After clearing, a presence is a default one again, still carrying the id.
    QCOMPARE(data.getPresence(QStringLiteral("b")).userId, QStringLiteral("b"));

    LoginUserData me;
    me.jid = QStringLiteral("me");
    data.setMyData(me);
    QCOMPARE(data.getMyData().jid, QStringLiteral("me"));
}

void TstGlobalData::clearMucFlags()
{
    CGlobalData data;
    MucData room = muc(QStringLiteral("room1"), 700);
    room.ownerFlag = true;
    data.updateMucs({{QStringLiteral("room1"), room}});

    // Clears ownerFlag and noticeFlag2, but leaves noticeFlag, maxUsers and the other fields as
    // they were.
    data.clearMucFlags(QStringLiteral("room1"));
    const MucData cleared = data.getMuc(QStringLiteral("room1"));
    QCOMPARE(cleared.ownerFlag, false);
    QCOMPARE(cleared.noticeFlag2, false);
    QCOMPARE(cleared.noticeFlag, true);
    QCOMPARE(cleared.maxUsers, 700);

    // Clearing the flags of an uncached room does not add that room.
    data.clearMucFlags(QStringLiteral("room2"));
    QCOMPARE(data.getMucMap().keys(), QStringList{"room1"});
}

void TstGlobalData::headImageJidsKeepDuplicates()
{
    CGlobalData data;
    // Jids are appended to a list, so order and repeats are kept.
    data.addHeadImageJid(QStringLiteral("a"));
    data.addHeadImageJid(QStringLiteral("a"));
    data.addHeadImageJid(QStringLiteral("b"));
    QCOMPARE(data.getHeadImageJids(), (QStringList{"a", "a", "b"}));
}

void TstGlobalData::createdTables()
{
    CGlobalData data;
    QVERIFY(!data.isTableCreated(QStringLiteral("msgrecord")));
    // Table names are compared exactly. A repeated add changes nothing, case matters (MsgRecord is
    // not MSGRECORD), and the quotes are part of the name.
    data.addCreatedTable(QStringLiteral("msgrecord"));
    data.addCreatedTable(QStringLiteral("msgrecord"));
    data.addCreatedTable(QStringLiteral("MsgRecord"));
    data.addCreatedTable(QStringLiteral("\"msgrecord-1\""));
    QVERIFY(data.isTableCreated(QStringLiteral("msgrecord")));
    QVERIFY(data.isTableCreated(QStringLiteral("MsgRecord")));
    QVERIFY(!data.isTableCreated(QStringLiteral("MSGRECORD")));
    QVERIFY(data.isTableCreated(QStringLiteral("\"msgrecord-1\"")));
    QVERIFY(!data.isTableCreated(QStringLiteral("msgrecord-1")));

    // The agent database keeps a list of its own.
    QVERIFY(!data.isAgentTableCreated(QStringLiteral("msgrecord")));
    data.addCreatedAgentTable(QStringLiteral("cs_agentInfo"));
    data.addCreatedAgentTable(QStringLiteral("cs_agentInfo"));
    QVERIFY(data.isAgentTableCreated(QStringLiteral("cs_agentInfo")));
    // A table added to the agent list is not seen by the main list, and the check above shows the
    // reverse as well.
    QVERIFY(!data.isTableCreated(QStringLiteral("cs_agentInfo")));
}

void TstGlobalData::threadDatabaseFallsBackToLocal()
{
    CGlobalData data;
    // With neither a thread entry nor a local database, the lookup returns null.
    QCOMPARE(data.getThreadDatabase(), nullptr);

    QSqlDatabase local;
    QSqlDatabase mine;
    QSqlDatabase replacement;
    data.setLocalDatabase(&local);
    // A thread without an entry of its own gets the local database.
    QCOMPARE(data.getThreadDatabase(), &local);

    data.addThreadDatabase(&mine);
    QCOMPARE(data.getThreadDatabase(), &mine);
    // Entries are keyed by the calling thread, so a second add from the same thread replaces the
    // first and the map keeps one entry.
    data.addThreadDatabase(&replacement);
    QCOMPARE(data.getThreadDatabase(), &replacement);
    QCOMPARE(data.getThreadDatabases().size(), 1);

    // Another thread without a connection of its own gets the main connection.
    QSqlDatabase *seenByWorker = nullptr;
    // The worker thread has no entry of its own, so it sees the local database set above.
    runConcurrently({[&] { seenByWorker = data.getThreadDatabase(); }});
    QCOMPARE(seenByWorker, &local);
}

void TstGlobalData::removeDatabaseConnection()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        QSKIP("The SQLite driver is not installed");

    const QString folder = m_env.makeFolder(QStringLiteral("databases"));
    // Each connection gets its own file in the test folder, named after the connection.
    auto openConnection = [&folder](const QString &name) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(QDir(folder).filePath(name + QStringLiteral(".db")));
        return db;
    };

    // Two threads register copies of the same named connection, a third one
    // another connection, and a fourth a null pointer.
    QSqlDatabase shared = openConnection(QStringLiteral("sharedConnection"));
    QVERIFY(shared.open());
    // A second handle to the same named connection, taken without opening it again. Two distinct
    // QSqlDatabase objects then share one connection name.
    QSqlDatabase sharedCopy = QSqlDatabase::database(QStringLiteral("sharedConnection"), false);
    QSqlDatabase other = openConnection(QStringLiteral("otherConnection"));
    QVERIFY(other.open());

    CGlobalData data;
    QSemaphore registered;
    QSemaphore release;
    // The null pointer checks that a null entry is still stored and counted.
    QList<QSqlDatabase *> pointers{&shared, &sharedCopy, &other, nullptr};
    QList<std::function<void()>> jobs;
    for (QSqlDatabase *pointer : pointers) {
        // Each job registers from its own thread and then blocks on release, so all four threads
        // are alive together and have distinct ids. A thread id can be reused once its thread has
        // ended.
        jobs << [&, pointer] {
            data.addThreadDatabase(pointer);
            registered.release();
            release.acquire();
        };
    }
    // This coordinator waits for all four registrations and then lets every job exit.
    jobs << [&] {
        registered.acquire(pointers.size());
        release.release(pointers.size());
    };
    runConcurrently(jobs);

    const CGlobalData::ThreadDatabases before = data.getThreadDatabases();
    QCOMPARE(before.size(), 4);
    Qt::HANDLE firstSharedThread = nullptr;
    Qt::HANDLE secondSharedThread = nullptr;
    // Finds the two threads holding sharedConnection handles. Map order decides which of them is
    // first, and the null entry is skipped.
    for (auto it = before.cbegin(); it != before.cend(); ++it) {
        if (it.value() && it.value()->connectionName() == QLatin1String("sharedConnection")) {
            if (!firstSharedThread)
                firstSharedThread = it.key();
            else
                secondSharedThread = it.key();
        }
    }
    QVERIFY(firstSharedThread && secondSharedThread);

    // An unknown name leaves every entry as it was.
    data.removeDatabaseConnection(QStringLiteral("noSuchConnection"));
    QCOMPARE(data.getThreadDatabases(), before);

    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("sharedConnection.*still in use")));
    // Only the first matching entry in map order is unregistered; the second handle with the same
    // name stays. The connection is closed and removed from QSqlDatabase's list while both handles
    // still exist, which is why Qt's still-in-use warning is expected.
    data.removeDatabaseConnection(QStringLiteral("sharedConnection"));

    const CGlobalData::ThreadDatabases after = data.getThreadDatabases();
    QCOMPARE(after.size(), 3);
    QVERIFY(!after.contains(firstSharedThread));
    QVERIFY(after.contains(secondSharedThread));
    QVERIFY(!QSqlDatabase::contains(QStringLiteral("sharedConnection")));
    QVERIFY(!shared.isOpen());
    QVERIFY(other.isOpen());
    QVERIFY(QSqlDatabase::contains(QStringLiteral("otherConnection")));

    // Closes the connection, drops the last handle and then removes the name; removeDatabase
    // expects no handle to remain.
    other.close();
    other = QSqlDatabase();
    QSqlDatabase::removeDatabase(QStringLiteral("otherConnection"));
}

// Taking an entry only unregisters it: the owner still has to close and
// remove its connection, after releasing its own handle.
void TstGlobalData::takeThreadDatabaseLeavesConnectionOpen()
{
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE")))
        QSKIP("The SQLite driver is not installed");

    const QString name = QStringLiteral("takenConnection");
    QSqlDatabase connection = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
    connection.setDatabaseName(QDir(m_env.makeFolder(QStringLiteral("taken"))).filePath(QStringLiteral("t.db")));
    QVERIFY(connection.open());

    CGlobalData data;
    QSqlDatabase local;
    data.setLocalDatabase(&local);
    data.addThreadDatabase(&connection);

    // An unknown name returns null and leaves the entry registered.
    QCOMPARE(data.takeThreadDatabase(QStringLiteral("noSuchConnection")), nullptr);
    QCOMPARE(data.getThreadDatabase(), &connection);

    // Taking the entry returns the pointer and unregisters it, so this thread falls back to the
    // local database. The connection itself stays open and known to QSqlDatabase.
    QCOMPARE(data.takeThreadDatabase(name), &connection);
    QVERIFY(data.getThreadDatabases().isEmpty());
    QCOMPARE(data.getThreadDatabase(), &local);
    QVERIFY(connection.isOpen());
    QVERIFY(QSqlDatabase::contains(name));

    connection.close();
    connection = QSqlDatabase();
    QSqlDatabase::removeDatabase(name);
}

void TstGlobalData::macAddressOnlyFromThisMachine()
{
    const QString foreign = QStringLiteral("0A:1B:2C:3D:4E:5F");
    QString local;
    // Keeps the first non-empty hardware address as the local one, and skips the test if the
    // made-up foreign address happens to belong to this machine.
    for (const QNetworkInterface &networkInterface : QNetworkInterface::allInterfaces()) {
        const QString address = networkInterface.hardwareAddress();
        if (address == foreign)
            QSKIP("This machine owns the address used as a foreign one");
        if (local.isEmpty())
            local = address;
    }

    CGlobalData data;
    data.setMacAddress(foreign);
    // An address that no interface of this machine reports is refused.
    QVERIFY(data.getMacAddress().isEmpty());
    if (local.isEmpty())
        QSKIP("This machine reports no hardware address");

    data.setMacAddress(local);
    QCOMPARE(data.getMacAddress(), local);
    data.setMacAddress(foreign);
    // Neither a foreign address nor an empty one replaces a valid address that was stored earlier.
    data.setMacAddress(QString());
    QCOMPARE(data.getMacAddress(), local);
}

void TstGlobalData::grayTextsEmptyNotNull()
{
    CGlobalData data;
    const QList<QString> texts{data.getGrayVersion(), data.getGrayDownloadUrl(), data.getGrayImName(),
                               data.getGrayChangeLog(), data.getGrayUrl()};
    for (const QString &text : texts) {
        QVERIFY(text.isEmpty());
        // Before any setter is called the getters return strings that are empty but not null, so
        // isNull and isEmpty give different answers.
        QVERIFY(!text.isNull());
    }
    data.setGrayVersion(QStringLiteral("5.2.1"));
    data.setGrayDownloadUrl(QStringLiteral("https://dl.example.invalid/a.exe"));
    data.setGrayImName(QStringLiteral("OrvaneIM"));
    data.setGrayChangeLog(QStringLiteral("fixes"));
    data.setGrayUrl(QStringLiteral("https://example.invalid/a.exe"));
    QCOMPARE(data.getGrayVersion(), QStringLiteral("5.2.1"));
    QCOMPARE(data.getGrayDownloadUrl(), QStringLiteral("https://dl.example.invalid/a.exe"));
    QCOMPARE(data.getGrayImName(), QStringLiteral("OrvaneIM"));
    QCOMPARE(data.getGrayChangeLog(), QStringLiteral("fixes"));
    QCOMPARE(data.getGrayUrl(), QStringLiteral("https://example.invalid/a.exe"));
}

void TstGlobalData::concurrentWritersAndReader()
{
    // Loader and database threads fill the object while the GUI thread and
    // plug-ins read it: every read must see one writer's whole value.
    const int writerCount = 4;
    const int rounds = 400;
    const int tableCount = 50;
    CGlobalData data;
    std::atomic<int> writersDone{0};
    std::atomic<int> torn{0};
    QSemaphore allRegistered;
    QSemaphore mayExit;
    // One QSqlDatabase per writer, so each thread registers a distinct pointer.
    std::vector<QSqlDatabase> connections(writerCount);

    QList<std::function<void()>> jobs;
    for (int writer = 0; writer < writerCount; ++writer) {
        jobs << [&, writer] {
            const QString tag = QString::number(writer);
            SysUIData skin;
            skin.packId = tag;
            ChatBubbleData bubble;
            bubble.packId = tag;
            EmoticonItem item;
            item.shortcut = tag;
            for (int round = 0; round < rounds; ++round) {
                // Every list a writer stores has a fixed size and a single packId. A reader that
                // sees a list of the wrong size, or one with mixed ids, has read parts of two
                // writes and counts it as torn.
                data.setThemeList(QList<SysUIData>() << skin << skin << skin);
                data.setBubbleList(QList<ChatBubbleData>() << bubble << bubble);
                data.setSysUIData(skin);
                data.setEmoticonGroups({{tag, QList<EmoticonItem>() << item << item}});
                data.setEmoticonCodeMap({{tag, tag}, {tag + QLatin1Char('x'), tag}});
                data.setEmoticonExplainMap({{tag, tag}});
                data.setEmojiTable({{writer, tag}});
                data.setEmojiCodeTable({{tag, writer}});
                data.setPresenceMap({{tag, presence(tag)}});
                // round % 10 gives each writer ten room ids, its tag plus 0 to 9, so four writers
                // leave 40 rooms.
                data.updateMucs({{tag + QString::number(round % 10), muc(tag)}});
                // Names cycle through 50 values, so over 400 rounds every writer adds every name,
                // many times over.
                data.addCreatedTable(QStringLiteral("table%1").arg(round % tableCount));
                data.addCreatedAgentTable(QStringLiteral("agent%1").arg(round % tableCount));
                // The same pointer is added from the same thread each round, which keeps one entry
                // per writer thread.
                data.addThreadDatabase(&connections[writer]);
                data.addHeadImageJid(tag);
                data.setFeatureList({{QStringLiteral("VOIP"), tag}});
            }
            // The writer then waits on mayExit, so its thread id stays distinct until the
            // coordinator has counted the entries.
            ++writersDone;
            allRegistered.release();
            mayExit.acquire();
        };
    }
    jobs << [&] {
        // Reads until every writer has finished its rounds. The getters whose results are
        // discarded are called only to run alongside the writers.
        while (writersDone.load() < writerCount) {
            const auto themes = data.getThemeList();
            for (const SysUIData &theme : themes) {
                if (themes.size() != 3 || theme.packId != themes.first().packId)
                    ++torn;
            }
            const auto bubbles = data.getBubbleList();
            if (!bubbles.isEmpty() && (bubbles.size() != 2 || bubbles.first().packId != bubbles.last().packId))
                ++torn;
            const auto codes = data.getEmoticonCodeMap();
            // Both code-map entries of one write map to the same tag, so a map of two entries
            // whose values differ mixes two writes.
            if (!codes.isEmpty() && (codes.size() != 2 || codes.first() != codes.last()))
                ++torn;
            const auto groups = data.getEmoticonGroups();
            if (!groups.isEmpty() && groups.first().size() != 2)
                ++torn;
            data.getEmojiTable();
            data.getEmojiCodeTable();
            data.getEmoticonExplainMap();
            data.getSysUIData();
            data.getPresences({QStringLiteral("0"), QStringLiteral("1")});
            data.getMucs({QStringLiteral("00"), QStringLiteral("19")});
            data.isTableCreated(QStringLiteral("table3"));
            data.getThreadDatabase();
            data.getThreadDatabases();
            data.getHeadImageJids();
            data.isFeatureEnabled(7);
        }
    };
    jobs << [&] {
        allRegistered.acquire(writerCount);
        // Every writer is still alive here, so each has its own thread id.
        if (data.getThreadDatabases().size() != writerCount)
            ++torn;
        mayExit.release(writerCount);
    };
    runConcurrently(jobs);

    QCOMPARE(torn.load(), 0);
    for (int i = 0; i < tableCount; ++i) {
        QVERIFY(data.isTableCreated(QStringLiteral("table%1").arg(i)));
        QVERIFY(data.isAgentTableCreated(QStringLiteral("agent%1").arg(i)));
    }
    // Duplicates are kept, so 4 × 400 = 1600 entries.
    QCOMPARE(data.getHeadImageJids().size(), writerCount * rounds);
    // 4 writers × 10 room ids = 40 rooms.
    QCOMPARE(data.getMucMap().size(), writerCount * 10);
    // Whichever writer stored the feature list last, VOIP is in it, so code 7 is on.
    QVERIFY(data.isFeatureEnabled(7));
}

void TstGlobalData::skinCopiesEveryMember()
{
    SysUIData source;
    source.reservedFlag = true;
    source.isPackTheme = true;
    source.packId = QStringLiteral("Pack7");
    source.transGradientStart = QStringLiteral("#000001");
    source.transGradientEnd = QStringLiteral("#000002");
    source.radioButtonDisabledStyle = QStringLiteral("QRadioButton{}");
    source.screenBgImage = QStringLiteral("top.png");

    SysUIData target;
    target.packName = QStringLiteral("stale");
    // copyFrom overwrites every member, not only those set in the source. The stale packName is
    // replaced by the source's empty one.
    target.copyFrom(source);
    QCOMPARE(target.reservedFlag, true);
    QCOMPARE(target.isPackTheme, true);
    QCOMPARE(target.packId, source.packId);
    QCOMPARE(target.packName, QString());
    QCOMPARE(target.transGradientStart, QStringLiteral("#000001"));
    QCOMPARE(target.transGradientEnd, QStringLiteral("#000002"));
    QCOMPARE(target.radioButtonDisabledStyle, source.radioButtonDisabledStyle);
    QCOMPARE(target.getScreenBgImage(), QStringLiteral("top.png"));

    const SysUIData copy(source);
    QCOMPARE(copy.reservedFlag, true);
    QCOMPARE(copy.transGradientEnd, QStringLiteral("#000002"));

    // A default record counts as an empty theme, and a copy of the filled source does not.
    QVERIFY(SysUIData().isEmptyTheme());
    QVERIFY(!copy.isEmptyTheme());
    QVERIFY(SysUIData().getScreenBgColor().isEmpty());

    // The global data hands out copies, not its own skin.
    CGlobalData data;
    QVERIFY(data.getSysUIData().isEmptyTheme());
    // getSysUIData returns a copy, so clearing packId on it leaves the stored skin unchanged.
    data.setSysUIData(source);
    SysUIData current = data.getSysUIData();
    current.packId.clear();
    QCOMPARE(data.getSysUIData().packId, QStringLiteral("Pack7"));
}

void TstGlobalData::skinPackName()
{
    SysUIData builtIn;
    builtIn.packId = QStringLiteral("ThemeBlue");
    builtIn.packName = QStringLiteral("stored name");
    // Untranslated, the built-in skin's name is its id.
    QCOMPARE(builtIn.getPackName(), QStringLiteral("ThemeBlue"));

    SysUIData pack;
    pack.isPackTheme = true;
    pack.packId = QStringLiteral("ThemeGreen");
    pack.packName = QStringLiteral("Spring");
    // A pack theme returns its stored name.
    QCOMPARE(pack.getPackName(), QStringLiteral("Spring"));

    SysUIData other;
    other.packId = QStringLiteral("Custom");
    other.packName = QStringLiteral("Custom name");
    other.themeColor = QStringLiteral("#33af56");
    other.waterMarkColor = QStringLiteral("#e1e2e1");
    // This non-pack skin with a different id returns its stored name, unlike ThemeBlue above.
    QCOMPARE(other.getPackName(), QStringLiteral("Custom name"));
    QCOMPARE(other.getThemeColor(), QStringLiteral("#33af56"));
    QCOMPARE(other.getWaterMarkColor(), QStringLiteral("#e1e2e1"));
}

void TstGlobalData::bubbleStyle_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("imageStyle");
    QTest::addColumn<QString>("widths");

    // The last four underscore-separated numbers in the file name, with the extension removed, are
    // the slice widths. They fill both the url style and the px list.
    QTest::newRow("left default")
        << "images/Bubbles/bg_chat_bubble_default_left_22_3_3_9.png"
        << "url(images/Bubbles/bg_chat_bubble_default_left_22_3_3_9.png) 22 3 3 9 fill stretch stretch"
        << "22px 3px 3px 9px";
    QTest::newRow("right default")
        << "images/Bubbles/bg_chat_bubble_default_right_22_9_3_3.png"
        << "url(images/Bubbles/bg_chat_bubble_default_right_22_9_3_3.png) 22 9 3 3 fill stretch stretch"
        << "22px 9px 3px 3px";
    QTest::newRow("no extension") << "bubble_1_2_3_4" << "url(bubble_1_2_3_4) 1 2 3 4 fill stretch stretch"
                                  << "1px 2px 3px 4px";
    // With only two parts, the list is padded at the front with 0, and the text part, bubble, is
    // used as a width as it stands.
    QTest::newRow("too few parts") << "bubble_7.png" << "url(bubble_7.png) 0 0 bubble 7 fill stretch stretch"
                                   << "0px 0px bubblepx 7px";
}

void TstGlobalData::bubbleStyle()
{
    QFETCH(QString, path);
    QFETCH(QString, imageStyle);
    QFETCH(QString, widths);

    SysUIData skin;
    // borderImageStyle fills only the left bubble fields, and borderImageStyle2 fills only the
    // right ones.
    skin.borderImageStyle(path);
    QCOMPARE(skin.leftBubbleImageStyle, imageStyle);
    QCOMPARE(skin.leftBubbleBorderWidths, widths);
    QVERIFY(skin.rightBubbleImageStyle.isEmpty());

    skin.borderImageStyle2(path);
    QCOMPARE(skin.rightBubbleImageStyle, imageStyle);
    QCOMPARE(skin.rightBubbleBorderWidths, widths);
}

void TstGlobalData::recordDefaultsSurviveCopy()
{
    const MucData room;
    QCOMPARE(room.maxUsers, 1500);
    QCOMPARE(room.ownerFlag, false);
    QCOMPARE(room.noticeFlag, true);
    QCOMPARE(room.noticeFlag2, true);
    MucData changed = muc(QStringLiteral("r"), 42);
    changed.noticeFlag = false;
    MucData assigned;
    // Assignment copies every field: the changed noticeFlag is false, while the untouched
    // noticeFlag2 keeps its default of true.
    assigned = changed;
    QCOMPARE(assigned.roomJid, QStringLiteral("r"));
    QCOMPARE(assigned.maxUsers, 42);
    QCOMPARE(assigned.noticeFlag, false);
    QCOMPARE(assigned.noticeFlag2, true);

    ProxyConfig account;
    QCOMPARE(account.isAgent, false);
    QCOMPARE(account.accountFlag6, false);
    account.jid = QStringLiteral("10001");
    account.isAgent = true;
    account.accountFlag4 = true;
    // The copy carries the fields that were set and the defaults of those that were not.
    const ProxyConfig copy(account);
    QCOMPARE(copy.jid, QStringLiteral("10001"));
    QCOMPARE(copy.isAgent, true);
    QCOMPARE(copy.accountFlag4, true);
    QCOMPARE(copy.accountFlag5, false);

    CGlobalData data;
    QCOMPARE(data.getUserProfile(), nullptr);
    data.setUserProfile(&account);
    QCOMPARE(data.getUserProfile()->jid, QStringLiteral("10001"));
}

ORVANE_TEST_GUILESS_MAIN(TstGlobalData)
#include "tst_globaldata.moc"
