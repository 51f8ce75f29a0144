/*
 * Tests the option picture cache in CVotePictureStore and its display through CVoteOptionPicture,
 * against the fake service in CVoteTestWorld. Each test runs between init, which makes the world
 * serve a 400 by 200 green PNG for option pictures, and cleanup. The show helper binds a fresh
 * CVoteOptionPicture to its own QLabel and asks for one object id. The tests then wait on the
 * store's download flag for that picture's path. Only after that do they read the label's style
 * sheet, the file on disk and the requests the server recorded. The crop tests call resizePic
 * directly on files in a temporary folder, without the server.
 */
#include "CTestFiles.h"
#include "CTestRunner.h"
#include "CVoteOptionPicture.h"
#include "CVotePictureName.h"
#include "CVotePictureStore.h"
#include "CVoteTestWorld.h"
#include "DpiScale.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

// Option pictures: the cache of square thumbnails in the user's votePic
// folder, filled once per picture from the storage, and their showing.
class TstVoteOptionPicture : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void crop_data();
    void crop();
    void notAPictureIsNotCropped();

    void downloadOnceThenFromTheCache();
    void twoAsksMakeOneDownload();
    void downloadThatIsNoPictureIsRemoved();
    void failedDownloadTriesAgainNextTime();
    void noPictureShowsThePlaceholder();
    void hostileIdStaysInTheFolder();

private:
    // Members are destroyed in reverse order, so the picture, which holds the raw label pointer,
    // goes before the label it styles.
    struct Shown
    {
        std::unique_ptr<QLabel> label;
        std::unique_ptr<CVoteOptionPicture> picture;
    };
    // Returns both objects with setVoteItemPic already called, so the lookup or download has
    // started when the caller gets them.
    static Shown show(const QString &objectId);
    // Waits until no download runs.
    static bool downloadsDone(const QString &path);

    // Started once in initTestCase and reset around every test by beginTest and endTest.
    CVoteTestWorld m_world;
};

namespace {

// Each template takes the style url as %1; the tests tell which one was applied only by the prefix
// before the colon.
const CVoteOptionPicture::Styles TstVoteOptionPicture_Styles{ QStringLiteral("placeholder:%1"),
                                                              QStringLiteral("gif:%1"),
                                                              QStringLiteral("picture:%1") };

// Three bands across the long side: red, green in the middle, blue.
QImage bands(const QSize &size, bool across)
{
    QImage image(size, QImage::Format_RGB32);
    const int length = across ? size.width() : size.height();
    for (int y = 0; y < size.height(); ++y) {
        for (int x = 0; x < size.width(); ++x) {
            const int at = across ? x : y;
            // Example: across a 400 by 200 image, x below 100 is red, x from 300 on is blue, and
            // the 200 columns between are green, so the centred 200 by 200 square is all green.
            image.setPixelColor(x, y, at < length / 4 ? Qt::red : at >= length * 3 / 4 ? Qt::blue : Qt::green);
        }
    }
    return image;
}

bool isGreen(const QColor &colour)
{
    // Thresholds instead of equality with Qt::green, so a pixel passes when it is mostly green
    // after scaling.
    return colour.green() > 200 && colour.red() < 60 && colour.blue() < 60;
}

} // namespace

void TstVoteOptionPicture::initTestCase()
{
    QVERIFY(m_world.start());
    // Pins the DPI factor to 1 before any test, so the pixel sizes compared below do not vary with
    // the display.
    dpiSetFactor(1);
}

void TstVoteOptionPicture::init()
{
    m_world.beginTest();
    m_world.serveOptionPictures(testPngBytes(Qt::green, QSize(400, 200)));
}

void TstVoteOptionPicture::cleanup()
{
    m_world.endTest();
}

