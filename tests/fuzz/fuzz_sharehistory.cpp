// Feeds arbitrary bytes to the readers of the shared-file and the message
// history replies; the first byte picks the reader.
#include "CJsonText.h"
#include "FuzzCheck.h"
#include "HttpHistoryMsg.h"
#include "HttpShareFile.h"

namespace {

// Room handed to the file-list reader; the files it reads are then looked up under this key.
const QString FuzzShareRoom = QStringLiteral("room");

bool fuzzShareParse(const QString &text, Json::Value &root)
{
    return CJsonText::parse(text, root);
}

void fuzzShareFileList(const QString &text)
{
    Json::Value root;
    if (!fuzzShareParse(text, root))
        return;
    ShareFileMap files;
    // The reader may refuse the reply, but a refusal must leave the map empty.
    const bool accepted = HttpShareFile::readFileList(root, FuzzShareRoom, files);
    FuzzCheck::require(accepted || files.isEmpty(), "refused list with files", text);
    // An accepted map holds no entry or exactly one, and that entry is not empty.
    FuzzCheck::require(files.isEmpty() || (files.size() == 1 && !files.first().isEmpty()), "room key", text);
    // Every file read for the room must carry nine fields and a non-empty file id.
    for (const QVariantMap &file : files.value(FuzzShareRoom)) {
        FuzzCheck::require(file.size() == 9, "file entries", text);
        FuzzCheck::require(!file.value(QStringLiteral("fileid")).toString().isEmpty(), "file without id", text);
    }
    // The result is dropped: the call is made only so that its handling of any parsed root is
    // exercised.
    HttpShareFile::isAccepted(root);
}

void fuzzHistoryMessages(const QString &text)
{
    Json::Value root;
    if (!fuzzShareParse(text, root))
        return;
    QList<ServerMessageData> messages;
    const bool read = HttpHistoryMsg::readServerMessages(root, messages);
    // The history reader must accept exactly the array roots, whatever their elements hold.
    FuzzCheck::require(read == root.isArray(), "history root", text);
    for (const ServerMessageData &message : messages)
        FuzzCheck::require(!message.getSid().isEmpty(), "message without session", text);
}

void fuzzSendStatus(const QString &text)
{
    Json::Value root;
    if (!fuzzShareParse(text, root))
        return;
    // The result is dropped, as with the acceptance check of the share-file reply.
    HttpHistoryMsg::readMessageReached(root);
    QMap<QString, bool> statusMap;
    const bool accepted = HttpHistoryMsg::readMsgListSendStatus(root, statusMap);
    FuzzCheck::require(accepted || statusMap.isEmpty(), "refused status list with entries", text);
    // A status keyed by an empty message id fails even in an accepted list.
    FuzzCheck::require(!statusMap.contains(QString()), "status without message id", text);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    // decltype gives each reader the same function-pointer type.
    static const decltype(&fuzzShareFileList) readers[] = { fuzzShareFileList, fuzzHistoryMessages,
                                                            fuzzSendStatus };
    FuzzCheck::readWithChosen(readers, data, size);
    return 0;
}
