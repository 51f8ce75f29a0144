#pragma once

#include <QString>

// The few services of the common helpers that record methods use. The records
// sit below the common helpers, so the common library installs its functions
// here when it is loaded. Until then each service answers plainly: the name
// or text itself, the number padded to four digits, empty codes and
// addresses, and text left as it is.
class CRecordServices
{
public:
    struct Functions
    {
        // The local file of a head picture or icon named by the service.
        QString (*headImagePath)(const QString &name) = nullptr;
        // The full pinyin of a text, for sorting and searching by name.
        QString (*pinyin)(const QString &text) = nullptr;
        // A number as at least four digits, for sort keys compared as texts.
        QString (*fourDigitNumber)(int number) = nullptr;
        // The signed-in user's enterprise code and employee code.
        QString (*myCompanyCode)() = nullptr;
        QString (*myEmployeeCode)() = nullptr;
        // HTML shaping of peer text that is already escaped.
        void (*linkifyUrls)(QString &text, const QString &style) = nullptr;
        void (*replaceDoubleSpaces)(QString &text) = nullptr;
        // The file-transfer addresses of the server URL table.
        QString (*uploadFileUrl)() = nullptr;
        QString (*downloadPointUrl)() = nullptr;
        QString (*cloudDownloadUrl)() = nullptr;
    };

    // Members left null keep their plain answers. Called once while the
    // libraries load, before any thread other than the main one exists.
    static void install(const Functions &functions);

    static QString headImagePath(const QString &name);
    static QString pinyin(const QString &text);
    static QString fourDigitNumber(int number);
    static QString myCompanyCode();
    static QString myEmployeeCode();
    static void linkifyUrls(QString &text, const QString &style);
    static void replaceDoubleSpaces(QString &text);
    static QString uploadFileUrl();
    static QString downloadPointUrl();
    static QString cloudDownloadUrl();
};
