// Feeds arbitrary reply texts, as a peer may write them in an urgent
// message's thread, through the resolution of their "{{@id|name}}"
// mentions. Besides crashes, sanitizer reports and time-outs (a reply must
// not take long to resolve) it checks what the reply's toast relies on:
// - a text without "{{@" comes back unchanged and asks for no name;
// - only non-empty ids are looked up, at most once per "{{@";
// - the text before the first mention is kept, and resolving never makes
//   the text longer than the mentions it replaced (the names here are one
//   letter).
#include "CMentionText.h"
#include "FuzzCheck.h"

namespace {

using FuzzCheck::require;

const QString mentionStart = QStringLiteral("{{@");

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    const QString text = FuzzCheck::textOf(data, size);
    int lookups = 0;
    bool emptyId = false;
    const QString shown = CMentionText::resolve(text, [&](const QString &id) {
        ++lookups;
        emptyId = emptyId || id.isEmpty();
        return QStringLiteral("N");
    });
    const int first = text.indexOf(mentionStart);
    if (first < 0) {
        require(shown == text, "text without mentions changed", text);
        require(lookups == 0, "name asked for without a mention", text);
        return 0;
    }
    require(!emptyId, "empty id looked up", text);
    require(lookups <= text.count(mentionStart), "more lookups than mentions", text);
    require(shown.startsWith(text.left(first)), "text before the first mention changed", text);
    require(shown.size() <= text.size(), "resolved text longer than the reply", text);
    return 0;
}
