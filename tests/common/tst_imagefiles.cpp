/*
 * Qt tests for the image helpers of CommonFun and the global detectImageType. Each data slot
 * builds rows of names and file bytes, and its test slot writes them through m_env, calls the
 * helper and compares the result. File content comes from pngBytes or short header constants, so
 * type detection is judged by bytes and not by the file name. The suffix-fixing tests check the
 * returned path, that the content arrives intact and that neighbouring files keep their bytes. The
 * icon tests look for caches under icon and CloudIcon in the AppLocalDataLocation folder, and they
 * skip their later checks when the platform yields no file icons.
 */
#include "CTestEnvironment.h"
#include "CommonFun.h"
#include "CTestRunner.h"

#include <QtTest>

#include <QBuffer>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QStandardPaths>

namespace {

// Encodes a 4x4 solid red ARGB image as PNG into memory through a QBuffer, which gives a complete
// PNG file that Qt can decode.
QByteArray pngBytes()
{
    QImage image(4, 4, QImage::Format_ARGB32);
    image.fill(Qt::red);
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return bytes;
}

// Header-only byte strings. The detectImageType rows expect kBmp as 1, kJfif as 2, kGif as 3 and
// kExif as 0, so only their leading bytes matter.
const QByteArray kJfif = QByteArray::fromHex("FFD8FFE000104A464946");
const QByteArray kExif = QByteArray::fromHex("FFD8FFE1001845786966");
const QByteArray kGif = QByteArrayLiteral("GIF89a\x01\x00\x01\x00");
const QByteArray kBmp = QByteArrayLiteral("BM\x46\x00\x00\x00");


// Every file below the folder, relative to it.
QStringList filesBelow(const QString &folder)
{
    QStringList files;
    // Hidden is included so that dot files are also seen. Sorting gives a stable order, so the
    // before and after snapshots can be compared.
    QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << QDir(folder).relativeFilePath(it.next());
    files.sort();
    return files;
}

} // namespace

// Each private slot is a Qt test function, and each *_data slot feeds rows to the slot of the same
// name. The test main macro at the end runs the object.
class TstImagefiles : public QObject
{
    Q_OBJECT

private slots:
    void detectImageType_data();
    void detectImageType();
    void getImageSuffix_data();
    void getImageSuffix();

    void fixImageSuffix_data();
    void fixImageSuffix();
    void fixImageSuffixFallsBackForUnreadableFiles();
    void fixImageSuffixKeepsThePictureWhenNoNameIsFree();
    void fixImageSuffixInPlace();

    void saveFilters_data();
    void saveFilters();

    void fileIconPathUsesTheCacheBySuffixAndSize();
    void iconCachesStayInsideTheirFolder_data();
    void iconCachesStayInsideTheirFolder();
    void cloudIconsAreCachedPerExtensionAndSize();

private:
    // Base folder under which the tests expect the icon and CloudIcon caches.
    QString dataLocation() const
    {
        return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation);
    }

    // Supplies rootPath, writeFile and makeFolder. Relative names given to writeFile end up under
    // rootPath, as the in-place test compares against rootPath() + "/fix-inplace/a.png".
    CTestEnvironment m_env;
};

void TstImagefiles::detectImageType_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("code");

    // Only PNG is encoded in full; the other rows carry just enough header bytes. Short inputs,
    // such as three bytes of GIF or BM alone, must give 0.
    QTest::newRow("png") << pngBytes() << 4;
    QTest::newRow("gif") << kGif << 3;
    QTest::newRow("bmp") << kBmp << 1;
    QTest::newRow("JFIF") << kJfif << 2;
    // An EXIF-style JPEG header is expected as 0, not 2, so only the kJfif form counts as JPEG
    // here.
    QTest::newRow("EXIF is not told") << kExif << 0;
    QTest::newRow("three bytes") << QByteArray("GIF") << 0;
    QTest::newRow("BM alone is too short") << QByteArray("BM") << 0;
    QTest::newRow("text") << QByteArray("hello world") << 0;
}

void TstImagefiles::detectImageType()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, code);

    // The leading :: selects the global detectImageType and not this slot of the same name.
    QCOMPARE(::detectImageType(bytes), code);
}

void TstImagefiles::getImageSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("suffix");

    QTest::newRow("real png") << "a.png" << pngBytes() << "png";
    // A file Qt reads as a picture keeps its suffix.
    QTest::newRow("png as dat") << "b.dat" << pngBytes() << "dat";
    // A decodable PNG without a suffix is named png. Where only the header decides, the detected
    // type wins over the name: d.png holding kGif gives gif. Bytes with no known header keep their
    // own suffix.
    QTest::newRow("png without a suffix") << "b" << pngBytes() << "png";
    // JFIF content keeps jpeg as it is spelled, without being normalised to jpg.
    QTest::newRow("JFIF spelled jpeg") << "c.jpeg" << kJfif << "jpeg";
    QTest::newRow("gif named png") << "d.png" << kGif << "gif";
    QTest::newRow("unknown keeps its suffix") << "e.webp" << QByteArray("RIFF0000WEBP") << "webp";
}

