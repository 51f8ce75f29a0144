#pragma once

#include "FavoriteData.h"

#include <QList>
#include <QString>

// The local copy of the user's favourites (favorite, one row per server
// code) and the local paths of downloaded favourite files
// (favoriteFileLocalInfo). Each call works on the calling thread's
// connection (DB::getDataBase); writes report a failure through their
// result and the log, reads through an empty result.
namespace DBFavorite {

// Stores the favourite's code, creation time, kind and raw content; a code
// that is stored already has those replaced.
bool saveFavorite(const FavoriteData &favorite);
bool isFavoriteExist(qint64 favoriteCode);
// A default record (code 0) when the code is not stored.
FavoriteData getFavorite(qint64 favoriteCode);

// Pages, newest (highest code) first. A count of 0 gives nothing, a negative
// count every row; a next page starts strictly below lastCode.
QList<FavoriteData> getFirstPageFavorite(int count);
QList<FavoriteData> getNextPageFavorite(qint64 lastCode, int count);

// Reconciling a server page: the stored codes from lowCode to highCode, both
// included, highest first; nothing when lowCode is above highCode.
QList<qint64> getFavoriteCodeByRange(qint64 lowCode, qint64 highCode);
// The whole reconcile of one server page in one transaction, for a list
// read page by page from the highest code down. The page answers for the
// codes from its lowest up to just below previousLowCode, the lowest code of
// the page before (0 for the first page: every code above as well); the last
// page answers for every code below it too, and an empty last page for
// everything below previousLowCode. Of those codes, what the page holds and
// the store lacks is saved and what the store holds and the page lacks is
// deleted. One commit per page instead of one per row; on a failure the
// page changes nothing.
bool reconcilePage(const QList<FavoriteData> &page, qint64 previousLowCode, bool lastPage);

bool deleteFavorite(qint64 favoriteCode);
// All of the codes or, when any delete fails, none of them. An empty list
// runs nothing.
bool deleteBatchFavorite(const QList<qint64> &codes);
// Every favourite below the code; the code's own row stays.
bool deleteLessThanFavoriteCode(qint64 favoriteCode);

// Where a downloaded file was saved; a second save of the id replaces the
// path. The path is empty when none is stored.
bool saveFavoriteFile(const QString &fileId, const QString &filePath);
QString getFavoriteFilePath(const QString &fileId);
bool deleteFavoriteFile(const QString &fileId);

} // namespace DBFavorite
