/*
 * Exercises the favourites' one-shot downloaders against a loopback HTTP service whose download
 * address answers with a redirect to a signed object in its storage. initTestCase points the
 * address configuration at that service once. init gives each test run a fresh signed-in user and
 * resets the server's stalls, replies, requests and stored object, so every run starts from the
 * same redirect to the same picture bytes. Each test starts a downloader, waits through a QPointer
 * until it has deleted itself, and then checks what it reported, which requests reached the
 * service and what landed on disk.
 */
#include "CMonitorLogApi.h"
#include "CPassportLoginServer.h"
#include "CTestEnvironment.h"
#include "CTestFiles.h"
#include "CTestHttpServer.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CGlobalData.h"
#include "CUrlInfo.h"
#include "CommonFun.h"
#include "FavoriteServicePicDownload.h"
#include "ShareMediaDownload.h"
#include "ShareServicePicDownload.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

// Path of the download address: the failure tests change its reply, and requests to it are
// counted.
const char FirstPath[] = "/first";
// Storage addresses are signed; the transfer hands such a redirect over.
const char Signed[] = "?tolkAccessKeyId=key&Signature=sig";
// Eight bytes repeated 2000 times gives 16000 bytes, stored as the object the redirect leads to;
// files on disk are compared with it whole.
const QByteArray Picture = QByteArray("picture ").repeated(2000);

// A file that cannot be opened yields a marker no test expects, so a missing file fails the
// comparison instead of matching an empty expectation.
QByteArray readAll(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// Hex SHA-1 of the UTF-8 text, the local name expected for an id made only of dots.
QString sha1(const QString &text)
{
    return QString::fromLatin1(QCryptographicHash::hash(text.toUtf8(), QCryptographicHash::Sha1).toHex());
}

// What service picture downloads reported. Their signal hands texts by
// reference, which a QSignalSpy cannot record.
using Heard = QList<QList<QVariant>>;

// Records each finished signal as one row of success, code, object id and path. The lambda keeps a
// reference to heard, so heard has to live until the downloader is gone; each test waits for that
// before reading it.
void listen(FavoriteServicePicDownload *download, Heard &heard)
{
    QObject::connect(download, &FavoriteServicePicDownload::signal_downloadFinished,
                     [&heard](bool success, qlonglong code, QString &objectId, QString &path) {
                         heard.append({ success, code, objectId, path });
                     });
}

// Waits until a downloader that deletes itself is gone.
bool waitUntilGone(const QPointer<QObject> &object)
{
    // Polls while the event loop runs, for up to 20 seconds. The pointer turns null once the
    // downloader deletes itself, and false means it was still alive at the deadline.
    return QTest::qWaitFor([&object] { return object.isNull(); }, 20000);
}

} // namespace

// The one-shot downloaders of the favourites against a loopback service
// whose download address redirects to its object storage: where the files
// land, what each reports, and that each goes away after its one result.
class TstFavoriteDownloads : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void servicePictureStaysInItsFolder_data();
    void servicePictureStaysInItsFolder();
    void servicePictureFailure();
    void sharedPictureReportsOnlySuccess();
    void mediaKindShapesTheRequest_data();
    void mediaKindShapesTheRequest();
    void mediaFailureReportsWhatWasAsked();

private:
    // Cleaned so that it compares equal with the paths the downloaders report.
    QString picFolder() const { return QDir::cleanPath(CommonFun::getPicFavoritePath()); }

    CTestEnvironment m_env;
    CTestHttpServer m_server;
    CPassportLoginServer m_passport;
    std::unique_ptr<CTestSignedInUser> m_user;
    // Incremented in every init, data rows included, so each run signs in a user with its own
    // name: u1, u2 and so on.
    int m_run = 0;
};

void TstFavoriteDownloads::initTestCase()
{
    QVERIFY(m_env.isValid());
    m_server.setKeepAlive(true);
    QVERIFY(m_server.start());
    // The configuration names the server's /first address as the download point, so every
    // downloader in this file asks the loopback server.
    const QByteArray ini = "[ImFile]\ndownloadPointUrl=" + m_server.url(QLatin1String(FirstPath)).toUtf8() + "\n";
    CUrlInfo::setFilePath(m_env.writeFile(QStringLiteral("allurl.ini"), ini));
    CMonitorLogApi::instance()->setEnabled(false);
}

void TstFavoriteDownloads::init()
{
    // A new user per run, so files saved by one row are not seen by the next.
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("u%1").arg(++m_run));
    m_user->globalData()->setPassportLoginServer(&m_passport);
    // Stalls are released before replies and requests are cleared and storage is filled again.
    // Then /first redirects to the stored picture with the signed query appended.
    m_server.releaseStalls();
    m_server.clearReplies();
    m_server.clearRequests();
    m_server.addStorage(QStringLiteral("/bucket/"));
    m_server.putStoredObject(QStringLiteral("/bucket/pic"), Picture);
    m_server.setReply(QLatin1String(FirstPath),
                      CTestHttpServer::Reply::redirect(m_server.url(QStringLiteral("/bucket/pic")).toUtf8() + Signed));
}

