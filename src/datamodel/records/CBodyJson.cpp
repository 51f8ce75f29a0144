#include "CBodyJson.h"

namespace {

// The types jsoncpp converts to a number without complaint; its integer
// conversions throw outside their range, so reals are checked here first.
bool isNumberLike(const Json::Value &value)
{
    return value.isNull() || value.isBool() || value.isNumeric();
}

bool fitsInt(const Json::Value &value)
{
    if (value.type() == Json::realValue)
        return value.asDouble() >= -2147483648.0 && value.asDouble() <= 2147483647.0;
    return !value.isNumeric() || value.isInt();
}

bool fitsInt64(const Json::Value &value)
{
    if (value.type() == Json::realValue)
        return value.asDouble() >= -9223372036854775808.0 && value.asDouble() < 9223372036854775808.0;
    return !value.isNumeric() || value.isInt64();
}

} // namespace

bool CBodyJson::parseBody(const QString &body, Json::Value &root)
{
    if (!CJsonText::parse(body, root))
        return false;
    return root.isObject() || root.isNull();
}

bool CBodyJson::readValue(const Json::Value &value, unsigned flags, QString &text)
{
    if (value.isArray() || value.isObject())
        return false;
    text = CJsonField::asText(value);
    if (flags & BodyKey::Escaped)
        text = text.toHtmlEscaped();
    return true;
}

bool CBodyJson::readValue(const Json::Value &value, unsigned flags, int &number)
{
    if (flags & BodyKey::Decimal) {
        QString text;
        if (!readValue(value, BodyKey::Plain, text))
            return false;
        number = text.toInt();
        return true;
    }
    if (flags & BodyKey::Wide) {
        qint64 wide = 0;
        if (!readValue(value, BodyKey::Plain, wide))
            return false;
        number = static_cast<int>(wide);
        return true;
    }
    if (!isNumberLike(value) || !fitsInt(value))
        return false;
    number = value.asInt();
    return true;
}

bool CBodyJson::readValue(const Json::Value &value, unsigned flags, qint64 &number)
{
    if (flags & BodyKey::IntegerOnly) {
        if (value.isInt64())
            number = value.asInt64();
        return true;
    }
    if (!isNumberLike(value) || !fitsInt64(value))
        return false;
    number = value.asInt64();
    return true;
}

bool CBodyJson::readValue(const Json::Value &value, unsigned, double &number)
{
    if (!isNumberLike(value))
        return false;
    number = value.asDouble();
    return true;
}

bool CBodyJson::readValue(const Json::Value &value, unsigned, bool &flag)
{
    if (!isNumberLike(value))
        return false;
    flag = value.asBool();
    return true;
}

void CBodyJson::writeValue(Json::Value &object, const char *key, unsigned flags, const QString &text)
{
    if ((flags & BodyKey::OmitEmpty) && text.isEmpty())
        return;
    object[key] = CJsonText::toStd(text);
}

void CBodyJson::writeValue(Json::Value &object, const char *key, unsigned, int number)
{
    object[key] = number;
}

void CBodyJson::writeValue(Json::Value &object, const char *key, unsigned, qint64 number)
{
    object[key] = Json::Int64(number);
}

void CBodyJson::writeValue(Json::Value &object, const char *key, unsigned, double number)
{
    object[key] = number;
}

void CBodyJson::writeValue(Json::Value &object, const char *key, unsigned, bool flag)
{
    object[key] = flag;
}
