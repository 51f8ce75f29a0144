/*
 * Exercises PluginManager against a temporary program folder: how whitelist names map to library
 * file names, which files the startup load takes from the allurl.ini whitelist and the stored
 * feature list, on-demand loading, GUID order, duplicate GUIDs, unloading, and the PLuginData
 * category store. ProgramFolder points the manager at a fresh folder, copies built plug-ins in
 * under chosen names and writes allurl.ini; its destructor unloads everything and clears both
 * paths, so each test creates one before loading and lets it die at the end. Plug-in state is read
 * back through dynamic properties of each plug-in's message-process object, such as records and
 * introductions, and CTestLog's finished lines are searched for the manager's log messages.
 */
#include "BaseEvent.h"
#include "CGlobalData.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"
#include "EventAddress.h"
#include "EventManager.h"
#include "PLuginData.h"
#include "PluginFileName.h"
#include "PluginIds.h"
#include "PluginInterface.h"
#include "PluginManager.h"

#include <QDir>
#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {

// The GUID that both the TwinFirst and TwinSecond builds report, so both are looked up under one
// id.
const QString kTwinId = QStringLiteral("{5A5A5A5A-1111-4222-8333-444455556666}");

// A throw-away program folder with a "plugins" folder and an allurl.ini,
// filled with copies of the built test plug-ins under chosen names.
class ProgramFolder
{
public:
    // Creates the plugins folder and makes the manager look in this temporary folder instead of
    // the real one.
    ProgramFolder()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("plugins"));
        PluginManager::instance()->setProgramFolder(m_dir.path());
    }

    // The body runs before m_dir is removed, so plug-ins are unloaded while their files still
    // exist; resetting both paths keeps the next test from seeing this folder.
    ~ProgramFolder()
    {
        PluginManager::instance()->unloadPlugin();
        PluginManager::instance()->setProgramFolder(QString());
        CUrlInfo::setFilePath(QString());
    }

    // With an empty name it gives the plugins folder itself, which the file-list check passes to
    // getPluginFileList.
    QString pluginPath(const QString &fileName) const { return m_dir.filePath(QStringLiteral("plugins/") + fileName); }

    // Copies lib<built>.so from the test plug-in folder as plugins/<fileName>.
    bool add(const QString &built, const QString &fileName) const
    {
        // Makes any subfolder in the name, such as sub/, first; QFile::copy fails if the target
        // already exists.
        QDir(m_dir.path()).mkpath(QFileInfo(pluginPath(fileName)).path());
        // TEST_PLUGIN_DIR is a compile-time path, so a built name such as Kestoview becomes
        // lib<name>.so inside it.
        const QString source = QStringLiteral(TEST_PLUGIN_DIR "/lib") + built + QStringLiteral(".so");
        return QFile::copy(source, pluginPath(fileName));
    }

    // A file with a chosen name but plain text content, so loading it as a library must fail.
    bool addText(const QString &fileName) const
    {
        QFile file(pluginPath(fileName));
        return file.open(QIODevice::WriteOnly) && file.write("not a library\n") > 0;
    }

    // The whitelist of allurl.ini; a null text leaves the key out.
    void setWhitelist(const QString &dlls) const
    {
        const QString path = m_dir.filePath(QStringLiteral("allurl.ini"));
        QFile file(path);
        // QVERIFY returns from this helper only; the failure is still recorded for the running
        // test.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        // An unrelated section is always written, so the file exists even when the plugins key is
        // left out.
        file.write("[other]\nkey=value\n");
        if (!dlls.isNull())
            file.write("[plugins]\ndlls=" + dlls.toUtf8() + "\n");
        file.close();
        // CUrlInfo reads the whitelist from this path; the ProgramFolder destructor clears it
        // again.
        CUrlInfo::setFilePath(path);
    }

private:
    QTemporaryDir m_dir;
};

// Null when no plug-in with this id is loaded.
QObject *receiverOf(const QString &pluginId)
{
    PluginInterface *plugin = PluginManager::instance()->getPlugin(pluginId);
    return plugin ? plugin->getMessageProcess() : nullptr;
}

