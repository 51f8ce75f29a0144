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

QString CJsonText::writeStyled(const Json::Value &value)
{
    // Stored favourites and shared feed parts hold StyledWriter's layout (short
    // arrays on one line, a final line feed); the stream builder lays arrays
    // out differently, so the classic writer stays until stored data moves.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wdeprecated-declarations"
    Json::StyledWriter writer;
    return fromStd(writer.write(value));
#pragma GCC diagnostic pop
}
