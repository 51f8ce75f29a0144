#include "CProductPaths.h"

#include <QDir>
#include <QStandardPaths>

#include <atomic>

namespace {

QString standardDocumentsLocation()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
}

std::atomic<CProductPaths::LocationSource> documentsSource { &standardDocumentsLocation };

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
    return folder;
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
