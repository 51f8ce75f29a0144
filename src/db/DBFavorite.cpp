#include "DBFavorite.h"

#include "CDbStatement.h"
#include "DBConnection.h"

#include <QSqlRecord>
#include <QStringList>

namespace {

// Column order of every favourite read.
const QString dbFavoriteSelect =
    QStringLiteral("SELECT favoriteCode, createTime, favoriteType, content FROM favorite ");

// Codes per delete statement: far below SQLite's limit on bound values, and
// few enough that a page of thousands still takes only a handful.
constexpr int dbFavoriteChunkSize = 500;

// A text that was never set is stored as an empty one, so that a row always
// reads back as the text it stands for.
QVariant dbFavoriteText(const QString &value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

// Rows written by an older client or by hand may hold anything; a value
// that is no number reads as 0, a missing text as an empty one.
FavoriteData dbFavoriteFromRow(const QSqlRecord &row)
{
    FavoriteData favorite;
    favorite.favoriteCode = row.value(0).toLongLong();
    favorite.createTime = row.value(1).toLongLong();
    favorite.favoriteType = row.value(2).toString();
    favorite.content = row.value(3).toString();
    // Only service messages are shown from their parsed payload; the other
    // kinds are parsed by the viewer that opens them.
    if (favorite.favoriteType == FavoriteData::kServiceMessage)
        favorite.parseContent(favorite.content);
    return favorite;
}

QList<FavoriteData> dbFavoriteRead(const QString &condition, const QVariantList &values)
{
    return CDbStatement(DB::getDataBase(), dbFavoriteSelect + condition, values)
        .rows<FavoriteData>(dbFavoriteFromRow);
}

// A delete of the rows the condition picks, its failure logged under the
// code it names.
bool dbFavoriteDelete(const QString &condition, qint64 favoriteCode, const DbFailureData &failure)
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("DELETE FROM favorite WHERE ") + condition,
                        {favoriteCode})
        .write(failure, QString::number(favoriteCode));
}

bool dbFavoriteDeleteChunk(const QSqlDatabase &database, const QList<qint64> &codes, const DbFailureData &failure)
{
    QStringList placeholders;
    QVariantList values;
    for (qint64 code : codes) {
        placeholders << QStringLiteral("?");
        values << code;
    }
    return CDbStatement(database,
                        QStringLiteral("DELETE FROM favorite WHERE favoriteCode IN (%1)")
                            .arg(placeholders.join(QLatin1Char(','))),
                        values)
        .write(failure, QString());
}

} // namespace

namespace DBFavorite {

bool saveFavorite(const FavoriteData &favorite)
{
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("INSERT INTO favorite (favoriteCode, createTime, favoriteType, content) "
                                       "VALUES (?, ?, ?, ?) ON CONFLICT(favoriteCode) DO UPDATE SET "
                                       "createTime = excluded.createTime, favoriteType = excluded.favoriteType, "
                                       "content = excluded.content"),
                        {favorite.favoriteCode, favorite.createTime, dbFavoriteText(favorite.favoriteType),
                         dbFavoriteText(favorite.content)})
        .write(DB_FAILURE("DBFavorite::saveFavorite(),ERROR:保存收藏失败.favoriteCode="),
               QString::number(favorite.favoriteCode));
}

bool isFavoriteExist(qint64 favoriteCode)
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("SELECT 1 FROM favorite WHERE favoriteCode = ?"),
                        {favoriteCode})
        .value(false)
        .toBool();
}

FavoriteData getFavorite(qint64 favoriteCode)
{
    const QList<FavoriteData> found = dbFavoriteRead(QStringLiteral("WHERE favoriteCode = ?"), {favoriteCode});
    return found.isEmpty() ? FavoriteData() : found.first();
}

QList<FavoriteData> getFirstPageFavorite(int count)
{
    return dbFavoriteRead(QStringLiteral("ORDER BY favoriteCode DESC LIMIT ?"), {count});
}

QList<FavoriteData> getNextPageFavorite(qint64 lastCode, int count)
{
    return dbFavoriteRead(QStringLiteral("WHERE favoriteCode < ? ORDER BY favoriteCode DESC LIMIT ?"),
                          {lastCode, count});
}

QList<qint64> getFavoriteCodeByRange(qint64 lowCode, qint64 highCode)
{
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("SELECT favoriteCode FROM favorite WHERE favoriteCode >= ? AND "
                                       "favoriteCode <= ? ORDER BY favoriteCode DESC"),
                        {lowCode, highCode})
        .rows<qint64>([](const QSqlRecord &row) { return row.value(0).toLongLong(); });
}

bool deleteFavorite(qint64 favoriteCode)
{
    return dbFavoriteDelete(QStringLiteral("favoriteCode = ?"), favoriteCode,
                            DB_FAILURE("DBFavorite::deleteFavorite(),ERROR:删除收藏失败.favoriteCode="));
}

bool deleteBatchFavorite(const QList<qint64> &codes)
{
    if (codes.isEmpty())
        return true;
    const QSqlDatabase database = DB::getDataBase();
    const DbFailureData failure = DB_FAILURE("DBFavorite::deleteBatchFavorite(),ERROR:删除收藏失败");
    return CDbStatement::runBatch(
        database,
        [&] {
            for (int first = 0; first < codes.size(); first += dbFavoriteChunkSize) {
                if (!dbFavoriteDeleteChunk(database, codes.mid(first, dbFavoriteChunkSize), failure))
                    return false;
            }
            return true;
        },
        failure, QString());
}

bool deleteLessThanFavoriteCode(qint64 favoriteCode)
{
    return dbFavoriteDelete(QStringLiteral("favoriteCode < ?"), favoriteCode,
                            DB_FAILURE("DBFavorite::deleteLessThanFavoriteCode(),ERROR:删除收藏失败.favoriteCode="));
}

bool saveFavoriteFile(const QString &fileId, const QString &filePath)
{
    return CDbStatement(DB::getDataBase(),
                        QStringLiteral("INSERT INTO favoriteFileLocalInfo (fileId, filePath) VALUES (?, ?) "
                                       "ON CONFLICT(fileId) DO UPDATE SET filePath = excluded.filePath"),
                        {dbFavoriteText(fileId), dbFavoriteText(filePath)})
        .exec();
}

QString getFavoriteFilePath(const QString &fileId)
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("SELECT filePath FROM favoriteFileLocalInfo WHERE fileId = ?"),
                        {dbFavoriteText(fileId)})
        .value(QStringLiteral(""))
        .toString();
}

bool deleteFavoriteFile(const QString &fileId)
{
    return CDbStatement(DB::getDataBase(), QStringLiteral("DELETE FROM favoriteFileLocalInfo WHERE fileId = ?"),
                        {dbFavoriteText(fileId)})
        .exec();
}

} // namespace DBFavorite
