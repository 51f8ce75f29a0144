/*
 * Renders CBaseFormEx and BaseMainFormEx frames inside a frameless, translucent window and reads
 * pixels back. The checks cover the alpha of the shadow rings, the grey separator under the title
 * band, how the background picture is tiled, the skin colours and the scaling of geometry setters.
 * initTestCase writes a white picture once. Before each test, init installs fresh global data with
 * the default skin and sets that picture as the background. cleanup clears the picture, the global
 * data and the DPI factor, so a factor set by one test never leaks into the next.
 */
#include "BaseMainFormEx.h"
#include "CBaseFormEx.h"
#include "CGlobalData.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DpiScale.h"

#include <QImage>
#include <QPainter>
#include <QVBoxLayout>
#include <QtTest>

namespace {

// Every window is this size, so fixed points such as (80, 50) lie near the middle.
const QSize FRAME_SIZE(160, 100);
// The body colour of the default skin; OTHER_BODY is a distinct colour used to detect skin
// changes.
const QColor GREEN_BODY(0xf2, 0xf3, 0xf5);
const QColor OTHER_BODY(0x20, 0x40, 0x80);

// A frameless, translucent window whose only content is the frame, the way
// the library's windows hold one; grabbed as plain ARGB so alpha reads back.
class CFramedWindow
{
public:
    // Adding the frame to the layout reparents it to the window, so the window owns and deletes
    // it. Activating the layout sizes the frame before grab, without showing the window.
    explicit CFramedWindow(QWidget *frame)
        : m_window(nullptr, Qt::FramelessWindowHint)
    {
        m_window.setAttribute(Qt::WA_TranslucentBackground);
        auto *layout = new QVBoxLayout(&m_window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(frame);
        m_window.resize(FRAME_SIZE);
        layout->activate();
    }

    QImage grab() { return m_window.grab().toImage().convertToFormat(QImage::Format_ARGB32); }

private:
    QWidget m_window;
};

int alphaAt(const QImage &image, int x, int y)
{
    return qAlpha(image.pixel(x, y));
}

// QColor built from a QRgb ignores alpha, so the result compares equal to opaque colours.
QColor opaqueAt(const QImage &image, int x, int y)
{
    return QColor(image.pixel(x, y)).toRgb();
}

// Within one step of the colour: antialiased edges and the invisible band
// may shift a channel by one.
bool near(const QColor &actual, const QColor &expected)
{
    return qAbs(actual.red() - expected.red()) <= 1 && qAbs(actual.green() - expected.green()) <= 1
        && qAbs(actual.blue() - expected.blue()) <= 1;
}

// A copy of the default skin in which only the body colour differs.
SysUIData skinWithBody(const QColor &body)
{
    SysUIData skin = CommonFun::getDefaultSysUIData();
    skin.setNormalWidgetRightColor(body.name());
    return skin;
}

} // namespace

class TstFrames : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shadowRings_data();
    void shadowRings();
    void separatorAndPicture_data();
    void separatorAndPicture();
    void pictureTiledFromTheFrameOrigin();
    void missingPictureLeavesTheBodyPlain();
    void opaqueModeAndSkinChangeChangeNoPixel();
    void noPaintLeavesEverythingTransparent();
    void titleHeightScaling();
    void leftWidthBelowFourIsIgnored();
    void baseFormFollowsTheSkinAtItsNextPaint();
    void mainFormKeepsItsSkinUntilSetSkin();

private:
    // Returns an empty string when the picture cannot be saved.
    QString writePicture(const QString &name, const QImage &picture) const;

    CTestEnvironment m_env;
    CGlobalData m_data;
    QString m_whitePicture;
};

QString TstFrames::writePicture(const QString &name, const QImage &picture) const
{
    const QString path = m_env.makeFolder(QStringLiteral("pictures")) + QLatin1Char('/') + name;
    return picture.save(path, "png") ? path : QString();
}

