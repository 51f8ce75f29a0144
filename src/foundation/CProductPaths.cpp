#include "CProductPaths.h"

#include "CGlobalData.h"
#include "CLogManger.h"

#include <QDir>
#include <QMutex>
#include <QMutexLocker>
#include <QStandardPaths>

#include <atomic>

namespace {

QString standardDocumentsLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

std::atomic<CProductPaths::LocationSource> documentsSource { &standardDocumentsLocation };

// The paths are asked for all the time; the warning is worth one line per
// location, not one per call. Start-up asks before the log is open, when the
// line would be dropped, so the warning waits for a call that can be heard.
void warnRelativeOnce(const QString &location, const QString &anchored)
{
    static QMutex mutex;
    static QString warned;
    QMutexLocker lock(&mutex);
    const CGlobalData *data = CGlobalData::instance();
    if (location == warned || !data || !data->getLogFileWriter())
        return;
    warned = location;
    LOG_WARN << "CProductPaths::getDocumentsFolder ERROR,the Documents location is relative," << location
             << ",taken below the home folder," << anchored;
}

// The desktop's folder settings give folders below the home folder either
// with "$HOME/" or without it; left relative, the folder would be looked
// for below the program folder, which start-up makes the current one.
QString anchoredToHome(const QString &folder)
{
    if (!QDir::isRelativePath(folder))
        return folder;
    const QString anchored = QDir::cleanPath(QDir::homePath() + QLatin1Char('/') + folder);
    warnRelativeOnce(folder, anchored);
    return anchored;
}

} // namespace

QString CProductPaths::getDocumentsFolder()
{
    QString folder = documentsSource.load()();
    // Without a Documents location every product path would hang off the
    // file-system root; the home folder is always ours to write.
    if (folder.isEmpty())
        folder = QDir::homePath();
    folder.replace(QLatin1Char('\\'), QLatin1Char('/'));
    if (folder.contains(QLatin1String("//")))
        folder.replace(QLatin1String("//"), QLatin1String("/"));
    if (folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return anchoredToHome(folder);
}

QString CProductPaths::getLogFolderRoot()
{
    return getDocumentsFolder() + QLatin1String("/OrvaneIm");
}

QString CProductPaths::getDataFolderRoot()
{
    return getDocumentsFolder() + QLatin1String("/OrvaneImFiles");
}

QString CProductPaths::getVersionIniPath()
{
    return getLogFolderRoot() + QLatin1String("/Version.ini");
}

QString CProductPaths::getIMInfoIniPath()
{
    return getLogFolderRoot() + QLatin1String("/newIMInfo.ini");
}

void CProductPaths::setDocumentsLocationSource(LocationSource source)
{
    documentsSource.store(source ? source : &standardDocumentsLocation);
}
