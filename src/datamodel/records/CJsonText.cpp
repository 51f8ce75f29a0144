#include "CJsonText.h"

#include "CJsonCompactWriter.h"
#include "CJsonLite.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>
#include <sstream>

namespace {

// The text's UTF-8 in a buffer each thread keeps: message bodies are parsed
// one after another, and allocating a large block each time costs the
// allocator more than the encoding itself. The buffer is free again once
// use returns.
template <class Use>
auto withUtf8(const QString &text, Use use)
{
    constexpr std::size_t kKeptBytes = 64 * 1024;
    thread_local std::string utf8;
    utf8.clear();
    CJsonText::appendUtf8(utf8, text);
    const auto result = use(utf8.data(), utf8.data() + utf8.size());
    if (utf8.capacity() > kKeptBytes) {
        utf8.clear();
        utf8.shrink_to_fit();
    }
    return result;
}

} // namespace

bool CJsonText::parse(const QString &text, Json::Value &value)
{
    return withUtf8(text, [&value](const char *begin, const char *end) { return parse(begin, end, value); });
}

CJsonText::Parsed CJsonText::parse(const QString &text, CJsonLite &plain, Json::Value &value)
{
    return withUtf8(text, [&](const char *begin, const char *end) {
        if (plain.parse(begin, end))
            return Parsed::Plain;
        return parse(begin, end, value) ? Parsed::Value : Parsed::Failed;
    });
}

void CJsonText::appendUtf8(std::string &out, QStringView text)
{
    const std::size_t start = out.size();
    out.resize(start + std::size_t(text.size()) * 3);
    auto *cursor = reinterpret_cast<unsigned char *>(&out[start]);
    const QChar *c = text.begin();
    const QChar *const end = text.end();
    while (c != end) {
        const char16_t unit = c++->unicode();
        if (unit < 0x80) {
            *cursor++ = static_cast<unsigned char>(unit);
        } else if (unit < 0x800) {
            *cursor++ = static_cast<unsigned char>(0xc0 | (unit >> 6));
            *cursor++ = static_cast<unsigned char>(0x80 | (unit & 0x3f));
        } else if (!QChar::isSurrogate(unit)) {
            *cursor++ = static_cast<unsigned char>(0xe0 | (unit >> 12));
            *cursor++ = static_cast<unsigned char>(0x80 | ((unit >> 6) & 0x3f));
            *cursor++ = static_cast<unsigned char>(0x80 | (unit & 0x3f));
        } else if (QChar::isHighSurrogate(unit) && c != end && c->isLowSurrogate()) {
            const char32_t point = QChar::surrogateToUcs4(unit, c++->unicode());
            *cursor++ = static_cast<unsigned char>(0xf0 | (point >> 18));
            *cursor++ = static_cast<unsigned char>(0x80 | ((point >> 12) & 0x3f));
            *cursor++ = static_cast<unsigned char>(0x80 | ((point >> 6) & 0x3f));
            *cursor++ = static_cast<unsigned char>(0x80 | (point & 0x3f));
        } else {
            *cursor++ = '?';
        }
    }
    out.resize(std::size_t(cursor - reinterpret_cast<unsigned char *>(&out[0])));
}

bool CJsonText::parse(const QByteArray &utf8, Json::Value &value)
{
    return parse(utf8.constData(), utf8.constData() + utf8.size(), value);
}

bool CJsonText::parse(const char *begin, const char *end, Json::Value &value)
{
    // Building a reader costs more than parsing a short message body, so each
    // thread keeps one.
    thread_local const std::unique_ptr<Json::CharReader> reader = [] {
        Json::CharReaderBuilder builder;
        builder["collectComments"] = false;
        return std::unique_ptr<Json::CharReader>(builder.newCharReader());
    }();
    Json::Value parsed;
    std::string errors;
    bool parsedWell = false;
    try {
        parsedWell = begin != end && reader->parse(begin, end, &parsed, &errors);
    } catch (const Json::Exception &) {
        // Nesting deeper than the reader's limit throws instead of failing.
        parsedWell = false;
    }
    if (!parsedWell) {
        value = Json::Value();
        return false;
    }
    value = std::move(parsed);
    return true;
}

Json::Value CJsonText::toValue(const QString &text)
{
    const QByteArray utf8 = text.toUtf8();
    return Json::Value(utf8.constData(), utf8.constData() + utf8.size());
}

QString CJsonText::writeCompact(const Json::Value &value)
{
    CJsonCompactWriter compact;
    if (compact.writeValue(value))
        return compact.toString();
    // Comments, kept by readers that collect them, are placed by jsoncpp.
    // The builder's compact shape equals the classic FastWriter's, and it
    // writes non-ASCII text as UTF-8 rather than as \u escapes.
    thread_local const std::unique_ptr<Json::StreamWriter> writer = [] {
        Json::StreamWriterBuilder builder;
        builder["indentation"] = "";
        builder["emitUTF8"] = true;
        return std::unique_ptr<Json::StreamWriter>(builder.newStreamWriter());
    }();
    std::ostringstream text;
    writer->write(value, &text);
    return fromStd(text.str());
}

namespace {

std::string asRead(const std::string &utf8)
{
    return QString::fromStdString(utf8).toStdString();
}

// The value with its texts and keys as the records read them, so that a
// styled text reads back to what was read from the same reply:
// - the styled writer escapes every non-ASCII character, and where the
//   UTF-8 is broken its own decoding can swallow the byte after the broken
//   one;
// - it cuts a key at its first NUL, turning it into another key (perhaps
//   one the object holds already); no reader looks up such a key, so the
//   member is left out.
Json::Value withTextsAsRead(const Json::Value &value)
{
    switch (value.type()) {
    case Json::stringValue:
        return Json::Value(asRead(value.asString()));
    case Json::arrayValue: {
        Json::Value array(Json::arrayValue);
        for (const Json::Value &element : value)
            array.append(withTextsAsRead(element));
        return array;
    }
    case Json::objectValue: {
        Json::Value object(Json::objectValue);
        for (auto member = value.begin(); member != value.end(); ++member) {
            const std::string key = member.name();
            if (key.find('\0') == std::string::npos)
                object[asRead(key)] = withTextsAsRead(*member);
        }
        return object;
    }
    default:
        return value;
    }
}

} // namespace

QString CJsonText::writeStyled(const Json::Value &value)
{
    // Stored favourites and shared feed parts hold StyledWriter's layout (short
    // arrays on one line, a final line feed); the stream builder lays arrays
    // out differently, so the classic writer stays until stored data moves.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::StyledWriter writer;
    return fromStd(writer.write(withTextsAsRead(value)));
#pragma GCC diagnostic pop
}
