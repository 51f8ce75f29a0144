/*
 * Checks the picture, font and widget helpers of CommonFun against pictures drawn in memory, saved
 * as PNG and passed to the helpers by path. initTestCase builds a program folder inside the test
 * environment that holds the icon font and a disc-shaped topic mask, then makes it the current
 * folder, because the helpers read their resources relative to it. Each test then compares sizes
 * and sampled pixel colours or alphas with values worked out from the drawn input. cleanup runs
 * after every test: it detaches and frees any global data a test installed and resets the DPI
 * factor to 1, so no test sees another's state.
 */
#include "CGlobalData.h"
#include "CTestEnvironment.h"
#include "CommonFun.h"
#include "CTestRunner.h"
#include "DpiScale.h"

#include <QtTest>

#include <QDir>
#include <QFontDatabase>
#include <QFontInfo>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QHostAddress>
#include <QNetworkInterface>
#include <QPainter>
#include <QRandomGenerator>
#include <QScreen>
#include <QWidget>

#include <memory>

namespace {

// Family the icon font must report once loaded; tests compare it with both the requested family
// and the one QFontInfo resolves.
const QString ICON_FONT_FAMILY = QStringLiteral("orvaneimiconfont");
// The glyph of the shipped icon font that fills its em box exactly.
const QChar FULL_EM_GLYPH(0xE628);

// Solid colours that sampled pixels are compared against exactly, so a band or part that gets
// blended or shifted fails the comparison.
const QColor RED(255, 0, 0);
const QColor GREEN(0, 160, 0);
const QColor BLUE(0, 0, 255);

// The bounding box of the pixels that are more than half opaque.
QRect opaqueBounds(const QImage &image)
{
    // Starts as a null rect and grows by uniting 1×1 rects. If no pixel passes, it stays null,
    // with width and height 0. The alpha threshold keeps faint antialiased edge pixels from
    // widening the box.
    QRect bounds;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (qAlpha(image.pixel(x, y)) > 127)
                bounds |= QRect(x, y, 1, 1);
        }
    }
    return bounds;
}

// Three bands of red, green and blue, a quarter, a half and a quarter of the
// picture, across its width (vertical bands) or down its height.
QImage bandedPicture(const QSize &size, Qt::Orientation orientation)
{
    QImage image(size, QImage::Format_ARGB32);
    QPainter painter(&image);
    if (orientation == Qt::Horizontal) {
        // Example: width 400 gives quarter 100, so red is 0–99, green 100–299 and blue 300–399.
        // The middle band takes width - 2*quarter, so an odd remainder goes to green and the three
        // fills cover every pixel.
        const int quarter = size.width() / 4;
        painter.fillRect(0, 0, quarter, size.height(), RED);
        painter.fillRect(quarter, 0, size.width() - 2 * quarter, size.height(), GREEN);
        painter.fillRect(size.width() - quarter, 0, quarter, size.height(), BLUE);
    } else {
        const int quarter = size.height() / 4;
        painter.fillRect(0, 0, size.width(), quarter, RED);
        painter.fillRect(0, quarter, size.width(), size.height() - 2 * quarter, GREEN);
        painter.fillRect(0, size.height() - quarter, size.width(), quarter, BLUE);
    }
    return image;
}

QImage filledPicture(const QSize &size, const QColor &color)
{
    // fill() covers every pixel, so the uninitialised memory of a new QImage never shows.
    QImage image(size, QImage::Format_ARGB32);
    image.fill(color);
    return image;
}

QColor colorAt(const QPixmap &pixmap, int x, int y)
{
    // Converts the whole pixmap to an image on every call, so it suits one sample per pixmap.
    return pixmap.toImage().pixelColor(x, y);
}

} // namespace

