#include "CDynamicStatusReader.h"
#include "CHttpApplicationOperation.h"
#include "CHttpApplicationRefresh.h"
#include "CStandInService.h"
#include "CStandInServicePaths.h"
#include "CTestRunner.h"
#include "HttpFavorite.h"
#include "HttpReminder.h"
#include "HttpVote.h"

#include <QImage>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QSettings>
#include <QUrlQuery>
#include <QtTest>

#include <jsoncpp/json/json.h>

#include <memory>

namespace {

namespace Paths = CStandInServicePaths;

// One reply cut down to what the cases check. A status of 0 with an empty body means no reply
// finished within post()'s wait.
struct Answer
{
    int status = 0;
    QByteArray body;
    // The raw Location header, filled on redirects such as the download point's 302.
    QByteArray location;

    // The parse result is not checked, so callers judge the body only by what the readers or
    // lookups find in the returned value.
    Json::Value json() const
    {
        Json::Value root;
        Json::Reader().parse(body.toStdString(), root);
        return root;
    }
};

} // namespace

// The stand-in service that runs of the build tree sign in to: every
// address the build tree's allurl.ini points at it is answered, each answer
// is read by the client's own reader as the demo data means it, pictures
// reach the client through the download point, and what the user does in a
// run (a vote, a removed favourite) is kept.
class TstStandInService : public QObject
{
    Q_OBJECT

private slots:
    // Starts the shared service with port 0; later cases reach it only through baseUrl() and
    // port(), and a failed start fails the whole run with the service's own error text.
    void initTestCase();
    void cleanupTestCase();

    // Needs allurl.ini beside the test binary.
    void everyAddressOfTheUrlTableIsAnswered();
    void applicationsInTwoGroups();
    void favouritesOfEachKind();
    void favouriteSearchAndRemoval();
    void picturesThroughTheDownloadPoint_data();
    void picturesThroughTheDownloadPoint();
    void remindersOfEachKind();
    void feedPostOfTheFavourites();
    void votesListedAndDetailed();
    void castIsCountedOnce();
    void launchedVoteIsListedAndRemovable();
    void timesAreRecent();
    void takenPortIsReported();

private:
    // Sends a form as an application/x-www-form-urlencoded POST and waits up to 5 seconds for the
    // reply.
    Answer post(const QString &path, const QList<QPair<QString, QString>> &form = {});

    // Shared by every case that goes through post(); takenPortIsReported needs it still running.
    std::unique_ptr<CStandInService> m_service;
    QNetworkAccessManager m_network;
};

void TstStandInService::initTestCase()
{
    m_service = std::make_unique<CStandInService>(QStringLiteral("demo"));
    QVERIFY2(m_service->start(0), qPrintable(m_service->errorString()));
}

void TstStandInService::cleanupTestCase()
{
    m_service.reset();
}

// Redirects are not followed, so a 302 from the download point reaches the caller with its
// Location. QTest::qWaitFor runs the event loop while it waits, which the reply needs in order to
// finish. On a timeout the Answer stays at status 0 and the reply is still handed to deleteLater.
Answer TstStandInService::post(const QString &path, const QList<QPair<QString, QString>> &form)
{
    QUrlQuery body;
    body.setQueryItems(form);
    QNetworkRequest request(QUrl(m_service->baseUrl() + path));
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/x-www-form-urlencoded"));
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::ManualRedirectPolicy);
    QNetworkReply *reply = m_network.post(request, body.toString(QUrl::FullyEncoded).toUtf8());
    // The wait does not abort the reply; it only stops waiting after 5000 ms.
    const bool done = QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000);
    Answer answer;
    if (done) {
        answer.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        answer.body = reply->readAll();
        answer.location = reply->rawHeader("Location");
    } else {
        qWarning("no answer from %s", qPrintable(path));
    }
    reply->deleteLater();
    return answer;
}

// The addresses of the build tree's URL table that name the stand-in.
void TstStandInService::everyAddressOfTheUrlTableIsAnswered()
{
    const QString table = QCoreApplication::applicationDirPath() + QStringLiteral("/allurl.ini");
    QVERIFY2(QFileInfo::exists(table), qPrintable(table));
    QSettings settings(table, QSettings::IniFormat);
    // The table names the service at its default port, while this run's service listens elsewhere,
    // so only the path after that prefix is kept and posted to the running service. For example,
    // an entry of the prefix followed by a path P sends P.
    const QString service = CStandInService::urlOf(CStandInService::DefaultPort);
    int named = 0;
    for (const QString &key : settings.allKeys()) {
        const QString url = settings.value(key).toString();
        if (!url.startsWith(service))
            continue;
        ++named;
        const QString path = url.mid(service.size());
        QVERIFY2(post(path).status == 200, qPrintable(key + QStringLiteral(" -> ") + path));
    }
    QCOMPARE(named, 20);
}

