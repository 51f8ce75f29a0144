/*
 * Finds the gallery pictures of a saved post's page by scanning the page's body for picture tags
 * that carry the enlarge mark. It then turns each tag's src into a file path and keeps it only
 * when the file exists. A src naming the failure picture is looked up by name in the page's
 * folder, an emoticon src is kept as written, and any other src is looked up by name in the
 * picture folder.
 */
#include "CDynamicGallery.h"

#include "CConfinedPath.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace {

// The page marks the post's own, enlargeable pictures with this title.
const char kEnlargeMark[] = "双击查看原图";

QString fileInFolder(const QString &folder, const QString &src)
{
    // Only the src's last path component is used, and a name that CConfinedPath::isPlainName
    // refuses yields an empty path, which the caller then skips.
    const QString name = CConfinedPath::lastComponent(src);
    if (!CConfinedPath::isPlainName(name))
        return QString();
    return QFileInfo(folder + QLatin1Char('/') + name).absoluteFilePath();
}

} // namespace

QStringList CDynamicGallery::picturePaths(const QString &html, const QString &pictureFolder,
                                          const QString &pageImageFolder)
{
    static const QRegularExpression bodyPattern(QStringLiteral("<body(.*)</body>"),
                                                QRegularExpression::DotMatchesEverythingOption);
    static const QRegularExpression imgPattern(QStringLiteral("<img[^>]+src\\s*=\\s*['\"]([^'\"]+)['\"][^>]*>"));
    const QString mark = QString::fromUtf8(kEnlargeMark);
    // The greedy match runs from the first "<body" to the last "</body>", across lines. HTML
    // without a body gives an empty string, and so no pictures.
    const QString body = bodyPattern.match(html).captured(0);
    QStringList files;
    QRegularExpressionMatchIterator it = imgPattern.globalMatch(body);
    while (it.hasNext()) {
        const QRegularExpressionMatch tag = it.next();
        // The mark may sit in any part of the tag text, not just its title.
        if (!tag.captured(0).contains(mark))
            continue;
        const QString src = tag.captured(1);
        QString file;
        // The order of these tests matters: a src containing both "failed.png" and "Emotion" goes
        // to the page's folder.
        if (src.contains(QLatin1String("failed.png")))
            file = fileInFolder(pageImageFolder, src);
        else if (!src.contains(QLatin1String("Emotion")))
            file = fileInFolder(pictureFolder, src);
        else
            file = src;
        // Missing files and directories are dropped here, so the list holds only files that exist
        // now.
        if (!file.isEmpty() && QFileInfo(file).isFile())
            files << file;
    }
    return files;
}