class TstPictures : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void iconFontFromGlobalData();
    void iconFontRegisteredOnce();
    void iconFontCoversStateGlyphs();
    void iconFontPixmap_data();
    void iconFontPixmap();

    void roundPixmap();
    void roundedRectPixmap();
    void topicMaskPixmap();
    void skinBackgroundPixmap();

    void ninePatchIdentity();
    void ninePatchStretch();
    void centerCropped_data();
    void centerCropped();

    void stateGlyph_data();
    void stateGlyph();
    void scaleWidgetFont();
    void topLevelWidget();
    void localIpAddress();

private:
    QString writePicture(const QString &name, const QImage &image) const;

    // Supplies scratch folders, including the program folder that initTestCase makes current.
    CTestEnvironment m_env;
    // Global data a test installs through CommonFun::setGlobalData; cleanup detaches it before
    // freeing it.
    std::unique_ptr<CGlobalData> m_data;
};

// Saves the image as PNG into the environment's "pictures" folder and returns its full path, or an
// empty string if saving fails.
QString TstPictures::writePicture(const QString &name, const QImage &image) const
{
    const QString path = QDir(m_env.makeFolder(QStringLiteral("pictures"))).filePath(name);
    if (!image.save(path, "png"))
        return QString();
    return path;
}

void TstPictures::initTestCase()
{
    // Every later step writes into the environment's folders, so nothing can run without a valid
    // environment.
    QVERIFY(m_env.isValid());
    // The helpers read their resources relative to the program folder, which
    // start-up makes the current folder.
    const QString fontSource = QFINDTESTDATA("../../resources/BaseConfig/orvaneimiconfont.ttf");
    QVERIFY(!fontSource.isEmpty());
    const QString program = m_env.makeFolder(QStringLiteral("program"));
    m_env.makeFolder(QStringLiteral("program/Resources/BaseConfig"));
    // QFile::copy does not overwrite an existing file, so this copy needs a fresh program folder.
    QVERIFY(QFile::copy(fontSource, program + QStringLiteral("/Resources/BaseConfig/orvaneimiconfont.ttf")));

    // The topic mask: a black disc (kept) on white (cut away).
    QImage mask = filledPicture(QSize(100, 100), Qt::white);
    QPainter painter(&mask);
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    painter.drawEllipse(mask.rect());
    // The painter must end before the save so that all its drawing is in the image.
    painter.end();
    m_env.makeFolder(QStringLiteral("program/Resources/images/Dynamic"));
    QVERIFY(mask.save(program + QStringLiteral("/Resources/images/Dynamic/topic_mask.png")));
    // Done last, after the font source has been found and every resource is in place.
    QVERIFY(QDir::setCurrent(program));
}

void TstPictures::cleanup()
{
    // The global pointer is cleared before the object it points to is destroyed, so CommonFun
    // never holds a freed object.
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
    dpiSetFactor(1.0);
}

void TstPictures::iconFontFromGlobalData()
{
    QFont stored(QStringLiteral("Sans"));
    stored.setPixelSize(30);
    // With an icon font in global data, getIconFont must return that font and not load the file.
    // "Sans" at 30 px differs from the file font's family and its 12 px size, so the comparison
    // shows which path was taken.
    m_data = std::make_unique<CGlobalData>();
    m_data->setIconFont(&stored);
    CommonFun::setGlobalData(m_data.get());

    const QFont font = CommonFun::getIconFont();
    QCOMPARE(font, stored);
    QCOMPARE(font.pixelSize(), 30);
}

void TstPictures::iconFontRegisteredOnce()
{
    // cleanup has removed any global data, so this takes the path that loads the font file from
    // the program folder.
    QFont font = CommonFun::getIconFont();
    QCOMPARE(font.family(), ICON_FONT_FAMILY);
    // QFontInfo reports the font actually matched, so this fails if the family fell back to
    // another font.
    QCOMPARE(QFontInfo(font).family(), ICON_FONT_FAMILY);
    QCOMPARE(font.pixelSize(), 12);
    QCOMPARE(font.styleStrategy(), QFont::PreferAntialias);

    // A caller's change to its copy does not reach the next caller, and the
    // file is not registered a second time.
    const int families = QFontDatabase().families().count(ICON_FONT_FAMILY);
    // Changes only the caller's copy; the next call must still return 12 px.
    font.setPixelSize(40);
    QCOMPARE(CommonFun::getIconFont().pixelSize(), 12);
    QCOMPARE(QFontDatabase().families().count(ICON_FONT_FAMILY), families);
}

