#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestSignedInUser.h"
#include "CommonFun.h"
#include "ProWidget.h"

#include <QImage>
#include <QtTest>

#include <memory>

// The result bar's pixels: the fraction filled from the left in the fill
// colour and the rest in the lighter one, inside the skin's outline when
// checked.
class TstProBar : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void newBarIsGrey();
    void colourPairs_data();
    void colourPairs();
    void pixels_data();
    void pixels();
    void fractionAloneWaitsForRepaint();

private:
    static QImage paint(ProWidget &bar);
    std::unique_ptr<CTestSignedInUser> m_user;
};

namespace {

const int BarWidth = 200;
const int BarHeight = 10;
const QColor GreenFill(QStringLiteral("#a5e6ae"));
const QColor GreenRest(QStringLiteral("#ecfaeb"));
const QColor GreyFill(QStringLiteral("#dddddd"));
const QColor GreyRest(QStringLiteral("#f4f4f4"));

// The first column, from the left, whose middle pixel is not the colour.
int firstColumnNotOf(const QImage &image, const QColor &colour, int from = 0)
{
    const int y = image.height() / 2;
    for (int x = from; x < image.width(); ++x) {
        if (image.pixelColor(x, y) != colour)
            return x;
    }
    return image.width();
}

} // namespace

void TstProBar::initTestCase()
{
    m_user = std::make_unique<CTestSignedInUser>(QStringLiteral("bar"));
}

QImage TstProBar::paint(ProWidget &bar)
{
    bar.resize(BarWidth, BarHeight);
    QImage image(bar.size(), QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    bar.render(&image);
    return image;
}

void TstProBar::newBarIsGrey()
{
    ProWidget bar;
    QCOMPARE(bar.fillColour(), GreyFill.name());
    const QImage image = paint(bar);
    QCOMPARE(firstColumnNotOf(image, GreyRest), BarWidth);
}

void TstProBar::colourPairs_data()
{
    QTest::addColumn<int>("state");
    QTest::addColumn<bool>("green");
    for (int state : { 0, 2, 3, 5, 9 })
        QTest::addRow("state %d", state) << state << false;
    QTest::newRow("state 1") << 1 << true;
    QTest::newRow("state 4") << 4 << true;
}

void TstProBar::colourPairs()
{
    QFETCH(int, state);
    QFETCH(bool, green);
    ProWidget bar;
    bar.setValue(state, 0.5f);
    const QImage image = paint(bar);
    QCOMPARE(image.pixelColor(1, BarHeight / 2), green ? GreenFill : GreyFill);
    QCOMPARE(image.pixelColor(BarWidth - 1, BarHeight / 2), green ? GreenRest : GreyRest);
}

void TstProBar::pixels_data()
{
    QTest::addColumn<float>("fraction");
    QTest::addColumn<bool>("outlined");
    QTest::addColumn<int>("fillFrom");
    QTest::addColumn<int>("restFrom");
    QTest::addColumn<int>("restTo");

    QTest::newRow("0 %") << 0.0f << false << 0 << 0 << BarWidth;
    QTest::newRow("37.5 %") << 0.375f << false << 0 << 75 << BarWidth;
    QTest::newRow("100 %") << 1.0f << false << 0 << BarWidth << BarWidth;
    // Inside the outline: the fill spans W - 3 pixels from x = 1, the rest
    // ends where the outline's right edge stands.
    QTest::newRow("0 %, outlined") << 0.0f << true << 1 << 1 << BarWidth - 2;
    QTest::newRow("37.5 %, outlined") << 0.375f << true << 1 << 1 + int(197 * 0.375f) << BarWidth - 2;
    QTest::newRow("100 %, outlined") << 1.0f << true << 1 << BarWidth - 2 << BarWidth - 2;
    // Shares outside 0 to 1 never paint outside the bar.
    QTest::newRow("beyond 100 %") << 1.5f << false << 0 << BarWidth << BarWidth;
    QTest::newRow("below 0 %") << -0.5f << false << 0 << 0 << BarWidth;
}

void TstProBar::pixels()
{
    QFETCH(float, fraction);
    QFETCH(bool, outlined);
    QFETCH(int, fillFrom);
    QFETCH(int, restFrom);
    QFETCH(int, restTo);

    ProWidget bar;
    bar.setValue(1, fraction);
    bar.setChecked(outlined);
    const QImage image = paint(bar);
    QVERIFY(keepTestShot(image, QString::fromLatin1(QTest::currentDataTag())));
    // The fill and then the rest, each exactly where they belong.
    QCOMPARE(firstColumnNotOf(image, GreenFill, fillFrom), restFrom);
    QCOMPARE(firstColumnNotOf(image, GreenRest, restFrom), restTo);
    if (outlined) {
        const QColor skin(CommonFun::getSysUIData().getMainColor());
        QCOMPARE(image.pixelColor(0, BarHeight / 2), skin);
        QCOMPARE(image.pixelColor(BarWidth - 2, BarHeight / 2), skin);
        QCOMPARE(image.pixelColor(BarWidth / 2, 0), skin);
    }
}

void TstProBar::fractionAloneWaitsForRepaint()
{
    ProWidget bar;
    bar.setValue(1, 0);
    bar.setFraction(0.5f);
    QCOMPARE(bar.fraction(), 0.5f);
    // Drawn again, the bar shows the fraction it keeps.
    QCOMPARE(firstColumnNotOf(paint(bar), GreenFill), BarWidth / 2);
}

ORVANE_TEST_MAIN(TstProBar)
#include "tst_probar.moc"
