#pragma once

#include <QLatin1String>
#include <QString>

// The application codes the client itself knows. The server assigns every
// application a code; for these the workbench opens a window of the client
// or a sibling plug-in instead of the application's link, and offers no way
// to delete them. Codes are compared as whole texts, case-sensitively: an
// application whose code merely looks like one of these is an ordinary one.

// Not an application: the workbench's own tile that opens the application centre.
inline constexpr QLatin1String APP_CODE_APP_CENTER("-1");
inline constexpr QLatin1String APP_CODE_FILE_MANAGER("iapp68");
inline constexpr QLatin1String APP_CODE_VOTE("iapp74");
inline constexpr QLatin1String APP_CODE_VOICE_CONFERENCE("iapp105");
inline constexpr QLatin1String APP_CODE_MULTIMEDIA_1("iapp107");
inline constexpr QLatin1String APP_CODE_MULTIMEDIA_2("iappPObVtc22");
inline constexpr QLatin1String APP_CODE_MULTIMEDIA_3("iappJKtkic23");

// One of the six applications above that open inside the client.
inline bool isBuiltInApplicationCode(const QString &code)
{
    for (const QLatin1String builtIn : {APP_CODE_FILE_MANAGER, APP_CODE_VOTE, APP_CODE_VOICE_CONFERENCE,
                                        APP_CODE_MULTIMEDIA_1, APP_CODE_MULTIMEDIA_2, APP_CODE_MULTIMEDIA_3}) {
        if (code == builtIn)
            return true;
    }
    return false;
}
