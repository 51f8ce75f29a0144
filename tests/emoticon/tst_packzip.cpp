/*
 * Tests for PackZip and the free packing helpers, run inside a scratch CTestEnvironment whose
 * files each test writes through file(). A test either queues paths with addFile and then calls
 * zipFiles, or calls packFolder, compressFolder, packEmoticonFiles or the static helpers directly.
 * QSignalSpy records the Status, ZipEnd and ZipError signals. Each test then checks the return
 * value, the signals and what is left on disk. Files stay in the environment across tests, so each
 * test writes under its own subfolder.
 */
#include "CEmoticonTestUser.h"
#include "CTestEnvironment.h"
#include "CTestFiles.h"
#include "CTestRunner.h"
#include "PackZip.h"

#include <QDir>
#include <QSignalSpy>
#include <QtTest>

#include <zlib.h>

// The zip writer behind emoticon packages: what it packs and reports, and
// that a failed packing never costs the package that was there.
class TstPackZip : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void packsFilesWithProgress();
    void nothingToPackWritesNothing();
    void failedPackingKeepsTheOldPackage();
    void packsAFolder();
    void folderWithoutSlashIsRefused();
    void sizeTexts_data();
    void sizeTexts();
    void gzipsAFile();

private:
    // Writes content at name below the environment root and returns the path, which addFile and
    // the checks then use.
    QString file(const QString &name, const QByteArray &content) const { return m_env.writeFile(name, content); }

    CTestEnvironment m_env;
};

void TstPackZip::initTestCase()
{
    // Every test writes below this environment's root, so an invalid one stops the whole run here.
    QVERIFY(m_env.isValid());
}

void TstPackZip::packsFilesWithProgress()
{
    // Four packable files; the third shares its file name with the first though it sits in a
    // subfolder.
    const QStringList files{file("four/a.png", "a"), file("four/b.png", "bb"), file("four/sub/a.png", "same name"),
                            file("four/UserDefine.xml", "<emoticons/>")};
    const QString package = m_env.rootPath() + QStringLiteral("/out/four.zip");
    // out/ starts empty, so the listing at the end sees only what the packer left there.
    QDir().mkpath(QFileInfo(package).absolutePath());
    PackZip packer;
    QSignalSpy status(&packer, &PackZip::Status);
    QSignalSpy end(&packer, &PackZip::ZipEnd);
    QSignalSpy error(&packer, &PackZip::ZipError);
    for (const QString &path : files)
        packer.addFile(path, package);
    // The folder itself and a path that does not exist are queued as well; the progress below
    // shows that neither counts as a packed file.
    packer.addFile(m_env.rootPath() + QStringLiteral("/four"), package);
    packer.addFile(m_env.rootPath() + QStringLiteral("/missing.png"), package);
    QVERIFY(packer.zipFiles());

    QList<int> percents;
    for (const QList<QVariant> &call : status)
        percents << call.first().toInt();
    // The percents are 100*k/4 for k from 0 to 4: one report at the start and one step for each of
    // the four files.
    QCOMPARE(percents, (QList<int>{0, 25, 50, 75, 100}));
    QCOMPARE(end.count(), 1);
    // ZipEnd carries the package path as its first argument.
    QCOMPARE(end.first().first().toString(), package);
    QCOMPARE(error.count(), 0);
    // Top-level entries by file name, so two of one name.
    QCOMPARE(emoticonTestZipNames(package),
             (QStringList{"a.png", "b.png", "a.png", "UserDefine.xml"}));
    // No partial file is left beside the package.
    QCOMPARE(QDir(QFileInfo(package).absolutePath()).entryList(QDir::Files | QDir::Hidden), QStringList{"four.zip"});
}

void TstPackZip::nothingToPackWritesNothing()
{
    const QString package = m_env.rootPath() + QStringLiteral("/none.zip");
    // Only a folder and a missing file are given, so nothing is packable: false is returned and no
    // package is created.
    QVERIFY(!packEmoticonFiles({m_env.rootPath(), m_env.rootPath() + QStringLiteral("/gone.png")}, package));
    QVERIFY(!QFileInfo::exists(package));
    PackZip packer;
    QSignalSpy error(&packer, &PackZip::ZipError);
    // A packer with nothing queued also fails, and reports it once through ZipError.
    QVERIFY(!packer.zipFiles());
    QCOMPARE(error.count(), 1);
}

