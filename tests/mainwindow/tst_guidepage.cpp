/*
 * Tests the first-run guide, a GuidePage singleton that pages through the PNG pictures in a
 * program folder's guide folder. makeProgram builds a fresh folder on each call and registers it
 * with setProgramFolder, and every test calls it before instance(). cleanup deletes the guide and
 * clears the folder and the global data. The helpers read the guide's state back from its widgets:
 * which arrows are shown, which page mark is hollow and which file the picture area's style sheet
 * names.
 */
#include "CGlobalData.h"
#include "CHostServices.h"
#include "CShellWindowServices.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CommonFun.h"
#include "DpiScale.h"
#include "GuidePage.h"
#include "MainSignalSender.h"
#include "SysUIData.h"

#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QtTest>

#include <memory>

namespace {

void processDeletions()
{
    // Delivers pending deleteLater requests now, without an event loop, so a QPointer to a guide
    // that scheduled its own deletion turns null.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

QPushButton *buttonOf(GuidePage *guide, const char *name)
{
    return guide->findChild<QPushButton *>(QLatin1String(name));
}

// "<" for the left arrow, ">" for the right one, each when it is shown.
QString arrowsOf(GuidePage *guide)
{
    // With three pictures, the middle page gives "<>" and the last page gives "<" only.
    return QString(buttonOf(guide, "prepageBtn")->isHidden() ? QString() : QStringLiteral("<"))
        + (buttonOf(guide, "closeContineBtn")->isHidden() ? QString() : QStringLiteral(">"));
}

// One letter per page mark: "o" hollow (the current page), "#" filled.
QString marksOf(GuidePage *guide)
{
    QString marks;
    for (int i = 0; i < guide->getPageCount(); ++i) {
        const auto *mark = guide->findChild<QLabel *>(QStringLiteral("pageDot%1").arg(i));
        // A mark whose style sheet begins with "border:" counts as hollow; on the second of three
        // pages this gives "#o#".
        marks += mark->styleSheet().startsWith(QLatin1String("border:")) ? QLatin1Char('o') : QLatin1Char('#');
    }
    return marks;
}

// The file the picture area shows.
QString pictureOf(GuidePage *guide)
{
    const QString style = guide->findChild<QWidget *>(QStringLiteral("widget"))->styleSheet();
    // Adding 5 skips the five characters of url(" so that for url("/g/2.png") the text taken is
    // /g/2.png and the result is 2.png.
    const int start = style.indexOf(QLatin1String("url(\"")) + 5;
    return QFileInfo(style.mid(start, style.indexOf(QLatin1String("\")"), start) - start)).fileName();
}

} // namespace

class TstGuidePage : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void paging_data();
    void paging();
    void onlyPngFilesInNameOrder();
    void withoutPicturesItClosesItself();
    void closingOnAnyPageEndsTheGuide();
    void marksFollowTheSkin();
    void dragMovesTheGuide();
    void centredAndScaled();
    void hostShowsTheGuide();

private:
    // A program folder whose guide folder holds these files (PNG pictures
    // for names ending in ".png", other bytes for the rest).
    void makeProgram(const QStringList &files);
    QString guideFolder() const { return m_program + QStringLiteral("/Resources/images/GuideWidget/"); }

    CTestEnvironment m_env;
    std::unique_ptr<CGlobalData> m_data;
    QString m_program;
    // Counts makeProgram calls, so each call gets a new folder and pictures from an earlier call
    // never carry over.
    int m_programs = 0;
};

void TstGuidePage::initTestCase()
{
    QVERIFY(m_env.isValid());
}

void TstGuidePage::init()
{
    dpiSetFactor(1.0);
    m_data = std::make_unique<CGlobalData>();
    CommonFun::setGlobalData(m_data.get());
}

void TstGuidePage::cleanup()
{
    delete GuidePage::instance();
    // The program folder is cleared before the next test registers its own.
    GuidePage::setProgramFolder(QString());
    CommonFun::setGlobalData(nullptr);
    m_data.reset();
    dpiResetFactor();
}

void TstGuidePage::makeProgram(const QStringList &files)
{
    m_program = m_env.makeFolder(QStringLiteral("program%1").arg(++m_programs));
    QDir().mkpath(guideFolder());
    for (const QString &file : files) {
        if (file.endsWith(QLatin1String(".png"))) {
            // Each .png name gets real 88 by 61 PNG data, unlike the plain bytes written for other
            // names.
            QImage picture(88, 61, QImage::Format_RGB32);
            picture.fill(Qt::darkCyan);
            QVERIFY(picture.save(guideFolder() + file, "PNG"));
        } else {
            QFile other(guideFolder() + file);
            QVERIFY(other.open(QIODevice::WriteOnly) && other.write("not a picture") > 0);
        }
    }
    // Registered only after every file has been written.
    GuidePage::setProgramFolder(m_program);
}