void TstImagefiles::getImageSuffix()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, suffix);

    // Each row writes under suffix/ in the test root, and the path returned by writeFile is what
    // getImageSuffix inspects.
    QCOMPARE(CommonFun::getImageSuffix(m_env.writeFile(QStringLiteral("suffix/") + name, content)), suffix);
}

void TstImagefiles::fixImageSuffix_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<QString>("existing");  // a file already beside it
    QTest::addColumn<QString>("result");    // the name the picture ends under

    // The rows cover several cases: a rename (x.jpg holding PNG becomes x.png), a jpeg name that
    // already matches, JPG lower-cased to jpg, undetectable content (kExif, three bytes) left
    // under its name, numbering around a name that is taken, and a suffix appended to a name
    // without a dot.
    QTest::newRow("png named jpg") << "x.jpg" << pngBytes() << QString() << "x.png";
    QTest::newRow("JFIF named jpeg") << "x.jpeg" << kJfif << QString() << "x.jpeg";
    QTest::newRow("JFIF named JPG") << "x.JPG" << kJfif << QString() << "x.jpg";
    QTest::newRow("EXIF named png") << "x.png" << kExif << QString() << "x.png";
    QTest::newRow("three bytes") << "x.gif" << QByteArray("GIF") << QString() << "x.gif";
    // x.gif is taken, so the picture gets the first free numbered name, x_1.gif, and the existing
    // file must keep its bytes.
    QTest::newRow("gif beside another gif") << "x.png" << kGif << "x.gif" << "x_1.gif";
    QTest::newRow("name without a dot") << "picture" << kBmp << QString() << "picture.bmp";
}

void TstImagefiles::fixImageSuffix()
{
    QFETCH(QString, name);
    QFETCH(QByteArray, content);
    QFETCH(QString, existing);
    QFETCH(QString, result);

    // Each data tag gets its own folder, so files left by one row cannot occupy a name that
    // another row expects.
    const QString folder = m_env.makeFolder(QStringLiteral("fix/") + QString::fromLatin1(QTest::currentDataTag()));
    const QString path = m_env.writeFile(folder + QLatin1Char('/') + name, content);
    if (!existing.isEmpty())
        m_env.writeFile(folder + QLatin1Char('/') + existing, "someone else's");

    // The second argument is returned only for unreadable files, and none of these rows expects it
    // back.
    const QString fixed = CommonFun::fixImageSuffix(path, QStringLiteral("fallback"));
    QCOMPARE(fixed, folder + QLatin1Char('/') + result);
    QCOMPARE(CTestEnvironment::readFile(fixed), content);
    // The original path survives only when the name did not change, so a rename moves the file
    // instead of leaving a copy.
    QCOMPARE(QFileInfo::exists(path), name == result);
    if (!existing.isEmpty())
        QCOMPARE(CTestEnvironment::readFile(folder + QLatin1Char('/') + existing), QByteArray("someone else's"));
}

void TstImagefiles::fixImageSuffixFallsBackForUnreadableFiles()
{
    // An empty file and a missing file both count as unreadable and give back the fallback exactly
    // as passed. Without a fallback argument the result is an empty QString.
    const QString empty = m_env.writeFile(QStringLiteral("fix-fallback/empty.png"), QByteArray());
    QCOMPARE(CommonFun::fixImageSuffix(empty, QStringLiteral("default.png")), QStringLiteral("default.png"));
    QCOMPARE(CommonFun::fixImageSuffix(m_env.rootPath() + QStringLiteral("/fix-fallback/missing.png"),
                                       QStringLiteral("default.png")),
             QStringLiteral("default.png"));
    QCOMPARE(CommonFun::fixImageSuffix(empty), QString());
}

