/*
 * Wraps one SQL statement. The constructor borrows a prepared query for the text from
 * CDbStatementCache and binds the values by position, and the run methods execute it. The
 * destructor hands the query back for the next statement of that text on the connection. runBatch
 * builds its BEGIN, COMMIT and ROLLBACK from the same class.
 */
#include "CDbStatement.h"

#include "CDbStatementCache.h"
#include "CLogManger.h"

#include <QSqlError>

namespace {

// Severity passed to the log manager for every failure that logFailure writes.
constexpr int dbStatementErrorLevel = 5;

QString dbStatementDriverText(const QSqlError &error)
{
    return error.text().trimmed();
}

} // namespace

// Member order matters: m_valueCount and m_prepared are set up before m_query, whose cache call
// reads the count and writes the prepared flag.
CDbStatement::CDbStatement(const QSqlDatabase &database, const QString &text, const QVariantList &values)
    : m_connectionName(database.connectionName())
    , m_text(text)
    , m_valueCount(values.size())
    , m_query(CDbStatementCache::take(database, text, m_valueCount, &m_prepared))
{
    // An unprepared query takes no values, and exec then refuses to run it.
    if (!m_prepared)
        return;
    for (int position = 0; position < m_valueCount; ++position)
        m_query.bindValue(position, values.at(position));
}

CDbStatement::~CDbStatement()
{
    // Only a prepared query goes back to the cache, so a text that failed is prepared anew each
    // time.
    if (m_prepared)
        CDbStatementCache::give(m_connectionName, m_text, m_valueCount, m_query);
}

bool CDbStatement::exec()
{
    return m_prepared && m_query.exec();
}

bool CDbStatement::write(const DbFailureData &failure, const QString &key)
{
    if (exec())
        return true;
    logFailure(failure, key, errorText());
    return false;
}

QVariant CDbStatement::value(const QVariant &fallback)
{
    // Only the first column of the first row is read; the rest of the result is ended when the
    // query goes back to the cache.
    if (!exec() || !m_query.next())
        return fallback;
    return m_query.value(0);
}

QList<QSqlRecord> CDbStatement::records()
{
    QList<QSqlRecord> result;
    if (!exec())
        return result;
    while (m_query.next())
        result << m_query.record();
    return result;
}

QString CDbStatement::errorText() const
{
    return dbStatementDriverText(m_query.lastError());
}

QString CDbStatement::escapeLike(const QString &keyword)
{
    // Example: "5%_/" becomes "5/%/_//".
    QString escaped = keyword;
    // The escape character first, or the escapes added next would double.
    escaped.replace(QLatin1Char('/'), QStringLiteral("//"));
    escaped.replace(QLatin1Char('%'), QStringLiteral("/%"));
    escaped.replace(QLatin1Char('_'), QStringLiteral("/_"));
    return escaped;
}

QString CDbStatement::containsPattern(const QString &keyword)
{
    return QLatin1Char('%') + escapeLike(keyword) + QLatin1Char('%');
}

bool CDbStatement::runBatch(const QSqlDatabase &database, const std::function<bool()> &work,
                            const DbFailureData &failure, const QString &key)
{
    // IMMEDIATE: a second writer waits for the lock up front instead of
    // failing half-way through its batch.
    CDbStatement begin(database, QStringLiteral("BEGIN IMMEDIATE"));
    if (!begin.exec()) {
        logFailure(failure, key, begin.errorText());
        return false;
    }
    if (work()) {
        CDbStatement commit(database, QStringLiteral("COMMIT"));
        if (commit.exec())
            return true;
        logFailure(failure, key, commit.errorText());
    }
    // Reached when work or COMMIT failed; the rollback's own result is not checked.
    CDbStatement(database, QStringLiteral("ROLLBACK")).exec();
    return false;
}

void CDbStatement::logFailure(const DbFailureData &failure, const QString &key, const QString &errorText)
{
    CLogManger::instance()->log(dbStatementErrorLevel, CLogManger::sourceText(failure.file, failure.line),
                               QString::fromUtf8(failure.text) + key + QStringLiteral("，数据库错误:") + errorText);
}
