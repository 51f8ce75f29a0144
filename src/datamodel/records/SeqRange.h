#pragma once

#include "RecordMember.h"

#include <QList>
#include <QString>

// A closed range of message sequence numbers. Its text form ("8", "10-12")
// is stored in the session table and sent to the message-history API.
class SeqRange
{
public:
    SeqRange() = default;
    explicit SeqRange(qint64 seq);
    SeqRange(qint64 first, qint64 last);

    // "n" or "begin-end", parts trimmed and read as decimal numbers; 0..0
    // when a part is no number or there are more than two parts.
    static SeqRange fromText(const QString &text);
    QString toText() const;

    // The empty text gives no ranges; otherwise one range per ","-separated
    // part, unreadable parts included (as 0..0).
    static QList<SeqRange> rangesFromText(const QString &text);
    static QString rangesToText(const QList<SeqRange> &ranges);

    // Backwards, or ending at 0.
    bool isEmpty() const { return begin > end || end == 0; }

    bool operator==(const SeqRange &other) const { return begin == other.begin && end == other.end; }
    bool operator!=(const SeqRange &other) const { return !(*this == other); }

    RECORD_MEMBER(qint64, begin, Begin)
    RECORD_MEMBER(qint64, end, End)
};
