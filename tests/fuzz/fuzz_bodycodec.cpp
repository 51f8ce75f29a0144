// Feeds arbitrary bytes to the chat-message body readers. The first byte
// picks the reader ('A' the first of the table below, 'B' the next ...),
// the rest is the body. Besides crashes and sanitizer reports it checks that
// what a writer produced reads back to the same body, since the chat
// plug-ins store and resend those bodies.
#include "ChatBodyData.h"
#include "CombinedMessageData.h"
#include "NestedBodyData.h"
#include "PeerBodyData.h"
#include "VoteMessageData.h"

#include <cstdio>
#include <cstdlib>
#include <iterator>

namespace {

void require(bool holds, const char *what, const QString &text)
{
    if (holds)
        return;
    std::fprintf(stderr, "%s: %s\n", what, qUtf8Printable(text));
    std::abort();
}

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
    if (size == 0)
        return 0;
    const size_t reader = static_cast<uint8_t>(data[0] - 'A') % std::size(kReaders);
    kReaders[reader](QString::fromUtf8(reinterpret_cast<const char *>(data) + 1, int(size - 1)));
    return 0;
}