void TstImagefiles::fixImageSuffixKeepsThePictureWhenNoNameIsFree()
{
    // No copy can be made, so the picture stays where it is and the caller is
    // told so.
    const QString folder = m_env.makeFolder(QStringLiteral("fix-full"));
    // x.gif and x_1.gif through x_999.gif are all taken. Getting the original path back shows that
    // no name beyond x_999.gif is tried.
    const QString path = m_env.writeFile(QStringLiteral("fix-full/x.png"), kGif);
    m_env.writeFile(QStringLiteral("fix-full/x.gif"), "taken");
    for (int n = 1; n < 1000; ++n)
        m_env.writeFile(QStringLiteral("fix-full/x_%1.gif").arg(n), "taken");

    QCOMPARE(CommonFun::fixImageSuffix(path), path);
    QCOMPARE(CTestEnvironment::readFile(path), kGif);
    QCOMPARE(CTestEnvironment::readFile(folder + QStringLiteral("/x.gif")), QByteArray("taken"));

    // fixImageSuffixInPlace returns false and leaves its in/out argument untouched when no rename
    // happens.
    QString inPlace = path;
    QVERIFY(!CommonFun::fixImageSuffixInPlace(inPlace));
    QCOMPARE(inPlace, path);
}

void TstImagefiles::fixImageSuffixInPlace()
{
    // The argument is updated to the renamed file. A second call on the now-correct name returns
    // false because nothing changes.
    QString path = m_env.writeFile(QStringLiteral("fix-inplace/a.bmp"), pngBytes());
    QVERIFY(CommonFun::fixImageSuffixInPlace(path));
    QCOMPARE(path, m_env.rootPath() + QStringLiteral("/fix-inplace/a.png"));
    QVERIFY(!CommonFun::fixImageSuffixInPlace(path));

    // A missing file returns false, and the string is left as given.
    QString missing = m_env.rootPath() + QStringLiteral("/fix-inplace/none.bmp");
    QVERIFY(!CommonFun::fixImageSuffixInPlace(missing));
    QCOMPARE(missing, m_env.rootPath() + QStringLiteral("/fix-inplace/none.bmp"));
}

void TstImagefiles::saveFilters_data()
{
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("first");

    // The first ';;'-separated section follows the requested type, and PNG is accepted in upper
    // case. tiff gives an empty first section, and GIF appears in the filter only when gif was
    // requested.
    QTest::newRow("upper-case png") << "PNG" << "PNG (*.png)";
    QTest::newRow("jpeg") << "jpeg" << "JPEG (*.jpg *.jpeg)";
    QTest::newRow("bmp") << "bmp" << "BMP (*.bmp)";
    QTest::newRow("gif") << "gif" << "GIF (*.gif)";
    QTest::newRow("tiff") << "tiff" << "";
}

void TstImagefiles::saveFilters()
{
    QFETCH(QString, type);
    QFETCH(QString, first);

    const QString filter = CommonFun::getSaveImageFilter(type);
    QCOMPARE(filter.section(QStringLiteral(";;"), 0, 0), first);
    QCOMPARE(filter.contains(QLatin1String("GIF")), type == QLatin1String("gif"));
    // The suffix list does not depend on the type, and jpg comes before jpeg.
    QCOMPARE(CommonFun::getImageSuffixList(),
             QStringList({"png", "jpg", "jpeg", "bmp", "gif"}));
}

void TstImagefiles::fileIconPathUsesTheCacheBySuffixAndSize()
{
    // The folder is created first because the test expects cached icons at exactly this path.
    const QString cache = dataLocation() + QStringLiteral("/icon");
    QVERIFY(QDir().mkpath(cache));

    const QString program = QCoreApplication::applicationDirPath()
        + QStringLiteral("/Resources/Html/messageTemplate/images/");
    // At size 32 an exe resolves to the bundled template image named after its suffix, not to the
    // cache.
    QCOMPARE(CommonFun::getFileIconPath(QStringLiteral("a.exe"), 32), program + QStringLiteral("exe.png"));

    // At size 48 the icon is cached as <suffix>_x48.png. If the bundled unknown.png comes back
    // instead, the platform supplied no icon and the rest is skipped.
    const QString large = CommonFun::getFileIconPath(QStringLiteral("a.exe"), 48);
    if (large == program + QStringLiteral("unknown.png"))
        QSKIP("the platform gives no file icons");
    QCOMPARE(large, cache + QStringLiteral("/exe_x48.png"));
    QCOMPARE(QImage(large).size(), QSize(48, 48));

    // Only the suffix matters: a path to a file that does not exist still gives pdf.png in the
    // cache at size 32.
    const QString pdf = CommonFun::getFileIconPath(QStringLiteral("/nowhere/report.pdf"), 32);
    QCOMPARE(pdf, cache + QStringLiteral("/pdf.png"));
    QVERIFY(!CommonFun::getFileIconPixmap(QStringLiteral("report.pdf")).isNull());
}

void TstImagefiles::iconCachesStayInsideTheirFolder_data()
{
    QTest::addColumn<QString>("name");

    // Names that try to leave the cache folder through .. segments, backslashes, a suffix holding
    // a path, or an absolute path.
    QTest::newRow("parent folders") << "../../victim.txt";
    QTest::newRow("windows separators") << "..\\..\\victim.txt";
    QTest::newRow("suffix with a path") << "x.a/../../../victim";
    QTest::newRow("absolute") << "/tmp/victim.txt";
}

