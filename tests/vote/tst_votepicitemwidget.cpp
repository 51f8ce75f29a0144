/*
 * Tests VotePicItemWidget, the tile for one option of a picture vote. They cover the count label
 * and its gradient stops, built from the option's share, and the style changes on hover and when
 * checked. They also cover the choice signal from the mark area, the static savePictureCopy and
 * the menu's save action. The tests show the roles of the setOptionInfo arguments after the
 * option: the first shows or hides the count label, the second decides whether the tile reacts to
 * the pointer and presses, and the third is the total in the count text. Save dialogs are replaced
 * through CVoteFileDialogs::setSaveFileAsker, and notices are read and closed by takeTips. Cleanup
 * undoes both, so nothing carries over into the next test.
 */
#include "BaseDialogEx.h"
#include "CTestFiles.h"
#include "CTestRunner.h"
#include "CVoteFileDialogs.h"
#include "CVoteTestWorld.h"
#include "CommonFun.h"
#include "VotePicItemWidget.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

// One option of a picture vote as a tile: its share, looks, marks and the
// copy of its picture.
class TstVotePicItemWidget : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void shareStops_data();
    void shareStops();
    void looksFollowThePointerWhileChoosable();
    void markAreaReportsOncePerPress();
    void saveCopy_data();
    void saveCopy();
    void saveOntoThePictureItselfLosesNothing();
    void failedCopyKeepsTheFileThere();
    void saveRemembersTheChosenFolder();

private:
    // A fixed option with four selections; only the percentage string varies.
    static VoteOptionData option(const QString &percentage);
    // Collects the text of each visible BaseDialogEx top-level window and closes it, so it both
    // checks for notices and clears them.
    static QStringList takeTips();
    CVoteTestWorld m_world;
    // One folder for the whole test case, so files from earlier rows or tests may still be there.
    QTemporaryDir m_folder;
};

void TstVotePicItemWidget::initTestCase()
{
    QVERIFY(m_world.start());
}

void TstVotePicItemWidget::init()
{
    m_world.beginTest();
    // The tile's own picture download gets a 50 by 50 green PNG.
    m_world.serveOptionPictures(testPngBytes(Qt::green, QSize(50, 50)));
}

void TstVotePicItemWidget::cleanup()
{
    // Closes left-over notices, then restores the default save asker by passing an empty function,
    // before the world is reset.
    takeTips();
    CVoteFileDialogs::setSaveFileAsker({});
    m_world.endTest();
}

QStringList TstVotePicItemWidget::takeTips()
{
    QStringList texts;
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        auto *tip = qobject_cast<BaseDialogEx *>(widget);
        if (!tip || !tip->isVisible())
            continue;
        // The notice text is read from its child label named m_labContent.
        texts << tip->findChild<QLabel *>(QStringLiteral("m_labContent"))->text();
        tip->close();
    }
    return texts;
}

VoteOptionData TstVotePicItemWidget::option(const QString &percentage)
{
    VoteOptionData data;
    data.optionId = QStringLiteral("p1");
    data.title = QStringLiteral("A picture");
    data.objectId = QStringLiteral("pic1.png");
    data.selectNum = 4;
    data.totalPercentage = percentage;
    return data;
}

void TstVotePicItemWidget::shareStops_data()
{
    QTest::addColumn<QString>("percentage");
    QTest::addColumn<float>("ratio");
    QTest::addColumn<float>("ratioEnd");
    // The stops stay 0.001 apart inside 0 to 1: at 100 the start is pulled back to 0.999 so the
    // end stays at 1.0, while 37.5 gives 0.375 and 0.376.
    QTest::newRow("all") << "100" << 0.999f << 1.0f;
    QTest::newRow("37.5") << "37.5" << 0.375f << 0.376f;
    QTest::newRow("none") << "0" << 0.0f << 0.001f;
}

