#pragma once

#include "PluginListSource.h"

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class PluginInterface;

// Loads the plug-ins from the "plugins" folder beside the program, introduces
// the process-wide objects to them and keeps them by GUID. The bus reads the
// loaded plug-ins from here for every event it routes. GUI thread only.
class PluginManager : public QObject, public PluginListSource
{
    Q_OBJECT

public:
    static PluginManager *instance();

    // Every whitelisted plug-in file of the plug-in folder; once, at start-up.
    void loadPlugin();
    // Full paths of the files loadPlugin takes, in the folder's order.
    QStringList getPluginFileList(const QString &folder) const;
    // One file by its whitelist name, without whitelist or feature test.
    void loadPluginDllInst(const QString &fileName);
    // The plug-in with that GUID, loading its file first when none is loaded;
    // null when loading failed.
    PluginInterface *loadOnDemand(const QString &pluginId, const QString &fileName);

    QList<PluginInterface *> getPluginList() const override;
    PluginInterface *getPlugin(const QString &pluginId) const;
    bool isPluginNull(const QString &pluginId) const;

    // Destroys every plug-in in the table and empties it; once, at exit.
    void unloadPlugin();

    // Introduces a plug-in made in this process and files it like a loaded
    // one; the table then owns it. For tests and built-in plug-ins.
    void addPlugin(PluginInterface *plugin);
    // The folder that holds "plugins"; empty means the program's own folder.
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }

private:
    PluginManager();

    QString pluginFolder() const;
    static PluginInterface *instantiate(const QString &path);
    void install(PluginInterface *plugin);

    QString m_programFolder;
    QMap<QString, PluginInterface *> m_plugins;
};
