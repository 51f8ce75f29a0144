/*
 * Exercises the transfer and search records. It covers meta-type registration by name, defaults,
 * copies outliving their source, vote-card JSON in both directions, HTTP replies with and without
 * a data object, head image paths, age from a birthday against a given date, and the request
 * address chosen by file type. initTestCase writes a full address table into a temporary
 * environment and hands its path to CUrlInfo, where it stays as process-wide state that
 * HttpRequestData::setFileType reads. A test that swaps the table writes each new one to a fresh
 * folder and puts the full table back at its end; cleanupTestCase clears the path.
 */
#include "CRosterInfoData.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CUrlInfo.h"
#include "CommonFun.h"
#include "HttpRequestData.h"
#include "HttpResponseData.h"
#include "LocalFileData.h"
#include "SearchOutsideFriendData.h"
#include "SearchResponseData.h"
#include "SearchUserData.h"
#include "TrayNoticeData.h"
#include "UserDetailData.h"
#include "UserResourceData.h"
#include "VoteMessageData.h"

#include <QMetaType>
#include <QtTest>

#include <memory>

namespace {

// The built-in picture that setHeadImage falls back to and also stores as the photo name.
const char kDefaultHead[] = "Resources/images/FriendDetail/defaultHead.png";

// These three addresses go into the full table and are expected back from setFileType.
const char kUploadUrl[] = "https://files.example.org/upload.do";
const char kDownloadUrl[] = "https://files.example.org/point.do";
const char kCloudUrl[] = "https://cloud.example.org/down.do";

// Qt::ISODate wants zero-padded yyyy-MM-dd, which is why every fixed date below is padded.
QDate date(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

} // namespace

class TstTransferrecords : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void registeredNames_data();
    void registeredNames();

    void localFileDefaults();
    void trayNoticeCopyOutlivesSource();
    void voteCardJson();
    void voteCardReadsSharingMode_data();
    void voteCardReadsSharingMode();
    void voteCardRejectsInvalidBody();

    void responseFromJson_data();
    void responseFromJson();
    void responseWithoutData_data();
    void responseWithoutData();
    void responseKeepsAllOnInvalidText();
    void responseWrongTypes();

    void headImage_data();
    void headImage();
    void searchUsersCounted();
    void birthdayAge_data();
    void birthdayAge();

    void requestAddresses_data();
    void requestAddresses();
    void requestTypeSequence();
    void downloadAddressMissingFromTable();

private:
    void useUrlTable(const QByteArray &content);
    void useFullUrlTable();

    // Holds the folder the tables are written into; it must live as long as CUrlInfo keeps a path
    // inside it.
    std::unique_ptr<CTestEnvironment> m_env;
    // Counts written tables; it is bumped before use, so the first one goes to urls1.
    int m_tables = 0;
};

void TstTransferrecords::initTestCase()
{
    m_env = std::make_unique<CTestEnvironment>();
    QVERIFY(m_env->isValid());
    // Tests before downloadAddressMissingFromTable rely on this full table being current.
    useFullUrlTable();
}

void TstTransferrecords::cleanupTestCase()
{
    CUrlInfo::setFilePath(QString());
}

// Each table in a folder of its own: the settings reader caches by path.
void TstTransferrecords::useUrlTable(const QByteArray &content)
{
    CUrlInfo::setFilePath(m_env->writeFile(QStringLiteral("urls%1/allurl.ini").arg(++m_tables), content));
}

void TstTransferrecords::useFullUrlTable()
{
    // Upload and download addresses sit under [ImFile], the cloud address under [Cloud].
    useUrlTable(QByteArray("[ImFile]\nuploadFileUrl=") + kUploadUrl + "\ndownloadPointUrl=" + kDownloadUrl
                + "\n[Cloud]\ndowncloudfile=" + kCloudUrl + "\n");
}