void TstVotePicItemWidget::shareStops()
{
    QFETCH(QString, percentage);
    QFETCH(float, ratio);
    QFETCH(float, ratioEnd);
    VotePicItemWidget tile;
    tile.setOptionInfo(option(percentage), true, false, 10);
    // The ratios are floats, so they are compared within 1e-6 rather than exactly.
    QVERIFY(qAbs(tile.ratio() - ratio) < 1e-6);
    QVERIFY(qAbs(tile.ratioEnd() - ratioEnd) < 1e-6);
    auto *count = tile.findChild<QLabel *>(QStringLiteral("lblprogress"));
    QVERIFY(!count->isHidden());
    // Format is selections / total followed by the share string as given, for example 4/10(37.5%).
    QCOMPARE(count->text(), QStringLiteral("4/10(%1%)").arg(percentage));
    // QString::number gives the shortest form, for example 0.375, which is what the gradient must
    // contain.
    QVERIFY(count->styleSheet().contains(QStringLiteral("stop : %1 rgba").arg(QString::number(ratio))));
    // The same option with the first flag false hides the count label.
    tile.setOptionInfo(option(percentage), false, false, 10);
    QVERIFY(count->isHidden());
}

void TstVotePicItemWidget::looksFollowThePointerWhileChoosable()
{
    VotePicItemWidget tile;
    tile.setOptionInfo(option(QStringLiteral("0")), false, true, 0);
    const QString normal = tile.styleSheet();
    QEvent enter(QEvent::Enter);
    QEvent leave(QEvent::Leave);
    QApplication::sendEvent(&tile, &enter);
    const QString hover = tile.styleSheet();
    // Entering a choosable tile changes its style, and leaving must restore exactly the earlier
    // style sheet.
    QVERIFY(hover != normal);
    QApplication::sendEvent(&tile, &leave);
    QCOMPARE(tile.styleSheet(), normal);
    tile.setChecked(true);
    // Checking the tile adds a one pixel border to its style.
    QVERIFY(tile.styleSheet().contains(QLatin1String("border:1px solid")));

    // A tile that is not choosable keeps its style when the pointer enters.
    VotePicItemWidget over;
    over.setOptionInfo(option(QStringLiteral("0")), false, false, 0);
    const QString before = over.styleSheet();
    QApplication::sendEvent(&over, &enter);
    QCOMPARE(over.styleSheet(), before);
}

void TstVotePicItemWidget::markAreaReportsOncePerPress()
{
    VotePicItemWidget tile;
    tile.setOptionInfo(option(QStringLiteral("0")), false, true, 0);
    QSignalSpy chosen(&tile, &VotePicItemWidget::signal_OptionSelect);
    QWidget *mark = tile.findChild<QWidget *>(QStringLiteral("btnWidget"));
    QTest::mousePress(mark, Qt::LeftButton);
    // A press alone reports the choice; no release is needed.
    QCOMPARE(chosen.count(), 1);
    // A double click is a click and the double click's own event: one choice.
    QTest::mouseClick(mark, Qt::LeftButton);
    QTest::mouseDClick(mark, Qt::LeftButton);
    QCOMPARE(chosen.count(), 2);

    VotePicItemWidget fixed;
    fixed.setOptionInfo(option(QStringLiteral("0")), false, false, 0);
    QSignalSpy none(&fixed, &VotePicItemWidget::signal_OptionSelect);
    // Presses on a tile that is not choosable report nothing.
    QTest::mousePress(fixed.findChild<QWidget *>(QStringLiteral("btnWidget")), Qt::LeftButton);
    QCOMPARE(none.count(), 0);
}

void TstVotePicItemWidget::saveCopy_data()
{
    QTest::addColumn<bool>("existing");
    QTest::newRow("a new file") << false;
    QTest::newRow("over an existing file") << true;
}