void TstFrames::initTestCase()
{
    QVERIFY(m_env.isValid());
    QImage white(8, 8, QImage::Format_ARGB32);
    white.fill(Qt::white);
    m_whitePicture = writePicture(QStringLiteral("white.png"), white);
    QVERIFY(!m_whitePicture.isEmpty());
}

void TstFrames::init()
{
    m_data.setSysUIData(CommonFun::getDefaultSysUIData());
    CommonFun::setGlobalData(&m_data);
    // Every test starts with the white picture as background unless it sets another one.
    CBaseFormEx::setBackgroundPictureFile(m_whitePicture);
}

void TstFrames::cleanup()
{
    CBaseFormEx::setBackgroundPictureFile(QString());
    CommonFun::setGlobalData(nullptr);
    // Restores the DPI factor that shadowRings, separatorAndPicture and titleHeightScaling change.
    dpiResetFactor();
}

void TstFrames::shadowRings_data()
{
    QTest::addColumn<bool>("mainForm");
    QTest::addColumn<double>("factor");
    // Alpha of the border columns from the left edge inwards, then what the
    // pixel after them shows.
    QTest::addColumn<QList<int>>("edgeAlphas");

    // At factor 1 the base form has two partly transparent columns, and the third column is
    // already opaque body.
    QTest::newRow("base form, factor 1") << false << 1.0 << QList<int>{20, 50, 255};
    QTest::newRow("base form, factor 2") << false << 2.0 << QList<int>{70, 100, 255};
    // The main form's rings are two pixels wide, a pixel apart: in the second
    // column the outer one lies over the inner one (20 over 50 gives 66).
    QTest::newRow("main form, factor 1") << true << 1.0 << QList<int>{20, 66, 255};
    // At factor 2 the same blend gives 100 + 70 × 155 / 255 ≈ 143.
    QTest::newRow("main form, factor 2") << true << 2.0 << QList<int>{70, 143, 255};
}

void TstFrames::shadowRings()
{
    QFETCH(bool, mainForm);
    QFETCH(double, factor);
    QFETCH(QList<int>, edgeAlphas);
    dpiSetFactor(factor);
    // Ownership of either frame passes to the window on the next line.
    QWidget *frame = mainForm ? static_cast<QWidget *>(new BaseMainFormEx) : new CBaseFormEx;
    CFramedWindow window(frame);
    const QImage image = window.grab();
    const int w = image.width();
    const int h = image.height();
    // The same rings on the left, right and top sides, read across the middle
    // of each (the bottom one carries the picture's outline as well).
    for (int step = 0; step < edgeAlphas.size(); ++step) {
        const int expected = edgeAlphas.at(step);
        QCOMPARE(alphaAt(image, step, h / 2), expected);
        QCOMPARE(alphaAt(image, w - 1 - step, h / 2), expected);
        QCOMPARE(alphaAt(image, w / 2, step), expected);
        // Wherever the border is partly transparent, its colour must be pure black.
        if (expected < 255)
            QCOMPARE(QColor(image.pixel(step, h / 2)).toRgb(), QColor(Qt::black));
    }
}

void TstFrames::separatorAndPicture_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("titleHeight");
    QTest::addColumn<int>("leftWidth");
    QTest::addColumn<int>("separatorY");
    QTest::addColumn<int>("separatorStart");
    QTest::addColumn<int>("separatorEnd");

    const int w = FRAME_SIZE.width();
    // With no band, the separator sits on the first body row, y = 2, just inside the two border
    // columns. Its right end moves from w − 3 to w − 4 at factor 2.
    QTest::newRow("no band") << 1.0 << 0 << 0 << 2 << 2 << w - 3;
    QTest::newRow("band 30") << 1.0 << 30 << 0 << 32 << 2 << w - 3;
    // A left width of 60 is stored as 57 (see leftWidthBelowFourIsIgnored), so the separator
    // starts at 57 + 2 = 59.
    QTest::newRow("band 30, left column 60") << 1.0 << 30 << 60 << 32 << 59 << w - 3;
    // The band is scaled: 2 + 30 × 2 = 62.
    QTest::newRow("band 30 at factor 2") << 2.0 << 30 << 0 << 62 << 2 << w - 4;
    QTest::newRow("band 30, left column 60 at factor 2") << 2.0 << 30 << 60 << 62 << 59 << w - 4;
}