void TstTransferrecords::registeredNames_data()
{
    QTest::addColumn<QString>("name");
    // QList<GroupData> and GroupInfoList are looked up separately, so the alias name must be
    // registered as well as the list type.
    for (const char *name :
         { "LocalFileData", "HttpResponseData", "QList<GroupData>", "CRosterInfoData", "GroupData", "UserResourceData",
           "GroupInfoList", "SearchOutsideFriendData" })
        QTest::newRow(name) << QString::fromLatin1(name);
}

void TstTransferrecords::registeredNames()
{
    QFETCH(QString, name);
    // QMetaType::type gives UnknownType for a name never registered; the name doubles as the
    // failure message.
    QVERIFY2(QMetaType::type(name.toLatin1().constData()) != QMetaType::UnknownType, qPrintable(name));
}

void TstTransferrecords::localFileDefaults()
{
    const LocalFileData file;
    QCOMPARE(file.type, 0);
    QCOMPARE(file.sendType, 0);
    QVERIFY(file.filepath.isEmpty());
}

void TstTransferrecords::trayNoticeCopyOutlivesSource()
{
    // A unique_ptr, so the source can be destroyed before the copy is read.
    auto source = std::make_unique<TrayNoticeData>();
    QCOMPARE(source->getSpareNumber1(), 0);
    source->setKind(1);
    source->setContactJid(QStringLiteral("alice@im.example.org"));

    const TrayNoticeData copy(*source);
    // Reading the copy after the source is gone shows that it holds its own values.
    source.reset();
    QCOMPARE(copy.getContactJid(), QStringLiteral("alice@im.example.org"));
    QCOMPARE(copy.getKind(), 1);
}

void TstTransferrecords::voteCardJson()
{
    VoteMessageData card;
    // setKind and getKind map to the sm key and the sharingMode member.
    QVERIFY(!card.getKind());
    card.setFromUid(QStringLiteral("u1"));
    card.setFromName(QStringLiteral("张三"));
    card.setVoteTitle(QStringLiteral("Lunch?"));
    card.setVoteId(QStringLiteral("v9"));
    card.setKind(true);
    const QString body = card.toJson();
    // Keys come out compact and sorted, under short names: n for the sender name, sm for the kind,
    // t for the title, then uid and vid. The non-ASCII name stays as text.
    QCOMPARE(body, QStringLiteral("{\"n\":\"张三\",\"sm\":true,\"t\":\"Lunch?\",\"uid\":\"u1\",\"vid\":\"v9\"}"));

    VoteMessageData read;
    QVERIFY(read.fromJson(body));
    QCOMPARE(read.fromName, card.fromName);
    QCOMPARE(read.voteId, card.voteId);
    QVERIFY(read.getKind());
}

void TstTransferrecords::voteCardReadsSharingMode_data()
{
    QTest::addColumn<QString>("body");
    QTest::addColumn<bool>("sharingMode");
    QTest::addColumn<QString>("voteId");
    // sm counts as on for true or the number 1, and a numeric vid becomes its text. The text true
    // reads as off, and an object vid reads as empty.
    QTest::newRow("true") << R"({"sm": true, "vid": "v1"})" << true << "v1";
    QTest::newRow("number 1") << R"({"sm": 1, "vid": 15})" << true << "15";
    // A key missing from the body clears its member, so the old vote id does not survive.
    QTest::newRow("zero") << R"({"sm": 0})" << false << "";
    QTest::newRow("text") << R"({"sm": "true", "vid": {"id": 1}})" << false << "";
    // An array is still valid JSON, so fromJson succeeds but every field reads as empty or off.
    QTest::newRow("array root") << R"([true])" << false << "";
}

void TstTransferrecords::voteCardReadsSharingMode()
{
    QFETCH(QString, body);
    QFETCH(bool, sharingMode);
    QFETCH(QString, voteId);
    VoteMessageData card;
    card.setVoteId(QStringLiteral("old"));
    QVERIFY(card.fromJson(body));
    QCOMPARE(card.sharingMode, sharingMode);
    QCOMPARE(card.voteId, voteId);
}

