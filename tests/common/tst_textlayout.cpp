/*
 * Checks CommonFun's text measuring and layout helpers, its GBK reading and conversion, and some
 * small string utilities. Lengths are counted in display units: an ideograph in U+4E00..U+9FA5
 * takes two units and any other UTF-16 unit takes one. The wrap, truncate and elide helpers all
 * break on that count. The widget and font-metric tests build their widths from m_advance, the
 * pixel width of one 'a' in a fixed-pitch font, which initTestCase measures before any other slot
 * runs. The GBK tests write encoded files through m_env and also run conversions from two threads
 * at once.
 */
#include "CTestEnvironment.h"
#include "CommonFun.h"
#include "CTestRunner.h"

#include <QLabel>
#include <QTextCodec>
#include <QThread>
#include <QtTest>

#include <clocale>
#include <memory>
#include <string>

namespace {

// A fixed-pitch font, so that a line's width grows with its length in units
// alone (a run's width need not be a whole multiple of one unit's).
QFont fixedFont()
{
    // The style hint steers font matching to some monospace family if the named one is missing. A
    // pixel size keeps the metrics independent of screen resolution.
    QFont font(QStringLiteral("DejaVu Sans Mono"));
    font.setPixelSize(12);
    font.setStyleHint(QFont::Monospace);
    return font;
}

QString repeated(char c, int count)
{
    return QString(count, QLatin1Char(c));
}

} // namespace

class TstTextlayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void displayLength_data();
    void displayLength();
    void wrapByLength_data();
    void wrapByLength();
    void truncateByLength_data();
    void truncateByLength();
    void elideShort_data();
    void elideShort();

    void elideRichTextFits();
    void elideRichTextParagraphs();
    void elideRichTextWraps_data();
    void elideRichTextWraps();
    void elidedMultiLine_data();
    void elidedMultiLine();
    void elidedMultiLineCount_data();
    void elidedMultiLineCount();

    void readGbkFiles();
    void readGbkFilesWithMissingOne();
    void gbkConversion();
    void gbkConversionBesideSecondThread();

    void smallUtilities();
    void randomNumber();

private:
    CTestEnvironment m_env;
    QFont m_font;
    // Pixel width of one 'a'. It stays 0 until initTestCase runs, and every label width and wrap
    // width below is a multiple or a fraction of it.
    int m_advance = 0;
};

void TstTextlayout::initTestCase()
{
    m_font = fixedFont();
    const QFontMetrics metrics(m_font);
    // Widths built from a zero advance would all collapse to zero, so the run stops here if
    // measuring fails.
    m_advance = metrics.horizontalAdvance(QLatin1Char('a'));
    QVERIFY(m_advance > 0);
}

void TstTextlayout::displayLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");

    QTest::newRow("empty") << "" << 0;
    QTest::newRow("latin and cjk") << "ab中文" << 6;
    // Both ends of U+4E00..U+9FA5 count two each, giving 4. The neighbours just outside the range
    // count one each, giving 2.
    QTest::newRow("range ends") << QStringLiteral("\u4E00\u9FA5") << 4;
    QTest::newRow("outside range") << QStringLiteral("\u4DFF\u9FA6") << 2;
    // Full-width punctuation lies outside that range and counts one per character.
    QTest::newRow("full-width punctuation") << "，。" << 2;
    // One character outside the range, stored as two UTF-16 units, gives 2: one per unit.
    QTest::newRow("surrogate pair") << QStringLiteral("\U0001F620") << 2;
}

void TstTextlayout::displayLength()
{
    QFETCH(QString, text);
    QFETCH(int, length);
    QCOMPARE(CommonFun::getDisplayLength(text), length);
}

