/*
 * Works out image types from their leading bytes, renames pictures whose suffix disagrees with
 * their content, and builds file-type icons that are cached as PNG files. detectImageType compares
 * a file's first bytes with kImageMagics. fixSuffix peeks at a file, copies it to a free name with
 * the detected suffix and removes the original; it reports the file as unreadable, unchanged or
 * moved to its two public wrappers. The icon getters look for a cache file named after the plain
 * suffix inside a confined folder. On a miss they ask QFileIconProvider, using a temporary probe
 * file when no real file exists, and store the pixmap they get.
 */
#include "CommonImageFiles.h"

#include "CConfinedPath.h"
#include "CLogManger.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileIconProvider>
#include <QFileInfo>
#include <QIcon>
#include <QImage>
#include <QStandardPaths>
#include <QTemporaryFile>

namespace {

// One row per known type: the code detectImageType returns, the suffix name, and the leading bytes
// with their count.
struct ImageMagicData
{
    int code;
    const char *name;
    const char *magic;
    int magicSize;
};

// Tried in this order; the first match wins.
const ImageMagicData kImageMagics[] = {
    {1, "bmp", "BM", 2},
    {2, "jpg", "\xFF\xD8\xFF\xE0", 4},
    {3, "gif", "GIF8", 4},
    {4, "png", "\x89PNG", 4},
};

// detectImageType needs this many bytes before comparing, so a two-byte file is never taken for
// the two-byte row.
constexpr int kMinimumMagicSize = 4;
// peekFileStart peeks this many bytes without moving the read position; detection compares at most
// the first four.
constexpr int kPeekSize = 8;
// This is the pixel size of getFileIconPixmap's icons, and the size whose getFileIconPath cache
// name carries no size tag.
constexpr int kSmallIconSize = 32;

int systemIconSize(bool large)
{
    // 48 pixels when large, else 16, for both the system and the cloud icons.
    return large ? 48 : 16;
}
// Enough for any folder a person keeps; beyond it the picture keeps its name.
constexpr int kMaxUniqueNameTries = 1000;

QString imageTypeName(int code)
{
    // Reverse lookup of a code; 0 or any unknown code gives an empty text.
    for (const ImageMagicData &row : kImageMagics) {
        if (row.code == code)
            return QString::fromLatin1(row.name);
    }
    return QString();
}

QByteArray peekFileStart(const QString &path, bool *opened)
{
    QFile file(path);
    *opened = file.open(QIODevice::ReadOnly);
    return *opened ? file.peek(kPeekSize) : QByteArray();
}

struct SuffixFixData
{
    // Unreadable means not opened or empty. Unchanged means the suffix was already right or the
    // move failed. Moved means path names the new file.
    enum Outcome { Unreadable, Unchanged, Moved };
    Outcome outcome = Unchanged;
    QString path;
};

// The path the picture gets with the new suffix: its own folder and name,
// made unique so that no other file is taken for it.
QString freeTargetPath(const QString &path, const QString &type)
{
    const QString fileName = QFileInfo(path).fileName();
    const int dot = fileName.lastIndexOf(QLatin1Char('.'));
    // stem keeps the folder and drops the old dot and suffix. For "/a/pic.png" and type jpg it
    // tries "/a/pic.jpg", then "/a/pic_1.jpg", "/a/pic_2.jpg" and so on; without a dot the whole
    // path is the stem.
    const QString stem = dot < 0 ? path : path.left(path.size() - (fileName.size() - dot));
    for (int n = 0; n < kMaxUniqueNameTries; ++n) {
        const QString candidate =
            stem + (n == 0 ? QString() : QLatin1Char('_') + QString::number(n)) + QLatin1Char('.') + type;
        if (!QFileInfo::exists(candidate))
            return candidate;
    }
    // When every try is taken, the empty result makes fixSuffix treat the copy as failed.
    return QString();
}

SuffixFixData fixSuffix(const QString &path)
{
    bool opened = false;
    const QByteArray start = peekFileStart(path, &opened);
    if (!opened || start.isEmpty())
        return {SuffixFixData::Unreadable, QString()};
    const QString suffix = QFileInfo(path).suffix();
    const int code = detectImageType(start);
    // Content that is not recognised keeps its suffix, so only the four known types ever get a new
    // suffix.
    const QString type = code == 0 ? suffix : imageTypeName(code);
    // A "jpeg" suffix in any case on jpg content counts as right. Otherwise the comparison is
    // case-sensitive, so "PNG" on png content moves the file to ".png".
    if (suffix == type || (suffix.toLower() == QLatin1String("jpeg") && type == QLatin1String("jpg")))
        return {SuffixFixData::Unchanged, path};

    const QString target = freeTargetPath(path, type);
    // Copying and then removing leaves the original in place whenever the copy fails.
    if (target.isEmpty() || !QFile::copy(path, target)) {
        LOG_WARN << "CommonFun::fixImageSuffix ERROR,copy failed," << path;
        return {SuffixFixData::Unchanged, path};
    }
    if (!QFile::remove(path)) {
        // Keep one copy of the picture, where the caller knows it to be.
        LOG_WARN << "CommonFun::fixImageSuffix ERROR,remove failed," << path;
        QFile::remove(target);
        return {SuffixFixData::Unchanged, path};
    }
    return {SuffixFixData::Moved, target};
}

QString dataLocationFolder(const QString &name)
{
    // The name is appended as given, so it brings its own leading slash.
    return QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).absoluteFilePath()
        + name;
}

