/*
 * Maps group keys to files. A fixed table gives each built-in pack its id, picture folder and XML
 * pattern, and lookups compare a key with the translated id. Paths are built from the current
 * folder, the user's emoticon folder and a user group's folder name.
 */
#include "CEmoticonGroupKeys.h"

#include "CommonFun.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// A built-in pack: its id, its pictures' folder and its XML file's name
// pattern ("%1" the interface language) relative to the program folder.
struct EmoticonPackPlace
{
    const char *id;
    const char *folder;
    const char *xmlPattern;
};

// Rows are returned by builtInPackIds in this order. emoji has no XML pattern, so groupXmlPath
// gives it an empty path.
const EmoticonPackPlace kEmoticonPackPlaces[] = {
    {CEmoticonGroupKeys::DefaultId, "Resources/Emotion", "Resources/Emotion/Emotcion_%1.xml"},
    {CEmoticonGroupKeys::ClassicId, "Resources/Emotion/classic", "Resources/Emotion/classic/ClassicEmotcion_%1.xml"},
    {CEmoticonGroupKeys::SmallLionId, "Resources/Emotion/zqlion", "Resources/Emotion/zqlion/LionEmotcion_%1.xml"},
    {CEmoticonGroupKeys::DragonBallId, "Resources/Emotion/dragonball",
     "Resources/Emotion/dragonball/DragonBallEmotcion_%1.xml"},
    {CEmoticonGroupKeys::GrvlId, "Resources/Emotion/grvl", "Resources/Emotion/grvl/GrvlEmotcion_%1.xml"},
    {CEmoticonGroupKeys::EmojiId, "Resources/Emotion/emoji", nullptr},
};

// Compares with the translated id, so the key must be the one the current translations give. The
// default group (SelfDefineId) is not in the table and gets null.
const EmoticonPackPlace *emoticonPackPlaceOf(const QString &groupKey)
{
    for (const EmoticonPackPlace &place : kEmoticonPackPlaces) {
        if (groupKey == CEmoticonGroupKeys::key(place.id))
            return &place;
    }
    return nullptr;
}

// The program folder is the current folder once start-up has run.
QString emoticonProgramPath(const QString &relative)
{
    // A relative path is resolved against the current folder: "Resources/Emotion" becomes
    // <current>/Resources/Emotion.
    return QDir::current().absoluteFilePath(relative);
}

} // namespace

// The ids are keys of the translations (context QObject); the macro lets
// lupdate find them.
const char CEmoticonGroupKeys::DefaultId[] = QT_TRANSLATE_NOOP("QObject", "default");
const char CEmoticonGroupKeys::ClassicId[] = QT_TRANSLATE_NOOP("QObject", "classic");
const char CEmoticonGroupKeys::SmallLionId[] = QT_TRANSLATE_NOOP("QObject", "smallLion");
const char CEmoticonGroupKeys::DragonBallId[] = QT_TRANSLATE_NOOP("QObject", "dragonBall");
const char CEmoticonGroupKeys::GrvlId[] = QT_TRANSLATE_NOOP("QObject", "emotiongrvl");
const char CEmoticonGroupKeys::EmojiId[] = QT_TRANSLATE_NOOP("QObject", "emoji");
const char CEmoticonGroupKeys::SelfDefineId[] = QT_TRANSLATE_NOOP("QObject", "selfDefine");

QString CEmoticonGroupKeys::key(const char *id)
{
    // An id without a translation comes back unchanged, so its key then equals the id.
    return QCoreApplication::translate("QObject", id);
}

QStringList CEmoticonGroupKeys::builtInPackIds()
{
    QStringList ids;
    for (const EmoticonPackPlace &place : kEmoticonPackPlaces)
        ids << QLatin1String(place.id);
    return ids;
}

bool CEmoticonGroupKeys::isPickerPack(const QString &groupKey)
{
    const EmoticonPackPlace *place = emoticonPackPlaceOf(groupKey);
    // True for any pack in the table except emoji.
    return place && qstrcmp(place->id, EmojiId) != 0;
}

bool CEmoticonGroupKeys::isReservedName(const QString &name)
{
    for (const EmoticonPackPlace &place : kEmoticonPackPlaces) {
        // Both the raw id and its translation are tested, so a user name cannot match a pack in
        // either form.
        if (name == QLatin1String(place.id) || name == key(place.id))
            return true;
    }
    return name == QLatin1String(SelfDefineId) || name == selfDefineKey();
}

QString CEmoticonGroupKeys::packFolder(const QString &groupKey)
{
    const EmoticonPackPlace *place = emoticonPackPlaceOf(groupKey);
    return place ? emoticonProgramPath(QLatin1String(place->folder)) : QString();
}

QString CEmoticonGroupKeys::groupXmlPath(const QString &groupKey, const QString &userFolder,
                                         const QString &groupFolderName)
{
    if (const EmoticonPackPlace *place = emoticonPackPlaceOf(groupKey)) {
        // The pattern's %1 is replaced by CommonFun::getLanguage, e.g.
        // "Resources/Emotion/classic/ClassicEmotcion_%1.xml" for the classic pack.
        return place->xmlPattern
                   ? emoticonProgramPath(QString::fromLatin1(place->xmlPattern).arg(CommonFun::getLanguage()))
                   : QString();
    }
    // The default group is tested after the pack lookup. Its file lies directly in the user
    // folder, not in a group folder.
    if (groupKey == selfDefineKey())
        return QFileInfo(userFolder + QStringLiteral("/UserDefine.xml")).absoluteFilePath();
    // A folder name comes from an ini file the user can edit: only the names
    // the program makes lead to a folder of the group's own.
    if (!isGroupFolderName(groupFolderName))
        return QString();
    return QFileInfo(userFolder + QLatin1Char('/') + groupFolderName + QStringLiteral("/UserDefine.xml"))
        .absoluteFilePath();
}

QString CEmoticonGroupKeys::userFolder(const QString &userId)
{
    // The data location is made absolute first; the user id is appended as given.
    return QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).absoluteFilePath()
        + QStringLiteral("/designEmotion/") + userId;
}

QString CEmoticonGroupKeys::newGroupFolderName(const QDateTime &now)
{
    // The result is digits after "UserAdd", so isGroupFolderName accepts every name made here. The
    // format has no seconds, so a name repeats within a minute at the same millisecond; addGroup
    // steps past that.
    return QStringLiteral("UserAdd") + now.toString(QStringLiteral("yyMMddhhmmzzz"));
}

bool CEmoticonGroupKeys::isGroupFolderName(const QString &name)
{
    static const QRegularExpression pattern(QStringLiteral("^UserAdd[0-9]+$"));
    // Anchored at both ends, so a name with a dot or a separator never matches and the folder
    // stays one level below the user folder.
    return pattern.match(name).hasMatch();
}
