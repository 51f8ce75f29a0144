#include "CProductPaths.h"
#include "CTestEnvironment.h"
#include "CTestLog.h"
#include "CTestRunner.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>
#include <QtTest>

namespace {

// What the replaced Documents source answers.
QString documentsLocation;

QString fixedDocumentsLocation()
{
    return documentsLocation;
}

} // namespace

class TstProductpaths : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();

    void freshHomeGivesPathsUnderDocuments();
    void documentsLocationIsNormalised_data();
    void documentsLocationIsNormalised();
    void relativeDocumentsLocationIsTakenBelowHome_data();
    void relativeDocumentsLocationIsTakenBelowHome();
    void emptyDocumentsFallsBackToHome();
    void pathsFollowTheDocumentsLocation();

private:
    CTestEnvironment m_env;
};

void TstProductpaths::initTestCase()
{
    QVERIFY(m_env.isValid());
}

void TstProductpaths::cleanup()
{
    CProductPaths::setDocumentsLocationSource(nullptr);
}

void TstProductpaths::freshHomeGivesPathsUnderDocuments()
{
    const QString home = m_env.rootPath() + QStringLiteral("/home");
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    QVERIFY2(documents.startsWith(home + QLatin1Char('/')), qPrintable(documents));

    QCOMPARE(CProductPaths::getDocumentsFolder(), documents);
    QCOMPARE(CProductPaths::getLogFolderRoot(), documents + QStringLiteral("/OrvaneIm"));
    QCOMPARE(CProductPaths::getDataFolderRoot(), documents + QStringLiteral("/OrvaneImFiles"));
    QCOMPARE(CProductPaths::getVersionIniPath(), documents + QStringLiteral("/OrvaneIm/Version.ini"));
    QCOMPARE(CProductPaths::getIMInfoIniPath(), documents + QStringLiteral("/OrvaneIm/newIMInfo.ini"));
    // Paths only: nothing is created on the way.
    QVERIFY(!QFileInfo::exists(CProductPaths::getLogFolderRoot()));
    QVERIFY(!QFileInfo::exists(CProductPaths::getDataFolderRoot()));
}

void TstProductpaths::documentsLocationIsNormalised_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("documents");

    QTest::newRow("plain") << QStringLiteral("/home/li/Documents") << QStringLiteral("/home/li/Documents");
    QTest::newRow("backslashes") << QStringLiteral("\\home\\李\\Documents") << QStringLiteral("/home/李/Documents");
    QTest::newRow("doubled slash") << QStringLiteral("/home/li//Documents") << QStringLiteral("/home/li/Documents");
    QTest::newRow("UNC path") << QStringLiteral("\\\\server\\share\\Docs") << QStringLiteral("/server/share/Docs");
    QTest::newRow("trailing slash") << QStringLiteral("/home/li/Documents/") << QStringLiteral("/home/li/Documents");
}

void TstProductpaths::documentsLocationIsNormalised()
{
    QFETCH(QString, location);
    QFETCH(QString, documents);
    documentsLocation = location;
    CProductPaths::setDocumentsLocationSource(&fixedDocumentsLocation);

    QCOMPARE(CProductPaths::getDocumentsFolder(), documents);
    QCOMPARE(CProductPaths::getLogFolderRoot(), documents + QStringLiteral("/OrvaneIm"));
    QCOMPARE(CProductPaths::getVersionIniPath(), documents + QStringLiteral("/OrvaneIm/Version.ini"));
    QVERIFY(!CProductPaths::getIMInfoIniPath().contains(QLatin1String("//")));
}

void TstProductpaths::relativeDocumentsLocationIsTakenBelowHome_data()
{
    QTest::addColumn<QString>("location");
    QTest::addColumn<QString>("documents");
    QTest::addColumn<bool>("warned");

    const QString home = m_env.rootPath() + QStringLiteral("/home");
    QTest::newRow("absolute") << QStringLiteral("/srv/文档") << QStringLiteral("/srv/文档") << false;
    QTest::newRow("absolute below home") << home + QStringLiteral("/Docs") << home + QStringLiteral("/Docs") << false;
    QTest::newRow("bare name") << QStringLiteral("Documents") << home + QStringLiteral("/Documents") << true;
    QTest::newRow("dot first") << QStringLiteral("./我的文档/") << home + QStringLiteral("/我的文档") << true;
    QTest::newRow("climbing up") << QStringLiteral("../shared/Docs")
                                 << m_env.rootPath() + QStringLiteral("/shared/Docs") << true;
    QTest::newRow("Windows drive path") << QStringLiteral("D:\\Docs") << home + QStringLiteral("/D:/Docs") << true;
}

void TstProductpaths::relativeDocumentsLocationIsTakenBelowHome()
{
    QFETCH(QString, location);
    QFETCH(QString, documents);
    QFETCH(bool, warned);
    documentsLocation = location;
    CProductPaths::setDocumentsLocationSource(&fixedDocumentsLocation);
    // The program folder is the current one at run time.
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(m_env.makeFolder(QStringLiteral("program"))));

    // Asked before the log is open too, as start-up does.
    QCOMPARE(CProductPaths::getDocumentsFolder(), documents);
    CTestLog log;
    const QString folder = CProductPaths::getDocumentsFolder();
    const QString dataRoot = CProductPaths::getDataFolderRoot();
    QDir::setCurrent(previous);
    QCOMPARE(folder, documents);
    QCOMPARE(dataRoot, documents + QStringLiteral("/OrvaneImFiles"));
    QCOMPARE(CProductPaths::getIMInfoIniPath(), documents + QStringLiteral("/OrvaneIm/newIMInfo.ini"));
    // One warning for the location, not one per path asked for.
    const QStringList warnings = log.finishLines().filter(QLatin1String("the Documents location is relative"));
    QCOMPARE(warnings.size(), warned ? 1 : 0);
    if (warned)
        QVERIFY(warnings.first().contains(QLatin1String("[WARN]")));
}

void TstProductpaths::emptyDocumentsFallsBackToHome()
{
    documentsLocation.clear();
    CProductPaths::setDocumentsLocationSource(&fixedDocumentsLocation);

    const QString home = QDir::homePath();
    QCOMPARE(home, m_env.rootPath() + QStringLiteral("/home"));
    QCOMPARE(CProductPaths::getDocumentsFolder(), home);
    // Never rooted at the bare suffix ("/OrvaneIm"), where nobody may write.
    QCOMPARE(CProductPaths::getLogFolderRoot(), home + QStringLiteral("/OrvaneIm"));
    QCOMPARE(CProductPaths::getDataFolderRoot(), home + QStringLiteral("/OrvaneImFiles"));
}

void TstProductpaths::pathsFollowTheDocumentsLocation()
{
    const QByteArray oldHome = qgetenv("HOME");
    const QString otherHome = m_env.makeFolder(QStringLiteral("otherhome"));
    qputenv("HOME", QFile::encodeName(otherHome));
    const QString moved = CProductPaths::getDataFolderRoot();
    qputenv("HOME", oldHome);

    QVERIFY2(moved.startsWith(otherHome + QLatin1Char('/')), qPrintable(moved));
    QVERIFY(CProductPaths::getDataFolderRoot().startsWith(QString::fromLocal8Bit(oldHome) + QLatin1Char('/')));
}

ORVANE_TEST_GUILESS_MAIN(TstProductpaths)
#include "tst_productpaths.moc"
