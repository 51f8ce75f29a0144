#pragma once

#include <QString>
#include <QStringList>

class ProxyConfig;

// The command lines with which the program starts a new copy of itself when
// the user signs out: the login component of the new copy reads from them
// why it was started and for whom.
class CRestartCommand
{
public:
    // Why the program restarts; the numbers are those the callers pass on.
    enum Action { Relogin = 0, ChangeUser = 1, ForceLogout = 2 };

    CRestartCommand() = delete;

    // "/action:<why>", "/userID:<id>", "/IsMobileLogin:true|false", and for
    // a forced logout with a known platform "/Platform:<platform>". An
    // action outside Action leaves "/action:" without a value.
    static QStringList arguments(int action, const ProxyConfig &account, const QString &platform);
    // The relogin into a newly registered enterprise. The password is not
    // among them: it goes through the private hand-over, so "/password:"
    // stays empty.
    static QStringList registerArguments(const QString &phone);
    // Whether the account signed in from the mobile client's login.
    static bool isMobileLogin(const ProxyConfig &account);
};
