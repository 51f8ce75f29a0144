#pragma once

#include <QString>

class CServiceNumData;
class ServiceContentData;
class ShareLinkInfo;
class ShareServiceInfo;
class ShareVoteInfo;
class SysUIData;
class VoteMessageData;

// Favourites, votes, emoticons, skins, applications and service accounts
// handed to the plug-ins that show chats, the feed and contacts. A record
// travels as the address of a heap copy that its receiver owns.
class MainShareEvents
{
public:
    // Favourites and votes.
    static void forwardFavorite(const QString &text, const ServiceContentData &content);
    static void forwardLinkFavorite(const QString &text, const ShareLinkInfo &link);
    // These two go to the main program itself, which passes them to the feed.
    static void shareServiceFavoriteToDynamic(const ShareServiceInfo &service);
    static void shareLinkFavoriteToDynamic(const ShareLinkInfo &link);
    static void shareVoteToDynamic(const ShareVoteInfo &vote);
    static void shareVoteToChat(const QString &text, const VoteMessageData &vote);
    static void forwardVoteToChat(const VoteMessageData &vote);

    // Emoticons: one of a built-in pack reaches four plug-ins, any other two.
    static void broadcastEmoticonSelected(const QString &key, const QString &shortcut, const QString &imageName,
                                          int value);
    static void sendEmoticonSelected(const QString &key, const QString &shortcut, const QString &imageName,
                                     int value);
    static void sendEmoticonToChat(bool state, int value);

    // Skins, applications and service accounts. The skin reaches every
    // plug-in and the main program; nobody that receives it frees it.
    static void broadcastSkinChange(const SysUIData &skin);
    static void subscribeServiceNumber(const CServiceNumData &service);
    static void notifyApplicationOperation(const QString &appCode, const QString &text);
};
