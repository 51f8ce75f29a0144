/*
 * The getters read process-wide state straight from CommonFun and the EventManager singleton, and
 * none of them sends an event. The SIP and offline functions have empty bodies and ignore their
 * arguments.
 */
#include "MainEventProcess.h"

#include "CommonFun.h"
#include "EventManager.h"

LoginUserData MainEventProcess::getMyFriendData()
{
    return CommonFun::getEmoticonData();
}

bool MainEventProcess::isMyDataRefreshed()
{
    return CommonFun::isConnected();
}

PresenceData MainEventProcess::getGlobalRecord(const QString &key)
{
    return CommonFun::getPresence(key);
}

bool MainEventProcess::isFeatureEnabled(int featureId)
{
    return EventManager::instance()->isFeatureEnabled(featureId);
}

void MainEventProcess::lookupSipCall(const QString &, const QString &) {}

void MainEventProcess::acceptSipCall(const QString &, const QString &) {}

void MainEventProcess::refuseSipCall(const QString &, const QString &) {}

void MainEventProcess::notifyOffline() {}
