#include "CRestartCommand.h"

#include "ProxyConfig.h"

namespace {

const char *restartCommandActionName(int action)
{
    switch (action) {
    case CRestartCommand::Relogin:
        return "relogin";
    case CRestartCommand::ChangeUser:
        return "changeUser";
    case CRestartCommand::ForceLogout:
        return "forcelogout";
    default:
        return "";
    }
}

} // namespace

QStringList CRestartCommand::arguments(int action, const ProxyConfig &account, const QString &platform)
{
    QStringList arguments{
        QLatin1String("/action:") + QLatin1String(restartCommandActionName(action)),
        QLatin1String("/userID:") + account.getJid(),
        isMobileLogin(account) ? QStringLiteral("/IsMobileLogin:true") : QStringLiteral("/IsMobileLogin:false"),
    };
    if (action == ForceLogout && !platform.isEmpty())
        arguments << QLatin1String("/Platform:") + platform;
    return arguments;
}

QStringList CRestartCommand::registerArguments(const QString &phone)
{
    return {QStringLiteral("/action:reloginAfterEnterpriseRegister"), QLatin1String("/userPhone:") + phone,
            QStringLiteral("/password:")};
}

// The record names no mobile-login flag; the program keeps it in the third
// spare flag, the one declared just before the agent flag, and reads it only here.
bool CRestartCommand::isMobileLogin(const ProxyConfig &account)
{
    return account.getSpareFlag3();
}