void TstPictures::iconFontCoversStateGlyphs()
{
    const QFontMetrics metrics(CommonFun::getIconFont());
    // Every state glyph for kinds 0–3 and states 0–5 must exist in the icon font. On failure the
    // message gives the missing code point in hex.
    for (int kind = 0; kind < 4; ++kind) {
        for (unsigned int state = 0; state < 6; ++state) {
            const QString glyph = CommonFun::getStateGlyph(state, kind);
            QVERIFY2(metrics.inFont(glyph.at(0)),
                     qPrintable(QString::number(glyph.at(0).unicode(), 16)));
        }
    }
}

void TstPictures::iconFontPixmap_data()
{
    // drawnSize is pixelSize × factor, e.g. 14 × 1.5 = 21 and 10 × 2 = 20. The glyph used fills
    // its em box, so its opaque bounds should match that size.
    QTest::addColumn<double>("factor");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<int>("pixelSize");
    QTest::addColumn<int>("drawnSize");

    QTest::newRow("factor 1") << 1.0 << QSize(40, 40) << 14 << 14;
    QTest::newRow("factor 1.5") << 1.5 << QSize(40, 40) << 14 << 21;
    QTest::newRow("factor 2") << 2.0 << QSize(40, 40) << 10 << 20;
    // The pixmap keeps the size asked for; the larger glyph is clipped.
    QTest::newRow("factor 1.5, 20 by 20") << 1.5 << QSize(20, 20) << 14 << 20;
}

// Sets the DPI factor for one row; cleanup resets it to 1.
void TstPictures::iconFontPixmap()
{
    QFETCH(double, factor);
    QFETCH(QSize, size);
    QFETCH(int, pixelSize);
    QFETCH(int, drawnSize);
    dpiSetFactor(factor);

    const QColor color(0x33, 0xaf, 0x56);
    const QPixmap pixmap =
        CommonFun::getIconFontPixmap(QString(FULL_EM_GLYPH), color, size, pixelSize);
    QCOMPARE(pixmap.size(), size);
    const QImage image = pixmap.toImage().convertToFormat(QImage::Format_ARGB32);
    const QRect drawn = opaqueBounds(image);
    // One pixel of slack on each side allows for antialiased edges around the threshold in
    // opaqueBounds.
    QVERIFY2(qAbs(drawn.width() - drawnSize) <= 1, qPrintable(QString::number(drawn.width())));
    QVERIFY2(qAbs(drawn.height() - drawnSize) <= 1, qPrintable(QString::number(drawn.height())));
    // Centred, in the colour asked for, on a transparent ground.
    QVERIFY(qAbs(drawn.center().x() - image.rect().center().x()) <= 1);
    QVERIFY(qAbs(drawn.center().y() - image.rect().center().y()) <= 1);
    // The glyph covers the centre, so the pixel there has the exact colour asked for.
    QCOMPARE(image.pixelColor(size.width() / 2, size.height() / 2), color);
    // Only when the glyph is smaller than the pixmap is there a transparent corner. In the clipped
    // row the 21 px glyph reaches every edge of the 20 px pixmap.
    if (drawnSize < size.width())
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
}

