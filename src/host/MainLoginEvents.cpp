/*
 * Each login, account and exit action becomes one event to one fixed plug-in, with the arguments
 * packed in parameter order. Event ids and targets are fixed per function, so changing a payload's
 * field order needs the matching change in its receiver.
 */
#include "MainLoginEvents.h"

#include "CMainEventSender.h"

// No sender here logs its payload: 4206 and 4245 carry passwords and the
// account record a proxy password.

void MainLoginEvents::sendLoginCommand(const QString &action, const QString &userId, bool isMobileLogin,
                                       const QString &extra)
{
    CMainEventSender::send(4179, {PLUGIN_ID_LOGIN}, CEventPayload::write(action, userId, isMobileLogin, extra));
}

void MainLoginEvents::sendReloginAfterRegister(const QString &phone, const QString &password)
{
    CMainEventSender::send(4206, {PLUGIN_ID_LOGIN}, CEventPayload::write(phone, password));
}

void MainLoginEvents::showLoginWindow()
{
    CMainEventSender::post(4230, {PLUGIN_ID_LOGIN});
}

void MainLoginEvents::quitLoginWindow()
{
    CMainEventSender::send(4231, {PLUGIN_ID_LOGIN});
}

void MainLoginEvents::sendUpgradeStateToLogin(bool state)
{
    CMainEventSender::send(4100, {PLUGIN_ID_LOGIN}, CEventPayload::write(state));
}

void MainLoginEvents::sendUpgradeState()
{
    // Targets PLUGIN_ID_MAIN, unlike every other sender here.
    CMainEventSender::post(4207, {PLUGIN_ID_MAIN});
}

qint64 MainLoginEvents::query4200()
{
    return CMainEventSender::askOne<qint64>(4200, {PLUGIN_ID_LOGIN});
}

void MainLoginEvents::post4611()
{
    CMainEventSender::post(4611, {PLUGIN_ID_LOGIN});
}

std::unique_ptr<ProxyConfig> MainLoginEvents::getAccountData()
{
    // askRecord yields the record by value, and make_unique builds a new heap object from it that
    // the returned pointer owns.
    return std::make_unique<ProxyConfig>(CMainEventSender::askRecord<ProxyConfig>(4340, {PLUGIN_ID_ACCOUNT}));
}

void MainLoginEvents::notifyPasswordChanged(const QString &name, const QString &password)
{
    CMainEventSender::send(4245, {PLUGIN_ID_ACCOUNT}, CEventPayload::write(name, password));
}

void MainLoginEvents::notifyReloginAfterRegister()
{
    CMainEventSender::send(4583, {PLUGIN_ID_ACCOUNT});
}

void MainLoginEvents::refreshLoginData(const QString &companyName, const QString &companyCode)
{
    CMainEventSender::post(4911, {PLUGIN_ID_ACCOUNT}, CEventPayload::write(companyName, companyCode));
}

void MainLoginEvents::send4946()
{
    // Same target as send4906; neither carries a payload.
    CMainEventSender::send(4946, {PLUGIN_ID_672DE83E});
}

void MainLoginEvents::send4906()
{
    CMainEventSender::send(4906, {PLUGIN_ID_672DE83E});
}

int MainLoginEvents::notifyExitToChat()
{
    // The one exit notice that is a query. The chat plug-in's int answer is returned unchanged.
    return CMainEventSender::askOne<int>(4934, {PLUGIN_ID_KESTOVIEW});
}

void MainLoginEvents::notifyMultimediaExit()
{
    CMainEventSender::send(4870, {PLUGIN_ID_MOSTRAK});
}

void MainLoginEvents::notifyChatExit()
{
    CMainEventSender::send(4604, {PLUGIN_ID_KESTOVIEW});
}

void MainLoginEvents::notifyCallPluginExit()
{
    CMainEventSender::send(4777, {PLUGIN_ID_QUELLIN});
}

void MainLoginEvents::send4605()
{
    CMainEventSender::send(4605, {PLUGIN_ID_KESTOVIEW});
}
