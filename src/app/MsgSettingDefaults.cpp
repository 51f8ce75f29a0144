/*
 * Seeds the message settings of IMInfo.ini. initMsgSettingDefaults first migrates the older file
 * from the log folder when only that one exists. It then writes the defaults when the new file
 * cannot be opened, leaving out the keys the migration brings. Last, it waits for the queued
 * writes, and only then do the user settings set up their data root.
 */
#include "MsgSettingDefaults.h"

#include "CModifyConfigFile.h"
#include "CProductPaths.h"
#include "CUserSetting.h"
#include "CommonFun.h"

#include <QFile>
#include <QSettings>

namespace {

// The defaults that the file will not hold once the queued migration is done.
QVariantMap defaultsMissingFrom(const QString &oldPath, bool migrating)
{
    QVariantMap defaults = msgSettingDefaults();
    if (!migrating)
        return defaults;
    // Read as the migration reads it.
    const QSettings older(oldPath, QSettings::IniFormat);
    // The loop runs over a copy of the keys, so removing keys does not disturb it. If the old file
    // holds "/msgSetting/SaveToMyDoc", only the other four defaults are written.
    for (const QString &key : defaults.keys()) {
        if (older.contains(key))
            defaults.remove(key);
    }
    return defaults;
}

} // namespace

QVariantMap msgSettingDefaults()
{
    return {
        {QStringLiteral("/msgSetting/SaveToRoot"), QStringLiteral("0")},
        {QStringLiteral("/msgSetting/SaveToMyDoc"), QStringLiteral("1")},
        {QStringLiteral("/msgSetting/SaveToMyChosen"), QStringLiteral("0")},
        {QStringLiteral("/msgSetting/msgfilepath"), CProductPaths::getDataFolderRoot()},
        {QStringLiteral("/msgSetting/MaxTransferFileNum"), QStringLiteral("5")},
    };
}

void initMsgSettingDefaults()
{
    initMsgSettingDefaults(CProductPaths::getIMInfoIniPath(),
                           CProductPaths::getLogFolderRoot() + QLatin1String("/IMInfo.ini"));
}

void initMsgSettingDefaults(const QString &newPath, const QString &oldPath)
{
    // Migration happens only when the old file exists and the new one does not; when both exist,
    // the new file is kept as it is.
    const bool migrating = QFile::exists(oldPath) && !QFile::exists(newPath);
    if (migrating)
        CommonFun::migrateIniFile(oldPath, newPath);
    QFile current(newPath);
    const bool readable = current.open(QIODevice::ReadOnly);
    current.close();
    if (!readable)
        CommonFun::setConfigValues(newPath, defaultsMissingFrom(oldPath, migrating), 1);
    CModifyConfigFile *writer = CommonFun::getModifyConfigFile();
    // The wait happens only when writes were queued here, so that initDataRoot reads the finished
    // file.
    if (writer && (migrating || !readable))
        writer->waitForPendingWrites();
    CUserSetting::getInstance()->initDataRoot();
}
