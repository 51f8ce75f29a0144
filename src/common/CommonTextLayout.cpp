/*
 * Measures, wraps and shortens text for display, converts between GBK bytes and Unicode, and
 * cleans number and colour texts. There are two measures. One is a weight in which each CJK
 * ideograph counts two and every other UTF-16 unit one, used by the length, wrap, truncate and
 * short-elide calls. The other is pixel widths from QFontMetrics, used by elideRichText through
 * fitLines and by the two multi-line calls through breakToWidth. elideRichText reads the widget's
 * current width and then sets its fixed height to the lines it produced.
 */
#include "CommonTextLayout.h"

#include "CLogManger.h"

#include <QFile>
#include <QFontMetrics>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTextCodec>
#include <QTextStream>
#include <QWidget>

#include <algorithm>
#include <random>

namespace {

const QString kEllipsis = QStringLiteral("...");
const int kShortTextLength = 8;
// A line of a fitted label keeps this many pixels free at its right.
const int kLineRightReserve = 5;

// Weight 2 for the CJK ideograph range U+4E00 to U+9FA5, 1 for every other UTF-16 unit, so a
// surrogate pair weighs 2.
int unitWeight(QChar unit)
{
    return unit.unicode() >= 0x4E00 && unit.unicode() <= 0x9FA5 ? 2 : 1;
}

// The code page the client has always exchanged with Chinese Windows
// programs and files. QTextCodec converts without touching the C locale, so
// conversions on several threads cannot disturb each other.
QTextCodec *layoutGbkCodec()
{
    // May be null; both conversions then fall back to the local 8-bit encoding.
    QTextCodec *codec = QTextCodec::codecForName("GBK");
    if (!codec)
        LOG_ERROR << "CommonTextLayout gbkCodec ERROR,no GBK codec available";
    return codec;
}

// The lines of a text that fit into width pixels less the right reserve;
// every line takes at least one unit.
QStringList fitLines(const QString &text, const QFontMetrics &metrics, int width)
{
    QStringList lines;
    const int limit = width - kLineRightReserve;
    int start = 0;
    while (start < text.size()) {
        // The first unit is taken even when it is wider than the limit, so the loop always
        // advances.
        int length = 1;
        // The line grows while one more unit still stays narrower than the limit.
        while (start + length < text.size()
               && metrics.horizontalAdvance(text.mid(start, length + 1)) < limit) {
            ++length;
        }
        lines << text.mid(start, length);
        start += length;
    }
    return lines;
}

// The margin of the first "margin:<n>px" of a paragraph text; 0 when there
// is none or it is not a number.
int paragraphMargin(const QString &html)
{
    static const QString marginKey = QStringLiteral("margin:");
    const int start = html.indexOf(marginKey);
    if (start < 0)
        return 0;
    const int valueStart = start + marginKey.size();
    // The first "px" after the key ends the value: "margin:0 auto;padding:3px" reads "0
    // auto;padding:3", which is not a number and gives 0.
    const int end = html.indexOf(QLatin1String("px"), valueStart);
    if (end < 0)
        return 0;
    return html.mid(valueStart, end - valueStart).toInt();
}

} // namespace

int CommonTextLayout::getDisplayLength(const QString &text)
{
    int length = 0;
    // Example: "ab中" weighs 1 + 1 + 2 = 4.
    for (const QChar unit : text)
        length += unitWeight(unit);
    return length;
}

QString CommonTextLayout::wrapTextByLength(const QString &text, int limit)
{
    if (limit < 1)
        return text;
    QString result;
    int lineStart = 0;
    int lineLength = 0;
    for (int i = 0; i < text.size(); ++i) {
        lineLength += unitWeight(text.at(i));
        // A line closes once its weight reaches the limit. With limit 4, "ab中cd" gives "ab中\ncd".
        if (lineLength < limit)
            continue;
        result += QStringRef(&text, lineStart, i + 1 - lineStart);
        lineStart = i + 1;
        lineLength = 0;
        // No newline is added when the text ends exactly at a break.
        if (lineStart < text.size())
            result += QLatin1Char('\n');
    }
    return result + QStringRef(&text, lineStart, text.size() - lineStart);
}

