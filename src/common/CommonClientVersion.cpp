/*
 * Reports the client's fixed version, its display name and its language, and records a new
 * version. Reads go through iniValue, which opens the given ini with UTF-8 text and answers an
 * empty string for a missing key. setThisVersion writes through the configuration writer to two
 * stores: Version.ini and the product's registry key. getLanguage falls back to languageFromLocale
 * when newIMInfo.ini holds no usable code.
 */
#include "CommonClientVersion.h"

#include "CLogManger.h"
#include "CModifyConfigFile.h"
#include "CProductPaths.h"

#include <QCoreApplication>
#include <QLocale>
#include <QRegularExpression>
#include <QSettings>

namespace {

const QString kClientVersion = QStringLiteral("5.2.0.1");
const QString kProductRegistryKey = QStringLiteral("HKEY_LOCAL_MACHINE\\SOFTWARE\\Orvane\\IM");
// Configuration writer types: an ini file, or the native (registry) store.
constexpr int kIniFile = 1;
constexpr int kNativeStore = 0;

QVariant iniValue(const QString &path, const QString &key)
{
    // A fresh QSettings for each read, so every call sees what the file holds at that moment.
    QSettings settings(path, QSettings::IniFormat);
    settings.setIniCodec("UTF-8");
    return settings.value(key, QString());
}

bool isPlainLanguageCode(const QString &code)
{
    // Anchored at both ends with "+", so an empty text never matches, and neither does a text
    // holding a path separator or a space.
    static const QRegularExpression plainCode(QStringLiteral("\\A[A-Za-z0-9_-]+\\z"));
    return plainCode.match(code).hasMatch();
}

} // namespace

QString CommonClientVersion::getClientVersion()
{
    return kClientVersion;
}

QString CommonClientVersion::getProductShowName()
{
    const QString title = iniValue(CProductPaths::getVersionIniPath(), QStringLiteral("/ThisVersion/title")).toString();
    // A missing key or an empty title both give the translated name.
    return title.isEmpty() ? QCoreApplication::translate("QObject", "plimsaShowName") : title;
}

void CommonClientVersion::setThisVersion(const QString &version)
{
    // The ini key sits in group "ThisVersion", while the registry value is named "ThisVersion"
    // directly under the product key.
    CModifyConfigFile::applyValue(CProductPaths::getVersionIniPath(), QStringLiteral("ThisVersion/thisversion"),
                                  version, kIniFile);
    CModifyConfigFile::applyValue(kProductRegistryKey, QStringLiteral("ThisVersion"), version, kNativeStore);
}

QString CommonClientVersion::getLanguage()
{
    const QString stored =
        iniValue(CProductPaths::getIMInfoIniPath(), QStringLiteral("/languageSetting/language")).toString();
    if (isPlainLanguageCode(stored))
        return stored;
    // An empty stored value falls back to the locale silently; only a non-empty, unusable value is
    // logged.
    if (!stored.isEmpty())
        LOG_WARN << "CommonFun::getLanguage ERROR,stored language is no language code, using the system's";
    const QLocale system = QLocale::system();
    return languageFromLocale(system.language(), system.country());
}

QString CommonClientVersion::languageFromLocale(int language, int country)
{
    // For example, Chinese with Taiwan gives "zh_TW", while English with any country gives
    // "zh_CN".
    const bool traditional = language == QLocale::Chinese
                             && (country == QLocale::HongKong || country == QLocale::Taiwan);
    return traditional ? QStringLiteral("zh_TW") : QStringLiteral("zh_CN");
}
