/*
 * Tests CommonFun::makeWaterMark against a cache folder under the application's local data
 * location. Each test installs a CGlobalData that holds a ProxyConfig account and a SysUIData skin
 * through setUser. It then checks the path that makeWaterMark reports, the picture it writes and
 * which files appear. init empties the cache folder, whether it exists as a folder or as a plain
 * file, and points CommonFun at this fixture's data. cleanup unhooks that data again, so setUser
 * has to run between init and every makeWaterMark call whose result a test checks.
 */
#include "CGlobalData.h"
#include "CTestEnvironment.h"
#include "CommonFun.h"
#include "CTestRunner.h"
#include "ProxyConfig.h"

#include <QtTest>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QImage>
#include <QScreen>
#include <QStandardPaths>

namespace {

// Expected home of the watermark pictures, rebuilt from QStandardPaths on each call so the
// expected paths follow the running application's data location.
QString cacheFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) +
           QStringLiteral("/waterMark");
}


} // namespace

class TstWatermark : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void drawnOncePerUserAndColour();
    void coloursSideBySide();
    void emptyColourTakesDefault();
    void hostileNamesStayInFolder_data();
    void hostileNamesStayInFolder();
    void unwritableFolderFails();

private:
    // Sets the two values that, by the expected file names, form the cache key
    // "<jid>_<colour>.png"; the pack id is fixed.
    void setUser(const QString &jid, const QString &waterMarkColor);

    CTestEnvironment m_env;
    CGlobalData m_data;
    // Handed to m_data by address in init, so setUser can edit it in place and makeWaterMark sees
    // the change.
    ProxyConfig m_account;
};

void TstWatermark::setUser(const QString &jid, const QString &waterMarkColor)
{
    m_account.jid = jid;
    SysUIData skin;
    skin.packId = QStringLiteral("TestSkin");
    skin.waterMarkColor = waterMarkColor;
    m_data.setSysUIData(skin);
}

void TstWatermark::init()
{
    QVERIFY(m_env.isValid());
    QDir(cacheFolder()).removeRecursively();
    // Needed besides removeRecursively because unwritableFolderFails leaves a plain file at the
    // folder's path.
    QFile::remove(cacheFolder());
    m_data.setUserProfile(&m_account);
    CommonFun::setGlobalData(&m_data);
}

void TstWatermark::cleanup()
{
    CommonFun::setGlobalData(nullptr);
}

void TstWatermark::drawnOncePerUserAndColour()
{
    setUser(QStringLiteral("alice@im"), QStringLiteral("#3366ff"));
    QString path;
    QVERIFY(CommonFun::makeWaterMark(QStringLiteral("Sales"), QStringLiteral("Alice"), path));
    // Only the jid and colour reach the file name, not the text or the display name; alice@im with
    // #3366ff gives alice@im_#3366ff.png.
    QCOMPARE(path, cacheFolder() + QStringLiteral("/alice@im_#3366ff.png"));

    // A tile one screen high on a transparent ground, with text in the colour.
    QImage tile(path);
    QVERIFY(!tile.isNull());
    // The tile must be exactly as tall as the primary screen's available area.
    QCOMPARE(tile.height(), QGuiApplication::primaryScreen()->availableGeometry().height());
    // Converted so that pixel() yields plain ARGB values whatever format the PNG was stored in.
    tile = tile.convertToFormat(QImage::Format_ARGB32);
    int transparent = 0;
    int inColour = 0;
    for (int y = 0; y < tile.height(); ++y) {
        for (int x = 0; x < tile.width(); ++x) {
            const QRgb pixel = tile.pixel(x, y);
            transparent += qAlpha(pixel) == 0;
            // A pixel counts as text only at full alpha and with exactly the RGB set by setUser;
            // antialiased edge pixels fall into neither count.
            inColour += qAlpha(pixel) == 255 && (pixel & 0xffffff) == 0x3366ff;
        }
    }
    // More than half the tile must be fully transparent; a 300x1000 tile, for example, needs over
    // 150000 such pixels.
    QVERIFY(transparent > tile.width() * tile.height() / 2);
    QVERIFY(inColour > 0);

    // Drawn once: other texts for the same user and colour reuse the file.
    const QByteArray marker("drawn before");
    {
        QFile file(path);
        // Overwriting the picture with marker bytes tells reuse apart from redrawing, because a
        // redraw would replace the marker.
        QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
        file.write(marker);
    }
    QString again;
    // Empty first text and a different name, yet the same jid and colour must return the same path
    // and leave the marker untouched.
    QVERIFY(CommonFun::makeWaterMark(QString(), QStringLiteral("Someone else"), again));
    QCOMPARE(again, path);
    QCOMPARE(CTestEnvironment::readFile(path), marker);

    // Another user draws a picture of their own.
    setUser(QStringLiteral("bob@im"), QStringLiteral("#3366ff"));
    // Same colour but a new jid gives a new file, which must decode as an image instead of holding
    // the marker.
    QString other;
    QVERIFY(CommonFun::makeWaterMark(QString(), QStringLiteral("Bob"), other));
    QCOMPARE(QFileInfo(other).fileName(), QStringLiteral("bob@im_#3366ff.png"));
    QVERIFY(!QImage(other).isNull());
}

