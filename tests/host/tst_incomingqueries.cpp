/*
 * Drives the message handler through CHandlerFixture with query and notice ids sent as if from the
 * main plug-in, and checks the replies, the state left in EventManager and PluginManager, and the
 * calls made on fake services. The fake main window, applications and vote services all write into
 * one CCallJournal, so a test can assert which service calls happened and in what order by
 * comparing journal lines. init installs a fresh CGlobalData, resets the cloud user and bus flag,
 * clears the journal and fakes, wires the fakes into the fixture and starts it; cleanup undoes
 * this, so every test starts from the same state. Queries go through ask and are checked by their
 * reply bytes, while notices are built as a BaseEvent, passed to processMainEvent, and then
 * checked by their payload and list.
 */
#include "BaseEvent.h"
#include "BusTestHelpers.h"
#include "CBusRecorder.h"
#include "CCallJournal.h"
#include "CEventPayload.h"
#include "CGlobalData.h"
#include "CHandlerFixture.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CUserSetting.h"
#include "EventManager.h"
#include "FakeMainWindow.h"
#include "PLuginData.h"
#include "PluginIds.h"
#include "PluginManager.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QPixmap>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

using StringMap = QMap<QString, QString>;
using CloudFields = std::tuple<QString, QString, QString, QString, QString>;

// Sender id given to every BaseEvent built in this file.
const QString kMain = QLatin1String(PLUGIN_ID_MAIN);
// Registered once in initTestCase, so requests naming this category count as registered and any
// other category does not.
const QString kCategory = QStringLiteral("notes");

// Records applyApplication and removeApplication in the shared journal; getAppValueMap returns a
// copy of values, which tests change after a request to check that the handler kept its own
// snapshot.
class FakeApplications : public ApplicationServices
{
public:
    explicit FakeApplications(CCallJournal &journal)
        : m_journal(journal)
    {
    }

    // Cleared in init; a test fills it before sending a request.
    StringMap values;

    void applyApplication(const CApplicationData &application) override
    {
        m_journal.record("applyApplication", application);
    }
    void removeApplication(const QString &code) override { m_journal.record("removeApplication", code); }
    StringMap getAppValueMap() const override { return values; }

private:
    CCallJournal &m_journal;
};

// Records every vote call with its arguments in the shared journal; none of these calls return a
// value.
class FakeVotes : public VoteServices
{
public:
    explicit FakeVotes(CCallJournal &journal)
        : m_journal(journal)
    {
    }

    void setLaunchSession(const QString &session) override { m_journal.record("setLaunchSession", session); }
    void launchVote(int source, int modal) override { m_journal.record("launchVote", source, modal); }
    void showVoteDetail(const QString &first, const QString &second) override
    {
        m_journal.record("showVoteDetail", first, second);
    }
    void showVoteWidget() override { m_journal.record("showVoteWidget"); }

private:
    CCallJournal &m_journal;
};

// The four text fields get the prefix plus a digit, so prefix "s" gives "s1", "s2", "s3" and "s4".
// An empty userId gives a partial record, which the cloud-user tests expect the handler to ask the
// window about again.
CloudUserData cloudUser(const QString &prefix, const QString &userId)
{
    CloudUserData user;
    user.setSpareText1(prefix + QStringLiteral("1"));
    user.setSpareText2(prefix + QStringLiteral("2"));
    user.setImFolderId(prefix + QStringLiteral("3"));
    user.setRootId(prefix + QStringLiteral("4"));
    user.setUserId(userId);
    return user;
}

// Uses the same five-field order that askCloudUser reads from a reply, so a stored record, a reply
// and a fixture value can all be compared with QCOMPARE.
CloudFields fieldsOf(const CloudUserData &user)
{
    return {user.getSpareText1(), user.getSpareText2(), user.getImFolderId(), user.getRootId(), user.getUserId()};
}

