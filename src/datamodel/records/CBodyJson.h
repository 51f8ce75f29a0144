#pragma once

#include "CJsonCompactWriter.h"
#include "CJsonField.h"
#include "CJsonLite.h"
#include "CJsonText.h"

#include <QString>

#include <json/value.h>

#include <QList>
#include <QVarLengthArray>

#include <cstring>
#include <functional>
#include <initializer_list>
#include <type_traits>
#include <variant>
#include <vector>

// How one key of a chat-message body binds to one member of a body part.
// A body part lists its keys once, in reading order; the reader and the
// writer below walk that list.
namespace BodyKey {
enum Flag : unsigned {
    Plain = 0,
    NoRead = 1 << 0,      // written, never read
    NoWrite = 1 << 1,     // read, never written
    OmitEmpty = 1 << 2,   // written only when the text is not empty
    Escaped = 1 << 3,     // text kept HTML-escaped, as it is shown
    Decimal = 1 << 4,     // number read from its text form, e.g. "12"
    Wide = 1 << 5,        // number read as 64 bits, kept in 32
    IntegerOnly = 1 << 6, // read only when it holds an integer, else kept
};
}

template <class Record>
struct CBodyKey
{
    using Member = std::variant<QString Record::*, int Record::*, qint64 Record::*,
                                double Record::*, bool Record::*>;
    const char *key;
    Member member;
    unsigned flags = BodyKey::Plain;
};

// The keys of a table in ascending byte order, the order in which a parsed
// object holds its members and in which they are written, so that a table
// and an object's members can be walked side by side.
class CBodyKeyOrder
{
public:
    struct Entry
    {
        const char *key;
        int length;
        int position; // in the table
    };

    // The keys of a table are unique.
    explicit CBodyKeyOrder(const std::vector<const char *> &keys);

    const std::vector<Entry> &entries() const { return m_sorted; }
    // Points found[i] at the member named by key i, or at a null value.
    void findMembers(const Json::Value &object, const Json::Value **found) const;

    // The byte order of jsoncpp's object keys: below zero when key comes
    // before otherKey, zero when they are the same.
    static int compare(const char *key, int length, const char *otherKey, int otherLength)
    {
        const int common = std::memcmp(key, otherKey, std::size_t(qMin(length, otherLength)));
        return common != 0 ? common : length - otherLength;
    }
    static bool less(const char *key, int length, const char *otherKey, int otherLength)
    {
        return compare(key, length, otherKey, otherLength) < 0;
    }

private:
    std::vector<Entry> m_sorted;
};

template <class Record>
class CBodyKeys
{
public:
    CBodyKeys(std::initializer_list<CBodyKey<Record>> keys)
        : m_keys(keys)
        , m_order(names(m_keys))
    {
    }

    auto begin() const { return m_keys.begin(); }
    auto end() const { return m_keys.end(); }
    std::size_t size() const { return m_keys.size(); }
    const CBodyKey<Record> &operator[](std::size_t i) const { return m_keys[i]; }
    const CBodyKeyOrder &order() const { return m_order; }

private:
    static std::vector<const char *> names(const std::vector<CBodyKey<Record>> &keys)
    {
        std::vector<const char *> names;
        for (const CBodyKey<Record> &key : keys)
            names.push_back(key.key);
        return names;
    }

    std::vector<CBodyKey<Record>> m_keys;
    CBodyKeyOrder m_order;
};

// A member that a table cannot express, written by a function of its own.
struct CBodyMember
{
    const char *key;
    std::function<void(CJsonCompactWriter &)> write;
};

// The reader and writer shared by the body parts. Bodies come from peers, so
// a reader never throws: a value that its member cannot take (an object where
// a text is wanted, a text where a number is) fails the whole read and the
// record keeps what it held.
class CBodyJson
{
public:
    // True when body is a JSON object, or null (every key then reads as
    // missing). A body nested too deeply is refused like any other bad one.
    static bool parseBody(const QString &body, Json::Value &root);

    // Reads the listed keys of an object (or null) into record; false when
    // a value does not fit. The record may then be partly filled.
    template <class Record>
    static bool read(const Json::Value &object, Record &record, const CBodyKeys<Record> &keys);
    template <class Record>
    static bool read(const CJsonLiteValue &object, Record &record, const CBodyKeys<Record> &keys);
    template <class Record>
    static Json::Value write(const Record &record, const CBodyKeys<Record> &keys);

