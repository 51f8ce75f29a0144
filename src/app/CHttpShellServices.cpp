#include "CHttpShellServices.h"

#include "CHttpGetThirdPartyRealLink.h"
#include "CHttpQueryCloudUser.h"
#include "CShellServices.h"
#include "HttpMgr.h"

CHttpShellServices::CHttpShellServices()
{
    connect(HttpMgr::getInstance(), &HttpMgr::signal_getNoticeCountDone, this,
            &HttpServices::signal_getNoticeCountDone);
}

void CHttpShellServices::install()
{
    // Lives as long as the process, like the facade it listens to.
    static CHttpShellServices *services = new CHttpShellServices;
    CShellServices::instance().http.setObject(services);
}

void CHttpShellServices::getNoticeCount(int kind)
{
    HttpMgr::getInstance()->getNoticeCount(kind);
}

void CHttpShellServices::getThirdPartyRealLink(const QString &url)
{
    // The resolver answers once and then deletes itself.
    auto *resolver = new CHttpGetThirdPartyRealLink;
    connect(resolver, &CHttpGetThirdPartyRealLink::signal_GetThirdPartyRealLinkFinish, this,
            &HttpServices::signal_GetThirdPartyRealLinkFinish);
    resolver->GetThirdPartyRealLink(url);
}

void CHttpShellServices::queryCloudUser(CloudUserData &user)
{
    // The query waits for its answer and then deletes itself.
    user = (new CHttpQueryCloudUser)->queryCloudUser();
}
