// Feeds arbitrary bytes to the parser of the message-history API's answer:
// an array of messages, each read into a ServerMessageData.
#include "CJsonText.h"
#include "ServerMessageData.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    Json::Value root;
    if (!CJsonText::parse(QByteArray::fromRawData(reinterpret_cast<const char *>(data), int(size)), root))
        return 0;
    if (!root.isArray()) {
        ServerMessageData message;
        message.parseJson(root);
        return 0;
    }
    for (const Json::Value &element : root) {
        ServerMessageData message;
        message.parseJson(element);
    }
    return 0;
}
