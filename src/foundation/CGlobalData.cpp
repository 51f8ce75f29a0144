/*
 * Holds client state shared across the process, reached through one published instance:
 * server-setting pass-throughs, skin lists, per-thread database handles, created-table records,
 * contact, room and service caches, presence, emoticon tables, translators, feature switches and a
 * few strings. Each group of fields has its own QReadWriteLock, and presence has a mutex. Most
 * accessors copy a whole value out or replace it whole, so callers work on snapshots rather than
 * live members. Batch lookups take such a snapshot and fill missing ids with default records.
 * instance() returns null until setInstance runs, and the settings and passport accessors are
 * null-checked here.
 */
#include "CGlobalData.h"

#include "CPassportLoginServer.h"
#include "CServerSettings.h"

#include <QNetworkCookie>
#include <QNetworkInterface>
#include <QSqlDatabase>
#include <QThread>

#include <algorithm>
#include <iterator>

namespace {

// Atomic so instance() can be read from any thread without taking a lock.
std::atomic<CGlobalData *> publishedInstance{nullptr};

// The copy is made while the read lock is held, so the caller gets a consistent snapshot even if a
// writer runs right after the lock is released.
template <typename T>
T readUnder(QReadWriteLock &lock, const T &member)
{
    QReadLocker locker(&lock);
    return member;
}

// Replaces the member whole under the write lock. Readers see either the old value or the new one,
// never a mix.
template <typename T>
void writeUnder(QReadWriteLock &lock, T &member, const T &value)
{
    QWriteLocker locker(&lock);
    member = value;
}

// One entry per non-empty id: the cached record, or what makeDefault gives.
template <typename Record, typename MakeDefault>
QMap<QString, Record> lookUp(const QMap<QString, Record> &cache, const QStringList &ids,
                             MakeDefault makeDefault)
{
    QMap<QString, Record> found;
    for (const QString &id : ids) {
        if (!id.isEmpty())
            found.insert(id, cache.contains(id) ? cache.value(id) : makeDefault(id));
    }
    return found;
}

// Fallback for lookUp: an unknown id yields a default-constructed record and is not inserted into
// the cache.
template <typename Record>
Record defaultRecord(const QString &)
{
    return Record();
}

// Unlike defaultRecord, the placeholder keeps the jid in userId, so a caller can still tell which
// contact it stands for.
PresenceData defaultPresence(const QString &jid)
{
    PresenceData presence;
    presence.userId = jid;
    return presence;
}

// Adds or replaces the entries from update and keeps cached entries the update does not mention.
// Entries with empty keys are dropped.
template <typename Record>
void mergeInto(QMap<QString, Record> &cache, const QMap<QString, Record> &update)
{
    for (auto it = update.cbegin(); it != update.cend(); ++it) {
        if (!it.key().isEmpty())
            cache.insert(it.key(), it.value());
    }
}

// Check and append happen under one write lock, so two threads adding the same name cannot both
// append it. The comparison is case-sensitive, so "users" and "Users" are kept as two entries.
void appendOnce(QReadWriteLock &lock, QStringList &list, const QString &name)
{
    QWriteLocker locker(&lock);
    if (!list.contains(name, Qt::CaseSensitive))
        list.append(name);
}

bool containsUnder(QReadWriteLock &lock, const QStringList &list, const QString &name)
{
    QReadLocker locker(&lock);
    return list.contains(name, Qt::CaseSensitive);
}

// A feature that is on or off, depending only on whether its name appears as a key in the server's
// feature list.
struct FeatureSwitch
{
    int code;
    const char *name;
};

// Codes 1 and 3 are absent on purpose: they carry values, not switches.
const FeatureSwitch featureSwitches[] = {
    {0, "WEIBO_TOPIC"}, {2, "MUC_FILE_SHARE"}, {4, "PAN"},      {5, "ISERV"},
    {6, "IAPP"},        {7, "VOIP"},           {8, "VNC"},      {9, "IAPPBOX"},
    {10, "TOPIC"},      {11, "VIDEO"},         {12, "BIU_MSG"}, {13, "BBS"},
    {14, "SEND_BLESSINGS"}, {15, "FACE_ID"},
};

// A feature carrying a value, read from the feature list under key, with defaultValue used when
// the key is absent.
struct FeatureValue
{
    int code;
    const char *key;
    const char *defaultValue;
};

const FeatureValue featureValues[] = {
    {1, "MUC_FILE_SIZE", "2"},
    {3, "PAN_SIZE", "20"},
};

// Linear scan returning a pointer into the static table, which lives for the whole program;
// nullptr means the code is not in that table.
template <typename Entry, size_t Count>
const Entry *findByCode(const Entry (&table)[Count], int code)
{
    const auto it = std::find_if(std::begin(table), std::end(table),
                                 [code](const Entry &entry) { return entry.code == code; });
    return it == std::end(table) ? nullptr : it;
}

} // namespace

