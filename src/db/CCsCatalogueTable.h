#pragma once

#include "CCsKeyedTable.h"
#include "ChatSummaryData.h"
#include "CstSrvQukRplyData.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantList>

// One catalogue of prepared customer-service texts: the quick replies, the
// channels' quick replies or the chat summaries. All three tables have one
// shape, their columns named after the catalogue ("quikrplyId", "chatsumId",
// …): the id (the key), the group flag, the name, the content and the parent
// group's id. Groups and entries share the table; a deleted group leaves its
// children where they are.
class CCsCatalogueTable
{
public:
    CCsCatalogueTable(const char *table, const char *columnPrefix);

    // An entry's values in column order, the group flag as 1 or 0.
    static QVariantList entryValues(const CstSrvQukRplyData &reply);
    static QVariantList entryValues(const ChatSummaryData &summary);

    bool contains(const QString &id) const { return m_table.contains(id); }
    // Stores the entry, or every column of the one stored under its id.
    bool save(const QVariantList &entry, const DbFailureData &failure) const;
    bool update(const QVariantList &entry, const DbFailureData &failure) const;
    bool remove(const QString &id, const DbFailureData &failure) const;

    // Every stored group and entry.
    template <typename Data>
    QList<Data> all() const
    {
        return toData<Data>(m_table.rows());
    }
    // Groups and entries whose content holds the keyword as written ("%",
    // "_" and "/" are plain characters); every one for an empty keyword.
    template <typename Data>
    QList<Data> search(const QString &keyword) const
    {
        if (keyword.isEmpty())
            return all<Data>();
        return toData<Data>(m_table.rows(contentMatch(), {CDbStatement::containsPattern(keyword)}));
    }
    // Appends the content of every entry (never a group) that holds the
    // keyword as written; an empty keyword finds each entry with a content.
    // False, and the list untouched, when the statement failed.
    bool searchContents(const QString &keyword, QStringList &results) const;

private:
    QString contentMatch() const;
    static void readRow(const QSqlRecord &row, CstSrvQukRplyData &reply);
    static void readRow(const QSqlRecord &row, ChatSummaryData &summary);
    template <typename Data>
    static QList<Data> toData(const QList<QSqlRecord> &rows)
    {
        QList<Data> result;
        for (const QSqlRecord &row : rows) {
            Data data;
            readRow(row, data);
            result << data;
        }
        return result;
    }

    // Id, group flag, name, content, parent id.
    QStringList m_columns;
    CCsKeyedTable m_table;
};
