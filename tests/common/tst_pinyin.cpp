/*
 * Checks CChCharacterToPP, which turns text into lower-case pinyin. Hanzi go through their GB2312
 * zone-position codes, which are looked up in three ordered tables: runs of codes, exceptions and
 * a supplement. ASCII passes through lower-cased, and other characters become "?" or are dropped.
 * characterOf rebuilds a character from a code through the GBK codec, so each assigned hanzi can
 * be compared with getSyllable for the same code. Other tests check the order and counts of the
 * tables, characters outside GB2312 and lone surrogates, and that concurrent threads get one
 * shared instance and the same results.
 */
#include "CChCharacterToPP.h"
#include "CTestRunner.h"

#include <QSet>
#include <QTextCodec>
#include <QThread>
#include <QtTest>

#include <atomic>
#include <memory>
#include <vector>

namespace {

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The character a zone-position code stands for, through the GBK codec.
QString characterOf(int code)
{
    // Adds 0xA0 to zone and position to get the two bytes. Example: 5333 is zone 53 and position
    // 33, which gives bytes 0xD5 and 0xC1.
    QByteArray bytes;
    bytes.append(char(0xA0 + code / 100));
    bytes.append(char(0xA0 + code % 100));
    return QTextCodec::codecForName("GBK")->toUnicode(bytes);
}

// Every assigned GB2312 hanzi code: zones 16 to 87, positions 1 to 94, less
// the end of zone 55.
QVector<int> hanziCodes()
{
    QVector<int> codes;
    for (int zone = 16; zone <= 87; ++zone) {
        for (int position = 1; position <= 94; ++position) {
            const int code = zone * 100 + position;
            // Zones 16 to 87 hold 72 × 94 = 6768 codes. Dropping 5590–5594 leaves 6763.
            if (code <= 5589 || code >= 5601)
                codes.append(code);
        }
    }
    return codes;
}

} // namespace

class TstPinyin : public QObject
{
    Q_OBJECT

private slots:
    void convertsNames_data();
    void convertsNames();
    void syllableOfCode_data();
    void syllableOfCode();
    void tablesHaveTheirShape();
    void everyHanziHasAReadingThroughItsGbkBytes();
    void charactersOutsideGb2312KeepTheirNeighboursIntact_data();
    void charactersOutsideGb2312KeepTheirNeighboursIntact();
    void halfSurrogateDoesNotReachTheNextCall();
    void threadsGetTheSameResults();
};

void TstPinyin::convertsNames_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("firstOnly");
    QTest::addColumn<QString>("expected");

    // When firstOnly is set, only the first character's reading is kept: "zhang" for a hanzi, or
    // one letter for Latin text.
    QTest::newRow("empty") << QString() << false << QString();
    QTest::newRow("empty, first only") << QString() << true << QString();
    QTest::newRow("two characters") << u8("张三") << false << u8("zhangsan");
    QTest::newRow("first character only") << u8("张三") << true << u8("zhang");
    QTest::newRow("no separators") << u8("李汉字") << false << u8("lihanzi");
    QTest::newRow("latin lower-cased") << u8("Tom李") << false << u8("tomli");
    QTest::newRow("ascii passes through") << u8("A1 b-c.?_Z") << false << u8("a1 b-c.?_z");
    QTest::newRow("mixed name") << u8("王Xiao明2") << false << u8("wangxiaoming2");
    QTest::newRow("latin first only") << u8("Tom李") << true << u8("t");
    QTest::newRow("full-width comma") << u8("，") << false << u8("?");
    QTest::newRow("full-width letter") << u8("Ａ") << false << u8("?");
    QTest::newRow("second level chu") << u8("亍") << false << u8("chu");
    QTest::newRow("second level n") << u8("嗯") << false << u8("n");
    QTest::newRow("second level lü") << u8("闾") << false << u8("lü");
    QTest::newRow("second level nǖ") << u8("恧") << false << u8("nǖ");
    QTest::newRow("second level m") << u8("呒") << false << u8("m");
    QTest::newRow("first level lü stays lu") << u8("吕") << false << u8("lu");
    // Characters the two ordered tables miss get their reading, not "?".
    QTest::newRow("gap between runs") << u8("凑") << false << u8("cou");
    QTest::newRow("gap at zone start") << u8("怠") << false << u8("dai");
    QTest::newRow("second level l-initial") << u8("林岚") << false << u8("linlan");
    // The emoji is two UTF-16 units but yields a single "?".
    QTest::newRow("no GBK form") << u8("a😀b") << false << u8("a?b");
    QTest::newRow("euro dropped") << u8("a€b") << false << u8("ab");
}

void TstPinyin::convertsNames()
{
    QFETCH(QString, text);
    QFETCH(bool, firstOnly);
    QFETCH(QString, expected);

    QCOMPARE(CChCharacterToPP::instance()->getPinyin(text, firstOnly), expected);
}