CGlobalData::CGlobalData() = default;

// Clears the published pointer only if it still points at this object, so destroying an instance
// that was never published leaves another published instance untouched.
CGlobalData::~CGlobalData()
{
    // A destroyed object must not stay reachable through the published pointer.
    CGlobalData *self = this;
    publishedInstance.compare_exchange_strong(self, nullptr);
}

// Publishing is a plain atomic store with no ownership: the caller keeps the object alive and must
// republish or destroy it.
void CGlobalData::setInstance(CGlobalData *data)
{
    publishedInstance = data;
}

CGlobalData *CGlobalData::instance()
{
    return publishedInstance;
}

// These setters do nothing when no settings holder is available. The getters then read false for
// flags and 0 for sizes and counts.
void CGlobalData::setServerFlag(bool value)
{
    if (CServerSettings *settings = getServerSettings())
        settings->setFirstFlag(value);
}

bool CGlobalData::getServerFlag() const
{
    CServerSettings *settings = getServerSettings();
    return settings && settings->getFirstFlag();
}

void CGlobalData::setFileTransferMaxSize(qint64 size)
{
    if (CServerSettings *settings = getServerSettings())
        settings->setFileTransferMaxSize(size);
}

qint64 CGlobalData::getFileTransferMaxSize() const
{
    CServerSettings *settings = getServerSettings();
    return settings ? settings->getFileTransferMaxSize() : 0;
}

void CGlobalData::setMucMaxMembers(qint64 count)
{
    if (CServerSettings *settings = getServerSettings())
        settings->setMucMaxMembers(count);
}

qint64 CGlobalData::getMucMaxMembers() const
{
    CServerSettings *settings = getServerSettings();
    return settings ? settings->getMucMaxMembers() : 0;
}

void CGlobalData::setServerFlag2(bool value)
{
    if (CServerSettings *settings = getServerSettings())
        settings->setSecondFlag(value);
}

bool CGlobalData::getServerFlag2() const
{
    CServerSettings *settings = getServerSettings();
    return settings && settings->getSecondFlag();
}

SysUIData CGlobalData::getSysUIData() const
{
    return readUnder(m_skinLock, m_sysUIData);
}

void CGlobalData::setSysUIData(const SysUIData &skin)
{
    writeUnder(m_skinLock, m_sysUIData, skin);
}

QList<SysUIData> CGlobalData::getThemeList() const
{
    return readUnder(m_skinLock, m_themeList);
}

void CGlobalData::setThemeList(const QList<SysUIData> &themes)
{
    writeUnder(m_skinLock, m_themeList, themes);
}

QList<ChatBubbleData> CGlobalData::getBubbleList() const
{
    return readUnder(m_skinLock, m_bubbleList);
}

void CGlobalData::setBubbleList(const QList<ChatBubbleData> &bubbles)
{
    writeUnder(m_skinLock, m_bubbleList, bubbles);
}

// Keyed by the calling thread's id, so a second call from the same thread replaces that thread's
// earlier handle.
void CGlobalData::addThreadDatabase(QSqlDatabase *database)
{
    QWriteLocker locker(&m_databaseLock);
    m_threadDatabases.insert(QThread::currentThreadId(), database);
}

