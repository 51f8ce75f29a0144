#pragma once

#include <QString>

// Names that peers and the server give to the files of a favourite (picture
// ids, video and voice names, card photos) become file names in the user's
// own folders. A name is reduced to its safe base name first, and the joined
// path must still lie inside the folder, so no name reaches another folder
// or a hidden file.
class CFavoriteFileName
{
public:
    CFavoriteFileName() = delete;

    // The last component of the name without control characters, quotes,
    // leading dots or runs of dots. A name of which nothing is left becomes
    // the SHA-1 of the name in hexadecimal; an empty name stays empty.
    static QString safeBaseName(const QString &name);

    // folder (absolute, with or without a trailing "/") joined with the safe
    // base name of name; empty when name is empty or the result would not
    // stay inside the folder (a link in the folder that leads elsewhere).
    static QString pathInFolder(const QString &folder, const QString &name);

    // The picture file of an object id: its safe base name, with ".png"
    // added when the name has no suffix.
    static QString pictureName(const QString &objectId);

    // Moves from onto to, replacing a file there in one step, so there is no
    // moment without either the old or the new file; false when nothing moved.
    static bool replaceWith(const QString &from, const QString &to);
};