void TstTransferrecords::voteCardRejectsInvalidBody()
{
    VoteMessageData card;
    card.setVoteId(QStringLiteral("v1"));
    card.setKind(true);
    // A body that does not parse makes fromJson return false and leaves every member as it was.
    QVERIFY(!card.fromJson(QStringLiteral("{\"vid\":")));
    QCOMPARE(card.voteId, QStringLiteral("v1"));
    QVERIFY(card.sharingMode);
}

void TstTransferrecords::responseFromJson_data()
{
    // isVrell in the reply decides which root pair is read: authorization and date, or
    // tolkAccessKeyId and callbackuri.
    QTest::addColumn<bool>("isVrell");
    QTest::newRow("plain signing") << false;
    QTest::newRow("vrell signing") << true;
}

void TstTransferrecords::responseFromJson()
{
    QFETCH(bool, isVrell);
    const QString reply = QStringLiteral(R"({"code": 0, "requestId": "r-root", "url": "https://root.example.org",
        "isVrell": %1, "tolkAccessKeyId": "key-root", "callbackuri": "cb-root",
        "authorization": "auth", "date": "Tue, 01 Oct 2024",
        "data": {"needUpload": "1", "uploadUrl": "https://up.example.org", "userId": "u1",
                 "fileId": "obj-1", "folderId": "fo-1", "fileUrl": "https://f.example.org",
                 "url": "https://data.example.org", "range": "0-99", "uploadIp": "10.0.0.1",
                 "requestId": "r-data", "tolkAccessKeyId": "key-data", "callbackUri": "cb-data",
                 "bucketName": "bucket"}})")
                              .arg(isVrell ? "true" : "false");
    HttpResponseData response;
    // The caller's id is not in the reply and must survive parsing.
    response.setId(QStringLiteral("caller-7"));
    // fromJson fills the receiver and returns a copy of it; the dataUrl check at the end compares
    // the two.
    const HttpResponseData copy = response.fromJson(reply);

    QCOMPARE(copy.isVrell, isVrell);
    QCOMPARE(copy.code, 0);
    QCOMPARE(copy.requestId, QStringLiteral("r-root"));
    QCOMPARE(copy.url, QStringLiteral("https://root.example.org"));
    QCOMPARE(copy.needUpload, QStringLiteral("1"));
    // needUpload is stored twice.
    QCOMPARE(copy.needUploadCopy, QStringLiteral("1"));
    QCOMPARE(copy.uploadUrl, QStringLiteral("https://up.example.org"));
    QCOMPARE(copy.userId, QStringLiteral("u1"));
    // data.fileId lands in objectFileId, leaving fileId empty.
    QCOMPARE(copy.objectFileId, QStringLiteral("obj-1"));
    QCOMPARE(copy.folderId, QStringLiteral("fo-1"));
    QCOMPARE(copy.fileUrl, QStringLiteral("https://f.example.org"));
    // The url inside data goes to dataUrl while the root url keeps url; requestId, tolkAccessKeyId
    // and callbackUri inside data likewise get members of their own.
    QCOMPARE(copy.dataUrl, QStringLiteral("https://data.example.org"));
    QCOMPARE(copy.range, QStringLiteral("0-99"));
    QCOMPARE(copy.uploadIp, QStringLiteral("10.0.0.1"));
    QCOMPARE(copy.dataRequestId, QStringLiteral("r-data"));
    QCOMPARE(copy.dataTolkAccessKeyId, QStringLiteral("key-data"));
    QCOMPARE(copy.callbackUri, QStringLiteral("cb-data"));
    QCOMPARE(copy.bucketName, QStringLiteral("bucket"));
    QVERIFY(copy.fileId.isEmpty());
    QCOMPARE(copy.getId(), QStringLiteral("caller-7"));

    // Each signing reads its own pair and leaves the other pair empty.
    QCOMPARE(copy.tolkAccessKeyId, isVrell ? QString() : QStringLiteral("key-root"));
    QCOMPARE(copy.callbackuri, isVrell ? QString() : QStringLiteral("cb-root"));
    QCOMPARE(copy.authorization, isVrell ? QStringLiteral("auth") : QString());
    QCOMPARE(copy.date, isVrell ? QStringLiteral("Tue, 01 Oct 2024") : QString());
    QCOMPARE(response.dataUrl, copy.dataUrl);
}

