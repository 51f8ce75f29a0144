/*
 * Builds compact JSON text, without whitespace, in the UTF-8 buffer m_text. writeValue walks a
 * jsoncpp value recursively, while the begin/end, writeKey and write* methods can also build text
 * by hand. m_needsComma is the state they share: every finished value sets it and every opener or
 * key clears it, so separate() adds a comma only between siblings. In an object, writeKey must
 * come before each value. toString converts the buffer to a QString.
 */
#include "CJsonCompactWriter.h"

#include "CJsonText.h"

#include <json/writer.h>

#include <algorithm>
#include <charconv>

namespace {

bool hasComments(const Json::Value &value)
{
    return value.hasComment(Json::commentBefore) || value.hasComment(Json::commentAfterOnSameLine)
           || value.hasComment(Json::commentAfter);
}

} // namespace

CJsonCompactWriter::CJsonCompactWriter()
{
    m_text.reserve(256);
}

bool CJsonCompactWriter::writeValue(const Json::Value &value)
{
    // A comment on any value, at any depth, makes the whole call return false; the text already
    // appended stays in m_text.
    if (hasComments(value))
        return false;
    switch (value.type()) {
    case Json::nullValue:
        writeNull();
        break;
    case Json::intValue:
        // Signed and unsigned values go to separate overloads, so unsigned values above the qint64
        // maximum stay exact.
        writeNumber(qint64(value.asLargestInt()));
        break;
    case Json::uintValue:
        writeNumber(quint64(value.asLargestUInt()));
        break;
    case Json::realValue:
        writeReal(value.asDouble());
        break;
    case Json::booleanValue:
        writeBool(value.asBool());
        break;
    case Json::stringValue: {
        const char *begin = nullptr;
        const char *end = nullptr;
        // jsoncpp writes nothing at all for a text without storage.
        if (value.getString(&begin, &end))
            writeUtf8(begin, end);
        break;
    }
    case Json::arrayValue: {
        beginArray();
        // A sparse array is written with null in its gaps.
        Json::ArrayIndex next = 0;
        // Example: elements at indices 0 and 3 write the first value, then null for the gaps 1 and
        // 2 (next catches up to 3), then the last value.
        for (auto element = value.begin(); element != value.end(); ++element, ++next) {
            for (; next < element.index(); ++next)
                writeNull();
            if (!writeValue(*element))
                return false;
        }
        endArray();
        break;
    }
    case Json::objectValue:
        beginObject();
        // The map holds the members in the order they are written in.
        for (auto member = value.begin(); member != value.end(); ++member) {
            const char *nameEnd = nullptr;
            const char *name = member.memberName(&nameEnd);
            separate();
            writeQuoted(name, nameEnd);
            m_text += ':';
            // The key must not be followed by a comma; the member's value sets the flag again, so
            // the next member's separate() adds one.
            m_needsComma = false;
            if (!writeValue(*member))
                return false;
        }
        endObject();
        break;
    }
    return true;
}

void CJsonCompactWriter::separate()
{
    if (m_needsComma)
        m_text += ',';
}

void CJsonCompactWriter::beginObject()
{
    separate();
    m_text += '{';
    m_needsComma = false;
}

void CJsonCompactWriter::endObject()
{
    m_text += '}';
    m_needsComma = true;
}

void CJsonCompactWriter::beginArray()
{
    separate();
    m_text += '[';
    m_needsComma = false;
}

void CJsonCompactWriter::endArray()
{
    m_text += ']';
    m_needsComma = true;
}

void CJsonCompactWriter::writeKey(const char *key)
{
    separate();
    writeQuoted(key, key + qstrlen(key));
    m_text += ':';
    m_needsComma = false;
}

void CJsonCompactWriter::writeText(const QString &text)
{
    separate();
    // Encoded in place; only a text that needs escapes is written again.
    const std::size_t start = m_text.size() + 1;
    m_text += '"';
    CJsonText::appendUtf8(m_text, text);
    const auto needsEscape = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == '"' || byte == '\\';
    };
    if (std::any_of(m_text.begin() + std::ptrdiff_t(start), m_text.end(), needsEscape)) {
        const std::string utf8 = m_text.substr(start);
        m_text.resize(start - 1);
        writeQuoted(utf8.data(), utf8.data() + utf8.size());
    } else {
        m_text += '"';
    }
    m_needsComma = true;
}

void CJsonCompactWriter::writeUtf8(const char *begin, const char *end)
{
    separate();
    writeQuoted(begin, end);
    m_needsComma = true;
}

// Quotes, backslashes and control characters are escaped; every other byte
// is copied as it is, whether it belongs to valid UTF-8 or not.
void CJsonCompactWriter::writeQuoted(const char *begin, const char *end)
{
    static const char kHex[] = "0123456789abcdef";
    m_text += '"';
    const char *plain = begin;
    for (const char *c = begin; c != end; ++c) {
        const auto byte = static_cast<unsigned char>(*c);
        // Bytes at 0x80 and above pass through here, so multi-byte UTF-8 sequences are copied
        // whole in the plain runs.
        if (byte >= 0x20 && byte != '"' && byte != '\\')
            continue;
        m_text.append(plain, c);
        plain = c + 1;
        switch (byte) {
        case '"': m_text += "\\\""; break;
        case '\\': m_text += "\\\\"; break;
        case '\b': m_text += "\\b"; break;
        case '\f': m_text += "\\f"; break;
        case '\n': m_text += "\\n"; break;
        case '\r': m_text += "\\r"; break;
        case '\t': m_text += "\\t"; break;
        default:
            m_text += "\\u00";
            m_text += kHex[byte >> 4];
            m_text += kHex[byte & 0xf];
        }
    }
    m_text.append(plain, end);
    m_text += '"';
}

void CJsonCompactWriter::writeNumber(qint64 number)
{
    separate();
    // 24 bytes hold the longest result, the 20 characters of the qint64 minimum or the quint64
    // maximum, so to_chars cannot run out of room.
    char digits[24];
    m_text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    m_needsComma = true;
}

void CJsonCompactWriter::writeNumber(quint64 number)
{
    separate();
    char digits[24];
    m_text.append(digits, std::to_chars(digits, digits + sizeof digits, number).ptr);
    m_needsComma = true;
}

void CJsonCompactWriter::writeReal(double number)
{
    separate();
    // jsoncpp's own text for a real (its digits, its forms for whole numbers,
    // NaN and the infinities).
    m_text += Json::valueToString(number);
    m_needsComma = true;
}

void CJsonCompactWriter::writeBool(bool flag)
{
    separate();
    m_text += flag ? "true" : "false";
    m_needsComma = true;
}

void CJsonCompactWriter::writeNull()
{
    separate();
    m_text += "null";
    m_needsComma = true;
}

QString CJsonCompactWriter::toString() const
{
    return QString::fromUtf8(m_text.data(), int(m_text.size()));
}
