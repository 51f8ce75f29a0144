#pragma once

class QUrl;

// Whether an address, from the URL table, a caller or a page, may be shown
// in the program's web windows or handed to the desktop's browser: only an
// http or https address (in any case) with a host. Local files, data,
// scripts and other programs' schemes are not.
class CWebPageUrl
{
public:
    CWebPageUrl() = delete;

    static bool isWebPage(const QUrl &url);
};
