#pragma once

#include <QString>
#include <QVariant>
#include <QVariantMap>

class CGlobalData;
class CModifyConfigFile;

// The static helpers every window, client and plug-in calls.
class CommonFun
{
public:
    CommonFun() = delete;

    // The process-wide state object, null until start-up (or a plug-in's
    // load) has published it.
    static void setGlobalData(CGlobalData *data);
    static CGlobalData *getGlobalData();

    // Configuration: reads are synchronous; writes are queued on the
    // configuration writer's thread. Type 1 is an ini file, any other type
    // the native store.
    static QVariant getConfigValue(const QString &path, const QString &key,
                                   const QVariant &defaultValue = QVariant());
    static bool hasConfigKey(const QString &path, const QString &key);
    static void setConfigValue(const QString &path, const QString &key, const QVariant &value,
                               int type = 1);
    static void setConfigValues(const QString &path, const QVariantMap &keyValueMap, int type = 1);
    static void removeConfigKey(const QString &path, const QString &key, int type = 1);

    static CModifyConfigFile *getModifyConfigFile();
    static CModifyConfigFile *getConfigWriter();
    // Stops the writer after its queued writes; later writes are carried out
    // synchronously on the caller's thread.
    static void releaseModifyConfigFile();
};