QString fileTypeIconFolder()
{
    return dataLocationFolder(QStringLiteral("/icon"));
}

QString cloudIconFolder()
{
    return dataLocationFolder(QStringLiteral("/CloudIcon"));
}

QString programIconPath(const QString &name)
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Html/messageTemplate/images/")
        + name;
}

// The suffix of the name's last component when it is fit for a cache name.
QString plainSuffixOf(const QString &name)
{
    // lastComponent drops any folders in the name before the suffix is taken, because the result
    // names a cache file.
    return CConfinedPath::plainSuffix(QFileInfo(CConfinedPath::lastComponent(name)).suffix());
}

// The icon of a file of this suffix. A name alone does not make a file: the
// desktop is shown an empty file of our own making that carries the suffix.
QIcon typeIconFor(const QString &path, const QString &suffix, const QString &probeFolder)
{
    QFileIconProvider provider;
    const QFileInfo info(path);
    // A real file is asked about directly; the probe is only for names with no file behind them.
    if (info.isFile())
        return provider.icon(info);
    const QString pattern = probeFolder + QStringLiteral("/orvaneicon_XXXXXX")
        + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
    // QTemporaryFile fills in the XXXXXX with a unique part and removes the file when probe goes
    // out of scope, after the icon has been taken.
    QTemporaryFile probe(pattern);
    if (!probe.open())
        return QIcon();
    return provider.icon(QFileInfo(probe.fileName()));
}

QPixmap loadCached(const QString &cachePath)
{
    // An empty path or a missing file gives a null pixmap, which callers treat as a cache miss.
    return (!cachePath.isEmpty() && QFileInfo::exists(cachePath)) ? QPixmap(cachePath) : QPixmap();
}

void saveToCache(const QPixmap &pixmap, const QString &cachePath)
{
    // Null pixmaps are never stored, so a lookup that failed is tried again next time.
    if (!cachePath.isEmpty() && !pixmap.isNull())
        pixmap.save(cachePath, "PNG");
}

} // namespace

int detectImageType(const QByteArray &bytes)
{
    if (bytes.size() < kMinimumMagicSize)
        return 0;
    for (const ImageMagicData &row : kImageMagics) {
        if (bytes.startsWith(QByteArray::fromRawData(row.magic, row.magicSize)))
            return row.code;
    }
    return 0;
}

QString CommonImageFiles::getImageSuffix(const QString &path)
{
    const QString suffix = QFileInfo(path).suffix();
    // A suffix under which Qt can load the image is kept as it is; only otherwise does the content
    // decide.
    if (!suffix.isEmpty() && !QImage(path).isNull())
        return suffix;
    bool opened = false;
    const QByteArray start = peekFileStart(path, &opened);
    // A file that cannot be opened keeps its suffix, which may be empty.
    if (!opened)
        return suffix;
    const int code = detectImageType(start);
    const QString type = code == 0 ? suffix : imageTypeName(code);
    if (suffix.toLower() == QLatin1String("jpeg") && type == QLatin1String("jpg"))
        return suffix;
    return type;
}

QString CommonImageFiles::fixImageSuffix(const QString &path, const QString &fallback)
{
    const SuffixFixData fixed = fixSuffix(path);
    return fixed.outcome == SuffixFixData::Unreadable ? fallback : fixed.path;
}

bool CommonImageFiles::fixImageSuffixInPlace(QString &path)
{
    const SuffixFixData fixed = fixSuffix(path);
    if (fixed.outcome != SuffixFixData::Moved)
        return false;
    path = fixed.path;
    return true;
}

QStringList CommonImageFiles::getImageSuffixList()
{
    return {QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"), QStringLiteral("bmp"),
            QStringLiteral("gif")};
}

QString CommonImageFiles::getSaveImageFilter(const QString &type)
{
    struct FilterData
    {
        const char *keys[2];
        const char *filter;
    };
    static const FilterData filters[] = {
        {{"png", nullptr}, "PNG (*.png);;JPEG (*.jpg *.jpeg);;BMP (*.bmp)"},
        {{"jpg", "jpeg"}, "JPEG (*.jpg *.jpeg);;PNG (*.png);;BMP (*.bmp)"},
        {{"bmp", nullptr}, "BMP (*.bmp);;PNG (*.png);;JPEG (*.jpg *.jpeg)"},
        {{"gif", nullptr}, "GIF (*.gif);;PNG (*.png);;JPEG (*.jpg *.jpeg);;BMP (*.bmp)"},
    };
    const QString lower = type.toLower();
    for (const FilterData &row : filters) {
        for (const char *key : row.keys) {
            if (key && lower.contains(QLatin1String(key)))
                return QString::fromLatin1(row.filter);
        }
    }
    return QString();
}

