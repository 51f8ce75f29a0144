#pragma once

#include <QString>

// The whitelist and the callers name plug-ins by their Windows file names
// ("Name.dll"); on disk a plug-in is the Qt module "libName.so". This is the
// one place that maps between the two. Both directions are exact and
// case-sensitive, and answer an empty text for a name of the other kind.
class PluginFileName
{
public:
    static QString toLibraryFile(const QString &dllName);
    static QString toDllName(const QString &libraryFile);
};