void TstTextlayout::wrapByLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("wrapped");

    QTest::newRow("exactly the limit") << "abcd" << 4 << "abcd";
    QTest::newRow("shorter") << "abc" << 4 << "abc";
    QTest::newRow("three lines") << "abcdefghij" << 4 << "abcd\nefgh\nij";
    // No trailing newline is added when the text ends exactly at a line end.
    QTest::newRow("two full lines") << "abcdefgh" << 4 << "abcd\nefgh";
    // A line breaks after the character that makes the running length reach the limit. Here ab is
    // 2 and 中 brings it to 4, so the line breaks; then 文cd is 2+1+1=4.
    QTest::newRow("ideograph crosses limit") << "ab中文cd" << 4 << "ab中\n文cd";
    // With limit 3 a two-unit ideograph may overrun. 中=2 is under 3, and 文 brings the total to 4,
    // so the break comes after 文.
    QTest::newRow("ideograph odd limit") << "中文中文" << 3 << "中文\n中文";
    QTest::newRow("limit 1") << "ab" << 1 << "a\nb";
    // A limit of zero or below turns wrapping off.
    QTest::newRow("limit 0") << "abcdef" << 0 << "abcdef";
    QTest::newRow("negative limit") << "abcdef" << -2 << "abcdef";
    QTest::newRow("empty") << "" << 4 << "";
}

void TstTextlayout::wrapByLength()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, wrapped);
    QCOMPARE(CommonFun::wrapTextByLength(text, limit), wrapped);
}

void TstTextlayout::truncateByLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maximum");
    QTest::addColumn<QString>("truncated");

    // Truncation never overruns. a=1, and 中 would make 3 > 2, so 中 is dropped and the scan stops
    // there, losing b as well.
    QTest::newRow("ideograph dropped") << "a中b" << 2 << "a";
    QTest::newRow("ideograph fits") << "a中b" << 3 << "a中";
    QTest::newRow("whole") << "a中b" << 4 << "a中b";
    QTest::newRow("zero") << "abc" << 0 << "";
}

void TstTextlayout::truncateByLength()
{
    QFETCH(QString, text);
    QFETCH(int, maximum);
    QFETCH(QString, truncated);
    QCOMPARE(CommonFun::truncateByDisplayLength(text, maximum), truncated);
}

void TstTextlayout::elideShort_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("elided");

    // The limit is eight units: eight letters or four ideographs fit. One more unit and the text
    // is cut to its first eight units plus "...".
    QTest::newRow("eight letters") << "abcdefgh" << "abcdefgh";
    QTest::newRow("nine letters") << "abcdefghi" << "abcdefgh...";
    QTest::newRow("four ideographs") << "中文中文" << "中文中文";
    QTest::newRow("five ideographs") << "中文中文中" << "中文中文...";
    // A unit after the one that overflows is not taken in.
    QTest::newRow("ideograph at the edge") << "abcdefg中h" << "abcdefg...";
}

void TstTextlayout::elideShort()
{
    QFETCH(QString, text);
    QFETCH(QString, elided);
    QCOMPARE(CommonFun::elideShortText(text), elided);
}

void TstTextlayout::elideRichTextFits()
{
    QLabel label;
    label.setFont(m_font);
    label.resize(40 * m_advance, 50);
    label.setFixedHeight(77);
    QString out;
    // False means nothing was wrapped. The line break is removed and the label keeps the fixed
    // height of 77 set above.
    QVERIFY(!CommonFun::elideRichText(QStringLiteral("short\ntext"), &label, out, 0));
    QCOMPARE(out, QStringLiteral("shorttext"));
    QCOMPARE(label.height(), 77);

    // A null label is accepted: the text comes back unchanged and the result is false.
    QVERIFY(!CommonFun::elideRichText(QStringLiteral("x"), nullptr, out, 0));
    QCOMPARE(out, QStringLiteral("x"));
}

void TstTextlayout::elideRichTextParagraphs()
{
    QLabel label;
    label.setFont(m_font);
    label.resize(4 * m_advance, 50);
    const QString html = QStringLiteral("<p style=\"margin:6px\">first line, much wider than the label</p>"
                                        "<p>second</p>");
    QString out;
    // Rich text with paragraph tags comes back unchanged, even with a one-line limit. Only the
    // label height is set, here to two line spacings plus 6 pixels.
    QVERIFY(CommonFun::elideRichText(html, &label, out, 1));
    QCOMPARE(out, html);
    QCOMPARE(label.height(), 2 * QFontMetrics(m_font).lineSpacing() + 6);
}

