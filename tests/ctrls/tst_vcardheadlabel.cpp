/*
 * Checks that VcardHeadLabel shows a round picture cut from the file it is given, or the default
 * head when the path is empty, missing or names an empty file. It also checks that a file whose
 * content doesn't match its extension is renamed to match. initTestCase makes a temporary program
 * folder current and writes the pictures into it, because the label finds the default head
 * relative to the current folder. The tests therefore rely on that order, and cleanupTestCase
 * restores the previous folder.
 */
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "VcardHeadLabel.h"

#include <QDir>
#include <QImage>
#include <QtTest>

namespace {

// Two distinct colours, so the centre pixel of the shown picture tells whether the given file or
// the default head was loaded.
const QColor DEFAULT_HEAD(Qt::blue);
const QColor OWN_HEAD(Qt::red);

// Fills a 16 by 16 image with one colour, creates the parent folders and saves it in the given
// format; a failing QVERIFY returns only from this helper, and the calling test keeps going with
// the failure recorded.
void writePicture(const QString &path, const QColor &colour, const char *format)
{
    QImage image(16, 16, QImage::Format_RGB32);
    image.fill(colour);
    QDir().mkpath(QFileInfo(path).absolutePath());
    // The format is passed explicitly so the content can differ from the extension, as
    // misnamedPictureIsRenamed needs (PNG data under a .jpg name).
    QVERIFY(image.save(path, format));
}

} // namespace

class TstVcardHeadLabel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();

    void roundPicture_data();
    void roundPicture();
    void misnamedPictureIsRenamed();

private:
    CTestEnvironment m_environment;
    // Current folder before initTestCase changed it, put back in cleanupTestCase.
    QString m_previousFolder;
};

void TstVcardHeadLabel::initTestCase()
{
    // The default head picture is found beside the program, which is the
    // current folder.
    m_previousFolder = QDir::currentPath();
    // Made current before writing, so every relative path below lands inside the program folder.
    QVERIFY(QDir::setCurrent(m_environment.makeFolder(QStringLiteral("program"))));
    writePicture(QStringLiteral("Resources/images/FriendDetail/defaultHead.png"), DEFAULT_HEAD, "PNG");
    writePicture(QStringLiteral("own.png"), OWN_HEAD, "PNG");
    // The temporary QFile is closed when the statement ends, leaving a zero-byte file that cannot
    // be read as a picture.
    QFile(QStringLiteral("empty.png")).open(QIODevice::WriteOnly);
}

void TstVcardHeadLabel::cleanupTestCase()
{
    QDir::setCurrent(m_previousFolder);
}

void TstVcardHeadLabel::roundPicture_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QColor>("colour");

    QTest::newRow("own picture") << "own.png" << OWN_HEAD;
    QTest::newRow("missing file") << "missing.png" << DEFAULT_HEAD;
    QTest::newRow("empty file") << "empty.png" << DEFAULT_HEAD;
    QTest::newRow("no path") << "" << DEFAULT_HEAD;
}

void TstVcardHeadLabel::roundPicture()
{
    QFETCH(QString, path);
    QFETCH(QColor, colour);
    VcardHeadLabel label;
    // The size at the setHeadImage call decides the picture: 40 by 60 gives a 40 by 40 picture,
    // and the later resize to 80 by 80 leaves it unchanged.
    label.resize(40, 60);
    label.setHeadImage(path);
    // As wide as the label was at the call, and as high.
    label.resize(80, 80);
    const QImage shown = label.pixmap(Qt::ReturnByValue).toImage();
    QCOMPARE(shown.size(), QSize(40, 40));
    QCOMPARE(shown.pixelColor(20, 20), colour);
    // Transparent corners show the picture was cut round, not just scaled.
    QCOMPARE(shown.pixelColor(0, 0).alpha(), 0);
    QCOMPARE(shown.pixelColor(39, 39).alpha(), 0);
}

void TstVcardHeadLabel::misnamedPictureIsRenamed()
{
    writePicture(QStringLiteral("head.jpg"), OWN_HEAD, "PNG");
    VcardHeadLabel label;
    label.resize(30, 30);
    label.setHeadImage(QStringLiteral("head.jpg"));
    // The PNG content makes the label rename head.jpg to head.png, so the old name is gone
    // afterwards.
    QVERIFY(QFile::exists(QStringLiteral("head.png")));
    QVERIFY(!QFile::exists(QStringLiteral("head.jpg")));
    QCOMPARE(label.pixmap(Qt::ReturnByValue).toImage().pixelColor(15, 15), OWN_HEAD);
}

ORVANE_TEST_MAIN(TstVcardHeadLabel)
#include "tst_vcardheadlabel.moc"
