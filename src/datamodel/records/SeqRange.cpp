/*
 * Converts sequence ranges to and from text, as a single number or "first-last". Lists of ranges
 * are joined by commas. Parsing never fails outright: an unreadable part becomes the default 0..0
 * range.
 */
#include "SeqRange.h"

#include <QStringList>

SeqRange::SeqRange(qint64 seq)
    : begin(seq),
      end(seq)
{
}

SeqRange::SeqRange(qint64 first, qint64 last)
    : begin(first),
      end(last)
{
}

SeqRange SeqRange::fromText(const QString &text)
{
    // KeepEmptyParts makes "5-" two parts, so the empty end fails to read. A text with no "-",
    // such as "7", gives one part that serves as both ends, 7..7.
    const QStringList parts = text.split(QLatin1Char('-'), Qt::KeepEmptyParts);
    // "1-2-3" is rejected here. A negative number such as "-5" splits into "" and "5" and fails on
    // its empty first part.
    if (parts.size() > 2)
        return SeqRange();
    bool beginOk = false;
    bool endOk = false;
    const qint64 first = parts.first().trimmed().toLongLong(&beginOk, 10);
    const qint64 last = parts.last().trimmed().toLongLong(&endOk, 10);
    return beginOk && endOk ? SeqRange(first, last) : SeqRange();
}

QString SeqRange::toText() const
{
    // Equal ends print as one number, so 8..8 gives "8", and fromText reads it back the same.
    if (begin == end)
        return QString::number(begin);
    return QString::number(begin) + QLatin1Char('-') + QString::number(end);
}

QList<SeqRange> SeqRange::rangesFromText(const QString &text)
{
    QList<SeqRange> ranges;
    // Splitting an empty text would give one empty part, read as 0..0. The early return makes it
    // no ranges instead.
    if (text.isEmpty())
        return ranges;
    const QStringList parts = text.split(QLatin1Char(','), Qt::KeepEmptyParts);
    for (const QString &part : parts)
        ranges.append(fromText(part));
    return ranges;
}

QString SeqRange::rangesToText(const QList<SeqRange> &ranges)
{
    QStringList texts;
    for (const SeqRange &range : ranges)
        texts.append(range.toText());
    return texts.join(QLatin1Char(','));
}