void TstTransferrecords::responseWithoutData_data()
{
    QTest::addColumn<QString>("data");
    // Each row appends or omits the data key after isVrell, and none of them holds an object.
    QTest::newRow("null") << R"(, "data": null)";
    QTest::newRow("missing") << QString();
    QTest::newRow("text") << R"(, "data": "none")";
    QTest::newRow("array") << R"(, "data": [{"uploadUrl": "x"}])";
}

void TstTransferrecords::responseWithoutData()
{
    QFETCH(QString, data);
    HttpResponseData response;
    response.setUploadUrl(QStringLiteral("kept"));
    // Root values are still read, while data members keep what they held.
    response.fromJson(QStringLiteral(R"({"code": 403, "requestId": "r1", "url": "u", "isVrell": true%1})").arg(data));
    QCOMPARE(response.code, 403);
    QCOMPARE(response.requestId, QStringLiteral("r1"));
    QCOMPARE(response.url, QStringLiteral("u"));
    QVERIFY(response.isVrell);
    QCOMPARE(response.uploadUrl, QStringLiteral("kept"));
}

void TstTransferrecords::responseKeepsAllOnInvalidText()
{
    HttpResponseData response;
    response.setCode(7);
    response.setUrl(QStringLiteral("u"));
    // Text that is not JSON changes nothing: the receiver keeps its code, and the returned copy
    // carries the old url.
    const HttpResponseData copy = response.fromJson(QStringLiteral("<html>502</html>"));
    QCOMPARE(response.code, 7);
    QCOMPARE(copy.url, QStringLiteral("u"));
}

void TstTransferrecords::responseWrongTypes()
{
    HttpResponseData response;
    // Scalars become text where text is expected: 12 gives 12, true gives true, 1.5 gives some
    // text. Arrays, objects and null give empty. code as text reads as 0, and isVrell as text
    // reads as off, so the plain pair is read, and the object under tolkAccessKeyId leaves it
    // empty.
    response.fromJson(QStringLiteral(R"({"code": "200", "requestId": 12, "url": ["u"], "isVrell": "true",
        "tolkAccessKeyId": {"k": 1}, "data": {"needUpload": true, "uploadUrl": null, "range": 1.5}})"));
    QCOMPARE(response.code, 0);
    QCOMPARE(response.requestId, QStringLiteral("12"));
    QVERIFY(response.url.isEmpty());
    QVERIFY(!response.isVrell);
    QVERIFY(response.tolkAccessKeyId.isEmpty());
    QCOMPARE(response.needUpload, QStringLiteral("true"));
    QVERIFY(response.uploadUrl.isEmpty());
    QVERIFY(!response.range.isEmpty());
}

void TstTransferrecords::headImage_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("photoName");
    QTest::addColumn<bool>("defaultHead");
    const QString builtIn = QString::fromLatin1(kDefaultHead);
    // An empty name and the built-in path both end with the built-in picture; any other name is
    // kept as given.
    QTest::newRow("empty") << QString() << builtIn << true;
    QTest::newRow("default picture") << builtIn << builtIn << true;
    QTest::newRow("own picture") << "p-77.jpg" << "p-77.jpg" << false;
}

