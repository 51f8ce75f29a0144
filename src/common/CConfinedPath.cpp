#include "CConfinedPath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

namespace {

QString cleanAbsolute(const QString &path)
{
    return QDir::cleanPath(QFileInfo(path).absoluteFilePath());
}

bool startsBelow(const QString &path, const QString &folder)
{
    if (path.isEmpty() || folder.isEmpty())
        return false;
    const QString prefix = folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/');
    return path.startsWith(prefix);
}

} // namespace

bool CConfinedPath::isPlainName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\'))
        && !name.contains(QChar(0));
}

QString CConfinedPath::lastComponent(const QString &path)
{
    const int cut = qMax(path.lastIndexOf(QLatin1Char('/')), path.lastIndexOf(QLatin1Char('\\')));
    return path.mid(cut + 1);
}

bool CConfinedPath::isInside(const QString &path, const QString &folder)
{
    if (!startsBelow(cleanAbsolute(path), cleanAbsolute(folder)))
        return false;
    // A link inside the folder may still point elsewhere.
    const QString realPath = QFileInfo(path).canonicalFilePath();
    const QString realFolder = QFileInfo(folder).canonicalFilePath();
    if (realPath.isEmpty() || realFolder.isEmpty())
        return true;
    return startsBelow(realPath, realFolder);
}

QString CConfinedPath::childPath(const QString &folder, const QString &name)
{
    if (!isPlainName(name))
        return QString();
    const QString path = (folder.endsWith(QLatin1Char('/')) ? folder : folder + QLatin1Char('/')) + name;
    return isInside(path, folder) ? path : QString();
}

QString CConfinedPath::plainSuffix(const QString &suffix)
{
    static const QRegularExpression pattern(QStringLiteral("^[A-Za-z0-9]{1,16}$"));
    return pattern.match(suffix).hasMatch() ? suffix : QString();
}
