/*
 * Runs two loads on its own thread. run reads the theme pack file and then the bubble pack file
 * named for the current language, turns each into records through CSkinPackReader and hands each
 * list to the global data. The theme list always starts with the three built-in themes, and any
 * pack themes follow them.
 */
#include "CLoadDefaultDataThread.h"

#include "CBuiltInThemes.h"
#include "CGlobalData.h"
#include "CLogManger.h"
#include "CSkinPackReader.h"
#include "CommonFun.h"

#include <QDomDocument>

namespace {

// Builds the file name from a stem and a language, e.g. stem "Resources/NewThemes/SkinTheme" with
// language "en" gives "Resources/NewThemes/SkinTheme_en.xml".
QString CLoadDefaultDataThread_packFile(const char *stem, const QString &language)
{
    const QString name = QLatin1String(stem);
    if (language.isEmpty())
        return name + QLatin1String(".xml");
    return name + QLatin1Char('_') + language + QLatin1String(".xml");
}

bool CLoadDefaultDataThread_readPackFile(const char *caller, const QString &path, QDomDocument &document)
{
    QString error;
    if (CSkinPackReader::readDocument(path, document, &error))
        return true;
    LOG_WARN << caller << " ERROR,cannot read the pack file " << path << "," << error;
    return false;
}

} // namespace

CLoadDefaultDataThread::CLoadDefaultDataThread(QObject *parent)
    : QThread(parent)
{
}

CLoadDefaultDataThread::~CLoadDefaultDataThread()
{
    // Blocks until run has returned, so the thread object is never destroyed while a load is still
    // running.
    wait();
}

void CLoadDefaultDataThread::startLoad()
{
    start();
}

void CLoadDefaultDataThread::run()
{
    loadSkinThemes();
    loadChatBubbles();
}

void CLoadDefaultDataThread::loadSkinThemes()
{
    QList<SysUIData> themes = CBuiltInThemes::all();
    const QString path = themePackFile(CommonFun::getLanguage());
    QDomDocument document;
    // The first built-in theme, green, is the base every pack theme is copied from.
    if (CLoadDefaultDataThread_readPackFile("CLoadDefaultDataThread::loadSkinThemes", path, document))
        themes += CSkinPackReader::readThemes(document, themes.first());
    // Without global data the list is built but dropped.
    if (CGlobalData *data = CommonFun::getGlobalData())
        data->setThemeList(themes);
}

void CLoadDefaultDataThread::loadChatBubbles()
{
    const QString path = bubblePackFile(CommonFun::getLanguage());
    QDomDocument document;
    // On a read failure the bubble list is left as it was and nothing is published.
    if (!CLoadDefaultDataThread_readPackFile("CLoadDefaultDataThread::loadChatBubbles", path, document))
        return;
    if (CGlobalData *data = CommonFun::getGlobalData())
        data->setBubbleList(CSkinPackReader::readBubblePacks(document));
}

QString CLoadDefaultDataThread::themePackFile(const QString &language)
{
    return CLoadDefaultDataThread_packFile("Resources/NewThemes/SkinTheme", language);
}

QString CLoadDefaultDataThread::bubblePackFile(const QString &language)
{
    return CLoadDefaultDataThread_packFile("Resources/NewBubbles/Bubbles", language);
}