QString CommonTextLayout::truncateByDisplayLength(const QString &text, int maximum)
{
    int length = 0;
    for (int i = 0; i < text.size(); ++i) {
        length += unitWeight(text.at(i));
        // Keeps the units whose running weight stays within maximum: with 3, "a中b" gives "a中".
        if (length > maximum)
            return text.left(i);
    }
    return text;
}

QString CommonTextLayout::elideShortText(const QString &text)
{
    const QString kept = truncateByDisplayLength(text, kShortTextLength);
    // "..." is added only when something was cut.
    return kept.size() < text.size() ? kept + kEllipsis : kept;
}

// Returns true when it set the widget's height. text is taken by value, so removing its newlines
// leaves the caller's text untouched.
bool CommonTextLayout::elideRichText(QString text, QWidget *widget, QString &elidedText, int maxLines)
{
    if (!widget) {
        elidedText = text;
        return false;
    }
    const QFontMetrics metrics = widget->fontMetrics();
    const int width = widget->width();

    if (text.startsWith(QLatin1String("<p"))) {
        elidedText = text;
        const int margin = paragraphMargin(text);
        const int paragraphs = qMax(1, text.count(QLatin1String("</p>")));
        // Example: 3 paragraphs, line spacing 20 and margin 4 give 20 * 3 + 2 * 4 = 68 pixels.
        widget->setFixedHeight(metrics.lineSpacing() * paragraphs + (paragraphs - 1) * margin);
        return true;
    }

    text.remove(QLatin1Char('\n'));
    // Text that fits on one line keeps its text and leaves the height unchanged.
    if (metrics.horizontalAdvance(text) <= width) {
        elidedText = text;
        return false;
    }

    QStringList lines = fitLines(text, metrics, width);
    if (maxLines > 0 && lines.size() > maxLines) {
        lines.erase(lines.begin() + maxLines, lines.end());
        // The last kept line gives up one unit to make room for "...".
        lines.last().chop(1);
        lines.last() += kEllipsis;
    }
    elidedText = lines.join(QLatin1Char('\n'));
    widget->setFixedHeight(metrics.lineSpacing() * lines.size() + 2);
    return true;
}

CommonTextLayout::BrokenText CommonTextLayout::breakToWidth(int width, const QString &text,
                                                            const QFontMetrics &metrics, int breakLimit)
{
    BrokenText broken { text, 0 };
    // Text whose first unit is already wider than width comes back unchanged with no breaks.
    if (text.isEmpty() || metrics.horizontalAdvance(text.at(0)) > width)
        return broken;

    QString &copy = broken.text;
    // Past the limit the line being cut loses its last character to "...".
    auto reachedLimit = [&](int k) {
        // A negative limit never cuts.
        if (breakLimit < 0 || broken.breaks < breakLimit)
            return false;
        // The cut drops the newline at k and the unit before it. Example: limit 2, third overflow:
        // the first overflow inserts a break, the second reaches the limit and cuts, leaving two
        // lines ending in "...".
        copy = copy.left(qMax(0, k - 1)) + kEllipsis;
        return true;
    };
    int lineWidth = 0;
    for (int k = 0; k < copy.size(); ++k) {
        const QChar unit = copy.at(k);
        const int unitWidth = metrics.horizontalAdvance(unit);
        lineWidth += unitWidth;
        // Newlines already in the text count as breaks and restart the line width.
        if (unit == QLatin1Char('\n')) {
            lineWidth = 0;
            ++broken.breaks;
            if (reachedLimit(k))
                break;
        } else if (lineWidth > width && unitWidth < width) {
            // The unit opens the next line and is measured there again.
            lineWidth = 0;
            // A unit wider than width on its own never gets a break.
            copy.insert(k, QLatin1Char('\n'));
            ++broken.breaks;
            if (reachedLimit(k))
                break;
        }
    }
    return broken;
}

