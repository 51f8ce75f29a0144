#include "BaseEvent.h"
#include "BusGuids.h"
#include "CBusRecorder.h"
#include "CEventPayload.h"
#include "CMainProgramRecorder.h"
#include "CQuellin.h"
#include "CTestLog.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "CUrlInfo.h"
#include "EventManager.h"
#include "MainEventProcess.h"
#include "PluginIds.h"
#include "PluginInterface.h"
#include "PluginManager.h"
#include "QuellinEventProcess.h"
#include "QuellinMessageProcess.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QJsonObject>
#include <QPluginLoader>
#include <QPointer>
#include <QTemporaryDir>
#include <QtTest>

using namespace BusGuids;

namespace {

// A throw-away program folder as a deployment has it: the built plug-in in
// "plugins" under its deployed name, and an allurl.ini whose whitelist names it.
class ProgramFolder
{
public:
    ProgramFolder()
    {
        QDir(m_dir.path()).mkpath(QStringLiteral("plugins"));
        QFile::copy(QStringLiteral(QUELLIN_PLUGIN_FILE), m_dir.filePath(QStringLiteral("plugins/libQuellin.so")));
        const QString ini = m_dir.filePath(QStringLiteral("allurl.ini"));
        QFile file(ini);
        if (file.open(QIODevice::WriteOnly))
            file.write("[plugins]\ndlls=Quellin.dll\n");
        file.close();
        CUrlInfo::setFilePath(ini);
        PluginManager::instance()->setProgramFolder(m_dir.path());
    }

    ~ProgramFolder()
    {
        PluginManager::instance()->unloadPlugin();
        PluginManager::instance()->setProgramFolder(QString());
        CUrlInfo::setFilePath(QString());
    }

    bool isReady() const { return QFile::exists(m_dir.filePath(QStringLiteral("plugins/libQuellin.so"))); }

private:
    QTemporaryDir m_dir;
};

PluginInterface *loadedQuellin()
{
    return PluginManager::instance()->getPlugin(quellin);
}

} // namespace

class TstQuellinPlugin : public QObject
{
    Q_OBJECT

private slots:
    void metadataNamesTheHostInterface();
    void loadFollowsSwitchSeven_data();
    void loadFollowsSwitchSeven();
    void loadedPluginTalksOverTheBus();
    void mainProgramReachesLoadedPlugin();
    void deletingThePluginKeepsReceiverAndClient();
};

void TstQuellinPlugin::metadataNamesTheHostInterface()
{
    QPluginLoader loader(QStringLiteral(QUELLIN_PLUGIN_FILE));
    const QJsonObject metaData = loader.metaData();
    QCOMPARE(metaData.value(QStringLiteral("IID")).toString(), QStringLiteral(PluginInterface_iid));
    QCOMPARE(metaData.value(QStringLiteral("className")).toString(), QStringLiteral("QuellinPlugin"));
    // Nothing of its own beyond the interface it implements.
    QVERIFY(metaData.value(QStringLiteral("MetaData")).toObject().isEmpty());
}

void TstQuellinPlugin::loadFollowsSwitchSeven_data()
{
    QTest::addColumn<bool>("listStored");
    QTest::addColumn<QStringList>("features");
    QTest::addColumn<bool>("loaded");

    QTest::newRow("no feature list yet") << false << QStringList() << true;
    QTest::newRow("calls switched on") << true << QStringList{"VNC", "VOIP"} << true;
    QTest::newRow("calls switched off") << true << QStringList{"VNC", "voip"} << false;
}

// The real plug-in file, loaded by the real host as start-up loads it.
void TstQuellinPlugin::loadFollowsSwitchSeven()
{
    QFETCH(bool, listStored);
    QFETCH(QStringList, features);
    QFETCH(bool, loaded);

    CTestLog log;
    if (listStored) {
        QMap<QString, QString> list;
        for (const QString &feature : features)
            list.insert(feature, QStringLiteral("1"));
        log.data().setFeatureList(list);
    }
    ProgramFolder folder;
    QVERIFY(folder.isReady());
    PluginManager::instance()->loadPlugin();

    QCOMPARE(loadedQuellin() != nullptr, loaded);
    QCOMPARE(PluginManager::instance()->getPluginList().size(), loaded ? 1 : 0);
    if (loaded)
        QCOMPARE(loadedQuellin()->pluginId(), quellin);
    QVERIFY(log.finishLines().filter(QStringLiteral("load plugin failed")).isEmpty());
}