// A throw-away program folder whose "plugins" folder holds the built test plug-ins.
class ProgramFolder
{
public:
    // The plugins subfolder must exist before PluginManager is pointed at the program folder, so
    // that add can copy libraries into it.
    ProgramFolder()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("plugins"));
        PluginManager::instance()->setProgramFolder(m_dir.path());
    }
    // Resets the program folder to an empty string so later tests never look in the deleted
    // temporary directory.
    ~ProgramFolder() { PluginManager::instance()->setProgramFolder(QString()); }

    // Copies lib<name>.so from TEST_PLUGIN_DIR, so "Dovrel" becomes libDovrel.so. Returns false if
    // the copy fails; QFile::copy also fails when the target already exists.
    bool add(const QString &name) const
    {
        const QString library = QStringLiteral("lib") + name + QStringLiteral(".so");
        return QFile::copy(QStringLiteral(TEST_PLUGIN_DIR "/") + library,
                           m_dir.filePath(QStringLiteral("plugins/") + library));
    }

private:
    // QTemporaryDir removes the folder and the copied libraries when ProgramFolder is destroyed.
    QTemporaryDir m_dir;
};

} // namespace

// Lets WindowState be used as a QTest data column and read back with QFETCH.
Q_DECLARE_METATYPE(WindowState)

class TstIncomingqueries : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void queries_data();
    void queries();
    void featureListReachesTheWindowAfterItIsStored();

    void storedCloudUserIsAnsweredWithoutRequest();
    void emptyCloudUserIsAskedForOnce();
    void cloudUserAskedAgainWhileAskingIsAnsweredFromMemory();
    void failedCloudUserRequestKeepsStoredRecord();
    void busFlagIsKept();

    void pluginDataListBelongsToTheEvent_data();
    void pluginDataListBelongsToTheEvent();
    void applicationValuesAreASnapshotOwnedByTheEvent();

    void headImage_data();
    void headImage();

    void loadsPluginOnDemand_data();
    void loadsPluginOnDemand();
    void loadedPluginIsNotLoadedAgain();
    void chatWindowRequestIsPostedAsACopy();

    void applicationsAndVotes_data();
    void applicationsAndVotes();
    void idsWithoutEffect_data();
    void idsWithoutEffect();

private:
    // Returns the reply bytes for one query. An empty array means no answer, as the 4183 row
    // expects.
    QByteArray ask(int messageId, const QByteArray &payload) { return m_fixture.handle(messageId, payload); }

    // Sends 4233 with an empty payload and reads five strings from the reply, in the same order as
    // fieldsOf.
    CloudFields askCloudUser()
    {
        return CEventPayload::read<QString, QString, QString, QString, QString>(ask(4233, {}));
    }

    // Checked in initTestCase before any setting is loaded.
    CTestEnvironment m_env;
    std::unique_ptr<CGlobalData> m_data;
    CCallJournal m_calls;
    // The three fakes are declared after m_calls, so the journal they hold a reference to is
    // constructed before them.
    FakeMainWindow m_window{m_calls};
    FakeApplications m_applications{m_calls};
    FakeVotes m_votes{m_calls};
    // Holds the service slots that init fills and that single tests empty with setObject(nullptr).
    CHandlerFixture m_fixture;
};

// The "alice" settings must give a head image folder, which headImage writes into. The category is
// registered only once for the whole run, so every test sees it.
void TstIncomingqueries::initTestCase()
{
    QVERIFY(m_env.isValid());
    CUserSetting *setting = CUserSetting::getInstance();
    setting->initDataRoot();
    setting->loadUserSetting(QStringLiteral("alice"));
    QVERIFY(!setting->getDesignHeadImagePath().isEmpty());
    PLuginData::registerCategory(kCategory);
}