void TstStandInService::applicationsInTwoGroups()
{
    // The demo tree has a single root. Entries at pcLevel 2 are the groups, and entries with
    // groupType 2 are the applications, each of whose icon must be served below the storage
    // prefix.
    const QList<CApplicationData> roots =
        CHttpApplicationOperation::readMyApplications(post(Paths::MyApplications).json(), {});
    QCOMPARE(roots.size(), 1);
    QStringList groups;
    int applications = 0;
    for (const CApplicationData &entry : roots.first().allDescendants()) {
        if (entry.pcLevel == 2)
            groups << entry.name;
        if (entry.groupType == 2) {
            ++applications;
            QVERIFY2(!entry.icon.isEmpty() && post(Paths::StoragePrefix + entry.icon).status == 200,
                     qPrintable(entry.appCode));
        }
    }
    // Compared as a list, so the group order in the answer matters as well.
    QCOMPARE(groups, QStringList({ QStringLiteral("办公协同"), QStringLiteral("员工服务") }));
    QCOMPARE(applications, 8);

    // The application centre filters by name; this search term matches exactly one demo
    // application.
    const QList<CApplicationData> centre =
        CHttpApplicationRefresh::readApplicationList(post(Paths::ApplicationCentre, { { "name", "报" } }).json());
    QCOMPARE(centre.size(), 1);
    QCOMPARE(centre.first().appCode, QStringLiteral("app-expense"));
    const CApplicationData info =
        CHttpApplicationOperation::readApplicationInfo(post(Paths::ApplicationInfo, { { "code", "app-mail" } }).json());
    QCOMPARE(info.name, QStringLiteral("邮件"));
    // The application's link points back into this service, so opening it in a run stays on the
    // loopback service.
    QVERIFY(info.pcUrl.startsWith(m_service->baseUrl() + Paths::ApplicationLinkPrefix));
}

void TstStandInService::favouritesOfEachKind()
{
    int total = 0;
    const QList<FavoriteData> favourites = HttpFavorite::readFavoriteList(
        post(Paths::FavoriteList, { { "pageNo", "1" }, { "pageSize", "20" }, { "version", "20160930" } }).json(),
        &total);
    // A page of 20 holds all six favourites, so the total and the page size agree.
    QCOMPARE(total, 6);
    QCOMPARE(favourites.size(), 6);
    QSet<QString> kinds;
    for (const FavoriteData &favourite : favourites) {
        kinds << favourite.getFavoriteType();
        const bool hasContent = favourite.getWebMessage() || favourite.getServiceMessage()
            || favourite.getChatMessage() || favourite.getDynamicResponse();
        QVERIFY2(hasContent, qPrintable(QString::number(favourite.getFavoriteCode())));
    }
    // Six favourites cover four kinds, so some kinds appear more than once.
    QCOMPARE(kinds, QSet<QString>({ FavoriteData::kWebMessage, FavoriteData::kDynamicMessage,
                                    FavoriteData::kChatMessage, FavoriteData::kServiceMessage }));
    // Links lead to the service's own pages.
    const QString link = favourites.first().getWebMessage()->getHlk();
    // The first favourite must be a web message; getWebMessage() on another kind would give no
    // object to read the link from.
    QVERIFY2(link.startsWith(m_service->baseUrl() + Paths::PagePrefix), qPrintable(link));
    // The link minus the base URL is a path the service answers with an HTML page.
    QVERIFY(post(link.mid(m_service->baseUrl().size())).body.contains("<h1>"));

    // Pages count from 1.
    const Json::Value second = post(Paths::FavoriteList, { { "pageNo", "2" }, { "pageSize", "4" } }).json();
    // With 6 favourites and 4 per page, page 1 holds favourites 1 to 4 and page 2 holds 5 and 6,
    // so 2 come back while the total stays 6.
    QCOMPARE(HttpFavorite::readFavoriteList(second, &total).size(), 2);
    QCOMPARE(total, 6);
}

