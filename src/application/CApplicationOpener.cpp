#include "CApplicationOpener.h"

#include "ApplicationCodes.h"
#include "CDesktopOpener.h"
#include "CHostServices.h"
#include "CHttpApplicationOperationNew.h"
#include "CHttpGetThirdPartyRealLink.h"
#include "CLogManger.h"
#include "MainEventProcess.h"
#include "PluginIds.h"
#include "PluginManager.h"

#include <QUrl>

namespace {

struct BuiltInApplication
{
    QLatin1String code;
    // The sibling plug-in that must be loaded first; none for the client's own windows.
    const char *pluginId;
    const char *pluginFile;
    void (*open)();
};

void openCloudFiles()
{
    MainEventProcess::openFileManager(QStringLiteral("cloudfile"), QStringLiteral("AllFile"));
}

const BuiltInApplication kBuiltInApplications[] = {
    {APP_CODE_FILE_MANAGER, PLUGIN_ID_DOVREL, PLUGIN_FILE_DOVREL, &openCloudFiles},
    {APP_CODE_VOTE, nullptr, nullptr, &CApplicationOpener::openVoteWindow},
    {APP_CODE_VOICE_CONFERENCE, nullptr, nullptr, &MainEventProcess::openVoiceConference},
    {APP_CODE_MULTIMEDIA_1, PLUGIN_ID_MOSTRAK, PLUGIN_FILE_MOSTRAK, &MainEventProcess::openMultimediaApp1},
    {APP_CODE_MULTIMEDIA_2, PLUGIN_ID_MOSTRAK, PLUGIN_FILE_MOSTRAK, &MainEventProcess::openMultimediaApp2},
    {APP_CODE_MULTIMEDIA_3, PLUGIN_ID_MOSTRAK, PLUGIN_FILE_MOSTRAK, &MainEventProcess::openMultimediaApp3},
};

// A server link or redirect of another scheme would be handed to whatever
// local program claims it.
bool isWebAddress(const QUrl &url)
{
    const QString scheme = url.scheme().toLower();
    return url.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https"))
           && !url.host().isEmpty();
}

void openInBrowser(const QString &link)
{
    const QUrl url(link, QUrl::StrictMode);
    if (!isWebAddress(url)) {
        // Only the scheme: the rest of a resolved link may carry a ticket.
        LOG_WARN << "CApplicationOpener refused a link with the scheme \"" << url.scheme() << "\"";
        return;
    }
    CDesktopOpener::openUrl(url);
}

} // namespace

bool CApplicationOpener::openBuiltIn(const QString &appCode)
{
    for (const BuiltInApplication &application : kBuiltInApplications) {
        if (appCode != application.code)
            continue;
        // A plug-in that fails to load is no reason to stay silent: the event
        // then finds no receiver, as for any absent plug-in.
        if (application.pluginId)
            PluginManager::instance()->loadOnDemand(QLatin1String(application.pluginId),
                                                    QLatin1String(application.pluginFile));
        application.open();
        return true;
    }
    return false;
}

CHttpGetThirdPartyRealLink *CApplicationOpener::open(const QString &appCode, const QString &link)
{
    return openBuiltIn(appCode) ? nullptr : openLink(link);
}

CHttpGetThirdPartyRealLink *CApplicationOpener::openLink(const QString &link)
{
    if (link.isEmpty()) {
        LOG_ERROR << "CApplicationOpener::openLink(),url is empty.";
        return nullptr;
    }
    // The resolver answers once, from the event loop, and then deletes itself;
    // after a failure or its time-out it answers with the link itself.
    auto *resolver = new CHttpGetThirdPartyRealLink;
    QObject::connect(resolver, &CHttpGetThirdPartyRealLink::signal_GetThirdPartyRealLinkFinish, resolver,
                     [](bool success, const QString &realLink) {
                         LOG_DEBUG << "CApplicationOpener link resolved,bSuccess=" << int(success);
                         if (!realLink.isEmpty())
                             openInBrowser(realLink);
                     });
    resolver->GetThirdPartyRealLink(link);
    return resolver;
}

void CApplicationOpener::openVoteWindow()
{
    CHostServices::instance().votes->showVoteWidget();
}

void CApplicationOpener::reportUsage(const QString &appCode)
{
    if (appCode.isEmpty() || appCode == APP_CODE_APP_CENTER)
        return;
    // The worker deletes itself after the reply; nobody waits for it.
    (new CHttpApplicationOperationNew)->submitIappStatLogger(appCode, QStringLiteral("pc"));
}