// records is a dynamic property kept by the receiver; a plug-in that is not loaded gives an empty
// list.
QVariantList recordsOf(const QString &pluginId)
{
    QObject *receiver = receiverOf(pluginId);
    return receiver ? receiver->property("records").toList() : QVariantList();
}

// Kept in the manager's own list order, which listIsInGuidOrder checks.
QStringList loadedIds()
{
    QStringList ids;
    for (PluginInterface *plugin : PluginManager::instance()->getPluginList())
        ids.append(plugin->pluginId());
    return ids;
}

// Takes its argument by value so the caller's list stays unsorted.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// Case-sensitive substring match, as QStringList::filter does by default.
QStringList linesWith(const QStringList &lines, const QString &text)
{
    return lines.filter(text);
}

} // namespace

class TstPluginManager : public QObject
{
    Q_OBJECT

private slots:
    void fileNameMapping_data();
    void fileNameMapping();
    void startupLoadsWhitelistedPlugins();
    void emptyWhitelistLoadsNothing_data();
    void emptyWhitelistLoadsNothing();
    void callPluginFollowsSwitchSeven_data();
    void callPluginFollowsSwitchSeven();
    void loadedPluginsAreIntroducedAndReached();
    void onDemandLoading();
    void listIsInGuidOrder();
    void laterDuplicateGuidReplacesEarlier();
    void unloadDestroysEveryPlugin();
    void pluginDataRefusesUnregisteredCategories();
    void pluginDataKeepsEachValueOnce();
};

void TstPluginManager::fileNameMapping_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("libraryFile");
    // An empty expected text means the name has no mapping in that direction.
    QTest::addColumn<QString>("dllName");

    // Only X.dll and libX.so with a non-empty X, a lower-case suffix and no folder part map;
    // lib.dll maps because X is lib, while lib.so leaves X empty.
    QTest::newRow("whitelist name") << "Kestoview.dll" << "libKestoview.so" << "";
    QTest::newRow("module file") << "libKestoview.so" << "" << "Kestoview.dll";
    QTest::newRow("short name") << "lib.dll" << "liblib.so" << "";
    QTest::newRow("dll suffix in capitals") << "Kestoview.DLL" << "" << "";
    QTest::newRow("so suffix in capitals") << "libKestoview.SO" << "" << "";
    QTest::newRow("module without lib") << "Kestoview.so" << "" << "";
    QTest::newRow("versioned module") << "libKestoview.so.1" << "" << "";
    QTest::newRow("suffix only") << ".dll" << "" << "";
    QTest::newRow("prefix and suffix only") << "lib.so" << "" << "";
    QTest::newRow("path, not a name") << "../Kestoview.dll" << "" << "";
    QTest::newRow("module path") << "sub/libKestoview.so" << "" << "";
    QTest::newRow("empty") << "" << "" << "";
}

void TstPluginManager::fileNameMapping()
{
    QFETCH(QString, name);
    QFETCH(QString, libraryFile);
    QFETCH(QString, dllName);
    // Every name is tried both ways; in each row at most one direction gives a result.
    QCOMPARE(PluginFileName::toLibraryFile(name), libraryFile);
    QCOMPARE(PluginFileName::toDllName(name), dllName);
    // Each mapping leads back to where it started.
    if (!libraryFile.isEmpty())
        QCOMPARE(PluginFileName::toDllName(libraryFile), name);
    if (!dllName.isEmpty())
        QCOMPARE(PluginFileName::toLibraryFile(dllName), name);
}

