#pragma once

#include <QString>

// Checks for names and paths that arrive from outside (the server, received
// message HTML, file names of downloads) before they are joined to one of the
// client's own folders: such a name must not lead out of that folder.
class CConfinedPath
{
public:
    CConfinedPath() = delete;

    // A single path component: not empty, not "." or "..", and without "/",
    // "\" or NUL (a peer on Windows writes "\" as a separator).
    static bool isPlainName(const QString &name);

    // The text after the last "/" or "\".
    static QString lastComponent(const QString &path);

    // Whether path lies below folder, after "." and ".." are resolved and
    // after the symbolic links of the parts that exist are followed (a file
    // not created yet behind a link lies where the link leads).
    static bool isInside(const QString &path, const QString &folder);

    // folder, "/" and name when name is a plain name that stays inside the
    // folder; otherwise the empty text.
    static QString childPath(const QString &folder, const QString &name);

    // A file-name suffix that is safe to use in a cache file name: one to
    // sixteen ASCII letters and digits. Anything else gives the empty text.
    static QString plainSuffix(const QString &suffix);
};
