#include "CStandInService.h"

#include "CLoopbackHttpServer.h"
#include "CStandInDemoData.h"
#include "CStandInServicePaths.h"
#include "CStandInVotes.h"

#include <QDateTime>
#include <QHash>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUrl>

#include <httplib.h>

const quint16 CStandInService::DefaultPort = ORVANE_STANDIN_SERVICE_PORT;

namespace {

// A Qt resource path; the constructor falls back to it when dataFolder is empty.
const char BuiltInDemoFolder[] = ":/standin/demo";

using Reply = CStandInService::Reply;
namespace Paths = CStandInServicePaths;

// Status 200 and the JSON content type come from Reply's defaults; the body is compact JSON
// without line breaks.
Reply jsonReply(const QJsonObject &object)
{
    Reply reply;
    reply.body = QJsonDocument(object).toJson(QJsonDocument::Compact);
    return reply;
}

// The body is empty, so answer()'s placeholder pass has nothing to change.
Reply notFound()
{
    Reply reply;
    reply.status = 404;
    reply.contentType = "text/plain";
    return reply;
}

// The target goes only in the Location header; the body stays empty.
Reply redirect(const QString &location)
{
    Reply reply;
    reply.status = 302;
    reply.contentType = "text/plain";
    reply.headers.append({ "Location", location.toUtf8() });
    return reply;
}

qint64 nowMs()
{
    return QDateTime::currentMSecsSinceEpoch();
}

// Collapses the form fields into a map; for a name given twice, QHash::insert keeps the last
// value.
QHash<QString, QString> formOf(const CLoopbackHttpRequest &request)
{
    QHash<QString, QString> form;
    for (const auto &field : request.formFields())
        form.insert(field.first, field.second);
    return form;
}

} // namespace

// The demo set's pictures and lists are built into the stand-in library,
// whose resources a static library must register itself. Outside any
// namespace, as the registration function is.
static void initDemoResources()
{
    Q_INIT_RESOURCE(demo);
}

// m_data must exist before m_votes, whose vote list and voter map are read from the data's
// votes.json and voters.json; the vote store holds them as its own JSON values, so casts and
// launches live only in memory.
CStandInService::CStandInService(const QString &userId, const QString &dataFolder)
{
    initDemoResources();
    m_data = std::make_unique<CStandInDemoData>(dataFolder.isEmpty() ? QString::fromLatin1(BuiltInDemoFolder)
                                                                     : dataFolder,
                                                nowMs());
    m_votes = std::make_unique<CStandInVotes>(m_data->file(QStringLiteral("votes.json")),
                                              m_data->file(QStringLiteral("voters.json")), userId);
}

CStandInService::~CStandInService()
{
    // Members are destroyed in reverse order, so m_votes and m_data go before m_server; stopping
    // first keeps the server's handler from reaching them while they are torn down.
    stop();
}

bool CStandInService::start(quint16 port)
{
    // An unreadable data set refuses to start and creates no server, so port() stays 0.
    if (!m_data->isValid()) {
        m_error = m_data->errorString();
        return false;
    }
    // The handler captures this, so the service must outlive the server; each request is turned
    // into a Reply by answer() and written back through the server's static answer().
    m_server = std::make_unique<CLoopbackHttpServer>(
        [this](const CLoopbackHttpRequest &request, const httplib::Request &, httplib::Response &response) {
            const Reply reply = answer(request);
            CLoopbackHttpServer::answer(response, reply.status, reply.body, reply.contentType, reply.headers);
        });
    // One user's pages ask a few things at a time.
    m_server->setThreadCount(4);
    if (!m_server->start(port)) {
        m_error = m_server->errorString();
        return false;
    }
    return true;
}

void CStandInService::stop()
{
    if (m_server)
        m_server->stop();
}

QString CStandInService::errorString() const
{
    return m_error;
}

quint16 CStandInService::port() const
{
    return m_server ? m_server->port() : 0;
}

QString CStandInService::baseUrl() const
{
    return urlOf(port());
}