void TstIncomingqueries::init()
{
    // A new CGlobalData is made and installed as the global instance before the fixture starts, so
    // each test handles messages against empty global data.
    m_data = std::make_unique<CGlobalData>();
    CGlobalData::setInstance(m_data.get());
    EventManager::instance()->setCloudUser(CloudUserData());
    EventManager::instance()->setBusFlag(false);
    m_calls.lines.clear();
    m_window.reset();
    m_applications.values.clear();
    // The fakes are attached to their slots before start, so the handler can reach them from the
    // first message.
    m_fixture.services.mainWindow.setObject(&m_window);
    m_fixture.services.applications.setObject(&m_applications);
    m_fixture.services.votes.setObject(&m_votes);
    m_fixture.start();
}

// The global instance is cleared before the object it points to is destroyed, so the instance
// pointer never refers to a freed CGlobalData.
void TstIncomingqueries::cleanup()
{
    CBusRecorder::reset();
    m_fixture.stop();
    CGlobalData::setInstance(nullptr);
    m_data.reset();
}

// Each row gives a query id, its request payload, the window state the fake reports, whether a
// window is attached at all, and the exact reply bytes. shown sets every WindowState field away
// from its default, and fresh keeps the defaults.
void TstIncomingqueries::queries_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<WindowState>("window");
    QTest::addColumn<bool>("withWindow");
    QTest::addColumn<QByteArray>("reply");

    WindowState shown;
    shown.presenceChoice = 3;
    shown.presenceCode = 4;
    shown.offline = true;
    shown.noticeCount = 7;
    shown.noticeText = QStringLiteral("7 new posts");
    shown.pickerVisible = true;
    shown.windowVisible = true;
    const WindowState fresh;
    const QByteArray none;
    // Keeps each row to a single line; the order of the << operations must match the addColumn
    // order.
    auto row = [](const char *name, int id, const QByteArray &request, const WindowState &window, bool withWindow,
                  const QByteArray &reply) {
        QTest::newRow(name) << id << request << window << withWindow << reply;
    };
    using P = CEventPayload;

    row("4176 chosen presence", 4176, none, shown, true, P::write(3));
    // The request carries fields, yet the reply is still the stored choice 3, so the handler does
    // not echo or read the request here.
    row("4176 request fields are replaced", 4176, P::write(QStringLiteral("x"), 9), shown, true, P::write(3));
    row("4464 reported presence", 4464, none, shown, true, P::write(4));
    row("4465 offline", 4465, none, shown, true, P::write(true));
    row("4506 notice count", 4506, none, shown, true, P::write(7));
    row("4692 notice text", 4692, none, shown, true, P::write(QStringLiteral("7 new posts")));
    row("4692 no notice yet", 4692, none, fresh, true, P::write(QString()));
    row("4820 picker shown", 4820, none, shown, true, P::write(true));
    row("4820 picker never opened", 4820, none, fresh, true, P::write(false));
    // The window slot is emptied for this row, so the reply is false even though the state says
    // the picker is visible.
    row("4820 no main window", 4820, none, shown, false, P::write(false));
    row("4988 main window shown", 4988, none, shown, true, P::write(true));
    row("4988 no main window", 4988, none, shown, false, P::write(false));
    // The expected reply is an empty array: this query takes a payload and answers nothing.
    row("4183 empty answer", 4183, P::write(QStringLiteral("dropped")), fresh, true, none);

    // The server's switches: all on until a list is stored.
    row("4606 on before any list", 4606, P::write(8), fresh, true, P::write(true));
    // Before any list is stored, even a number the handler does not know is reported as on.
    row("4606 unknown number before any list", 4606, P::write(99), fresh, true, P::write(true));
    row("4606 empty request", 4606, none, fresh, true, P::write(true));
    // With no list stored, number 1 gets "2" and number 3 gets "20", while numbers 2 and 15 and an
    // empty request get an empty string.
    row("4657 file size default", 4657, P::write(1), fresh, true, P::write(QStringLiteral("2")));
    row("4657 disk size default", 4657, P::write(3), fresh, true, P::write(QStringLiteral("20")));
    row("4657 a switch has no value", 4657, P::write(2), fresh, true, P::write(QString()));
    row("4657 a face-id switch has no value", 4657, P::write(15), fresh, true, P::write(QString()));
    row("4657 empty request", 4657, none, fresh, true, P::write(QString()));

    // Never registered, so both 4405 and 4406 answer false for it.
    const QString foreign = QStringLiteral("unregistered");
    // Payload fields are category, key and text; only the category decides the reply in these
    // rows.
    row("4405 registered category", 4405, P::write(kCategory, 40, QStringLiteral("a")), fresh, true, P::write(true));
    row("4405 unregistered category", 4405, P::write(foreign, 40, QStringLiteral("a")), fresh, true,
        P::write(false));
    row("4405 empty request", 4405, none, fresh, true, P::write(false));
    row("4406 registered category", 4406, P::write(kCategory, 41, QStringLiteral("a")), fresh, true,
        P::write(true));
    row("4406 unregistered category", 4406, P::write(foreign, 41, QStringLiteral("a")), fresh, true,
        P::write(false));
}

