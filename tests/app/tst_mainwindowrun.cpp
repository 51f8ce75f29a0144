#include "CProgramInstallation.h"
#include "CTestRunner.h"

#include <QRegularExpression>
#include <QtTest>

#include <memory>

namespace {

const QString kStartLine = QStringLiteral("IM启动-------------------------------------------------");
const QString kExitLine = QStringLiteral("IM退出-------------------------------------------------");
const QString kShownLine = QStringLiteral("StandInSignIn: the main window is shown");

} // namespace

// The real program in a temporary installation whose only plug-in is the
// stand-in sign-in: it signs the demo account in, the main window comes up,
// and the stand-in ends the program after a moment through the main window's
// exit, as a user's quit does.
class TstMainWindowRun : public QObject
{
    Q_OBJECT

private slots:
    void signInShowsTheMainWindowAndExitsCleanly();
};

void TstMainWindowRun::signInShowsTheMainWindowAndExitsCleanly()
{
#ifndef ORVANE_STANDIN_SIGNIN_FILE
    QSKIP("the stand-ins are not built (ORVANE_BUILD_STANDINS=OFF)");
#else
    CProgramInstallation installation(QStringLiteral(ORVANE_PROGRAM_FILE), QStringLiteral(ORVANE_STANDIN_SIGNIN_FILE),
                                      QStringLiteral("StandInSignIn"));
    QVERIFY(installation.isValid());
    installation.setEnvironment(QStringLiteral("ORVANE_STANDIN_QUIT_MS"), QStringLiteral("500"));

    const int exitCode = installation.run({});
    if (exitCode != 0)
        qWarning() << "program stderr:" << installation.standardError();
    QCOMPARE(exitCode, 0);

    const QStringList lines = installation.logLines();
    const int start = lines.lastIndexOf(QRegularExpression(QStringLiteral(".*") + kStartLine));
    QVERIFY(start >= 0);
    const QStringList run = lines.mid(start);
    QCOMPARE(run.filter(QStringLiteral("exit fun CMainWindowNew::connectSignalSlot()")).size(), 1);
    QCOMPARE(run.filter(kShownLine).size(), 1);
    // The quit went through the main window's exit, once.
    QCOMPARE(run.filter(QStringLiteral("exit fun CMainWindowNew::slot_exitWithoutNotice()")).size(), 1);
    // Nothing is written after the shutdown's last line.
    QVERIFY2(run.last().endsWith(kExitLine), qPrintable(run.last()));
#endif
}

ORVANE_TEST_MAIN(TstMainWindowRun)
#include "tst_mainwindowrun.moc"
