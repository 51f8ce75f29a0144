#include "DBFavorite.h"

#include "CDbStatement.h"
#include "DBConnection.h"

#include <QSet>
#include <QSqlRecord>
#include <QStringList>

#include <limits>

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
    return CDbStatement(DB::getDataBase(), QStringLiteral("DELETE FROM favorite WHERE ") + condition, {favoriteCode})
        .write(failure, QString::number(favoriteCode));
}

bool dbFavoriteSave(const QSqlDatabase &database, const FavoriteData &favorite)
{
    return CDbStatement(database,
                        QStringLiteral("INSERT INTO favorite (favoriteCode, createTime, favoriteType, content) "
                                       "VALUES (?, ?, ?, ?) ON CONFLICT(favoriteCode) DO UPDATE SET "
                                       "createTime = excluded.createTime, favoriteType = excluded.favoriteType, "
                                       "content = excluded.content"),
                        {favorite.favoriteCode, favorite.createTime, dbFavoriteText(favorite.favoriteType),
                         dbFavoriteText(favorite.content)})
        .write(DB_FAILURE("DBFavorite::saveFavorite(),ERROR:保存收藏失败.favoriteCode="),
               QString::number(favorite.favoriteCode));
}

QList<qint64> dbFavoriteCodes(const QSqlDatabase &database, qint64 lowCode, qint64 highCode)
{
    return CDbStatement(database,
                        QStringLiteral("SELECT favoriteCode FROM favorite WHERE favoriteCode >= ? AND "
                                       "favoriteCode <= ? ORDER BY favoriteCode DESC"),
                        {lowCode, highCode})
        .rows<qint64>([](const QSqlRecord &row) { return row.value(0).toLongLong(); });
}

// The codes go in statements of a bounded number of values each; the caller
// holds the transaction that makes them one delete.
bool dbFavoriteDeleteCodes(const QSqlDatabase &database, const QList<qint64> &codes)
{
    for (int first = 0; first < codes.size(); first += dbFavoriteChunkSize) {
        QStringList placeholders;
        QVariantList values;
        for (qint64 code : codes.mid(first, dbFavoriteChunkSize)) {
            placeholders << QStringLiteral("?");
            values << code;
        }
        if (!CDbStatement(database,
                          QStringLiteral("DELETE FROM favorite WHERE favoriteCode IN (%1)")
                              .arg(placeholders.join(QLatin1Char(','))),
                          values)
                 .write(DB_FAILURE("DBFavorite::deleteBatchFavorite(),ERROR:删除收藏失败"), QString()))
            return false;
    }
    return true;
}

// One page of the server's list against the stored codes it answers for:
// from its lowest code (from the lowest of all on the last page) up to just
// below the previous page's lowest (to the highest of all on the first), so
// that the pages together leave no gap in which a favourite the server no
// longer has could stay.
bool dbFavoriteReconcile(const QSqlDatabase &database, const QList<FavoriteData> &page, qint64 previousLowCode,
                         bool lastPage)
{
    qint64 lowCode = std::numeric_limits<qint64>::max();
    qint64 highCode = previousLowCode > 0 ? previousLowCode - 1 : std::numeric_limits<qint64>::max();
    QSet<qint64> pageCodes;
    for (const FavoriteData &favorite : page) {
        lowCode = qMin(lowCode, favorite.favoriteCode);
        highCode = qMax(highCode, favorite.favoriteCode);
        pageCodes.insert(favorite.favoriteCode);
    }
    if (lastPage)
        lowCode = std::numeric_limits<qint64>::min();
    if (lowCode > highCode)
        return true;
    const QList<qint64> stored = dbFavoriteCodes(database, lowCode, highCode);
    const QSet<qint64> storedCodes(stored.cbegin(), stored.cend());
    for (const FavoriteData &favorite : page) {
        if (!storedCodes.contains(favorite.favoriteCode) && !dbFavoriteSave(database, favorite))
            return false;
    }
    QList<qint64> gone;
    for (qint64 code : stored) {
        if (!pageCodes.contains(code))
            gone << code;
    }
    return dbFavoriteDeleteCodes(database, gone);
}

} // namespace

namespace DBFavorite {

bool saveFavorite(const FavoriteData &favorite)
{
    return dbFavoriteSave(DB::getDataBase(), favorite);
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
    return dbFavoriteCodes(DB::getDataBase(), lowCode, highCode);
}

bool reconcilePage(const QList<FavoriteData> &page, qint64 previousLowCode, bool lastPage)
{
    if (page.isEmpty() && !lastPage)
        return true;
    const QSqlDatabase database = DB::getDataBase();
    return CDbStatement::runBatch(
        database, [&] { return dbFavoriteReconcile(database, page, previousLowCode, lastPage); },
        DB_FAILURE("DBFavorite::reconcilePage(),ERROR:同步收藏失败.count="), QString::number(page.size()));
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
    return CDbStatement::runBatch(
        database, [&] { return dbFavoriteDeleteCodes(database, codes); },
        DB_FAILURE("DBFavorite::deleteBatchFavorite(),ERROR:删除收藏失败"), QString());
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