// The inner scope releases the read lock before the fallback call, so getLocalDatabase runs
// without m_databaseLock held.
QSqlDatabase *CGlobalData::getThreadDatabase() const
{
    {
        QReadLocker locker(&m_databaseLock);
        const auto it = m_threadDatabases.constFind(QThread::currentThreadId());
        if (it != m_threadDatabases.cend())
            return it.value();
    }
    return getLocalDatabase();
}

CGlobalData::ThreadDatabases CGlobalData::getThreadDatabases() const
{
    return readUnder(m_databaseLock, m_threadDatabases);
}

// The entry is taken out under the lock, but closing and removing the connection happen after the
// lock is released. An unregistered name returns early, so QSqlDatabase::removeDatabase is only
// called for registered connections.
void CGlobalData::removeDatabaseConnection(const QString &connectionName)
{
    QSqlDatabase *connection = takeThreadDatabase(connectionName);
    if (!connection)
        return;
    if (connection->isOpen())
        connection->close();
    QSqlDatabase::removeDatabase(connectionName);
}

// Removes only the first handle whose connection name matches, and skips null handles.
QSqlDatabase *CGlobalData::takeThreadDatabase(const QString &connectionName)
{
    QWriteLocker locker(&m_databaseLock);
    for (auto it = m_threadDatabases.begin(); it != m_threadDatabases.end(); ++it) {
        if (it.value() && it.value()->connectionName() == connectionName) {
            QSqlDatabase *connection = it.value();
            m_threadDatabases.erase(it);
            return connection;
        }
    }
    return nullptr;
}

void CGlobalData::addCreatedTable(const QString &tableName)
{
    appendOnce(m_databaseLock, m_createdTables, tableName);
}

bool CGlobalData::isTableCreated(const QString &tableName) const
{
    return containsUnder(m_databaseLock, m_createdTables, tableName);
}

void CGlobalData::addCreatedAgentTable(const QString &tableName)
{
    appendOnce(m_databaseLock, m_createdAgentTables, tableName);
}

bool CGlobalData::isAgentTableCreated(const QString &tableName) const
{
    return containsUnder(m_databaseLock, m_createdAgentTables, tableName);
}

QMap<QString, FriendData> CGlobalData::getFriendMap() const
{
    return readUnder(m_contactLock, m_friendMap);
}

void CGlobalData::setFriendMap(const QMap<QString, FriendData> &friends)
{
    writeUnder(m_contactLock, m_friendMap, friends);
}

// The whole friend map is copied first, then searched without the lock. For ids {"a", "", "b"}
// with only "a" cached, the result has two entries: a's cached record and a default record for
// "b". Duplicate ids collapse into one entry.
QMap<QString, FriendData> CGlobalData::getFriends(const QStringList &jids) const
{
    return lookUp(getFriendMap(), jids, defaultRecord<FriendData>);
}

// No duplicate check here: appending the same jid twice keeps both copies.
void CGlobalData::addHeadImageJid(const QString &jid)
{
    QWriteLocker locker(&m_contactLock);
    m_headImageJids.append(jid);
}

QStringList CGlobalData::getHeadImageJids() const
{
    return readUnder(m_contactLock, m_headImageJids);
}

QMap<QString, PresenceData> CGlobalData::getPresences(const QStringList &jids) const
{
    QMutexLocker locker(&m_presenceMutex);
    return lookUp(m_presenceMap, jids, defaultPresence);
}

// Unknown jids get a placeholder carrying the jid rather than an empty record; nothing is stored
// for them.
PresenceData CGlobalData::getPresence(const QString &jid) const
{
    QMutexLocker locker(&m_presenceMutex);
    return m_presenceMap.contains(jid) ? m_presenceMap.value(jid) : defaultPresence(jid);
}

void CGlobalData::setPresenceMap(const QMap<QString, PresenceData> &presences)
{
    QMutexLocker locker(&m_presenceMutex);
    m_presenceMap = presences;
}

void CGlobalData::clearPresences()
{
    QMutexLocker locker(&m_presenceMutex);
    m_presenceMap.clear();
}

QMap<QString, MucData> CGlobalData::getMucMap() const
{
    return readUnder(m_contactLock, m_mucMap);
}

// QMap::value yields a default-constructed MucData for an unknown room.
MucData CGlobalData::getMuc(const QString &roomJid) const
{
    QReadLocker locker(&m_contactLock);
    return m_mucMap.value(roomJid);
}

