#pragma once

#include <QString>

// The one login event a start of the program sends, as read from its command
// line. The texts are never null, so they reach the login window in the
// same form whether they came from an argument or not.
struct LoginCommandData
{
    enum Kind {
        // The command line asks for no login event.
        NoEvent,
        // A login command: action, user id, mobile flag and extra text.
        LoginCommand,
        // The relogin after an enterprise registration: phone and password.
        ReloginAfterRegister,
    };

    Kind kind = NoEvent;
    QString action = QLatin1String("");
    QString userId = QLatin1String("");
    bool isMobileLogin = false;
    QString extra = QLatin1String("");
    QString phone = QLatin1String("");
    // Held for the send only; never logged.
    QString password = QLatin1String("");
};