// Besides comparing the reply, checks that the journal is empty, so none of these queries call a
// service.
void TstIncomingqueries::queries()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, request);
    QFETCH(WindowState, window);
    QFETCH(bool, withWindow);
    QFETCH(QByteArray, reply);
    m_window.state = window;
    // Done after init attached the window, so for this row the handler finds an empty slot.
    if (!withWindow)
        m_fixture.services.mainWindow.setObject(nullptr);

    QCOMPARE(ask(messageId, request), reply);
    QVERIFY(m_calls.lines.isEmpty());
}

// The 4607 notice carries a map of two features. A hook runs while the window applies the switches
// and reads feature 8; because that read is already false, the list must have been stored before
// the window was told about it.
void TstIncomingqueries::featureListReachesTheWindowAfterItIsStored()
{
    const StringMap features{{QStringLiteral("VOIP"), QString()},
                             {QStringLiteral("MUC_FILE_SIZE"), QStringLiteral("50")}};
    // What the window sees of the switches when it applies them.
    bool vncOn = true;
    m_window.whileApplyingSwitches = [&vncOn] { vncOn = EventManager::instance()->isFeatureEnabled(8); };
    BaseEvent notice(4607, CEventPayload::write(features), kMain, QString(), {}, 1, true);
    m_fixture.handler().processMainEvent(&notice);

    QCOMPARE(m_calls.lines, QStringList{QStringLiteral("applyFeatureSwitches")});
    QVERIFY(!vncOn);
    // After storing, number 7 stays on and number 8 is off. For 4657, number 1 now gets "50" from
    // MUC_FILE_SIZE and number 3 still gets "20".
    QCOMPARE(ask(4606, CEventPayload::write(7)), CEventPayload::write(true));
    QCOMPARE(ask(4606, CEventPayload::write(8)), CEventPayload::write(false));
    QCOMPARE(ask(4657, CEventPayload::write(1)), CEventPayload::write(QStringLiteral("50")));
    QCOMPARE(ask(4657, CEventPayload::write(3)), CEventPayload::write(QStringLiteral("20")));
}

// A 4223 notice stores all five fields in EventManager. The following 4233 query is answered from
// that record without calling the window, so the journal stays empty.
void TstIncomingqueries::storedCloudUserIsAnsweredWithoutRequest()
{
    const CloudUserData stored = cloudUser(QStringLiteral("s"), QStringLiteral("77"));
    const CloudFields fields = fieldsOf(stored);
    BaseEvent notice(4223, CEventPayload::writeTuple(fields), kMain, QString(), {}, 1, false);
    m_fixture.handler().processMainEvent(&notice);

    QCOMPARE(fieldsOf(EventManager::instance()->getCloudUser()), fields);
    QCOMPARE(askCloudUser(), fields);
    QVERIFY(m_calls.lines.isEmpty());
}

