/*
 * Reads members of jsoncpp values and CJsonLite handles without throwing. Each keyed reader
 * fetches the member through member(), which yields null for a missing object or key, and hands it
 * to the matching as* conversion. Keyed reads and direct reads of a value therefore follow one
 * rule per type.
 */
#include "CJsonField.h"

const Json::Value &CJsonField::member(const Json::Value &value, const char *key)
{
    static const Json::Value null;
    if (!value.isObject())
        return null;
    const Json::Value *found = value.find(key, key + qstrlen(key));
    // The static null is returned by reference, so the result of a miss never dangles.
    return found ? *found : null;
}

CJsonLiteValue CJsonField::member(const CJsonLiteValue &value, const char *key)
{
    return value.member(key, int(qstrlen(key)));
}

bool CJsonField::has(const Json::Value &value, const char *key)
{
    return value.isObject() && value.isMember(key);
}

QString CJsonField::text(const Json::Value &value, const char *key)
{
    return asText(member(value, key));
}

QString CJsonField::text(const CJsonLiteValue &value, const char *key)
{
    return asText(member(value, key));
}

int CJsonField::toInt(const Json::Value &value, const char *key)
{
    return asInt(member(value, key));
}

qint64 CJsonField::toInt64(const Json::Value &value, const char *key)
{
    return asInt64(member(value, key));
}

double CJsonField::toDouble(const Json::Value &value, const char *key)
{
    return asDouble(member(value, key));
}

bool CJsonField::toBool(const Json::Value &value, const char *key)
{
    return asBool(member(value, key));
}

QStringList CJsonField::textList(const Json::Value &value, const char *key)
{
    const Json::Value &list = member(value, key);
    QStringList texts;
    if (!list.isArray())
        return texts;
    // Elements that are no text still take a place: [1, null, "a"] gives "1", "", "a".
    for (const Json::Value &element : list)
        texts << asText(element);
    return texts;
}

QString CJsonField::asText(const Json::Value &value)
{
    switch (value.type()) {
    case Json::stringValue: {
        // Decoded from the value's own bytes, without a copy in between.
        const char *begin = nullptr;
        const char *end = nullptr;
        return value.getString(&begin, &end) ? QString::fromUtf8(begin, int(end - begin)) : QString();
    }
    case Json::intValue:
    case Json::uintValue:
    case Json::realValue:
    case Json::booleanValue:
        return QString::fromStdString(value.asString());
    default:
        return QString();
    }
}

QString CJsonField::asText(const CJsonLiteValue &value)
{
    // Any other handle becomes a jsoncpp scalar, so its numbers and booleans follow the same rules
    // as a jsoncpp value.
    return value.isString() ? value.toText() : asText(value.toScalarValue());
}

int CJsonField::asInt(const Json::Value &value)
{
    if (value.isBool())
        return value.asBool() ? 1 : 0;
    // isConvertibleTo checks the range as well, so a too large number never
    // reaches the throwing conversion; texts are not convertible.
    return value.isConvertibleTo(Json::intValue) ? value.asInt() : 0;
}

qint64 CJsonField::asInt64(const Json::Value &value)
{
    if (value.isBool())
        return value.asBool() ? 1 : 0;
    // The double path below takes what isInt64 refuses. 2.7 reads as 2 and -2.7 as -2. An unsigned
    // 1e19 passes isDouble but exceeds 9.2e18, so it reads as 0. The bound stays under the largest
    // qint64 (about 9.22e18), so the cast is always defined.
    if (value.isInt64())
        return value.asInt64();
    // Fractions are cut, as the integer conversion of jsoncpp does; numbers
    // outside the range read as 0.
    if (value.isDouble() && value.asDouble() > -9.2e18 && value.asDouble() < 9.2e18)
        return static_cast<qint64>(value.asDouble());
    return 0;
}

double CJsonField::asDouble(const Json::Value &value)
{
    if (value.isBool())
        return value.asBool() ? 1.0 : 0.0;
    // isDouble holds for whole numbers too, so 3 reads as 3.0; null and texts give 0.0.
    return value.isDouble() ? value.asDouble() : 0.0;
}

bool CJsonField::asBool(const Json::Value &value)
{
    if (value.isBool())
        return value.asBool();
    // Any nonzero number is true, 0.5 included; a text, even "true", reads as false.
    return value.isDouble() && value.asDouble() != 0.0;
}
