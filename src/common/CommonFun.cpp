/*
 * Publishes the global data object and handles configuration reads, writes and the user settings
 * pointer for CommonFun. A read opens a fresh QSettings with UTF-8 on every call. A write goes to
 * the configuration writer of the global data, cached in an atomic pointer; when there is none, it
 * falls back to the static apply functions of CModifyConfigFile on the caller's thread.
 * setGlobalData and releaseModifyConfigFile both clear the cache, so a later call never uses a
 * writer of other data or one already deleted.
 */
#include "CommonFun.h"

#include "CGlobalData.h"
#include "CLogManger.h"
#include "CModifyConfigFile.h"

#include <QSettings>

#include <atomic>

namespace {

// Null means not looked up yet or none found; a null result is stored again, so the global data is
// asked on each call until it has a writer.
std::atomic<CModifyConfigFile *> cachedConfigWriter { nullptr };

} // namespace

void CommonFun::setGlobalData(CGlobalData *data)
{
    CGlobalData::setInstance(data);
    // The writer cached for the data published before is not this data's.
    cachedConfigWriter.store(nullptr);
}

CGlobalData *CommonFun::getGlobalData()
{
    return CGlobalData::instance();
}

QVariant CommonFun::getConfigValue(const QString &path, const QString &key, const QVariant &defaultValue)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    return settings.value(key, defaultValue);
}

bool CommonFun::hasConfigKey(const QString &path, const QString &key)
{
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    return settings.contains(key);
}

void CommonFun::setConfigValue(const QString &path, const QString &key, const QVariant &value, int type)
{
    if (CModifyConfigFile *writer = getModifyConfigFile()) {
        writer->changeConfigValue(path, key, value, type);
        return;
    }
    // Without a writer (before publication or after release) the value is written synchronously
    // rather than dropped.
    LOG_WARN << "CommonFun::setConfigValue no configuration writer, writing " << key << " at once";
    CModifyConfigFile::applyValue(path, key, value, type);
}

void CommonFun::setConfigValues(const QString &path, const QVariantMap &keyValueMap, int type)
{
    // An empty map reaches neither the writer nor the log.
    if (keyValueMap.isEmpty())
        return;
    if (CModifyConfigFile *writer = getModifyConfigFile()) {
        writer->changeConfigValues(path, keyValueMap, type);
        return;
    }
    LOG_WARN << "CommonFun::setConfigValues no configuration writer, writing at once";
    CModifyConfigFile::applyValues(path, keyValueMap, type);
}

void CommonFun::removeConfigKey(const QString &path, const QString &key, int type)
{
    if (CModifyConfigFile *writer = getModifyConfigFile()) {
        writer->removeConfigKey(path, key, type);
        return;
    }
    LOG_WARN << "CommonFun::removeConfigKey no configuration writer, removing " << key << " at once";
    CModifyConfigFile::applyRemoval(path, key, type);
}

CModifyConfigFile *CommonFun::getModifyConfigFile()
{
    CModifyConfigFile *writer = cachedConfigWriter.load();
    if (!writer) {
        writer = getConfigWriter();
        cachedConfigWriter.store(writer);
    }
    return writer;
}

CModifyConfigFile *CommonFun::getConfigWriter()
{
    CGlobalData *data = getGlobalData();
    return data ? data->getModifyConfigFile() : nullptr;
}

void CommonFun::setUserSetting(CUserSetting *setting)
{
    CGlobalData *data = getGlobalData();
    if (!data) {
        LOG_WARN << "CommonFun::setUserSetting ERROR,no global data to hold the user settings";
        return;
    }
    data->setUserSetting(setting);
}

CUserSetting *CommonFun::getUserSetting()
{
    CGlobalData *data = getGlobalData();
    return data ? data->getUserSetting() : nullptr;
}

void CommonFun::releaseModifyConfigFile()
{
    // Goes through the cache lookup, so a writer not cached yet is still found and deleted.
    CModifyConfigFile *writer = getModifyConfigFile();
    if (!writer)
        return;
    // Both references go before the writer does, so no caller can reach a
    // deleted writer.
    cachedConfigWriter.store(nullptr);
    if (CGlobalData *data = getGlobalData())
        data->setModifyConfigFile(nullptr);
    delete writer;
}
