// Feeds arbitrary bytes through what the client does with the gray-release
// values the version service sent: the dotted version comparison, the offer
// decision and the check of the download address handed to the updater.
// The first byte picks the reader; the rest is two versions split at the
// first line break, or one address. Besides crashes and sanitizer reports it
// checks what the callers rely on:
// - the comparison is an order: a version equals itself, and swapping the
//   two turns the answer round;
// - nothing empty is offered, and an offer is always of a newer version;
// - an address passed to the updater is an https one with a host, so it can
//   never be read as an option of the updater.
#include "CGrayRelease.h"
#include "CUpdaterArguments.h"
#include "CVersionNumber.h"
#include "FuzzCheck.h"

#include <QUrl>

namespace {

using FuzzCheck::require;

void readVersions(const QString &text)
{
    const int split = text.indexOf(QLatin1Char('\n'));
    const QString first = split < 0 ? text : text.left(split);
    const QString second = split < 0 ? QString() : text.mid(split + 1);
    require(CVersionNumber::compare(first, first) == 0, "version unequal to itself", first);
    require(CVersionNumber::compare(first, second) == -CVersionNumber::compare(second, first), "order not antisymmetric",
            first + QLatin1String(" / ") + second);
    const bool offered = CGrayRelease::isWorthOffering(first, second, QString(), QString());
    require(!offered || !second.isEmpty(), "empty version offered", first);
    require(offered == (!second.isEmpty() && CVersionNumber::compare(second, first) > 0), "offer not of a newer version",
            first + QLatin1String(" / ") + second);
    require(!CGrayRelease::isWorthOffering(first, second, QStringLiteral("1"), second), "declined version offered",
            second);
}

void readDownloadAddress(const QString &text)
{
    if (!CUpdaterArguments::isSecureUrl(text))
        return;
    const QUrl url(text, QUrl::StrictMode);
    require(url.scheme() == QLatin1String("https") && !url.host().isEmpty(), "address without https or host", text);
    require(!text.startsWith(QLatin1Char('-')), "address read as an option", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static void (*const readers[])(const QString &) = {readVersions, readDownloadAddress};
    FuzzCheck::readWithChosen(readers, data, size);
    return 0;
}
