#pragma once

#include "CDbStatement.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// One customer-service table keyed by a single text column. The table and
// column names are the schema's own, fixed by the callers, and always go
// into the statements quoted; values are always bound. Every call works on
// the calling thread's connection.
class CCsKeyedTable
{
public:
    CCsKeyedTable(const QString &table, const QString &keyColumn);

    // An empty key is never stored, so it is never found either.
    bool contains(const QString &key) const;
    // The column of the key's row, or the fallback without one.
    QVariant value(const char *column, const QString &key, const QVariant &fallback = QVariant()) const;
    // The columns of every row meeting the condition (all rows without one),
    // in the order the rows were first stored.
    QList<QSqlRecord> rows(const QStringList &columns, const QString &condition = QString(),
                           const QVariantList &values = QVariantList()) const;

    // "INSERT … ON CONFLICT": the columns start with the key; a stored row
    // gets the replaced columns from the new one and keeps the rest (all of
    // it when none are replaced).
    QString upsertText(const QStringList &columns, const QStringList &replaced) const;
    // Runs that statement and logs a failure under the key; an empty key is
    // refused without a statement.
    bool upsert(const QStringList &columns, const QVariantList &values, const QStringList &replaced,
                const DbFailureData &failure) const;
    // Sets the columns of the key's row; a key without a row changes nothing
    // and is no failure.
    bool update(const QStringList &columns, QVariantList values, const QString &key,
                const DbFailureData &failure) const;
    bool remove(const QString &key, const DbFailureData &failure) const;

    QString tableName() const { return quoted(m_table); }
    QString keyName() const { return quoted(m_key); }
    static QString quoted(const QString &identifier);

private:
    QString selectByKey(const QString &selected) const;

    QString m_table;
    QString m_key;
};
