/*
 * Parses the command line into a LoginCommandData and later sends it. fromArguments dispatches on
 * the first argument, fromAction checks the exact argument count each action needs, and login
 * builds the shared LoginCommand record; anything it does not recognise ends as NoEvent. send is a
 * separate step that takes the stored restart password before dispatching on the kind.
 */
#include "CLoginCommand.h"

#include "CLogManger.h"
#include "CRestartPassword.h"
#include "MainEventProcess.h"

namespace {

const QString kAutorun = QStringLiteral("-autorun");
const QString kAction = QStringLiteral("/action:");
const QString kUin = QStringLiteral("/uin:");
const QString kUserId = QStringLiteral("/userID:");
const QString kMobile = QStringLiteral("/IsMobileLogin:");
const QString kPlatform = QStringLiteral("/Platform:");
const QString kQuickLaunch = QStringLiteral("/quicklunch:");
const QString kPhone = QStringLiteral("/userPhone:");
const QString kPassword = QStringLiteral("/password:");

} // namespace

LoginCommandData CLoginCommand::fromArguments(const QStringList &arguments)
{
    // An empty command line is a plain start: a new login with the mobile flag true. "-autorun" is
    // the same with the flag false.
    if (arguments.isEmpty())
        return login(QStringLiteral("newlogin"), QLatin1String(""), true, QLatin1String(""));
    const QString &first = arguments.first();
    if (first == kAutorun)
        return login(QStringLiteral("newlogin"), QLatin1String(""), false, QLatin1String(""));
    // For example, "/action:relogin" gives the action "relogin"; fromAction then checks the
    // arguments that follow it.
    if (first.startsWith(kAction))
        return fromAction(value(first, kAction), arguments);
    // At least two arguments must follow, and any beyond them are ignored. For example, "/uin:123
    // /IsMobileLogin:false /quicklunch:x" gives action "quicklink", user "123", mobile false and
    // extra "x".
    if (first.startsWith(kUin) && arguments.size() >= 3)
        return login(QStringLiteral("quicklink"), value(first, kUin), mobileFlag(arguments.at(1)),
                     value(arguments.at(2), kQuickLaunch));
    return LoginCommandData();
}

LoginCommandData CLoginCommand::fromAction(const QString &action, const QStringList &arguments)
{
    const int count = arguments.size();
    // The count includes the action argument itself, so relogin takes exactly two more.
    if (action == QLatin1String("relogin") && count == 3)
        return login(action, value(arguments.at(1), kUserId), mobileFlag(arguments.at(2)), QLatin1String(""));
    // changeUser accepts any number of arguments and ignores the rest.
    if (action == QLatin1String("changeUser"))
        return login(action, QLatin1String(""), false, QLatin1String(""));
    if (action == QLatin1String("forcelogout") && count == 4)
        return login(action + QLatin1Char('/') + value(arguments.at(3), kPlatform), value(arguments.at(1), kUserId),
                     mobileFlag(arguments.at(2)), QLatin1String(""));
    if (action == QLatin1String("reloginAfterEnterpriseRegister") && count == 3) {
        LoginCommandData command;
        command.kind = LoginCommandData::ReloginAfterRegister;
        command.phone = value(arguments.at(1), kPhone);
        command.password = value(arguments.at(2), kPassword);
        return command;
    }
    return LoginCommandData();
}

LoginCommandData CLoginCommand::login(const QString &action, const QString &userId, bool isMobileLogin,
                                      const QString &extra)
{
    LoginCommandData command;
    command.kind = LoginCommandData::LoginCommand;
    command.action = action;
    command.userId = userId;
    command.isMobileLogin = isMobileLogin;
    command.extra = extra;
    return command;
}

// remove() deletes every occurrence of the name, not just a leading one, so "/uin:/uin:5" gives
// "5". An argument without the name comes back unchanged.
QString CLoginCommand::value(QString argument, const QString &name)
{
    // remove() of everything leaves an empty, not a null, text.
    return argument.remove(name);
}

bool CLoginCommand::mobileFlag(const QString &argument)
{
    // Only the exact text "false" clears the flag; a misspelled flag argument leaves it true.
    return value(argument, kMobile) != QLatin1String("false");
}

void CLoginCommand::send(LoginCommandData command)
{
    // Taken on every start, so a password never outlives the start it was meant for.
    const QString storedPassword = CRestartPassword::take(command.phone);
    switch (command.kind) {
    case LoginCommandData::LoginCommand:
        LOG_INFO << "login command from the command line, action=" << command.action;
        MainEventProcess::sendLoginCommand(command.action, command.userId, command.isMobileLogin, command.extra);
        break;
    case LoginCommandData::ReloginAfterRegister:
        LOG_INFO << "relogin after enterprise registration from the command line";
        // A password given on the command line wins; the stored one is used only when none was
        // given.
        if (command.password.isEmpty())
            command.password = storedPassword;
        MainEventProcess::sendReloginAfterRegister(command.phone, command.password);
        break;
    case LoginCommandData::NoEvent:
        LOG_INFO << "the command line asks for no login event";
        break;
    }
}