void TstPictures::roundPixmap()
{
    // Blue above green, wider than high: stretched to a square before the cut.
    QImage picture = filledPicture(QSize(60, 30), GREEN);
    QPainter(&picture).fillRect(0, 0, 60, 15, BLUE);
    const QString path = writePicture(QStringLiteral("head.png"), picture);

    // The helper that loads from a path and the one that takes a pixmap must give the same
    // picture. The 60×30 source stretched to 40×40 puts blue in rows 0–19 and green in rows 20–39.
    for (const QPixmap &round : {CommonFun::getRoundPixmap(path, 40),
                                 CommonFun::toRoundPixmap(QPixmap::fromImage(picture), 40)}) {
        QCOMPARE(round.size(), QSize(40, 40));
        const QImage image = round.toImage().convertToFormat(QImage::Format_ARGB32);
        for (const QPoint &corner : {QPoint(0, 0), QPoint(39, 0), QPoint(0, 39), QPoint(39, 39)})
            QCOMPARE(qAlpha(image.pixel(corner)), 0);
        // (20, 3) lies 17 px from the disc centre (20, 20), within the radius of 20, so it is
        // opaque and taken from the blue top half.
        QCOMPARE(image.pixelColor(20, 3), BLUE);
        QCOMPARE(image.pixelColor(20, 36), GREEN);
        // (2, 20) lies 18 px from the centre, inside the disc, so the cut leaves it fully opaque.
        QCOMPARE(image.pixelColor(2, 20).alpha(), 255);
    }

    // A file that does not load and a size of 0 each give a null pixmap.
    QVERIFY(CommonFun::getRoundPixmap(QStringLiteral("missing.png"), 40).isNull());
    QVERIFY(CommonFun::toRoundPixmap(QPixmap::fromImage(picture), 0).isNull());
}

void TstPictures::roundedRectPixmap()
{
    const QString path =
        writePicture(QStringLiteral("card.png"), filledPicture(QSize(20, 50), BLUE));
    // The 20×50 source is one colour, so the result does not depend on how it is scaled to 60×40.
    const QPixmap rounded = CommonFun::getRoundedRectPixmap(path, QSize(60, 40), 8);
    QCOMPARE(rounded.size(), QSize(60, 40));
    const QImage image = rounded.toImage().convertToFormat(QImage::Format_ARGB32);
    // With a corner radius of 8, the outermost corner pixels fall outside the rounded outline.
    QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
    QCOMPARE(qAlpha(image.pixel(59, 39)), 0);
    // Only the corners are cut: the middle of every edge stays.
    QCOMPARE(image.pixelColor(30, 0), BLUE);
    QCOMPARE(image.pixelColor(0, 20), BLUE);
    QCOMPARE(image.pixelColor(59, 20), BLUE);
    QCOMPARE(image.pixelColor(30, 20), BLUE);

    QVERIFY(CommonFun::getRoundedRectPixmap(QStringLiteral("missing.png"), QSize(60, 40), 8)
                .isNull());
}

void TstPictures::topicMaskPixmap()
{
    const QString square =
        writePicture(QStringLiteral("topic.png"), filledPicture(QSize(80, 80), RED));
    // A picture of another shape than the mask is still cut by it.
    const QString wide =
        writePicture(QStringLiteral("topic-wide.png"), bandedPicture(QSize(160, 80), Qt::Horizontal));

    for (const QString &path : {square, wide}) {
        // The disc mask drawn in initTestCase is scaled to 40×40: corners cut, centre kept.
        const QPixmap topic = CommonFun::getTopicMaskPixmap(path, 40);
        QCOMPARE(topic.size(), QSize(40, 40));
        const QImage image = topic.toImage().convertToFormat(QImage::Format_ARGB32);
        QCOMPARE(qAlpha(image.pixel(0, 0)), 0);
        QCOMPARE(qAlpha(image.pixel(39, 39)), 0);
        QCOMPARE(qAlpha(image.pixel(20, 20)), 255);
    }
    // The wide picture keeps its proportions: its middle band fills the disc.
    QCOMPARE(colorAt(CommonFun::getTopicMaskPixmap(wide, 40), 4, 20), GREEN);

    QVERIFY(CommonFun::getTopicMaskPixmap(QStringLiteral("missing.png"), 40).isNull());
}

