/*
 * Maps registry-style key paths to ini files below a root folder that tests can replace; the
 * override is read and written under a mutex.
 */
#include "CRegistryStore.h"

#include <QMutex>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace {

QMutex rootMutex;
QString rootOverride;

} // namespace

QString CRegistryStore::rootPath()
{
    QMutexLocker lock(&rootMutex);
    if (!rootOverride.isEmpty())
        return rootOverride;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation)
           + QLatin1String("/OrvaneIM/registry");
}

void CRegistryStore::setRootPath(const QString &path)
{
    QMutexLocker lock(&rootMutex);
    rootOverride = path;
}

QString CRegistryStore::settingsPath(const QString &keyPath)
{
    static const QRegularExpression separators(QStringLiteral("[\\\\/]+"));
    QStringList segments;
    // E.g. "Software\Foo\..\Bar" splits on runs of back- and forward slashes and drops "..",
    // giving root + "/Software/Foo/Bar.ini"; a key of only separators gives "/default.ini".
    for (const QString &segment : keyPath.split(separators, Qt::SkipEmptyParts)) {
        if (segment != QLatin1String(".") && segment != QLatin1String(".."))
            segments.append(segment);
    }
    if (segments.isEmpty())
        segments.append(QStringLiteral("default"));
    return rootPath() + QLatin1Char('/') + segments.join(QLatin1Char('/')) + QLatin1String(".ini");
}
