#pragma once

#include <QCoreApplication>

// Without the login window nothing of the program would ever show, and the
// process would run on invisible. When the login plug-in did not load, the
// program says so and ends with ExitCode.
class CLoginPluginCheck
{
    Q_DECLARE_TR_FUNCTIONS(CLoginPluginCheck)

public:
    static constexpr int ExitCode = 2;

    CLoginPluginCheck() = delete;

    // True when the login plug-in is loaded; otherwise logs the error, tells
    // the user and answers false.
    static bool isLoaded();
    // Whether a message box can be seen and answered: not on the offscreen
    // or minimal platforms, where a modal box would only block the process.
    static bool canShowMessage();
    static QString messageText();
};
