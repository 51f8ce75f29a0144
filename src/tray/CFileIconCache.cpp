/*
 * Turns a file name into a type icon and caches what it finds as PNG files. iconFor first looks
 * for a cached picture keyed by the name's suffix. Without one, it asks the icon lookup, which is
 * QFileIconProvider unless setIconLookup installed another, and for a cacheable suffix it retries
 * on an empty temporary file of that type. A found icon is rendered at dpiScaleInt(32) and saved
 * for next time; with none, the program's unknown.png is returned.
 */
#include "CFileIconCache.h"

#include "CLogManger.h"
#include "DpiScale.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QStandardPaths>
#include <QTemporaryDir>

namespace {

const int CFileIconCache_maxSuffixLength = 16;

CFileIconCache::IconLookup &CFileIconCache_lookup()
{
    static CFileIconCache::IconLookup lookup;
    return lookup;
}

QIcon CFileIconCache_ask(const QFileInfo &file)
{
    if (const CFileIconCache::IconLookup &lookup = CFileIconCache_lookup())
        return lookup(file);
    return QFileIconProvider().icon(file);
}

bool CFileIconCache_isPlain(const QString &suffix)
{
    if (suffix.size() > CFileIconCache_maxSuffixLength)
        return false;
    for (const QChar c : suffix) {
        if (c.unicode() > 0x7f || !c.isLetterOrNumber())
            return false;
    }
    return true;
}

} // namespace

QString CFileIconCache::cacheSuffix(const QString &fileName)
{
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // Example: report.PDF gives PDF and a.tar.gz gives gz; a name with no dot gives an empty but
    // non-null suffix, which maps to the cache file .png; a suffix over 16 characters, or with
    // anything but ASCII letters and digits, becomes null and is never cached.
    const QString suffix = dot < 0 ? QLatin1String("") : fileName.mid(dot + 1);
    return CFileIconCache_isPlain(suffix) ? suffix : QString();
}

QString CFileIconCache::cachePath(const QString &suffix)
{
    // A null suffix means no cache path, so iconFor neither reads nor writes a file for it.
    if (suffix.isNull())
        return QString();
    if (suffix == QLatin1String("exe"))
        return programPicture(QStringLiteral("exe.png"));
    const QDir data(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
    return data.absolutePath() + QLatin1String("/icon/") + suffix + QLatin1String(".png");
}

void CFileIconCache::setIconLookup(IconLookup lookup)
{
    CFileIconCache_lookup() = std::move(lookup);
}

QString CFileIconCache::programPicture(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QLatin1String("/Resources/Html/messageTemplate/images/") + name;
}

QPixmap CFileIconCache::iconFor(const QString &fileName)
{
    const QString suffix = cacheSuffix(fileName);
    const QString path = cachePath(suffix);
    if (!path.isEmpty() && QFile::exists(path)) {
        LOG_INFO << "file exists";
        return QPixmap(path);
    }
    LOG_INFO << "file not exists";
    const QIcon icon = systemIcon(fileName, suffix);
    if (icon.isNull()) {
        LOG_INFO << "tmpIcon is NULL";
        const QString unknown = programPicture(QStringLiteral("unknown.png"));
        return QFile::exists(unknown) ? QPixmap(unknown) : QPixmap();
    }
    LOG_INFO << "save Icon";
    const QPixmap pixmap = icon.pixmap(dpiScaleInt(32), dpiScaleInt(32), QIcon::Normal, QIcon::Off);
    // A cache that cannot be written only costs the next lookup.
    if (!path.isEmpty() && QDir().mkpath(QFileInfo(path).absolutePath()))
        pixmap.save(path, "PNG");
    return pixmap;
}

QIcon CFileIconCache::systemIcon(const QString &fileName, const QString &suffix)
{
    // Only the name's last part: the peer's name is never a path here.
    const QIcon icon = CFileIconCache_ask(QFileInfo(QFileInfo(fileName).fileName()));
    // The probe runs only when the first lookup found nothing and the suffix passed the plain
    // check.
    if (!icon.isNull() || suffix.isNull())
        return icon;
    LOG_INFO << "get system icon";
    return probeIcon(suffix);
}

// Some systems know a suffix's icon only for a file that exists. The probe
// file is made in a folder of our own, never beside other programs' files.
QIcon CFileIconCache::probeIcon(const QString &suffix)
{
    // QTemporaryDir removes the folder, probe file included, when it goes out of scope at return.
    QTemporaryDir folder;
    if (!folder.isValid())
        return QIcon();
    QFile probe(folder.filePath(QLatin1String("x.") + suffix));
    if (!probe.open(QIODevice::WriteOnly))
        return QIcon();
    probe.close();
    return CFileIconCache_ask(QFileInfo(probe.fileName()));
}
