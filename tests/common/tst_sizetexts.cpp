/*
 * Checks CommonFun's size and speed formatting, plus three helpers that report facts about a file
 * on disk. Each _data slot fills a QTest table, and the matching slot reads that table row by row
 * with QFETCH. A new case is therefore one newRow line, and its value types must match addColumn
 * exactly: a qint64 column needs qint64 values, not int. fileFacts writes a real file through
 * m_env and also checks the answers for a path that does not exist.
 */
#include "CTestEnvironment.h"
#include "CommonFun.h"
#include "CTestRunner.h"

#include <QFile>
#include <QtTest>

namespace {

// Binary units: every "KB", "MB" and "GB" in the expected texts is a power of 1024.
constexpr qint64 KiB = 1024;
constexpr qint64 MiB = 1024 * KiB;
constexpr qint64 GiB = 1024 * MiB;

} // namespace

class TstSizetexts : public QObject
{
    Q_OBJECT

private slots:
    void sizeText_data();
    void sizeText();
    void speedText_data();
    void speedText();
    void transferSpeed_data();
    void transferSpeed();
    void fileFacts();

private:
    // Gives fileFacts a folder to write into; writeFile returns the full path of the file it made.
    CTestEnvironment m_env;
};

void TstSizetexts::sizeText_data()
{
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<QString>("expected");

    QTest::newRow("0") << qint64(0) << "0B";
    QTest::newRow("1023") << qint64(1023) << "1023B";
    QTest::newRow("1 KiB") << KiB << "1KB";
    QTest::newRow("1.5 KiB") << qint64(1536) << "1.5KB";
    QTest::newRow("998 KiB") << 998 * KiB << "998KB";
    // 998 KiB still prints as 998KB, but 999 KiB already prints as 1MB, so the switch to the next
    // unit comes before the count reaches 1024.
    QTest::newRow("999 KiB rounds up a unit") << 999 * KiB << "1MB";
    QTest::newRow("just under 1 MiB") << MiB - 1 << "1MB";
    QTest::newRow("1 MiB") << MiB << "1MB";
    QTest::newRow("12.3 MiB") << qint64(12.3 * MiB) << "12.3MB";
    QTest::newRow("123 MiB") << 123 * MiB << "123MB";
    // 998.9 MiB prints as 999MB and 12.3 MiB as 12.3MB, so the rows allow at most three
    // significant digits.
    QTest::newRow("998.9 MiB") << qint64(998.9 * MiB) << "999MB";
    QTest::newRow("999 MiB rounds up a unit") << 999 * MiB << "1GB";
    QTest::newRow("just under 1 GiB") << GiB - 1 << "1GB";
    QTest::newRow("1 GiB") << GiB << "1GB";
    QTest::newRow("1.5 GiB") << GiB + GiB / 2 << "1.5GB";
    // GB is the largest unit: 1500 GiB stays in GB and the number turns to exponent form.
    QTest::newRow("1500 GiB") << 1500 * GiB << "1.5e+03GB";
    // A negative count is printed raw in bytes and is not scaled.
    QTest::newRow("negative") << qint64(-2048) << "-2048B";
}

void TstSizetexts::sizeText()
{
    QFETCH(qint64, bytes);
    QFETCH(QString, expected);
    QCOMPARE(CommonFun::getFileSizeText(bytes), expected);
}

void TstSizetexts::speedText_data()
{
    QTest::addColumn<quint32>("bytes");
    QTest::addColumn<quint32>("seconds");
    QTest::addColumn<QString>("expected");

    // Zero seconds gives an empty text, with no division.
    QTest::newRow("no time") << quint32(3000) << quint32(0) << "";
    // 3000 / 2 = 1500 bytes per second, and 1500 / 1024 ≈ 1.465, shown as 1.46KB/s.
    QTest::newRow("3000 in 2") << quint32(3000) << quint32(2) << "1.46KB/s";
    // 5 / 2 is integer division: 2 bytes per second, with the remainder lost.
    QTest::newRow("remainder dropped") << quint32(5) << quint32(2) << "2B/s";
    QTest::newRow("largest count") << quint32(0xffffffffu) << quint32(1) << "4GB/s";
}

