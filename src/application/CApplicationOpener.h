#pragma once

#include <QString>

class CHttpGetThirdPartyRealLink;

// Opens an application of the workbench by its code: the built-in
// applications in their sibling plug-in (loaded on first use) or in the
// vote window, every other application by its link, which the service
// first resolves with the user's sign-on and the system browser then opens.
// Shared by the detail dialog and the workbench lists, so that every way
// into an application behaves alike. GUI thread only.
class CApplicationOpener
{
public:
    CApplicationOpener() = delete;

    // What a built-in code selects; false, and nothing done, for any other code.
    static bool openBuiltIn(const QString &appCode);
    // The built-in application, or else the application's link.
    static CHttpGetThirdPartyRealLink *open(const QString &appCode, const QString &link);
    // Resolves the link and opens what comes back in the browser; only web
    // addresses ever reach it. Answers the resolver under way, which is gone
    // once the browser has the address; null when there is no link.
    static CHttpGetThirdPartyRealLink *openLink(const QString &link);
    static void openVoteWindow();
    // Tells the service the application was opened; never for the centre tile.
    static void reportUsage(const QString &appCode);
};
