#pragma once

#include <QString>
#include <QStringList>

class QDateTime;

// The keys the emoticon groups go by and where each group keeps its files.
//
// The six built-in packs and the user's default group have fixed ids, and a
// group's key is its id passed through the translations (QObject context):
// in Chinese the "default" pack is the group "默认". Every other group is one
// of the user's own, keyed by the name the user gave it and kept in a folder
// "UserAdd" + time stamp below the user's emoticon folder.
class CEmoticonGroupKeys
{
public:
    CEmoticonGroupKeys() = delete;

    static const char DefaultId[];
    static const char ClassicId[];
    static const char SmallLionId[];
    static const char DragonBallId[];
    static const char GrvlId[];
    static const char EmojiId[];
    static const char SelfDefineId[];

    // The translated key of an id.
    static QString key(const char *id);
    static QString selfDefineKey() { return key(SelfDefineId); }

    // The six built-in pack ids in the order the loader publishes them.
    static QStringList builtInPackIds();
    // The five packs the picker shows (all but "emoji"): their emoticons go
    // to every chat plug-in, and their grids have no menu.
    static bool isPickerPack(const QString &groupKey);
    // A name no user group may take: a built-in pack's or the default
    // group's id, as it stands or translated.
    static bool isReservedName(const QString &name);

    // The absolute folder of a built-in pack's pictures; empty for any
    // other key.
    static QString packFolder(const QString &groupKey);

    // The absolute path of a group's XML file. A built-in pack with an XML
    // file has its file among the program's resources, the default group
    // its file in the user's folder, a user group its file in its own
    // folder. Empty for "emoji" and for a user group whose folder name is
    // not one the program makes: such a group has no files to read or
    // change.
    static QString groupXmlPath(const QString &groupKey, const QString &userFolder, const QString &groupFolderName);

    // The user's emoticon folder: the data location's "designEmotion/<id>".
    static QString userFolder(const QString &userId);
    // "UserAdd" and the time as "yyMMddhhmmzzz".
    static QString newGroupFolderName(const QDateTime &now);
    // "UserAdd" followed by digits only.
    static bool isGroupFolderName(const QString &name);
};
