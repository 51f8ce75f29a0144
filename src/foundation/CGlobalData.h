#pragma once

#include "CServiceNumData.h"
#include "ChatBubbleData.h"
#include "EmoticonItem.h"
#include "FriendData.h"
#include "LoginUserData.h"
#include "MucData.h"
#include "PresenceData.h"
#include "SysUIData.h"

#include <QList>
#include <QMap>
#include <QMutex>
#include <QNetworkRequest>
#include <QReadWriteLock>
#include <QString>
#include <QStringList>

#include <atomic>
#include <functional>

class CHashTables;
class CLogFileWriter;
class CLogThread;
class CModifyConfigFile;
class CMonitorLogger;
class CPassportLoginServer;
class CServerSettings;
class CUserSetting;
class ProxyConfig;
class QFont;
class QNetworkAccessManager;
class QSqlDatabase;
class QTranslator;

// The one process-wide state object: the long-lived service objects, the
// current skin, the caches of contacts, groups and presences, the emoticon
// tables, the database connections and the server's feature switches.
//
// The program and every plug-in work on the same object from their own
// threads, and loader and database threads fill several of its members, so
// each group of members has a lock of its own and every getter hands out a
// copy taken under it. Pointer members are neither owned nor deleted here.
class CGlobalData
{
public:
    using EmoticonGroups = QMap<QString, QList<EmoticonItem>>;
    using ThreadDatabases = QMap<Qt::HANDLE, QSqlDatabase *>;

    CGlobalData();
    ~CGlobalData();
    CGlobalData(const CGlobalData &) = delete;
    CGlobalData &operator=(const CGlobalData &) = delete;

    // The published object; null until start-up (or a plug-in's load) sets it.
    static void setInstance(CGlobalData *data);
    static CGlobalData *instance();

    // Service objects, set once at start-up.
    void setNetworkAccessManager(QNetworkAccessManager *manager) { m_networkManager = manager; }
    QNetworkAccessManager *getNetworkAccessManager() const { return m_networkManager; }
    void setLogFileWriter(CLogFileWriter *writer) { m_logFileWriter = writer; }
    CLogFileWriter *getLogFileWriter() const { return m_logFileWriter; }
    void setLogThread(CLogThread *thread) { m_logThread = thread; }
    CLogThread *getLogThread() const { return m_logThread; }
    void setIconFont(QFont *font) { m_iconFont = font; }
    QFont *getIconFont() const { return m_iconFont; }
    void setMonitorLogger(CMonitorLogger *logger) { m_monitorLogger = logger; }
    CMonitorLogger *getMonitorLogger() const { return m_monitorLogger; }
    void setServerSettings(CServerSettings *settings) { m_serverSettings = settings; }
    CServerSettings *getServerSettings() const { return m_serverSettings; }
    void setPassportLoginServer(CPassportLoginServer *server) { m_passportServer = server; }
    CPassportLoginServer *getPassportLoginServer() const { return m_passportServer; }
    // The signed-in account, published by the account service; null before sign-in.
    void setUserProfile(ProxyConfig *account) { m_account = account; }
    ProxyConfig *getUserProfile() const { return m_account; }
    void setUserSetting(CUserSetting *setting) { m_userSetting = setting; }
    CUserSetting *getUserSetting() const { return m_userSetting; }
    void setHashTables(CHashTables *tables) { m_hashTables = tables; }
    CHashTables *getHashTables() const { return m_hashTables; }
    void setModifyConfigFile(CModifyConfigFile *writer) { m_configWriter = writer; }
    CModifyConfigFile *getModifyConfigFile() const { return m_configWriter; }

    // Forwarded to the server settings; without them a setter does nothing
    // and a getter answers false or 0.
    void setServerFlag(bool value);
    bool getServerFlag() const;
    void setFileTransferMaxSize(qint64 size);
    qint64 getFileTransferMaxSize() const;
    void setMucMaxMembers(qint64 count);
    qint64 getMucMaxMembers() const;
    void setServerFlag2(bool value);
    bool getServerFlag2() const;

    // Skins.
    SysUIData getSysUIData() const;
    void setSysUIData(const SysUIData &skin);
    QList<SysUIData> getThemeList() const;
    void setThemeList(const QList<SysUIData> &themes);
    QList<ChatBubbleData> getBubbleList() const;
    void setBubbleList(const QList<ChatBubbleData> &bubbles);

