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

} // namespace

CCsKeyedTable::CCsKeyedTable(const QString &table, const QString &keyColumn)
    : m_table(table)
    , m_key(keyColumn)
{
}

QString CCsKeyedTable::quoted(const QString &identifier)
{
    QString inner = identifier;
    inner.replace(QLatin1Char('"'), QStringLiteral("\"\""));
    return QLatin1Char('"') + inner + QLatin1Char('"');
}

bool CCsKeyedTable::contains(const QString &key) const
{
    if (key.isEmpty())
        return false;
    return CDbStatement(DB::getDataBase(), selectByKey(QStringLiteral("1")), {key}).value(false).toBool();
}

QVariant CCsKeyedTable::value(const char *column, const QString &key, const QVariant &fallback) const
{
    return CDbStatement(DB::getDataBase(), selectByKey(quoted(QString::fromLatin1(column))), {key}).value(fallback);
}

QString CCsKeyedTable::selectByKey(const QString &selected) const
{
    return QStringLiteral("SELECT %1 FROM %2 WHERE %3 = ? LIMIT 1").arg(selected, tableName(), keyName());
}

QList<QSqlRecord> CCsKeyedTable::rows(const QStringList &columns, const QString &condition,
                                      const QVariantList &values) const
{
    QString text = QStringLiteral("SELECT %1 FROM %2").arg(csKeyedTableQuotedAll(columns).join(QStringLiteral(", ")),
                                                         tableName());
    if (!condition.isEmpty())
        text += QStringLiteral(" WHERE ") + condition;
    // An upsert keeps a row's rowid, so this is the order of first saves.
    text += QStringLiteral(" ORDER BY rowid");
    return CDbStatement(DB::getDataBase(), text, values).records();
}

QString CCsKeyedTable::upsertText(const QStringList &columns, const QStringList &replaced) const
{
    const QStringList names = csKeyedTableQuotedAll(columns);
    QStringList marks;
    for (int i = 0; i < names.size(); ++i)
        marks << QStringLiteral("?");
    QString text = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3) ON CONFLICT(%4) DO ")
                       .arg(tableName(), names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")), keyName());
    if (replaced.isEmpty())
        return text + QStringLiteral("NOTHING");
    QStringList assignments;
    for (const QString &name : csKeyedTableQuotedAll(replaced))
        assignments << name + QStringLiteral(" = excluded.") + name;
    return text + QStringLiteral("UPDATE SET ") + assignments.join(QStringLiteral(", "));
}

bool CCsKeyedTable::upsert(const QStringList &columns, const QVariantList &values, const QStringList &replaced,
                           const DbFailureData &failure) const
{
    const QString key = values.value(0).toString();
    if (key.isEmpty())
        return false;
    return CDbStatement(DB::getDataBase(), upsertText(columns, replaced), values).write(failure, key);
}

bool CCsKeyedTable::update(const QStringList &columns, QVariantList values, const QString &key,
                           const DbFailureData &failure) const
{
    QStringList assignments;
    for (const QString &name : csKeyedTableQuotedAll(columns))
        assignments << name + QStringLiteral(" = ?");
    values << key;
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("UPDATE %1 SET %2 WHERE %3 = ?")
                            .arg(tableName(), assignments.join(QStringLiteral(", ")), keyName()),
                        values)
        .write(failure, key);
}

bool CCsKeyedTable::remove(const QString &key, const DbFailureData &failure) const
{
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("DELETE FROM %1 WHERE %2 = ?").arg(tableName(), keyName()), {key})
        .write(failure, key);
}
