#pragma once

#include <QCoreApplication>
#include <QMap>
#include <QString>
#include <QStringList>

#include <memory>

class QSettings;
class QUrl;

// The process-wide table of the service's endpoints. Each getter answers one
// key of allurl.ini in the program folder; most fall back to a built-in
// address when the file gives none, so a deployment re-points the whole
// client by shipping that file. The file is read once, on first use.
//
// The getters are static and fetch the singleton themselves. The table is
// meant for the GUI thread: it takes no lock.
class CUrlInfo
{
    Q_DECLARE_TR_FUNCTIONS(CUrlInfo)

public:
    static CUrlInfo *instance();
    QSettings *settings() const;

    // Re-reads the table from another file; an empty path returns to the
    // program folder's allurl.ini. Lets tests and tools bring their own file.
    static void setFilePath(const QString &path);
    static QString filePath();

#define URLINFO_PLAIN(getter, key) static QString getter();
#define URLINFO_DEFAULTED(getter, key, fallback) static QString getter();
#define URLINFO_TEMPLATED(getter, key) static QString getter(const QString &id);
#include "CUrlInfoTable.def"
#undef URLINFO_PLAIN
#undef URLINFO_DEFAULTED
#undef URLINFO_TEMPLATED

    // "oaurl/theurl/" with its "%1" replaced by argument, followed by the
    // percent-encoded "oaurl/tarurl/".
    static QString getOaUrl(const QString &argument);
    // "/upgrade/port"; 0 when missing or not a decimal number.
    static int getUpgradePort();
    // The plug-in whitelist "/plugins/dlls", comma-separated; the sibling
    // plug-ins when the file names none.
    static QString getPluginDlls();
    // Whether the URL's scheme, host and port are those of an address the
    // table gives (from the file or built in): one of the service's own
    // hosts, to which the sign-on may be shown.
    static bool isServiceOrigin(const QUrl &url);
    // SIP domain by number range, from the pairs "/sipphone/domain<i>" and
    // "/sipphone/numrange<i>"; the catch-all range is tr("000000").
    static QMap<QString, QString> getSipPhoneDomains();

private:
    CUrlInfo();
    ~CUrlInfo();
    CUrlInfo(const CUrlInfo &) = delete;
    CUrlInfo &operator=(const CUrlInfo &) = delete;

    static QString defaultFilePath();
    void load(const QString &path);

    static QString text(const QString &key, const QString &fallback = QString());
    static QStringList nonEmptyList(const QString &key);
    static QString filled(const QString &pattern, const QString &value);

    std::unique_ptr<QSettings> m_settings;
};