void TstPluginManager::startupLoadsWhitelistedPlugins()
{
    CTestLog log;
    ProgramFolder folder;
    // Only Kestoview.dll has a working plug-in behind it; Pellit.dll and Foreign.dll name builds
    // that fail, notes.dll a text file, and the empty entry names nothing.
    folder.setWhitelist(QStringLiteral("Kestoview.dll,Pellit.dll,Foreign.dll,Pellitview.dll,,notes.dll"));
    QVERIFY(folder.add(QStringLiteral("Kestoview"), QStringLiteral("libKestoview.so")));
    // NotAPlugin and ForeignIid are filed under whitelisted names and are expected among the
    // failures below.
    QVERIFY(folder.add(QStringLiteral("NotAPlugin"), QStringLiteral("libPellit.so")));
    QVERIFY(folder.add(QStringLiteral("ForeignIid"), QStringLiteral("libForeign.so")));
    // A capital suffix and a .dll file name are not module names, so neither file is listed even
    // though both hold the working Kestoview build.
    QVERIFY(folder.add(QStringLiteral("Kestoview"), QStringLiteral("libKestoview.SO")));
    QVERIFY(folder.add(QStringLiteral("Kestoview"), QStringLiteral("Kestoview.dll")));
    // Working plug-ins whose names the whitelist leaves out, so neither is listed.
    QVERIFY(folder.add(QStringLiteral("Mostrak"), QStringLiteral("libMostrak.so")));
    QVERIFY(folder.add(QStringLiteral("Sollenview"), QStringLiteral("libsollenview.so")));
    // Pellitview sits in a subfolder and is reached only through a link in the plugins folder;
    // neither the link nor the subfolder file is listed.
    QVERIFY(folder.add(QStringLiteral("Pellitview"), QStringLiteral("sub/libPellitview.so")));
    QVERIFY(QFile::link(folder.pluginPath(QStringLiteral("sub/libPellitview.so")), folder.pluginPath(QStringLiteral("libPellitview.so"))));
    // notes.txt has no module name and is not listed; libnotes.so is listed and then fails to
    // load.
    QVERIFY(folder.addText(QStringLiteral("notes.txt")));
    QVERIFY(folder.addText(QStringLiteral("libnotes.so")));

    // Sorted, since the order of getPluginFileList itself is not checked here.
    const QStringList expected = {folder.pluginPath(QStringLiteral("libForeign.so")),
                                  folder.pluginPath(QStringLiteral("libKestoview.so")),
                                  folder.pluginPath(QStringLiteral("libPellit.so")),
                                  folder.pluginPath(QStringLiteral("libnotes.so"))};
    QDir plugins(folder.pluginPath(QString()));
    QCOMPARE(sorted(PluginManager::instance()->getPluginFileList(plugins.path())), expected);

    PluginManager::instance()->loadPlugin();
    // Of the four listed files only libKestoview.so yields a plug-in.
    QCOMPARE(loadedIds(), QStringList({QLatin1String(PLUGIN_ID_KESTOVIEW)}));

    const QStringList lines = log.finishLines();
    // Exactly one success line, at INFO level and naming libKestoview.so.
    QCOMPARE(linesWith(lines, QStringLiteral("load plugin finished name=")).size(), 1);
    QVERIFY(lines.filter(QStringLiteral("[INFO]")).filter(QStringLiteral("load plugin finished name=") + expected.at(1)).size() == 1);
    const QStringList failed = linesWith(lines, QStringLiteral("load plugin failed name="));
    // Each of the other three listed files fails once.
    QCOMPARE(failed.size(), 3);
    for (const QString &path : {expected.at(0), expected.at(2), expected.at(3)})
        QVERIFY2(failed.filter(path).size() == 1, qPrintable(path));
    // loadPlugin logs its entry and exit once each.
    QCOMPARE(linesWith(lines, QStringLiteral("entry fun PluginManager::loadPlugin()")).size(), 1);
    QCOMPARE(linesWith(lines, QStringLiteral("exit fun PluginManager::loadPlugin()")).size(), 1);
}

void TstPluginManager::emptyWhitelistLoadsNothing_data()
{
    QTest::addColumn<QString>("whitelist");
    QTest::addColumn<QStringList>("loaded");

    const QStringList builtIn = {QLatin1String(PLUGIN_ID_MOSTRAK), QLatin1String(PLUGIN_ID_KESTOVIEW)};
    // With the key missing, the built-in list applies and loads Mostrak and then Kestoview.
    QTest::newRow("missing key: the built-in list") << QString() << builtIn;
    // An empty value, or one made of empty names only, loads nothing.
    QTest::newRow("empty value") << QStringLiteral("") << QStringList();
    QTest::newRow("empty names only") << QStringLiteral(",,") << QStringList();
}

