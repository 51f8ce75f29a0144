/*
 * Checks that the shipped favourites pages are copied into a folder under the user's data root,
 * and checks the page addresses built from that folder. Before each test, init makes a fresh
 * numbered source folder holding index.html and css/page.css and names a target under the
 * environment's root, so tests never share files. The tests call CFavoritePageFolder::bringOver
 * directly on these folders, or call pageUrl and shippedFolder with a signed-in user, and compare
 * file contents byte for byte.
 */
#include "CFavoritePageFolder.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"
#include "CTestSignedInUser.h"
#include "CUserSetting.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QtTest>

#include <memory>

namespace {

// Moves a file's modification time back by the given number of seconds, so a test can make either
// the target copy or the shipped copy the older one. QVERIFY returns only from this helper, so a
// failure here is recorded but the calling test carries on.
void setAge(const QString &path, int secondsAgo)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadWrite));
    QVERIFY(file.setFileTime(QDateTime::currentDateTime().addSecs(-secondsAgo), QFileDevice::FileModificationTime));
}

} // namespace

// The favourites' pages are brought from the program's folder into the
// user's data root; what is there already and newer stays, and nothing is
// written outside the page folder.
class TstFavoritePageFolder : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();

    void missingAndOlderFilesAreBroughtOver();
    void linkInThePageFolderIsNotFollowed();
    void shippedPagesReachTheDataRoot();
    void pageNameMustBePlain_data();
    void pageNameMustBePlain();

private:
    CTestEnvironment m_env;
    QString m_source;
    QString m_target;
    // Counts the calls to init, so each test gets its own folders; the third test, for example,
    // uses shipped3 and root3/index.
    int m_run = 0;
};

void TstFavoritePageFolder::initTestCase()
{
    QVERIFY(m_env.isValid());
}

void TstFavoritePageFolder::init()
{
    ++m_run;
    m_source = m_env.makeFolder(QStringLiteral("shipped%1").arg(m_run));
    // The target is only named here, not created; a test that needs it to exist makes it itself.
    m_target = m_env.rootPath() + QStringLiteral("/root%1/index").arg(m_run);
    m_env.writeFile(QStringLiteral("shipped%1/index.html").arg(m_run), "new page");
    m_env.writeFile(QStringLiteral("shipped%1/css/page.css").arg(m_run), "new css");
}

void TstFavoritePageFolder::missingAndOlderFilesAreBroughtOver()
{
    QVERIFY(QDir().mkpath(m_target + QStringLiteral("/css")));
    m_env.writeFile(QStringLiteral("root%1/index/index.html").arg(m_run), "old page");
    // The target's index.html is made an hour older than the shipped one, so bringOver must
    // replace it with the new page.
    setAge(m_target + QStringLiteral("/index.html"), 3600);
    // A file that is newer than the shipped one (the user's data root was
    // filled by a later version) is kept.
    m_env.writeFile(QStringLiteral("root%1/index/css/page.css").arg(m_run), "kept css");
    // Ageing the source by an hour leaves the freshly written target css as the newer file.
    setAge(m_source + QStringLiteral("/css/page.css"), 3600);
    m_env.writeFile(QStringLiteral("shipped%1/images/a.png").arg(m_run), "png");

    QVERIFY(CFavoritePageFolder::bringOver(m_source, m_target));
    QCOMPARE(CTestEnvironment::readFile(m_target + QStringLiteral("/index.html")), QByteArray("new page"));
    QCOMPARE(CTestEnvironment::readFile(m_target + QStringLiteral("/css/page.css")), QByteArray("kept css"));
    QCOMPARE(CTestEnvironment::readFile(m_target + QStringLiteral("/images/a.png")), QByteArray("png"));
    // After a successful call, no partial index.html.part may be left beside the page.
    QVERIFY(!QFile::exists(m_target + QStringLiteral("/index.html.part")));
}

void TstFavoritePageFolder::linkInThePageFolderIsNotFollowed()
{
    const QString elsewhere = m_env.makeFolder(QStringLiteral("elsewhere%1").arg(m_run));
    QVERIFY(QDir().mkpath(m_target));
    // The css entry inside the target is a symbolic link to a folder outside it, so the shipped
    // css/page.css would land there if the link were followed.
    QVERIFY(QFile::link(elsewhere, m_target + QStringLiteral("/css")));

    // bringOver reports failure, yet the folder behind the link stays empty, and index.html, which
    // lies outside the link, is still copied.
    QVERIFY(!CFavoritePageFolder::bringOver(m_source, m_target));
    QVERIFY(QDir(elsewhere).entryList(QDir::Files).isEmpty());
    QCOMPARE(CTestEnvironment::readFile(m_target + QStringLiteral("/index.html")), QByteArray("new page"));
}

void TstFavoritePageFolder::shippedPagesReachTheDataRoot()
{
    // Signing in gives the data root that pageUrl resolves against; by this point its index folder
    // must already hold the shipped pages.
    CTestSignedInUser user(QStringLiteral("u1"));
    const QUrl url = CFavoritePageFolder::pageUrl(QStringLiteral("index.html"));
    const QString page = user.userSetting()->getDataRootPath() + QStringLiteral("/index/index.html");
    QCOMPARE(url, QUrl::fromLocalFile(page));
    QCOMPARE(CTestEnvironment::readFile(page),
             CTestEnvironment::readFile(CFavoritePageFolder::shippedFolder() + QStringLiteral("/index.html")));
    QVERIFY(QFile::exists(user.userSetting()->getDataRootPath() + QStringLiteral("/index/css/FavoriteWebkit.css")));
}

void TstFavoritePageFolder::pageNameMustBePlain_data()
{
    QTest::addColumn<QString>("name");
    // Each row is a name that pageUrl must turn down with an empty URL: one that climbs out, one
    // in a sub-folder, an absolute path, a file that was not shipped, and an empty name.
    QTest::newRow("parent") << "../index.html";
    QTest::newRow("sub-folder") << "css/FavoriteWebkit.css";
    QTest::newRow("absolute") << "/etc/passwd";
    QTest::newRow("not shipped") << "nothing.html";
    QTest::newRow("empty") << "";
}

void TstFavoritePageFolder::pageNameMustBePlain()
{
    QFETCH(QString, name);
    CTestSignedInUser user(QStringLiteral("u1"));
    QVERIFY(CFavoritePageFolder::pageUrl(name).isEmpty());
}

ORVANE_TEST_MAIN(TstFavoritePageFolder)
#include "tst_favoritepagefolder.moc"
