#include "CDbStatementCache.h"

#include <QHash>
#include <QMutex>
#include <QSqlResult>

#include <optional>

namespace {

// Enough for every text of the library's families; texts beyond it (names
// built from data, say) are prepared each time rather than kept without end.
constexpr int dbStatementCacheLimit = 256;

struct DbStatementCacheEntryData
{
    QSqlQuery query;
    int valueCount = 0;
};

// What one connection keeps, and the driver it was kept for: a connection
// closed and opened again under the same name has a driver of its own, and
// a statement of the old one that comes back late is not kept.
struct DbStatementCachePool
{
    const QSqlDriver *driver = nullptr;
    QHash<QString, DbStatementCacheEntryData> entries;
};

struct DbStatementCacheState
{
    QMutex mutex;
    QHash<QString, DbStatementCachePool> pools;
};

// Never destroyed: statements must not outlive their drivers at exit.
DbStatementCacheState &dbStatementCacheState()
{
    static auto *state = new DbStatementCacheState;
    return *state;
}

// Closing a connection finalises its statements in the driver; one kept
// across a close and an opening of the same connection object has no
// statement left to run.
bool dbStatementCacheIsLive(const QSqlQuery &query)
{
    const QVariant handle = query.result() ? query.result()->handle() : QVariant();
    return handle.isValid() && *static_cast<void *const *>(handle.constData()) != nullptr;
}

} // namespace

void CDbStatementCache::enable(const QSqlDatabase &database)
{
    DbStatementCacheState &state = dbStatementCacheState();
    QMutexLocker locker(&state.mutex);
    state.pools.insert(database.connectionName(), DbStatementCachePool{database.driver(), {}});
}

void CDbStatementCache::forget(const QString &connectionName)
{
    DbStatementCachePool dropped;
    {
        DbStatementCacheState &state = dbStatementCacheState();
        QMutexLocker locker(&state.mutex);
        dropped = state.pools.take(connectionName);
    }
    // The statements are finalised here, outside the lock.
}

QSqlQuery CDbStatementCache::take(const QSqlDatabase &database, const QString &text, int valueCount, bool *prepared)
{
    // Not a default-made QSqlQuery for "nothing kept": that one would
    // look up and bind to the default connection.
    std::optional<DbStatementCacheEntryData> kept;
    {
        DbStatementCacheState &state = dbStatementCacheState();
        QMutexLocker locker(&state.mutex);
        const auto pool = state.pools.find(database.connectionName());
        if (pool != state.pools.end()) {
            const auto entry = pool->entries.find(text);
            if (entry != pool->entries.end()) {
                kept = std::move(*entry);
                pool->entries.erase(entry);
            }
        }
    }
    // A statement last run with other values could keep a stale one in a
    // place the caller leaves unbound.
    if (kept && kept->valueCount == valueCount && dbStatementCacheIsLive(kept->query)) {
        *prepared = true;
        return kept->query;
    }
    QSqlQuery query(database);
    query.setForwardOnly(true);
    *prepared = query.prepare(text);
    return query;
}

void CDbStatementCache::give(const QString &connectionName, const QString &text, int valueCount, QSqlQuery &query)
{
    // Ends a read left half-way, which would otherwise hold its lock on the
    // file while the statement waits here.
    query.finish();
    DbStatementCacheState &state = dbStatementCacheState();
    QMutexLocker locker(&state.mutex);
    auto pool = state.pools.find(connectionName);
    if (pool == state.pools.end() || pool->driver != query.driver() || pool->entries.contains(text) ||
        pool->entries.size() >= dbStatementCacheLimit)
        return;
    pool->entries.insert(text, {query, valueCount});
}
