#pragma once

#include "RecordMember.h"

#include <QString>

// One chat-bubble pack: the received (left) and sent (right) bubble images
// with their margins as the pack file writes them, its preview, name and id.
class ChatBubbleData
{
public:
    RECORD_MEMBER(QString, leftImage, LeftImage)
    RECORD_MEMBER(QString, leftMargin, LeftMargin)
    RECORD_MEMBER(QString, rightImage, RightImage)
    RECORD_MEMBER(QString, rightMargin, RightMargin)
    RECORD_MEMBER(QString, previewImage, PreviewImage)
    RECORD_MEMBER(QString, packName, PackName)
    RECORD_MEMBER(QString, packId, PackID)
};