// With the cloud user reset in init, the first ask calls queryCloudUser and stores the window's
// answer, which has user id "42". The second ask is answered from memory, so the journal shows
// exactly one query.
void TstIncomingqueries::emptyCloudUserIsAskedForOnce()
{
    m_window.cloudAnswer = cloudUser(QStringLiteral("q"), QStringLiteral("42"));
    const CloudFields filled = fieldsOf(m_window.cloudAnswer);

    QCOMPARE(askCloudUser(), filled);
    QCOMPARE(askCloudUser(), filled);
    QCOMPARE(m_calls.lines, QStringList{QStringLiteral("queryCloudUser")});
    QCOMPARE(fieldsOf(EventManager::instance()->getCloudUser()), filled);
}

// The stored record has no user id, so asking queries the window. During that query the hook asks
// again, and that nested ask gets the stored partial record without a second query. The outer ask
// then returns the window's answer.
void TstIncomingqueries::cloudUserAskedAgainWhileAskingIsAnsweredFromMemory()
{
    const CloudUserData partial = cloudUser(QStringLiteral("p"), QString());
    EventManager::instance()->setCloudUser(partial);
    m_window.cloudAnswer = cloudUser(QStringLiteral("q"), QStringLiteral("42"));
    CloudFields nested;
    m_window.whileQuerying = [this, &nested] { nested = askCloudUser(); };

    QCOMPARE(askCloudUser(), fieldsOf(m_window.cloudAnswer));
    QCOMPARE(nested, fieldsOf(partial));
    QCOMPARE(m_calls.lines, QStringList{QStringLiteral("queryCloudUser")});
}

// No cloudAnswer is set, so the query gives nothing new: the reply and the stored record stay the
// partial one.
void TstIncomingqueries::failedCloudUserRequestKeepsStoredRecord()
{
    const CloudUserData partial = cloudUser(QStringLiteral("p"), QString());
    EventManager::instance()->setCloudUser(partial);

    QCOMPARE(askCloudUser(), fieldsOf(partial));
    QCOMPARE(fieldsOf(EventManager::instance()->getCloudUser()), fieldsOf(partial));
    // Still without a user id, so the next question asks again.
    askCloudUser();
    QCOMPARE(m_calls.lines.size(), 2);
}

// The flag from the 4222 notice is stored in EventManager, and the notice's payload is left as
// sent.
void TstIncomingqueries::busFlagIsKept()
{
    BaseEvent notice(4222, CEventPayload::write(true), kMain, QString(), {}, 1, false);
    m_fixture.handler().processMainEvent(&notice);
    QVERIFY(EventManager::instance()->getBusFlag());
    QCOMPARE(notice.getPayload(), CEventPayload::write(true));
}

// Key 5 holds texts filed by the test body; key 6 holds none. An unregistered category, an empty
// category and an empty request all give an empty list.
void TstIncomingqueries::pluginDataListBelongsToTheEvent_data()
{
    QTest::addColumn<QByteArray>("request");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("filed texts") << CEventPayload::write(kCategory, 5) << QStringList{"a", "b"};
    QTest::newRow("key without texts") << CEventPayload::write(kCategory, 6) << QStringList();
    QTest::newRow("unregistered category") << CEventPayload::write(QStringLiteral("other"), 5) << QStringList();
    QTest::newRow("empty category") << CEventPayload::write(QString(), 5) << QStringList();
    QTest::newRow("empty request") << QByteArray() << QStringList();
}

void TstIncomingqueries::pluginDataListBelongsToTheEvent()
{
    QFETCH(QByteArray, request);
    QFETCH(QStringList, expected);
    // Files "a", "b", "a" under key 5. The "filed texts" row expects {"a", "b"}, so a duplicate
    // text is not filed twice.
    for (const char *text : {"a", "b", "a"})
        QCOMPARE(ask(4405, CEventPayload::write(kCategory, 5, QString::fromLatin1(text))), CEventPayload::write(true));

    // Made on the heap so the test can delete it and release the list objects the handler
    // attached. The preset entry 1234 must be replaced by the handler, which leaves exactly one
    // non-zero entry and writes the same value into the payload.
    auto *event = new BaseEvent(4407, request, kMain, QStringLiteral("{asker}"), {}, 1, false);
    event->setList({1234});
    m_fixture.handler().processMainEvent(event);

    QCOMPARE(event->getList().size(), 1);
    const qint64 listed = event->getList().at(0);
    QVERIFY(listed != 0);
    QCOMPARE(std::get<0>(CEventPayload::read<qint64>(event->getPayload())), listed);
    const QStringList *answer = event->listObject<QStringList>(0);
    QCOMPARE(*answer, expected);
    // A snapshot: later filings do not reach the asker's list.
    ask(4405, CEventPayload::write(kCategory, 5, QStringLiteral("c")));
    QCOMPARE(*answer, expected);
    // Releases the list; a second release would show under valgrind or ASan.
    delete event;
    ask(4406, CEventPayload::write(kCategory, 5, QStringLiteral("c")));
}