void TstQuellinPlugin::loadedPluginTalksOverTheBus()
{
    CTestLog log;
    CMainProgramRecorder mainRecorder;
    ProgramFolder folder;
    PluginManager::instance()->loadPlugin();
    PluginInterface *plugin = loadedQuellin();
    QVERIFY(plugin);

    // No page for the main window, whatever it asks for.
    for (int type : {0, 1, 2, -1})
        QVERIFY(!plugin->getWidget(type));
    // The library shares the program's copy of the plug-in's code, so there
    // is one receiver in the process.
    QCOMPARE(plugin->getMessageProcess(), static_cast<QObject *>(QuellinMessageProcess::instance()));
    // The host's global data becomes the one the plug-in's code works on.
    CGlobalData other;
    plugin->setGlobalData(&other);
    QCOMPARE(CommonFun::getGlobalData(), &other);
    plugin->setGlobalData(&log.data());

    // A query from the main program is answered through the bus.
    BaseEvent query(4491, QByteArray("ask"), quellin, mainProgram, {}, 1, false);
    EventManager::instance()->sendEvent(&query);
    QCOMPARE(query.getPayload(), CEventPayload::write(false));

    // The plug-in's own events reach the bus the host handed it.
    QuellinEventProcess::notifyMainCallFinished(QStringLiteral("u1"));
    QCOMPARE(CBusRecorder::idsOf(CBusRecorder::events()), QList<int>({4345}));
    CBusRecorder::reset();
}

// The main program's own senders for the plug-in: the conference record
// window and, at exit, the end of the engine.
void TstQuellinPlugin::mainProgramReachesLoadedPlugin()
{
    CTestLog log;
    ProgramFolder folder;
    PluginManager::instance()->loadPlugin();
    QVERIFY(loadedQuellin());

    MainEventProcess::openVoiceConference();
    // The conference record window, shown through the plug-in's receiver.
    QWidget *window = nullptr;
    for (QWidget *topLevel : QApplication::topLevelWidgets()) {
        if (topLevel->inherits("CVoiceConferenceWidget"))
            window = topLevel;
    }
    QVERIFY(window);
    QVERIFY(window->isVisible());
    MainEventProcess::notifyCallPluginExit();
    const QStringList calls = log.finishLines().filter(QStringLiteral("CQuellin::"));
    QCOMPARE(calls.size(), 2);
    QVERIFY2(calls.at(0).endsWith(QLatin1String("CQuellin::showVoiceConference")), qPrintable(calls.at(0)));
    QVERIFY2(calls.at(1).endsWith(QLatin1String("CQuellin::exitClient")), qPrintable(calls.at(1)));
}

// At exit the host deletes the plug-in object; the receiver and the engine
// client stay, since the engine may still be shutting down.
void TstQuellinPlugin::deletingThePluginKeepsReceiverAndClient()
{
    CTestLog log;
    QPointer<QObject> receiver;
    QPointer<CQuellin> client;
    {
        ProgramFolder folder;
        PluginManager::instance()->loadPlugin();
        QVERIFY(loadedQuellin());
        receiver = loadedQuellin()->getMessageProcess();
        client = CQuellin::instance();
        PluginManager::instance()->unloadPlugin();
        QVERIFY(!loadedQuellin());
    }
    QVERIFY(receiver);
    QVERIFY(client);

    BaseEvent notice(4777, {}, quellin, mainProgram, {}, 1, false);
    QCoreApplication::sendEvent(receiver, &notice);
    QCOMPARE(log.finishLines().filter(QStringLiteral("CQuellin::exitClient")).size(), 1);
}

// Event 4750 opens a window.
ORVANE_TEST_MAIN(TstQuellinPlugin)
#include "tst_quellinplugin.moc"