void TstPackZip::failedPackingKeepsTheOldPackage()
{
    // An existing package with known bytes, which the failed run must leave untouched.
    const QString package = file("old/kept.zip", "the earlier package");
    const QString vanishing = file("old/gone.png", "x");
    PackZip packer;
    QSignalSpy error(&packer, &PackZip::ZipError);
    packer.addFile(file("old/a.png", "a"), package);
    packer.addFile(vanishing, package);
    // Gone between being listed and being packed.
    QFile::remove(vanishing);
    QVERIFY(!packer.zipFiles());
    QCOMPARE(error.count(), 1);
    QCOMPARE(CTestEnvironment::readFile(package), QByteArray("the earlier package"));
    // Only the two files the test wrote and kept remain: no temporary or partial file is left
    // beside the package.
    QCOMPARE(QDir(m_env.rootPath() + QStringLiteral("/old")).entryList(QDir::Files | QDir::Hidden),
             (QStringList{"a.png", "kept.zip"}));
}

void TstPackZip::packsAFolder()
{
    // The source ends in a slash; folderWithoutSlashIsRefused shows that the target must end in
    // one too.
    const QString source = m_env.rootPath() + QStringLiteral("/b/");
    file("b/x.png", "x");
    file("b/sub/x.png", "y");
    // The package is written as b.zip in the target, named after the source folder. The old b.zip
    // inside the source is not packed, and entries keep their paths relative to the source.
    file("b/b.zip", "an old package inside");
    const QString target = m_env.makeFolder(QStringLiteral("target")) + QLatin1Char('/');
    QVERIFY(packFolder(source, target));
    QStringList names = emoticonTestZipNames(target + QStringLiteral("b.zip"));
    // Sorted, since entry order is not what is checked here.
    names.sort();
    QCOMPARE(names, (QStringList{"sub/x.png", "x.png"}));
}

void TstPackZip::folderWithoutSlashIsRefused()
{
    file("c/x.png", "x");
    // makeFolder's path has no trailing slash here, unlike in packsAFolder, and that alone makes
    // compressFolder refuse.
    const QString target = m_env.makeFolder(QStringLiteral("ctarget"));
    PackZip packer;
    QSignalSpy error(&packer, &PackZip::ZipError);
    QVERIFY(!packer.compressFolder(m_env.rootPath() + QStringLiteral("/c/"), target));
    QCOMPARE(error.count(), 1);
    // The refusal writes nothing into the target.
    QVERIFY(QDir(target).isEmpty());
}

void TstPackZip::sizeTexts_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("text");
    QTest::newRow("nothing") << qint64(0) << "Kb.0";
    // 500 bytes reads as 1 Kb, so a size under a kilobyte is not shown as 0 unless it is 0.
    QTest::newRow("a little") << qint64(500) << "Kb.1";
    // The rows sit on unit borders. 1048576 is exactly 1024 Kb and stays Kb, while 1049600 = 1025
    // * 1024 becomes MB.1. Likewise 1073741824 stays MB.1024, and 1074790400 = 1025 MB becomes GB
    // with a trailing plus.
    QTest::newRow("a megabyte") << qint64(1048576) << "Kb.1024";
    QTest::newRow("just over") << qint64(1049600) << "MB.1";
    QTest::newRow("a gigabyte") << qint64(1073741824) << "MB.1024";
    QTest::newRow("over a gigabyte") << qint64(1074790400) << "GB.1+";
}

void TstPackZip::sizeTexts()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, text);
    QCOMPARE(PackZip::sizeText(bytes), text);
}

void TstPackZip::gzipsAFile()
{
    // Repeated text of 50000 bytes, read back below through zlib's own gzopen and gzread.
    const QByteArray content = QByteArray("emoticons ").repeated(5000);
    const QString path = file("gz/log.txt", content);
    QVERIFY(PackZip::gzipFile(path));
    // The source stays in place; the compressed copy is path + ".gz".
    QVERIFY(QFileInfo::exists(path));
    gzFile in = gzopen(QFile::encodeName(path + QStringLiteral(".gz")).constData(), "rb");
    QVERIFY(in);
    // The buffer is 10 bytes larger than the content, so output longer than the source would show
    // up in back.left(read) and fail the compare.
    QByteArray back(content.size() + 10, '\0');
    const int read = gzread(in, back.data(), unsigned(back.size()));
    gzclose(in);
    QCOMPARE(back.left(read), content);
    // A missing source fails; isFileExist is false for a folder and for an empty path.
    QVERIFY(!PackZip::gzipFile(m_env.rootPath() + QStringLiteral("/gz/none.txt")));
    QVERIFY(!PackZip::isFileExist(m_env.rootPath() + QStringLiteral("/gz")));
    QVERIFY(!PackZip::isFileExist(QString()));
}

ORVANE_TEST_MAIN(TstPackZip)
#include "tst_packzip.moc"
