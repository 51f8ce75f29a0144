/*
 * Registers the message meta-types and defines the chat default, the typed-chat test and message
 * equality by key and id.
 */
#include "MessageData.h"

#include "RecordMetaType.h"

REGISTER_RECORD_METATYPE("MessageData", MessageData)
REGISTER_RECORD_METATYPE("QList<MessageData>", QList<MessageData>)

MessageData::MessageData()
    : msgType(2)
    , spareNumber3(1)
{
}

bool MessageData::isTypedChat() const
{
    // Even with a service code, a chat whose showKind is 39 is not a typed chat.
    return msgType == 2 && showKind != 39 && !service.getSc().isEmpty();
}

bool MessageData::operator==(const MessageData &other) const
{
    return messageKey == other.messageKey && messageId == other.messageId;
}