void TstTextlayout::elideRichTextWraps_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QString>("elided");

    // Ten units to a line.
    QTest::newRow("three lines") << repeated('a', 25) << 0
                                 << repeated('a', 10) + "\n" + repeated('a', 10) + "\n" + repeated('a', 5);
    // The text's own breaks are dropped before rewrapping, so 5+10+10 letters become lines of 10,
    // 10 and 5.
    QTest::newRow("line breaks removed first") << "abcde\nfghijklmno\npqrstuvwxy"
                                               << 0 << "abcdefghij\nklmnopqrst\nuvwxy";
    // Twenty letters fill exactly two lines, and no empty third line is added.
    QTest::newRow("last line exactly full") << repeated('b', 20) << 0
                                            << repeated('b', 10) + "\n" + repeated('b', 10);
    // With two lines allowed, 25 letters keep the first 10, then 9 more, then "..." in place of
    // the rest.
    QTest::newRow("cut at two lines") << repeated('a', 25) << 2
                                      << repeated('a', 10) + "\n" + repeated('a', 9) + "...";
    QTest::newRow("limit not reached") << repeated('a', 15) << 2
                                       << repeated('a', 10) + "\n" + repeated('a', 5);
}

void TstTextlayout::elideRichTextWraps()
{
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    QFETCH(QString, elided);

    QLabel label;
    label.setFont(m_font);
    // Ten units fit before the right reserve of 5 pixels, eleven do not.
    const QFontMetrics metrics(m_font);
    // Ten and eleven letters are measured as runs, not as ten times one advance, so the width
    // stays right even when a run is not a whole multiple of one unit.
    const int ten = metrics.horizontalAdvance(repeated('a', 10));
    const int eleven = metrics.horizontalAdvance(repeated('a', 11));
    label.resize((ten + eleven) / 2 + 5, 50);
    QString out;
    QVERIFY(CommonFun::elideRichText(text, &label, out, maxLines));
    QCOMPARE(out, elided);
    // The label height is one line spacing per output line plus 2 pixels; for example, three lines
    // give 3 × lineSpacing + 2.
    QCOMPARE(label.height(), QFontMetrics(m_font).lineSpacing() * (elided.count(QLatin1Char('\n')) + 1) + 2);
    if (maxLines == 0) {
        // Every character exactly once, in order.
        QCOMPARE(QString(out).remove(QLatin1Char('\n')), QString(text).remove(QLatin1Char('\n')));
    }
}

void TstTextlayout::elidedMultiLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("maxLines");
    QTest::addColumn<QString>("broken");

    // Four units to a line: the width is measured unit by unit.
    const QString four = repeated('a', 4);
    QTest::newRow("no limit") << repeated('a', 16) << 0 << four + "\n" + four + "\n" + four + "\n" + four;
    // With two lines allowed, the second line keeps three letters followed by "...".
    QTest::newRow("cut at two") << repeated('a', 16) << 2 << four + "\naaa...";
    QTest::newRow("fits") << "aaa" << 2 << "aaa";
    // Breaks already in the text count against the limit: "ab" is line one, and the second line is
    // cut to "c...".
    QTest::newRow("own breaks count") << "ab\ncd\nef" << 2 << "ab\nc...";
    // Without a limit the text's own breaks stay and long lines are broken as well, so six letters
    // become four and two.
    QTest::newRow("own and inserted") << "aaaaaa\nb" << 0 << "aaaa\naa\nb";
    QTest::newRow("empty") << "" << 2 << "";
}

void TstTextlayout::elidedMultiLine()
{
    QFETCH(QString, text);
    QFETCH(int, maxLines);
    QFETCH(QString, broken);
    const QFontMetrics metrics(m_font);
    // A width of 4.5 units fits four letters per line but not five.
    QCOMPARE(CommonFun::getElidedMultiLineText(4 * m_advance + m_advance / 2, text, metrics, maxLines), broken);
}

void TstTextlayout::elidedMultiLineCount_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("limit");
    QTest::addColumn<QString>("broken");
    QTest::addColumn<int>("count");

    const QString four = repeated('a', 4);
    // Unlike getElidedMultiLineText, a limit of 2 here yields a single cut line, while lineCount
    // comes back as 2.
    QTest::newRow("limit 2 keeps one cut line") << repeated('a', 16) << 2 << "aaa..." << 2;
    QTest::newRow("limit 3") << repeated('a', 16) << 3 << four + "\naaa..." << 3;
    // Without a limit, lineCount is set to the number of lines produced: 10 letters in lines of 4,
    // 4 and 2 give 3.
    QTest::newRow("no limit") << repeated('a', 10) << 0 << four + "\n" + four + "\naa" << 3;
    QTest::newRow("one line") << "aaa" << 2 << "aaa" << 1;
    // Empty text still counts as one line.
    QTest::newRow("empty") << "" << 2 << "" << 1;
}

