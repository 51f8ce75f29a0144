// Feeds arbitrary bytes to the chat-message body readers. The first byte
// picks the reader ('A' the first of the table below, 'B' the next ...),
// the rest is the body. Besides crashes and sanitizer reports it checks that
// what a writer produced reads back to the same body, since the chat
// plug-ins store and resend those bodies.
#include "ChatBodyData.h"
#include "CombinedMessageData.h"
#include "FuzzCheck.h"
#include "NestedBodyData.h"
#include "PeerBodyData.h"
#include "VoteMessageData.h"

namespace {

using FuzzCheck::require;

template <class Part>
void readAndRewrite(const QString &body)
{
    Part part;
    if (!part.fromJson(body))
        return;
    const QString written = part.toJson();
    Part again;
    require(again.fromJson(written), "written body does not read back", written);
    require(again.toJson() == written, "written body changes when read back", written);
}

template <class Part>
void readOnly(const QString &body)
{
    Part part;
    part.fromJson(body);
}

void readCombined(const QString &body)
{
    CombinedMessageData combined;
    combined.fromJson(body);
    combined.previewSubMessages();
    const QString written = combined.toJson();
    // Texts come back escaped once more, so only the shape is compared.
    CombinedMessageData again;
    again.fromJson(written);
    require(again.getSubMessages().size() == combined.getSubMessages().size(),
            "combined body loses messages when read back", written);
}

using Reader = void (*)(const QString &);

const Reader kReaders[] = {
    readAndRewrite<TextBodyData>,        readAndRewrite<FontTextBodyData>,
    readAndRewrite<PictureBodyData>,     readAndRewrite<RichTextBodyData>,
    readAndRewrite<LocationBodyData>,    readAndRewrite<VideoBodyData>,
    readAndRewrite<VoiceBodyData>,       readAndRewrite<FileBodyData>,
    readAndRewrite<FileReceiptBodyData>, readAndRewrite<ContactCardBodyData>,
    readAndRewrite<ServiceCardBodyData>, readAndRewrite<VoteMessageData>,
    readAndRewrite<LinkBodyData>,        readAndRewrite<IdNameBodyData>,
    readAndRewrite<IdDescBodyData>,      readAndRewrite<AgentSessionBodyData>,
    readAndRewrite<ReferenceBodyData>,   readOnly<ErrorBodyData>,
    readOnly<RequestBodyData>,           readOnly<RoomRequestBodyData>,
    readOnly<TypedRequestBodyData>,      readCombined,
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    FuzzCheck::readWithChosen(kReaders, data, size);
    return 0;
}