    // The whole read of a body part: parse, fill a copy through step, and
    // keep the copy only when everything succeeded.
    template <class Record, class Step>
    static bool readBody(const QString &body, Record &record, Step step);
    // The same with the keys of a table, then a step for the keys a table
    // cannot express.
    template <class Record, class Step>
    static bool fromJson(const QString &body, Record &record, const CBodyKeys<Record> &keys, Step step);
    template <class Record>
    static bool fromJson(const QString &body, Record &record, const CBodyKeys<Record> &keys);
    // The same with a step that reads the root in either form, a Json::Value
    // or, for a body of the plain kind, a CJsonLiteValue (a generic lambda).
    template <class Record, class Step>
    static bool fromEitherJson(const QString &body, Record &record, const CBodyKeys<Record> &keys, Step step);
    // Calls visit with the body's root object (or null) in either form;
    // false when the body is not JSON or its root something else.
    template <class Visit>
    static bool withBody(const QString &body, Visit visit);
    template <class Record>
    static QString toJson(const Record &record, const CBodyKeys<Record> &keys);
    // The object of the listed keys and the extra members, written as
    // write() and writeCompact() would write it, without building a value.
    template <class Record>
    static void writeObject(CJsonCompactWriter &json, const Record &record, const CBodyKeys<Record> &keys,
                            std::initializer_list<CBodyMember> extras = {});
    // A list of body parts as an array, or null when it is empty.
    template <class Record>
    static void writeList(CJsonCompactWriter &json, const QList<Record> &list, const CBodyKeys<Record> &keys);

    // One value by the rules of its member's type; false when it does not fit.
    static bool readValue(const Json::Value &value, unsigned flags, QString &text);
    static bool readValue(const Json::Value &value, unsigned flags, int &number);
    static bool readValue(const Json::Value &value, unsigned flags, qint64 &number);
    static bool readValue(const Json::Value &value, unsigned flags, double &number);
    static bool readValue(const Json::Value &value, unsigned flags, bool &flag);
    // The same rules for a value of a plain body.
    template <class Member>
    static bool readValue(const CJsonLiteValue &value, unsigned flags, Member &member);

    static void writeValue(Json::Value &object, const char *key, unsigned flags, const QString &text);
    static void writeValue(Json::Value &object, const char *key, unsigned flags, int number);
    static void writeValue(Json::Value &object, const char *key, unsigned flags, qint64 number);
    static void writeValue(Json::Value &object, const char *key, unsigned flags, double number);
    static void writeValue(Json::Value &object, const char *key, unsigned flags, bool flag);

    static void writeMember(CJsonCompactWriter &json, const char *key, unsigned flags, const QString &text);
    static void writeMember(CJsonCompactWriter &json, const char *key, unsigned flags, int number);
    static void writeMember(CJsonCompactWriter &json, const char *key, unsigned flags, qint64 number);
    static void writeMember(CJsonCompactWriter &json, const char *key, unsigned flags, double number);
    static void writeMember(CJsonCompactWriter &json, const char *key, unsigned flags, bool flag);

    // Walks an array member, null or missing meaning no elements; false when
    // the member is of another type or visit refuses an element.
    template <class Visit>
    static bool forEachElement(const Json::Value &object, const char *key, Visit visit);
    template <class Visit>
    static bool forEachElement(const CJsonLiteValue &object, const char *key, Visit visit);
};

// The reader and writer of a body part whose keys its table says all.
#define BODY_JSON_FUNCTIONS(Record)                       \
    bool Record::fromJson(const QString &body)             \
    {                                                      \
        return CBodyJson::fromJson(body, *this, keys());   \
    }                                                      \
    QString Record::toJson() const                         \
    {                                                      \
        return CBodyJson::toJson(*this, keys());           \
    }

template <class Record>
bool CBodyJson::read(const Json::Value &object, Record &record, const CBodyKeys<Record> &keys)
{
    if (!object.isObject() && !object.isNull())
        return false;
    QVarLengthArray<const Json::Value *, 16> found(int(keys.size()));
    keys.order().findMembers(object, found.data());
    for (std::size_t i = 0; i < keys.size(); ++i) {
        const CBodyKey<Record> &key = keys[i];
        if (key.flags & BodyKey::NoRead)
            continue;
        const Json::Value &value = *found[int(i)];
        const bool fits =
            std::visit([&](auto member) { return readValue(value, key.flags, record.*member); }, key.member);
        if (!fits)
            return false;
    }
    return true;
}

template <class Record>
bool CBodyJson::read(const CJsonLiteValue &object, Record &record, const CBodyKeys<Record> &keys)
{
    if (!object.isObject() && !object.isNull())
        return false;
    for (const CBodyKeyOrder::Entry &entry : keys.order().entries()) {
        const CBodyKey<Record> &key = keys[std::size_t(entry.position)];
        if (key.flags & BodyKey::NoRead)
            continue;
        const CJsonLiteValue value = object.member(entry.key, entry.length);
        const bool fits =
            std::visit([&](auto member) { return readValue(value, key.flags, record.*member); }, key.member);
        if (!fits)
            return false;
    }
    return true;
}

template <class Member>
bool CBodyJson::readValue(const CJsonLiteValue &value, unsigned flags, Member &member)
{
    if constexpr (std::is_same_v<Member, QString>) {
        if (value.isString()) {
            member = value.toText();
            if (flags & BodyKey::Escaped)
                member = member.toHtmlEscaped();
            return true;
        }
    }
    return readValue(value.toScalarValue(), flags, member);
}

