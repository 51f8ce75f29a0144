/*
 * Checks that download progress written beside a partial file reads back intact, and that the
 * offset a download may resume from is zero unless the info file and the partial file agree. Each
 * data row gets a fresh folder. It writes an info file there, with "@FILE@" replaced by the
 * download's path, and optionally a partial file. Then it asks CDownloadResumeFile for the offset.
 */
#include "CDownloadResumeFile.h"
#include "CTestEnvironment.h"
#include "CTestRunner.h"

#include <QtTest>

// The ini file beside a partial download is read back as outside input: a
// damaged one must mean "start again", never a wrong offset.
class TstDownloadResumeFile : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void writtenFileReadsBack();
    void resumableOffset_data();
    void resumableOffset();

private:
    CTestEnvironment m_env;
    // Counts the rows run so each gets its own folder ("case1", "case2", …), so files from an
    // earlier row never reach a later one.
    int m_case = 0;
};

void TstDownloadResumeFile::initTestCase()
{
    QVERIFY(m_env.isValid());
}

void TstDownloadResumeFile::writtenFileReadsBack()
{
    // The name mixes non-ASCII text with '=' and ',', which an ini writer has to keep intact for
    // the name to read back the same.
    const QString path = m_env.makeFolder(QStringLiteral("back")) + QStringLiteral("/视频 a=b,c.mp4");
    CDownloadResumeFile::Data written;
    written.file = path;
    written.fileName = QStringLiteral("视频 a=b,c.mp4");
    // Counts above 4 GiB check that sizes are kept as 64-bit values. 5 GiB + 1 is still within the
    // 6 GiB whole.
    written.size = 6LL * 1024 * 1024 * 1024;
    written.transferedSize = 5LL * 1024 * 1024 * 1024 + 1;
    QVERIFY(CDownloadResumeFile::write(path, written));

    CDownloadResumeFile::Data read;
    QVERIFY(CDownloadResumeFile::read(path, &read));
    QCOMPARE(read.file, written.file);
    QCOMPARE(read.fileName, written.fileName);
    QCOMPARE(read.size, written.size);
    QCOMPARE(read.transferedSize, written.transferedSize);
    // The partial file is shorter than the count: nothing to resume.
    QCOMPARE(CDownloadResumeFile::resumableOffset(path), qint64(0));

    // After remove, infoPath(path) names no file and read fails. So remove deletes the very file
    // the offset is read from.
    CDownloadResumeFile::remove(path);
    QVERIFY(!QFile::exists(CDownloadResumeFile::infoPath(path)));
    QVERIFY(!CDownloadResumeFile::read(path, &read));
}

void TstDownloadResumeFile::resumableOffset_data()
{
    QTest::addColumn<QByteArray>("info");
    QTest::addColumn<int>("partialSize");
    QTest::addColumn<qint64>("offset");

    // "@FILE@" stands for the download's path.
    const QByteArray head = "[FileInfo]\nfile=@FILE@\nfileName=f.bin\n";
    // Only this row and "size unknown" give a nonzero offset. Here the count 1000 is within the
    // size 5000, and the 1200-byte partial file holds at least that much, so 1000 comes back.
    QTest::newRow("sound") << head + "size=5000\nTransferedSize=1000\n" << 1200 << qint64(1000);
    // With an empty size there is no whole to check against, so only the partial file limits the
    // count. A file of exactly 1000 bytes is enough.
    QTest::newRow("size unknown") << head + "size=\nTransferedSize=1000\n" << 1000 << qint64(1000);
    QTest::newRow("partial file shorter") << head + "size=5000\nTransferedSize=1000\n" << 999 << qint64(0);
    QTest::newRow("no partial file") << head + "size=5000\nTransferedSize=1000\n" << -1 << qint64(0);
    // A count of 1000 beyond a whole of 500 gives zero, even though the partial file is long
    // enough.
    QTest::newRow("beyond the whole") << head + "size=500\nTransferedSize=1000\n" << 1000 << qint64(0);
    QTest::newRow("negative") << head + "size=5000\nTransferedSize=-1\n" << 1000 << qint64(0);
    QTest::newRow("not a number") << head + "size=5000\nTransferedSize=1k\n" << 1000 << qint64(0);
    // A value past the qint64 range must read as unusable rather than turn into some other number.
    QTest::newRow("overflowing") << head + "size=\nTransferedSize=99999999999999999999\n" << 1000 << qint64(0);
    QTest::newRow("a list") << head + "size=5000\nTransferedSize=1,2\n" << 1000 << qint64(0);
    QTest::newRow("count missing") << head + "size=5000\n" << 1000 << qint64(0);
    // The file key names a path other than this download's, so the info is not taken as belonging
    // to it.
    QTest::newRow("another download") << QByteArray("[FileInfo]\nfile=/elsewhere\nsize=5000\nTransferedSize=10\n")
                                      << 1000 << qint64(0);
    QTest::newRow("no group") << QByteArray("file=@FILE@\nsize=5000\nTransferedSize=10\n") << 1000 << qint64(0);
    QTest::newRow("empty") << QByteArray() << 1000 << qint64(0);
    QTest::newRow("binary") << QByteArray("\x00\xff[\x01=\n\x00]", 9) << 1000 << qint64(0);
}

void TstDownloadResumeFile::resumableOffset()
{
    QFETCH(QByteArray, info);
    QFETCH(int, partialSize);
    QFETCH(qint64, offset);

    const QString folder = QStringLiteral("case%1").arg(++m_case);
    const QString path = m_env.makeFolder(folder) + QStringLiteral("/f.bin");
    // The info file is named after the download path plus ".tmp.cfg", and the partial file after
    // it plus ".tmp". "@FILE@" is replaced by the real path in UTF-8, so the matching rows point
    // at this download.
    m_env.writeFile(folder + QStringLiteral("/f.bin.tmp.cfg"), QByteArray(info).replace("@FILE@", path.toUtf8()));
    // A partialSize of -1 writes no partial file at all.
    if (partialSize >= 0)
        m_env.writeFile(folder + QStringLiteral("/f.bin.tmp"), QByteArray(partialSize, 'p'));

    QCOMPARE(CDownloadResumeFile::resumableOffset(path), offset);
}

ORVANE_TEST_GUILESS_MAIN(TstDownloadResumeFile)
#include "tst_downloadresumefile.moc"