// The skin gives a background colour, a 10×20 red pattern and a 5×5 blue image, and the result
// must be the size of the primary screen.
void TstPictures::skinBackgroundPixmap()
{
    SysUIData skin;
    skin.packId = QStringLiteral("ScreenSkin");
    skin.screenBgColor = QStringLiteral("#102030");
    skin.screenBgPattern =
        writePicture(QStringLiteral("pattern.png"), filledPicture(QSize(10, 20), RED));
    skin.screenBgImage = writePicture(QStringLiteral("corner.png"), filledPicture(QSize(5, 5), BLUE));
    m_data = std::make_unique<CGlobalData>();
    m_data->setSysUIData(skin);
    CommonFun::setGlobalData(m_data.get());

    const QPixmap background = CommonFun::getSkinBackgroundPixmap();
    const QSize screen = QGuiApplication::primaryScreen()->size();
    QCOMPARE(background.size(), screen);
    const QImage image = background.toImage();
    // The 5×5 image covers the top-left corner on top of the pattern, and the pattern shows just
    // to its right at x 7.
    QCOMPARE(image.pixelColor(2, 2), BLUE);
    QCOMPARE(image.pixelColor(7, 2), RED);
    // The pattern repeats along the full width in a single row 20 px high; from row 20 down there
    // is only the background colour.
    QCOMPARE(image.pixelColor(screen.width() - 1, 19), RED);
    QCOMPARE(image.pixelColor(screen.width() - 1, 20), QColor(0x10, 0x20, 0x30));
    QCOMPARE(image.pixelColor(0, screen.height() - 1), QColor(0x10, 0x20, 0x30));

    // Images that do not load are left out; the colour is always there.
    skin.screenBgPattern = QStringLiteral("missing.png");
    skin.screenBgImage.clear();
    // The same global data is still installed, so only the updated skin takes effect.
    m_data->setSysUIData(skin);
    QCOMPARE(CommonFun::getSkinBackgroundPixmap().toImage().pixelColor(2, 2),
             QColor(0x10, 0x20, 0x30));
}

void TstPictures::ninePatchIdentity()
{
    QImage source(QSize(31, 24), QImage::Format_ARGB32);
    // A fixed seed makes every run use the same random picture. Each pixel has a distinct opaque
    // colour, so any shifted, scaled or blended pixel breaks the equality.
    QRandomGenerator random(42);
    for (int y = 0; y < source.height(); ++y) {
        for (int x = 0; x < source.width(); ++x)
            source.setPixel(x, y, 0xff000000 | random.bounded(0x1000000));
    }
    // When the target size equals the source size, the result must match the source pixel for
    // pixel.
    const QPixmap same = CommonFun::makeNinePatchPixmap(source.size(), QPixmap::fromImage(source));
    QCOMPARE(same.toImage().convertToFormat(QImage::Format_ARGB32), source);
}

void TstPictures::ninePatchStretch()
{
    // Each of the nine parts of a 30 by 30 source in a colour of its own.
    const int cuts[] = {0, 10, 19, 30};
    QColor colors[3][3];
    QImage source(QSize(30, 30), QImage::Format_ARGB32);
    QPainter painter(&source);
    for (int row = 0; row < 3; ++row) {
        for (int column = 0; column < 3; ++column) {
            colors[row][column] = QColor(40 + 80 * column, 40 + 80 * row, 200);
            // QRect(QPoint, QPoint) includes both corner points, so the -1 ends each part just
            // before the next cut.
            painter.fillRect(QRect(QPoint(cuts[column], cuts[row]),
                                   QPoint(cuts[column + 1] - 1, cuts[row + 1] - 1)),
                             colors[row][column]);
        }
    }
    painter.end();

    const QPixmap target = CommonFun::makeNinePatchPixmap(QSize(70, 50), QPixmap::fromImage(source));
    QCOMPARE(target.size(), QSize(70, 50));
    const QImage image = target.toImage();
    // Target cuts: 10 and 70 - 11 across, 10 and 50 - 11 down. The corners
    // keep their 10 and 11 pixels; edges and centre take what is left.
    const int targetX[] = {0, 9, 10, 58, 59, 69};
    const int targetY[] = {0, 9, 10, 38, 39, 49};
    for (int i = 0; i < 6; ++i) {
        for (int j = 0; j < 6; ++j) {
            const QColor expected = colors[j / 2][i / 2];
            QCOMPARE(image.pixelColor(targetX[i], targetY[j]), expected);
        }
    }
}