void TstTransferrecords::headImage()
{
    QFETCH(QString, name);
    QFETCH(QString, photoName);
    QFETCH(bool, defaultHead);
    // The expected local path is the built-in picture itself, or the path CommonFun builds for the
    // name.
    const QString headPath = defaultHead ? QString::fromLatin1(kDefaultHead) : CommonFun::getHeadImagePath(name);

    SearchOutsideFriendData outside;
    outside.setHeadImage(name);
    QCOMPARE(outside.photoName, photoName);
    QCOMPARE(outside.localHeadPath, headPath);

    SearchResponseData found;
    found.setHeadImage(name);
    QCOMPARE(found.photoName, photoName);
    QCOMPARE(found.localHeadPath, headPath);

    // A user of the text search keeps its photo name as the service gave it.
    SearchUserData user;
    // Preset to the same name, so the check shows setHeadImage does not replace it with the
    // built-in path when the name is empty.
    user.photoName = name;
    user.setHeadImage(name);
    QCOMPARE(user.photoName, name);
    QCOMPARE(user.getHeadImagePath(), headPath);
}

void TstTransferrecords::searchUsersCounted()
{
    SearchUserData first;
    first.userId = QStringLiteral("1");
    SearchUserData second;
    second.userId = QStringLiteral("2");
    SearchResponseData found;
    found.setHeadImage(QStringLiteral("p.png"));
    // Users are kept in the order added, and the count follows each addUser.
    found.addUser(first);
    found.addUser(second);
    QCOMPARE(found.getUserCount(), 2);
    QCOMPARE(found.getUsers().size(), 2);
    QCOMPARE(found.getUsers().at(1).userId, QStringLiteral("2"));
    // The person's own photo stays beside the users.
    QCOMPARE(found.photoName, QStringLiteral("p.png"));
}

void TstTransferrecords::birthdayAge_data()
{
    QTest::addColumn<QString>("birthday");
    QTest::addColumn<QDate>("today");
    QTest::addColumn<QString>("age");
    QTest::addColumn<QDate>("storedDate");
    QTest::addColumn<QString>("storedText");

    const QDate leapDay = date("2000-02-29");
    // A 29 February birthday is reached only on 1 March in a year without that day: 2019-02-28
    // gives 18, and 2019-03-01 gives 19.
    QTest::newRow("29 Feb, the day before") << "2000-2-29" << date("2019-02-28") << "18" << leapDay << "2000-2-29";
    QTest::newRow("29 Feb, the day after") << "2000-2-29" << date("2019-03-01") << "19" << leapDay << "2000-2-29";
    // Age is whole years: the birthday itself adds the year (30), while the day before does not
    // (29).
    QTest::newRow("on the birthday") << "1990-6-15" << date("2020-06-15") << "30" << date("1990-06-15") << "1990-6-15";
    QTest::newRow("earlier in the month") << "1990-6-15" << date("2020-06-14") << "29" << date("1990-06-15")
                                          << "1990-6-15";
    // Padded and unpadded input both parse; the text record stores the date without leading zeros,
    // so 1990-01-05 becomes 1990-1-5.
    QTest::newRow("leading zeros") << "1990-01-05" << date("2020-03-01") << "30" << date("1990-01-05") << "1990-1-5";
    // An age that would be negative, from a birthday later this year or in a future year, reads as
    // 0.
    QTest::newRow("later this year") << "2020-11-3" << date("2020-03-01") << "0" << date("2020-11-03") << "2020-11-3";
    QTest::newRow("future year") << "2031-1-1" << date("2020-03-01") << "0" << date("2031-01-01") << "2031-1-1";

    const QDate today = date("2021-04-08");
    // Empty, blank, unparseable or impossible dates store today's date and age 0.
    QTest::newRow("empty") << QString() << today << "0" << today << "2021-4-8";
    QTest::newRow("blank") << "  \t" << today << "0" << today << "2021-4-8";
    QTest::newRow("no date") << "soon" << today << "0" << today << "2021-4-8";
    QTest::newRow("no such day") << "2019-2-29" << today << "0" << today << "2021-4-8";
}

