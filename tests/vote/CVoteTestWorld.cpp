/*
 * Provides the shared fixture for the vote widget tests. start() brings the loopback HTTP service
 * up once and maps each vote and file API name to a local path. beginTest() resets that service
 * and installs a fresh, connected user before every test, and endTest() waits for picture
 * downloads to finish before detaching the user again. The static builders produce JSON list and
 * answer bodies and VoteInfoData records, which tests hand to the server or pass straight to
 * windows. The path constants are shared with the tests, so the fixture and the tests name the
 * same endpoints.
 */
#include "CVoteTestWorld.h"

#include "CGlobalData.h"
#include "CUserSetting.h"
#include "CVotePictureStore.h"
#include "CommonFun.h"
#include "LoginUserData.h"

#include <QDir>
#include <QJsonDocument>
#include <QTest>

// Local paths the service answers on. start() maps the app's API names onto them, and tests use
// the same constants to set replies and count requests.
const char CVoteTestWorld::ListPath[] = "/vote/list";
const char CVoteTestWorld::InfoPath[] = "/vote/info";
const char CVoteTestWorld::CreatePath[] = "/vote/create";
const char CVoteTestWorld::RemovePath[] = "/vote/remove";
const char CVoteTestWorld::CastPath[] = "/vote/cast";
const char CVoteTestWorld::VotersPath[] = "/vote/users";
const char CVoteTestWorld::DownloadPath[] = "/file/first";
const char CVoteTestWorld::UploadPath[] = "/file/upload";
const char CVoteTestWorld::StoragePrefix[] = "/bucket/";
// Identity of the signed-in user; group tests compare manager, owner and admin jids against MyJid.
const char CVoteTestWorld::MyJid[] = "me";
const char CVoteTestWorld::MyName[] = "Me";
const char CVoteTestWorld::MyCardId[] = "me-card";

CVoteTestWorld::CVoteTestWorld() = default;

CVoteTestWorld::~CVoteTestWorld()
{
    // Destruction runs the same teardown as endTest(), so a world dropped in the middle of a test
    // still detaches its user. endTest returns at once when no user is set, so calling it twice
    // does nothing more.
    endTest();
}

bool CVoteTestWorld::start()
{
    // If the service does not start, no URL is mapped and start() reports false.
    if (!m_http.start())
        return false;
    // start() succeeds only if both steps do. The vrell callback is mapped to /callback, which
    // beginTest answers with code 0.
    return m_http.pointUrls({ { QStringLiteral("/vote/getVotelist"), QLatin1String(ListPath) },
                              { QStringLiteral("/vote/getVoteInfo"), QLatin1String(InfoPath) },
                              { QStringLiteral("/vote/createVote"), QLatin1String(CreatePath) },
                              { QStringLiteral("/vote/removeVote"), QLatin1String(RemovePath) },
                              { QStringLiteral("/vote/sendVoteResult"), QLatin1String(CastPath) },
                              { QStringLiteral("/vote/queryVoteUser"), QLatin1String(VotersPath) },
                              { QStringLiteral("/ImFile/downloadPointUrl"), QLatin1String(DownloadPath) },
                              { QStringLiteral("/ImFile/uploadFileUrl"), QLatin1String(UploadPath) },
                              { QStringLiteral("/vrell/vrellCallbackUrl"), QStringLiteral("/callback") } });
}

void CVoteTestWorld::beginTest()
{
    // The server is reset first, so replies and handlers set by an earlier test are gone; the
    // storage and the /callback reply are set again below.
    m_http.resetServer();
    // Each test gets a new user object; the previous one was released in endTest.
    m_user = std::make_unique<CTestSignedInUser>(QLatin1String(MyJid));
    // The user's global data is pointed at the passport server held by m_http and at m_account, a
    // member of this world. endTest clears both pointers before the user is released.
    m_user->globalData()->setPassportLoginServer(&m_http.passport());
    m_account.jid = QLatin1String(MyJid);
    m_user->globalData()->setUserProfile(&m_account);
    // The jid, display name and card id set here are MyJid, MyName and MyCardId, so tests can
    // compare against those constants.
    LoginUserData me;
    me.setJid(QLatin1String(MyJid));
    me.setMySetName(QLatin1String(MyName));
    VcardInfo card;
    card.setUserId(QLatin1String(MyCardId));
    me.setVcardInfo(card);
    CommonFun::setMyData(me);
    CommonFun::setConnected(true);
    // Storage is registered under StoragePrefix; serveOptionPictures puts its objects beneath that
    // prefix.
    server().addStorage(QLatin1String(StoragePrefix));
    server().setReply(QStringLiteral("/callback"), CTestHttpServer::Reply::json(R"({"code":0})"));
}