void TstPictures::centerCropped_data()
{
    QTest::addColumn<QString>("picture");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("expectedSize");
    QTest::addColumn<QColor>("edgeColor");

    // Bands with quarter 100: in the wide picture green covers x 100–299, and in the tall one it
    // covers y 100–299.
    const QString wide = writePicture(QStringLiteral("wide.png"),
                                      bandedPicture(QSize(400, 200), Qt::Horizontal));
    const QString tall =
        writePicture(QStringLiteral("tall.png"), bandedPicture(QSize(200, 400), Qt::Vertical));
    const QString small =
        writePicture(QStringLiteral("small.png"), bandedPicture(QSize(50, 50), Qt::Horizontal));

    // The middle 200 by 200 (the green band), scaled down.
    QTest::newRow("wide, larger both ways") << wide << QSize(100, 100) << QSize(100, 100) << GREEN;
    QTest::newRow("tall, larger both ways") << tall << QSize(100, 100) << QSize(100, 100) << GREEN;
    // Cropping the 200×400 picture to a 2:1 shape keeps rows 150–249 across the full width. Those
    // rows lie inside the green band, then are scaled to 100×50.
    QTest::newRow("tall to a wide shape") << tall << QSize(100, 50) << QSize(100, 50) << GREEN;
    // Only the width is larger than asked. The height of 200 is not enlarged to 300, and the width
    // is cropped to its middle 200, which is all green.
    QTest::newRow("only wider") << wide << QSize(200, 300) << QSize(200, 200) << GREEN;
    QTest::newRow("only taller") << tall << QSize(300, 200) << QSize(200, 200) << GREEN;
    // Never enlarged: the bands are all there.
    QTest::newRow("smaller") << small << QSize(100, 100) << QSize(50, 50) << RED;
    QTest::newRow("same size") << wide << QSize(400, 200) << QSize(400, 200) << RED;
    // An invalid expectedSize means a null pixmap is expected.
    QTest::newRow("missing file") << QStringLiteral("missing.png") << QSize(100, 100) << QSize()
                                  << QColor();
    QTest::newRow("negative width") << wide << QSize(-1, 10) << QSize() << QColor();
    QTest::newRow("zero height") << wide << QSize(100, 0) << QSize() << QColor();
    QTest::newRow("zero by zero") << wide << QSize(0, 0) << QSize() << QColor();
}

void TstPictures::centerCropped()
{
    QFETCH(QString, picture);
    QFETCH(QSize, size);
    QFETCH(QSize, expectedSize);
    QFETCH(QColor, edgeColor);

    const QPixmap cropped = CommonFun::getCenterCroppedPixmap(picture, size);
    if (!expectedSize.isValid()) {
        QVERIFY(cropped.isNull());
        return;
    }
    QCOMPARE(cropped.size(), expectedSize);
    const QImage image = cropped.toImage();
    // The top and bottom of the left column show whether the crop kept the red left band. For
    // green rows, the bottom-right corner must also be green, with no blue left over.
    QCOMPARE(image.pixelColor(0, 0), edgeColor);
    QCOMPARE(image.pixelColor(0, image.height() - 1), edgeColor);
    if (edgeColor == GREEN)
        QCOMPARE(image.pixelColor(image.width() - 1, image.height() - 1), GREEN);
}

