#pragma once

#include <QString>
#include <QStringList>

// The three arguments the updater is started with: the address it downloads
// the new version from, the release's url value and its imName. The updater
// installs what it downloads, so it is handed only addresses whose server
// proves who it is: https with a host.
class CUpdaterArguments
{
public:
    CUpdaterArguments() = delete;

    static bool isSecureUrl(const QString &url);
    // The arguments in the updater's order, or none when the download
    // address (or a url value that is given) is not secure.
    static QStringList build(const QString &downloadUrl, const QString &url, const QString &imName);
};
