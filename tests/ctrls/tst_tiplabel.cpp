#include "CTestRunner.h"
#include "DpiScale.h"
#include "TipLabel.h"

#include <QImage>
#include <QtTest>

namespace {

const QRgb TipLabel_outline = qRgba(35, 35, 35, 225);
const QRgb TipLabel_body = qRgba(50, 50, 50, 216);

// The label alone on a transparent background, as plain ARGB so the
// bubble's own alpha reads back.
QImage grabBubble(TipLabel &label)
{
    label.setAttribute(Qt::WA_TranslucentBackground);
    return label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TstTipLabel : public QObject
{
    Q_OBJECT

private slots:
    void cleanup();

    void theWholeBubbleShows_data();
    void theWholeBubbleShows();
    void textIsCutAfterThreeLines_data();
    void textIsCutAfterThreeLines();
};

void TstTipLabel::cleanup()
{
    dpiResetFactor();
}

void TstTipLabel::theWholeBubbleShows_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
}

void TstTipLabel::theWholeBubbleShows()
{
    QFETCH(double, factor);
    dpiSetFactor(factor);
    const auto d = [factor](int value) { return int(value * factor); };
    TipLabel label;
    label.setTipSize(QSize(120, 35));
    label.setTipText(QStringLiteral("hint"));
    QCOMPARE(label.tipSize(), QSize(120, 35));
    // The box reaches down to 35 + 8 and right to 120: their outline rows
    // lie inside the label.
    QCOMPARE(label.size(), QSize(d(120) + 1, d(43) + 1));

    const QImage bubble = grabBubble(label);
    QCOMPARE(bubble.pixel(d(60), d(43)), TipLabel_outline);
    QCOMPARE(bubble.pixel(d(120), d(30)), TipLabel_outline);
    // The pointer's tip, and the corner left of the pointer that stays clear.
    QCOMPARE(bubble.pixel(d(23), 0), TipLabel_outline);
    QCOMPARE(qAlpha(bubble.pixel(d(5), d(4))), 0);
    // The body below the text's row.
    QCOMPARE(bubble.pixel(d(110), d(40)), TipLabel_body);
}

void TstTipLabel::textIsCutAfterThreeLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    QTest::newRow("short") << QStringLiteral("Drag here") << false;
    QTest::newRow("three lines and more") << QString(QStringLiteral("a long hint ")).repeated(30) << true;
}

void TstTipLabel::textIsCutAfterThreeLines()
{
    QFETCH(QString, text);
    QFETCH(bool, cut);
    TipLabel label;
    label.setTipSize(QSize(120, 35));
    label.setTipText(text);
    const QString shown = label.displayText();
    QCOMPARE(shown.endsWith(QLatin1String("...")), cut);
    QVERIFY(shown.count(QLatin1Char('\n')) <= 2);
    QCOMPARE(QString(shown).remove(QLatin1Char('\n')).startsWith(text.left(10)), true);
    if (!cut)
        QCOMPARE(shown, text);
}

ORVANE_TEST_MAIN(TstTipLabel)
#include "tst_tiplabel.moc"
