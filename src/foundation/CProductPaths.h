#pragma once

#include <QString>

// Where the client keeps its files under the user's Documents folder: the
// product folder with the client-wide ini files and the account database, and
// the default root of the per-user data folders. Paths only: nothing here
// creates a folder or a file. Every call recomputes its answer, so a change of
// the Documents location during the run is seen at once; safe on any thread.
class CProductPaths
{
public:
    CProductPaths() = delete;

    // The user's Documents folder with forward slashes and no trailing slash;
    // a relative location is taken below the home folder (with a warning in
    // the log), never below the current folder.
    static QString getDocumentsFolder();
    // Documents + "/OrvaneIm": Version.ini, newIMInfo.ini and UserInfo.db.
    static QString getLogFolderRoot();
    // Documents + "/OrvaneImFiles": the default root of the per-user folders.
    static QString getDataFolderRoot();
    static QString getVersionIniPath();
    static QString getIMInfoIniPath();

    // Replaces where the Documents location comes from (Qt's standard
    // location by default); null restores the default. For tests: the
    // standard location is never empty on Linux, so the fallback to the home
    // folder cannot be reached otherwise.
    using LocationSource = QString (*)();
    static void setDocumentsLocationSource(LocationSource source);
};