TstVoteOptionPicture::Shown TstVoteOptionPicture::show(const QString &objectId)
{
    Shown shown;
    shown.label = std::make_unique<QLabel>();
    // The label is passed as a raw pointer; Shown keeps it alive for as long as the picture.
    shown.picture = std::make_unique<CVoteOptionPicture>(shown.label.get(), TstVoteOptionPicture_Styles,
                                                         QStringLiteral("test"));
    shown.picture->setVoteItemPic(objectId);
    return shown;
}

bool TstVoteOptionPicture::downloadsDone(const QString &path)
{
    // qWaitFor gives up after its default timeout and then returns false, which the callers turn
    // into a failed QVERIFY.
    return QTest::qWaitFor([&path] { return !CVotePictureStore::instance()->isDownloading(path); });
}

void TstVoteOptionPicture::crop_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<bool>("across");
    // The centre square here is 200 by 200, which is then scaled down to 142.
    QTest::newRow("400 x 200: the middle of the width") << QSize(400, 200) << true;
    QTest::newRow("100 x 300: the middle of the height") << QSize(100, 300) << false;
    // The 20 by 20 centre is scaled up to the same 142 by 142, so small downloads are enlarged
    // rather than padded.
    QTest::newRow("a small picture is scaled up") << QSize(40, 20) << true;
}

void TstVoteOptionPicture::crop()
{
    QFETCH(QSize, size);
    QFETCH(bool, across);
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("p.png"));
    QVERIFY(bands(size, across).save(path));
    QVERIFY(CVotePictureStore::resizePic(path));
    const QImage square(path);
    QCOMPARE(square.size(), QSize(142, 142));
    // The square comes out of the middle half: green from edge to edge.
    for (const QPoint &at : { QPoint(2, 71), QPoint(139, 71), QPoint(71, 2), QPoint(71, 139) })
        QVERIFY2(isGreen(square.pixelColor(at)), qPrintable(square.pixelColor(at).name()));
}

void TstVoteOptionPicture::notAPictureIsNotCropped()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("p.png"));
    QVERIFY(writeTestFile(path, "no picture"));
    // A file that does not decode as an image makes resizePic fail, and its bytes must be left
    // exactly as written.
    QVERIFY(!CVotePictureStore::resizePic(path));
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("no picture"));
}

void TstVoteOptionPicture::downloadOnceThenFromTheCache()
{
    // The folder does not exist yet, so the first show must create it before saving.
    QVERIFY(!QDir(m_world.pictureFolder()).exists());
    Shown first = show(QStringLiteral("a1b2.png"));
    // Expected local name: the object id, the thumbnail mark and the id's suffix.
    const QString path = QDir(m_world.pictureFolder()).filePath(QStringLiteral("a1b2.png.256x256_100.png"));
    // The path is known at once, before the download finishes.
    QCOMPARE(first.picture->picturePath(), path);
    QVERIFY(downloadsDone(path));
    // QTRY, because the label is restyled only once the finished download is handled in the event
    // loop.
    QTRY_COMPARE(first.label->styleSheet(), QStringLiteral("picture:url(\"%1\")").arg(path));
    QCOMPARE(QImage(path).size(), QSize(142, 142));

    const auto requests = m_world.server().requests(QLatin1String(CVoteTestWorld::DownloadPath));
    QCOMPARE(requests.size(), 1);
    QCOMPARE(requests.first().formValue(QStringLiteral("objectId")), QStringLiteral("a1b2.png"));
    QCOMPARE(requests.first().formValue(QStringLiteral("fileName")), QStringLiteral("a1b2.png.256x256_100.png"));
    QCOMPARE(requests.first().formValue(QStringLiteral("isThumbnail")), QStringLiteral("true"));

    // The cached file is found at once, so the style is compared without waiting and the request
    // count stays at one.
    Shown second = show(QStringLiteral("a1b2.png"));
    QCOMPARE(second.label->styleSheet(), QStringLiteral("picture:url(\"%1\")").arg(path));
    QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::DownloadPath)), 1);
}

