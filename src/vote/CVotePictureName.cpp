/*
 * Derives the names under which option thumbnails are requested from the service and kept in the
 * cache, and the style-sheet form of their paths. localFileName uses serviceFileName only for ids
 * that pass isPlainId. Any other id is hashed with SHA-1, and only a plain suffix is kept from it.
 * The helpers in the anonymous namespace check characters and cut suffixes.
 */
#include "CVotePictureName.h"

#include <QCryptographicHash>

namespace {

// The tag of the square thumbnail size, in every requested and cached name.
const QString CVotePictureName_Thumbnail = QStringLiteral(".256x256_100");

bool CVotePictureName_isPlainCharacter(QChar c)
{
    const ushort u = c.unicode();
    return (u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9') || u == '.' || u == '_'
        || u == '-';
}

// The id's text from its last dot on, or ".jpg" for an id without one.
QString CVotePictureName_suffixOf(const QString &objectId)
{
    // Taken from the last dot: "a.b.png" gives ".png".
    const int dot = objectId.lastIndexOf(QLatin1Char('.'));
    return dot < 0 ? QStringLiteral(".jpg") : objectId.mid(dot);
}

bool CVotePictureName_isPlainSuffix(const QString &suffix)
{
    // Accepts a dot followed by one to sixteen ASCII letters or digits.
    if (suffix.size() < 2 || suffix.size() > 17 || suffix.at(0) != QLatin1Char('.'))
        return false;
    for (int i = 1; i < suffix.size(); ++i) {
        const ushort u = suffix.at(i).unicode();
        if (!((u >= 'a' && u <= 'z') || (u >= 'A' && u <= 'Z') || (u >= '0' && u <= '9')))
            return false;
    }
    return true;
}

} // namespace

bool CVotePictureName::isPlainId(const QString &objectId)
{
    if (objectId.isEmpty() || objectId.size() > MaxPlainIdLength || objectId.startsWith(QLatin1Char('.'))
        || objectId.endsWith(QLatin1Char('.')) || objectId.contains(QLatin1String("..")))
        return false;
    for (const QChar c : objectId) {
        if (!CVotePictureName_isPlainCharacter(c))
            return false;
    }
    return true;
}

QString CVotePictureName::serviceFileName(const QString &objectId)
{
    if (objectId.isEmpty())
        return QString();
    if (!objectId.contains(QLatin1Char('.')))
        return objectId + QStringLiteral(".jpg") + CVotePictureName_Thumbnail + QStringLiteral(".jpg");
    return objectId + CVotePictureName_Thumbnail + CVotePictureName_suffixOf(objectId);
}

QString CVotePictureName::localFileName(const QString &objectId)
{
    if (objectId.isEmpty())
        return QString();
    if (isPlainId(objectId))
        return serviceFileName(objectId);
    // For "../a" the last dot gives "./a", which is no plain suffix, so the name ends in ".jpg".
    // The 40 hex digits of the digest stand in place of the id.
    const QString suffix = CVotePictureName_suffixOf(objectId);
    const QByteArray digest = QCryptographicHash::hash(objectId.toUtf8(), QCryptographicHash::Sha1).toHex();
    return QString::fromLatin1(digest) + CVotePictureName_Thumbnail
        + (CVotePictureName_isPlainSuffix(suffix) ? suffix : QStringLiteral(".jpg"));
}

QString CVotePictureName::withoutTmpSuffix(const QString &path)
{
    const QLatin1String tmp(".tmp");
    // "a.png.tmp" gives "a.png".
    return path.endsWith(tmp) ? path.left(path.size() - tmp.size()) : path;
}

bool CVotePictureName::isGifName(const QString &path)
{
    return path.endsWith(QLatin1String(".gif")) || path.endsWith(QLatin1String(".GIF"));
}

QString CVotePictureName::styleUrl(const QString &path)
{
    QString escaped;
    escaped.reserve(path.size());
    for (const QChar c : path) {
        // Line breaks are dropped and backslashes and quotes are escaped, so the path stays one
        // quoted string. A backslash in the path comes out doubled.
        if (c == QLatin1Char('\n') || c == QLatin1Char('\r'))
            continue;
        if (c == QLatin1Char('\\') || c == QLatin1Char('"'))
            escaped += QLatin1Char('\\');
        escaped += c;
    }
    return QStringLiteral("url(\"") + escaped + QStringLiteral("\")");
}
