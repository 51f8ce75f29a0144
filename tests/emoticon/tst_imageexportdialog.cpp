#include "CIconButtonEx.h"
#include "CTestRunner.h"
#include "CTestShots.h"
#include "CTestTranslation.h"
#include "ImageExportDialog.h"

#include <QLabel>
#include <QPointer>
#include <QProgressBar>
#include <QtTest>

// The export progress window: a bar driven by time, closed by the export's
// end or by the user, and texts that are the user's language.
class TstImageExportDialog : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void barAdvancesWithTime();
    void finishedClosesAndDeletes();
    void closeButtonEndsIt();
    void looksRight();

private:
    CTestTranslation m_translation;
};

void TstImageExportDialog::initTestCase()
{
    QDir::setCurrent(QCoreApplication::applicationDirPath());
    QVERIFY(m_translation.install(QStringLiteral("zh_CN")));
}

void TstImageExportDialog::barAdvancesWithTime()
{
    ImageExportDialog dialog;
    // The ticks are given by hand here.
    dialog.setTickInterval(3600 * 1000);
    QList<int> shown;
    for (int tick = 0; tick < 13; ++tick) {
        dialog.slot_timeOut();
        shown << dialog.progressValue();
    }
    // 0 at the first tick, 90 at the tenth, then 99 until the end.
    QCOMPARE(shown, (QList<int>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 99, 99, 99}));

    // Its own timer moves it too.
    ImageExportDialog timed;
    timed.setTickInterval(10);
    QTRY_VERIFY_WITH_TIMEOUT(timed.progressValue() >= 20, 5000);
}

void TstImageExportDialog::finishedClosesAndDeletes()
{
    QPointer<ImageExportDialog> dialog = new ImageExportDialog;
    dialog->show();
    // An export that ends within the first second closes it before the bar
    // moved.
    QCOMPARE(dialog->progressValue(), 0);
    dialog->slot_imageExportFinished();
    QVERIFY(!dialog || !dialog->isVisible());
    QTRY_VERIFY2(dialog.isNull(), "the dialog was not deleted");
}

void TstImageExportDialog::closeButtonEndsIt()
{
    QPointer<ImageExportDialog> dialog = new ImageExportDialog;
    dialog->show();
    auto *close = dialog->findChild<CIconButtonEx *>(QStringLiteral("btnClose"));
    QVERIFY(close);
    emit close->clicked();
    QTRY_VERIFY2(dialog.isNull(), "the dialog was not deleted");
}

void TstImageExportDialog::looksRight()
{
    ImageExportDialog dialog;
    dialog.show();
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    QCOMPARE(dialog.width(), 340);
    auto *title = dialog.findChild<QLabel *>(QStringLiteral("label"));
    auto *tip = dialog.findChild<QLabel *>(QStringLiteral("label_2"));
    QCOMPARE(title->text(), QObject::tr("exportExpressPacket"));
    QVERIFY(title->text() != QLatin1String("exportExpressPacket"));
    // The tip is as wide as its text and a little more.
    QVERIFY(tip->width() >= tip->fontMetrics().horizontalAdvance(tip->text()));
    QVERIFY(tip->geometry().right() <= dialog.width());
    QVERIFY(keepTestShot(&dialog, QStringLiteral("imageexportdialog")));
}

ORVANE_TEST_MAIN(TstImageExportDialog)
#include "tst_imageexportdialog.moc"