QString CommonTextLayout::getElidedMultiLineText(int width, const QString &text,
                                                 const QFontMetrics &metrics, int maxLines)
{
    // A maxLines of 0 or less means no limit.
    return breakToWidth(width, text, metrics, maxLines > 0 ? maxLines : -1).text;
}

QString CommonTextLayout::getElidedMultiLineTextCount(int width, const QString &text,
                                                      const QFontMetrics &metrics, int &lineCount)
{
    // The limit counts the first line, the breaks do not.
    const BrokenText broken = breakToWidth(width, text, metrics, lineCount > 0 ? lineCount - 1 : -1);
    // lineCount is both in and out: the limit going in, the number of breaks plus one coming out.
    lineCount = broken.breaks + 1;
    return broken.text;
}

QStringList CommonTextLayout::readGbkTextFiles(const QStringList &paths)
{
    QStringList texts;
    for (const QString &path : paths) {
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly | QIODevice::Text)) {
            LOG_WARN << "CommonTextLayout::readGbkTextFiles ERROR,cannot open " << path << ","
                     << file.errorString();
            // One file that fails to open discards all texts read so far; the result is then a
            // single empty text.
            return QStringList { QString() };
        }
        QTextStream stream(&file);
        // Text mode has already turned "\r\n" into "\n".
        stream.setCodec("GBK");
        texts << stream.readAll();
    }
    return texts;
}

std::string CommonTextLayout::wideToLocal8Bit(const std::wstring &text)
{
    const QString unicode = QString::fromStdWString(text);
    QTextCodec *codec = layoutGbkCodec();
    return (codec ? codec->fromUnicode(unicode) : unicode.toLocal8Bit()).toStdString();
}

std::wstring CommonTextLayout::local8BitToWide(const std::string &text)
{
    const QByteArray bytes = QByteArray::fromStdString(text);
    QTextCodec *codec = layoutGbkCodec();
    return (codec ? codec->toUnicode(bytes) : QString::fromLocal8Bit(bytes)).toStdWString();
}

bool CommonTextLayout::containsLatinLetter(const QString &text)
{
    static const QRegularExpression latinLetter(QStringLiteral("[A-Za-z]"));
    return text.contains(latinLetter);
}

bool CommonTextLayout::isAllDigits(const QString &text)
{
    // An empty text counts as all digits.
    return std::all_of(text.cbegin(), text.cend(), [](QChar unit) {
        return unit >= QLatin1Char('0') && unit <= QLatin1Char('9');
    });
}

QString CommonTextLayout::removeNumberSeparators(const QString &text)
{
    // Removes every "-", ":", "." and "+".
    static const QRegularExpression separators(QStringLiteral("[-:.+]"));
    return QString(text).remove(separators);
}

QString CommonTextLayout::removeNumberSeparatorsAndPrefix(const QString &text)
{
    const QString number = removeNumberSeparators(text);
    // "90" is tested before "9": "+90-555" gives "555", while "9123" gives "123".
    if (number.startsWith(QLatin1String("90")))
        return number.mid(2);
    if (number.startsWith(QLatin1Char('9')))
        return number.mid(1);
    return number;
}

QString CommonTextLayout::hexColorToRgbText(const QString &color)
{
    const QString hex = QString(color).remove(QLatin1Char('#'));
    auto component = [](const QString &part) { return QString::number(part.toInt(nullptr, 16)); };
    // "#FF8000" gives "255,128,0"; a part that is not hex reads as 0.
    return component(hex.left(2)) + QLatin1Char(',') + component(hex.mid(2, 2)) + QLatin1Char(',')
        + component(hex.right(2));
}

qint64 CommonTextLayout::getRandomNumber(qint64 bound)
{
    // A bound below 1 returns 0, because the range 0 to bound - 1 would be empty.
    if (bound < 1)
        return 0;
    std::uniform_int_distribution<qint64> distribution(0, bound - 1);
    // The global generator serves as the uniform random bit source, giving each value from 0 to
    // bound - 1 equal odds.
    return distribution(*QRandomGenerator::global());
}
