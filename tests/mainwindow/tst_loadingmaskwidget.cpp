/*
 * Tests LoadingMaskWidget, the modal loading box, against a two-frame GIF placed where the widget
 * reads it. initTestCase writes the file under a program folder and makes that folder current, and
 * cleanupTestCase restores the old folder and the DPI factor. The tests check the box's fixed size
 * at two DPI factors, its window flags and label, and that its animation waits on the first frame
 * until start is called.
 */
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "DpiScale.h"
#include "LoadingMaskWidget.h"

#include <QDir>
#include <QLabel>
#include <QMovie>
#include <QtTest>

namespace {

// A two-frame, four-pixel animation: the top half white, then grey.
const QByteArray kTwoFrames = QByteArray(
    "\x47\x49\x46\x38\x39\x61\x04\x00\x04\x00\xf1\x00\x00\x00\x00\x00\xff\xff\xff\x78\x78\x78\x00\x00\x00\x21\xff"
    "\x0b\x4e\x45\x54\x53\x43\x41\x50\x45\x32\x2e\x30\x03\x01\x00\x00\x00\x21\xf9\x04\x09\x0a\x00\x00\x00\x2c\x00"
    "\x00\x00\x00\x04\x00\x04\x00\x00\x02\x05\x8c\x6f\xa0\xab\x05\x00\x21\xf9\x04\x09\x0a\x00\x00\x00\x2c\x00\x00"
    "\x00\x00\x04\x00\x04\x00\x00\x02\x05\x94\x6f\xa1\xab\x05\x00\x3b",
    97);

} // namespace

class TstLoadingMaskWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void formKeepsItsPixelsAtEveryDpi_data();
    void formKeepsItsPixelsAtEveryDpi();
    void modalFramelessBox();
    void showsTheFirstFrameUntilStarted();

private:
    CTestEnvironment m_env;
    QString m_previousFolder;
};

void TstLoadingMaskWidget::initTestCase()
{
    QVERIFY(m_env.isValid());
    // The animation is read from the program folder, the current one.
    m_previousFolder = QDir::currentPath();
    QVERIFY(!m_env.writeFile(QStringLiteral("program/Resources/Html/messageTemplate/index/images/loading.gif"),
                             kTwoFrames)
                 .isEmpty());
    // The folder becomes current only after the animation has been written into it.
    QVERIFY(QDir::setCurrent(m_env.makeFolder(QStringLiteral("program"))));
}

void TstLoadingMaskWidget::cleanupTestCase()
{
    QDir::setCurrent(m_previousFolder);
    // Resets the factor left over from the DPI test once the whole case ends.
    dpiResetFactor();
}

void TstLoadingMaskWidget::formKeepsItsPixelsAtEveryDpi_data()
{
    QTest::addColumn<double>("factor");
    QTest::newRow("1") << 1.0;
    QTest::newRow("2") << 2.0;
}

void TstLoadingMaskWidget::formKeepsItsPixelsAtEveryDpi()
{
    QFETCH(double, factor);
    dpiSetFactor(factor);
    LoadingMaskWidget box;
    // Unlike the other boxes here, the size stays 525 by 415 at both factors, and the child limits
    // below do not scale either.
    QCOMPARE(box.minimumSize(), QSize(525, 415));
    QCOMPARE(box.maximumSize(), QSize(525, 415));
    QCOMPARE(box.findChild<QWidget *>(QStringLiteral("shadowWidget"))->maximumSize(), QSize(80, 85));
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("lblLoadingGif"))->maximumSize(), QSize(40, 40));
    // After adjustSize the shadow sits at (220, 165), 80 by 85, inside the box.
    box.adjustSize();
    QCOMPARE(box.findChild<QWidget *>(QStringLiteral("shadowWidget"))->geometry(), QRect(220, 165, 80, 85));
}

void TstLoadingMaskWidget::modalFramelessBox()
{
    LoadingMaskWidget box;
    QCOMPARE(box.windowModality(), Qt::ApplicationModal);
    QVERIFY(box.testAttribute(Qt::WA_TranslucentBackground));
    QVERIFY(box.windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(box.isWindow());
    // The text is the key's translation; none is installed here.
    QCOMPARE(box.findChild<QLabel *>(QStringLiteral("label"))->text(), QStringLiteral("loading"));
}

void TstLoadingMaskWidget::showsTheFirstFrameUntilStarted()
{
    LoadingMaskWidget box;
    QMovie *movie = box.findChild<QLabel *>(QStringLiteral("lblLoadingGif"))->movie();
    // The movie is attached to the label when the box is built, before start is ever called.
    QVERIFY(movie);
    QVERIFY(movie->isValid());
    QCOMPARE(movie->state(), QMovie::NotRunning);
    QCOMPARE(movie->currentFrameNumber(), 0);
    // The first frame is already decoded while the movie is not yet running.
    QCOMPARE(movie->currentImage().pixelColor(0, 0), QColor(Qt::white));

    box.start();
    QCOMPARE(movie->state(), QMovie::Running);
    box.stop();
    QCOMPARE(movie->state(), QMovie::NotRunning);
}

ORVANE_TEST_MAIN(TstLoadingMaskWidget)
#include "tst_loadingmaskwidget.moc"