void TstTextlayout::elidedMultiLineCount()
{
    QFETCH(QString, text);
    QFETCH(int, limit);
    QFETCH(QString, broken);
    QFETCH(int, count);
    const QFontMetrics metrics(m_font);
    // lineCount is both the limit passed in and the count passed back.
    int lineCount = limit;
    QCOMPARE(CommonFun::getElidedMultiLineTextCount(4 * m_advance + m_advance / 2, text, metrics, lineCount),
             broken);
    QCOMPARE(lineCount, count);

    // A first unit wider than the width leaves the text alone.
    lineCount = limit;
    QCOMPARE(CommonFun::getElidedMultiLineTextCount(1, QStringLiteral("wide"), metrics, lineCount),
             QStringLiteral("wide"));
    QCOMPARE(lineCount, 1);
}

void TstTextlayout::readGbkFiles()
{
    QTextCodec *gbk = QTextCodec::codecForName("GBK");
    QVERIFY(gbk);
    // The files hold GBK bytes, so the same strings come back only if the reader decodes them as
    // GBK.
    const QString first = m_env.writeFile(QStringLiteral("style/a.css"), gbk->fromUnicode(QStringLiteral("QLabel{font-family:\"微软雅黑\";}")));
    const QString second = m_env.writeFile(QStringLiteral("style/b.css"), gbk->fromUnicode(QStringLiteral("/* 注释 */")));
    QCOMPARE(CommonFun::readGbkTextFiles({ first, second }),
             QStringList({ QStringLiteral("QLabel{font-family:\"微软雅黑\";}"), QStringLiteral("/* 注释 */") }));
    // An empty list of paths gives an empty list.
    QCOMPARE(CommonFun::readGbkTextFiles({}), QStringList());
}

void TstTextlayout::readGbkFilesWithMissingOne()
{
    const QString first = m_env.writeFile(QStringLiteral("style/c.css"), "a{}");
    const QString third = m_env.writeFile(QStringLiteral("style/d.css"), "b{}");
    const QString missing = m_env.rootPath() + QStringLiteral("/style/missing.css");
    // One missing file among others gives a single empty string, not the texts of the files that
    // do exist.
    QCOMPARE(CommonFun::readGbkTextFiles({ first, missing, third }), QStringList({ QString() }));
}

void TstTextlayout::gbkConversion()
{
    // Round trips in both directions are checked against fixed bytes. An empty wide string gives
    // an empty byte string.
    QCOMPARE(CommonFun::wideToLocal8Bit(L"中文ab"), std::string("\xD6\xD0\xCE\xC4" "ab"));
    QCOMPARE(CommonFun::local8BitToWide(std::string("\xD6\xD0\xCE\xC4" "ab")), std::wstring(L"中文ab"));
    // GBK's own single extension byte pairs.
    QCOMPARE(CommonFun::local8BitToWide(std::string("\x81\x40")), std::wstring(L"丂"));
    QCOMPARE(CommonFun::wideToLocal8Bit(std::wstring()), std::string());
}

void TstTextlayout::gbkConversionBesideSecondThread()
{
    // setlocale with a null pointer only reads the C locale. That locale is process-wide, so both
    // threads would see any change a conversion made to it.
    const std::string localeBefore = std::setlocale(LC_ALL, nullptr);
    const std::wstring wide = L"张三李四，你好。Orvane 即时通讯";
    const std::string bytes = CommonFun::wideToLocal8Bit(wide);
    QVERIFY(!bytes.empty());

    QAtomicInt stop(0);
    // Written only by the second thread, and read only after wait() has returned.
    int otherFailures = 0;
    // The second thread keeps converting and watches the C locale while this
    // thread converts as well.
    std::unique_ptr<QThread> other(QThread::create([&]() {
        const std::string locale = std::setlocale(LC_ALL, nullptr);
        // The loop runs at least 2000 times even if the main thread has already finished, so the
        // two threads overlap. It stops at 100000 in case the stop flag is never seen.
        for (int i = 0; (i < 2000 || !stop.loadAcquire()) && i < 100000; ++i) {
            if (CommonFun::local8BitToWide(bytes) != wide || CommonFun::wideToLocal8Bit(wide) != bytes)
                ++otherFailures;
            // The locale seen when this thread began must not change while both threads convert.
            if (locale != std::setlocale(LC_ALL, nullptr))
                ++otherFailures;
        }
    }));
    other->start();
    int failures = 0;
    for (int i = 0; i < 2000; ++i) {
        if (CommonFun::wideToLocal8Bit(wide) != bytes || CommonFun::local8BitToWide(bytes) != wide)
            ++failures;
    }
    // Release pairs with the loadAcquire in the second thread's loop condition.
    stop.storeRelease(1);
    // A 60-second limit keeps a stuck thread from hanging the run; wait() returns false on
    // timeout.
    QVERIFY(other->wait(60000));
    QCOMPARE(failures, 0);
    QCOMPARE(otherFailures, 0);
    // The process's C locale must end as it began.
    QCOMPARE(std::string(std::setlocale(LC_ALL, nullptr)), localeBefore);
}

