/*
 * Keeps three catalogue versions per jid in one row of cs_chatandquickversion, turning the kind
 * text into a column by its position. getVersion reads one column through the keyed table.
 * saveVersion builds a full row and runs the statement from the table's saveText, naming only the
 * chosen kind's column.
 */
#include "DBChatAndQuickVersion.h"

#include "CCsKeyedTable.h"
#include "DBConnection.h"

namespace {

// The version columns in kind order: kind "0" is the first.
const char *const dbChatAndQuickVersionColumns[] = {"ChatSumVersion", "QuickRplyVersion", "ChnelQuickRplyVersion"};
// Must equal the number of names in dbChatAndQuickVersionColumns, since both loops index that
// array with it.
constexpr int dbChatAndQuickVersionKinds = 3;

const CCsKeyedTable &dbChatAndQuickVersionTable()
{
    static const CCsKeyedTable table(QStringLiteral("cs_chatandquickversion"),
                                     {QStringLiteral("jid"), QStringLiteral("ChatSumVersion"),
                                      QStringLiteral("QuickRplyVersion"), QStringLiteral("ChnelQuickRplyVersion")});
    return table;
}

// The kind's position, or -1 for a text that names no kind.
int dbChatAndQuickVersionKind(const QString &kind)
{
    // Kinds compare exactly with QString::number: "1" gives 1, while " 1", "01" or "3" give -1.
    for (int position = 0; position < dbChatAndQuickVersionKinds; ++position) {
        if (kind == QString::number(position))
            return position;
    }
    return -1;
}

} // namespace

namespace DBChatAndQuickVersion {

QString getVersion(const QString &jid, const QString &kind)
{
    const QString none = QStringLiteral("-1");
    const int position = dbChatAndQuickVersionKind(kind);
    if (position < 0)
        return none;
    // A known kind reads its own column, with "-1" as the default when the jid has no row.
    return dbChatAndQuickVersionTable().value(QString::fromLatin1(dbChatAndQuickVersionColumns[position]), jid, none).toString();
}

bool saveVersion(const QString &jid, const QString &kind, const QString &version)
{
    const int position = dbChatAndQuickVersionKind(kind);
    if (position < 0)
        return false;
    QStringList columns{QStringLiteral("jid")};
    QVariantList values{jid};
    for (int other = 0; other < dbChatAndQuickVersionKinds; ++other) {
        columns << QString::fromLatin1(dbChatAndQuickVersionColumns[other]);
        // For kind "1" and version "42" the values are {jid, "0", "42", "0"}.
        values << (other == position ? version : QStringLiteral("0"));
    }
    const QString column = QString::fromLatin1(dbChatAndQuickVersionColumns[position]);
    // Only the chosen kind's column is named to saveText beside the full column list.
    return CDbStatement(DB::getDataBase(), dbChatAndQuickVersionTable().saveText(columns, {column}), values).exec();
}

} // namespace DBChatAndQuickVersion
