// Feeds arbitrary file names, as a peer may send them with a file offer,
// through the choice of the icon cache's file. Besides crashes and sanitizer
// reports it checks what the cache relies on:
// - a suffix that names a file is at most 16 ASCII letters and digits;
// - the cache file of any name lies directly in the icon folder (or is the
//   program's own picture for "exe"), so no name reaches another folder.
#include "CFileIconCache.h"
#include "FuzzCheck.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

using FuzzCheck::require;

bool isShortAlphanumeric(const QString &suffix)
{
    if (suffix.size() > 16)
        return false;
    for (const QChar c : suffix) {
        const ushort u = c.unicode();
        if (!((u >= '0' && u <= '9') || (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z')))
            return false;
    }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString name = FuzzCheck::textOf(data, size);
    const QString suffix = CFileIconCache::cacheSuffix(name);
    const QString path = CFileIconCache::cachePath(suffix);
    require(suffix.isNull() == path.isEmpty(), "cache path without a suffix", name);
    if (suffix.isNull())
        return 0;
    require(isShortAlphanumeric(suffix), "suffix not short and alphanumeric", name);
    if (suffix == QLatin1String("exe"))
        return 0;
    const QString folder =
        QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).absolutePath() + QLatin1String("/icon");
    require(QFileInfo(path).absolutePath() == folder, "cache file outside the icon folder", name);
    require(QFileInfo(path).fileName() == suffix + QLatin1String(".png"), "cache file of another name", name);
    return 0;
}
