#include "CUrlInfo.h"

#include "CLogManger.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include <algorithm>

// Host names behind the built-in defaults. They are deployment values: a real
// deployment names its own servers in allurl.ini, so the built-in ones stay
// on reserved example domains and never reach somebody else's server.
#define HOST_IM_CENTRE "im.example.com"
#define HOST_IM_CENTRE_INTERNAL "im.corp.example.net"
#define HOST_PASSPORT "passport.example.com"
#define HOST_PASSPORT_INTERNAL "passport.corp.example.net"
#define HOST_PASSPORT_MEMBER "member.passport.example.com"
#define HOST_SIGN_ON_INTERNAL "sso.corp.example.net"
#define HOST_VERIFY_CODE "vcode.example.com"
#define HOST_ENTERPRISE_ADMIN "eadmin.example.com"
#define HOST_CUSTOMER_PLATFORM "csp.example.com"
#define HOST_MONITOR "monitor.example.net"
#define HOST_OBJECT_STORAGE "storage.example.org"
#define HOST_DOWNLOAD_SITE "download.example.org"
#define HOST_SIP "sip.example.com"

// Sign-on at the passport host, then the enterprise back end's auth page,
// which forwards to targetUrl. The service address is percent-encoded once,
// the target inside it twice.
#define ENTERPRISE_SINGLE_DEFAULT                                                                  \
    "https://" HOST_PASSPORT "/ids/login?service="                                                 \
    "http%3A%2F%2F" HOST_ENTERPRISE_ADMIN "%2Feadmin-web%2Fauth%3FtargetUrl%3D"                    \
    "http%253A%252F%252F" HOST_ENTERPRISE_ADMIN "%252Feadmin-web%252Flogin%252Flogin.do"           \
    "&loginTheme=eadmin-web"
#define ENTERPRISE_ORGANIZATION_DEFAULT                                                            \
    "https://" HOST_PASSPORT "/ids/login?service="                                                 \
    "https%3A%2F%2F" HOST_ENTERPRISE_ADMIN "%2Feadmin-web%2Fauth%3FtargetUrl%3D"                   \
    "https%253A%252F%252F" HOST_ENTERPRISE_ADMIN "%252Feadmin-web%252Fvcard%252FgetOrgMgmt.do"     \
    "&loginTheme=eadmin-web"

// OAuth 2.0 authorisation at the member passport host; the redirect goes back
// to the passport host's login with a state page, encoded once and twice.
#define SOP_LOGIN_DEFAULT                                                                          \
    "https://" HOST_PASSPORT_MEMBER "/ids/oauth20/authorize"                                       \
    "?client_id=ds_18&response_type=code&redirect_uri="                                            \
    "https%3A%2F%2F" HOST_PASSPORT "%2Fids%2Flogin%3Foauth_provider%3DSopProvider%26state%3D"      \
    "https%253A%252F%252F" HOST_PASSPORT                                                           \
    "%252Fids%252Fbind%252FloginSuccess%253FrememberMe%253Dtrue%2526sourceType%253Dpc"

// A pre-signed object: access key id and signature are part of the text.
#define IMPORT_TEMPLATE_DEFAULT                                                                    \
    "https://" HOST_OBJECT_STORAGE ":80"                                                           \
    "/plimsa/imsrvVrell/Tz4Wq9PmRk2LxV7nBd3HsF8jYc5GtN1eQa6KwM0ZuE4rXb9DvJ2pSh7CgL3fAy8O.txt"      \
    "?VRELLAccessKeyId=K7TM2WQAR90384PX"                                                           \
    "&Expires=1492068693"                                                                          \
    "&Signature=Hq8ZtYbkW2mXe4RnJd7sPaLcv9o%3D"                                                    \
    "&tolkAccessKeyId=0"

#define PLUGIN_MAC_DYLIBS_DEFAULT                                                                  \
    "libKesto.1.0.0.dylib,libKestoview.1.0.0.dylib,libOskat.1.0.0.dylib,libVannor.1.0.0.dylib,"   \
    "libVannorview.1.0.0.dylib,libPellit.1.0.0.dylib,libPellitview.1.0.0.dylib,"                  \
    "libDrumaview.1.0.0.dylib"

namespace {

// The sibling plug-ins. The call plug-in is deliberately absent: it loads only
// where allurl.ini names it.
const char PLUGIN_DLLS_DEFAULT[] = "Kesto.dll,Kestoview.dll,Oskat.dll,Vannor.dll,Vannorview.dll,"
                                   "Pellit.dll,Pellitview.dll,Drumaview.dll,Mostrak.dll";

const char PLACE_MARKER[] = "%1";

} // namespace

CUrlInfo::CUrlInfo()
{
    load(defaultFilePath());
}

CUrlInfo::~CUrlInfo() = default;

CUrlInfo *CUrlInfo::instance()
{
    // Never deleted: callers may ask for an address until the process ends.
    static CUrlInfo *table = new CUrlInfo;
    return table;
}

QSettings *CUrlInfo::settings() const
{
    return m_settings.get();
}

void CUrlInfo::setFilePath(const QString &path)
{
    instance()->load(path.isEmpty() ? defaultFilePath() : path);
}

QString CUrlInfo::filePath()
{
    return instance()->settings()->fileName();
}