// The handler answers 4915 with its own copy of the fake's map, referenced from the event list and
// the payload. A key added to the fake afterwards does not appear in that copy.
void TstIncomingqueries::applicationValuesAreASnapshotOwnedByTheEvent()
{
    m_applications.values = {{QStringLiteral("theme"), QStringLiteral("dark")}};
    auto *event = new BaseEvent(4915, QByteArray(), kMain, QStringLiteral("{asker}"), {}, 1, false);
    m_fixture.handler().processMainEvent(event);

    QCOMPARE(event->getList().size(), 1);
    QCOMPARE(std::get<0>(CEventPayload::read<qint64>(event->getPayload())), event->getList().at(0));
    const StringMap *answer = event->listObject<StringMap>(0);
    m_applications.values.insert(QStringLiteral("later"), QStringLiteral("x"));
    QCOMPARE(*answer, (StringMap{{QStringLiteral("theme"), QStringLiteral("dark")}}));
    delete event;

    // Without a workbench the asker still gets a table, an empty one.
    m_fixture.services.applications.setObject(nullptr);
    // Kept on the stack; the handler still attaches a map, which the next two checks read through
    // listObject.
    BaseEvent empty(4915, QByteArray(), kMain, QString(), {}, 1, false);
    m_fixture.handler().processMainEvent(&empty);
    QVERIFY(empty.listObject<StringMap>(0));
    QVERIFY(empty.listObject<StringMap>(0)->isEmpty());
}

void TstIncomingqueries::headImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<bool>("withSize");
    QTest::addColumn<QString>("savedAs");
    QTest::newRow("saved scaled") << "bob@example.com" << "png" << true << "bob.png";
    QTest::newRow("name leaving the folder") << "../bob" << "png" << true << "";
    QTest::newRow("not an image suffix") << "bob" << "exe" << true << "";
    QTest::newRow("size address missing") << "bob" << "png" << false << "";
}

// The folder is emptied first, so the check for no files only sees what this call wrote. The
// picture and the size are passed as addresses inside the payload, and a zero address stands for
// no size.
void TstIncomingqueries::headImage()
{
    QFETCH(QString, name);
    QFETCH(QString, suffix);
    QFETCH(bool, withSize);
    QFETCH(QString, savedAs);
    const QString folder = CUserSetting::getInstance()->getDesignHeadImagePath();
    QDir(folder).removeRecursively();
    QPixmap picture(20, 10);
    picture.fill(Qt::red);
    const QSize size(8, 8);

    const QByteArray reply = ask(4281, CEventPayload::write(QStringLiteral("unused"), name, address(&picture),
                                                            withSize ? address(&size) : qint64(0), suffix));

    const QString path = std::get<0>(CEventPayload::read<QString>(reply));
    if (savedAs.isEmpty()) {
        QVERIFY(path.isEmpty());
        QVERIFY(QDir(folder).isEmpty(QDir::Files));
        return;
    }
    QCOMPARE(path, folder + savedAs);
    // The saved file has the requested 8x8 size while the sent pixmap stays 20x10, so the scaling
    // works on a copy.
    QCOMPARE(QImage(path).size(), size);
    QCOMPARE(picture.size(), QSize(20, 10));
}