void TstTextlayout::smallUtilities()
{
    // Empty text counts as all digits. Only ASCII 0-9 qualify, and full-width digits do not.
    QVERIFY(CommonFun::isAllDigits(QString()));
    QVERIFY(CommonFun::isAllDigits(QStringLiteral("0123456789")));
    QVERIFY(!CommonFun::isAllDigits(QStringLiteral("12a")));
    QVERIFY(!CommonFun::isAllDigits(QStringLiteral("１２"))); // full-width digits

    QVERIFY(!CommonFun::containsLatinLetter(QStringLiteral("中文1")));
    QVERIFY(CommonFun::containsLatinLetter(QStringLiteral("中a")));
    QVERIFY(!CommonFun::containsLatinLetter(QString()));
    // Only ASCII letters count, so é does not.
    QVERIFY(!CommonFun::containsLatinLetter(QStringLiteral("é")));

    // '+', '-', ':' and '.' are all removed.
    QCOMPARE(CommonFun::removeNumberSeparators(QStringLiteral("+86-10:1.2")), QStringLiteral("861012"));
    // A leading part before the first '-' that begins with 9 is dropped, as in "9-1-2" and "90-1".
    // "8-9" keeps its first part and only loses the separator.
    QCOMPARE(CommonFun::removeNumberSeparatorsAndPrefix(QStringLiteral("9-1-2")), QStringLiteral("12"));
    QCOMPARE(CommonFun::removeNumberSeparatorsAndPrefix(QStringLiteral("90-1")), QStringLiteral("1"));
    QCOMPARE(CommonFun::removeNumberSeparatorsAndPrefix(QStringLiteral("8-9")), QStringLiteral("89"));

    // Each pair is read as hex: 0x33 = 51, 0xaf = 175, 0x56 = 86. The leading '#' is optional.
    QCOMPARE(CommonFun::hexColorToRgbText(QStringLiteral("#33af56")), QStringLiteral("51,175,86"));
    QCOMPARE(CommonFun::hexColorToRgbText(QStringLiteral("FFFFFF")), QStringLiteral("255,255,255"));
    // A pair that is not hex gives 0, while the other pairs still convert.
    QCOMPARE(CommonFun::hexColorToRgbText(QStringLiteral("#zz0010")), QStringLiteral("0,0,16"));
}

void TstTextlayout::randomNumber()
{
    // A bound of 1 or below gives 0. With bound 1, 0 is also the only value in [0, 1).
    for (qint64 bound : { qint64(0), qint64(-5), qint64(1) })
        QCOMPARE(CommonFun::getRandomNumber(bound), qint64(0));

    QSet<qint64> seen;
    for (int i = 0; i < 200; ++i) {
        const qint64 value = CommonFun::getRandomNumber(10);
        QVERIFY(value >= 0 && value < 10);
        seen.insert(value);
    }
    // Calls within the same second still differ.
    QVERIFY(seen.size() > 1);

    // A bound of 2^40 checks that bounds beyond 32 bits are still respected.
    const qint64 large = qint64(1) << 40;
    const qint64 value = CommonFun::getRandomNumber(large);
    QVERIFY(value >= 0 && value < large);
}

ORVANE_TEST_MAIN(TstTextlayout)
#include "tst_textlayout.moc"
