#include "CJsonText.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>
#include <sstream>

bool CJsonText::parse(const QString &text, Json::Value &value)
{
    return parse(text.toUtf8(), value);
}

bool CJsonText::parse(const QByteArray &utf8, Json::Value &value)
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
    const char *begin = utf8.constData();
    bool parsedWell = false;
    try {
        parsedWell = !utf8.isEmpty() && reader->parse(begin, begin + utf8.size(), &parsed, &errors);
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

QString CJsonText::writeCompact(const Json::Value &value)
{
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
