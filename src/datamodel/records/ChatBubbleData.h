#pragma once

#include <QString>

// One chat-bubble pack.
class ChatBubbleData
{
public:
    QString packId;
};
