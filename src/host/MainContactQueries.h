#pragma once

#include "AgentData.h"
#include "FriendData.h"
#include "MucData.h"

#include <QString>
#include <QStringList>

#include <array>

// Contacts, groups, cards and head images, which the plug-ins own: the
// caches of the global data first, the owning plug-in on a miss.
class MainContactQueries
{
public:
    // The seven texts of 4602; the receiver reads them through the address
    // as seven QStrings in a row.
    using Record4602 = std::array<QString, 7>;

    // Empty records when neither the cache nor a plug-in knows the id.
    static FriendData getFriendData(const QString &userId);
    static bool isFriend(const QString &userId);
    static MucData getMucData(const QString &groupId);
    static QString getGroupMemberName(const QString &first, const QString &second, const QString &nickName);
    static AgentData checkDatabase(const QString &jid);

    // versions[i] is the decimal card version held for ids[i]; the cards
    // arrive later on their own.
    static void requestVcard(const QStringList &ids, const QStringList &versions, bool flag);
    static void requestVcardFromContacts(const QString &userId);
    static void confirmWarning(const QString &id, bool state);
    static bool query4201(const QString &text);
    static QString query4366();
    static void send4343(int value);
    static void send4494(bool value);
    // The receiver owns the heap copy it gets.
    static void post4602(const Record4602 &record);

    // The image to show for a contact, group or application: the path when
    // it is a shipped image or an existing file, else the built-in image of
    // the kind. An existing file of a contact (kind 0) is offered to the
    // contacts service once per run; a missing one is asked for every time.
    static QString getHeadImagePath(const QString &id, const QString &path, int kind, const QString &extra);
};
