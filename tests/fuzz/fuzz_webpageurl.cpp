// Feeds arbitrary addresses, as the URL table, a caller or a page may give
// them, through the check of the send-blessings window's page. Besides
// crashes and sanitizer reports it checks what the window relies on:
// - an accepted address is an http or https one with a host;
// - written out and read again, as the web engine receives it, it is still
//   accepted and names the same host.
#include "CWebPageUrl.h"
#include "FuzzCheck.h"

#include <QUrl>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using FuzzCheck::require;
    const QString text = FuzzCheck::textOf(data, size);
    const QUrl url(text);
    if (!CWebPageUrl::isWebPage(url))
        return 0;
    const QString scheme = url.scheme();
    require(scheme == QLatin1String("http") || scheme == QLatin1String("https"), "address of another scheme", text);
    require(!url.host().isEmpty(), "address without a host", text);
    const QUrl again(url.toString(QUrl::FullyEncoded));
    require(CWebPageUrl::isWebPage(again), "address refused once written out", text);
    require(again.host() == url.host(), "address of another host once written out", text);
    return 0;
}