QMap<QString, MucData> CGlobalData::getMucs(const QStringList &roomJids) const
{
    return lookUp(getMucMap(), roomJids, defaultRecord<MucData>);
}

void CGlobalData::updateMucs(const QMap<QString, MucData> &mucs)
{
    QWriteLocker locker(&m_contactLock);
    mergeInto(m_mucMap, mucs);
}

// For an unknown room this returns without inserting an entry, so clearing flags cannot create a
// room record.
void CGlobalData::clearMucFlags(const QString &roomJid)
{
    QWriteLocker locker(&m_contactLock);
    const auto it = m_mucMap.find(roomJid);
    if (it == m_mucMap.end())
        return;
    it->ownerFlag = false;
    it->noticeFlag2 = false;
}

QMap<QString, CServiceNumData> CGlobalData::getServiceMap() const
{
    return readUnder(m_contactLock, m_serviceMap);
}

QMap<QString, CServiceNumData> CGlobalData::getServices(const QStringList &serviceIds) const
{
    return lookUp(getServiceMap(), serviceIds, defaultRecord<CServiceNumData>);
}

void CGlobalData::updateServices(const QMap<QString, CServiceNumData> &services)
{
    QWriteLocker locker(&m_contactLock);
    mergeInto(m_serviceMap, services);
}

void CGlobalData::setMyData(const LoginUserData &data)
{
    writeUnder(m_contactLock, m_myData, data);
}

LoginUserData CGlobalData::getMyData() const
{
    return readUnder(m_contactLock, m_myData);
}

CGlobalData::EmoticonGroups CGlobalData::getEmoticonGroups() const
{
    return readUnder(m_emoticonLock, m_emoticonGroups);
}

void CGlobalData::setEmoticonGroups(const EmoticonGroups &groups)
{
    writeUnder(m_emoticonLock, m_emoticonGroups, groups);
}

// The callback runs while the write lock is held and edits the member in place. Calling emoticon
// getters from inside it would try to take m_emoticonLock again.
void CGlobalData::editEmoticonGroups(const std::function<void(EmoticonGroups &)> &edit)
{
    QWriteLocker locker(&m_emoticonLock);
    edit(m_emoticonGroups);
}

// Replaces the item list for one key and keeps every other group.
void CGlobalData::setEmoticonGroup(const QString &key, const QList<EmoticonItem> &items)
{
    editEmoticonGroups([&](EmoticonGroups &groups) { groups.insert(key, items); });
}

QMap<QString, QString> CGlobalData::getEmoticonCodeMap() const
{
    return readUnder(m_emoticonLock, m_emoticonCodeMap);
}

void CGlobalData::setEmoticonCodeMap(const QMap<QString, QString> &codeMap)
{
    writeUnder(m_emoticonLock, m_emoticonCodeMap, codeMap);
}

QMap<QString, QString> CGlobalData::getEmoticonExplainMap() const
{
    return readUnder(m_emoticonLock, m_emoticonExplainMap);
}

void CGlobalData::setEmoticonExplainMap(const QMap<QString, QString> &explainMap)
{
    writeUnder(m_emoticonLock, m_emoticonExplainMap, explainMap);
}

QMap<int, QString> CGlobalData::getEmojiTable() const
{
    return readUnder(m_emoticonLock, m_emojiTable);
}

void CGlobalData::setEmojiTable(const QMap<int, QString> &table)
{
    writeUnder(m_emoticonLock, m_emojiTable, table);
}

QMap<QString, int> CGlobalData::getEmojiCodeTable() const
{
    return readUnder(m_emoticonLock, m_emojiCodeTable);
}

void CGlobalData::setEmojiCodeTable(const QMap<QString, int> &table)
{
    writeUnder(m_emoticonLock, m_emojiCodeTable, table);
}

QList<QTranslator *> CGlobalData::getTranslators() const
{
    return readUnder(m_stateLock, m_translators);
}

void CGlobalData::setTranslators(const QList<QTranslator *> &translators)
{
    writeUnder(m_stateLock, m_translators, translators);
}

