#include "PluginFileName.h"

namespace {

const QLatin1String kDllSuffix(".dll");
const QLatin1String kLibraryPrefix("lib");
const QLatin1String kLibrarySuffix(".so");

// The base name between a prefix and a suffix; empty when the name lacks
// either, has nothing between them, or is a path rather than a file name.
QString between(const QString &name, QLatin1String prefix, QLatin1String suffix)
{
    const int baseLength = name.size() - prefix.size() - suffix.size();
    if (baseLength <= 0 || !name.startsWith(prefix) || !name.endsWith(suffix)
        || name.contains(QLatin1Char('/')))
        return QString();
    return name.mid(prefix.size(), baseLength);
}

} // namespace

QString PluginFileName::toLibraryFile(const QString &dllName)
{
    const QString base = between(dllName, QLatin1String(""), kDllSuffix);
    return base.isEmpty() ? QString() : kLibraryPrefix + base + kLibrarySuffix;
}

QString PluginFileName::toDllName(const QString &libraryFile)
{
    const QString base = between(libraryFile, kLibraryPrefix, kLibrarySuffix);
    return base.isEmpty() ? QString() : base + kDllSuffix;
}
