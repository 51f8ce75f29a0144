// Feeds arbitrary bytes to the quick reader of plain bodies and to the
// compact writer, each against jsoncpp, which decides what stored bodies and
// peers hold: whatever the quick reader takes must read to jsoncpp's values,
// and whatever jsoncpp reads must be written as jsoncpp writes it.
#include "CJsonLite.h"
#include "CJsonText.h"
#include "FuzzCheck.h"

#include <json/reader.h>
#include <json/writer.h>

#include <memory>

namespace {

using FuzzCheck::require;

Json::Value toJsonValue(const CJsonLiteValue &value)
{
    if (!value.isArray() && !value.isObject())
        return value.toScalarValue();
    Json::Value container(value.type());
    value.forEachChild([&](const CJsonLiteValue &child) {
        if (value.isArray()) {
            container.append(toJsonValue(child));
        } else {
            int length = 0;
            const char *name = child.name(&length);
            container[std::string(name, std::size_t(length))] = toJsonValue(child);
        }
        return true;
    });
    return container;
}

QString jsoncppCompact(const Json::Value &value)
{
    Json::StreamWriterBuilder builder;
    builder["indentation"] = "";
    builder["emitUTF8"] = true;
    return QString::fromStdString(Json::writeString(builder, value));
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const char *begin = reinterpret_cast<const char *>(data);
    const QString text = FuzzCheck::textOf(data, size);

    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    const std::unique_ptr<Json::CharReader> reader(builder.newCharReader());
    Json::Value expected;
    std::string errors;
    bool parsed = false;
    try {
        parsed = size > 0 && reader->parse(begin, begin + size, &expected, &errors);
    } catch (const Json::Exception &) {
        parsed = false;
    }

    CJsonLite plain;
    if (plain.parse(begin, begin + size)) {
        require(parsed, "plain reader takes what jsoncpp refuses", text);
        require(toJsonValue(plain.root()) == expected, "plain reader reads other values than jsoncpp", text);
    }
    if (parsed)
        require(CJsonText::writeCompact(expected) == jsoncppCompact(expected), "compact text differs", text);
    return 0;
}
