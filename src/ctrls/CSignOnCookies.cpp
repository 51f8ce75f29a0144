/*
 * Builds a cookie jar from the passport login server's current sign-on values, setting each group
 * of cookies for its own address so that the jar gives them that address's host and path.
 */
#include "CSignOnCookies.h"

#include "CGlobalData.h"
#include "CPassportLoginServer.h"
#include "CUrlInfo.h"
#include "CommonFun.h"

#include <QNetworkCookie>
#include <QNetworkCookieJar>

#include <initializer_list>
#include <utility>

namespace {

QList<QNetworkCookie> CSignOnCookies_list(std::initializer_list<std::pair<const char *, QString>> values)
{
    QList<QNetworkCookie> cookies;
    for (const auto &value : values) {
        // An empty value is skipped, so a missing value leaves that name out of the jar rather
        // than sending it empty.
        if (!value.second.isEmpty())
            cookies.append(QNetworkCookie(QByteArray(value.first), value.second.toLatin1()));
    }
    return cookies;
}

} // namespace

QNetworkCookieJar *CSignOnCookies::newJar()
{
    auto *jar = new QNetworkCookieJar;
    const CGlobalData *data = CommonFun::getGlobalData();
    const CPassportLoginServer *passport = data ? data->getPassportLoginServer() : nullptr;
    // Missing global data or a missing passport server yields an empty jar.
    if (!passport)
        return jar;
    jar->setCookiesFromUrl(CSignOnCookies_list({ { "imAuthId", passport->getImAuthId() } }),
                           QUrl(CUrlInfo::getImPassportLoginUrl()));
    jar->setCookiesFromUrl(CSignOnCookies_list({ { "IMTGC", passport->getIMTGC() },
                                                 { "im_ids_r_me", passport->getImIdsRMe() } }),
                           QUrl(CUrlInfo::getInternalPassportUrl()));
    return jar;
}
