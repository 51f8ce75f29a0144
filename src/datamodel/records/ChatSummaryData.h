#pragma once

#include <QString>

// One entry of the customer-service chat-summary catalogue.
class ChatSummaryData
{
public:
    QString chatsumId;
};