    // Database connections. Each worker thread registers its own connection;
    // a thread without one falls back to the main connection (maybe null).
    void setLocalDatabase(QSqlDatabase *database) { m_localDatabase = database; }
    QSqlDatabase *getLocalDatabase() const { return m_localDatabase; }
    void setUserInfoDatabase(QSqlDatabase *database) { m_userInfoDatabase = database; }
    QSqlDatabase *getUserInfoDatabase() const { return m_userInfoDatabase; }
    void setAgentDatabase(QSqlDatabase *database) { m_agentDatabase = database; }
    QSqlDatabase *getAgentDatabase() const { return m_agentDatabase; }
    void addThreadDatabase(QSqlDatabase *database);
    QSqlDatabase *getThreadDatabase() const;
    ThreadDatabases getThreadDatabases() const;
    // Drops the first registered connection of that name in thread-id order,
    // closes it and removes it from Qt's connection registry. The connection
    // object itself belongs to whoever registered it.
    void removeDatabaseConnection(const QString &connectionName);
    // Only drops that entry and hands its pointer back (null when no entry
    // carries the name), so an owner can release its own handle before it
    // removes the connection from Qt's registry.
    QSqlDatabase *takeThreadDatabase(const QString &connectionName);
    // Names compare exactly, case-sensitively; a name is kept once.
    void addCreatedTable(const QString &tableName);
    bool isTableCreated(const QString &tableName) const;
    void addCreatedAgentTable(const QString &tableName);
    bool isAgentTableCreated(const QString &tableName) const;

    // Contacts. The id lookups answer one entry per non-empty id: the cached
    // record, or a default one when the id is not cached.
    QMap<QString, FriendData> getFriendMap() const;
    void setFriendMap(const QMap<QString, FriendData> &friends);
    QMap<QString, FriendData> getFriends(const QStringList &jids) const;
    // Ids whose head image was already refreshed in this run.
    void addHeadImageJid(const QString &jid);
    QStringList getHeadImageJids() const;

    // Presences; a user without a cached presence gets a default one that
    // carries the user's id.
    QMap<QString, PresenceData> getPresences(const QStringList &jids) const;
    PresenceData getPresence(const QString &jid) const;
    void setPresenceMap(const QMap<QString, PresenceData> &presences);
    void clearPresences();

    // Groups and service accounts. The update operations merge: named
    // entries are replaced or added, the others stay.
    QMap<QString, MucData> getMucMap() const;
    MucData getMuc(const QString &roomJid) const;
    QMap<QString, MucData> getMucs(const QStringList &roomJids) const;
    void updateMucs(const QMap<QString, MucData> &mucs);
    void clearMucFlags(const QString &roomJid);
    QMap<QString, CServiceNumData> getServiceMap() const;
    QMap<QString, CServiceNumData> getServices(const QStringList &serviceIds) const;
    void updateServices(const QMap<QString, CServiceNumData> &services);

    // The signed-in user's own contact record.
    void setMyData(const LoginUserData &data);
    LoginUserData getMyData() const;

    // Emoticon tables, each replaced as a whole.
    EmoticonGroups getEmoticonGroups() const;
    void setEmoticonGroups(const EmoticonGroups &groups);
    // Changes the groups table in place under its lock. The two emoticon
    // loaders and the GUI thread change it at the same time; a copy read,
    // changed and set back by one of them would drop what another set in
    // between.
    void editEmoticonGroups(const std::function<void(EmoticonGroups &)> &edit);
    // The one group's list replaced, or added, under the lock.
    void setEmoticonGroup(const QString &key, const QList<EmoticonItem> &items);
    QMap<QString, QString> getEmoticonCodeMap() const;
    void setEmoticonCodeMap(const QMap<QString, QString> &codeMap);
    QMap<QString, QString> getEmoticonExplainMap() const;
    void setEmoticonExplainMap(const QMap<QString, QString> &explainMap);
    QMap<int, QString> getEmojiTable() const;
    void setEmojiTable(const QMap<int, QString> &table);
    QMap<QString, int> getEmojiCodeTable() const;
    void setEmojiCodeTable(const QMap<QString, int> &table);

    QList<QTranslator *> getTranslators() const;
    void setTranslators(const QList<QTranslator *> &translators);
    QMap<QString, QString> getStringMap() const;
    void setStringMap(const QMap<QString, QString> &map);

    void setConnected(bool connected) { m_connected = connected; }
    bool isConnected() const { return m_connected; }
    void setMyStatus(int status) { m_myStatus = status; }
    int getMyStatus() const { return m_myStatus; }
    void setExtraInt1(int value) { m_extraInts[0] = value; }
    int getExtraInt1() const { return m_extraInts[0]; }
    void setExtraInt2(int value) { m_extraInts[1] = value; }
    int getExtraInt2() const { return m_extraInts[1]; }
    void setExtraInt3(int value) { m_extraInts[2] = value; }
    int getExtraInt3() const { return m_extraInts[2]; }

