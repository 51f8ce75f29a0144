#include "CommonMessagePictures.h"

#include "CConfinedPath.h"
#include "CLogManger.h"
#include "CommonFun.h"

#include <QCoreApplication>
#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>

namespace {

// From the first "<body" to the last "</body>".
const QRegularExpression &bodyPattern()
{
    static const QRegularExpression pattern(QStringLiteral("<body(.*)</body>"),
                                            QRegularExpression::DotMatchesEverythingOption);
    return pattern;
}

// An img tag with three attributes of the given names, each matched as
// short as it can be, so one match never runs past the tag's own ">".
QRegularExpression imgTagPattern(const QString &names)
{
    const QString attribute = QStringLiteral("(%1){1,1}=\"([^>]*)\"").arg(names);
    return QRegularExpression(QStringLiteral("<img([^>]*)") + attribute + QStringLiteral("([^>]*)") + attribute
                                  + QStringLiteral("([^>]*)") + attribute + QStringLiteral("[^>]*>"),
                              QRegularExpression::InvertedGreedinessOption);
}

const QRegularExpression &displayTagPattern()
{
    static const QRegularExpression pattern = imgTagPattern(QStringLiteral("src|type|style"));
    return pattern;
}

const QRegularExpression &transferTagPattern()
{
    static const QRegularExpression pattern = imgTagPattern(QStringLiteral("src|name|fileid"));
    return pattern;
}

// Calls handle with the img element of every tag the pattern finds in the
// body, in document order; a tag that is not XML on its own gives a null
// element, whose attributes read as empty.
template<typename Handle>
void forEachImgTag(const QString &html, const QRegularExpression &tagPattern, Handle handle)
{
    const QRegularExpressionMatch body = bodyPattern().match(html);
    if (!body.hasMatch())
        return;
    QRegularExpressionMatchIterator tags = tagPattern.globalMatch(body.captured(0));
    while (tags.hasNext()) {
        // A parse that fails can still leave a partial tree behind.
        QDomDocument tag;
        if (!tag.setContent(tags.next().captured(0))) {
            handle(QDomElement());
            continue;
        }
        handle(tag.elementsByTagName(QStringLiteral("img")).item(0).toElement());
    }
}

bool hasPlainSubDir(const QString &subDir)
{
    if (subDir.isEmpty() || CConfinedPath::isPlainName(subDir))
        return true;
    LOG_WARN << "CommonFun::hasPlainSubDir ERROR,picture left out,subdir=" << subDir;
    return false;
}

// Where emoticon pictures may lie: the built-in packs beside the program
// (which start-up makes the current folder) and the user's own emoticons.
QStringList emoticonFolders()
{
    return {QDir::current().absoluteFilePath(QStringLiteral("Resources/Emotion")),
            QCoreApplication::applicationDirPath() + QStringLiteral("/Resources/Emotion"),
            QFileInfo(QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation)).absoluteFilePath()
                + QStringLiteral("/designEmotion")};
}

// The local file of an emoticon source, or the empty text when it lies
// outside the emoticon folders.
QString emoticonPath(const QString &src, const QStringList &folders)
{
    const QString fileUrlPrefix = QStringLiteral("file:///");
    // "file:///" before "C:/..." or, here, before "/home/...": the path keeps
    // its leading slash.
    const QString local = src.startsWith(fileUrlPrefix) ? src.mid(fileUrlPrefix.size() - 1) : src;
    const QString path = QFileInfo(local).absoluteFilePath();
    for (const QString &folder : folders) {
        if (CConfinedPath::isInside(path, folder))
            return path;
    }
    LOG_WARN << "CommonFun::emoticonPath ERROR,outside the emoticon folders," << src;
    return QString();
}

bool isPlaceholder(const QString &src)
{
    return src.contains(QLatin1String("failed.png")) || src.contains(QLatin1String("downagain.png"));
}

} // namespace

QStringList CommonMessagePictures::getImagePathsFromHtml(const QString &html, const QString &,
                                                         const QString &, bool withEmoticons)
{
    QStringList paths;
    const QStringList folders = emoticonFolders();
    forEachImgTag(html, displayTagPattern(), [&](const QDomElement &img) {
        const QString src = img.attribute(QStringLiteral("src"));
        if (src.isEmpty())
            return;
        if (src.contains(QLatin1String("Emotion"))) {
            const QString path = withEmoticons ? emoticonPath(src, folders) : QString();
            if (!path.isEmpty())
                paths << path;
            return;
        }
        const QString subDir = img.attribute(QStringLiteral("subdir"));
        const QString fileName = CConfinedPath::lastComponent(src);
        if (isPlaceholder(src) || !hasPlainSubDir(subDir) || !CConfinedPath::isPlainName(fileName))
            return;
        paths << QFileInfo(CommonFun::getPicRecPath(subDir) + fileName).absoluteFilePath();
    });
    return paths;
}

QMap<QString, ImageTagInfo> CommonMessagePictures::getImageInfoFromHtml(const QString &html)
{
    QMap<QString, ImageTagInfo> infos;
    forEachImgTag(html, transferTagPattern(), [&](const QDomElement &img) {
        const QString name = img.attribute(QStringLiteral("name"));
        ImageTagInfo info;
        info.fileId = img.attribute(QStringLiteral("fileid"));
        info.sequence = img.attribute(QStringLiteral("sequence"));
        info.trueHeight = img.attribute(QStringLiteral("trueheight"));
        info.trueWidth = img.attribute(QStringLiteral("truewidth"));
        info.subDir = img.attribute(QStringLiteral("subdir"));
        if (name.contains(QLatin1String("downagain.png")) || !hasPlainSubDir(info.subDir))
            return;
        QString key = name;
        key.remove(QStringLiteral("file:///"));
        if (!key.contains(QLatin1Char('.')))
            key += QStringLiteral(".jpg");
        infos.insert(key, info);
    });
    return infos;
}