void TstSizetexts::speedText()
{
    QFETCH(quint32, bytes);
    QFETCH(quint32, seconds);
    QFETCH(QString, expected);
    QCOMPARE(CommonFun::getSpeedText(bytes, seconds), expected);
}

void TstSizetexts::transferSpeed_data()
{
    QTest::addColumn<qint64>("start");
    QTest::addColumn<qint64>("now");
    QTest::addColumn<qint64>("bytes");
    QTest::addColumn<qint64>("speed");
    QTest::addColumn<QString>("text");

    // Start and now are in milliseconds. A zero start, or a now that is not after start, gives
    // speed 0 and the text "0B/S".
    QTest::newRow("not started") << qint64(0) << qint64(1000) << qint64(100) << qint64(0) << "0B/S";
    QTest::newRow("no time passed") << qint64(5000) << qint64(5000) << MiB << qint64(0) << "0B/S";
    QTest::newRow("clock went back") << qint64(5000) << qint64(4000) << MiB << qint64(0) << "0B/S";
    QTest::newRow("bytes") << qint64(1000) << qint64(2000) << qint64(512) << qint64(512) << "512B/S";
    // 1 byte in 3 ms is 1000 / 3 = 333.33 bytes per second, truncated to 333.
    QTest::newRow("truncated") << qint64(1000) << qint64(1003) << qint64(1) << qint64(333) << "333B/S";
    QTest::newRow("1.5 KiB/s") << qint64(1000) << qint64(2000) << qint64(1536) << qint64(1536) << "1.5KB/S";
    // 1 MiB in 500 ms doubles to 2 MiB per second. MB figures carry one decimal, so the text is
    // "2.0MB/S".
    QTest::newRow("1 MiB in 500 ms") << qint64(1000) << qint64(1500) << MiB << 2 * MiB << "2.0MB/S";
    // 100 MiB in one second is reported as 15 MiB per second, the ceiling these rows expect.
    QTest::newRow("capped") << qint64(1000) << qint64(2000) << 100 * MiB << 15 * MiB << "15.0MB/S";
}

void TstSizetexts::transferSpeed()
{
    QFETCH(qint64, start);
    QFETCH(qint64, now);
    QFETCH(qint64, bytes);
    QFETCH(qint64, speed);
    QFETCH(QString, text);

    // Both calls get the same arguments, so the text must agree with the number. Unlike
    // getSpeedText's "/s", this text ends in "/S".
    QCOMPARE(CommonFun::getTransferSpeed(start, now, bytes), speed);
    QCOMPARE(CommonFun::getTransferSpeedText(start, now, bytes), text);
}

void TstSizetexts::fileFacts()
{
    // A non-ASCII file name checks that size, name and time lookups keep the characters intact.
    const QString path = m_env.writeFile(QStringLiteral("files/报告.txt"), "12345");
    const QDateTime modified(QDate(2023, 7, 1), QTime(9, 15, 30));
    {
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // The file's modification time is set to a known value, so the expected text does not
        // depend on when the test ran.
        QVERIFY(file.setFileTime(modified, QFileDevice::FileModificationTime));
    }

    QCOMPARE(CommonFun::getFileSizeNumberText(path), QStringLiteral("5"));
    QCOMPARE(CommonFun::getFileName(path), QStringLiteral("报告.txt"));
    QCOMPARE(CommonFun::getFileModifiedText(path), modified.toString(Qt::TextDate));

    const QString missing = m_env.rootPath() + QStringLiteral("/files/missing.bin");
    // A missing file reports size "0" and an empty modification text, while its name is still
    // taken from the path.
    QCOMPARE(CommonFun::getFileSizeNumberText(missing), QStringLiteral("0"));
    QCOMPARE(CommonFun::getFileName(missing), QStringLiteral("missing.bin"));
    QCOMPARE(CommonFun::getFileModifiedText(missing), QString());
}

ORVANE_TEST_GUILESS_MAIN(TstSizetexts)
#include "tst_sizetexts.moc"