void TstPictures::stateGlyph_data()
{
    QTest::addColumn<uint>("state");
    QTest::addColumn<int>("kind");
    QTest::addColumn<QChar>("glyph");

    // Rows outside states 0–5 and kinds 0–3 fix what the lookup returns out of range. uint(-1)
    // wraps to the largest unsigned value and must give the same glyph as state 9.
    QTest::newRow("kind 0, state 0") << 0u << 0 << QChar(0xE628);
    QTest::newRow("kind 0, state 4") << 4u << 0 << QChar(0xE626);
    QTest::newRow("kind 0, state 9") << 9u << 0 << QChar(0xE625);
    QTest::newRow("kind 0, state -1") << uint(-1) << 0 << QChar(0xE625);
    QTest::newRow("kind 1, state 2") << 2u << 1 << QChar(0xE6A1);
    QTest::newRow("kind 2, state 0") << 0u << 2 << QChar(0xE699);
    QTest::newRow("kind 7, state 0") << 0u << 7 << QChar(0xF624);
    QTest::newRow("kind -1, state 3") << 3u << -1 << QChar(0xE62D);
}

void TstPictures::stateGlyph()
{
    QFETCH(uint, state);
    QFETCH(int, kind);
    QFETCH(QChar, glyph);
    QCOMPARE(CommonFun::getStateGlyph(state, kind), QString(glyph));
}

void TstPictures::scaleWidgetFont()
{
    QWidget widget;
    QFont font = widget.font();
    font.setPointSize(10);
    widget.setFont(font);

    dpiSetFactor(1.0);
    CommonFun::scaleWidgetFont(&widget);
    // A factor of 1 leaves the point size as it is.
    QCOMPARE(widget.font().pointSize(), 10);

    dpiSetFactor(1.5);
    CommonFun::scaleWidgetFont(&widget);
    // Each call scales the widget's current size, not an original one, so calls compound: 10 × 1.5
    // = 15, then 15 × 1.5 = 22.5, which comes back as 22.
    QCOMPARE(widget.font().pointSize(), 15);
    CommonFun::scaleWidgetFont(&widget);
    QCOMPARE(widget.font().pointSize(), 22);

    // A font sized in pixels has no point size to scale.
    QWidget pixelSized;
    QFont pixelFont = pixelSized.font();
    pixelFont.setPixelSize(13);
    pixelSized.setFont(pixelFont);
    // Called at factor 1.5, yet the pixel size must stay 13.
    CommonFun::scaleWidgetFont(&pixelSized);
    QCOMPARE(pixelSized.font().pixelSize(), 13);

    // A null widget must be accepted without a crash.
    CommonFun::scaleWidgetFont(nullptr);
}

void TstPictures::topLevelWidget()
{
    QWidget window;
    QWidget dialog(&window, Qt::Dialog);
    // The inner widget and its unnamed parent belong to the dialog and are deleted with it.
    QWidget *inner = new QWidget(new QWidget(&dialog));

    QCOMPARE(CommonFun::getTopLevelWidget(inner), &window);
    // The dialog is a window of its own, yet the result is its parentless parent, so the lookup
    // does not stop at dialog windows.
    QCOMPARE(CommonFun::getTopLevelWidget(&dialog), &window);
    QCOMPARE(CommonFun::getTopLevelWidget(&window), &window);
    QCOMPARE(CommonFun::getTopLevelWidget(nullptr), static_cast<QWidget *>(nullptr));
}

void TstPictures::localIpAddress()
{
    const QString address = CommonFun::getLocalIpAddress();
    // An empty string means no address was found, and the test then checks nothing.
    if (address.isEmpty())
        return;
    const QHostAddress host(address);
    // Otherwise it must be a non-loopback IPv4 address that belongs to one of the machine's
    // interfaces.
    QCOMPARE(host.protocol(), QAbstractSocket::IPv4Protocol);
    QVERIFY(!host.isLoopback());
    QVERIFY(QNetworkInterface::allAddresses().contains(host));
}

ORVANE_TEST_MAIN(TstPictures)
#include "tst_pictures.moc"
