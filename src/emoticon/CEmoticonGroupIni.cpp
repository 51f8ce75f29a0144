/*
 * Reads and writes the user group ini. read parses the file at once with QSettings and filters the
 * names, while each of the three writers hands one key to CommonFun's configuration writer.
 */
#include "CEmoticonGroupIni.h"

#include "CEmoticonGroupName.h"
#include "CLogManger.h"
#include "CommonFun.h"

#include <QSettings>

namespace {

// QSettings reads this leading-slash key as the key "groupList" in the group "GroupList".
const char kEmoticonGroupListKey[] = "/GroupList/groupList";
const char kEmoticonGroupFolderSection[] = "GroupFolder";

// "Work" gives "/GroupFolder/Work".
QString emoticonFolderKey(const QString &name)
{
    return QLatin1Char('/') + QLatin1String(kEmoticonGroupFolderSection) + QLatin1Char('/') + name;
}

} // namespace

QString CEmoticonGroupIni::path(const QString &userFolder)
{
    return userFolder + QStringLiteral("/UserAddGroup.ini");
}

void CEmoticonGroupIni::read(const QString &iniPath, QStringList *names, QMap<QString, QString> *folders)
{
    names->clear();
    folders->clear();
    QSettings settings(iniPath, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    const QStringList listed = settings.value(QLatin1String(kEmoticonGroupListKey)).toStringList();
    for (const QString &name : listed) {
        // check gets no group list here, so only empty, reserved and separator names are refused
        // by it. Repeats are dropped by the contains test, which keeps the first occurrence.
        if (name.isEmpty() || names->contains(name))
            continue;
        // Older versions let a group be named after a built-in pack; such a
        // group would take the pack's place, so it is left out.
        if (CEmoticonGroupName::check(name, {}) != CEmoticonGroupName::NoProblem) {
            LOG_WARN << "CEmoticonGroupIni::read ERROR,group left out,name=" << name;
            continue;
        }
        names->append(name);
    }
    settings.beginGroup(QLatin1String(kEmoticonGroupFolderSection));
    const QStringList keys = settings.childKeys();
    // Folder keys are taken as they stand, including keys of names the list left out.
    for (const QString &key : keys) {
        if (!key.isEmpty())
            folders->insert(key, settings.value(key).toString());
    }
}

void CEmoticonGroupIni::writeList(const QString &iniPath, const QStringList &names)
{
    // The whole list is written each time, so its order and removals follow the in-memory list.
    CommonFun::setConfigValue(iniPath, QLatin1String(kEmoticonGroupListKey), names, 1);
}

void CEmoticonGroupIni::writeFolder(const QString &iniPath, const QString &name, const QString &folder)
{
    CommonFun::setConfigValue(iniPath, emoticonFolderKey(name), folder, 1);
}

void CEmoticonGroupIni::removeFolder(const QString &iniPath, const QString &name)
{
    CommonFun::removeConfigKey(iniPath, emoticonFolderKey(name), 1);
}
