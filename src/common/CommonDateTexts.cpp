/*
 * Turns stored times into display texts and turns counts of seconds into duration texts. A time
 * arrives either as "yyyy-MM-dd hh:mm:ss" text, with or without milliseconds, or as
 * millisecond-epoch text, and text that cannot be parsed yields an empty result. The current time
 * comes from now(), which uses a source installed by setNowSource, else the system clock. The date
 * getters pass through classify and dayRelativeText, each with its own DayTextStyle.
 * getElapsedTimeText counts back from now in years, days, hours or minutes.
 */
#include "CommonDateTexts.h"

#include <QCoreApplication>

#include <atomic>

namespace {

// Null means the system clock. The pointer is stored and loaded atomically, so it can be swapped
// while another thread reads it.
std::atomic<CommonDateTexts::NowSource> nowSource{nullptr};

// "yyyy-MM-dd hh:mm:ss" is 10 + 1 + 8 = 19 characters long.
constexpr int kShortTimeTextLength = 19;
const QString kClock = QStringLiteral("hh:mm");

QDateTime now()
{
    const CommonDateTexts::NowSource source = nowSource.load();
    return source ? source() : QDateTime::currentDateTime();
}

QString translated(const char *key)
{
    return QCoreApplication::translate("QObject", key);
}

QString minutesAgo(qint64 minutes)
{
    return QString::number(minutes) + QStringLiteral("分钟前");
}

QString hoursAgo(qint64 hours)
{
    return QString::number(hours) + QStringLiteral("小时前");
}

QDateTime fromTimeText(const QString &timeText)
{
    // Any other length is parsed with ".zzz"; text matching neither format gives an invalid
    // QDateTime, which the getters answer with an empty text.
    return QDateTime::fromString(timeText, timeText.size() == kShortTimeTextLength
                                               ? QStringLiteral("yyyy-MM-dd hh:mm:ss")
                                               : QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
}

QDateTime fromMsecsText(const QString &msecsText)
{
    bool ok = false;
    const qint64 msecs = msecsText.toLongLong(&ok);
    // Text that is empty or not a whole number gives an invalid time.
    return ok ? QDateTime::fromMSecsSinceEpoch(msecs) : QDateTime();
}

// Where a time lies, in calendar terms, from today.
enum class Day { OtherYear, Today, Future, Yesterday, DayBeforeYesterday, Earlier };

Day classify(const QDateTime &time, const QDateTime &current)
{
    // The year is checked first, so a time on the last day of the previous year counts as
    // OtherYear, not Yesterday.
    if (time.date().year() != current.date().year())
        return Day::OtherYear;
    // Counted from the time to today, so a past time gives a positive count.
    const qint64 days = time.date().daysTo(current.date());
    if (days == 1)
        return Day::Yesterday;
    if (days == 2)
        return Day::DayBeforeYesterday;
    if (days == 0)
        return Day::Today;
    return days < 0 ? Day::Future : Day::Earlier;
}

// How one kind of day-relative text writes each kind of day. The two
// translated words are followed by wordSeparator and the clock, or stand
// alone when it is null.
struct DayTextStyle {
    const char *otherYear;
    const char *today;
    const char *future;
    const char *earlier;
    const char *wordSeparator;
};

constexpr DayTextStyle kDateStyle{"yyyy-MM-dd", "hh:mm", "hh:mm", "MM-dd", nullptr};
constexpr DayTextStyle kDateTimeStyle{"yyyy-MM-dd hh:mm", "hh:mm", "hh:mm", "MM-dd hh:mm", " "};
// With an empty separator the translated word joins the clock directly, and a future day shows its
// month and day as well as the clock.
constexpr DayTextStyle kMsecsDateTimeStyle{"yyyy-MM-dd hh:mm", "hh:mm", "MM-dd hh:mm", "MM-dd hh:mm", ""};

QString dayRelativeText(const QDateTime &time, const DayTextStyle &style)
{
    if (!time.isValid())
        return QString();
    const auto word = [&](const char *key) {
        const QString text = translated(key);
        // A non-null separator, even an empty one, appends the clock after the word.
        return style.wordSeparator ? text + QLatin1String(style.wordSeparator) + time.toString(kClock) : text;
    };
    switch (classify(time, now())) {
    case Day::OtherYear:
        return time.toString(QLatin1String(style.otherYear));
    case Day::Today:
        return time.toString(QLatin1String(style.today));
    case Day::Future:
        return time.toString(QLatin1String(style.future));
    case Day::Yesterday:
        return word(QT_TRANSLATE_NOOP("QObject", "yesterday"));
    case Day::DayBeforeYesterday:
        return word(QT_TRANSLATE_NOOP("QObject", "thedaybeforeyesterday"));
    case Day::Earlier:
        break;
    }
    return time.toString(QLatin1String(style.earlier));
}

// Only whole hours and minutes of the clock are compared.
QString elapsedToday(const QTime &time, const QTime &current)
{
    // Hour 0 with zero or negative minutes (the same minute) still reads as one minute. For
    // example, 10:50 to 11:10 gives hours 1 and 10 < 50, so 10 - 50 + 60 = 20 minutes.
    const int hours = current.hour() - time.hour();
    if (hours == 0) {
        const int minutes = current.minute() - time.minute();
        return minutes > 0 ? minutesAgo(minutes) : minutesAgo(1);
    }
    if (hours == 1) {
        return current.minute() < time.minute() ? minutesAgo(current.minute() - time.minute() + 60)
                                                 : hoursAgo(1);
    }
    return hoursAgo(hours);
}

struct DurationParts {
    qint64 hours;
    qint64 minutes;
    qint64 seconds;
};

DurationParts splitDuration(qint64 seconds)
{
    // For example, 3725 seconds gives 1 hour, 2 minutes and 5 seconds.
    return {seconds / 3600, (seconds % 3600) / 60, (seconds % 3600) % 60};
}

} // namespace

void CommonDateTexts::setNowSource(NowSource source)
{
    nowSource.store(source);
}

QString CommonDateTexts::getDateText(const QString &timeText)
{
    return dayRelativeText(fromTimeText(timeText), kDateStyle);
}

QString CommonDateTexts::getDateTimeText(const QString &timeText)
{
    return dayRelativeText(fromTimeText(timeText), kDateTimeStyle);
}

QString CommonDateTexts::getMsecsDateTimeText(const QString &msecsText)
{
    return dayRelativeText(fromMsecsText(msecsText), kMsecsDateTimeStyle);
}

QString CommonDateTexts::getElapsedTimeText(const QString &msecsText)
{
    const QDateTime time = fromMsecsText(msecsText);
    if (!time.isValid())
        return QString();
    const QDateTime current = now();
    // A time ahead of the local clock has just happened as far as the reader
    // can tell; counting back from it would give negative texts.
    if (time > current)
        return minutesAgo(1);
    const int years = current.date().year() - time.date().year();
    const qint64 days = time.date().daysTo(current.date());
    // One calendar year apart but under 365 days falls through to the day counts. For example, 30
    // days across a year boundary reads as 30 days, while 400 days reads as 1 year.
    if (years != 0 && !(years == 1 && days < 365))
        return QString::number(years) + QStringLiteral("年前");
    if (days == 0)
        return elapsedToday(time.time(), current.time());
    if (days == 1) {
        // Less than a full day across midnight counts hours instead. For example, 23:00 yesterday
        // to 01:00 today gives 1 - 23 + 24 = 2 hours.
        return current.time().hour() < time.time().hour()
                   ? hoursAgo(current.time().hour() - time.time().hour() + 24)
                   : translated("yesterday");
    }
    if (days == 2)
        return translated("thedaybeforeyesterday");
    return QString::number(days) + QStringLiteral("天前");
}

QString CommonDateTexts::getClockDurationText(qint64 seconds)
{
    const DurationParts parts = splitDuration(seconds);
    // The width pads to two digits and does not cut, so 100 hours prints as "100".
    const auto twoDigits = [](qint64 value) { return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0')); };
    return twoDigits(parts.hours) + QLatin1Char(':') + twoDigits(parts.minutes) + QLatin1Char(':')
           + twoDigits(parts.seconds);
}

QString CommonDateTexts::getDurationText(qint64 seconds)
{
    const DurationParts parts = splitDuration(seconds);
    QString text;
    // Zero parts are left out, so 3605 gives hours and seconds with no minutes, and 0 gives an
    // empty text.
    if (parts.hours > 0)
        text += QString::number(parts.hours) + QStringLiteral("小时");
    if (parts.minutes > 0)
        text += QString::number(parts.minutes) + QStringLiteral("分");
    if (parts.seconds > 0)
        text += QString::number(parts.seconds) + QStringLiteral("秒");
    return text;
}

QString CommonDateTexts::getFourDigitNumber(int number)
{
    // rightJustified does not truncate, so 7 becomes "0007" while 12345 stays five digits.
    return QString::number(number).rightJustified(4, QLatin1Char('0'));
}