// Uses a private service because it removes a favourite, which would change what the shared
// service lists for later cases.
void TstStandInService::favouriteSearchAndRemoval()
{
    CStandInService service(QStringLiteral("demo"));
    QVERIFY(service.start(0));
    // Calls answer() directly with no network, percent-encoding the search text into the same form
    // a real client posts.
    const auto list = [&service](const QString &search) {
        CLoopbackHttpRequest request;
        request.path = Paths::FavoriteList;
        request.body = "pageNo=1&pageSize=20&searchText=" + QUrl::toPercentEncoding(search);
        int total = 0;
        Json::Value root;
        Json::Reader().parse(service.answer(request).body.toStdString(), root);
        QList<qint64> codes;
        for (const FavoriteData &favourite : HttpFavorite::readFavoriteList(root, &total))
            codes << favourite.getFavoriteCode();
        return codes;
    };
    QCOMPARE(list(QStringLiteral("团建")), QList<qint64>({ 9002 }));
    // The search also matches text that is not in the visible title.
    QCOMPARE(list(QStringLiteral("orvaneim")), QList<qint64>({ 9001 }));
    QCOMPARE(list(QStringLiteral("nothing like this")), QList<qint64>());

    CLoopbackHttpRequest removal;
    removal.path = Paths::FavoriteRemove;
    // A successful removal answers only a zero code.
    removal.body = "favoriteCode=9002";
    QCOMPARE(service.answer(removal).body, QByteArray(R"({"code":0})"));
    QCOMPARE(list(QStringLiteral("团建")), QList<qint64>());
    // An empty search lists every favourite still held, five of the six after the removal.
    QCOMPARE(list(QString()).size(), 5);
}

void TstStandInService::picturesThroughTheDownloadPoint_data()
{
    // Each row names the form field that carries the picture id and the id itself.
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("id");

    // A favourite's picture by object id, a chat picture by its request id.
    QTest::newRow("link picture") << "objectId" << "fav-link-release";
    QTest::newRow("feed picture") << "objectId" << "feed-lake";
    QTest::newRow("chat picture") << "requestId" << "chat-whiteboard";
    QTest::newRow("event picture") << "objectId" << "event-launch";
    QTest::newRow("vote option") << "objectId" << "vote-hill";
    QTest::newRow("head picture") << "objectId" << "head-lin.png";
}

void TstStandInService::picturesThroughTheDownloadPoint()
{
    QFETCH(QString, field);
    QFETCH(QString, id);
    // The download point answers with a redirect to the storage instead of sending the picture.
    const Answer point = post(Paths::DownloadPoint, { { field, id }, { "fileType", "permanent" } });
    QCOMPARE(point.status, 302);
    const QUrl storage(QString::fromUtf8(point.location));
    // The storage the redirect names is on the loopback address, so the GET below stays in the
    // test machine.
    QCOMPARE(storage.host(), QStringLiteral("127.0.0.1"));
    QNetworkReply *reply = m_network.get(QNetworkRequest(storage));
    QVERIFY2(QTest::qWaitFor([reply] { return reply->isFinished(); }, 5000), "the storage did not answer");
    const QImage picture = QImage::fromData(reply->readAll());
    reply->deleteLater();
    QVERIFY(!picture.isNull());
    // A real picture, not a placeholder pixel: at least 96 pixels wide.
    QVERIFY(picture.width() >= 96);
}

void TstStandInService::remindersOfEachKind()
{
    const QList<ReminderData> reminders = HttpReminder::readReminderList(post(Paths::Reminders).json());
    QStringList kinds;
    for (const ReminderData &reminder : reminders)
        kinds << reminder.getType();
    // The kinds must come back in this order, so the indexes 1 and 2 below pick the hire and event
    // reminders.
    QCOMPARE(kinds, QStringList({ "birthday", "hire", "event" }));
    // The hire reminder's text spans more than one line.
    QVERIFY(reminders.at(1).getContent().contains(QLatin1Char('\n')));
    // The event reminder's picture id is one the download point redirects for.
    QCOMPARE(post(Paths::DownloadPoint, { { "objectId", reminders.at(2).getObjectId() } }).status, 302);
    // An id the storage does not hold is refused by the IM server's step.
    const Answer unknown = post(Paths::DownloadPoint, { { "objectId", "no-such-picture" } });
    // A refused id gives no HTTP error: the status stays 200 and only the JSON code is non-zero.
    QCOMPARE(unknown.status, 200);
    QVERIFY(unknown.json()["code"].asInt() != 0);
    // A storage path that climbs out with an encoded ".." is not served.
    QVERIFY(post(Paths::StoragePrefix + QStringLiteral("..%2Fvotes.json")).status != 200);
}

