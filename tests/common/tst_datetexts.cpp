/*
 * Checks CommonFun's date and duration formatters against a clock the test controls. init installs
 * readFakeNow as the now source before every test function and cleanup removes it, so each row
 * sets fakeNow and then calls a formatter, which reads that value through the installed source.
 * Times are written as "yyyy-MM-dd hh:mm:ss" text and, for the formatters that take milliseconds,
 * converted to epoch milliseconds first. The last test clears the source and checks that the
 * formatters fall back to the real clock.
 */
#include "CommonFun.h"
#include "CTestRunner.h"

#include <QtTest>

namespace {

// Each row assigns this before calling a formatter, so no row depends on the clock another row
// left behind.
QDateTime fakeNow;

// Reads fakeNow at call time, so assigning fakeNow after installation changes what the formatters
// see.
QDateTime readFakeNow()
{
    return fakeNow;
}

// Parses local time in one fixed pattern; text in any other shape, such as with a 'T' or with
// milliseconds, gives an invalid QDateTime.
QDateTime at(const QString &text)
{
    return QDateTime::fromString(text, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
}

// Turns a time text into the epoch-millisecond digits that getMsecsDateTimeText and
// getElapsedTimeText take; text that does not parse becomes non-numeric text rather than a number.
QString msecsText(const QString &timeText)
{
    const QDateTime time = at(timeText);
    return time.isValid() ? QString::number(time.toMSecsSinceEpoch()) : QStringLiteral("not a time");
}

// Mid-month and mid-morning, so earlier today, later today, yesterday and the day before all fall
// in the same month and year.
const QString kToday = QStringLiteral("2024-03-15 10:30:00");

} // namespace

class TstDatetexts : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void dayRelative_data();
    void dayRelative();
    void timeTextFormats_data();
    void timeTextFormats();
    void elapsed_data();
    void elapsed();
    void clockDuration_data();
    void clockDuration();
    void duration_data();
    void duration();
    void fourDigits_data();
    void fourDigits();
    void followsTheRealClockWithoutSource();
};

// Runs before every test function, including followsTheRealClockWithoutSource, which then clears
// the source itself.
void TstDatetexts::init()
{
    CommonFun::setNowSource(&readFakeNow);
}

// Runs after each test function, so the fake source never carries over into the next one.
void TstDatetexts::cleanup()
{
    CommonFun::setNowSource(nullptr);
}

// Today shows only hh:mm, the two previous days use words, other days of the same year show MM-dd,
// and other years show the full date. The tomorrow row pins that the two text-based formatters
// show only the time while the millisecond one adds MM-dd, and the millisecond form of the
// relative days has no space before the time.
void TstDatetexts::dayRelative_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("dateText");
    QTest::addColumn<QString>("dateTimeText");
    QTest::addColumn<QString>("msecsDateTimeText");

    QTest::newRow("earlier today") << kToday << "2024-03-15 08:05:00" << "08:05" << "08:05" << "08:05";
    QTest::newRow("later today") << kToday << "2024-03-15 18:40:00" << "18:40" << "18:40" << "18:40";
    QTest::newRow("yesterday") << kToday << "2024-03-14 09:05:00" << "yesterday"
                               << "yesterday 09:05" << "yesterday09:05";
    QTest::newRow("day before yesterday") << kToday << "2024-03-13 23:59:00" << "thedaybeforeyesterday"
                                          << "thedaybeforeyesterday 23:59" << "thedaybeforeyesterday23:59";
    QTest::newRow("three days ago") << kToday << "2024-03-12 07:00:00" << "03-12" << "03-12 07:00"
                                    << "03-12 07:00";
    QTest::newRow("tomorrow") << kToday << "2024-03-16 09:00:00" << "09:00" << "09:00" << "03-16 09:00";
    // The change of year outweighs the one-day gap: ten minutes past midnight on New Year's Day,
    // the previous evening gets its full date rather than the yesterday word.
    QTest::newRow("new year's eve seen on new year")
        << "2024-01-01 00:10:00" << "2023-12-31 23:50:00" << "2023-12-31" << "2023-12-31 23:50"
        << "2023-12-31 23:50";
    QTest::newRow("next year") << kToday << "2025-01-02 08:00:00" << "2025-01-02" << "2025-01-02 08:00"
                               << "2025-01-02 08:00";
}

