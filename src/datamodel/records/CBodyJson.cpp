/*
 * Converts single JSON values between jsoncpp and body-part members, failing instead of letting
 * jsoncpp throw. The Decimal, Wide and IntegerOnly flags change how int and qint64 are read.
 * CBodyKeyOrder sorts a table's keys once, so findMembers can match them against an object's
 * members in one merged pass.
 */
#include "CBodyJson.h"

#include <algorithm>

namespace {

// The types jsoncpp converts to a number without complaint; its integer
// conversions throw outside their range, so reals are checked here first.
bool isNumberLike(const Json::Value &value)
{
    return value.isNull() || value.isBool() || value.isNumeric();
}

// Reals are range-checked before asInt, which truncates them: 1.9 reads as 1 and 3e9 fails. An
// unsigned 3000000000 fails isInt; null and bools pass.
bool fitsInt(const Json::Value &value)
{
    if (value.type() == Json::realValue)
        return value.asDouble() >= -2147483648.0 && value.asDouble() <= 2147483647.0;
    return !value.isNumeric() || value.isInt();
}

bool fitsInt64(const Json::Value &value)
{
    // The upper bound is exclusive because the largest qint64 rounds up to 2^63 as a double.
    if (value.type() == Json::realValue)
        return value.asDouble() >= -9223372036854775808.0 && value.asDouble() < 9223372036854775808.0;
    return !value.isNumeric() || value.isInt64();
}

} // namespace

bool CBodyJson::parseBody(const QString &body, Json::Value &root)
{
    if (!CJsonText::parse(body, root))
        return false;
    // An array, text, number or bool root is refused like a parse failure.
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
    // QString::toInt gives 0 for text that is not a whole decimal, so "1.5" reads as 0 rather than
    // failing.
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
    // Never fails: a text or real value leaves the earlier number in place.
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
    // Nonzero numbers and true read as true, null as false; texts fail.
    if (!isNumberLike(value))
        return false;
    flag = value.asBool();
    return true;
}

void CBodyJson::writeValue(Json::Value &object, const char *key, unsigned flags, const QString &text)
{
    // An empty text leaves the key out rather than writing an empty string.
    if ((flags & BodyKey::OmitEmpty) && text.isEmpty())
        return;
    object[key] = CJsonText::toValue(text);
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

void CBodyJson::writeMember(CJsonCompactWriter &json, const char *key, unsigned flags, const QString &text)
{
    if ((flags & BodyKey::OmitEmpty) && text.isEmpty())
        return;
    json.writeKey(key);
    json.writeText(text);
}

void CBodyJson::writeMember(CJsonCompactWriter &json, const char *key, unsigned, int number)
{
    json.writeKey(key);
    json.writeNumber(qint64(number));
}

void CBodyJson::writeMember(CJsonCompactWriter &json, const char *key, unsigned, qint64 number)
{
    json.writeKey(key);
    json.writeNumber(number);
}

void CBodyJson::writeMember(CJsonCompactWriter &json, const char *key, unsigned, double number)
{
    json.writeKey(key);
    json.writeReal(number);
}

void CBodyJson::writeMember(CJsonCompactWriter &json, const char *key, unsigned, bool flag)
{
    json.writeKey(key);
    json.writeBool(flag);
}

CBodyKeyOrder::CBodyKeyOrder(const std::vector<const char *> &keys)
{
    // Each entry keeps its key's length and its table index; for example {"b","a","ab"} sorts to
    // a(1), ab(2), b(0), with a prefix before its longer key.
    for (std::size_t i = 0; i < keys.size(); ++i)
        m_sorted.push_back(Entry { keys[i], int(qstrlen(keys[i])), int(i) });
    std::sort(m_sorted.begin(), m_sorted.end(), [](const Entry &a, const Entry &b) {
        return less(a.key, a.length, b.key, b.length);
    });
    // A key listed twice would be written twice.
    Q_ASSERT(std::adjacent_find(m_sorted.begin(), m_sorted.end(), [](const Entry &a, const Entry &b) {
                 return compare(a.key, a.length, b.key, b.length) == 0;
             }) == m_sorted.end());
}

void CBodyKeyOrder::findMembers(const Json::Value &object, const Json::Value **found) const
{
    static const Json::Value null;
    // Missing keys, and every key of a non-object, point at this shared null.
    for (std::size_t i = 0; i < m_sorted.size(); ++i)
        found[i] = &null;
    if (!object.isObject())
        return;
    // Both run in ascending order, so one pass over each finds every key,
    // without a look-up per key.
    auto member = object.begin();
    const auto end = object.end();
    for (const Entry &entry : m_sorted) {
        for (; member != end; ++member) {
            const char *nameEnd = nullptr;
            const char *name = member.memberName(&nameEnd);
            // A smaller name is an object member outside the table and is skipped. On a match or a
            // larger name the loop stops without advancing, so the next entry compares against
            // that member again.
            const int order = compare(name, int(nameEnd - name), entry.key, entry.length);
            if (order < 0)
                continue;
            if (order == 0)
                found[entry.position] = &*member;
            break;
        }
    }
}