QString CUrlInfo::defaultFilePath()
{
    return QCoreApplication::applicationDirPath() + QLatin1String("/allurl.ini");
}

void CUrlInfo::load(const QString &path)
{
    // No text codec: the file holds ASCII URLs, read as the ini format does by default.
    m_settings.reset(new QSettings(path, QSettings::IniFormat));
    // Only the path is logged: values may be signed URLs.
    if (!QFileInfo::exists(path))
        LOG_INFO << "CUrlInfo::load, no allurl.ini, built-in addresses apply," << path;
    else if (m_settings->status() != QSettings::NoError)
        LOG_WARN << "CUrlInfo::load ERROR, allurl.ini unreadable, built-in addresses apply," << path;
}

QString CUrlInfo::text(const QString &key, const QString &fallback)
{
    // A value with an unquoted comma reads as a list and converts to "", so
    // it falls back too; URLs with commas must be quoted in the file.
    const QString value = instance()->settings()->value(key).toString();
    return value.isEmpty() ? fallback : value;
}

QStringList CUrlInfo::nonEmptyList(const QString &key)
{
    // An empty value reads as one empty element; it names nothing.
    QStringList list = instance()->settings()->value(key).toStringList();
    list.removeAll(QString());
    return list;
}

QString CUrlInfo::filled(const QString &pattern, const QString &value)
{
    // A literal replacement rather than QString::arg: arg would take an
    // escape such as "%2F" for a place marker when the pattern has no "%1".
    return QString(pattern).replace(QLatin1String(PLACE_MARKER), value);
}

#define URLINFO_PLAIN(getter, key)                                                                 \
    QString CUrlInfo::getter() { return text(QStringLiteral(key)); }
#define URLINFO_DEFAULTED(getter, key, fallback)                                                   \
    QString CUrlInfo::getter() { return text(QStringLiteral(key), QStringLiteral(fallback)); }
// Ids come from the server and from users; encoded, they stay one path
// segment or one query value whatever characters they hold.
#define URLINFO_TEMPLATED(getter, key)                                                             \
    QString CUrlInfo::getter(const QString &id)                                                    \
    {                                                                                              \
        return filled(text(QStringLiteral(key)), QString::fromLatin1(QUrl::toPercentEncoding(id))); \
    }
#include "CUrlInfoTable.def"
#undef URLINFO_PLAIN
#undef URLINFO_DEFAULTED
#undef URLINFO_TEMPLATED

QString CUrlInfo::getOaUrl(const QString &argument)
{
    const QString base = text(QStringLiteral("oaurl/theurl/"));
    const QString target = text(QStringLiteral("oaurl/tarurl/"));
    return filled(base, argument) + QString::fromUtf8(QUrl::toPercentEncoding(target));
}

int CUrlInfo::getUpgradePort()
{
    bool ok = false;
    const int port = text(QStringLiteral("/upgrade/port")).toInt(&ok, 10);
    return ok ? port : 0;
}

QString CUrlInfo::getPluginDlls()
{
    // Only a missing key gets the sibling plug-ins. A key present with an
    // empty value reads as one empty name, which names no file: that is how
    // a deployment loads no plug-in at all.
    const QStringList dlls = instance()->settings()->value(QStringLiteral("/plugins/dlls")).toStringList();
    return dlls.isEmpty() ? QString::fromLatin1(PLUGIN_DLLS_DEFAULT) : dlls.join(QLatin1Char(','));
}

bool CUrlInfo::isServiceOrigin(const QUrl &url)
{
    if (url.host().isEmpty())
        return false;
    // Every row of the table, a templated one with an empty id.
    const QStringList addresses{
#define URLINFO_PLAIN(getter, key) getter(),
#define URLINFO_DEFAULTED(getter, key, fallback) getter(),
#define URLINFO_TEMPLATED(getter, key) getter(QString()),
#include "CUrlInfoTable.def"
#undef URLINFO_PLAIN
#undef URLINFO_DEFAULTED
#undef URLINFO_TEMPLATED
    };
    const int defaultPort = url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0 ? 443 : 80;
    return std::any_of(addresses.cbegin(), addresses.cend(), [&url, defaultPort](const QString &address) {
        const QUrl known(address);
        return !known.host().isEmpty() && known.scheme().compare(url.scheme(), Qt::CaseInsensitive) == 0
            && known.host().compare(url.host(), Qt::CaseInsensitive) == 0
            && known.port(defaultPort) == url.port(defaultPort);
    });
}

QMap<QString, QString> CUrlInfo::getSipPhoneDomains()
{
    const QString catchAll = tr("000000");
    QMap<QString, QString> domains;
    // Ranged pairs run from index 0 without gaps; a domain without ranges is
    // the catch-all and ends the list.
    for (int i = 0;; ++i) {
        const QString domain = text(QStringLiteral("/sipphone/domain%1").arg(i));
        if (domain.isEmpty())
            break;
        const QStringList ranges = nonEmptyList(QStringLiteral("/sipphone/numrange%1").arg(i));
        if (ranges.isEmpty()) {
            domains.insert(catchAll, domain);
            break;
        }
        for (const QString &range : ranges)
            domains.insert(range, domain);
    }
    if (domains.isEmpty())
        domains.insert(catchAll, QStringLiteral(HOST_SIP));
    return domains;
}