    // Kept only when it is the hardware address of one of this machine's
    // network interfaces.
    void setMacAddress(const QString &address);
    QString getMacAddress() const;

    // Server feature switches. Until a list has been stored every switch is
    // on, so a client that never reaches the server keeps all its features.
    void setFeatureList(const QMap<QString, QString> &features);
    bool isFeatureEnabled(int code) const;
    QString getFeatureValue(int code) const;

    // The staged upgrade offered by the upgrade check; empty (never null)
    // texts while none is offered.
    QString getGrayVersion() const { return grayText(GrayVersion); }
    void setGrayVersion(const QString &text) { setGrayText(GrayVersion, text); }
    QString getGrayDownloadUrl() const { return grayText(GrayDownloadUrl); }
    void setGrayDownloadUrl(const QString &text) { setGrayText(GrayDownloadUrl, text); }
    QString getGrayImName() const { return grayText(GrayImName); }
    void setGrayImName(const QString &text) { setGrayText(GrayImName, text); }
    QString getGrayChangeLog() const { return grayText(GrayChangeLog); }
    void setGrayChangeLog(const QString &text) { setGrayText(GrayChangeLog, text); }
    QString getGrayUrl() const { return grayText(GrayUrl); }
    void setGrayUrl(const QString &text) { setGrayText(GrayUrl, text); }

    // A copy of the request that carries the session's "imAuthId" cookie and
    // no authorisation header; only the URL and the raw headers are kept.
    QNetworkRequest addAuthCookie(const QNetworkRequest &request) const;

private:
    enum GrayTextKind { GrayDownloadUrl, GrayImName, GrayVersion, GrayChangeLog, GrayUrl, GrayTextCount };

    QString grayText(GrayTextKind kind) const;
    void setGrayText(GrayTextKind kind, const QString &text);

    std::atomic<QNetworkAccessManager *> m_networkManager{nullptr};
    std::atomic<CLogFileWriter *> m_logFileWriter{nullptr};
    std::atomic<CLogThread *> m_logThread{nullptr};
    std::atomic<QFont *> m_iconFont{nullptr};
    std::atomic<CMonitorLogger *> m_monitorLogger{nullptr};
    std::atomic<CServerSettings *> m_serverSettings{nullptr};
    std::atomic<CPassportLoginServer *> m_passportServer{nullptr};
    std::atomic<ProxyConfig *> m_account{nullptr};
    std::atomic<CUserSetting *> m_userSetting{nullptr};
    std::atomic<CHashTables *> m_hashTables{nullptr};
    std::atomic<CModifyConfigFile *> m_configWriter{nullptr};

    mutable QReadWriteLock m_skinLock;
    SysUIData m_sysUIData;
    QList<SysUIData> m_themeList;
    QList<ChatBubbleData> m_bubbleList;

    std::atomic<QSqlDatabase *> m_localDatabase{nullptr};
    std::atomic<QSqlDatabase *> m_userInfoDatabase{nullptr};
    std::atomic<QSqlDatabase *> m_agentDatabase{nullptr};
    mutable QReadWriteLock m_databaseLock;
    ThreadDatabases m_threadDatabases;
    QStringList m_createdTables;
    QStringList m_createdAgentTables;

    mutable QReadWriteLock m_contactLock;
    QMap<QString, FriendData> m_friendMap;
    QStringList m_headImageJids;
    QMap<QString, MucData> m_mucMap;
    QMap<QString, CServiceNumData> m_serviceMap;
    LoginUserData m_myData;

    mutable QMutex m_presenceMutex;
    QMap<QString, PresenceData> m_presenceMap;

    mutable QReadWriteLock m_emoticonLock;
    EmoticonGroups m_emoticonGroups;
    QMap<QString, QString> m_emoticonCodeMap;
    QMap<QString, QString> m_emoticonExplainMap;
    QMap<int, QString> m_emojiTable;
    QMap<QString, int> m_emojiCodeTable;

    mutable QReadWriteLock m_stateLock;
    QList<QTranslator *> m_translators;
    QMap<QString, QString> m_stringMap;
    QString m_macAddress;
    QMap<QString, QString> m_featureList;
    bool m_featureListStored = false;
    QString m_grayTexts[GrayTextCount];

    std::atomic<bool> m_connected{false};
    std::atomic<int> m_myStatus{0};
    std::atomic<int> m_extraInts[3] = {{0}, {0}, {0}};
};