QString CStandInService::urlOf(quint16 port)
{
    return QStringLiteral("http://127.0.0.1:%1").arg(port);
}

CStandInService::Reply CStandInService::answer(const CLoopbackHttpRequest &request)
{
    using Answer = Reply (CStandInService::*)(const CLoopbackHttpRequest &);
    // Built once, on the first call. The first prefix the path starts with wins, and the exact
    // paths Reminders and DownloadPoint are tested as prefixes too, so
    // /center/reminder/getReminder.doX reaches answerFile, matches none of its branches and ends
    // as 404.
    static const QList<QPair<QString, Answer>> families{
        { Paths::ApplicationPrefix, &CStandInService::answerApplications },
        { Paths::FavoritePrefix, &CStandInService::answerFavorites },
        { Paths::VotePrefix, &CStandInService::answerVotes },
        { Paths::FeedPrefix, &CStandInService::answerFeed },
        { Paths::DownloadPoint, &CStandInService::answerDownloadPoint },
        { Paths::Reminders, &CStandInService::answerFile },
        { Paths::StoragePrefix, &CStandInService::answerFile },
        { Paths::ApplicationLinkPrefix, &CStandInService::answerFile },
        { Paths::PagePrefix, &CStandInService::answerFile },
    };
    for (const auto &family : families) {
        if (!request.path.startsWith(family.first))
            continue;
        Reply reply = (this->*family.second)(request);
        // Texts name the service's address; pictures are left as they are.
        if (!reply.contentType.startsWith("image/"))
            reply.body.replace(CStandInDemoData::Placeholder, baseUrl().toUtf8());
        return reply;
    }
    // A path under none of the prefixes, such as /favicon.ico, gets the empty 404.
    return notFound();
}

CStandInService::Reply CStandInService::answerApplications(const CLoopbackHttpRequest &request)
{
    const QString &path = request.path;
    if (path == Paths::MyApplications)
        return jsonReply(m_data->myApplications());
    if (path == Paths::ApplicationCentre)
        return jsonReply(m_data->applicationCentre(request.formValue(QStringLiteral("name"))));
    if (path == Paths::ApplicationInfo)
        return jsonReply(m_data->applicationInfo(request.formValue(QStringLiteral("code"))));
    // Subscriptions are taken as they come; the demo list stays as it is.
    if (path == Paths::Subscribe || path == Paths::Unsubscribe)
        return jsonReply(QJsonObject{ { "code", 0 } });
    return notFound();
}

CStandInService::Reply CStandInService::answerFavorites(const CLoopbackHttpRequest &request)
{
    const QString &path = request.path;
    // QString::toInt reads a missing or non-numeric pageNo or pageSize as 0; the data set decides
    // what a page of 0 means.
    if (path == Paths::FavoriteList)
        return jsonReply(m_data->favoriteList(request.formValue(QStringLiteral("pageNo")).toInt(),
                                              request.formValue(QStringLiteral("pageSize")).toInt(),
                                              request.formValue(QStringLiteral("searchText"))));
    if (path == Paths::FavoriteRemove)
        return jsonReply(m_data->removeFavorite(request.formValue(QStringLiteral("favoriteCode")).toLongLong()));
    // A new favourite is taken; the demo list does not grow.
    if (path == Paths::FavoriteAdd)
        return jsonReply(QJsonObject{ { "code", 0 } });
    return notFound();
}

