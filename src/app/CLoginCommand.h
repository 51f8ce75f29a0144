#pragma once

#include "LoginCommandData.h"

#include <QStringList>

// Turns the command line into at most one login event for the login window.
// The first argument decides; its known forms are "-autorun", "/action:..."
// with a fixed number of "/name:value" arguments after it, and "/uin:...".
// A value is its argument with every occurrence of the name removed.
class CLoginCommand
{
public:
    CLoginCommand() = delete;

    // The arguments after the program name, in order.
    static LoginCommandData fromArguments(const QStringList &arguments);
    // Sends the command's event; nothing for NoEvent. An empty password of
    // the relogin after registration is taken from the one-shot file the
    // restarting run left behind, which is deleted whatever the command.
    static void send(LoginCommandData command);

private:
    static LoginCommandData fromAction(const QString &action, const QStringList &arguments);
    static LoginCommandData login(const QString &action, const QString &userId, bool isMobileLogin,
                                  const QString &extra);
    static QString value(QString argument, const QString &name);
    static bool mobileFlag(const QString &argument);
};
