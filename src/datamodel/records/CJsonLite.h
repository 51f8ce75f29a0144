#pragma once

#include <QString>

#include <json/value.h>

#include <string>
#include <vector>

class CJsonLite;

// One value of a CJsonLite document: a handle that stays valid while the
// document lives. A missing member reads as null, as with Json::Value.
class CJsonLiteValue
{
public:
    CJsonLiteValue() = default;

    Json::ValueType type() const;
    bool isNull() const { return type() == Json::nullValue; }
    bool isArray() const { return type() == Json::arrayValue; }
    bool isObject() const { return type() == Json::objectValue; }
    bool isString() const { return type() == Json::stringValue; }

    // The last member of that name, as jsoncpp keeps the last of duplicates.
    CJsonLiteValue member(const char *key, int length) const;
    // Calls visit with each element of an array or member of an object, in
    // order, until visit returns false; returns whether none did.
    template <class Visit>
    bool forEachChild(Visit visit) const;

    // The member's name, for a value inside an object.
    const char *name(int *length) const;
    // The decoded bytes of a text.
    const char *text(int *length) const;
    QString toText() const;
    // The same value built by jsoncpp's types; arrays and objects come back
    // empty, which is all a reader of single values looks at.
    Json::Value toScalarValue() const;

private:
    friend class CJsonLite;
    CJsonLiteValue(const CJsonLite *document, int node)
        : m_document(document)
        , m_node(node)
    {
    }

    const CJsonLite *m_document = nullptr;
    int m_node = -1;
};

// A reader for the plain JSON that message bodies are: objects, arrays,
// texts, whole numbers of up to 18 digits, true, false and null, without
// comments, trailing commas or anything after the value. Whatever it takes
// jsoncpp reads to the same values; whatever else it refuses, and the caller
// goes to jsoncpp, which decides. It builds no tree of allocated values,
// which is most of what jsoncpp spends on a short body.
class CJsonLite
{
public:
    // False when the text is not of the plain kind (jsoncpp may still take it).
    bool parse(const char *begin, const char *end);
    CJsonLiteValue root() const { return CJsonLiteValue(this, m_nodes.empty() ? -1 : 0); }

private:
    friend class CJsonLiteValue;

    struct Node
    {
        Json::ValueType type = Json::nullValue;
        // A member's name in m_bytes; -1 outside objects.
        int nameOffset = -1;
        int nameLength = 0;
        // A text's bytes in m_bytes.
        int textOffset = 0;
        int textLength = 0;
        qint64 number = 0;
        bool flag = false;
        // The node after this one and everything inside it.
        int end = 0;
    };

    bool parseValue(int depth);
    bool parseString(int &offset, int &length);
    bool parseNumber(Node &node);
    bool parseWord(const char *word, int size);
    void skipSpaces();
    bool atDelimiter() const;

    const char *m_cursor = nullptr;
    const char *m_end = nullptr;
    std::vector<Node> m_nodes;
    std::string m_bytes;
};

template <class Visit>
bool CJsonLiteValue::forEachChild(Visit visit) const
{
    if (!isArray() && !isObject())
        return true;
    const std::vector<CJsonLite::Node> &nodes = m_document->m_nodes;
    for (int child = m_node + 1; child < nodes[std::size_t(m_node)].end; child = nodes[std::size_t(child)].end) {
        if (!visit(CJsonLiteValue(m_document, child)))
            return false;
    }
    return true;
}
