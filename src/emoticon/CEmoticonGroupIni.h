#pragma once

#include <QMap>
#include <QString>
#include <QStringList>

// The user's group list, "UserAddGroup.ini" in the user's emoticon folder:
// "/GroupList/groupList" holds the user groups' names in display order
// (comma-separated), "/GroupFolder/<name>" each group's folder name. The
// default group and the built-in packs never appear in it.
//
// Reads are synchronous; writes go through the configuration writer's
// thread, the whole list after each change and a folder key per group.
class CEmoticonGroupIni
{
public:
    CEmoticonGroupIni() = delete;

    static QString path(const QString &userFolder);

    // The groups of the file: the list without empty names, repeats and
    // names no group may have (a built-in pack's, the default group's, or
    // one with a separator); the folder of every non-empty key of
    // "GroupFolder". A missing file has no groups.
    static void read(const QString &iniPath, QStringList *names, QMap<QString, QString> *folders);

    static void writeList(const QString &iniPath, const QStringList &names);
    static void writeFolder(const QString &iniPath, const QString &name, const QString &folder);
    static void removeFolder(const QString &iniPath, const QString &name);
};
