#include "CTestFiles.h"
#include "CTestRunner.h"
#include "CWebWindowsLoader.h"
#include "InnerBrowserWithNoBtn.h"

#include <QFile>
#include <QPointer>
#include <QTemporaryDir>
#include <QWebView>
#include <QtTest>

// The loader that brings the web windows in from their library beside the
// program (here: beside the test program, where the build puts both).
class TstWebWindowsLoader : public QObject
{
    Q_OBJECT

private slots:
    void loadsTheLibraryBesideTheProgram();
    void unusableLibraryIsToldOnceAnAsk_data();
    void unusableLibraryIsToldOnceAnAsk();
};

void TstWebWindowsLoader::loadsTheLibraryBesideTheProgram()
{
    CWebWindowsLoader loader;
    QStringList told;
    loader.setNotifier([&told](const QString &text) { told << text; });

    QPointer<CInnerBrowserWindow> browser = loader.createInnerBrowser(false);
    QVERIFY2(browser, qPrintable(loader.errorString()));
    QVERIFY(loader.isLoaded());
    // The very class the library's tests know, not a copy of it.
    QVERIFY(qobject_cast<InnerBrowserWithNoBtn *>(browser.data()));
    QVERIFY(loader.favorites());

    QSignalSpy closing(browser.data(), &CInnerBrowserWindow::signal_close);
    browser->openUrl(200, 300, QStringLiteral("about:blank"));
    QVERIFY(browser->findChild<QWebView *>());
    browser->close();
    QCOMPARE(closing.size(), 1);
    QTRY_VERIFY(browser.isNull());
    QCoreApplication::processEvents();
    QVERIFY(told.isEmpty());
}

void TstWebWindowsLoader::unusableLibraryIsToldOnceAnAsk_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::newRow("missing") << QByteArray();
    QTest::newRow("not a library") << QByteArray("not a shared object");
}

// A window asks more than once in one go; the user hears once per go, and
// again when he asks again, and nothing is made.
void TstWebWindowsLoader::unusableLibraryIsToldOnceAnAsk()
{
    QFETCH(QByteArray, content);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    if (!content.isEmpty())
        QVERIFY(writeTestFile(folder.filePath(CWebWindowsLoader::FileName), content));
    CWebWindowsLoader loader(folder.path());
    QStringList told;
    loader.setNotifier([&told](const QString &text) { told << text; });

    QVERIFY(!loader.favorites());
    QVERIFY(!loader.createInnerBrowser(false));
    QTRY_COMPARE(told.size(), 1);
    QVERIFY(!loader.createInnerBrowser(true));
    QTRY_COMPARE(told.size(), 2);

    QVERIFY(!loader.isLoaded());
    QVERIFY2(loader.errorString().contains(CWebWindowsLoader::FileName), qPrintable(loader.errorString()));
    QCOMPARE(told.first(), CWebWindowsLoader::missingText());
}

ORVANE_TEST_MAIN(TstWebWindowsLoader)
#include "tst_webwindowsloader.moc"