void TstGuidePage::paging_data()
{
    QTest::addColumn<int>("pictures");
    QTest::addColumn<QString>("clicks");
    QTest::addColumn<int>("page");
    QTest::addColumn<QString>("arrows");
    QTest::addColumn<QString>("marks");

    // Clicks are read left to right, with > for the right arrow and < for the left; starting on
    // page 0, ">><" ends on page 1 with both arrows shown and the middle mark hollow.
    QTest::newRow("one picture: no arrows") << 1 << "" << 0 << "" << "o";
    QTest::newRow("three pictures: opens on the first") << 3 << "" << 0 << ">" << "o##";
    QTest::newRow("three pictures: second") << 3 << ">" << 1 << "<>" << "#o#";
    QTest::newRow("three pictures: last has no right arrow") << 3 << ">>" << 2 << "<" << "##o";
    QTest::newRow("three pictures: back from the last") << 3 << ">><" << 1 << "<>" << "#o#";
    QTest::newRow("three pictures: back to the first") << 3 << "><" << 0 << ">" << "o##";
    QTest::newRow("two pictures: right then left") << 2 << "><" << 0 << ">" << "o#";
}

void TstGuidePage::paging()
{
    QFETCH(int, pictures);
    QFETCH(QString, clicks);
    QFETCH(int, page);
    QFETCH(QString, arrows);
    QFETCH(QString, marks);
    QStringList files;
    for (int i = 1; i <= pictures; ++i)
        files << QStringLiteral("%1.png").arg(i);
    makeProgram(files);

    GuidePage *guide = GuidePage::instance();
    guide->show();
    for (const QChar click : clicks)
        QTest::mouseClick(buttonOf(guide, click == QLatin1Char('>') ? "closeContineBtn" : "prepageBtn"),
                          Qt::LeftButton);

    QCOMPARE(guide->getCurrentPage(), page);
    QCOMPARE(arrowsOf(guide), arrows);
    QCOMPARE(marksOf(guide), marks);
    // Files are named 1.png up to the count, so page n must show files.at(n).
    QCOMPARE(pictureOf(guide), files.at(page));
}

void TstGuidePage::onlyPngFilesInNameOrder()
{
    makeProgram({QStringLiteral("b.png"), QStringLiteral("a.png"), QStringLiteral("c.jpg"),
                 QStringLiteral("notes.txt"), QStringLiteral("d.PNG.bak")});
    // A folder named like a picture and a link to a picture are not pages.
    QVERIFY(QDir().mkpath(guideFolder() + QStringLiteral("folder.png")));
    // The link's name sorts before a.png, so if it were taken as a page the first picture would
    // not be a.png.
    QVERIFY(QFile::link(guideFolder() + QStringLiteral("a.png"), guideFolder() + QStringLiteral("0-link.png")));

    GuidePage *guide = GuidePage::instance();
    // Of the seven entries only a.png and b.png count: the other extensions, the .PNG.bak file,
    // the folder and the link are all left out.
    QCOMPARE(guide->getPageCount(), 2);
    QCOMPARE(pictureOf(guide), QStringLiteral("a.png"));
    // Pages follow file names, not the order in which the files were written.
    guide->slot_closeContinueButtonClick();
    QCOMPARE(pictureOf(guide), QStringLiteral("b.png"));
}

void TstGuidePage::withoutPicturesItClosesItself()
{
    makeProgram({QStringLiteral("readme.txt")});
    // The folder holds no picture, so the guide has no pages, stays hidden and deletes itself.
    QPointer<GuidePage> guide = GuidePage::instance();
    QCOMPARE(guide->getPageCount(), 0);
    QVERIFY(!guide->isVisible());
    processDeletions();
    QVERIFY(guide.isNull());
}

void TstGuidePage::closingOnAnyPageEndsTheGuide()
{
    makeProgram({QStringLiteral("1.png"), QStringLiteral("2.png"), QStringLiteral("3.png")});
    QPointer<GuidePage> guide = GuidePage::instance();
    guide->show();
    QTest::mouseClick(buttonOf(guide, "closeContineBtn"), Qt::LeftButton);
    QTest::mouseClick(buttonOf(guide, "btnClose"), Qt::LeftButton);
    QVERIFY(!guide->isVisible());
    processDeletions();
    // Closing from the middle page deletes the guide rather than merely hiding it.
    QVERIFY(guide.isNull());

    // The next guide is a fresh one, on the first page.
    GuidePage *next = GuidePage::instance();
    QCOMPARE(next->getCurrentPage(), 0);
    QCOMPARE(marksOf(next), QStringLiteral("o##"));
}

