/*
 * Turns a server object id into a file name, then into a path inside a given folder. localPath
 * uses fileName, which uses isPlainName.
 */
#include "CReminderPicture.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

bool CReminderPicture::isPlainName(const QString &objectId)
{
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_-][A-Za-z0-9._-]*$"));
    return objectId.size() <= MaxPlainNameLength && plain.match(objectId).hasMatch();
}

QString CReminderPicture::fileName(const QString &objectId)
{
    QString name = objectId;
    if (!isPlainName(objectId))
        name = QString::fromLatin1(QCryptographicHash::hash(objectId.toUtf8(), QCryptographicHash::Sha1).toHex());
    if (!name.contains(QLatin1Char('.')))
        name += QStringLiteral(".png");
    return name;
}

QString CReminderPicture::localPath(const QString &folder, const QString &objectId)
{
    const QDir dir(folder);
    const QString path = dir.absoluteFilePath(fileName(objectId));
    const QFileInfo file(path);
    // A path with nothing there is returned as it is. A dangling link still counts as present and
    // then fails below, because its canonical path is empty.
    if (!file.exists() && !file.isSymLink())
        return path;
    // An existing entry must resolve to a file of the folder itself.
    const QString root = dir.canonicalPath();
    const QString target = file.canonicalFilePath();
    if (root.isEmpty() || target.isEmpty() || QFileInfo(target).absolutePath() != root)
        return QString();
    return path;
}
