#pragma once

#include <QString>
#include <QStringList>

#include <string>

class QFontMetrics;
class QWidget;

// Text width, wrapping and eliding.
// Reached as CommonFun::name; see CommonFun.h.
//
// Two measures are used side by side: the display length, a count of UTF-16
// units in which the common CJK ideographs (U+4E00..U+9FA5) count 2 and every
// other unit 1, for fixed cut-offs; and pixel widths from a widget's font
// metrics, for fitting a text into a label.
class CommonTextLayout
{
public:
    CommonTextLayout() = delete;

    static int getDisplayLength(const QString &text);
    // The text with "\n" inserted after each run that reaches the limit; a
    // line holds the limit, or one more when an ideograph crosses it. A limit
    // below 1 leaves the text as it is.
    static QString wrapTextByLength(const QString &text, int limit);
    // The longest leading part whose display length does not exceed maximum.
    static QString truncateByDisplayLength(const QString &text, int maximum);
    // The leading part of display length at most 8, followed by "..." when
    // anything was dropped.
    static QString elideShortText(const QString &text);

    // Fits a text to the widget's width and fixes the widget's height to the
    // lines produced, cut with "..." after maxLines lines (0: no limit).
    // Paragraph HTML (starting "<p") is delivered as it is and only sizes the
    // widget. False when the text fits on one line: it is then delivered
    // without its line breaks and the height is left alone.
    static bool elideRichText(QString text, QWidget *widget, QString &elidedText, int maxLines);
    // The text with line breaks inserted where a line would exceed width
    // pixels; with maxLines (0: no limit) lines, the last one is cut and ends
    // in "...".
    static QString getElidedMultiLineText(int width, const QString &text, const QFontMetrics &metrics,
                                          int maxLines);
    // The same breaking, but lineCount is both the limit, counting the first
    // line as 1 (0: no limit), and, on return, the number of lines counted.
    static QString getElidedMultiLineTextCount(int width, const QString &text,
                                               const QFontMetrics &metrics, int &lineCount);

    // Each file read whole as GBK text, in order; a single empty text when
    // any of them cannot be opened.
    static QStringList readGbkTextFiles(const QStringList &paths);
    // Between wide text and the Chinese (GBK) code page. Safe from any
    // thread: no process-wide locale is touched.
    static std::string wideToLocal8Bit(const std::wstring &text);
    static std::wstring local8BitToWide(const std::string &text);

    static bool containsLatinLetter(const QString &text);
    // True when every unit is 0-9, and for an empty text.
    static bool isAllDigits(const QString &text);
    // Without any "-", ":", "." or "+".
    static QString removeNumberSeparators(const QString &text);
    // The same, then a leading "90", or else a leading "9", removed.
    static QString removeNumberSeparatorsAndPrefix(const QString &text);
    // "#33af56" gives "51,175,86"; a part that is not hexadecimal reads 0.
    static QString hexColorToRgbText(const QString &color);
    // A number from 0 to bound - 1; 0 for a bound below 1.
    static qint64 getRandomNumber(qint64 bound);

private:
    struct BrokenText
    {
        QString text;
        int breaks = 0;
    };
    static BrokenText breakToWidth(int width, const QString &text, const QFontMetrics &metrics,
                                   int breakLimit);
};
