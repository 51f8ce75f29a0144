#pragma once

#include "CDbStatement.h"

#include <QList>
#include <QSqlRecord>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVariantList>

// One customer-service table keyed by a single text column, the first of
// the columns it is given. The table and column names are the schema's own,
// fixed by the callers, and always go into the statements quoted; values
// are always bound. The statements of the single-row operations are built
// once, with the table. Every call works on the calling thread's connection.
class CCsKeyedTable
{
public:
    // On a stored key a save replaces every other column, or, without
    // replaceOnConflict, leaves the stored row as it is.
    CCsKeyedTable(const QString &table, const QStringList &columns, bool replaceOnConflict = true);

    // An empty key is never stored, so it is never found either.
    bool contains(const QString &key) const;
    // The column of the key's row, or the fallback without one.
    QVariant value(const QString &column, const QString &key, const QVariant &fallback = QVariant()) const;
    // Every column of the key's row; an empty record without one.
    QSqlRecord row(const QString &key) const;
    // Every column of each row meeting the condition (all rows without
    // one), in the order the rows were first stored.
    QList<QSqlRecord> rows(const QString &condition = QString(), const QVariantList &values = QVariantList()) const;

    // The values are in column order, the key first. A save runs one
    // "INSERT … ON CONFLICT" and refuses an empty key without a statement;
    // an update of a key without a row changes nothing and is no failure.
    // A failed statement is logged under the key.
    bool save(const QVariantList &values, const DbFailureData &failure) const;
    bool update(const QVariantList &values, const DbFailureData &failure) const;
    bool remove(const QString &key, const DbFailureData &failure) const;

    // A save of the columns (the key first) that replaces only those named
    // in replaced, for callers whose replaced columns vary.
    QString saveText(const QStringList &columns, const QStringList &replaced) const;

    QString tableName() const { return m_table; }
    static QString quoted(const QString &identifier);

private:
    QString selectText(const QString &selected, const QString &condition) const;

    QString m_table;
    QString m_key;
    QString m_allColumns;
    QString m_containsText;
    QString m_rowText;
    QString m_saveText;
    QString m_updateText;
    QString m_removeText;
};
