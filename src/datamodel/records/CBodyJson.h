#pragma once

#include "CJsonField.h"
#include "CJsonText.h"

#include <QString>

#include <json/value.h>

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

template <class Record>
using CBodyKeys = std::vector<CBodyKey<Record>>;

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
    template <class Record>
    static QString toJson(const Record &record, const CBodyKeys<Record> &keys);

    // One value by the rules of its member's type; false when it does not fit.
    static bool readValue(const Json::Value &value, unsigned flags, QString &text);
    static bool readValue(const Json::Value &value, unsigned flags, int &number);
    static bool readValue(const Json::Value &value, unsigned flags, qint64 &number);
    static bool readValue(const Json::Value &value, unsigned flags, double &number);
    static bool readValue(const Json::Value &value, unsigned flags, bool &flag);

    static void writeValue(Json::Value &object, const char *key, unsigned flags, const QString &text);
    static void writeValue(Json::Value &object, const char *key, unsigned flags, int number);
    static void writeValue(Json::Value &object, const char *key, unsigned flags, qint64 number);
    static void writeValue(Json::Value &object, const char *key, unsigned flags, double number);
    static void writeValue(Json::Value &object, const char *key, unsigned flags, bool flag);

    // Walks an array member, null or missing meaning no elements; false when
    // the member is of another type or visit refuses an element.
    template <class Visit>
    static bool forEachElement(const Json::Value &object, const char *key, Visit visit);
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
    for (const CBodyKey<Record> &key : keys) {
        if (key.flags & BodyKey::NoRead)
            continue;
        const Json::Value &value = CJsonField::member(object, key.key);
        const bool fits =
            std::visit([&](auto member) { return readValue(value, key.flags, record.*member); }, key.member);
        if (!fits)
            return false;
    }
    return true;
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
    return readBody(body, record,
                    [&](const Json::Value &root, Record &result) { return read(root, result, keys); });
}

template <class Record>
QString CBodyJson::toJson(const Record &record, const CBodyKeys<Record> &keys)
{
    return CJsonText::writeCompact(write(record, keys));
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
