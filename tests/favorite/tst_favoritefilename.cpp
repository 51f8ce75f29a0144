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
};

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
    QTest::newRow("runs of dots") << "a...b..png" << "a.b.png";
    QTest::newRow("control characters and quotes") << QString("a\n\tb\"'c\x01.txt") << "abc.txt";
    QTest::newRow("only dots: a hash") << ".." << dotsHash;
    QTest::newRow("trailing separator: a hash") << "dir/" << QString::fromLatin1(
                                                       QCryptographicHash::hash("dir/", QCryptographicHash::Sha1).toHex());
}

void TstFavoriteFileName::safeBaseName()
{
    QFETCH(QString, name);
    QFETCH(QString, base);
    QCOMPARE(CFavoriteFileName::safeBaseName(name), base);
}

void TstFavoriteFileName::pathInFolder()
{
    QTemporaryDir root;
    QVERIFY(root.isValid());
    const QString folder = root.filePath(QStringLiteral("pictures"));
    const QString outside = root.filePath(QStringLiteral("outside"));
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(QDir().mkpath(outside));

    QCOMPARE(CFavoriteFileName::pathInFolder(folder, QStringLiteral("../outside/a.png")), folder + "/a.png");
    QCOMPARE(CFavoriteFileName::pathInFolder(folder + "/", QStringLiteral("a.png")), folder + "/a.png");
    QVERIFY(CFavoriteFileName::pathInFolder(folder, QString()).isEmpty());
    // A link in the folder that leads elsewhere is no place to write to.
    QVERIFY(QFile::link(outside, folder + QStringLiteral("/link")));
    QVERIFY(CFavoriteFileName::pathInFolder(folder, QStringLiteral("link")).isEmpty());
}

ORVANE_TEST_APPLESS_MAIN(TstFavoriteFileName)
#include "tst_favoritefilename.moc"
