#pragma once

#include <QString>

// Where a file named by the server is stored on this machine. Object ids,
// picture ids and file names come from the service and from other users'
// messages; none of them may lead out of the folder the file belongs in.
class FavoriteLocalFile
{
public:
    FavoriteLocalFile() = delete;

    // The name reduced to a plain base name (no folders, no leading dots, no
    // control characters); the SHA-1 of the name in hex when nothing is
    // left, so a hostile name still gets a file of its own.
    static QString safeName(const QString &serverName);
    // The picture file of an object id: its safe name, with ".png" added when
    // the name has no suffix.
    static QString pictureName(const QString &objectId);
    // folder + "/" + name, or empty when that path would lie outside folder.
    static QString pathInFolder(const QString &folder, const QString &name);
    // Moves from onto to, replacing a file there in one step, so there is no
    // moment without either the old or the new file; false when nothing moved.
    static bool replaceWith(const QString &from, const QString &to);
};
