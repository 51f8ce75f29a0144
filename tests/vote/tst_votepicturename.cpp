/*
 * Table tests for CVotePictureName's string functions. For plain ids, the service and local names
 * are the id, the thumbnail mark and the id's last suffix, with .jpg used when there is no dot.
 * Ids that are not plain get a local name built from a SHA-1 hash and a safe suffix, while the
 * service name still starts with the raw id. Separate tests cover dropping a trailing .tmp, gif
 * detection and quoting a path for a style sheet url.
 */
#include "CTestRunner.h"
#include "CVotePictureName.h"

#include <QDir>
#include <QtTest>

// The names an option picture gets from the object id the service chose.
class TstVotePictureName : public QObject
{
    Q_OBJECT

private slots:
    void names_data();
    void names();
    void hostileIdsStayInTheFolder_data();
    void hostileIdsStayInTheFolder();
    void onlyATrailingTmpGoes();
    void gifNames();
    void styleUrlIsQuoted();
};

void TstVotePictureName::names_data()
{
    QTest::addColumn<QString>("objectId");
    QTest::addColumn<QString>("serviceName");
    QTest::addColumn<QString>("localName");
    // With no dot, .jpg is used both after the id and after the mark: a1b2 becomes
    // a1b2.jpg.256x256_100.jpg.
    QTest::newRow("no dot") << "a1b2" << "a1b2.jpg.256x256_100.jpg" << "a1b2.jpg.256x256_100.jpg";
    QTest::newRow("suffix") << "a1b2.png" << "a1b2.png.256x256_100.png" << "a1b2.png.256x256_100.png";
    // Only the part after the last dot counts as the suffix, here c.
    QTest::newRow("several dots") << "a.b.c" << "a.b.c.256x256_100.c" << "a.b.c.256x256_100.c";
    QTest::newRow("dashes and underscores") << "f_3-9.gif" << "f_3-9.gif.256x256_100.gif"
                                            << "f_3-9.gif.256x256_100.gif";
    QTest::newRow("empty") << "" << "" << "";
}

void TstVotePictureName::names()
{
    QFETCH(QString, objectId);
    QFETCH(QString, serviceName);
    QFETCH(QString, localName);
    QCOMPARE(CVotePictureName::serviceFileName(objectId), serviceName);
    QCOMPARE(CVotePictureName::localFileName(objectId), localName);
}

void TstVotePictureName::hostileIdsStayInTheFolder_data()
{
    QTest::addColumn<QString>("objectId");
    QTest::addColumn<QString>("suffix");
    // The suffix column is the id's own suffix when it is plain, otherwise .jpg.
    QTest::newRow("parent folder") << "../../.bashrc" << ".bashrc";
    QTest::newRow("absolute") << "/etc/passwd" << ".jpg";
    QTest::newRow("back slashes") << "..\\..\\x.png" << ".png";
    QTest::newRow("hidden file") << ".profile" << ".profile";
    QTest::newRow("only dots") << ".." << ".jpg";
    // Its name would end in a dot after a run of two.
    QTest::newRow("trailing dot") << "a1x." << ".jpg";
    QTest::newRow("quote and bracket") << "a\");background:url(x).png" << ".png";
    QTest::newRow("line break") << "a\nb.png" << ".png";
    // A slash inside the suffix disqualifies it, so .jpg is used.
    QTest::newRow("suffix with a slash") << "x.p/ng" << ".jpg";
    QTest::newRow("very long") << QString(300, QLatin1Char('a')) << ".jpg";
    QTest::newRow("not ASCII") << QStringLiteral("图片.png") << ".png";
}

void TstVotePictureName::hostileIdsStayInTheFolder()
{
    QFETCH(QString, objectId);
    QFETCH(QString, suffix);
    QVERIFY(!CVotePictureName::isPlainId(objectId));
    const QString name = CVotePictureName::localFileName(objectId);
    // Forty hexadecimal digits of the id's SHA-1, the thumbnail mark and a
    // plain suffix: nothing of the id itself.
    QCOMPARE(name.size(), 40 + 12 + suffix.size());
    QVERIFY(name.endsWith(QStringLiteral(".256x256_100") + suffix));
    QVERIFY(!name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')));
    QVERIFY(!name.startsWith(QLatin1Char('.')));
    // cleanPath leaves the path unchanged only if the name adds no .. segment or extra separator.
    QCOMPARE(QDir::cleanPath(QStringLiteral("/pictures/") + name), QStringLiteral("/pictures/") + name);
    // The service is still asked for the name it knows.
    QVERIFY(CVotePictureName::serviceFileName(objectId).startsWith(objectId));
}

void TstVotePictureName::onlyATrailingTmpGoes()
{
    // Only a .tmp at the very end of the whole path is removed; one inside the name or on a folder
    // stays.
    QCOMPARE(CVotePictureName::withoutTmpSuffix(QStringLiteral("/a/x.tmp.png.tmp")), QStringLiteral("/a/x.tmp.png"));
    QCOMPARE(CVotePictureName::withoutTmpSuffix(QStringLiteral("/a.tmp/x.png")), QStringLiteral("/a.tmp/x.png"));
}

void TstVotePictureName::gifNames()
{
    // Only an all lower case or all upper case gif suffix counts.
    QVERIFY(CVotePictureName::isGifName(QStringLiteral("a.gif")));
    QVERIFY(CVotePictureName::isGifName(QStringLiteral("a.GIF")));
    QVERIFY(!CVotePictureName::isGifName(QStringLiteral("a.Gif")));
    QVERIFY(!CVotePictureName::isGifName(QStringLiteral("a.png")));
}

void TstVotePictureName::styleUrlIsQuoted()
{
    QCOMPARE(CVotePictureName::styleUrl(QStringLiteral("/home/u/votePic/a.png")),
             QStringLiteral("url(\"/home/u/votePic/a.png\")"));
    // Double quotes are escaped with a backslash, and the closing bracket stays inside the quotes.
    QCOMPARE(CVotePictureName::styleUrl(QStringLiteral("/odd \"dir\"/x).png")),
             QStringLiteral("url(\"/odd \\\"dir\\\"/x).png\")"));
    // Line breaks are dropped from the path.
    QCOMPARE(CVotePictureName::styleUrl(QStringLiteral("/a\n/b.png")), QStringLiteral("url(\"/a/b.png\")"));
}

ORVANE_TEST_GUILESS_MAIN(TstVotePictureName)
#include "tst_votepicturename.moc"
