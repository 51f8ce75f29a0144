#include "CConfinedPath.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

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

// Where the system finds path: its longest leading part that exists, with
// every link followed, and the rest as written, so that a link leads
// elsewhere also for a file not created yet. Empty when a link in the
// leading part leads nowhere.
QString resolvedPath(const QString &path)
{
    const QStringList parts = QFileInfo(path).absoluteFilePath().split(QLatin1Char('/'), Qt::SkipEmptyParts);
    QString existing;
    int resolved = 0;
    for (; resolved < parts.size(); ++resolved) {
        const QString next = existing + QLatin1Char('/') + parts.at(resolved);
        const QFileInfo info(next);
        if (!info.exists() && !info.isSymLink())
            break;
        existing = next;
    }
    const QString real = existing.isEmpty() ? QStringLiteral("/") : QFileInfo(existing).canonicalFilePath();
    if (real.isEmpty())
        return QString();
    return QDir::cleanPath((QStringList{real} + parts.mid(resolved)).join(QLatin1Char('/')));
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
    return startsBelow(resolvedPath(path), resolvedPath(folder));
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