// A deployment that names no plug-in gets none, even from files whose names
// map to an empty whitelist name.
void TstPluginManager::emptyWhitelistLoadsNothing()
{
    QFETCH(QString, whitelist);
    QFETCH(QStringList, loaded);

    CTestLog log;
    ProgramFolder folder;
    folder.setWhitelist(whitelist);
    QVERIFY(folder.add(QStringLiteral("Kestoview"), QStringLiteral("libKestoview.so")));
    QVERIFY(folder.add(QStringLiteral("Mostrak"), QStringLiteral("libMostrak.so")));
    // Pellitview, Dovrel and Sollenview are filed under lib.so, .so and .dll, names that carry no
    // plug-in name.
    QVERIFY(folder.add(QStringLiteral("Pellitview"), QStringLiteral("lib.so")));
    QVERIFY(folder.add(QStringLiteral("Dovrel"), QStringLiteral(".so")));
    QVERIFY(folder.add(QStringLiteral("Sollenview"), QStringLiteral(".dll")));

    PluginManager::instance()->loadPlugin();

    QCOMPARE(loadedIds(), loaded);
    // One such log line per loaded plug-in, and none for any file that is skipped.
    QCOMPARE(linesWith(log.finishLines(), QStringLiteral("load plugin name=")).size(), loaded.size());
}

void TstPluginManager::callPluginFollowsSwitchSeven_data()
{
    QTest::addColumn<QString>("whitelist");
    QTest::addColumn<bool>("listStored");
    QTest::addColumn<QStringList>("features");
    QTest::addColumn<bool>("loaded");

    const QString named = QStringLiteral("Kestoview.dll,Quellin.dll");
    const QStringList withVoip = {QStringLiteral("VOIP"), QStringLiteral("VNC")};
    const QStringList withoutVoip = {QStringLiteral("VNC"), QStringLiteral("voip")};
    // Quellin loads only when the whitelist names it and the feature list is either not stored yet
    // or contains VOIP; lower-case voip does not count, and the built-in list never brings it.
    QTest::newRow("built-in list") << QString() << false << QStringList() << false;
    QTest::newRow("named, no list yet") << named << false << QStringList() << true;
    QTest::newRow("named, list without VOIP") << named << true << withoutVoip << false;
    QTest::newRow("named, list with VOIP") << named << true << withVoip << true;
}

void TstPluginManager::callPluginFollowsSwitchSeven()
{
    QFETCH(QString, whitelist);
    QFETCH(bool, listStored);
    QFETCH(QStringList, features);
    QFETCH(bool, loaded);

    CTestLog log;
    if (listStored) {
        QMap<QString, QString> list;
        for (const QString &feature : features)
            list.insert(feature, QStringLiteral("1"));
        // The feature list is stored before loadPlugin runs, so the load sees it.
        log.data().setFeatureList(list);
    }
    ProgramFolder folder;
    folder.setWhitelist(whitelist);
    QVERIFY(folder.add(QStringLiteral("Kestoview"), QStringLiteral("libKestoview.so")));
    QVERIFY(folder.add(QStringLiteral("Quellin"), QStringLiteral("libQuellin.so")));
    PluginManager::instance()->loadPlugin();

    // Kestoview loads in every row.
    QVERIFY(!PluginManager::instance()->isPluginNull(QLatin1String(PLUGIN_ID_KESTOVIEW)));
    QCOMPARE(!PluginManager::instance()->isPluginNull(QLatin1String(PLUGIN_ID_QUELLIN)), loaded);
    // A skipped call plug-in is never even tried.
    QCOMPARE(log.finishLines().filter(QStringLiteral("libQuellin.so")).isEmpty(), !loaded);
}

