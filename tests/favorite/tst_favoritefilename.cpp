/*
 * Checks the static file-name helpers of CFavoriteFileName with Qt Test. safeBaseName and
 * pictureName are table-driven: each data row pairs an input name with the file name expected
 * back. pathInFolder and replaceWith work on real files inside a QTemporaryDir, which is removed
 * when its test returns. No state is shared between the test functions, so they can run in any
 * order.
 */
#include "CFavoriteFileName.h"
#include "CTestRunner.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class TstFavoriteFileName : public QObject
{
    Q_OBJECT

private slots:
    void safeBaseName_data();
    void safeBaseName();
    void pathInFolder();
    void pictureName_data();
    void pictureName();
    void replaceWithKeepsOneFile();
};

// Folder parts, both kinds of separator, control characters and quotes are dropped. For example,
// "../../.bashrc" becomes "bashrc" and "C:\\Users\\x\\a.doc" becomes "a.doc". Names that leave
// nothing usable are expected back as the hex SHA-1 of the whole input, so those rows compute the
// expectation with the same hash.
void TstFavoriteFileName::safeBaseName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("base");

    const QString dotsHash =
        QString::fromLatin1(QCryptographicHash::hash("..", QCryptographicHash::Sha1).toHex());
    QTest::newRow("plain") << "photo_1.png" << "photo_1.png";
    QTest::newRow("chinese and blanks") << "报告 v2.pdf" << "报告 v2.pdf";
    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("up and out") << "../../.bashrc" << "bashrc";
    QTest::newRow("absolute") << "/etc/passwd" << "passwd";
    QTest::newRow("windows separators") << "C:\\Users\\x\\a.doc" << "a.doc";
    // Each run of dots collapses to one dot, so "a...b..png" becomes "a.b.png".
    QTest::newRow("runs of dots") << "a...b..png" << "a.b.png";
    QTest::newRow("control characters and quotes") << QString("a\n\tb\"'c\x01.txt") << "abc.txt";
    // Nothing is left once the dots are removed, so the expected result is the hash of "..". A
    // trailing separator leaves an empty last part and also ends as a hash, here of the full
    // "dir/".
    QTest::newRow("only dots: a hash") << ".." << dotsHash;
    QTest::newRow("dots between blanks: a hash")
        << ". ." << QString::fromLatin1(QCryptographicHash::hash(". .", QCryptographicHash::Sha1).toHex());
    // Leading dots and blanks are stripped together, so the result cannot stay hidden: ".
    // .profile" becomes "profile".
    QTest::newRow("hidden behind a blank") << ". .profile" << "profile";
    QTest::newRow("trailing separator: a hash") << "dir/" << QString::fromLatin1(
                                                       QCryptographicHash::hash("dir/", QCryptographicHash::Sha1).toHex());
}

void TstFavoriteFileName::safeBaseName()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    QCOMPARE(CFavoriteFileName::safeBaseName(name), base);
}

// Each path is built inside a fresh temporary root, so the "outside" folder is a real sibling of
// "pictures" that a path could escape into.
void TstFavoriteFileName::pathInFolder()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("pictures"));
    const QString outside = root.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(outside));

    // The name is reduced to its base before it is joined, so "../outside/a.png" lands in the
    // folder as a.png. A trailing slash on the folder adds no second one, and an empty name gives
    // an empty path.
    QCOMPARE(CFavoriteFileName::pathInFolder(folder, QStringLiteral("../outside/a.png")), folder + "/a.png");
    QCOMPARE(CFavoriteFileName::pathInFolder(folder + "/", QStringLiteral("a.png")), folder + "/a.png");
    QVERIFY(CFavoriteFileName::pathInFolder(folder, QString()).isEmpty());
    // A link in the folder that leads elsewhere is no place to write to.
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/link")));
    QVERIFY(CFavoriteFileName::pathInFolder(folder, QStringLiteral("link")).isEmpty());
}

// Folders are dropped from the object id as in safeBaseName. ".png" is added only when the id has
// no suffix of its own, and an empty id stays empty.
void TstFavoriteFileName::pictureName_data()
{
    QTest::addColumn<QString>("objectId");
    QTest::addColumn<QString>("name");

    QTest::newRow("bare id gets a suffix") << "obj42" << "obj42.png";
    QTest::newRow("suffix kept") << "obj42.gif" << "obj42.gif";
    QTest::newRow("folders dropped") << "../../evil" << "evil.png";
    QTest::newRow("empty stays empty") << "" << "";
}

void TstFavoriteFileName::pictureName()
{
    QFETCH(QString, objectId);
    QFETCH(QString, name);
    QCOMPARE(CFavoriteFileName::pictureName(objectId), name);
}

// The new file takes the old one's place; failing, the old one stays.
void TstFavoriteFileName::replaceWithKeepsOneFile()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString target = root.filePath(QStringLiteral("a.mp4"));
    const QString part = target + QStringLiteral(".part");
    // Both files are written in one loop. Each QFile closes at the end of its iteration, so "old"
    // and "new" are on disk before replaceWith runs.
    for (const auto &[path, bytes] : {std::pair{target, QByteArray("old")}, std::pair{part, QByteArray("new")}}) {
        QFile file(path);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A source that does not exist makes replaceWith return false, and the target still exists for
    // the replacement that follows.
    QVERIFY(!CFavoriteFileName::replaceWith(root.filePath(QStringLiteral("missing")), target));
    QVERIFY(CFavoriteFileName::replaceWith(part, target));
    QFile result(target);
    QVERIFY(result.open(QIODevice::ReadOnly));
    QCOMPARE(result.readAll(), QByteArray("new"));
    // On success the part file has been moved into place rather than copied, so it no longer
    // exists.
    QVERIFY(!QFile::exists(part));
}

ORVANE_TEST_APPLESS_MAIN(TstFavoriteFileName)
#include "tst_favoritefilename.moc"
