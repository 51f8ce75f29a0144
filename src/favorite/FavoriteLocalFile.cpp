/*
 * Turns names that come from the server into local file names and paths: a plain base name with a
 * hash fallback, a picture name with a default suffix, a path that must stay inside its folder,
 * and a rename over an existing file.
 */
#include "FavoriteLocalFile.h"

#include "CExportFileName.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

#include <filesystem>
#include <system_error>

QString FavoriteLocalFile::safeName(const QString &serverName)
{
    const QString base = CExportFileName::safeBaseName(serverName);
    if (!base.isEmpty())
        return base;
    // When the cleaned base name comes back empty, the 40 hex digits of the SHA-1 of the name's
    // UTF-8 bytes become the name instead.
    return QString::fromLatin1(QCryptographicHash::hash(serverName.toUtf8(), QCryptographicHash::Sha1).toHex());
}

QString FavoriteLocalFile::pictureName(const QString &objectId)
{
    const QString name = safeName(objectId);
    return name.contains(QLatin1Char('.')) ? name : name + QStringLiteral(".png");
}

QString FavoriteLocalFile::pathInFolder(const QString &folder, const QString &name)
{
    if (folder.isEmpty() || name.isEmpty())
        return QString();
    const QString root = QDir::cleanPath(QDir(folder).absolutePath());
    const QString path = QDir::cleanPath(root + QLatin1Char('/') + name);
    const QString prefix = root.endsWith(QLatin1Char('/')) ? root : root + QLatin1Char('/');
    // Both sides are cleaned, so folder /data/pic with name "../x.png" gives /data/x.png, which
    // lacks the prefix "/data/pic/" and yields empty; the size check also rejects a name that
    // cleans to the folder itself.
    return path.startsWith(prefix) && path.size() > prefix.size() ? path : QString();
}

bool FavoriteLocalFile::replaceWith(const QString &from, const QString &to)
{
    if (from.isEmpty() || to.isEmpty())
        return false;
    // The error_code overload reports a failed rename instead of throwing.
    std::error_code error;
    std::filesystem::rename(std::filesystem::path(QFile::encodeName(from).toStdString()),
                            std::filesystem::path(QFile::encodeName(to).toStdString()), error);
    return !error;
}
