// Reconciling the local favourites with the server's list: 20 pages of 50,
// each compared with the stored codes between its ends, the missing ones
// saved, the ones the server dropped deleted in one batch, and below the
// last page everything deleted, the way the favourites list drives it.
// The library's side calls DBFavorite as the list does, row by row, or one
// transaction per page through reconcilePage; the raw side runs the same
// statements prepared once on a plain connection, committed each on its
// own, a page at a time and, as the limit, all in one transaction.

#include "CBenchRawConnection.h"
#include "CBenchUserDb.h"
#include "DBConnection.h"
#include "DBFavorite.h"

#include <QSqlQuery>
#include <QStringList>

#include <benchmark/benchmark.h>

namespace {

constexpr int kFavoritePages = 20;
constexpr int kFavoritePageSize = 50;

// The server's codes: 10, 20, ... highest first, page by page.
qint64 favoriteServerCode(int page, int i)
{
    return qint64(kFavoritePages * kFavoritePageSize - page * kFavoritePageSize - i) * 10;
}

QList<qint64> favoriteServerPage(int page)
{
    QList<qint64> codes;
    for (int i = 0; i < kFavoritePageSize; ++i)
        codes << favoriteServerCode(page, i);
    return codes;
}

QString favoriteContent(qint64 code)
{
    return QStringLiteral("{\n   \"body\" : \"收藏的聊天消息 %1，带一段常见长度的文字。\",\n   \"creater\" : "
                          "\"u%1@im.orvane\",\n   \"requestId\" : \"req-%1\",\n   \"subType\" : 1\n}\n")
        .arg(code);
}

// What the client holds before the reconcile: the server's list without
// every seventh favourite, with a favourite the server dropped beside every
// ninth, and a few old ones below the server's lowest.
QList<qint64> favoriteStoredBefore()
{
    QList<qint64> codes;
    for (int page = 0; page < kFavoritePages; ++page) {
        for (int i = 0; i < kFavoritePageSize; ++i) {
            const qint64 code = favoriteServerCode(page, i);
            if ((page * kFavoritePageSize + i) % 7 != 3)
                codes << code;
            if ((page * kFavoritePageSize + i) % 9 == 4)
                codes << code - 5;
        }
    }
    for (qint64 code = 1; code <= 5; ++code)
        codes << code;
    return codes;
}

const QString kFavoriteInsert = QStringLiteral(
    "INSERT INTO favorite (favoriteCode, createTime, favoriteType, content) VALUES (?, ?, ?, ?) "
    "ON CONFLICT(favoriteCode) DO UPDATE SET createTime = excluded.createTime, "
    "favoriteType = excluded.favoriteType, content = excluded.content");
const QString kFavoriteRange = QStringLiteral(
    "SELECT favoriteCode FROM favorite WHERE favoriteCode >= ? AND favoriteCode <= ? ORDER BY favoriteCode DESC");

void favoriteBind(QSqlQuery &query, const QVariantList &values)
{
    for (int i = 0; i < values.size(); ++i)
        query.bindValue(i, values.at(i));
}

QVariantList favoriteRow(qint64 code)
{
    return {code, code * 1000, QStringLiteral("chatMessage"), favoriteContent(code)};
}

// Puts the stored state back before each run, outside the measured time.
void favoriteReset(const QSqlDatabase &database)
{
    QSqlQuery(database).exec(QStringLiteral("BEGIN"));
    QSqlQuery(database).exec(QStringLiteral("DELETE FROM favorite"));
    QSqlQuery insert(database);
    insert.prepare(kFavoriteInsert);
    for (qint64 code : favoriteStoredBefore()) {
        favoriteBind(insert, favoriteRow(code));
        insert.exec();
    }
    QSqlQuery(database).exec(QStringLiteral("COMMIT"));
}

// What a way of reconciling leaves: the server's list, and with the range
// reads of the row-by-row way also the dropped favourites that fall between
// two pages.
int favoriteStoredCount(const QSqlDatabase &database)
{
    QSqlQuery query(database);
    query.exec(QStringLiteral("SELECT count(*) FROM favorite"));
    return query.next() ? query.value(0).toInt() : -1;
}

// The page's codes that the stored list lacks, and the stored codes that
// the page lacks.
void favoriteDifference(const QList<qint64> &page, const QList<qint64> &stored, QList<qint64> &missing,
                        QList<qint64> &gone)
{
    missing.clear();
    gone.clear();
    for (qint64 code : page) {
        if (!stored.contains(code))
            missing << code;
    }
    for (qint64 code : stored) {
        if (!page.contains(code))
            gone << code;
    }
}

FavoriteData favoriteRecord(qint64 code)
{
    FavoriteData favorite;
    favorite.favoriteCode = code;
    favorite.createTime = code * 1000;
    favorite.favoriteType = FavoriteData::kChatMessage;
    favorite.content = favoriteContent(code);
    return favorite;
}

int favoriteReconcileLibrary()
{
    int changed = 0;
    QList<qint64> missing;
    QList<qint64> gone;
    for (int page = 0; page < kFavoritePages; ++page) {
        const QList<qint64> codes = favoriteServerPage(page);
        favoriteDifference(codes, DBFavorite::getFavoriteCodeByRange(codes.last(), codes.first()), missing, gone);
        for (qint64 code : missing)
            DBFavorite::saveFavorite(favoriteRecord(code));
        DBFavorite::deleteBatchFavorite(gone);
        if (page == kFavoritePages - 1)
            DBFavorite::deleteLessThanFavoriteCode(codes.last());
        changed += missing.size() + gone.size();
    }
    return changed;
}

// The page as the server sends it, reconciled in one call.
int favoriteReconcileLibraryPages()
{
    int saved = 0;
    qint64 previousLowCode = 0;
    for (int page = 0; page < kFavoritePages; ++page) {
        QList<FavoriteData> favorites;
        for (qint64 code : favoriteServerPage(page))
            favorites << favoriteRecord(code);
        saved += DBFavorite::reconcilePage(favorites, previousLowCode, page == kFavoritePages - 1) ? 1 : 0;
        previousLowCode = favorites.last().favoriteCode;
    }
    return saved;
}

// How many statements one commit holds.
enum class FavoriteCommit { EachStatement, EachPage, Once };

int favoriteReconcileRaw(const QSqlDatabase &database, FavoriteCommit commit)
{
    if (commit == FavoriteCommit::Once)
        QSqlQuery(database).exec(QStringLiteral("BEGIN"));
    QSqlQuery range(database);
    range.prepare(kFavoriteRange);
    QSqlQuery insert(database);
    insert.prepare(kFavoriteInsert);
    QSqlQuery below(database);
    below.prepare(QStringLiteral("DELETE FROM favorite WHERE favoriteCode < ?"));
    int changed = 0;
    QList<qint64> missing;
    QList<qint64> gone;
    for (int page = 0; page < kFavoritePages; ++page) {
        const QList<qint64> codes = favoriteServerPage(page);
        if (commit == FavoriteCommit::EachPage)
            QSqlQuery(database).exec(QStringLiteral("BEGIN"));
        favoriteBind(range, {codes.last(), codes.first()});
        range.exec();
        QList<qint64> stored;
        while (range.next())
            stored << range.value(0).toLongLong();
        favoriteDifference(codes, stored, missing, gone);
        for (qint64 code : missing) {
            favoriteBind(insert, favoriteRow(code));
            insert.exec();
        }
        if (!gone.isEmpty()) {
            QStringList marks;
            QVariantList values;
            for (qint64 code : gone) {
                marks << QStringLiteral("?");
                values << code;
            }
            QSqlQuery remove(database);
            remove.prepare(QStringLiteral("DELETE FROM favorite WHERE favoriteCode IN (%1)").arg(marks.join(',')));
            favoriteBind(remove, values);
            remove.exec();
        }
        if (page == kFavoritePages - 1) {
            favoriteBind(below, {codes.last()});
            below.exec();
        }
        if (commit == FavoriteCommit::EachPage)
            QSqlQuery(database).exec(QStringLiteral("COMMIT"));
        changed += missing.size() + gone.size();
    }
    if (commit == FavoriteCommit::Once)
        QSqlQuery(database).exec(QStringLiteral("COMMIT"));
    return changed;
}

void BM_FavoriteReconcile_Library(benchmark::State &state, int (*reconcile)())
{
    CBenchUserDb db;
    for (auto _ : state) {
        state.PauseTiming();
        favoriteReset(DB::getDataBase());
        state.ResumeTiming();
        benchmark::DoNotOptimize(reconcile());
    }
    state.counters["stored"] = favoriteStoredCount(DB::getDataBase());
    state.SetItemsProcessed(state.iterations() * kFavoritePages * kFavoritePageSize);
}

void BM_FavoriteReconcile_Raw(benchmark::State &state, FavoriteCommit commit)
{
    CBenchUserDb db;
    db.close();
    CBenchRawConnection raw(db.filePath());
    for (auto _ : state) {
        state.PauseTiming();
        favoriteReset(raw.database());
        state.ResumeTiming();
        benchmark::DoNotOptimize(favoriteReconcileRaw(raw.database(), commit));
    }
    state.counters["stored"] = favoriteStoredCount(raw.database());
    state.SetItemsProcessed(state.iterations() * kFavoritePages * kFavoritePageSize);
}

} // namespace

BENCHMARK_CAPTURE(BM_FavoriteReconcile_Library, row_by_row, favoriteReconcileLibrary)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FavoriteReconcile_Library, page_by_page, favoriteReconcileLibraryPages)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FavoriteReconcile_Raw, commit_each_statement, FavoriteCommit::EachStatement)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FavoriteReconcile_Raw, commit_each_page, FavoriteCommit::EachPage)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FavoriteReconcile_Raw, commit_once, FavoriteCommit::Once)->Unit(benchmark::kMillisecond);
