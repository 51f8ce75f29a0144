/*
 * Uses the gray version stored by the last upgrade check and the declined record in usersInfo.ini
 * to decide whether to offer it. It records the user's answer there and builds the updater's
 * arguments. Each reader or writer does nothing, or answers false or empty, when the global data
 * or the user settings are missing.
 */
#include "CGrayRelease.h"

#include "CUpdaterArguments.h"

#include "CGlobalData.h"
#include "CUserSetting.h"
#include "CVersionNumber.h"
#include "CommonFun.h"

#include <QUrl>

namespace {

const QString kGrayReleaseDeclinedFlag = QStringLiteral("/grayNowayTip/ischeaked");
const QString kGrayReleaseDeclinedVersion = QStringLiteral("/grayNoTipVersion/versionNum");

// The data root's usersInfo.ini; empty before a user's settings exist.
QString grayReleaseUsersInfo()
{
    const CUserSetting *setting = CommonFun::getUserSetting();
    return setting ? setting->getUsersInfoPath() : QString();
}

QString grayReleaseRead(const QString &key)
{
    const QString path = grayReleaseUsersInfo();
    return path.isEmpty() ? QString() : CommonFun::getConfigValue(path, key, QString()).toString();
}

} // namespace

bool CGrayRelease::isWorthOffering(const QString &clientVersion, const QString &grayVersion,
                                   const QString &declinedFlag, const QString &declinedVersion)
{
    if (grayVersion.isEmpty())
        return false;
    // Both keys must match. A declined 3.2 with flag "1" stops an offer of 3.2 but not of a later
    // 3.3, and flag "0" never stops an offer.
    if (declinedFlag == QLatin1String("1") && declinedVersion == grayVersion)
        return false;
    return CVersionNumber::isNewer(grayVersion, clientVersion);
}

bool CGrayRelease::isOffered()
{
    const CGlobalData *global = CommonFun::getGlobalData();
    if (!global)
        return false;
    return isWorthOffering(CommonFun::getClientVersion(), global->getGrayVersion(),
                           grayReleaseRead(kGrayReleaseDeclinedFlag), grayReleaseRead(kGrayReleaseDeclinedVersion));
}

void CGrayRelease::rememberAccepted()
{
    const QString path = grayReleaseUsersInfo();
    if (!path.isEmpty())
        CommonFun::setConfigValue(path, kGrayReleaseDeclinedFlag, QStringLiteral("0"));
}

void CGrayRelease::rememberDeclined()
{
    const QString path = grayReleaseUsersInfo();
    const CGlobalData *global = CommonFun::getGlobalData();
    if (path.isEmpty() || !global)
        return;
    // Flag and version are written together in one call.
    CommonFun::setConfigValues(path, {{kGrayReleaseDeclinedFlag, QStringLiteral("1")},
                                      {kGrayReleaseDeclinedVersion, global->getGrayVersion()}});
}

QStringList CGrayRelease::updaterArguments()
{
    const CGlobalData *global = CommonFun::getGlobalData();
    if (!global)
        return {};
    return CUpdaterArguments::build(global->getGrayDownloadUrl(), global->getGrayUrl(), global->getGrayImName());
}