QPixmap CommonImageFiles::getFileIconPixmap(const QString &path)
{
    const QString suffix = plainSuffixOf(path);
    // exe files look for the program's own exe image instead of a file in the cache folder.
    const QString cachePath = suffix == QLatin1String("exe")
        ? programIconPath(QStringLiteral("exe.png"))
        : CConfinedPath::childPath(fileTypeIconFolder(), suffix + QStringLiteral(".png"));
    const QPixmap cached = loadCached(cachePath);
    if (!cached.isNull())
        return cached;

    const QIcon icon = typeIconFor(path, suffix, QDir::tempPath());
    if (icon.isNull()) {
        const QString unknown = programIconPath(QStringLiteral("unknown.png"));
        return QFileInfo::exists(unknown) ? QPixmap(unknown) : QPixmap();
    }
    const QPixmap pixmap = icon.pixmap(kSmallIconSize, kSmallIconSize);
    // The cache folder is made elsewhere; while it is missing nothing is kept.
    if (QFileInfo(fileTypeIconFolder()).isDir())
        saveToCache(pixmap, cachePath);
    return pixmap;
}

QString CommonImageFiles::getFileIconPath(const QString &path, int size)
{
    const QString suffix = plainSuffixOf(path);
    // Suffix "pdf" at size 32 caches as "pdf.png" and at 64 as "pdf_x64.png". The exe check
    // compares the key, so only 32-pixel exe requests get the program's exe image.
    const QString key = size == kSmallIconSize ? suffix : suffix + QStringLiteral("_x") + QString::number(size);
    if (key == QLatin1String("exe"))
        return QFileInfo(programIconPath(QStringLiteral("exe.png"))).absoluteFilePath();
    const QString unknown = QFileInfo(programIconPath(QStringLiteral("unknown.png"))).absoluteFilePath();
    const QString cachePath = CConfinedPath::childPath(fileTypeIconFolder(), key + QStringLiteral(".png"));
    // Without a cache path nothing can be stored or returned, so the unknown icon is used instead
    // of a probe.
    if (cachePath.isEmpty())
        return unknown;
    if (QFileInfo::exists(cachePath))
        return cachePath;

    const QIcon icon = typeIconFor(path, suffix, QDir::tempPath());
    if (icon.isNull())
        return unknown;
    // A path to nothing would show no icon at all.
    if (!icon.pixmap(size, size).save(cachePath, "PNG"))
        return unknown;
    return cachePath;
}

QPixmap CommonImageFiles::getSystemFileIcon(const QString &path, bool large)
{
    const QIcon icon = QFileIconProvider().icon(QFileInfo(path));
    if (icon.isNull())
        return QPixmap();
    return icon.pixmap(systemIconSize(large), systemIconSize(large));
}

QPixmap CommonImageFiles::getCloudFileIcon(const QString &name, bool large, bool isFolder)
{
    const QString folder = cloudIconFolder();
    // The cloud cache folder is made on demand, unlike the file-type icon folder.
    if (!QFileInfo(folder).isDir())
        QDir().mkpath(folder);
    // Large icons are cached as the name plus "B.png" and small ones as the name plus ".png", so
    // "doc" at large size is "docB.png".
    const QString variant = large ? QStringLiteral("B.png") : QStringLiteral(".png");

    if (isFolder) {
        const QString cachePath = CConfinedPath::childPath(folder, QStringLiteral("folder") + variant);
        const QPixmap cached = loadCached(cachePath);
        if (!cached.isNull())
            return cached;
        // The folder icon is taken from the cache folder itself, which exists by this point.
        const QPixmap icon = getSystemFileIcon(folder, large);
        saveToCache(icon, cachePath);
        return icon;
    }

    // The extension of the name's own last component only: a name from the
    // server must not steer the cache file, or the probe, out of the folder.
    const QString extension = plainSuffixOf(name);
    const QString cachePath = CConfinedPath::childPath(
        folder, (extension.isEmpty() ? QStringLiteral("unknown") : extension) + variant);
    const QPixmap cached = loadCached(cachePath);
    if (!cached.isNull())
        return cached;
    // An empty path is never a file, so the probe made inside the cache folder decides the icon.
    const QIcon icon = typeIconFor(QString(), extension, folder);
    const QPixmap pixmap = icon.isNull() ? QPixmap() : icon.pixmap(systemIconSize(large), systemIconSize(large));
    saveToCache(pixmap, cachePath);
    return pixmap;
}