void TstPluginManager::loadedPluginsAreIntroducedAndReached()
{
    CTestLog log;
    ProgramFolder folder;
    folder.setWhitelist(QStringLiteral("Kestoview.dll,Pellitview.dll"));
    QVERIFY(folder.add(QStringLiteral("Kestoview"), QStringLiteral("libKestoview.so")));
    QVERIFY(folder.add(QStringLiteral("Pellitview"), QStringLiteral("libPellitview.so")));
    PluginManager::instance()->loadPlugin();

    const QString kesto = QLatin1String(PLUGIN_ID_KESTOVIEW);
    const QString pellit = QLatin1String(PLUGIN_ID_PELLITVIEW);
    for (const QString &id : {kesto, pellit}) {
        QObject *receiver = receiverOf(id);
        QVERIFY(receiver);
        // Each plug-in is handed the global data first and the event manager second.
        QCOMPARE(receiver->property("introductions").toStringList(),
                 QStringList({QStringLiteral("setGlobalData"), QStringLiteral("setEventManager")}));
        // The pointers it received are compared as integers through EventAddress::toValue with the
        // test's own objects.
        QCOMPARE(receiver->property("globalData").toLongLong(), EventAddress::toValue(&log.data()));
        QCOMPARE(receiver->property("eventManager").toLongLong(), EventAddress::toValue(EventManager::instance()));
    }

    // Pellitview's GUID sorts first: Kestoview sees its reply and has the last word.
    receiverOf(pellit)->setProperty("replies", QVariantMap{{QStringLiteral("4100"), QByteArray("from Pellitview")}});
    receiverOf(kesto)->setProperty("replies", QVariantMap{{QStringLiteral("4100"), QByteArray("from Kestoview")}});
    // A synchronous event 4100 from the main program with an empty target and the payload ask.
    BaseEvent query(4100, QByteArray("ask"), QString(), QLatin1String(PLUGIN_ID_MAIN), {}, 1, false);
    EventManager::instance()->sendEvent(&query);
    // Each plug-in replaces the payload with its reply, so the sender ends up with the last reply.
    QCOMPARE(query.getPayload(), QByteArray("from Kestoview"));
    const QVariantMap seenByPellit = recordsOf(pellit).value(0).toMap();
    const QVariantMap seenByKesto = recordsOf(kesto).value(0).toMap();
    QCOMPARE(seenByPellit.value(QStringLiteral("payload")).toByteArray(), QByteArray("ask"));
    QCOMPARE(seenByKesto.value(QStringLiteral("payload")).toByteArray(), QByteArray("from Pellitview"));
    // Both plug-ins recorded the same event address, so the one event object is passed along the
    // chain.
    QCOMPARE(seenByKesto.value(QStringLiteral("address")), seenByPellit.value(QStringLiteral("address")));

    // A notice that a plug-in posts to everybody reaches the other one only.
    QVERIFY(QMetaObject::invokeMethod(receiverOf(kesto), "send", Q_ARG(int, 4101), Q_ARG(QByteArray, QByteArray("n")),
                                      Q_ARG(QString, QString()), Q_ARG(bool, true)));
    // The posted notice arrives through the event loop, so QTRY_COMPARE waits for Pellitview's
    // second record.
    QTRY_COMPARE(recordsOf(pellit).size(), 2);
    // Anything still queued is delivered before checking that the sender did not receive its own
    // notice.
    QCoreApplication::sendPostedEvents();
    QCOMPARE(recordsOf(kesto).size(), 1);
    const QVariantMap notice = recordsOf(pellit).value(1).toMap();
    QCOMPARE(notice.value(QStringLiteral("id")).toInt(), 4101);
    QCOMPARE(notice.value(QStringLiteral("source")).toString(), kesto);
    QVERIFY(notice.value(QStringLiteral("async")).toBool());
    // The notice arrives with an empty list.
    QCOMPARE(notice.value(QStringLiteral("listSize")).toInt(), 0);
}