void TstVotePicItemWidget::saveCopy()
{
    QFETCH(bool, existing);
    const QString picture = m_folder.filePath(QStringLiteral("picture.png"));
    QVERIFY(writeTestFile(picture, testPngBytes(Qt::blue)));
    const QString target = m_folder.filePath(QStringLiteral("copy.png"));
    // Clears a copy left by the earlier data row, since the folder is shared.
    QFile::remove(target);
    if (existing)
        QVERIFY(writeTestFile(target, "the user's older file"));
    // With existing true the older bytes must be replaced by the picture's bytes.
    QVERIFY(VotePicItemWidget::savePictureCopy(picture, target));
    QFile copy(target);
    QVERIFY(copy.open(QIODevice::ReadOnly));
    QCOMPARE(copy.readAll(), testPngBytes(Qt::blue));
}

void TstVotePicItemWidget::saveOntoThePictureItselfLosesNothing()
{
    const QString picture = m_folder.filePath(QStringLiteral("self.png"));
    QVERIFY(writeTestFile(picture, testPngBytes(Qt::yellow)));
    // Source and target are the same path: the call must succeed and the file keep its bytes.
    QVERIFY(VotePicItemWidget::savePictureCopy(picture, picture));
    QFile file(picture);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), testPngBytes(Qt::yellow));
}

void TstVotePicItemWidget::failedCopyKeepsTheFileThere()
{
    const QString target = m_folder.filePath(QStringLiteral("kept.png"));
    QVERIFY(writeTestFile(target, "the user's file"));
    // No picture to copy: the file there stays as it was.
    QVERIFY(!VotePicItemWidget::savePictureCopy(m_folder.filePath(QStringLiteral("missing.png")), target));
    QFile file(target);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("the user's file"));
    // A target that cannot be written is reported too.
    QVERIFY(!VotePicItemWidget::savePictureCopy(target, m_folder.filePath(QStringLiteral("no/such/folder/x.png"))));
}

void TstVotePicItemWidget::saveRemembersTheChosenFolder()
{
    VotePicItemWidget tile;
    tile.setOptionInfo(option(QStringLiteral("0")), false, true, 0);
    // The save copies from picturePath, so the tile's download must have finished first.
    QTRY_VERIFY(QFile::exists(tile.picturePath()));
    QString proposed;
    const QString chosen = m_folder.filePath(QStringLiteral("chosen/picture.png"));
    QVERIFY(QDir().mkpath(QFileInfo(chosen).absolutePath()));
    // The fake dialog records the proposed path and answers with a file in an existing folder.
    CVoteFileDialogs::setSaveFileAsker([&proposed, chosen](const QString &, const QString &proposal, const QString &) {
        proposed = proposal;
        return chosen;
    });
    QSignalSpy nothing(&tile, &VotePicItemWidget::signal_OptionSelect);
    tile.slot_menuClick(tile.saveAction());
    const QString desktop = QStandardPaths::writableLocation(QStandardPaths::DesktopLocation);
    // The proposal lies on the desktop, starts with the translated photo name and ends in .png.
    QVERIFY2(proposed.startsWith(desktop + QLatin1Char('/') + QObject::tr("plimsaPhoto")), qPrintable(proposed));
    QVERIFY(proposed.endsWith(QLatin1String(".png")));
    QVERIFY(QFile::exists(chosen));
    // A successful save shows no notice.
    QVERIFY(takeTips().isEmpty());
    // The chosen file's folder is remembered as the save folder; QTRY allows it to be stored after
    // the call returns.
    QTRY_COMPARE(CommonFun::getSavePicPath(), QFileInfo(chosen).absolutePath());

    // A cancelled dialog copies nothing and remembers nothing new.
    CVoteFileDialogs::setSaveFileAsker([](const QString &, const QString &, const QString &) { return QString(); });
    // An empty answer counts as a cancelled dialog.
    tile.slot_menuClick(tile.saveAction());
    QCOMPARE(CommonFun::getSavePicPath(), QFileInfo(chosen).absolutePath());
}

ORVANE_TEST_MAIN(TstVotePicItemWidget)
#include "tst_votepicitemwidget.moc"