void CVoteTestWorld::endTest()
{
    // Without a user, beginTest never ran or endTest already did, so there is nothing to undo.
    if (!m_user)
        return;
    // A picture still on its way would land in the next test's folder.
    if (!QTest::qWaitFor([] { return !CVotePictureStore::instance()->hasDownloads(); }))
        qWarning("CVoteTestWorld: an option picture download did not end");
    // Both pointers are cleared before the user is destroyed, undoing what beginTest set.
    m_user->globalData()->setUserProfile(nullptr);
    m_user->globalData()->setPassportLoginServer(nullptr);
    m_user.reset();
}

QString CVoteTestWorld::pictureFolder() const
{
    // Resolved on each call from the current user's data path, so it follows the user set by
    // beginTest; a data path /d gives /d/votePic.
    return QDir(CommonFun::getUserSetting()->getUserDataPath()).absoluteFilePath(QStringLiteral("votePic"));
}

void CVoteTestWorld::serveOptionPictures(const QByteArray &pictureBytes)
{
    CTestHttpServer &service = server();
    // Two stored objects are put: the caller's bytes and a short plain-text body.
    service.putStoredObject(QStringLiteral("/bucket/picture"), pictureBytes);
    service.putStoredObject(QStringLiteral("/bucket/junk"), QByteArray("these bytes are no picture"));
    // A signed storage address, which the download goes to itself.
    const QString signature = QStringLiteral("?tolkAccessKeyId=key&Signature=sig");
    // The signature query is appended to the full server URL of each object.
    const QString picture = service.url(QStringLiteral("/bucket/picture")) + signature;
    const QString junk = service.url(QStringLiteral("/bucket/junk")) + signature;
    // The download endpoint reads the form field objectId. Ids beginning with gone get JSON code
    // 5, ids beginning with junk are redirected to the text object, and every other id goes to the
    // picture. For example, junk-1 redirects to the junk URL plus the signature query.
    service.setHandler(QLatin1String(DownloadPath), [picture, junk](const CTestHttpServer::Request &request) {
        const QString id = request.formValue(QStringLiteral("objectId"));
        if (id.startsWith(QLatin1String("gone")))
            return CTestHttpServer::Reply::json(R"({"code":5})");
        return CTestHttpServer::Reply::redirect((id.startsWith(QLatin1String("junk")) ? junk : picture).toUtf8());
    });
}

QJsonObject CVoteTestWorld::voteJson(const QString &id, const QString &title, int status, const QString &userId,
                                     int optionCount)
{
    // Option ids combine the vote id and a 1-based index. Id v3 with optionCount 2 gives v3-o1 and
    // v3-o2, titled option 1 and option 2; an optionCount of 0 or less gives an empty sublist.
    QJsonArray options;
    for (int i = 1; i <= optionCount; ++i)
        options.append(QJsonObject{ { "optionId", QStringLiteral("%1-o%2").arg(id).arg(i) },
                                    { "title", QStringLiteral("option %1").arg(i) },
                                    { "selectNum", 0 },
                                    { "totalPercentage", "0" } });
    // Counts and times are 0. The percentage is sent as a JSON string, the other numbers as JSON
    // numbers.
    return QJsonObject{ { "id", id },           { "voteTitle", title },    { "voteStatus", status },
                        { "userId", userId },   { "userName", "Someone" }, { "voteType", 1 },
                        { "createTime", 0 },    { "endTime", 0 },          { "sharingMode", true },
                        { "sublist", options } };
}

QByteArray CVoteTestWorld::listReply(const QList<QJsonObject> &votes, int total)
{
    // total goes into count unchanged, so it may exceed the number of votes given, describing one
    // page of a longer list.
    QJsonArray result;
    for (const QJsonObject &vote : votes)
        result.append(vote);
    return QJsonDocument(QJsonObject{ { "code", 0 }, { "count", total }, { "result", result } })
        .toJson(QJsonDocument::Compact);
}

QByteArray CVoteTestWorld::pageReply(int first, int count, int total)
{
    QList<QJsonObject> votes;
    for (int i = first; i < first + count; ++i)
        votes << voteJson(QStringLiteral("v%1").arg(i), QStringLiteral("vote %1").arg(i));
    return listReply(votes, total);
}

QByteArray CVoteTestWorld::answerReply(const QJsonObject &vote)
{
    return QJsonDocument(QJsonObject{ { "code", 0 }, { "data", vote } }).toJson(QJsonDocument::Compact);
}

VoteInfoData CVoteTestWorld::vote(const QString &id, int status, const QString &userId, int voteType,
                                  const QStringList &optionIds)
{
    // Unlike voteJson, the title is fixed to Lunch and each option gets only an id and the title
    // option plus that id, so o1 gives option o1. An empty optionIds gives no options.
    VoteInfoData data;
    data.voteId = id;
    data.voteTitle = QStringLiteral("Lunch");
    data.voteStatus = status;
    data.userId = userId;
    data.userName = QStringLiteral("Someone");
    data.voteType = voteType;
    data.sharingMode = true;
    for (const QString &optionId : optionIds) {
        VoteOptionData option;
        option.optionId = optionId;
        option.title = QStringLiteral("option ") + optionId;
        data.sublist << option;
    }
    return data;
}