void TstPluginManager::onDemandLoading()
{
    CTestLog log;
    ProgramFolder folder;
    // The whitelist names only Kestoview, which has no file here, so the startup load leaves
    // Dovrel out.
    folder.setWhitelist(QStringLiteral("Kestoview.dll"));
    QVERIFY(folder.add(QStringLiteral("Dovrel"), QStringLiteral("libDovrel.so")));
    PluginManager *manager = PluginManager::instance();
    manager->loadPlugin();
    const QString dovrel = QLatin1String(PLUGIN_ID_DOVREL);
    QVERIFY(manager->isPluginNull(dovrel));

    // Loads Dovrel's file and returns the plug-in; the repeated call returns the same pointer and
    // does not introduce it again.
    PluginInterface *loaded = manager->loadOnDemand(dovrel, QLatin1String(PLUGIN_FILE_DOVREL));
    QVERIFY(loaded);
    QCOMPARE(manager->loadOnDemand(dovrel, QLatin1String(PLUGIN_FILE_DOVREL)), loaded);
    QCOMPARE(receiverOf(dovrel)->property("introductions").toStringList().size(), 2);

    // Loading the file again without asking first: the same object, introduced again, filed once.
    manager->loadPluginDllInst(QLatin1String(PLUGIN_FILE_DOVREL));
    QCOMPARE(manager->getPlugin(dovrel), loaded);
    // Each load adds two introductions, so 4 means it was introduced a second time.
    QCOMPARE(receiverOf(dovrel)->property("introductions").toStringList().size(), 4);
    QCOMPARE(loadedIds(), QStringList({dovrel}));

    // A missing file and a name of the wrong kind leave the table as it was, silently.
    QVERIFY(!manager->loadOnDemand(QLatin1String(PLUGIN_ID_TABREL), QLatin1String(PLUGIN_FILE_TABREL)));
    // A library file name instead of a whitelist-style name.
    manager->loadPluginDllInst(QStringLiteral("libDovrel.so"));
    QCOMPARE(loadedIds(), QStringList({dovrel}));
    const QStringList lines = log.finishLines();
    // Neither failure is logged as a failed load or as a warning.
    QVERIFY(linesWith(lines, QStringLiteral("load plugin failed")).isEmpty());
    QVERIFY(linesWith(lines, QStringLiteral("[WARN]")).isEmpty());
    // The missing Tabrel file still went through loadPluginDllInst once, as its entry line shows.
    QCOMPARE(linesWith(lines, QStringLiteral("entry fun PluginManager::loadPluginDllInst()Tabrel.dll")).size(), 1);
}

void TstPluginManager::listIsInGuidOrder()
{
    // No allurl.ini is written here; loadPluginDllInst loads each name without one.
    ProgramFolder folder;
    const QStringList files = {QStringLiteral("Kestoview"), QStringLiteral("Pellitview"), QStringLiteral("Dovrel"),
                               QStringLiteral("Sollenview")};
    for (const QString &file : files) {
        QVERIFY(folder.add(file, QStringLiteral("lib") + file + QStringLiteral(".so")));
        PluginManager::instance()->loadPluginDllInst(file + QStringLiteral(".dll"));
    }
    // The list comes back sorted by GUID, not in load order.
    QCOMPARE(loadedIds(), QStringList({QLatin1String(PLUGIN_ID_SOLLENVIEW), QLatin1String(PLUGIN_ID_DOVREL),
                                       QLatin1String(PLUGIN_ID_PELLITVIEW), QLatin1String(PLUGIN_ID_KESTOVIEW)}));
}

void TstPluginManager::laterDuplicateGuidReplacesEarlier()
{
    CTestLog log;
    ProgramFolder folder;
    // Two builds that report the same GUID, kTwinId.
    QVERIFY(folder.add(QStringLiteral("TwinFirst"), QStringLiteral("libTwinFirst.so")));
    QVERIFY(folder.add(QStringLiteral("TwinSecond"), QStringLiteral("libTwinSecond.so")));
    PluginManager *manager = PluginManager::instance();
    manager->loadPluginDllInst(QStringLiteral("TwinFirst.dll"));
    QPointer<QObject> first = receiverOf(kTwinId);
    manager->loadPluginDllInst(QStringLiteral("TwinSecond.dll"));
    QPointer<QObject> second = receiverOf(kTwinId);
    // Each load gives its own receiver, but the table keeps a single entry.
    QVERIFY(first && second && first != second);
    QCOMPARE(manager->getPluginList().size(), 1);

    // Addressed to kTwinId, the event reaches only the second plug-in.
    BaseEvent notice(4102, QByteArray(), kTwinId, QLatin1String(PLUGIN_ID_MAIN), {}, 1, false);
    EventManager::instance()->sendEvent(&notice);
    QCOMPARE(first->property("records").toList().size(), 0);
    QCOMPARE(second->property("records").toList().size(), 1);

    // Unloading destroys the plug-in in the table, but not the first one it replaced.
    manager->unloadPlugin();
    QVERIFY(first);
    QVERIFY(!second);
    const QStringList warnings = linesWith(log.finishLines(), QStringLiteral("[WARN]"));
    // Exactly one warning, naming the shared GUID.
    QCOMPARE(warnings.size(), 1);
    QVERIFY2(warnings.at(0).contains(kTwinId), qPrintable(warnings.at(0)));
}

