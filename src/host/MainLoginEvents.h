#pragma once

#include "ProxyConfig.h"

#include <QString>

#include <memory>

// Signing in and out, the login window, the account service, the upgrade
// state and the notices the plug-ins get when the program goes offline or exits.
class MainLoginEvents
{
public:
    // action: "newlogin", "relogin", "changeUser", "forcelogout/<platform>" or "quicklink".
    static void sendLoginCommand(const QString &action, const QString &userId, bool isMobileLogin,
                                 const QString &extra);
    static void sendReloginAfterRegister(const QString &phone, const QString &password);
    static void showLoginWindow();
    static void quitLoginWindow();
    static void sendUpgradeStateToLogin(bool state);
    // Goes to the program's own handler, posted.
    static void sendUpgradeState();
    static qint64 query4200();
    static void post4611();

    // A copy of the account service's record, owned by the caller; an empty
    // record when the service gave no answer.
    static std::unique_ptr<ProxyConfig> getAccountData();
    static void notifyPasswordChanged(const QString &name, const QString &password);
    static void notifyReloginAfterRegister();
    static void refreshLoginData(const QString &companyName, const QString &companyCode);
    static void send4946();
    static void send4906();

    // On exit and going offline; each returns once its receiver is done.
    static int notifyExitToChat();
    static void notifyMultimediaExit();
    static void notifyChatExit();
    // The call plug-in ends its engine process on it.
    static void notifyCallPluginExit();
    static void send4605();
};
