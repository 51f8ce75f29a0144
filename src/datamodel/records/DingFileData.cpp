/*
 * Converts a file or voice part to and from a compact JSON object keyed id, n, sz and du. Each
 * reader parses first and touches members only after that succeeds. A reader sets just its own
 * three keys, so a voice read keeps the old size and a file read keeps the old duration.
 */
#include "DingFileData.h"

#include "CJsonField.h"
#include "CJsonText.h"

bool DingFileData::fileFromJson(const QString &text)
{
    Json::Value root;
    if (!CJsonText::parse(text, root))
        return false;
    id = CJsonField::text(root, "id");
    name = CJsonField::text(root, "n");
    size = CJsonField::toInt64(root, "sz");
    return true;
}

bool DingFileData::voiceFromJson(const QString &text)
{
    Json::Value root;
    if (!CJsonText::parse(text, root))
        return false;
    id = CJsonField::text(root, "id");
    name = CJsonField::text(root, "n");
    duration = CJsonField::toInt(root, "du");
    return true;
}

QString DingFileData::fileToJson() const
{
    Json::Value root(Json::objectValue);
    root["id"] = CJsonText::toStd(id);
    root["n"] = CJsonText::toStd(name);
    root["sz"] = Json::Int64(size);
    return CJsonText::writeCompact(root);
}

QString DingFileData::voiceToJson() const
{
    Json::Value root(Json::objectValue);
    // The voice form also writes sz, which voiceFromJson never reads back.
    root["du"] = duration;
    root["id"] = CJsonText::toStd(id);
    root["n"] = CJsonText::toStd(name);
    root["sz"] = Json::Int64(size);
    return CJsonText::writeCompact(root);
}
