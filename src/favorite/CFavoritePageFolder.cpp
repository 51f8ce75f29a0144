/*
 * Keeps a copy of the shipped page templates under the user's data root and gives a file URL for
 * one page in it. pageUrl runs bringOver each time before resolving the page, so updated shipped
 * files arrive before the page loads. bringOver walks the shipped tree and copies each file that
 * is missing or older in the copy. copyOver writes to a ".part" file and then renames it into
 * place, so a page that is already open never sees a half-written file.
 */
#include "CFavoritePageFolder.h"

#include "CConfinedPath.h"
#include "CFavoriteFileName.h"
#include "CLogManger.h"
#include "CUserSetting.h"
#include "CommonFun.h"

#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>

namespace {

bool isOlderOrMissing(const QFileInfo &target, const QFileInfo &source)
{
    // A target newer than the shipped file, or with the same time, is kept, so a copy changed in
    // place is not overwritten.
    return !target.exists() || target.lastModified() < source.lastModified();
}

// The copy goes to a temporary name first, so an open page never reads a
// half-written file and a failed copy leaves the old one.
bool copyOver(const QString &from, const QString &to)
{
    const QString temporary = to + QStringLiteral(".part");
    // A ".part" left by an earlier failed run is removed first, because QFile::copy will not write
    // over an existing file.
    QFile::remove(temporary);
    if (!QFile::copy(from, temporary))
        return false;
    if (CFavoriteFileName::replaceWith(temporary, to))
        return true;
    QFile::remove(temporary);
    return false;
}

} // namespace

QString CFavoritePageFolder::shippedFolder()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Html/messageTemplate/index");
}

bool CFavoritePageFolder::bringOver(const QString &source, const QString &target)
{
    const QDir sourceDir(source);
    // mkpath also succeeds when the target already exists.
    if (!sourceDir.exists() || !QDir().mkpath(target))
        return false;
    bool complete = true;
    // Only files are listed, in every subfolder; their folders are created before each copy.
    QDirIterator files(source, QDir::Files | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QFileInfo shipped(files.next());
        const QString relative = sourceDir.relativeFilePath(shipped.filePath());
        const QString destination = QDir(target).filePath(relative);
        // A file whose destination would fall outside the target is skipped and makes the result
        // incomplete.
        if (relative.startsWith(QLatin1String("..")) || !CConfinedPath::isInside(destination, target)) {
            complete = false;
            continue;
        }
        // An up-to-date file is skipped and does not count as a failure.
        if (!isOlderOrMissing(QFileInfo(destination), shipped))
            continue;
        if (!QDir().mkpath(QFileInfo(destination).absolutePath()) || !copyOver(shipped.filePath(), destination)) {
            LOG_WARN << "CFavoritePageFolder::bringOver(),ERROR: copy failed,file=" << relative << "\n";
            complete = false;
        }
    }
    // The result is false if any file was skipped or failed. pageUrl ignores it and uses whatever
    // copy is there.
    return complete;
}

QUrl CFavoritePageFolder::pageUrl(const QString &fileName)
{
    CUserSetting *setting = CommonFun::getUserSetting();
    // Only a plain file name is accepted, so a name such as "sub/page.html" gives no URL.
    if (!setting || !CConfinedPath::isPlainName(fileName))
        return QUrl();
    const QString root = setting->getDataRootPath();
    if (root.isEmpty())
        return QUrl();
    const QString folder = root + QStringLiteral("/index");
    bringOver(shippedFolder(), folder);
    // An empty path from childPath, or a page that is not a file, gives an empty URL.
    const QString page = CConfinedPath::childPath(folder, fileName);
    if (page.isEmpty() || !QFileInfo(page).isFile())
        return QUrl();
    return QUrl::fromLocalFile(QFileInfo(page).absoluteFilePath());
}