void TstFrames::separatorAndPicture()
{
    QFETCH(double, factor);
    QFETCH(int, titleHeight);
    QFETCH(int, leftWidth);
    QFETCH(int, separatorY);
    QFETCH(int, separatorStart);
    QFETCH(int, separatorEnd);
    dpiSetFactor(factor);
    auto *frame = new CBaseFormEx;
    frame->setTitleHeight(titleHeight);
    frame->setLeftWidth(leftWidth);
    CFramedWindow window(frame);
    const QImage image = window.grab();
    const QColor grey(224, 224, 224);

    QCOMPARE(opaqueAt(image, separatorStart, separatorY), grey);
    QCOMPARE(opaqueAt(image, separatorEnd, separatorY), grey);
    // Checking the pixels just past both ends pins the separator's exact length.
    QVERIFY(opaqueAt(image, separatorStart - 1, separatorY) != grey);
    QVERIFY(opaqueAt(image, separatorEnd + 1, separatorY) != grey);

    // Above the separator the body shows; below it the white picture at
    // 230/255 over the body, except in the left column.
    const int middle = FRAME_SIZE.width() / 2;
    // White at alpha 230 over colour c gives 255 − (255 − c) × 25 / 255. For red 0xf2 (242) that
    // is 255 − 325 / 255 = 254.
    const QColor pictureOverBody(255 - (255 - GREEN_BODY.red()) * 25 / 255,
                                 255 - (255 - GREEN_BODY.green()) * 25 / 255,
                                 255 - (255 - GREEN_BODY.blue()) * 25 / 255);
    // With no band, separatorY − 2 would fall in the shadow border, so that check is skipped.
    if (separatorY > 4)
        QVERIFY(near(opaqueAt(image, middle, separatorY - 2), GREEN_BODY));
    QVERIFY(near(opaqueAt(image, middle, separatorY + 5), pictureOverBody));
    // Only when a left column was set does a point 10 pixels left of the separator lie inside it,
    // where the plain body shows.
    if (leftWidth > 3)
        QVERIFY(near(opaqueAt(image, separatorStart - 10, separatorY + 5), GREEN_BODY));
}

void TstFrames::pictureTiledFromTheFrameOrigin()
{
    // Red in the tile's top-left quarter, blue elsewhere: the picture starts
    // from the frame's corner, not from where its area begins.
    QImage tile(20, 20, QImage::Format_ARGB32);
    tile.fill(Qt::blue);
    // The temporary painter finishes at the end of this statement, before the tile is saved.
    QPainter(&tile).fillRect(0, 0, 10, 10, Qt::red);
    CBaseFormEx::setBackgroundPictureFile(writePicture(QStringLiteral("tile.png"), tile));
    auto *frame = new CBaseFormEx;
    frame->setTitleHeight(15);
    CFramedWindow window(frame);
    const QImage image = window.grab();
    // Row 25 lies in the second tile row's red half, row 35 in its blue half.
    QVERIFY(opaqueAt(image, 5, 25).red() > 200);
    QVERIFY(opaqueAt(image, 15, 25).blue() > 200);
    QVERIFY(opaqueAt(image, 5, 35).blue() > 200);
}

void TstFrames::missingPictureLeavesTheBodyPlain()
{
    CBaseFormEx::setBackgroundPictureFile(m_env.rootPath() + QStringLiteral("/missing/bg_main.png"));
    auto *frame = new CBaseFormEx;
    frame->setTitleHeight(30);
    CFramedWindow window(frame);
    QCOMPARE(opaqueAt(window.grab(), 80, 60), GREEN_BODY);

    auto *unpictured = new CBaseFormEx;
    unpictured->setTitleHeight(30);
    // The picture is restored after the flag is set, so here the flag alone keeps the body plain.
    unpictured->setNoBgImage(true);
    CBaseFormEx::setBackgroundPictureFile(m_whitePicture);
    CFramedWindow plain(unpictured);
    QCOMPARE(opaqueAt(plain.grab(), 80, 60), GREEN_BODY);
}