void TstGuidePage::marksFollowTheSkin()
{
    makeProgram({QStringLiteral("1.png"), QStringLiteral("2.png")});
    GuidePage *guide = GuidePage::instance();
    // The marks use the theme's accent colour: a border for the current page and a fill for the
    // others.
    const QString green = CommonFun::getSysUIData().getThemeAccentColor();
    QCOMPARE(guide->findChild<QLabel *>(QStringLiteral("pageDot0"))->styleSheet(),
             QStringLiteral("border:1px solid %1;").arg(green));
    QCOMPARE(guide->findChild<QLabel *>(QStringLiteral("pageDot1"))->styleSheet(),
             QStringLiteral("background-color: %1;").arg(green));

    SysUIData blue = CommonFun::getSysUIData();
    blue.setThemeAccentColor(QStringLiteral("#2b83fd"));
    CommonFun::setSysUIData(blue);
    // The skin-change signal alone must restyle the existing marks with the new colour.
    emit MainSignalSender::instance()->signal_skinChange(blue);
    QCOMPARE(guide->findChild<QLabel *>(QStringLiteral("pageDot1"))->styleSheet(),
             QStringLiteral("background-color: #2b83fd;"));
}

void TstGuidePage::dragMovesTheGuide()
{
    makeProgram({QStringLiteral("1.png")});
    GuidePage *guide = GuidePage::instance();
    guide->move(100, 50);
    // Each event's local position is the global point minus the guide's position, as a real mouse
    // event would carry.
    auto send = [guide](QEvent::Type type, const QPoint &global) {
        QMouseEvent event(type, global - guide->pos(), global, Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(guide, &event);
    };
    send(QEvent::MouseButtonPress, {300, 300});
    send(QEvent::MouseMove, {340, 280});
    send(QEvent::MouseButtonRelease, {340, 280});
    send(QEvent::MouseMove, {500, 500});
    // Pressing at (300, 300) and moving to (340, 280) shifts the guide by (40, -20), from (100,
    // 50) to (140, 30); the move after the release must not shift it further.
    QCOMPARE(guide->pos(), QPoint(140, 30));
}

void TstGuidePage::centredAndScaled()
{
    makeProgram({QStringLiteral("1.png")});
    dpiSetFactor(2.0);
    GuidePage *guide = GuidePage::instance();
    // At factor 2 the guide's limit is 1760 by 1220, the arrow button 104 by 104 and a mark 32 by
    // 8.
    QCOMPARE(guide->maximumSize(), QSize(1760, 1220));
    QCOMPARE(buttonOf(guide, "closeContineBtn")->maximumSize(), QSize(104, 104));
    QCOMPARE(guide->findChild<QLabel *>(QStringLiteral("pageDot0"))->maximumSize(), QSize(32, 8));
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Centred in the available area: on a 2560 by 1400 area the guide sits at (400, 90).
    QCOMPARE(guide->pos(), QPoint((available.width() - 1760) / 2, (available.height() - 1220) / 2));
    QVERIFY(guide->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QVERIFY(guide->windowFlags().testFlag(Qt::FramelessWindowHint));
    QCOMPARE(guide->windowTitle(), QStringLiteral("linkpage"));
}

void TstGuidePage::hostShowsTheGuide()
{
    CShellWindowServices::install();
    makeProgram({QStringLiteral("1.png"), QStringLiteral("2.png")});
    // After install, the host's main-window entry starts the guide for the program folder just
    // registered.
    CHostServices::instance().mainWindow->showGuidePage();
    QVERIFY(GuidePage::instance()->isVisible());
    delete GuidePage::instance();

    // Without pictures the guide never shows, and leaves nothing behind.
    makeProgram({});
    CHostServices::instance().mainWindow->showGuidePage();
    QPointer<GuidePage> empty = GuidePage::instance();
    QVERIFY(!empty->isVisible());
    processDeletions();
    QVERIFY(empty.isNull());
    // The host's main-window entry is cleared so the installed service does not carry over into
    // later tests.
    CHostServices::instance().mainWindow.setObject(nullptr);
}

ORVANE_TEST_MAIN(TstGuidePage)
#include "tst_guidepage.moc"
