#include "CProgramInstallation.h"
#include "CTestRunner.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

namespace {

// Compared with whole list entries by contains(), so the record must list the bare file name.
const QString kWebWindowsFile = QStringLiteral("libOrvaneWebWindows.so");

QJsonObject readRecord(const QString &path)
{
    QFile file(path);
    // A missing or unreadable record gives an empty object. All lists are then empty, and the
    // first-paint check fails with its message.
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject();
}

QStringList strings(const QJsonValue &value)
{
    QStringList list;
    // A value that is not an array gives an empty list. Items that are not strings become empty
    // strings.
    for (const QJsonValue &item : value.toArray())
        list << item.toString();
    return list;
}

QStringList webEngineLibraries(const QStringList &libraries)
{
    // Any library whose name contains libQt5WebKit counts as part of the web engine.
    return libraries.filter(QStringLiteral("libQt5WebKit"));
}

} // namespace

// The real program with the stand-in sign-in, which notes the libraries
// mapped into the process at the main window's first paint and at the end,
// after it has clicked the favourites page open. The web engine comes with
// the web windows' library beside the program, loaded with the first web
// window; without that library the page stays empty, the failure is logged
// and the user is shown why, and the program runs on.
class TstWebWindowsRun : public QObject
{
    Q_OBJECT

private slots:
    void webEngineComesWithTheFirstWebWindow_data();
    void webEngineComesWithTheFirstWebWindow();
};

void TstWebWindowsRun::webEngineComesWithTheFirstWebWindow_data()
{
    QTest::addColumn<bool>("libraryBeside");
    QTest::newRow("library beside the program") << true;
    QTest::newRow("library missing") << false;
}

void TstWebWindowsRun::webEngineComesWithTheFirstWebWindow()
{
#ifndef ORVANE_STANDIN_SIGNIN_FILE
    QSKIP("the stand-ins are not built (ORVANE_BUILD_STANDINS=OFF)");
#else
    QFETCH(bool, libraryBeside);
    CProgramInstallation installation(QStringLiteral(ORVANE_PROGRAM_FILE), QStringLiteral(ORVANE_STANDIN_SIGNIN_FILE),
                                      QStringLiteral("StandInSignIn"));
    QVERIFY(installation.isValid());
    QVERIFY(installation.linkResources(QStringLiteral(ORVANE_RESOURCES_FOLDER)));
    if (libraryBeside)
        QVERIFY(installation.addBesideProgram(QStringLiteral(ORVANE_WEBWINDOWS_FILE)));
    const QString recordPath = installation.runtimeFolder() + QStringLiteral("/libraries.json");
    installation.setEnvironment(QStringLiteral("ORVANE_STANDIN_LIBRARIES"), recordPath);
    installation.setEnvironment(QStringLiteral("ORVANE_STANDIN_CLICKS"), QStringLiteral("CMainWindowNew/btnCollect"));
    installation.setEnvironment(QStringLiteral("ORVANE_STANDIN_QUIT_MS"), QStringLiteral("2500"));

    const int exitCode = installation.run({});
    if (exitCode != 0)
        qWarning() << "program stderr:" << installation.standardError();
    QCOMPARE(exitCode, 0);

    const QJsonObject record = readRecord(recordPath);
    const QStringList atFirstPaint = strings(record.value(QStringLiteral("atFirstPaint")));
    const QStringList atQuit = strings(record.value(QStringLiteral("atQuit")));
    // Without this check, an empty first-paint list would let the absence checks that follow pass
    // without testing anything.
    QVERIFY2(!atFirstPaint.filter(QStringLiteral("libQt5Widgets.so")).isEmpty(), "no libraries noted at the first paint");
    QVERIFY2(webEngineLibraries(atFirstPaint).isEmpty(), qPrintable(webEngineLibraries(atFirstPaint).join(' ')));
    QVERIFY(!atFirstPaint.contains(kWebWindowsFile));
    const QStringList log = installation.logLines();
    const QStringList clicked = log.filter(QStringLiteral("StandInSignIn: clicked CMainWindowNew/btnCollect"));
    // Exactly one click must be logged, so the library list at quit reflects one opening of the
    // favourites page.
    QCOMPARE(clicked.size(), 1);

    const QStringList windows = strings(record.value(QStringLiteral("windows")));
    if (libraryBeside) {
        QVERIFY(atQuit.contains(kWebWindowsFile));
        QVERIFY2(!webEngineLibraries(atQuit).isEmpty(), "the favourites page did not bring the web engine");
        QCOMPARE(log.filter(QStringLiteral("CWebWindowsLoader: the web windows are loaded")).size(), 1);
        // The library being loaded is not enough on its own: the page must also hold at least one
        // web view.
        QVERIFY2(record.value(QStringLiteral("webViews")).toInt() > 0, "the favourites page holds no web view");
        QVERIFY(!windows.contains(QStringLiteral("WebWindowsMissing")));
    } else {
        QVERIFY2(webEngineLibraries(atQuit).isEmpty(), qPrintable(webEngineLibraries(atQuit).join(' ')));
        // Without the library, the loader must log the failure exactly once and name the missing
        // file.
        const QStringList errors = log.filter(QStringLiteral("CWebWindowsLoader: no web window can be opened"));
        QCOMPARE(errors.size(), 1);
        QVERIFY2(errors.first().contains(kWebWindowsFile), qPrintable(errors.first()));
        QVERIFY2(windows.contains(QStringLiteral("WebWindowsMissing")), qPrintable(windows.join(' ')));
        // The main window must still be open, which shows that the program kept running after the
        // failure.
        QVERIFY(windows.contains(QStringLiteral("CMainWindowNew")));
    }
#endif
}

ORVANE_TEST_MAIN(TstWebWindowsRun)
#include "tst_webwindowsrun.moc"