// Each row names the plug-in a request should load and the one it must leave unloaded.
void TstIncomingqueries::loadsPluginOnDemand_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QString>("loaded");
    QTest::addColumn<QString>("notLoaded");
    QTest::newRow("4663 file manager") << 4663 << QString::fromLatin1(PLUGIN_ID_DOVREL)
                                       << QString::fromLatin1(PLUGIN_ID_MOSTRAK);
    QTest::newRow("4664 multimedia manager") << 4664 << QString::fromLatin1(PLUGIN_ID_MOSTRAK)
                                             << QString::fromLatin1(PLUGIN_ID_DOVREL);
}

// Both libraries are present, yet one request loads only the plug-in it names. Sending the same
// event again keeps the same instance and a list of one.
void TstIncomingqueries::loadsPluginOnDemand()
{
    QFETCH(int, messageId);
    QFETCH(QString, loaded);
    QFETCH(QString, notLoaded);
    ProgramFolder folder;
    QVERIFY(folder.add(QStringLiteral("Dovrel")));
    QVERIFY(folder.add(QStringLiteral("Mostrak")));
    PluginManager *plugins = PluginManager::instance();

    BaseEvent request(messageId, QByteArray(), kMain, QString(), {}, 1, false);
    m_fixture.handler().processMainEvent(&request);

    QVERIFY(!plugins->isPluginNull(loaded));
    QVERIFY(plugins->isPluginNull(notLoaded));
    PluginInterface *first = plugins->getPlugin(loaded);
    m_fixture.handler().processMainEvent(&request);
    QCOMPARE(plugins->getPlugin(loaded), first);
    QCOMPARE(plugins->getPluginList().size(), 1);
}

// A CBusRecorder is installed under the Dovrel id before the request, so the handler finds the
// plug-in already present and keeps the recorder instead of loading the copied library.
void TstIncomingqueries::loadedPluginIsNotLoadedAgain()
{
    ProgramFolder folder;
    QVERIFY(folder.add(QStringLiteral("Dovrel")));
    CBusRecorder *dovrel = CBusRecorder::install(QLatin1String(PLUGIN_ID_DOVREL));

    BaseEvent request(4663, QByteArray(), kMain, QString(), {}, 1, false);
    m_fixture.handler().processMainEvent(&request);

    QCOMPARE(PluginManager::instance()->getPlugin(QLatin1String(PLUGIN_ID_DOVREL)),
             static_cast<PluginInterface *>(dovrel));
    QCOMPARE(PluginManager::instance()->getPluginList().size(), 1);
}

// With a recorder standing in for the target plug-in, the handler leaves the request's own payload
// unchanged and posts a separate event. After deliverPosted, the recorder's journal holds one
// entry with the same id, target, payload and a true flag.
void TstIncomingqueries::chatWindowRequestIsPostedAsACopy()
{
    CBusRecorder::install(QLatin1String(PLUGIN_ID_KESTOVIEW));
    const QByteArray payload = CEventPayload::write(QStringLiteral("ann@x"), 3, true);
    BaseEvent request(4493, payload, kMain, QStringLiteral("{asker}"), {}, 0, false);

    m_fixture.handler().processMainEvent(&request);

    QCOMPARE(request.getPayload(), payload);
    CBusRecorder::deliverPosted();
    QCOMPARE(describe(CBusRecorder::journal()), describe({4493, PLUGIN_ID_KESTOVIEW, payload, true}));
}

