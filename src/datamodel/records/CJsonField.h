#pragma once

#include "CJsonLite.h"

#include <QString>
#include <QStringList>

#include <json/value.h>

// Lenient, type-checked reads of JSON members. Server and peer data decide
// the types, so nothing here throws: a missing member or one of an
// unconvertible type reads as the empty text, 0 or false. Numbers and
// booleans read as text give their text form ("12", "true").
class CJsonField
{
public:
    // The member, or a null value when value is no object or lacks the key.
    static const Json::Value &member(const Json::Value &value, const char *key);
    static CJsonLiteValue member(const CJsonLiteValue &value, const char *key);
    static bool has(const Json::Value &value, const char *key);

    static QString text(const Json::Value &value, const char *key);
    static QString text(const CJsonLiteValue &value, const char *key);
    static int toInt(const Json::Value &value, const char *key);
    static qint64 toInt64(const Json::Value &value, const char *key);
    static double toDouble(const Json::Value &value, const char *key);
    static bool toBool(const Json::Value &value, const char *key);
    // The members of an array member; empty when it is missing or no array.
    static QStringList textList(const Json::Value &value, const char *key);

    // The same rules for a value itself, such as an element of an array.
    static QString asText(const Json::Value &value);
    static QString asText(const CJsonLiteValue &value);
    static int asInt(const Json::Value &value);
    static qint64 asInt64(const Json::Value &value);
    static double asDouble(const Json::Value &value);
    static bool asBool(const Json::Value &value);
};