template <class Record>
Json::Value CBodyJson::write(const Record &record, const CBodyKeys<Record> &keys)
{
    Json::Value object(Json::objectValue);
    for (const CBodyKey<Record> &key : keys) {
        if (key.flags & BodyKey::NoWrite)
            continue;
        std::visit([&](auto member) { writeValue(object, key.key, key.flags, record.*member); }, key.member);
    }
    return object;
}

template <class Record, class Step>
bool CBodyJson::readBody(const QString &body, Record &record, Step step)
{
    Json::Value root;
    if (!parseBody(body, root))
        return false;
    Record result = record;
    if (!step(root, result))
        return false;
    record = std::move(result);
    return true;
}

template <class Record, class Step>
bool CBodyJson::fromJson(const QString &body, Record &record, const CBodyKeys<Record> &keys, Step step)
{
    return readBody(body, record, [&](const Json::Value &root, Record &result) {
        return read(root, result, keys) && step(root, result);
    });
}

template <class Record>
bool CBodyJson::fromJson(const QString &body, Record &record, const CBodyKeys<Record> &keys)
{
    return fromEitherJson(body, record, keys, [](const auto &, Record &) { return true; });
}

template <class Record, class Step>
bool CBodyJson::fromEitherJson(const QString &body, Record &record, const CBodyKeys<Record> &keys, Step step)
{
    Record result = record;
    const bool read = withBody(body, [&](const auto &root) { return CBodyJson::read(root, result, keys) && step(root, result); });
    if (read)
        record = std::move(result);
    return read;
}

template <class Visit>
bool CBodyJson::withBody(const QString &body, Visit visit)
{
    CJsonLite plain;
    Json::Value root;
    switch (CJsonText::parse(body, plain, root)) {
    case CJsonText::Parsed::Plain:
        return (plain.root().isObject() || plain.root().isNull()) && visit(plain.root());
    case CJsonText::Parsed::Value:
        return (root.isObject() || root.isNull()) && visit(root);
    case CJsonText::Parsed::Failed:
        break;
    }
    return false;
}

template <class Record>
QString CBodyJson::toJson(const Record &record, const CBodyKeys<Record> &keys)
{
    CJsonCompactWriter json;
    writeObject(json, record, keys);
    return json.toString();
}

template <class Record>
void CBodyJson::writeObject(CJsonCompactWriter &json, const Record &record, const CBodyKeys<Record> &keys,
                            std::initializer_list<CBodyMember> extras)
{
    // The extra members take their places among the table's keys.
    QVarLengthArray<const CBodyMember *, 4> others;
    for (const CBodyMember &extra : extras) {
        auto place = others.begin();
        while (place != others.end() && !CBodyKeyOrder::less(extra.key, int(qstrlen(extra.key)), (*place)->key,
                                                             int(qstrlen((*place)->key))))
            ++place;
        others.insert(place, &extra);
    }
    auto other = others.cbegin();
    // Writes the extra members that come before entry, or all that are left.
    auto writeOthers = [&](const CBodyKeyOrder::Entry *entry) {
        for (; other != others.cend(); ++other) {
            const char *key = (*other)->key;
            if (entry && !CBodyKeyOrder::less(key, int(qstrlen(key)), entry->key, entry->length))
                return;
            json.writeKey(key);
            (*other)->write(json);
        }
    };
    json.beginObject();
    for (const CBodyKeyOrder::Entry &entry : keys.order().entries()) {
        writeOthers(&entry);
        const CBodyKey<Record> &key = keys[std::size_t(entry.position)];
        if (!(key.flags & BodyKey::NoWrite))
            std::visit([&](auto member) { writeMember(json, key.key, key.flags, record.*member); }, key.member);
    }
    writeOthers(nullptr);
    json.endObject();
}

template <class Visit>
bool CBodyJson::forEachElement(const CJsonLiteValue &object, const char *key, Visit visit)
{
    const CJsonLiteValue list = CJsonField::member(object, key);
    if (list.isNull())
        return true;
    return list.isArray() && list.forEachChild(visit);
}

template <class Visit>
bool CBodyJson::forEachElement(const Json::Value &object, const char *key, Visit visit)
{
    const Json::Value &list = CJsonField::member(object, key);
    if (list.isNull())
        return true;
    if (!list.isArray())
        return false;
    for (const Json::Value &element : list) {
        if (!visit(element))
            return false;
    }
    return true;
}

template <class Record>
void CBodyJson::writeList(CJsonCompactWriter &json, const QList<Record> &list, const CBodyKeys<Record> &keys)
{
    if (list.isEmpty()) {
        json.writeNull();
        return;
    }
    json.beginArray();
    for (const Record &record : list)
        writeObject(json, record, keys);
    json.endArray();
}