void TstVoteOptionPicture::twoAsksMakeOneDownload()
{
    // The second ask comes while the first download is still running for the same path; both
    // labels must still be restyled from that single request.
    Shown first = show(QStringLiteral("same"));
    Shown second = show(QStringLiteral("same"));
    const QString path = first.picture->picturePath();
    QVERIFY(downloadsDone(path));
    QTRY_VERIFY(second.label->styleSheet().startsWith(QLatin1String("picture:")));
    QVERIFY(first.label->styleSheet().startsWith(QLatin1String("picture:")));
    QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::DownloadPath)), 1);
}

void TstVoteOptionPicture::downloadThatIsNoPictureIsRemoved()
{
    Shown shown = show(QStringLiteral("junk1.png"));
    const QString path = shown.picture->picturePath();
    QVERIFY(downloadsDone(path));
    // A downloaded file that is not a picture is deleted and the label falls back to the
    // placeholder template.
    QTRY_VERIFY(shown.label->styleSheet().startsWith(QLatin1String("placeholder:")));
    QVERIFY(!QFile::exists(path));
    QVERIFY(shown.label->styleSheet().contains(QLatin1String("zelk_ic_vote_background.png")));
}

void TstVoteOptionPicture::failedDownloadTriesAgainNextTime()
{
    Shown shown = show(QStringLiteral("gone1"));
    // A marker style: if the failure handling restyled the label, the comparison below would catch
    // it.
    shown.label->setStyleSheet(QStringLiteral("before"));
    const QString path = shown.picture->picturePath();
    QVERIFY(downloadsDone(path));
    // Runs pending events once, so a late restyle would already have happened.
    QTest::qWait(0);
    QCOMPARE(shown.label->styleSheet(), QStringLiteral("before"));
    // Nothing is left in the cache, so the next show for the same id asks the server again.
    QVERIFY(!QFile::exists(path));
    const int asked = m_world.server().requestCount(QLatin1String(CVoteTestWorld::DownloadPath));
    QVERIFY(asked >= 1);
    Shown again = show(QStringLiteral("gone1"));
    QVERIFY(downloadsDone(path));
    QVERIFY(m_world.server().requestCount(QLatin1String(CVoteTestWorld::DownloadPath)) > asked);
}

void TstVoteOptionPicture::noPictureShowsThePlaceholder()
{
    // An empty id goes straight to the placeholder file, as an absolute path, with no request.
    Shown shown = show(QString());
    QCOMPARE(shown.picture->picturePath(), QFileInfo(CVotePictureStore::placeholderPath()).absoluteFilePath());
    QVERIFY(shown.label->styleSheet().startsWith(QLatin1String("placeholder:url(\"")));
    QCOMPARE(m_world.server().requestCount(QLatin1String(CVoteTestWorld::DownloadPath)), 0);
}

void TstVoteOptionPicture::hostileIdStaysInTheFolder()
{
    const QString hostile = QStringLiteral("../../escape.png");
    Shown shown = show(hostile);
    const QString path = shown.picture->picturePath();
    // The file lands in the picture folder under the name from localFileName, not under the id's
    // own path.
    QCOMPARE(QFileInfo(path).absolutePath(), QDir(m_world.pictureFolder()).absolutePath());
    QCOMPARE(QFileInfo(path).fileName(), CVotePictureName::localFileName(hostile));
    QVERIFY(downloadsDone(path));
    QTRY_VERIFY(QFile::exists(path));
    const auto requests = m_world.server().requests(QLatin1String(CVoteTestWorld::DownloadPath));
    // The service is still asked for serviceFileName of the raw id.
    QCOMPARE(requests.first().formValue(QStringLiteral("fileName")), CVotePictureName::serviceFileName(hostile));
    // Nothing may appear two levels above the folder, where the raw id would point.
    QVERIFY(!QFile::exists(QDir(m_world.pictureFolder()).filePath(QStringLiteral("../../escape.png"))));
}

ORVANE_TEST_MAIN(TstVoteOptionPicture)
#include "tst_voteoptionpicture.moc"