void TstImagefiles::iconCachesStayInsideTheirFolder()
{
    QFETCH(QString, name);

    QVERIFY(QDir().mkpath(dataLocation() + QStringLiteral("/icon")));
    // What a name that climbs out of the caches would create, overwrite or
    // delete: the probe file and the cached icon of the old code.
    const QStringList victims = {dataLocation() + QStringLiteral("/../victim.txt"),
                                 dataLocation() + QStringLiteral("/../../victim.txt")};
    // Each victim file gets seven known bytes, and the write check confirms all 7 were written, so
    // any overwrite or deletion shows up in the comparison afterwards.
    for (const QString &victim : victims) {
        QDir().mkpath(QFileInfo(victim).absolutePath());
        QFile file(victim);
        QVERIFY(file.open(QIODevice::WriteOnly) && file.write("keep me") == 7);
    }
    // Snapshot of the files under the test root, so that only files created by the four calls
    // below are examined.
    const QStringList before = filesBelow(m_env.rootPath());

    // The same name goes through every icon entry point: both cloud icon sizes, the file icon path
    // and the pixmap.
    CommonFun::getCloudFileIcon(name, false, false);
    CommonFun::getCloudFileIcon(name, true, false);
    const QString iconPath = CommonFun::getFileIconPath(name, 24);
    CommonFun::getFileIconPixmap(name);

    for (const QString &victim : victims)
        QCOMPARE(CTestEnvironment::readFile(victim), QByteArray("keep me"));
    // Each new file must lie inside icon/ or CloudIcon/ and must not start with the checked
    // prefix.
    for (const QString &file : filesBelow(m_env.rootPath())) {
        if (before.contains(file))
            continue;
        const QString absolute = m_env.rootPath() + QLatin1Char('/') + file;
        QVERIFY2(absolute.startsWith(dataLocation() + QStringLiteral("/icon/"))
                     || absolute.startsWith(dataLocation() + QStringLiteral("/CloudIcon/")),
                 qPrintable(file));
        QVERIFY2(!QFileInfo(file).fileName().startsWith(QLatin1String("orvaneicon_")), qPrintable(file));
    }
    // The returned path is either the bundled unknown.png or a file inside the icon cache.
    QVERIFY(iconPath.endsWith(QLatin1String("/unknown.png"))
            || iconPath.startsWith(dataLocation() + QStringLiteral("/icon/")));
}

void TstImagefiles::cloudIconsAreCachedPerExtensionAndSize()
{
    const QString cloud = dataLocation() + QStringLiteral("/CloudIcon");
    // report.tar.gz is cached under its last suffix only: gz.png for the small icon and gzB.png
    // for the large 48x48 one.
    const QPixmap small = CommonFun::getCloudFileIcon(QStringLiteral("report.tar.gz"), false, false);
    const QPixmap large = CommonFun::getCloudFileIcon(QStringLiteral("report.tar.gz"), true, false);
    // The CloudIcon folder must exist even when the platform gives no icons, which is why this
    // check comes before the skip.
    QVERIFY(QFileInfo(cloud).isDir());
    if (small.isNull())
        QSKIP("the platform gives no file icons");
    QVERIFY(QFileInfo::exists(cloud + QStringLiteral("/gz.png")));
    QVERIFY(QFileInfo::exists(cloud + QStringLiteral("/gzB.png")));
    QCOMPARE(large.size(), QSize(48, 48));

    // A name without a suffix is cached as unknownB.png at the large size, and the folder flag
    // caches folder.png whatever the name is.
    CommonFun::getCloudFileIcon(QStringLiteral("README"), true, false);
    QVERIFY(QFileInfo::exists(cloud + QStringLiteral("/unknownB.png")));
    CommonFun::getCloudFileIcon(QStringLiteral("any"), false, true);
    QVERIFY(QFileInfo::exists(cloud + QStringLiteral("/folder.png")));

    // A cached icon is served as stored.
    QImage marker(5, 5, QImage::Format_ARGB32);
    marker.fill(Qt::blue);
    // A 5x5 odt.png is planted before the first odt request, so getting a 5x5 icon back shows that
    // the file on disk was used rather than rebuilt.
    QVERIFY(marker.save(cloud + QStringLiteral("/odt.png")));
    QCOMPARE(CommonFun::getCloudFileIcon(QStringLiteral("plan.odt"), false, false).size(), QSize(5, 5));
}

ORVANE_TEST_MAIN(TstImagefiles)
#include "tst_imagefiles.moc"
