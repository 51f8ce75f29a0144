#pragma once

#include "FavoriteData.h"

#include <QList>
#include <QObject>
#include <QString>

class CHttpApiCall;
class CHttpCallData;

namespace Json {
class Value;
}

// The favourites API: one page of the user's favourites (optionally
// filtered by a search text), adding one and deleting one. One worker serves
// one request and deletes itself once it has answered; after an expired
// sign-on it answers nothing.
class HttpFavorite : public QObject
{
    Q_OBJECT

public:
    static const int ListTimeoutMs = 20000;

    explicit HttpFavorite(QObject *parent = nullptr);

    void getFavoriteList(int pageNo, int pageSize, const QString &searchText);
    void addFavorite(const FavoriteData &favourite);
    void deleteFavorite(qint64 favoriteCode);

    // The list request's own time-out; ListTimeoutMs unless set.
    void setListTimeout(int ms) { m_listTimeoutMs = ms; }

signals:
    void signal_getFavoriteListFinished(bool bSucced, int nPageNumber, int nPageSize, int nTotalCount,
                                        QList<FavoriteData> favoriteDataList);
    void signal_addFavoriteFinished(bool bSucced);
    void signal_deleteFavoriteFinished(bool bSucced, qlonglong strFavoriteCode);

private:
    void resolveGetFavoriteListJson(const Json::Value &root);

public:
    // The entries of a list reply that can be shown, and the server's total.
    // Throws on values of another type.
    static QList<FavoriteData> readFavoriteList(const Json::Value &root, int *totalCount);

private:
    void listFailed();
    static CHttpCallData describe(const QString &operation, const QString &url, const QString &failureReason);

    CHttpApiCall *m_call;
    int m_pageNo = 0;
    int m_pageSize = 0;
    QString m_searchText;
    qint64 m_favoriteCode = 0;
    int m_listTimeoutMs = ListTimeoutMs;
};