void TstDatetexts::dayRelative()
{
    QFETCH(QString, now);
    QFETCH(QString, time);
    QFETCH(QString, dateText);
    QFETCH(QString, dateTimeText);
    QFETCH(QString, msecsDateTimeText);

    fakeNow = at(now);
    QCOMPARE(CommonFun::getDateText(time), dateText);
    QCOMPARE(CommonFun::getDateTimeText(time), dateTimeText);
    QCOMPARE(CommonFun::getMsecsDateTimeText(msecsText(time)), msecsDateTimeText);
}

// getDateTimeText accepts two shapes, 19 units with a space between date and time or 23 units with
// milliseconds; any other shape, including the empty string, gives an empty result.
void TstDatetexts::timeTextFormats_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("dateTimeText");

    QTest::newRow("seconds, 19 units") << "2024-03-12 07:00:00" << "03-12 07:00";
    QTest::newRow("milliseconds, 23 units") << "2024-03-12 07:00:00.250" << "03-12 07:00";
    QTest::newRow("19 units, wrong shape") << "2024-03-12T07:00:00" << "";
    QTest::newRow("other length, no milliseconds") << "2024-03-12 07:00" << "";
    QTest::newRow("empty") << "" << "";
}

void TstDatetexts::timeTextFormats()
{
    QFETCH(QString, time);
    QFETCH(QString, dateTimeText);

    fakeNow = at(kToday);
    QCOMPARE(CommonFun::getDateTimeText(time), dateTimeText);
    // getDateText is checked only for emptiness here, since its non-empty value follows the date
    // rules already covered by dayRelative.
    QCOMPARE(CommonFun::getDateText(time).isEmpty(), dateTimeText.isEmpty());
}

// The rows show counting by clock fields rather than by elapsed time: 10:30 to 12:10 is 100
// minutes yet reads two hours, 10:01 to 11:59 is 118 minutes and reads one hour, and 2022-06-01 to
// 2024-03-15 reads two years. Anything under a minute reads as one minute.
void TstDatetexts::elapsed_data()
{
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("time");
    QTest::addColumn<QString>("expected");

    QTest::newRow("now") << kToday << kToday << "1分钟前";
    QTest::newRow("same minute") << "2024-03-15 10:30:59" << "2024-03-15 10:30:01" << "1分钟前";
    QTest::newRow("five minutes") << kToday << "2024-03-15 10:25:00" << "5分钟前";
    QTest::newRow("across the hour") << "2024-03-15 11:01:00" << "2024-03-15 10:59:00" << "2分钟前";
    QTest::newRow("next hour, fewer minutes") << "2024-03-15 11:20:00" << "2024-03-15 10:30:00" << "50分钟前";
    QTest::newRow("next hour, more minutes") << "2024-03-15 11:59:00" << "2024-03-15 10:01:00" << "1小时前";
    QTest::newRow("whole hours only") << "2024-03-15 12:10:00" << "2024-03-15 10:30:00" << "2小时前";
    QTest::newRow("yesterday evening, morning") << "2024-03-15 08:00:00" << "2024-03-14 23:00:00" << "9小时前";
    QTest::newRow("yesterday evening, evening") << "2024-03-15 23:30:00" << "2024-03-14 23:00:00" << "yesterday";
    QTest::newRow("day before yesterday") << kToday << "2024-03-13 12:00:00" << "thedaybeforeyesterday";
    QTest::newRow("ten days") << kToday << "2024-03-05 12:00:00" << "10天前";
    // Across midnight into a new year, twenty minutes read as one hour, unlike the 50-minute row
    // inside a single day.
    QTest::newRow("across new year, an hour")
        << "2024-01-01 00:10:00" << "2023-12-31 23:50:00" << "1小时前";
    QTest::newRow("across new year, 100 days") << kToday << "2023-12-06 10:30:00" << "100天前";
    QTest::newRow("400 days") << kToday << "2023-02-09 10:30:00" << "1年前";
    QTest::newRow("two years") << kToday << "2022-06-01 10:30:00" << "2年前";
    // Times after now, even a year ahead, read as the shortest text.
    QTest::newRow("later today") << kToday << "2024-03-15 11:45:00" << "1分钟前";
    QTest::newRow("next year") << kToday << "2025-01-02 08:00:00" << "1分钟前";
}

