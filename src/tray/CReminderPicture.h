#pragma once

#include <QString>

// Where the picture of an event reminder is kept: a file in the user's
// received-pictures folder named after the picture's object id. The id comes
// from the server, so it becomes the name only when it is a plain name
// (letters, digits, ".", "_", "-", not starting with "." and not too long);
// any other id is replaced by its SHA-1, so no id reaches another folder or
// a hidden file.
class CReminderPicture
{
public:
    CReminderPicture() = delete;

    static constexpr int MaxPlainNameLength = 100;

    static bool isPlainName(const QString &objectId);
    // The safe base name, with ".png" appended when it has no suffix.
    static QString fileName(const QString &objectId);
    // The picture's path in folder; empty when it would not stay inside the
    // folder (a link in the folder that leads elsewhere).
    static QString localPath(const QString &folder, const QString &objectId);
};
