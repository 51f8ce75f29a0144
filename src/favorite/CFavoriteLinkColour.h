#pragma once

#include <QString>

// Web links of a saved chat message take the colour of the user's skin.
// The message's HTML comes from a peer through the chat-record renderer; a
// link that cannot be read as a small XML element is left as it is.
class CFavoriteLinkColour
{
public:
    CFavoriteLinkColour() = delete;

    // Each link "<a onfocus='this.blur()' …>…</a>" that leads to
    // "web://urllink" gets class "UNITECLASS" and the colour: one without a
    // colour is given "color:@UNIT_COLOR@" (filled in by the caller), the
    // old link blue "#247eff" and the first colour of a classed link's
    // style become unitColour. Everything else stays as it is.
    static QString apply(const QString &html, const QString &unitColour);
};
