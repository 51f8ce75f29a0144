#pragma once

#include "CTestEnvironment.h"

#include <QByteArray>
#include <QJsonObject>
#include <QMap>
#include <QString>
#include <QStringList>

// A throw-away installation of the real program for its runs: a copy of
// OrvaneIM in a temporary program folder, the probe login plug-in (or
// another plug-in, under its own name) in its "plugins" folder with an
// allurl.ini that whitelists it, and a private world for the runs (HOME,
// XDG folders, runtime folder, offscreen display).
// The runtime folder is set for this process as well, so both ends of a
// hand-over through it agree.
class CProgramInstallation
{
public:
    // pluginName: the whitelist's name of the plug-in file, without ".dll".
    CProgramInstallation(const QString &programFile, const QString &probeFile,
                         const QString &pluginName = QStringLiteral("Probelogin"));
    ~CProgramInstallation();

    bool isValid() const { return m_valid; }
    QString programFolder() const { return m_programFolder; }
    QString runtimeFolder() const { return m_runtimeFolder; }

    bool removeProbe() const;
    bool restoreProbe() const;
    bool addGuidePicture() const;
    // Another plug-in in the program's "plugins" folder, whitelisted after
    // the first one under its own name.
    bool addPlugin(const QString &pluginFile, const QString &pluginName);
    // A file copied into the program folder under its own name (the web
    // windows' library, which the program loads from beside it).
    bool addBesideProgram(const QString &file) const;
    // The program's Resources folder (pictures, icon font, translations),
    // linked beside the copy.
    bool linkResources(const QString &resourcesFolder) const;
    // Empties the private home folder, so the next run is a first one.
    bool makeHomeFresh() const;

    // Runs the program once; its exit code, or -1 when it crashed or did not
    // end in time (then it is killed).
    int run(const QStringList &arguments, int timeoutMs = 30000);
    // Whether the probe queues its burst of configuration writes (to
    // burstIniPath()) as it quits the program.
    void setConfigBurst(bool on) { m_configBurst = on; }
    // A variable the runs see besides their private world.
    void setEnvironment(const QString &name, const QString &value) { m_environment.insert(name, value); }
    QString burstIniPath() const;
    QByteArray standardError() const { return m_standardError; }

    // What the probe wrote during the last run; empty when it wrote nothing.
    QJsonObject probeRecord() const;
    QStringList logLines() const;
    QString logPath() const;
    QString versionIniPath() const;

private:
    QString probePath() const;
    QString pluginPath(const QString &pluginName) const;
    bool writeWhitelist() const;

    CTestEnvironment m_env;
    QString m_probeFile;
    QString m_pluginName;
    QStringList m_pluginNames;
    QMap<QString, QString> m_environment;
    QString m_programFolder;
    QString m_programPath;
    QString m_runtimeFolder;
    QString m_recordPath;
    QByteArray m_previousRuntime;
    QByteArray m_standardError;
    bool m_configBurst = false;
    bool m_valid = false;
};
