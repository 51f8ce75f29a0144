#pragma once

#include <QByteArray>
#include <QString>

#include <json/value.h>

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
    static bool parse(const QByteArray &utf8, Json::Value &value);

    static QString writeCompact(const Json::Value &value);
    static QString writeStyled(const Json::Value &value);

    static std::string toStd(const QString &text) { return text.toStdString(); }
    static QString fromStd(const std::string &text) { return QString::fromStdString(text); }
};
