/*
 * Answers contact, group and agent lookups and forwards card and warning requests as numbered
 * events to the plug-ins that own the data. Friend and group lookups read CommonFun's shared maps
 * first and ask a plug-in only when the id is absent. An answer fetched on a miss is not written
 * back, so the next lookup of that id asks again. getHeadImagePath picks between the given path
 * and a built-in image, and remembers in CommonFun which contacts it has already offered.
 */
#include "MainContactQueries.h"

#include "CMainEventSender.h"
#include "CommonFun.h"

#include <QFileInfo>

namespace {

const CMainEventSender::Route kUserData{PLUGIN_ID_USERDATA, QString()};
const CMainEventSender::Route kContacts{PLUGIN_ID_CONTACTS};

// Returns a copy of the cached record for key, or whatever askOnMiss returns. The cache is only
// read, never filled.
template<typename Record, typename Miss>
Record cachedOr(const QMap<QString, Record> &cache, const QString &key, Miss askOnMiss)
{
    const auto found = cache.constFind(key);
    return found != cache.cend() ? *found : askOnMiss();
}

// A substring test, so any prefix before the folder name is accepted.
bool isShippedImage(const QString &path)
{
    return path.contains(QLatin1String("Resources/SystemAvatar"))
           || path.contains(QLatin1String("Resources/images"));
}

QString builtInHeadImage(int kind)
{
    static const QHash<int, QString> images{
        {1, QStringLiteral("Resources/images/CommonCtrls/zelk_muchead_max.png")},
        {2, QStringLiteral("Resources/images/FriendDetail/ic_portrait_server_90.png")},
        {3, QStringLiteral("Resources/images/FriendDetail/ic_portrait_public.png")},
        {4, QStringLiteral("Resources/images/CommonCtrls/zelk_customer.png")},
        {5, QStringLiteral("Resources/images/CommonCtrls/zelk_customer.png")},
    };
    // Kinds 1 to 5 have their own entry, and 4 and 5 share one image. Any other kind, a contact's
    // 0 included, falls back to the default head.
    return images.value(kind, QStringLiteral("Resources/images/FriendDetail/defaultHead.png"));
}

// A contact's own image is offered for refresh once per run.
void offerHeadImage(const QString &id, const QString &path, int kind)
{
    // Only contacts are offered. The id goes into CommonFun's set after the post, so a second call
    // for the same id in this run returns here.
    if (kind != 0 || CommonFun::getHeadImageJids().contains(id))
        return;
    CMainEventSender::post(4642, kContacts, CEventPayload::write(id, path));
    CommonFun::addHeadImageJid(id);
}

} // namespace

FriendData MainContactQueries::getFriendData(const QString &userId)
{
    return cachedOr(CommonFun::getSharedMap(), userId, [&userId] {
        return CMainEventSender::askRecord<FriendData>(4157, kUserData, CEventPayload::write(userId));
    });
}

bool MainContactQueries::isFriend(const QString &userId)
{
    // On a cache hit the stored friend flag is the answer, so a cached non-friend gives false
    // without asking. Only an absent id reaches event 4338.
    const QMap<QString, FriendData> friends = CommonFun::getSharedMap();
    const auto found = friends.constFind(userId);
    if (found != friends.cend())
        return found->isMyFriend();
    return CMainEventSender::askOne<bool>(4338, kUserData, CEventPayload::write(userId));
}

MucData MainContactQueries::getMucData(const QString &groupId)
{
    return cachedOr(CommonFun::getMucMap(), groupId, [&groupId] {
        return CMainEventSender::askRecord<MucData>(4422, {PLUGIN_ID_CHAT}, CEventPayload::write(groupId));
    });
}

QString MainContactQueries::getGroupMemberName(const QString &first, const QString &second,
                                               const QString &nickName)
{
    return CMainEventSender::askOne<QString>(4458, {PLUGIN_ID_CHAT}, CEventPayload::write(first, second, nickName));
}

AgentData MainContactQueries::checkDatabase(const QString &jid)
{
    return CMainEventSender::askRecord<AgentData>(4756, {PLUGIN_ID_USERDATA}, CEventPayload::write(jid));
}

void MainContactQueries::requestVcard(const QStringList &ids, const QStringList &versions, bool flag)
{
    CMainEventSender::post(4159, kContacts, CEventPayload::write(ids, versions, flag));
}

void MainContactQueries::requestVcardFromContacts(const QString &userId)
{
    CMainEventSender::send(4158, {PLUGIN_ID_CONTACTS, QString()}, CEventPayload::write(userId));
}

void MainContactQueries::confirmWarning(const QString &id, bool state)
{
    CMainEventSender::send(4365, kContacts, CEventPayload::write(id, state));
}

bool MainContactQueries::query4201(const QString &text)
{
    return CMainEventSender::askOne<bool>(4201, {PLUGIN_ID_PELLITVIEW}, CEventPayload::write(text));
}

QString MainContactQueries::query4366()
{
    return CMainEventSender::askOne<QString>(4366, kContacts);
}

void MainContactQueries::send4343(int value)
{
    // Widened to qint64 so the payload holds a 64-bit number rather than an int.
    CMainEventSender::send(4343, kContacts, CEventPayload::write(qint64(value)));
}

void MainContactQueries::send4494(bool value)
{
    CMainEventSender::send(4494, kContacts, CEventPayload::write(value));
}

void MainContactQueries::post4602(const Record4602 &record)
{
    // The record is copied to the heap, and only its address, turned into a number, goes into the
    // payload.
    CMainEventSender::post(4602, {PLUGIN_ID_CONTACTS, PLUGIN_ID_KESTOVIEW},
                           CEventPayload::write(EventAddress::toValue(new Record4602(record))));
}

QString MainContactQueries::getHeadImagePath(const QString &id, const QString &path, int kind,
                                             const QString &extra)
{
    // Checked before the file test, so a path into the shipped folders is returned even when no
    // file exists there, and nothing is posted for it.
    if (isShippedImage(path))
        return path;
    const QFileInfo file(path);
    if (file.isFile()) {
        offerHeadImage(id, path, kind);
        return path;
    }
    // The path names no file. A directory lands here too, since isFile is false for it. An empty
    // path posts nothing. Any other path posts 4641 with its file name and full path on every
    // call, because nothing records it. Example: a nonexistent path ending in a.png with kind 2
    // posts once and returns the kind-2 built-in image.
    if (!path.isEmpty())
        CMainEventSender::post(4641, kContacts, CEventPayload::write(id, file.fileName(), path, kind, extra));
    return builtInHeadImage(kind);
}