QMap<QString, QString> CGlobalData::getStringMap() const
{
    return readUnder(m_stateLock, m_stringMap);
}

void CGlobalData::setStringMap(const QMap<QString, QString> &map)
{
    writeUnder(m_stateLock, m_stringMap, map);
}

// An empty address is ignored, and so is one that matches no local interface, so the previously
// stored address stays.
void CGlobalData::setMacAddress(const QString &address)
{
    if (address.isEmpty())
        return;
    // Exact string comparison, so the address must be spelled the way
    // QNetworkInterface::hardwareAddress spells it. Interfaces with no hardware address never
    // match.
    const QList<QNetworkInterface> interfaces = QNetworkInterface::allInterfaces();
    const bool isLocal = std::any_of(interfaces.cbegin(), interfaces.cend(),
                                     [&address](const QNetworkInterface &networkInterface) {
                                         const QString hardware = networkInterface.hardwareAddress();
                                         return !hardware.isEmpty() && hardware == address;
                                     });
    if (isLocal)
        writeUnder(m_stateLock, m_macAddress, address);
}

QString CGlobalData::getMacAddress() const
{
    return readUnder(m_stateLock, m_macAddress);
}

// Marks the list as received, even when the map is empty. From then on, switches depend on the
// map's keys.
void CGlobalData::setFeatureList(const QMap<QString, QString> &features)
{
    QWriteLocker locker(&m_stateLock);
    m_featureList = features;
    m_featureListStored = true;
}

// Before any list arrives, every code reads as enabled. Afterwards only the key matters, never its
// value: with the list {"VOIP": "0"}, code 7 is on, code 8 is off, and code 1 is off because it
// has no switch entry.
bool CGlobalData::isFeatureEnabled(int code) const
{
    QReadLocker locker(&m_stateLock);
    if (!m_featureListStored)
        return true;
    // A code without a name is no switch: an empty key the server may send
    // must not turn it on.
    const FeatureSwitch *feature = findByCode(featureSwitches, code);
    return feature && m_featureList.contains(QLatin1String(feature->name));
}

// Independent of m_featureListStored: before any list arrives, code 3 still yields "20" from the
// table. A code missing from the value table yields a null QString.
QString CGlobalData::getFeatureValue(int code) const
{
    const FeatureValue *feature = findByCode(featureValues, code);
    if (!feature)
        return QString();
    // The lock is taken only after the table lookup, since the table is constant and needs no
    // guarding.
    QReadLocker locker(&m_stateLock);
    return m_featureList.value(QLatin1String(feature->key), QLatin1String(feature->defaultValue));
}

// A null stored text is turned into an empty, non-null string, so callers never receive a null
// QString from here.
QString CGlobalData::grayText(GrayTextKind kind) const
{
    const QString text = readUnder(m_stateLock, m_grayTexts[kind]);
    return text.isNull() ? QLatin1String("") : text;
}

void CGlobalData::setGrayText(GrayTextKind kind, const QString &text)
{
    writeUnder(m_stateLock, m_grayTexts[kind], text);
}

// Builds a fresh request: only the URL and the raw headers other than the authorisation header are
// carried over from the original.
QNetworkRequest CGlobalData::addAuthCookie(const QNetworkRequest &request) const
{
    QNetworkRequest decorated;
    const QList<QByteArray> headerNames = request.rawHeaderList();
    for (const QByteArray &name : headerNames) {
        // Header names are case-insensitive in HTTP, so no spelling of the
        // authorisation header may slip through.
        if (name.compare("Authorization", Qt::CaseInsensitive) != 0)
            decorated.setRawHeader(name, request.rawHeader(name));
    }
    // Without a passport holder there is no session yet: the cookie goes out
    // empty, as it does before the server has set it.
    const CPassportLoginServer *passport = getPassportLoginServer();
    const QString authId = passport ? passport->getImAuthId() : QString();
    const QList<QNetworkCookie> cookies{QNetworkCookie(QByteArrayLiteral("imAuthId"), authId.toLatin1())};
    // Setting the cookie header replaces any Cookie header copied from the original, so imAuthId
    // is the only cookie sent.
    decorated.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
    decorated.setUrl(request.url());
    return decorated;
}
