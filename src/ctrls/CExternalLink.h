#pragma once

#include <QString>

class QUrl;

// Links that arrive inside texts the program shows (server notices, tips,
// message boxes) go to the desktop's browser or mail client only when they
// are web or mail links: http, https or mailto. Anything else (local files,
// scripts, other programs' schemes, relative links) is refused, so a text
// from outside cannot make the desktop open or run something on the user's
// machine.
class CExternalLink
{
public:
    CExternalLink() = delete;

    static bool isOpenable(const QUrl &url);
    // Opens the link through the desktop when it is openable; false when it
    // was refused or the desktop could not open it.
    static bool open(const QString &link);
    static bool open(const QUrl &url);
};
