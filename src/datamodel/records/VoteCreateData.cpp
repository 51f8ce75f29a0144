/*
 * Registers VoteCreateData as a record meta type and turns a vote's options into the create
 * request's styled JSON array, one title and objectId object per option.
 */
#include "VoteCreateData.h"

#include "CJsonText.h"
#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("VoteCreateData", VoteCreateData)

QString voteOptionsJson(const QList<VoteOptionData> &options)
{
    Json::Value array; // stays null until the first option
    for (const VoteOptionData &option : options) {
        Json::Value item(Json::objectValue);
        item["title"] = CJsonText::toStd(option.title);
        item["objectId"] = CJsonText::toStd(option.objectId);
        array.append(item);
    }
    return CJsonText::writeStyled(array);
}
