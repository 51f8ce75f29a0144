#pragma once

#include <QString>

// The client's version and language.
// Reached as CommonFun::name; see CommonFun.h.
//
// The product folder's Version.ini names the product ("/ThisVersion/title")
// and records the installed version; newIMInfo.ini holds the user's language.
class CommonClientVersion
{
public:
    CommonClientVersion() = delete;

    // Always "5.2.0.1".
    static QString getClientVersion();
    // The title of Version.ini, else the translation of "plimsaShowName".
    static QString getProductShowName();
    // Records the version in Version.ini and under the product's registry key.
    static void setThisVersion(const QString &version);
    // The stored language code ("zh_CN", "zh_TW", "uk", "ja", ...), else one
    // derived from the system locale; never empty. The code names the
    // translation and pack files, so a stored text that is not a plain code
    // (letters, digits, "_" and "-") is not used.
    static QString getLanguage();
    // "zh_TW" for Chinese in Hong Kong or Taiwan, "zh_CN" for everything else.
    static QString languageFromLocale(int language, int country);
};
