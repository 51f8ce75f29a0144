#pragma once

#include <QString>

#include <functional>

// Mentions in the replies of an urgent message's thread, written
// "{{@id|name}}". Turned into "@" and a display name for the reply's toast.
class CMentionText
{
public:
    CMentionText() = delete;

    // The display name of a user id.
    using NameLookup = std::function<QString(const QString &id)>;

    // Every mention, from left to right, becomes "@" followed by the id's
    // display name; a mention without an id keeps the name written in it.
    // The text between mentions is kept as it is and never searched again,
    // so a display name that looks like a mention stays as it is. The
    // result is plain text, like the reply.
    static QString resolve(const QString &text, const NameLookup &displayName);
};
