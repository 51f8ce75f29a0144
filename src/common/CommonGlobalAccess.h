#pragma once

#include "CServiceNumData.h"
#include "ChatBubbleData.h"
#include "FriendData.h"
#include "LoginUserData.h"
#include "MucData.h"
#include "PresenceData.h"
#include "SysUIData.h"

#include <QList>
#include <QMap>
#include <QPoint>
#include <QRect>
#include <QString>
#include <QStringList>

// Access to the process-wide state: the current skin, the signed-in account, caches and server settings.
// Reached as CommonFun::name; see CommonFun.h.
//
// Every helper tolerates a process in which no global data object has been
// published yet (getters answer the empty value, setters do nothing), and the
// account queries tolerate the time before sign-in, when no account record
// exists: the crash handler and early start-up ask for the jid then.
class CommonGlobalAccess
{
public:
    CommonGlobalAccess() = delete;

    // "yyyyMM" as the user's settings took it when they were loaded.
    static QString getCurrentMonth();

    // Server settings.
    static void setServerFlag(bool value);
    static bool getServerFlag();
    static void setFileTransferMaxSize(qint64 size);
    static qint64 getFileTransferMaxSize();
    static void setMucMaxMembers(qint64 count);
    // The group's own limit when the group is cached, else the server-wide
    // limit, else 1500.
    static qint64 getMucMaxMembers(const QString &roomJid);
    static void setServerFlag2(bool value);
    static bool getServerFlag2();

    // The signed-in account; empty texts and false before sign-in.
    static QString getMyJid();
    // Appended after "@" (users) or "@c." (groups) to make a full id.
    static QString getMyDomain();
    // Empty when the user belongs to no enterprise.
    static QString getMyCompanyCode();
    static QString getMyAccountText();
    static void setMyAccountText(const QString &text);
    static QString getMyAccountText2();
    // Set for a customer-service agent, whose agent database is checked too.
    static bool getMyAccountFlag();
    static bool getMyAccountFlag2();
    static bool getMyAccountFlag3();
    static bool getMyAccountFlag4();
    static bool getMyAccountFlag5();
    static bool getMyAccountFlag6();

    // Caches and lists of the global data; every getter hands out a copy.
    static QList<SysUIData> getThemeList();
    static QList<ChatBubbleData> getBubbleList();
    static void addHeadImageJid(const QString &jid);
    static QStringList getHeadImageJids();
    static QMap<QString, FriendData> getSharedMap();
    static QMap<QString, FriendData> getFriends(const QStringList &jids);
    static void setFriendMap(const QMap<QString, FriendData> &friends);
    static QMap<QString, PresenceData> getPresences(const QStringList &jids);
    static PresenceData getPresence(const QString &jid);
    static void setPresenceMap(const QMap<QString, PresenceData> &presences);
    static void clearPresences();
    static QMap<QString, MucData> getMucMap();
    static QMap<QString, MucData> getMucs(const QStringList &roomJids);
    static void updateMucs(const QMap<QString, MucData> &mucs);
    static void clearMucFlags(const QString &roomJid);
    static QMap<QString, CServiceNumData> getServiceMap();
    static QMap<QString, CServiceNumData> getServices(const QStringList &serviceIds);
    static void updateServices(const QMap<QString, CServiceNumData> &services);
    // The signed-in user's own contact record.
    static void setMyData(const LoginUserData &data);
    static LoginUserData getEmoticonData();
    // Whether the user's own profile makes the user an administrator of the
    // enterprise, who may open its back office; false until it arrives.
    static bool canManageEnterprise();
    // Every switch reads as on until the server's list has been stored.
    static void setFeatureList(const QMap<QString, QString> &features);
    static bool isFeatureEnabled(int code);
    static QString getFeatureValue(int code);
    static void setConnected(bool connected);
    static bool isConnected();
    static void setMyStatus(int status);
    static int getMyStatus();
    static int getExtraInt1();
    static int getExtraInt2();
    static int getExtraInt3();
    static QMap<QString, QString> getStringMap();
    static void setStringMap(const QMap<QString, QString> &map);

    // The current skin. The first call on a process without a skin stores
    // the built-in green skin, so from then on a skin is always present.
    static SysUIData getSysUIData();
    // Replaces the whole current skin, but only once a skin exists.
    static void setSysUIData(const SysUIData &skin);
    // The built-in green skin, complete. The one place its values live: the
    // skin loader starts its built-in and pack themes from it as well.
    static SysUIData getDefaultSysUIData();

    // The machine's hardware address, looked up once and kept in the global
    // data; empty without global data or when no interface qualifies.
    static QString getCachedMacAddress();

    // Free bytes of the volume that holds the file's folder; 0 when the path
    // is empty or the volume cannot be read.
    static qint64 getDiskFreeSpace(const QString &filePath);
    // Whether the trimmed item is one of the parts of the trimmed list text
    // split at the separator (parts themselves are not trimmed).
    static bool isInSeparatedList(const QString &list, const QString &separator, const QString &item);
    // A substring test against the shipped avatar names, so "1.jpg" matches.
    static bool isSystemAvatarName(const QString &fileName);
    // Keeps at least 10 pixels of a window of the rectangle's size within the
    // primary screen's available area.
    static void keepPosOnScreen(QPoint &pos, const QRect &rect);
};