void TstTransferrecords::birthdayAge()
{
    QFETCH(QString, birthday);
    QFETCH(QDate, today);
    QFETCH(QString, age);
    QFETCH(QDate, storedDate);
    QFETCH(QString, storedText);

    SearchResponseData found;
    // today is passed in, so the ages do not depend on the clock.
    found.setBirthday(birthday, today);
    QCOMPARE(found.age, age);
    // SearchResponseData keeps the birthday as text, while UserDetailData keeps a QDate.
    QCOMPARE(found.birthday, storedText);

    UserDetailData detail;
    detail.setBirthday(birthday, today);
    QCOMPARE(detail.age, age);
    QCOMPARE(detail.birthday, storedDate);
}

void TstTransferrecords::requestAddresses_data()
{
    QTest::addColumn<int>("fileType");
    QTest::addColumn<QString>("url");
    const QString kept = QStringLiteral("https://kept.example.org");
    // Upload types map to the [ImFile] upload address, download types to the download address, and
    // type 10 to the cloud address.
    for (int type : { 1, 2, 3, 9, 13 })
        QTest::addRow("type %d", type) << type << QString::fromLatin1(kUploadUrl);
    for (int type : { 4, 5, 6, 14 })
        QTest::addRow("type %d", type) << type << QString::fromLatin1(kDownloadUrl);
    QTest::newRow("type 10") << 10 << QString::fromLatin1(kCloudUrl);
    // Any other type, negatives included, leaves the address already set.
    for (int type : { 0, 7, 8, 11, 12, 15, -1 })
        QTest::addRow("type %d", type) << type << kept;
}

void TstTransferrecords::requestAddresses()
{
    QFETCH(int, fileType);
    QFETCH(QString, url);
    HttpRequestData request;
    request.setUrl(QStringLiteral("https://kept.example.org"));
    request.setFileType(fileType);
    // The type is stored even when it selects no address.
    QCOMPARE(request.getFileType(), fileType);
    QCOMPARE(request.getUrl(), url);
}

void TstTransferrecords::requestTypeSequence()
{
    HttpRequestData request;
    // A new request has its picture and resume flags off and resumes from byte 0.
    QVERIFY(!request.pictureFlag && !request.resume);
    QCOMPARE(request.resumeFrom, Q_INT64_C(0));

    request.setFileType(1);
    QCOMPARE(request.url, QString::fromLatin1(kUploadUrl));
    // Type 7 selects no address, so the upload address from type 1 stays.
    request.setFileType(7);
    QCOMPARE(request.url, QString::fromLatin1(kUploadUrl));
    request.setFileType(5);
    QCOMPARE(request.url, QString::fromLatin1(kDownloadUrl));

    // The copy carries both the chosen address and the type.
    const HttpRequestData copy(request);
    QCOMPARE(copy.url, QString::fromLatin1(kDownloadUrl));
    QCOMPARE(copy.fileType, 5);
}

// Upload and cloud addresses have built-in defaults; a table without the
// download address leaves downloads without one.
void TstTransferrecords::downloadAddressMissingFromTable()
{
    // This table lacks [ImFile] and [Cloud], and its new path keeps the reader from serving the
    // cached full table.
    useUrlTable("[vcard]\nloadurl=https://a.example.org/1\n");
    HttpRequestData request;
    request.setFileType(1);
    const QString upload = request.url;
    QVERIFY(!upload.isEmpty());
    // The upload address falls back to a built-in one that differs from the table's.
    QVERIFY(upload != QLatin1String(kUploadUrl));
    request.setFileType(4);
    QVERIFY(request.url.isEmpty());
    request.setFileType(10);
    QVERIFY(!request.url.isEmpty());
    // Restores the full table for any test run after this one.
    useFullUrlTable();
}

ORVANE_TEST_GUILESS_MAIN(TstTransferrecords)
#include "tst_transferrecords.moc"
