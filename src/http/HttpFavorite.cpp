/*
 * Sends the three favourites requests through one CHttpApiCall and turns each JSON reply or
 * failure into its operation's signal. describe names every call and builds its failure log line;
 * each operation then adds its form fields and a pair of callbacks. Page number, page size and
 * favourite code are kept in members because the callbacks echo them back when the answer arrives.
 */
#include "HttpFavorite.h"

#include "CHttpApiCall.h"
#include "CUrlInfo.h"

#include <jsoncpp/json/json.h>

namespace {

// The list form the server has understood since this version.
const char HttpFavoriteListVersion[] = "20160930";

// Add answers 1 when the favourite was there already, which is no failure.
bool httpFavoriteAddSucceeded(int code)
{
    // Code 0 and code 1 (already a favourite) both report success; an absent code reads as 0
    // through jsoncpp, so it succeeds as well.
    return code == 0 || code == 1;
}

} // namespace

HttpFavorite::HttpFavorite(QObject *parent)
    : QObject(parent)
    , m_call(new CHttpApiCall(this))
{
}

CHttpCallData HttpFavorite::describe(const QString &operation, const QString &url, const QString &failureReason)
{
    CHttpCallData call;
    // For operation "getFavoriteList" the name becomes HttpFavorite::slot_getFavoriteListFinished,
    // and the failure line is that name, " ERROR," and the given reason.
    call.name = QStringLiteral("HttpFavorite::slot_%1Finished").arg(operation);
    call.url = url;
    call.failureLine = call.name + QStringLiteral(" ERROR,") + failureReason;
    return call;
}

void HttpFavorite::getFavoriteList(int pageNo, int pageSize, const QString &searchText)
{
    // The list callbacks read these back at answer time, so success and failure both echo the page
    // that was asked for.
    m_pageNo = pageNo;
    m_pageSize = pageSize;
    m_searchText = searchText;

    CHttpCallData call = describe(QStringLiteral("getFavoriteList"), CUrlInfo::getFavoriteListUrl(),
                                  QStringLiteral("获取收藏列表失败,statusCode="));
    call.readerName = QStringLiteral("HttpFavorite::resolveGetFavoriteListJson");
    call.timeoutLine = QStringLiteral("HttpFavorite::slot_getFavoriteListTimeOut(),请求收藏列表超时.");
    call.form.add(QStringLiteral("pageNo"), pageNo)
        .add(QStringLiteral("pageSize"), pageSize)
        .add(QStringLiteral("version"), QString::fromLatin1(HttpFavoriteListVersion));
    // An empty search text sends no searchText field at all rather than an empty one.
    if (!searchText.isEmpty())
        call.form.add(QStringLiteral("searchText"), searchText);
    call.timeoutForm = CHttpCallData::ReportingTimeout;
    call.timeoutMs = m_listTimeoutMs;
    call.onJson = [this](const Json::Value &root) { resolveGetFavoriteListJson(root); };
    call.onFailure = [this] { listFailed(); };
    m_call->send(call);
}

void HttpFavorite::addFavorite(const FavoriteData &favourite)
{
    CHttpCallData call = describe(QStringLiteral("addFavorite"), CUrlInfo::getFavoriteAddUrl(),
                                  QStringLiteral("添加收藏失败，http返回码为"));
    call.form.add(QStringLiteral("favoriteJson"), favourite.toJson());
    call.onJson = [this](const Json::Value &root) {
        emit signal_addFavoriteFinished(httpFavoriteAddSucceeded(root["code"].asInt()));
    };
    call.onFailure = [this] { emit signal_addFavoriteFinished(false); };
    m_call->send(call);
}

void HttpFavorite::deleteFavorite(qint64 favoriteCode)
{
    // Kept so that both callbacks can report which favourite the answer belongs to.
    m_favoriteCode = favoriteCode;

    CHttpCallData call = describe(QStringLiteral("deleteFavorite"), CUrlInfo::getFavoriteRemoveUrl(),
                                  QStringLiteral("删除收藏失败，http返回码为"));
    call.form.add(QStringLiteral("favoriteCode"), favoriteCode);
    call.onJson = [this](const Json::Value &root) {
        // Unlike add, only code 0 counts as deleted; an absent code also reads as 0 here.
        emit signal_deleteFavoriteFinished(root["code"].asInt() == 0, m_favoriteCode);
    };
    call.onFailure = [this] { emit signal_deleteFavoriteFinished(false, m_favoriteCode); };
    m_call->send(call);
}

void HttpFavorite::resolveGetFavoriteListJson(const Json::Value &root)
{
    int totalCount = 0;
    const QList<FavoriteData> favourites = readFavoriteList(root, &totalCount);
    emit signal_getFavoriteListFinished(true, m_pageNo, m_pageSize, totalCount, favourites);
}

QList<FavoriteData> HttpFavorite::readFavoriteList(const Json::Value &root, int *totalCount)
{
    *totalCount = root["totalCount"].asInt();
    const Json::Value &list = root["favoriteList"];
    // Iterating an object would walk its members as if they were entries.
    if (!list.isNull() && !list.isArray())
        Json::throwLogicError("favoriteList is not an array");

    QList<FavoriteData> favourites;
    // A null or absent favoriteList iterates zero times, giving an empty list.
    for (const Json::Value &element : list) {
        FavoriteData favourite;
        favourite.fromJson(element);
        // An entry of no kind cannot be shown; the total stays the server's.
        if (!favourite.getFavoriteType().isEmpty())
            favourites << favourite;
    }
    return favourites;
}

void HttpFavorite::listFailed()
{
    // Failure still echoes the requested page and size, with a total of 0 and no entries.
    emit signal_getFavoriteListFinished(false, m_pageNo, m_pageSize, 0, QList<FavoriteData>());
}
