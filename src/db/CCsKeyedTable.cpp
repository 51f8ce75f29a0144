/*
 * Builds the SQL text for one keyed table from quoted names and runs it through CDbStatement on
 * the thread's connection. The constructor prepares the lookup, row, save, update and remove texts
 * once; value and rows build theirs per call, as their column or condition varies. Bound values
 * follow column order with the key first, except in update, which moves the key last to match its
 * WHERE.
 */
#include "CCsKeyedTable.h"

#include "DBConnection.h"

namespace {

QStringList csKeyedTableQuotedAll(const QStringList &identifiers)
{
    QStringList result;
    for (const QString &identifier : identifiers)
        result << CCsKeyedTable::quoted(identifier);
    return result;
}

// "a = ?, b = ?" or "a = excluded.a, b = excluded.b".
QString csKeyedTableAssignments(const QStringList &columns, bool fromExcluded)
{
    QStringList assignments;
    for (const QString &name : csKeyedTableQuotedAll(columns))
        assignments << name + (fromExcluded ? QStringLiteral(" = excluded.") + name : QStringLiteral(" = ?"));
    return assignments.join(QStringLiteral(", "));
}

} // namespace

CCsKeyedTable::CCsKeyedTable(const QString &table, const QStringList &columns, bool replaceOnConflict)
    : m_table(quoted(table))
    , m_key(quoted(columns.value(0)))
    , m_allColumns(csKeyedTableQuotedAll(columns).join(QStringLiteral(", ")))
{
    const QString byKey = m_key + QStringLiteral(" = ?");
    m_containsText = selectText(QStringLiteral("1"), byKey) + QStringLiteral(" LIMIT 1");
    m_rowText = selectText(m_allColumns, byKey) + QStringLiteral(" LIMIT 1");
    // Without replaceOnConflict the replaced list is empty, which saveText turns into DO NOTHING.
    m_saveText = saveText(columns, replaceOnConflict ? columns.mid(1) : QStringList());
    // The key column is left out of the assignments, so an update never changes a row's key.
    m_updateText = QStringLiteral("UPDATE %1 SET %2 WHERE %3")
                       .arg(m_table, csKeyedTableAssignments(columns.mid(1), false), byKey);
    m_removeText = QStringLiteral("DELETE FROM %1 WHERE %2").arg(m_table, byKey);
}

QString CCsKeyedTable::quoted(const QString &identifier)
{
    QString inner = identifier;
    // Doubling an embedded quote keeps it inside the identifier: a"b becomes "a""b".
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

QString CCsKeyedTable::selectText(const QString &selected, const QString &condition) const
{
    QString text = QStringLiteral("SELECT %1 FROM %2").arg(selected, m_table);
    if (!condition.isEmpty())
        text += QStringLiteral(" WHERE ") + condition;
    return text;
}

bool CCsKeyedTable::contains(const QString &key) const
{
    if (key.isEmpty())
        return false;
    // SELECT 1 … LIMIT 1 yields 1 for a stored key; the false fallback covers no row.
    return CDbStatement(DB::getDataBase(), m_containsText, {key}).value(false).toBool();
}

QVariant CCsKeyedTable::value(const QString &column, const QString &key, const QVariant &fallback) const
{
    // The condition carries its own LIMIT, since selectText appends the WHERE text exactly as
    // given.
    return CDbStatement(DB::getDataBase(), selectText(quoted(column), m_key + QStringLiteral(" = ? LIMIT 1")), {key})
        .value(fallback);
}

QSqlRecord CCsKeyedTable::row(const QString &key) const
{
    // value(0) of an empty list is a default, empty QSqlRecord.
    return CDbStatement(DB::getDataBase(), m_rowText, {key}).records().value(0);
}

QList<QSqlRecord> CCsKeyedTable::rows(const QString &condition, const QVariantList &values) const
{
    // A save keeps a stored row's rowid, so this is the order of first saves.
    return CDbStatement(DB::getDataBase(), selectText(m_allColumns, condition) + QStringLiteral(" ORDER BY rowid"),
                        values)
        .records();
}

QString CCsKeyedTable::saveText(const QStringList &columns, const QStringList &replaced) const
{
    QStringList marks;
    for (int i = 0; i < columns.size(); ++i)
        marks << QStringLiteral("?");
    const QString text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(%4) DO ")
                             .arg(m_table, csKeyedTableQuotedAll(columns).join(QStringLiteral(", ")),
                                  marks.join(QStringLiteral(", ")), m_key);
    if (replaced.isEmpty())
        return text + QStringLiteral("NOTHING");
    return text + QStringLiteral("UPDATE SET ") + csKeyedTableAssignments(replaced, true);
}

bool CCsKeyedTable::save(const QVariantList &values, const DbFailureData &failure) const
{
    // A missing first value reads as an empty key and is refused the same way.
    const QString key = values.value(0).toString();
    if (key.isEmpty())
        return false;
    return CDbStatement(DB::getDataBase(), m_saveText, values).write(failure, key);
}

bool CCsKeyedTable::update(const QVariantList &values, const DbFailureData &failure) const
{
    const QString key = values.value(0).toString();
    // Example: values (k, n, c) bind as (n, c, k), matching SET n = ?, c = ? WHERE key = ?.
    return CDbStatement(DB::getDataBase(), m_updateText, values.mid(1) + QVariantList{key}).write(failure, key);
}

bool CCsKeyedTable::remove(const QString &key, const DbFailureData &failure) const
{
    // The key is both bound and passed to write, which logs a failure under it.
    return CDbStatement(DB::getDataBase(), m_removeText, {key}).write(failure, key);
}
