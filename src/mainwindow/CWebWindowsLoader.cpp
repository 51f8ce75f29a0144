/*
 * Loads the web windows library the first time it is needed and forwards inner-browser and
 * favourites requests to it. services caches the interface once it loads. When loading fails, it
 * records the error once, and on that call and every later one it only schedules a notice through
 * tellUser. tellUser runs from the event loop and folds calls made before it runs into one notice.
 */
#include "CWebWindowsLoader.h"

#include "CLogManger.h"
#include "CProgramHandOver.h"
#include "CShellServices.h"
#include "ErrorMessage.h"

#include <QDir>
#include <QTimer>

const QString CWebWindowsLoader::FileName = QStringLiteral("libOrvaneWebWindows.so");

CWebWindowsLoader::CWebWindowsLoader(const QString &folder)
    : m_folder(folder)
{
}

void CWebWindowsLoader::install()
{
    // A function-local static gives one loader for the whole process, which the registered lambda
    // can reach without capturing it.
    static CWebWindowsLoader loader;
    CShellServices &shell = CShellServices::instance();
    shell.webWindows.setObject(&loader);
    shell.favorites.set([] { return loader.favorites(); });
}

CInnerBrowserWindow *CWebWindowsLoader::createInnerBrowser(bool exportMode)
{
    WebWindowsServices *web = services();
    return web ? web->createInnerBrowser(exportMode) : nullptr;
}

FavoriteServices *CWebWindowsLoader::favorites()
{
    WebWindowsServices *web = services();
    return web ? web->favorites() : nullptr;
}

QString CWebWindowsLoader::missingText()
{
    return QObject::tr("webWindowsMissing");
}

WebWindowsServices *CWebWindowsLoader::services()
{
    if (m_services)
        return m_services;
    // A recorded error means loading already failed; the load is not retried, and the user is only
    // told again.
    if (m_error.isEmpty()) {
        const QString folder = m_folder.isEmpty() ? CProgramHandOver::programFolder() : m_folder;
        // The loader forgets a name that names no file.
        const QString path = QDir(folder).filePath(FileName);
        m_loader.setFileName(path);
        m_services = qobject_cast<WebWindowsServices *>(m_loader.instance());
        if (m_services) {
            LOG_INFO << "CWebWindowsLoader: the web windows are loaded from " << path;
            return m_services;
        }
        // isLoaded separates a library that loaded but whose root object is not WebWindowsServices
        // from one that failed to load.
        m_error = path + QStringLiteral(": ")
                  + (m_loader.isLoaded() ? QStringLiteral("it holds no web windows") : m_loader.errorString());
        LOG_ERROR << "CWebWindowsLoader: no web window can be opened: " << m_error;
    }
    tellUser();
    return nullptr;
}

// A window asks several times in one go (the favourites page: its window,
// then its refresh); the user hears once.
void CWebWindowsLoader::tellUser()
{
    if (m_telling)
        return;
    m_telling = true;
    // A zero delay defers the notice to the event loop; using m_context as the context drops the
    // notice if the loader is destroyed first.
    QTimer::singleShot(0, &m_context, [this] {
        if (m_notifier) {
            m_notifier(missingText());
        } else {
            ErrorMessage box(QString(), QObject::tr("sure"));
            box.setObjectName(QStringLiteral("WebWindowsMissing"));
            box.showTip(QObject::tr("tip"), missingText());
        }
        m_telling = false;
    });
}
