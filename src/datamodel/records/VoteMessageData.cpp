/*
 * Reads and writes a vote card's JSON body under short keys: uid, n, t, vid and sm hold the
 * sender's uid and name, the title, the vote id and the sharing mode.
 */
#include "VoteMessageData.h"

#include "CJsonField.h"
#include "CJsonText.h"

bool VoteMessageData::fromJson(const QString &body)
{
    Json::Value root;
    if (!CJsonText::parse(body, root))
        return false;
    fromUid = CJsonField::text(root, "uid");
    fromName = CJsonField::text(root, "n");
    voteTitle = CJsonField::text(root, "t");
    voteId = CJsonField::text(root, "vid");
    sharingMode = CJsonField::toBool(root, "sm");
    return true;
}

QString VoteMessageData::toJson() const
{
    Json::Value root(Json::objectValue);
    root["uid"] = CJsonText::toStd(fromUid);
    root["n"] = CJsonText::toStd(fromName);
    root["t"] = CJsonText::toStd(voteTitle);
    root["vid"] = CJsonText::toStd(voteId);
    // Stored as a JSON boolean, which fromJson reads back through toBool.
    root["sm"] = sharingMode;
    return CJsonText::writeCompact(root);
}