void TstPinyin::syllableOfCode_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QByteArray>("syllable");

    // getSyllable returns upper-case syllables; getPinyin lower-cases them. Rows cover run starts
    // and ends, a run that crosses a zone, the first exception and second-level codes. They also
    // cover the bounds 1600, 5590 and 8795, with 0, negative numbers and non-hanzi zones all
    // giving "?".
    QTest::newRow("first run start") << 1601 << QByteArray("A");
    QTest::newRow("run start") << 5333 << QByteArray("ZHANG");
    QTest::newRow("run end") << 5347 << QByteArray("ZHANG");
    QTest::newRow("run across zone end") << 1701 << QByteArray("BAO");
    QTest::newRow("last first-level") << 5589 << QByteArray("ZUO");
    QTest::newRow("exception anchor") << 2294 << QByteArray("ER");
    QTest::newRow("5601") << 5601 << QByteArray("CHU");
    QTest::newRow("5603") << 5603 << QByteArray("WU");
    QTest::newRow("5604") << 5604 << QByteArray("GAI");
    QTest::newRow("6246") << 6246 << QByteArray("GA");
    QTest::newRow("6328") << 6328 << QByteArray("M");
    QTest::newRow("6437") << 6437 << QByteArray("N");
    QTest::newRow("6439") << 6439 << QByteArray("DIA");
    QTest::newRow("6515") << 6515 << QByteArray("CEN");
    QTest::newRow("6744") << 6744 << u8("Lü").toUtf8();
    QTest::newRow("7308") << 7308 << QByteArray("COU");
    QTest::newRow("7704") << 7704 << u8("Nǖ").toUtf8();
    QTest::newRow("8181") << 8181 << QByteArray("NOU");
    QTest::newRow("last second-level") << 8794 << QByteArray("ZHA");
    QTest::newRow("symbol zone") << 312 << QByteArray("?");
    QTest::newRow("below hanzi") << 1600 << QByteArray("?");
    QTest::newRow("unused end of zone 55") << 5590 << QByteArray("?");
    QTest::newRow("above hanzi") << 8795 << QByteArray("?");
    QTest::newRow("zone 94") << 9494 << QByteArray("?");
    QTest::newRow("zero") << 0 << QByteArray("?");
    QTest::newRow("negative") << -1 << QByteArray("?");
}

void TstPinyin::syllableOfCode()
{
    QFETCH(int, code);
    QFETCH(QByteArray, syllable);

    QCOMPARE(CChCharacterToPP::getSyllable(code), syllable);
}

void TstPinyin::tablesHaveTheirShape()
{
    QCOMPARE(CChCharacterToPP::rangeCount(), 393);
    QCOMPARE(CChCharacterToPP::exceptionCount(), 2826);

    // The runs must be strictly ascending and must not overlap, from 1601 to 5589. Their
    // syllables, plus a few that occur only in second-level codes, form the allowed vocabulary.
    QSet<QByteArray> vocabulary;
    int previousLast = 0;
    for (int i = 0; i < CChCharacterToPP::rangeCount(); ++i) {
        const CChCharacterToPP::RangeData range = CChCharacterToPP::rangeAt(i);
        QVERIFY2(range.firstCode > previousLast && range.firstCode <= range.lastCode,
                 qPrintable(QString::number(range.firstCode)));
        previousLast = range.lastCode;
        vocabulary.insert(range.syllable);
    }
    QCOMPARE(CChCharacterToPP::rangeAt(0).firstCode, 1601);
    QCOMPARE(previousLast, 5589);
    for (const char *extra : { "CEN", "COU", "DIA", "GA", "M", "N", "NOU", "L\xC3\xBC", "N\xC7\x96" })
        vocabulary.insert(extra);

    QCOMPARE(CChCharacterToPP::exceptionAt(0).code, 2294);
    QCOMPARE(QByteArray(CChCharacterToPP::exceptionAt(0).syllable), QByteArray("ER"));
    int previousCode = 0;
    int secondLevel = 0;
    for (int i = 0; i < CChCharacterToPP::exceptionCount(); ++i) {
        const CChCharacterToPP::ReadingData entry = CChCharacterToPP::exceptionAt(i);
        QVERIFY2(entry.code > previousCode && entry.code <= 8794, qPrintable(QString::number(entry.code)));
        // Every exception must use an allowed syllable and lie at or below 8794. Of the 2826
        // exceptions, one (2294) is first-level and 2825 are second-level.
        QVERIFY2(vocabulary.contains(entry.syllable), entry.syllable);
        previousCode = entry.code;
        secondLevel += entry.code >= 5601 ? 1 : 0;
    }
    QCOMPARE(secondLevel, 2825);

    // The supplement only fills codes the other two tables leave at "?".
    previousCode = 0;
    for (int i = 0; i < CChCharacterToPP::supplementCount(); ++i) {
        const CChCharacterToPP::ReadingData entry = CChCharacterToPP::supplementAt(i);
        QVERIFY(entry.code > previousCode);
        previousCode = entry.code;
        // Each supplement code is checked against every exception and every run, about 188 × 3219
        // comparisons.
        for (int j = 0; j < CChCharacterToPP::exceptionCount(); ++j)
            QVERIFY(CChCharacterToPP::exceptionAt(j).code != entry.code);
        for (int j = 0; j < CChCharacterToPP::rangeCount(); ++j) {
            const CChCharacterToPP::RangeData range = CChCharacterToPP::rangeAt(j);
            QVERIFY(entry.code < range.firstCode || entry.code > range.lastCode);
        }
    }
    QCOMPARE(CChCharacterToPP::supplementCount(), 188);
}