CStandInService::Reply CStandInService::answerVotes(const CLoopbackHttpRequest &request)
{
    const QString &path = request.path;
    // Read once for the branches that need it; VoteList and VoteCreate ignore it.
    const QString voteId = request.formValue(QStringLiteral("voteId"));
    // type 2 lists only the user's own votes; any other number, 0 included, lists them all.
    if (path == Paths::VoteList)
        return jsonReply(m_votes->list(request.formValue(QStringLiteral("pageNo")).toInt(),
                                       request.formValue(QStringLiteral("pageSize")).toInt(),
                                       request.formValue(QStringLiteral("type")).toInt()));
    if (path == Paths::VoteInfo)
        return jsonReply(m_votes->info(voteId));
    if (path == Paths::VoteStatus)
        return jsonReply(m_votes->status(voteId));
    if (path == Paths::VoteUsers)
        return jsonReply(m_votes->voters(voteId, request.formValue(QStringLiteral("optionId"))));
    // optionId carries the chosen options comma-separated: "o1,,o3" splits to o1 and o3, and an
    // empty value gives an empty list, which the vote store refuses.
    if (path == Paths::VoteCast)
        return jsonReply(m_votes->cast(
            voteId, request.formValue(QStringLiteral("optionId")).split(QLatin1Char(','), Qt::SkipEmptyParts), nowMs()));
    // The whole form goes over, since a launch reads many fields, the options among them as JSON
    // in sub; the current time becomes createTime.
    if (path == Paths::VoteCreate)
        return jsonReply(m_votes->create(formOf(request), nowMs()));
    if (path == Paths::VoteRemove)
        return jsonReply(m_votes->remove(voteId));
    return notFound();
}

CStandInService::Reply CStandInService::answerFeed(const CLoopbackHttpRequest &request)
{
    const QString &path = request.path;
    const QString statusId = request.formValue(QStringLiteral("statusId"));
    if (path == Paths::FeedStatus)
        return jsonReply(m_data->feedStatus(statusId));
    if (path == Paths::FeedComments)
        return jsonReply(m_data->feedComments(statusId));
    if (path == Paths::FeedRefresh)
        return jsonReply(m_data->feedRefresh(request.formValue(QStringLiteral("statusIds"))));
    return notFound();
}

// The IM server's step of a download: the object's signed storage address,
// or a refusal for an id the storage does not hold. The client hands only a
// signed address over to its download; the storage here checks no signature.
CStandInService::Reply CStandInService::answerDownloadPoint(const CLoopbackHttpRequest &request)
{
    // objectId is preferred; requestId is read only when objectId is empty.
    QString id = request.formValue(QStringLiteral("objectId"));
    if (id.isEmpty())
        id = request.formValue(QStringLiteral("requestId"));
    // An id the data set holds no bytes for gets a JSON reply with code 5 instead of a redirect.
    if (m_data->object(id).isEmpty())
        return jsonReply(QJsonObject{ { "code", 5 } });
    // The id is percent-encoded into the path, so an id "a b" becomes /storage/a%20b.
    return redirect(baseUrl() + Paths::StoragePrefix + QString::fromLatin1(QUrl::toPercentEncoding(id))
                    + QStringLiteral("?tolkAccessKeyId=demo&Signature=demo"));
}

CStandInService::Reply CStandInService::answerFile(const CLoopbackHttpRequest &request)
{
    const QString &path = request.path;
    // Reminders is an exact match; under the other prefixes, the rest of the path after the prefix
    // is the key.
    if (path == Paths::Reminders)
        return jsonReply(m_data->reminders());
    Reply reply;
    if (path.startsWith(Paths::StoragePrefix)) {
        // Every stored object is served as image/png, which also keeps answer() from rewriting its
        // bytes.
        reply.body = m_data->object(path.mid(Paths::StoragePrefix.size()));
        reply.contentType = "image/png";
    } else if (path.startsWith(Paths::ApplicationLinkPrefix)) {
        // An application's link leads a signed-in user on to its page.
        return redirect(baseUrl() + Paths::PagePrefix + path.mid(Paths::ApplicationLinkPrefix.size()));
    } else if (path.startsWith(Paths::PagePrefix)) {
        // A link /app/news has already been redirected to /pages/news, which this branch serves
        // from the data set's pages.
        reply.body = m_data->page(path.mid(Paths::PagePrefix.size()));
        reply.contentType = "text/html; charset=utf-8";
    }
    // An unknown object or page, or a path under a prefix that none of these branches takes,
    // leaves the body empty and so becomes 404.
    return reply.body.isEmpty() ? notFound() : reply;
}
