#pragma once

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <string>

#include <json/value.h>

class CJsonLite;

// Parsing and writing of the JSON texts that records are read from and
// written to. The two written shapes are the ones stored files and peers
// already hold: the compact form (no spaces, no final line feed) and the
// styled form (three-space indentation, " : ", a final line feed). Object
// members come out in ascending byte order of their keys.
class CJsonText
{
public:
    // False, with value left null, when text is not one complete JSON value.
    static bool parse(const QString &text, Json::Value &value);
    // The same, but a text of the plain kind is read into plain, leaving
    // value alone (see CJsonLite).
    enum class Parsed { Failed, Plain, Value };
    static Parsed parse(const QString &text, CJsonLite &plain, Json::Value &value);
    static bool parse(const QByteArray &utf8, Json::Value &value);
    static bool parse(const char *begin, const char *end, Json::Value &value);

    static QString writeCompact(const Json::Value &value);
    static QString writeStyled(const Json::Value &value);

    // Appends the bytes of text.toUtf8() (an unpaired surrogate as '?'),
    // without the temporary array.
    static void appendUtf8(std::string &out, QStringView text);

    static std::string toStd(const QString &text) { return text.toStdString(); }
    // A JSON text value holding text as UTF-8, with one copy fewer than
    // going through toStd().
    static Json::Value toValue(const QString &text);
    static QString fromStd(const std::string &text) { return QString::fromStdString(text); }
};
