#pragma once

class QUrl;

// Hands a link from a page or a text of the service to the desktop's own
// browser or mail program. Only web and mail links go out: a link of any
// other kind (a local file, a program's own scheme) could start something on
// the user's machine at the word of a server, so it is refused.
class CExternalLinkOpener
{
public:
    CExternalLinkOpener() = delete;

    // True for http, https and mailto.
    static bool isAllowed(const QUrl &url);
    // Opens an allowed link through the desktop; false when the link is not
    // allowed or the desktop did not take it.
    static bool open(const QUrl &url);
};
