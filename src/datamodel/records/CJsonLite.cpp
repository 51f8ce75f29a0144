/*
 * Parses plain JSON into a flat vector of nodes in document order, each container followed by
 * everything inside it. Decoded texts and member names are gathered in one byte string. A
 * CJsonLiteValue is a document pointer plus a node index, and children are found by hopping from
 * one child to that child's end, so no tree is allocated. parse resets both buffers, then
 * parseValue recurses through parseString, parseNumber and parseWord. Any refusal clears the
 * nodes, which leaves root() null.
 */
#include "CJsonLite.h"

namespace {

// Deeper bodies are left to jsoncpp, which has its own limit.
constexpr int kMaxDepth = 64;
// Whole numbers of up to 18 digits fit jsoncpp's 64-bit integer.
constexpr int kMaxDigits = 18;

int hexDigit(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

void appendCodePoint(std::string &out, unsigned point)
{
    if (point < 0x80) {
        out += char(point);
    } else if (point < 0x800) {
        out += char(0xc0 | (point >> 6));
        out += char(0x80 | (point & 0x3f));
    } else {
        out += char(0xe0 | (point >> 12));
        out += char(0x80 | ((point >> 6) & 0x3f));
        out += char(0x80 | (point & 0x3f));
    }
}

} // namespace

Json::ValueType CJsonLiteValue::type() const
{
    // A default handle, or the result of a member not found, has node -1 and reads as null.
    return m_node >= 0 ? m_document->m_nodes[std::size_t(m_node)].type : Json::nullValue;
}

CJsonLiteValue CJsonLiteValue::member(const char *key, int length) const
{
    CJsonLiteValue found;
    if (!isObject())
        return found;
    forEachChild([&](const CJsonLiteValue &child) {
        const CJsonLite::Node &node = m_document->m_nodes[std::size_t(child.m_node)];
        if (node.nameLength == length
            && std::char_traits<char>::compare(m_document->m_bytes.data() + node.nameOffset, key,
                                               std::size_t(length))
                   == 0)
            found = child;
        return true;
    });
    return found;
}

const char *CJsonLiteValue::name(int *length) const
{
    const CJsonLite::Node &node = m_document->m_nodes[std::size_t(m_node)];
    *length = node.nameLength;
    return m_document->m_bytes.data() + node.nameOffset;
}

const char *CJsonLiteValue::text(int *length) const
{
    // A node that is no text keeps length 0, so the result is empty.
    const CJsonLite::Node &node = m_document->m_nodes[std::size_t(m_node)];
    *length = node.textLength;
    return m_document->m_bytes.data() + node.textOffset;
}

QString CJsonLiteValue::toText() const
{
    int length = 0;
    const char *bytes = text(&length);
    return QString::fromUtf8(bytes, length);
}

Json::Value CJsonLiteValue::toScalarValue() const
{
    if (m_node < 0)
        return Json::Value();
    const CJsonLite::Node &node = m_document->m_nodes[std::size_t(m_node)];
    switch (node.type) {
    case Json::booleanValue:
        return Json::Value(node.flag);
    case Json::intValue:
        return Json::Value(Json::Int64(node.number));
    case Json::stringValue: {
        int length = 0;
        const char *bytes = text(&length);
        return Json::Value(bytes, bytes + length);
    }
    case Json::arrayValue:
    case Json::objectValue:
        return Json::Value(node.type);
    default:
        return Json::Value();
    }
}

bool CJsonLite::parse(const char *begin, const char *end)
{
    m_cursor = begin;
    m_end = end;
    m_nodes.clear();
    m_bytes.clear();
    m_bytes.reserve(std::size_t(end - begin));
    skipSpaces();
    // Empty or all-space input fails inside parseValue, and anything after the value fails the end
    // check.
    if (parseValue(0)) {
        skipSpaces();
        if (m_cursor == m_end)
            return true;
    }
    m_nodes.clear();
    return false;
}

void CJsonLite::skipSpaces()
{
    while (m_cursor != m_end && (*m_cursor == ' ' || *m_cursor == '\t' || *m_cursor == '\n' || *m_cursor == '\r'))
        ++m_cursor;
}

// What may follow a number or a word in a plain text; anything else
// (a fraction, an exponent, a comment) is left to jsoncpp.
bool CJsonLite::atDelimiter() const
{
    // The end of input counts as a delimiter, so "12" alone is taken, while "12.5" stops at '.'
    // and is refused.
    if (m_cursor == m_end)
        return true;
    switch (*m_cursor) {
    case ' ': case '\t': case '\n': case '\r': case ',': case ']': case '}':
        return true;
    default:
        return false;
    }
}

bool CJsonLite::parseValue(int depth)
{
    // The root has depth 0, so a value inside 65 nested containers is refused.
    if (m_cursor == m_end || depth > kMaxDepth)
        return false;
    // The node is added before its children. Later steps reach it by index rather than by
    // reference, because the children's emplace_back can move the vector.
    const std::size_t index = m_nodes.size();
    m_nodes.emplace_back();
    switch (*m_cursor) {
    case '{':
    case '[': {
        const bool object = *m_cursor == '{';
        const char close = object ? '}' : ']';
        m_nodes[index].type = object ? Json::objectValue : Json::arrayValue;
        ++m_cursor;
        skipSpaces();
        if (m_cursor != m_end && *m_cursor == close) {
            ++m_cursor;
            break;
        }
        for (;;) {
            int nameOffset = -1;
            int nameLength = 0;
            if (object) {
                if (m_cursor == m_end || *m_cursor != '"' || !parseString(nameOffset, nameLength))
                    return false;
                skipSpaces();
                if (m_cursor == m_end || *m_cursor != ':')
                    return false;
                ++m_cursor;
                skipSpaces();
            }
            // The child's node will be created at this index by the call, so its name is stored
            // there afterwards; array elements keep nameOffset -1.
            const std::size_t child = m_nodes.size();
            if (!parseValue(depth + 1))
                return false;
            m_nodes[child].nameOffset = nameOffset;
            m_nodes[child].nameLength = nameLength;
            skipSpaces();
            if (m_cursor == m_end)
                return false;
            if (*m_cursor == close) {
                ++m_cursor;
                break;
            }
            // A comma must be followed by another member or element.
            if (*m_cursor != ',')
                return false;
            // A trailing comma, as in [1,], leads parseValue to ']', which parseNumber refuses; in
            // an object a '}' fails the quote check.
            ++m_cursor;
            skipSpaces();
        }
        break;
    }
    case '"': {
        int offset = 0;
        int length = 0;
        if (!parseString(offset, length))
            return false;
        Node &node = m_nodes[index];
        node.type = Json::stringValue;
        node.textOffset = offset;
        node.textLength = length;
        break;
    }
    case 't':
        if (!parseWord("true", 4))
            return false;
        m_nodes[index].type = Json::booleanValue;
        m_nodes[index].flag = true;
        break;
    case 'f':
        if (!parseWord("false", 5))
            return false;
        m_nodes[index].type = Json::booleanValue;
        break;
    case 'n':
        if (!parseWord("null", 4))
            return false;
        break;
    default:
        if (!parseNumber(m_nodes[index]))
            return false;
        break;
    }
    // end lies one past the last descendant. In [1,[2]] the nodes are array, number, array, number
    // with ends 4, 2, 4, 4, so forEachChild on node 0 visits 1, hops to 2, then stops at 4.
    m_nodes[index].end = int(m_nodes.size());
    return true;
}

bool CJsonLite::parseWord(const char *word, int size)
{
    // The length is checked before comparing, so nothing is read past m_end; the delimiter check
    // refuses words such as "nullx".
    if (m_end - m_cursor < size || std::char_traits<char>::compare(m_cursor, word, std::size_t(size)) != 0)
        return false;
    m_cursor += size;
    return atDelimiter();
}

// "0" or an optional minus and digits without a leading zero; "-0", which
// jsoncpp reads as 0, is left to it.
bool CJsonLite::parseNumber(Node &node)
{
    // Reached for any first character not handled before; a '+', a letter or a lone '-' ends with
    // no digits and is refused.
    const bool negative = *m_cursor == '-';
    if (negative)
        ++m_cursor;
    const char *digits = m_cursor;
    qint64 number = 0;
    while (m_cursor != m_end && *m_cursor >= '0' && *m_cursor <= '9') {
        // Longer numbers are left to jsoncpp before they overflow.
        if (m_cursor - digits == kMaxDigits)
            return false;
        // At most 18 digits fit here, up to 999999999999999999, which stays below the qint64
        // limit.
        number = number * 10 + (*m_cursor - '0');
        ++m_cursor;
    }
    const auto count = m_cursor - digits;
    // "0" and "-12" pass; "007", "-0" and "12e3" fail, the last at the delimiter check.
    if (count == 0 || (*digits == '0' && (count > 1 || negative)) || !atDelimiter())
        return false;
    node.type = Json::intValue;
    node.number = negative ? -number : number;
    return true;
}

// Control characters and escaped surrogates are left to jsoncpp.
bool CJsonLite::parseString(int &offset, int &length)
{
    ++m_cursor; // the opening quote
    // The decoded text starts at the current end of m_bytes. Plain runs are copied whole, and
    // bytes of 0x80 and above pass unchanged.
    offset = int(m_bytes.size());
    for (;;) {
        const char *run = m_cursor;
        while (m_cursor != m_end && *m_cursor != '"' && *m_cursor != '\\'
               && static_cast<unsigned char>(*m_cursor) >= 0x20)
            ++m_cursor;
        m_bytes.append(run, m_cursor);
        if (m_cursor == m_end || static_cast<unsigned char>(*m_cursor) < 0x20)
            return false;
        // The increment consumes either the closing quote or the backslash before an escape.
        if (*m_cursor++ == '"')
            break;
        if (m_cursor == m_end)
            return false;
        switch (*m_cursor++) {
        case '"': m_bytes += '"'; break;
        case '/': m_bytes += '/'; break;
        case '\\': m_bytes += '\\'; break;
        case 'b': m_bytes += '\b'; break;
        case 'f': m_bytes += '\f'; break;
        case 'n': m_bytes += '\n'; break;
        case 'r': m_bytes += '\r'; break;
        case 't': m_bytes += '\t'; break;
        case 'u': {
            if (m_end - m_cursor < 4)
                return false;
            unsigned point = 0;
            for (int i = 0; i < 4; ++i) {
                const int digit = hexDigit(*m_cursor++);
                if (digit < 0)
                    return false;
                point = point * 16 + unsigned(digit);
            }
            if (point >= 0xd800 && point <= 0xdfff)
                return false;
            appendCodePoint(m_bytes, point);
            break;
        }
        // Any other escape letter, such as \x, is refused.
        default:
            return false;
        }
    }
    length = int(m_bytes.size()) - offset;
    return true;
}
