/*
 * Maps the two catalogue record types onto one five-column shape and hands storage to a
 * CCsKeyedTable over those columns. The names are built from the prefix in CsCatalogueColumn
 * order, so that enum indexes both m_columns and the positions of rows read back, and entryValues
 * lists values in the same order, the key first.
 */
#include "CCsCatalogueTable.h"

#include "DBConnection.h"

namespace {

enum CsCatalogueColumn { CsCatalogueId, CsCatalogueIsGroup, CsCatalogueName, CsCatalogueContent, CsCatalogueParent };

QStringList csCatalogueColumns(const char *prefix)
{
    QStringList columns;
    // Example: prefix "chatsum" gives chatsumId, chatsumIsGrp, chatsumName, chatsumCont and
    // chatsumPId.
    for (const char *suffix : {"Id", "IsGrp", "Name", "Cont", "PId"})
        columns << QString::fromLatin1(prefix) + QLatin1String(suffix);
    return columns;
}

} // namespace

CCsCatalogueTable::CCsCatalogueTable(const char *table, const char *columnPrefix)
    : m_columns(csCatalogueColumns(columnPrefix))
    , m_table(QString::fromLatin1(table), m_columns)
{
}

QVariantList CCsCatalogueTable::entryValues(const CstSrvQukRplyData &reply)
{
    return {reply.quikrplyId, reply.quikrplyIsGrp ? 1 : 0, reply.quikrplyName, reply.quikrplyCont,
            reply.quikrplyPId};
}

QVariantList CCsCatalogueTable::entryValues(const ChatSummaryData &summary)
{
    return {summary.chatsumId, summary.chatsumIsGrp ? 1 : 0, summary.chatsumName, summary.chatsumCont,
            summary.chatsumPId};
}

bool CCsCatalogueTable::save(const QVariantList &entry, const DbFailureData &failure) const
{
    return m_table.save(entry, failure);
}

bool CCsCatalogueTable::update(const QVariantList &entry, const DbFailureData &failure) const
{
    return m_table.update(entry, failure);
}

bool CCsCatalogueTable::remove(const QString &id, const DbFailureData &failure) const
{
    return m_table.remove(id, failure);
}

QString CCsCatalogueTable::contentMatch() const
{
    // The pattern from containsPattern is bound to the ?; ESCAPE '/' is what lets it mark %, _ and
    // / as plain characters.
    return CCsKeyedTable::quoted(m_columns.at(CsCatalogueContent)) + QStringLiteral(" LIKE ? ESCAPE '/'");
}

bool CCsCatalogueTable::searchContents(const QString &keyword, QStringList &results) const
{
    // The group flag must be 0, so only entries are read, in rowid order, the order they were
    // first stored.
    CDbStatement statement(DB::getDataBase(),
                           QStringLiteral("SELECT %1 FROM %2 WHERE %3 = 0 AND %4 ORDER BY rowid")
                               .arg(CCsKeyedTable::quoted(m_columns.at(CsCatalogueContent)), m_table.tableName(),
                                    CCsKeyedTable::quoted(m_columns.at(CsCatalogueIsGroup)), contentMatch()),
                           {CDbStatement::containsPattern(keyword)});
    if (!statement.exec())
        return false;
    // Only the content column is selected, so value(0) is the content.
    while (statement.query().next())
        results << statement.query().value(0).toString();
    return true;
}

void CCsCatalogueTable::readRow(const QSqlRecord &row, CstSrvQukRplyData &reply)
{
    reply.quikrplyId = row.value(CsCatalogueId).toString();
    // Any non-zero flag reads as a group, matching the 1 that entryValues writes.
    reply.quikrplyIsGrp = row.value(CsCatalogueIsGroup).toInt() != 0;
    reply.quikrplyName = row.value(CsCatalogueName).toString();
    reply.quikrplyCont = row.value(CsCatalogueContent).toString();
    reply.quikrplyPId = row.value(CsCatalogueParent).toString();
}

void CCsCatalogueTable::readRow(const QSqlRecord &row, ChatSummaryData &summary)
{
    summary.chatsumId = row.value(CsCatalogueId).toString();
    summary.chatsumIsGrp = row.value(CsCatalogueIsGroup).toInt() != 0;
    summary.chatsumName = row.value(CsCatalogueName).toString();
    summary.chatsumCont = row.value(CsCatalogueContent).toString();
    summary.chatsumPId = row.value(CsCatalogueParent).toString();
}