void TstFavoriteDownloads::cleanup()
{
    // m_passport lives for the whole run while the user is recreated, so it is detached from the
    // user's global data before that user is destroyed.
    m_user->globalData()->setPassportLoginServer(nullptr);
    m_user.reset();
}

// Rows pair an object id with the file name it must get. A .png suffix is added only when the id
// has none. Folder parts and leading dots are dropped, and an id left with no usable name, such as
// "..", is stored under the hex SHA-1 of the id.
void TstFavoriteDownloads::servicePictureStaysInItsFolder_data()
{
    QTest::addColumn<QString>("objectId");
    QTest::addColumn<QString>("localName");
    QTest::newRow("no suffix") << "7f3a" << "7f3a.png";
    QTest::newRow("own suffix") << "7f3a.jpg" << "7f3a.jpg";
    QTest::newRow("capital suffix") << "7F3A.PNG" << "7F3A.PNG";
    QTest::newRow("climbs out") << "../../evil" << "evil.png";
    QTest::newRow("folders inside") << "a/b\\c.gif" << "c.gif";
    QTest::newRow("only dots") << ".." << sha1("..") + ".png";
    QTest::newRow("dot file") << ".bashrc" << "bashrc.png";
}

void TstFavoriteDownloads::servicePictureStaysInItsFolder()
{
    QFETCH(QString, objectId);
    QFETCH(QString, localName);
    // Never deleted here: the downloader deletes itself after its one result, and guard turns null
    // when that happens.
    auto *download = new FavoriteServicePicDownload;
    QPointer<QObject> guard(download);
    // 1 << 40 needs more than 32 bits, so the reported code shows whether it travels as a 64-bit
    // value.
    download->downloadServicePicture(Q_INT64_C(1) << 40, objectId);
    // As the list view does: connected after the start.
    Heard finished;
    listen(download, finished);
    QVERIFY(waitUntilGone(guard));

    // Exactly one result, carrying the code and the id as given and the full path inside the
    // picture folder.
    QCOMPARE(finished.size(), 1);
    const QString expected = picFolder() + QLatin1Char('/') + localName;
    QCOMPARE(finished.first(), (QList<QVariant>{ true, Q_INT64_C(1) << 40, objectId, expected }));
    QCOMPARE(readAll(expected), Picture);
    // The folder holds only the expected name, so nothing else was written into it for this id.
    QCOMPARE(QDir(picFolder()).entryList(QDir::Files), QStringList{ localName });
    // The service is asked by the id as it came.
    QCOMPARE(m_server.requests(QLatin1String(FirstPath)).size(), 1);
}

void TstFavoriteDownloads::servicePictureFailure()
{
    // A JSON error body instead of the redirect, so no download can succeed.
    m_server.setReply(QLatin1String(FirstPath), CTestHttpServer::Reply::json(R"({"code":5})"));
    // A normal id that fails at the service, and an empty id.
    for (const QString &objectId : { QStringLiteral("7f3a"), QString() }) {
        auto *download = new FavoriteServicePicDownload;
        QPointer<QObject> guard(download);
        download->downloadServicePicture(77, objectId);
        Heard finished;
        listen(download, finished);
        QVERIFY(waitUntilGone(guard));
        // An id the worker turns down at once is heard as well.
        QCOMPARE(finished.size(), 1);
        // Failure reports false, the code and id as passed, and an empty path.
        QCOMPARE(finished.first(), (QList<QVariant>{ false, qlonglong(77), objectId, QString() }));
    }
}

void TstFavoriteDownloads::sharedPictureReportsOnlySuccess()
{
    // This downloader's only signal is for success. The first run expects one emission, with
    // "../art" landing as art.png in the picture folder. The second run, against the error reply,
    // expects none, and the downloader must still delete itself.
    auto *download = new ShareServicePicDownload;
    QPointer<QObject> guard(download);
    download->downloadServicePicture(QString(), QStringLiteral("../art"));
    QSignalSpy finished(download, &ShareServicePicDownload::signal_downloadServicePhotoSucess);
    QVERIFY(waitUntilGone(guard));
    QCOMPARE(finished.size(), 1);
    QCOMPARE(finished.first().first().toString(), picFolder() + QStringLiteral("/art.png"));
    QCOMPARE(readAll(picFolder() + QStringLiteral("/art.png")), Picture);

    m_server.setReply(QLatin1String(FirstPath), CTestHttpServer::Reply::json(R"({"code":5})"));
    download = new ShareServicePicDownload;
    // The guard is reused for the second downloader; the first is already gone.
    guard = download;
    download->downloadServicePicture(QString(), QStringLiteral("gone"));
    QSignalSpy failed(download, &ShareServicePicDownload::signal_downloadServicePhotoSucess);
    QVERIFY(waitUntilGone(guard));
    QVERIFY(failed.isEmpty());
}