void TstDatetexts::elapsed()
{
    QFETCH(QString, now);
    QFETCH(QString, time);
    QFETCH(QString, expected);

    fakeNow = at(now);
    QCOMPARE(CommonFun::getElapsedTimeText(msecsText(time)), expected);
}

// Each part is padded to two digits, but hours grow past two digits rather than wrapping; e.g.
// 3725 s is 1 h 2 min 5 s and gives "01:02:05".
void TstDatetexts::clockDuration_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << "00:00:00";
    QTest::newRow("seconds") << qint64(59) << "00:00:59";
    QTest::newRow("all parts") << qint64(3725) << "01:02:05";
    QTest::newRow("two-digit parts") << qint64(11 * 3600 + 22 * 60 + 33) << "11:22:33";
    QTest::newRow("hundred hours") << qint64(100 * 3600) << "100:00:00";
}

void TstDatetexts::clockDuration()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, expected);
    QCOMPARE(CommonFun::getClockDurationText(seconds), expected);
}

// getDurationText leaves out every zero part, so 0 seconds gives an empty string and 7205 s (2 h 0
// min 5 s) skips the minutes.
void TstDatetexts::duration_data()
{
    QTest::addColumn<qint64>("seconds");
    QTest::addColumn<QString>("expected");
    QTest::newRow("zero") << qint64(0) << "";
    QTest::newRow("one hour") << qint64(3600) << "1小时";
    QTest::newRow("minute and second") << qint64(61) << "1分1秒";
    QTest::newRow("all parts") << qint64(3725) << "1小时2分5秒";
    QTest::newRow("no minutes") << qint64(7205) << "2小时5秒";
}

void TstDatetexts::duration()
{
    QFETCH(qint64, seconds);
    QFETCH(QString, expected);
    QCOMPARE(CommonFun::getDurationText(seconds), expected);
}

// Zero-pads to four digits; a longer number is kept whole, not cut.
void TstDatetexts::fourDigits_data()
{
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0") << 0 << "0000";
    QTest::newRow("7") << 7 << "0007";
    QTest::newRow("42") << 42 << "0042";
    QTest::newRow("123") << 123 << "0123";
    QTest::newRow("1234") << 1234 << "1234";
    QTest::newRow("12345") << 12345 << "12345";
}

void TstDatetexts::fourDigits()
{
    QFETCH(int, number);
    QFETCH(QString, expected);
    QCOMPARE(CommonFun::getFourDigitNumber(number), expected);
}

// Clears the source that init installed, so the formatters must read the system clock themselves.
// The expected texts come from the same current value the calls are given, so only the hh:mm rule
// and the one-minute rule are checked.
void TstDatetexts::followsTheRealClockWithoutSource()
{
    CommonFun::setNowSource(nullptr);
    const QDateTime current = QDateTime::currentDateTime();
    const QString text = current.toString(QStringLiteral("yyyy-MM-dd hh:mm:ss"));
    QCOMPARE(CommonFun::getDateText(text), current.toString(QStringLiteral("hh:mm")));
    QCOMPARE(CommonFun::getElapsedTimeText(QString::number(current.toMSecsSinceEpoch())),
             QStringLiteral("1分钟前"));
}

ORVANE_TEST_GUILESS_MAIN(TstDatetexts)
#include "tst_datetexts.moc"
