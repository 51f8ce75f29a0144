#pragma once

#include <QString>

// Linux has no registry: the few values the client keeps under a registry key
// ("HKEY_CURRENT_USER\Software\...") live in one ini file per key below the
// user's config folder.
class CRegistryStore
{
public:
    // The ini file that holds the values of the key. Empty, "." and ".."
    // segments are dropped, so the file always stays below the root.
    static QString settingsPath(const QString &keyPath);

    static QString rootPath();
    // Points the store at another folder (tests); an empty path restores the default.
    static void setRootPath(const QString &path);
};