// Rows map a media kind to the fileType form value the service request carries. Only kind 3, the
// picture row, asks for permanent and leaves out session id and sequence. Every other kind sends
// them, including 7, which has no named value.
void TstFavoriteDownloads::mediaKindShapesTheRequest_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<QString>("fileType");
    QTest::addColumn<bool>("ids");
    QTest::newRow("picture") << 3 << "permanent" << false;
    QTest::newRow("chat file") << 2 << "temporary" << true;
    QTest::newRow("video") << 1 << "temporary" << true;
    QTest::newRow("other") << 0 << "temporary" << true;
    QTest::newRow("unknown kind") << 7 << "temporary" << true;
}

void TstFavoriteDownloads::mediaKindShapesTheRequest()
{
    QFETCH(int, kind);
    QFETCH(QString, fileType);
    QFETCH(bool, ids);
    // Each data row gets its own folder named by its tag, so one row's leftovers do not meet
    // another.
    const QString folder = m_env.makeFolder(QStringLiteral("media/%1").arg(QTest::currentDataTag()));
    const QString path = folder + QStringLiteral("/cover.jpg");
    // What an earlier download left: the file, and the transfer state of a
    // resumable one.
    QVERIFY(writeTestFile(path, "OLD"));
    QVERIFY(writeTestFile(path + QStringLiteral(".tmp.cfg"), "state"));

    auto *download = new ShareMediaDownload;
    QPointer<QObject> guard(download);
    // MediaFileType(kind) casts the int, so the unknown value 7 reaches the downloader as well.
    download->downloadMediaFile(QStringLiteral("s1"), QStringLiteral("9"), MediaFileType(kind), path,
                                QStringLiteral("obj42"));
    // The spy attaches after the start. The result must still be caught, which it is when it
    // arrives while waitUntilGone runs the event loop.
    QSignalSpy finished(download, &ShareMediaDownload::singal_downloadFinished);
    QVERIFY(waitUntilGone(guard));

    // The download address is asked once. Its form carries fileType, and carries sessionId and
    // sequence only where the row's ids column is true.
    const QList<CTestHttpServer::Request> first = m_server.requests(QLatin1String(FirstPath));
    QCOMPARE(first.size(), 1);
    QCOMPARE(first.first().formValue(QStringLiteral("fileType")), fileType);
    QCOMPARE(first.first().formValue(QStringLiteral("sessionId")), ids ? QStringLiteral("s1") : QString());
    QCOMPARE(first.first().formValue(QStringLiteral("sequence")), ids ? QStringLiteral("9") : QString());

    QCOMPARE(finished.size(), 1);
    // Arguments in order: success, session id, sequence, kind, local path and object id, each
    // echoed from the call.
    const QList<QVariant> result = finished.first();
    QCOMPARE(result.at(0).toBool(), true);
    QCOMPARE(result.at(1).toString(), QStringLiteral("s1"));
    QCOMPARE(result.at(2).toString(), QStringLiteral("9"));
    QCOMPARE(result.at(3).value<MediaFileType>(), MediaFileType(kind));
    QCOMPARE(result.at(4).toString(), path);
    QCOMPARE(result.at(5).toString(), QStringLiteral("obj42"));
    // The new bytes replace the old file, also when they arrived beside it.
    QCOMPARE(readAll(path), Picture);
    // Neither the .tmp download nor the .tmp.cfg transfer state is left beside the result.
    QVERIFY(!QFile::exists(path + QStringLiteral(".tmp")));
    QVERIFY(!QFile::exists(path + QStringLiteral(".tmp.cfg")));
}

void TstFavoriteDownloads::mediaFailureReportsWhatWasAsked()
{
    // With the error reply, a picture download reports false but still hands back the kind, path
    // and object id it was given; the empty session and sequence are not checked.
    m_server.setReply(QLatin1String(FirstPath), CTestHttpServer::Reply::json(R"({"code":5})"));
    const QString path = m_env.makeFolder(QStringLiteral("media-failure")) + QStringLiteral("/clip.mp4");
    auto *download = new ShareMediaDownload;
    QPointer<QObject> guard(download);
    download->downloadMediaFile(QString(), QString(), MediaFilePicture, path, QStringLiteral("obj9"));
    QSignalSpy finished(download, &ShareMediaDownload::singal_downloadFinished);
    QVERIFY(waitUntilGone(guard));
    QCOMPARE(finished.size(), 1);
    const QList<QVariant> result = finished.first();
    QCOMPARE(result.at(0).toBool(), false);
    QCOMPARE(result.at(3).value<MediaFileType>(), MediaFilePicture);
    QCOMPARE(result.at(4).toString(), path);
    QCOMPARE(result.at(5).toString(), QStringLiteral("obj9"));
}

ORVANE_TEST_MAIN(TstFavoriteDownloads)
#include "tst_favoritedownloads.moc"