void TstWatermark::coloursSideBySide()
{
    QString first;
    QString second;
    setUser(QStringLiteral("alice@im"), QStringLiteral("#3366ff"));
    QVERIFY(CommonFun::makeWaterMark(QString(), QStringLiteral("Alice"), first));
    setUser(QStringLiteral("alice@im"), QStringLiteral("#ff6633"));
    QVERIFY(CommonFun::makeWaterMark(QString(), QStringLiteral("Alice"), second));

    // Changing only the colour adds a second file, and the folder then holds exactly two; QDir's
    // default name sort puts #3366ff before #ff6633.
    QVERIFY(first != second);
    QCOMPARE(QDir(cacheFolder()).entryList(QDir::Files),
             QStringList({QStringLiteral("alice@im_#3366ff.png"),
                          QStringLiteral("alice@im_#ff6633.png")}));
}

void TstWatermark::emptyColourTakesDefault()
{
    setUser(QStringLiteral("alice@im"), QString());
    QString path;
    QVERIFY(CommonFun::makeWaterMark(QString(), QStringLiteral("Alice"), path));
    // An empty colour falls back to #e1e2e1, and the fallback also shows in the file name.
    QCOMPARE(QFileInfo(path).fileName(), QStringLiteral("alice@im_#e1e2e1.png"));
    const QImage tile = QImage(path).convertToFormat(QImage::Format_ARGB32);
    bool lightGrey = false;
    // Stops at the first pixel equal to 0xffe1e2e1, which is full alpha plus the default RGB.
    for (int y = 0; y < tile.height() && !lightGrey; ++y) {
        for (int x = 0; x < tile.width() && !lightGrey; ++x)
            lightGrey = tile.pixel(x, y) == 0xffe1e2e1;
    }
    QVERIFY(lightGrey);
}

void TstWatermark::hostileNamesStayInFolder_data()
{
    QTest::addColumn<QString>("jid");
    QTest::addColumn<QString>("color");

    // Each row puts dot-dot parts, an absolute path, or backslashes with a bare ".." into the jid
    // or the colour; every row expects the file directly inside the cache folder.
    QTest::newRow("id climbs out") << QStringLiteral("../../../../escaped") << QStringLiteral("#e1e2e1");
    QTest::newRow("colour climbs out") << QStringLiteral("alice@im")
                                       << QStringLiteral("#fff/../../../escaped");
    QTest::newRow("absolute id") << QStringLiteral("/tmp/escaped") << QStringLiteral("#e1e2e1");
    QTest::newRow("backslashes") << QStringLiteral("..\\..\\escaped") << QStringLiteral("..");
}

void TstWatermark::hostileNamesStayInFolder()
{
    QFETCH(QString, jid);
    QFETCH(QString, color);
    setUser(jid, color);

    QString path;
    QVERIFY(CommonFun::makeWaterMark(QString(), QStringLiteral("Mallory"), path));
    const QFileInfo info(path);
    // A directory part equal to the cache folder means no path piece survived into the name; the
    // "/" check repeats this on the file name alone.
    QCOMPARE(info.absolutePath(), cacheFolder());
    QVERIFY(info.isFile());
    QVERIFY(!info.fileName().contains(QLatin1Char('/')));

    // Nothing was written anywhere else.
    QDirIterator pictures(m_env.rootPath(), {QStringLiteral("*.png")}, QDir::Files,
                          QDirIterator::Subdirectories);
    // Every PNG anywhere under the environment root must sit in the cache folder, so no dot-dot
    // part placed one higher up.
    while (pictures.hasNext())
        QCOMPARE(QFileInfo(pictures.next()).absolutePath(), cacheFolder());
    // Checked by name because /tmp may lie outside the root that the iterator walks.
    QVERIFY(!QFileInfo::exists(QStringLiteral("/tmp/escaped_#e1e2e1.png")));
}

void TstWatermark::unwritableFolderFails()
{
    // A file where the cache folder belongs: the folder cannot be made.
    QDir().mkpath(QFileInfo(cacheFolder()).absolutePath());
    {
        // A plain file at the folder's path blocks creating the folder; its parent is made first
        // so that the file itself can be created.
        QFile blocker(cacheFolder());
        QVERIFY(blocker.open(QIODevice::WriteOnly));
    }
    setUser(QStringLiteral("alice@im"), QStringLiteral("#3366ff"));
    QString path;
    // Failure is reported, yet the path is still filled in with the name that would have been
    // used.
    QVERIFY(!CommonFun::makeWaterMark(QString(), QStringLiteral("Alice"), path));
    QCOMPARE(path, cacheFolder() + QStringLiteral("/alice@im_#3366ff.png"));
}

ORVANE_TEST_MAIN(TstWatermark)
#include "tst_watermark.moc"