void TstFrames::opaqueModeAndSkinChangeChangeNoPixel()
{
    auto *frame = new CBaseFormEx;
    frame->setTitleHeight(30);
    CFramedWindow window(frame);
    const QImage before = window.grab();
    frame->setOpaqueMode(true);
    QCOMPARE(window.grab(), before);
    frame->setOpaqueMode(false);
    // A skin passed directly to skinChange leaves the pixels unchanged, unlike a change to the
    // global skin.
    frame->skinChange(skinWithBody(OTHER_BODY));
    QCOMPARE(window.grab(), before);
}

void TstFrames::noPaintLeavesEverythingTransparent()
{
    auto *frame = new CBaseFormEx;
    frame->setNoPaint(true);
    auto *mainFrame = new BaseMainFormEx;
    mainFrame->setNoPaint(true);
    // Each frame gets its own window, which is destroyed at the end of its iteration.
    for (QWidget *each : {static_cast<QWidget *>(frame), static_cast<QWidget *>(mainFrame)}) {
        CFramedWindow window(each);
        const QImage image = window.grab();
        for (const QPoint &point : {QPoint(0, 0), QPoint(1, 50), QPoint(80, 50), QPoint(80, 2)})
            QCOMPARE(alphaAt(image, point.x(), point.y()), 0);
    }
}

void TstFrames::titleHeightScaling()
{
    dpiSetFactor(1.5);
    CBaseFormEx frame;
    frame.setTitleHeight(30);
    // 30 × 1.5 = 45; setTitleHeightNoScale stores the value unscaled.
    QCOMPARE(frame.titleHeight(), 45);
    frame.setTitleHeightNoScale(30);
    QCOMPARE(frame.titleHeight(), 30);
    BaseMainFormEx mainFrame;
    mainFrame.setTitleHeight(30);
    QCOMPARE(mainFrame.titleHeight(), 45);
}

void TstFrames::leftWidthBelowFourIsIgnored()
{
    CBaseFormEx frame;
    frame.setLeftWidth(60);
    // The stored width is three less than the value set. Values below 4 leave the previous width,
    // and 4 gives 1.
    QCOMPARE(frame.leftWidth(), 57);
    frame.setLeftWidth(3);
    QCOMPARE(frame.leftWidth(), 57);
    frame.setLeftWidth(4);
    QCOMPARE(frame.leftWidth(), 1);
}

void TstFrames::baseFormFollowsTheSkinAtItsNextPaint()
{
    auto *frame = new CBaseFormEx;
    frame->setNoBgImage(true);
    CFramedWindow window(frame);
    QCOMPARE(opaqueAt(window.grab(), 80, 50), GREEN_BODY);
    CommonFun::setSysUIData(skinWithBody(OTHER_BODY));
    // Changing the global skin shows at the next grab, with no call on the frame itself.
    QCOMPARE(opaqueAt(window.grab(), 80, 50), OTHER_BODY);
}

void TstFrames::mainFormKeepsItsSkinUntilSetSkin()
{
    auto *frame = new BaseMainFormEx;
    CFramedWindow window(frame);
    QCOMPARE(opaqueAt(window.grab(), 80, 50), GREEN_BODY);
    CommonFun::setSysUIData(skinWithBody(OTHER_BODY));
    QCOMPARE(opaqueAt(window.grab(), 80, 50), GREEN_BODY);
    // The main form picks up the changed global skin only when it is passed in through setSkin.
    frame->setSkin(CommonFun::getSysUIData());
    QCOMPARE(opaqueAt(window.grab(), 80, 50), OTHER_BODY);
}

ORVANE_TEST_MAIN(TstFrames)
#include "tst_frames.moc"
