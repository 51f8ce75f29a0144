#pragma once

#include <QString>

class BaseDialogEx;

// The main window's short notices: a prompt with the title tr("tip"), the
// given text and the OK and close buttons, with no parent.
class CPromptNotice
{
public:
    CPromptNotice() = delete;

    // Runs the notice modally; it is gone when this returns.
    static void run(const QString &content);
    // A notice for the caller to connect and show; it deletes itself once
    // closed or confirmed.
    static BaseDialogEx *create(const QString &content);
};
