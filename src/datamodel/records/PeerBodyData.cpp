/*
 * Gives each small peer body a table of its JSON keys and the member each key fills. Each table is
 * built once, in a function-local static, on first use. BODY_JSON_FUNCTIONS follows each record's
 * table.
 */
#include "PeerBodyData.h"

const CBodyKeys<LinkBodyData> &LinkBodyData::keys()
{
    // Short wire keys map to members: "t" fills title, "img" fills picture and "hlk" fills link.
    static const CBodyKeys<LinkBodyData> keys { { "t", &LinkBodyData::title },
                                                { "img", &LinkBodyData::picture },
                                                { "hlk", &LinkBodyData::link } };
    return keys;
}
BODY_JSON_FUNCTIONS(LinkBodyData)

const CBodyKeys<IdNameBodyData> &IdNameBodyData::keys()
{
    static const CBodyKeys<IdNameBodyData> keys { { "id", &IdNameBodyData::id },
                                                  { "n", &IdNameBodyData::name } };
    return keys;
}
BODY_JSON_FUNCTIONS(IdNameBodyData)

const CBodyKeys<IdDescBodyData> &IdDescBodyData::keys()
{
    // The wire key "desc" fills description.
    static const CBodyKeys<IdDescBodyData> keys { { "id", &IdDescBodyData::id },
                                                  { "desc", &IdDescBodyData::description } };
    return keys;
}
BODY_JSON_FUNCTIONS(IdDescBodyData)

const CBodyKeys<AgentSessionBodyData> &AgentSessionBodyData::keys()
{
    // The only key of this body is written out in full, unlike the short keys of the others.
    static const CBodyKeys<AgentSessionBodyData> keys { { "agentSessionId",
                                                          &AgentSessionBodyData::agentSessionId } };
    return keys;
}
BODY_JSON_FUNCTIONS(AgentSessionBodyData)