void TstStandInService::feedPostOfTheFavourites()
{
    // A feed post is named by its status id together with its author's uid.
    const Json::Value status = post(Paths::FeedStatus, { { "statusId", "51001" }, { "statusUid", "u-mara" } }).json();
    QCOMPARE(status["code"].asInt(), 0);
    // The data object is read with the client's single-post reader; the post carries 2 pictures, 2
    // comments and 3 praises.
    const DynamicResponseData post1 = CDynamicStatusReader::readSingle(status["data"], 0);
    QCOMPARE(post1.getPictures().size(), 2);
    QCOMPARE(post1.getComments().size(), 2);
    QCOMPARE(post1.getPraises().size(), 3);

    const Json::Value comments = post(Paths::FeedComments, { { "statusId", "51001" } }).json();
    // The comment list is counted straight from the JSON, without going through a reader.
    QCOMPARE(int(comments["data"]["comments"].size()), 2);
    // A refresh takes "statusId:uid" pairs, here one pair, so one post comes back.
    const Json::Value refreshed = post(Paths::FeedRefresh, { { "statusIds", "51001:u-mara" } }).json();
    QCOMPARE(CDynamicStatusReader::readRefreshed(refreshed["data"]).size(), 1);
}

void TstStandInService::votesListedAndDetailed()
{
    int total = 0;
    // Type 1 lists all votes, and type 2 only those launched by the user the service was built
    // for.
    const QList<VoteInfoData> all = HttpVote::readVoteList(
        post(Paths::VoteList, { { "pageNo", "1" }, { "pageSize", "10" }, { "type", "1" } }).json(), &total);
    QCOMPARE(total, 2);
    QCOMPARE(all.size(), 2);
    const QList<VoteInfoData> launched = HttpVote::readVoteList(
        post(Paths::VoteList, { { "pageNo", "1" }, { "pageSize", "10" }, { "type", "2" } }).json(), &total);
    QCOMPARE(launched.size(), 1);
    QCOMPARE(launched.first().userId, QStringLiteral("demo"));

    // Every listed vote must have details with at least three options, and the separate status
    // answer must agree with the status in those details.
    for (const VoteInfoData &listed : all) {
        VoteInfoData vote;
        QVERIFY(HttpVote::readVoteAnswer(post(Paths::VoteInfo, { { "voteId", listed.voteId } }).json(),
                                         listed.voteId, &vote));
        QCOMPARE(vote.voteTitle, listed.voteTitle);
        QVERIFY(vote.sublist.size() >= 3);
        const int status = HttpVote::readVoteStatus(post(Paths::VoteStatus, { { "voteId", listed.voteId } }).json());
        QCOMPARE(status, vote.voteStatus);
    }
    const QList<VoteOptionSelectInfo> voters = HttpVote::readVoteUsers(
        post(Paths::VoteUsers, { { "voteId", "vote-offsite" }, { "optionId", "o-lake" } }).json());
    QCOMPARE(voters.size(), 4);
    VoteInfoData gone;
    // An unknown vote reads as not found, and the reader marks it deleted instead of leaving the
    // status unset.
    QVERIFY(!HttpVote::readVoteAnswer(post(Paths::VoteInfo, { { "voteId", "no-such-vote" } }).json(),
                                      QStringLiteral("no-such-vote"), &gone));
    QCOMPARE(gone.voteStatus, HttpVote::DeletedVoteStatus);
}