void TstPinyin::everyHanziHasAReadingThroughItsGbkBytes()
{
    // All 6763 codes must have a syllable. Turning each code into a character and back through
    // getPinyin must give that syllable in lower case.
    for (int code : hanziCodes()) {
        const QByteArray syllable = CChCharacterToPP::getSyllable(code);
        QVERIFY2(syllable != "?", qPrintable(QString::number(code)));
        QCOMPARE(CChCharacterToPP::getPinyin(characterOf(code)), QString::fromUtf8(syllable).toLower());
    }
}

void TstPinyin::charactersOutsideGb2312KeepTheirNeighboursIntact_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // 丂 is GBK 81 40: its trail byte must not come out as "@".
    QTest::newRow("trail below 0x80") << u8("丂a") << u8("?a");
    // 劉 is GBK 84 A2: its trail byte must not pair with 张's lead byte.
    QTest::newRow("trail in GB2312 range") << u8("劉张三") << u8("?zhangsan");
    QTest::newRow("traditional name") << u8("劉德華") << u8("?de?");
    // 〇 is GBK A9 96.
    QTest::newRow("lead in GB2312 range") << u8("〇李") << u8("?li");
    QTest::newRow("last character") << u8("李劉") << u8("li?");
}

void TstPinyin::charactersOutsideGb2312KeepTheirNeighboursIntact()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    // Uses the default firstOnly of getPinyin.
    QCOMPARE(CChCharacterToPP::getPinyin(text), expected);
}

void TstPinyin::halfSurrogateDoesNotReachTheNextCall()
{
    // The first UTF-16 unit of an emoji is half a character and has no reading.
    QCOMPARE(CChCharacterToPP::getPinyin(u8("😀张"), true), QString());
    QCOMPARE(CChCharacterToPP::getPinyin(u8("a")), u8("a"));
    // A lone high surrogate at the end yields nothing. The call after it must still give "zhang",
    // so no half character is carried from one call to the next.
    QCOMPARE(CChCharacterToPP::getPinyin(u8("b") + QChar(0xD83D)), u8("b"));
    QCOMPARE(CChCharacterToPP::getPinyin(u8("张")), u8("zhang"));
    // After a character without a GBK form, conversion goes on as before.
    QCOMPARE(CChCharacterToPP::getPinyin(u8("😀")), u8("?"));
    QCOMPARE(CChCharacterToPP::getPinyin(u8("张三")), u8("zhangsan"));
}

void TstPinyin::threadsGetTheSameResults()
{
    QStringList names;
    const QVector<int> codes = hanziCodes();
    // Every seventh code, paired with the code two places on, is mixed with Latin text, a
    // full-width comma and a digit. Expected results are computed on this thread before any worker
    // starts.
    for (int i = 0; i + 2 < codes.size(); i += 7)
        names << characterOf(codes.at(i)) + u8("Tom") + characterOf(codes.at(i + 2)) + u8("，1");
    QStringList expected;
    for (const QString &name : qAsConst(names))
        expected << CChCharacterToPP::getPinyin(name);

    constexpr int threadCount = 8;
    // Mismatches are counted atomically by the workers and checked once, after every thread has
    // finished.
    std::atomic<int> mismatches { 0 };
    // Each worker keeps the instance it got; afterwards all of them must equal the one this thread
    // gets, so there is a single shared object.
    std::atomic<CChCharacterToPP *> instances[threadCount] {};
    std::vector<std::unique_ptr<QThread>> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads.emplace_back(QThread::create([&, t] {
            instances[t] = CChCharacterToPP::instance();
            for (int round = 0; round < 20; ++round) {
                for (int i = 0; i < names.size(); ++i) {
                    if (instances[t].load()->getPinyin(names.at(i)) != expected.at(i))
                        ++mismatches;
                }
            }
        }));
    }
    for (auto &thread : threads)
        thread->start();
    for (auto &thread : threads)
        QVERIFY(thread->wait(120000));

    QCOMPARE(mismatches.load(), 0);
    for (const auto &instance : instances)
        QCOMPARE(instance.load(), CChCharacterToPP::instance());
}

ORVANE_TEST_GUILESS_MAIN(TstPinyin)
#include "tst_pinyin.moc"
