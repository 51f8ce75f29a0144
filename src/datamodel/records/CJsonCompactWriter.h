#pragma once

#include <QString>

#include <json/value.h>

#include <string>

// Writes JSON in the compact form of jsoncpp's stream writer without
// indentation (no spaces, text as UTF-8, no final line feed), straight into
// one buffer: the stream writer spends more on its stream than on the text.
// Values come either as a whole parsed or built value, or piece by piece, so
// a record can be written without building a value first. The caller gives
// an object's members in jsoncpp's order, ascending bytes of the keys.
class CJsonCompactWriter
{
public:
    CJsonCompactWriter();

    // False at the first value that carries comments, which only jsoncpp's
    // own writer places; the text is then incomplete.
    bool writeValue(const Json::Value &value);

    void beginObject();
    void endObject();
    void beginArray();
    void endArray();
    void writeKey(const char *key);
    void writeText(const QString &text);
    void writeUtf8(const char *begin, const char *end);
    void writeNumber(qint64 number);
    void writeNumber(quint64 number);
    void writeReal(double number);
    void writeBool(bool flag);
    void writeNull();

    QString toString() const;

private:
    // A comma before the next member or element, unless it opens its container.
    void separate();
    void writeQuoted(const char *begin, const char *end);

    std::string m_text;
    bool m_needsComma = false;
};
