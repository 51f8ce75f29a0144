/*
 * Decodes the JSON bodies nested in chat messages into their records. Each record has a static key
 * table that maps a body key to a member, with an optional conversion such as Decimal or Escaped.
 * fromJson passes the text, the record and that table to CBodyJson, together with a callback for
 * what a flat table cannot express: a derived reset, a member array, keys chosen by type, or a
 * fallback key.
 */
#include "NestedBodyData.h"

using namespace BodyKey;

// A function-local static, so the table is built once on first use and then shared by every later
// read of an error body.
const CBodyKeys<ErrorBodyData> &ErrorBodyData::keys()
{
    static const CBodyKeys<ErrorBodyData> keys { { "errCode", &ErrorBodyData::errCode, Decimal },
                                                 { "message", &ErrorBodyData::message } };
    return keys;
}

bool ErrorBodyData::fromJson(const QString &body)
{
    return CBodyJson::fromJson(body, *this, keys());
}

// au, like errCode, is read as Decimal, so a number or its text both fill it; the other keys are
// texts.
const CBodyKeys<RequestBodyData> &RequestBodyData::keys()
{
    static const CBodyKeys<RequestBodyData> keys { { "reqid", &RequestBodyData::reqId },
                                                   { "p", &RequestBodyData::p },
                                                   { "uid", &RequestBodyData::userId },
                                                   { "n", &RequestBodyData::name },
                                                   { "cpn", &RequestBodyData::cpn },
                                                   { "rs", &RequestBodyData::rs },
                                                   { "au", &RequestBodyData::au, Decimal } };
    return keys;
}

bool RequestBodyData::fromJson(const QString &body)
{
    return CBodyJson::fromJson(body, *this, keys(), [](const Json::Value &, RequestBodyData &request) {
        // status never comes from the body, so every read sets it back to 0, whatever it held
        // before.
        request.status = 0;
        return true;
    });
}

// The member table is private and reached by RoomRequestBodyData as a friend, because members are
// read only from a room request's "us" array.
const CBodyKeys<RoomRequestMember> &RoomRequestMember::keys()
{
    static const CBodyKeys<RoomRequestMember> keys { { "id", &RoomRequestMember::id },
                                                     { "n", &RoomRequestMember::name, Escaped } };
    return keys;
}

const CBodyKeys<RoomRequestBodyData> &RoomRequestBodyData::keys()
{
    static const CBodyKeys<RoomRequestBodyData> keys { { "s", &RoomRequestBodyData::s, Escaped },
                                                       { "sid", &RoomRequestBodyData::sid },
                                                       { "rs", &RoomRequestBodyData::rs },
                                                       { "rn", &RoomRequestBodyData::rn, Escaped },
                                                       { "rid", &RoomRequestBodyData::rid },
                                                       { "info", &RoomRequestBodyData::info, Escaped },
                                                       { "st", &RoomRequestBodyData::st },
                                                       { "hsy", &RoomRequestBodyData::hsy },
                                                       { "reqid", &RoomRequestBodyData::reqId },
                                                       { "auName", &RoomRequestBodyData::auName },
                                                       { "auid", &RoomRequestBodyData::auId },
                                                       { "sc", &RoomRequestBodyData::sc } };
    return keys;
}

bool RoomRequestBodyData::fromJson(const QString &body)
{
    return CBodyJson::fromJson(body, *this, keys(), [](const Json::Value &root, RoomRequestBodyData &request) {
        // Reads each element of "us" as a member and appends it; the callback returns whatever
        // forEachElement returns.
        return CBodyJson::forEachElement(root, "us", [&request](const Json::Value &element) {
            RoomRequestMember member;
            // A member that fails to read returns false here and is not appended.
            if (!CBodyJson::read(element, member, RoomRequestMember::keys()))
                return false;
            request.appendMember(member);
            return true;
        });
    });
}

// Members ("1", "A") and ("2", "B") give memberNames "A、B" and memberIds "1,2"; a second fromJson
// call goes on extending these same strings.
void RoomRequestBodyData::appendMember(const RoomRequestMember &member)
{
    members.append(member);
    // An empty first name leaves nothing to separate; each list decides for
    // itself, so ids never run together.
    if (!memberNames.isEmpty())
        memberNames += QStringLiteral("、");
    memberNames += member.getName();
    if (!memberIds.isEmpty())
        memberIds += QLatin1Char(',');
    memberIds += member.getId();
}

// There are two tables over one record: a type-1 body maps "c" to c, and a type-2 body maps the
// same key to c2, so the two meanings never overwrite each other.
const CBodyKeys<TypedRequestBodyData> &TypedRequestBodyData::titleKeys()
{
    static const CBodyKeys<TypedRequestBodyData> keys { { "t", &TypedRequestBodyData::t },
                                                        { "c", &TypedRequestBodyData::c } };
    return keys;
}

const CBodyKeys<TypedRequestBodyData> &TypedRequestBodyData::requestKeys()
{
    static const CBodyKeys<TypedRequestBodyData> keys { { "uid", &TypedRequestBodyData::uid },
                                                        { "n", &TypedRequestBodyData::n },
                                                        { "p", &TypedRequestBodyData::p },
                                                        { "c", &TypedRequestBodyData::c2 },
                                                        { "reqId", &TypedRequestBodyData::reqId },
                                                        { "type", &TypedRequestBodyData::type } };
    return keys;
}

bool TypedRequestBodyData::fromJson(const QString &body)
{
    // readBody takes no key table, since which table applies is known only once "tp" has been
    // read.
    return CBodyJson::readBody(body, *this, [](const Json::Value &root, TypedRequestBodyData &request) {
        const Json::Value &tpValue = CJsonField::member(root, "tp");
        // A text tp such as "2" is read as Decimal and a number as Wide; if tp fails to read, the
        // whole body fails.
        if (!CBodyJson::readValue(tpValue, tpValue.isString() ? Decimal : Wide, request.tp))
            return false;
        if (request.tp == 1)
            return CBodyJson::read(root, request, titleKeys());
        // Any tp other than 1 or 2 succeeds with only tp read.
        if (request.tp != 2)
            return true;
        request.state = 2;
        return CBodyJson::read(root, request, requestKeys());
    });
}

const CBodyKeys<ReferenceBodyData> &ReferenceBodyData::keys()
{
    static const CBodyKeys<ReferenceBodyData> keys { { "rId", &ReferenceBodyData::rId },
                                                     { "rN", &ReferenceBodyData::rN },
                                                     { "s", &ReferenceBodyData::s },
                                                     { "r", &ReferenceBodyData::r } };
    return keys;
}

bool ReferenceBodyData::fromJson(const QString &body)
{
    return CBodyJson::fromJson(body, *this, keys(), [](const Json::Value &root, ReferenceBodyData &reference) {
        // When rId is empty at this point, the message id under "mId" takes its place; an "mId" of
        // the wrong kind fails the read.
        if (reference.rId.isEmpty()
            && !CBodyJson::readValue(CJsonField::member(root, "mId"), Plain, reference.rId))
            return false;
        // Any other kind of "tp" leaves the type as it was.
        const Json::Value &tpValue = CJsonField::member(root, "tp");
        // The result of readValue is ignored, so a tp text that does not convert never fails the
        // reference.
        if (tpValue.isInt() || tpValue.isString())
            CBodyJson::readValue(tpValue, tpValue.isString() ? Decimal : Plain, reference.tp);
        return true;
    });
}

QString ReferenceBodyData::toJson() const
{
    // Writes through the same table that reads, so tp is never written, and an id taken from "mId"
    // goes out as "rId".
    return CBodyJson::toJson(*this, keys());
}
