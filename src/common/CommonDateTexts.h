#pragma once

#include <QDateTime>
#include <QString>

// Date and time texts.
// Reached as CommonFun::name; see CommonFun.h.
//
// Day-relative texts compare calendar days and years of the local clock; the
// words "yesterday" and "thedaybeforeyesterday" are translation keys, the
// elapsed-time and duration words fixed Chinese texts. Time texts are
// "yyyy-MM-dd hh:mm:ss" (19 characters) or "yyyy-MM-dd hh:mm:ss.zzz";
// milliseconds texts count from 1970-01-01 00:00 UTC. A time that cannot be
// read gives an empty text.
class CommonDateTexts
{
public:
    CommonDateTexts() = delete;

    // "hh:mm" today, the translated yesterday / day before yesterday,
    // "MM-dd" this year, "yyyy-MM-dd" in other years.
    static QString getDateText(const QString &timeText);
    // The same day part followed by a space and "hh:mm" ("hh:mm" alone today).
    static QString getDateTimeText(const QString &timeText);
    // As getDateTimeText, but the translated words take the time without a
    // space and other years read "yyyy-MM-dd hh:mm".
    static QString getMsecsDateTimeText(const QString &msecsText);
    // "3分钟前", "2小时前", yesterday, "5天前", "1年前" and so on.
    static QString getElapsedTimeText(const QString &msecsText);
    // "hh:mm:ss", the hours unlimited.
    static QString getClockDurationText(qint64 seconds);
    // "1小时2分5秒", leaving out the parts that are 0.
    static QString getDurationText(qint64 seconds);
    // Leading zeros up to four digits.
    static QString getFourDigitNumber(int number);

    // Where "now" comes from; null restores the local clock. For tests,
    // whose day-relative answers must not depend on when they run.
    using NowSource = QDateTime (*)();
    static void setNowSource(NowSource source);
};