// Uses a private service because a cast changes the counts the shared service reports.
void TstStandInService::castIsCountedOnce()
{
    CStandInService service(QStringLiteral("demo"));
    QVERIFY(service.start(0));
    // Returns false when the cast answer is refused; on success the vote is filled from the
    // answer.
    const auto cast = [&service](const QByteArray &form, VoteInfoData *vote) {
        CLoopbackHttpRequest request;
        request.path = Paths::VoteCast;
        request.body = form;
        Json::Value root;
        Json::Reader().parse(service.answer(request).body.toStdString(), root);
        return HttpVote::readVoteAnswer(root, QStringLiteral("vote"), vote);
    };
    VoteInfoData vote;
    // A single-choice vote takes one option.
    QVERIFY(!cast("voteId=vote-offsite&optionId=o-lake%2Co-hill", &vote));
    QVERIFY(cast("voteId=vote-offsite&optionId=o-hill", &vote));
    QVERIFY(vote.userSubStatus);
    // After the cast the vote counts ten voters and ten votes. Option 1 now has 4 selections and
    // is marked as the user's choice, and option 0's share reads "40" as a string.
    QCOMPARE(vote.partakeNum, 10);
    QCOMPARE(vote.voteNum, 10);
    QCOMPARE(vote.sublist.at(1).selectNum, 4);
    QVERIFY(vote.sublist.at(1).optionSelect);
    QCOMPARE(vote.sublist.at(0).totalPercentage, QStringLiteral("40"));
    // The user has already voted, so a further cast is refused and the counts stay as checked
    // above.
    QVERIFY(!cast("voteId=vote-offsite&optionId=o-city", &vote));
    // An ended vote takes no choice.
    QVERIFY(!cast("voteId=vote-lunch&optionId=o-pizza", &vote));

    // The new voter is listed last among those who chose the option.
    CLoopbackHttpRequest voters;
    voters.path = Paths::VoteUsers;
    voters.body = "voteId=vote-offsite&optionId=o-hill";
    Json::Value root;
    Json::Reader().parse(service.answer(voters).body.toStdString(), root);
    QCOMPARE(HttpVote::readVoteUsers(root).last().userId, QStringLiteral("demo"));
}

// Uses a private service because it creates and removes a vote.
void TstStandInService::launchedVoteIsListedAndRemovable()
{
    CStandInService service(QStringLiteral("demo"));
    QVERIFY(service.start(0));
    const auto ask = [&service](const QString &path, const QByteArray &form) {
        CLoopbackHttpRequest request;
        request.path = path;
        request.body = form;
        Json::Value root;
        Json::Reader().parse(service.answer(request).body.toStdString(), root);
        return root;
    };
    // Two options without pictures, as a JSON array percent-encoded into a single form field.
    const QByteArray options = QUrl::toPercentEncoding(R"([{"title":"A","objectId":""},{"title":"B","objectId":""}])");
    const Json::Value created = ask(Paths::VoteCreate, "voteTitle=Team%20quiz&voteType=1&endTime=1900000000000"
                                                       "&voteResType=1&sharingMode=true&voteSubType=0&anonYmous=false&sub="
                                                           + options);
    // The create answer carries the new vote's id next to the code.
    QCOMPARE(created["code"].asInt(), 0);
    const QString voteId = QString::fromStdString(created["voteId"].asString());
    int total = 0;
    const QList<VoteInfoData> launched =
        HttpVote::readVoteList(ask(Paths::VoteList, "pageNo=1&pageSize=10&type=2"), &total);
    // The new vote comes first among the launched votes, ahead of the demo one.
    QCOMPARE(launched.first().voteId, voteId);
    QCOMPARE(launched.first().voteTitle, QStringLiteral("Team quiz"));
    QCOMPARE(launched.first().sublist.size(), 2);

    // Only the launcher removes a vote.
    QVERIFY(ask(Paths::VoteRemove, "voteId=vote-offsite")["code"].asInt() != 0);
    QCOMPARE(ask(Paths::VoteRemove, "voteId=" + voteId.toUtf8())["code"].asInt(), 0);
    // After removal the status answer reads the vote as deleted.
    QCOMPARE(HttpVote::readVoteStatus(ask(Paths::VoteStatus, "voteId=" + voteId.toUtf8())), HttpVote::DeletedVoteStatus);
}

// The demo set is written as of one morning; a run sees it as of today.
void TstStandInService::timesAreRecent()
{
    int total = 0;
    const QList<FavoriteData> favourites =
        HttpFavorite::readFavoriteList(post(Paths::FavoriteList, { { "pageNo", "1" }, { "pageSize", "1" } }).json(), &total);
    const qint64 age = QDateTime::currentMSecsSinceEpoch() - favourites.first().getCreateTime();
    // The creation time must lie in the past but less than a day ago.
    QVERIFY2(age > 0 && age < 24 * 3600 * 1000, qPrintable(QString::number(age)));
}

void TstStandInService::takenPortIsReported()
{
    CStandInService second(QStringLiteral("demo"));
    // Starting on the port the shared service already holds must fail, and the error text names
    // that port.
    QVERIFY(!second.start(m_service->port()));
    QVERIFY2(second.errorString().contains(QString::number(m_service->port())), qPrintable(second.errorString()));
    // The first one still answers.
    QCOMPARE(post(Paths::Reminders).status, 200);
}

ORVANE_TEST_GUILESS_MAIN(TstStandInService)
#include "tst_standinservice.moc"