void TstPluginManager::unloadDestroysEveryPlugin()
{
    ProgramFolder folder;
    QVERIFY(folder.add(QStringLiteral("Kestoview"), QStringLiteral("libKestoview.so")));
    QVERIFY(folder.add(QStringLiteral("Mostrak"), QStringLiteral("libMostrak.so")));
    PluginManager *manager = PluginManager::instance();
    manager->loadPluginDllInst(QStringLiteral("Kestoview.dll"));
    manager->loadPluginDllInst(QLatin1String(PLUGIN_FILE_MOSTRAK));
    // QPointer turns null when its object is destroyed, which is how the unload is observed.
    QPointer<QObject> kesto = receiverOf(QLatin1String(PLUGIN_ID_KESTOVIEW));
    QPointer<QObject> mostrak = receiverOf(QLatin1String(PLUGIN_ID_MOSTRAK));
    QVERIFY(kesto && mostrak);

    manager->unloadPlugin();
    QVERIFY(!kesto && !mostrak);
    QVERIFY(manager->getPluginList().isEmpty());
    QVERIFY(manager->isPluginNull(QLatin1String(PLUGIN_ID_KESTOVIEW)));
    // A second unload with nothing loaded leaves the list empty.
    manager->unloadPlugin();
    QVERIFY(manager->getPluginList().isEmpty());
}

void TstPluginManager::pluginDataRefusesUnregisteredCategories()
{
    const QString category = QStringLiteral("Unregistered");
    // An unregistered category refuses adds and removes with false and reads as empty.
    QVERIFY(!PLuginData::isCategoryRegistered(category));
    QVERIFY(!PLuginData::addData(category, 1, QStringLiteral("x")));
    QVERIFY(!PLuginData::removeData(category, 1, QStringLiteral("x")));
    QVERIFY(PLuginData::getData(category, 1).isEmpty());

    // Letter case makes another category.
    PLuginData::registerCategory(QStringLiteral("CaseCategory"));
    QVERIFY(!PLuginData::addData(QStringLiteral("casecategory"), 1, QStringLiteral("x")));
    QVERIFY(PLuginData::getData(QStringLiteral("casecategory"), 1).isEmpty());
}

void TstPluginManager::pluginDataKeepsEachValueOnce()
{
    const QString category = QStringLiteral("Notes");
    // Registering the same category twice keeps it registered.
    PLuginData::registerCategory(category);
    PLuginData::registerCategory(category);
    QVERIFY(PLuginData::isCategoryRegistered(category));

    // The very first add to a registered category is kept.
    QVERIFY(PLuginData::addData(category, 7, QStringLiteral("x")));
    // A repeated value still returns true but is stored once; values keep their insertion order.
    QVERIFY(PLuginData::addData(category, 7, QStringLiteral("x")));
    QVERIFY(PLuginData::addData(category, 7, QStringLiteral("y")));
    QCOMPARE(PLuginData::getData(category, 7), QStringList({QStringLiteral("x"), QStringLiteral("y")}));
    QVERIFY(PLuginData::getData(category, 8).isEmpty());

    // Removing a missing value, or removing from a key with no values, in a registered category
    // also returns true.
    QVERIFY(PLuginData::removeData(category, 7, QStringLiteral("absent")));
    QVERIFY(PLuginData::removeData(category, 9, QStringLiteral("x")));
    QVERIFY(PLuginData::removeData(category, 7, QStringLiteral("x")));
    QCOMPARE(PLuginData::getData(category, 7), QStringList({QStringLiteral("y")}));
    // Removing the last value leaves the key reading as empty.
    QVERIFY(PLuginData::removeData(category, 7, QStringLiteral("y")));
    QVERIFY(PLuginData::getData(category, 7).isEmpty());
}

ORVANE_TEST_GUILESS_MAIN(TstPluginManager)
#include "tst_pluginmanager.moc"
