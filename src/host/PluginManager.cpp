/*
 * Finds plug-in libraries in a folder and keeps those whose converted .dll name is on a
 * comma-separated whitelist. It instantiates each one through QPluginLoader and installs it: the
 * plug-in gets the global data and the event manager, then is filed in a map under its own
 * pluginId. On-demand loading uses the same install path. unloadPlugin deletes every pointer the
 * map then holds.
 */
#include "PluginManager.h"

#include "CLogManger.h"
#include "CUrlInfo.h"
#include "CommonFun.h"
#include "EventManager.h"
#include "PluginFileName.h"
#include "PluginIds.h"
#include "PluginInterface.h"

#include <QCoreApplication>
#include <QDirIterator>
#include <QFileInfo>
#include <QPluginLoader>

PluginManager *PluginManager::instance()
{
    // Allocated once and never deleted; the constructor runs on the first call.
    static PluginManager *const manager = new PluginManager;
    return manager;
}

PluginManager::PluginManager()
{
    // Registering at construction means the event manager can read the plug-in list once
    // instance() has been called.
    EventManager::instance()->setPluginSource(this);
}

QString PluginManager::pluginFolder() const
{
    // An empty folder falls back to the executable's folder; setProgramFolder("/opt/app") yields
    // "/opt/app/plugins".
    const QString program = m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
    return program + QLatin1String("/plugins");
}

void PluginManager::loadPlugin()
{
    LOG_DEBUG << "entry fun PluginManager::loadPlugin()";
    const QStringList paths = getPluginFileList(pluginFolder());
    for (const QString &path : paths) {
        LOG_INFO << "load plugin name=" << path;
        PluginInterface *plugin = instantiate(path);
        if (!plugin) {
            LOG_INFO << "load plugin failed name=" << path;
            continue;
        }
        install(plugin);
        LOG_INFO << "load plugin finished name=" << path;
    }
    LOG_DEBUG << "exit fun PluginManager::loadPlugin()";
}

QStringList PluginManager::getPluginFileList(const QString &folder) const
{
    // Entries compare exactly, spaces included: "A.dll, B.dll" gives the entry " B.dll", which no
    // converted name matches.
    const QStringList whitelist = CUrlInfo::getPluginDlls().split(QLatin1Char(','));
    const bool callsOn = EventManager::instance()->isFeatureEnabled(FEATURE_VOIP);
    QStringList paths;
    QDirIterator entries(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoSymLinks
                                     | QDir::NoDotAndDotDot);
    while (entries.hasNext()) {
        const QString path = entries.next();
        // "libChat.so" becomes "Chat.dll"; a name of any other shape converts to empty and is
        // skipped.
        const QString name = PluginFileName::toDllName(entries.fileName());
        if (name.isEmpty() || (!callsOn && name.contains(QLatin1String(PLUGIN_WORD_QUELLIN))))
            continue;
        if (whitelist.contains(name))
            paths.append(path);
    }
    return paths;
}

void PluginManager::loadPluginDllInst(const QString &fileName)
{
    LOG_DEBUG << "entry fun PluginManager::loadPluginDllInst()" << fileName;
    const QString libraryFile = PluginFileName::toLibraryFile(fileName);
    // A name not of the form X.dll gives an empty library name, so nothing is loaded and no
    // failure is logged.
    if (PluginInterface *plugin = libraryFile.isEmpty() ? nullptr
                                                        : instantiate(pluginFolder() + QLatin1Char('/') + libraryFile))
        install(plugin);
    LOG_DEBUG << "exit fun PluginManager::loadPluginDllInst()";
}

PluginInterface *PluginManager::loadOnDemand(const QString &pluginId, const QString &fileName)
{
    // Loads only when nothing is filed under pluginId; if the file loads but reports another id,
    // the result is still null.
    if (isPluginNull(pluginId))
        loadPluginDllInst(fileName);
    return getPlugin(pluginId);
}

PluginInterface *PluginManager::instantiate(const QString &path)
{
    // The loader is only the way in: the library stays loaded after it goes.
    QPluginLoader loader(path);
    return qobject_cast<PluginInterface *>(loader.instance());
}

void PluginManager::install(PluginInterface *plugin)
{
    // Both handles are set before the plug-in is filed, so it holds them by the time the bus can
    // route events to it.
    plugin->setGlobalData(CommonFun::getGlobalData());
    plugin->setEventManager(EventManager::instance());
    const QString id = plugin->pluginId();
    // A later plug-in with the same id replaces the earlier one in the map, so getPlugin and
    // unloadPlugin see only the later one.
    const PluginInterface *earlier = m_plugins.value(id);
    if (earlier && earlier != plugin)
        LOG_WARN << "PluginManager two plug-ins with id=" << id << ", the later one replaces the earlier";
    m_plugins.insert(id, plugin);
}

void PluginManager::addPlugin(PluginInterface *plugin)
{
    if (plugin)
        install(plugin);
}

QList<PluginInterface *> PluginManager::getPluginList() const
{
    return m_plugins.values();
}

PluginInterface *PluginManager::getPlugin(const QString &pluginId) const
{
    return m_plugins.value(pluginId);
}

bool PluginManager::isPluginNull(const QString &pluginId) const
{
    return !m_plugins.value(pluginId);
}

void PluginManager::unloadPlugin()
{
    // The list is copied and the map cleared before any delete, so a lookup made while a plug-in
    // is being destroyed finds nothing rather than a deleted plug-in.
    const QList<PluginInterface *> plugins = getPluginList();
    m_plugins.clear();
    for (PluginInterface *plugin : plugins)
        delete plugin;
}