// keptObjects gives an object that outlives this data function, so the address written into the
// payload is still valid when the test body runs. A zero address or an empty payload must call
// nothing. A short 4720 payload reads its missing second string as empty, which the journal shows
// as "".
void TstIncomingqueries::applicationsAndVotes_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("expected");

    CApplicationData &application = keptObjects<CApplicationData>();
    application.setAppCode(QStringLiteral("crm"));
    QTest::newRow("4922 application changed") << 4922 << CEventPayload::write(address(&application))
                                              << QStringList{"applyApplication {application crm}"};
    QTest::newRow("4922 zero address") << 4922 << CEventPayload::write(qint64(0)) << QStringList();
    QTest::newRow("4922 empty payload") << 4922 << QByteArray() << QStringList();
    QTest::newRow("4923 application removed") << 4923 << CEventPayload::write(QStringLiteral("crm"))
                                              << QStringList{"removeApplication crm"};
    QTest::newRow("4716 launch a vote") << 4716 << QByteArray() << QStringList{"launchVote 1 0"};
    QTest::newRow("4717 launch in a chat") << 4717 << CEventPayload::write(QStringLiteral("team@muc"))
                                           << QStringList{"setLaunchSession team@muc", "launchVote 0 0"};
    QTest::newRow("4720 show a vote") << 4720 << CEventPayload::write(QStringLiteral("v9"), QStringLiteral("team"))
                                      << QStringList{"showVoteDetail v9 team"};
    QTest::newRow("4720 short payload") << 4720 << CEventPayload::write(QStringLiteral("v9"))
                                        << QStringList{"showVoteDetail v9 \"\""};
    QTest::newRow("4721 vote window") << 4721 << QByteArray() << QStringList{"showVoteWidget"};
}

// Besides the expected service calls, checks that handling these notices leaves their payload
// unchanged.
void TstIncomingqueries::applicationsAndVotes()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, expected);
    BaseEvent notice(messageId, payload, kMain, QString(), {}, 1, false);
    m_fixture.handler().processMainEvent(&notice);
    QCOMPARE(m_calls.lines, expected);
    QCOMPARE(notice.getPayload(), payload);
}

// Each row gives a payload the handler must accept without any visible effect. The 4193 and 4344
// rows give a zero, missing or stale address, or an empty payload.
void TstIncomingqueries::idsWithoutEffect_data()
{
    QTest::addColumn<int>("messageId");
    QTest::addColumn<QByteArray>("payload");
    const QString t = QStringLiteral("t");
    QTest::newRow("4187") << 4187 << CEventPayload::write(1);
    QTest::newRow("4193 zero address") << 4193 << CEventPayload::write(t, qint64(0));
    QTest::newRow("4193 no address") << 4193 << CEventPayload::write(t);
    QTest::newRow("4195") << 4195 << CEventPayload::write(t, t, t, t, true);
    QTest::newRow("4196") << 4196 << CEventPayload::write(true, t, t);
    QTest::newRow("4262") << 4262 << CEventPayload::write(qint64(5), false);
    QTest::newRow("4344 stale address") << 4344 << CEventPayload::write(qint64(0x10));
    QTest::newRow("4344 empty payload") << 4344 << QByteArray();
    QTest::newRow("4386") << 4386 << CEventPayload::write(t, t, t, t);
    QTest::newRow("4387") << 4387 << CEventPayload::write(t, t, t, t, t, t);
    QTest::newRow("4651") << 4651 << CEventPayload::write(t);
}

// A recorder under the chat-window plug-in id and a log capture are set up before handling, and
// posted events are delivered before checking. This way any reply, list object, service call,
// posted event or warning caused by the notice would show up in the checks.
void TstIncomingqueries::idsWithoutEffect()
{
    QFETCH(int, messageId);
    QFETCH(QByteArray, payload);
    CBusRecorder::install(QLatin1String(PLUGIN_ID_KESTOVIEW));
    CTestLog log;

    BaseEvent notice(messageId, payload, kMain, QString(), {}, 1, false);
    m_fixture.handler().processMainEvent(&notice);
    CBusRecorder::deliverPosted();

    QCOMPARE(notice.getPayload(), payload);
    QVERIFY(notice.getList().isEmpty());
    QVERIFY(m_calls.lines.isEmpty());
    QVERIFY(CBusRecorder::journal().isEmpty());
    QCOMPARE(log.finishLines().filter(QStringLiteral("[WARN]")), QStringList());
}

ORVANE_TEST_MAIN(TstIncomingqueries)
#include "tst_incomingqueries.moc"
