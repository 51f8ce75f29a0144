#pragma once

#include <QString>

// The paths the stand-in service answers, as the build tree's allurl.ini
// names them (standins/allurl.ini): those of the service's own defaults,
// so a reader of either finds the other.
namespace CStandInServicePaths {

inline const QString ApplicationPrefix = QStringLiteral("/center/iapp/");
inline const QString MyApplications = QStringLiteral("/center/iapp/myAppsByPC.do");
inline const QString ApplicationCentre = QStringLiteral("/center/iapp/listApps.do");
inline const QString ApplicationInfo = QStringLiteral("/center/iapp/getAppInfo.do");
inline const QString Subscribe = QStringLiteral("/center/iapp/subApp.do");
inline const QString Unsubscribe = QStringLiteral("/center/iapp/unsubApp.do");

inline const QString FavoritePrefix = QStringLiteral("/center/favorites/");
inline const QString FavoriteList = QStringLiteral("/center/favorites/getFavoriteList.do");
inline const QString FavoriteRemove = QStringLiteral("/center/favorites/removeFavorite.do");
inline const QString FavoriteAdd = QStringLiteral("/center/favorites/addFavorite.do");

inline const QString VotePrefix = QStringLiteral("/center/vote/");
inline const QString VoteList = QStringLiteral("/center/vote/getVotelistByDetail.do");
inline const QString VoteInfo = QStringLiteral("/center/vote/getVoteInfo.do");
inline const QString VoteStatus = QStringLiteral("/center/vote/queryVoteStatus.do");
inline const QString VoteUsers = QStringLiteral("/center/vote/queryVoteUser.do");
inline const QString VoteCast = QStringLiteral("/center/vote/sendVoteResult.do");
inline const QString VoteCreate = QStringLiteral("/center/vote/createVote.do");
inline const QString VoteRemove = QStringLiteral("/center/vote/removeVote.do");

inline const QString FeedPrefix = QStringLiteral("/center/status/");
inline const QString FeedStatus = QStringLiteral("/center/status/showById.do");
inline const QString FeedComments = QStringLiteral("/center/status/getComments.do");
inline const QString FeedRefresh = QStringLiteral("/center/status/latestBatch.do");

inline const QString Reminders = QStringLiteral("/center/reminder/getReminder.do");
inline const QString DownloadPoint = QStringLiteral("/center/im/downloadPoint.do");

// The object storage, by object id.
inline const QString StoragePrefix = QStringLiteral("/storage/");
// An application's link, which leads on to its page.
inline const QString ApplicationLinkPrefix = QStringLiteral("/app/");
// The pages of pages.json, by name.
inline const QString PagePrefix = QStringLiteral("/pages/");

} // namespace CStandInServicePaths
