#pragma once

#include <QByteArray>
#include <QString>

#include <vector>

// Queued log lines packed into blocks of bytes: per line a small header
// (level and sizes) followed by the UTF-8 source and text. A line goes whole
// into one block and a block is never grown past its size (a line longer
// than a block gets one of its own), so appending never copies the lines
// already queued. Emptied blocks are kept for the next lines, a few of them
// at most, so a steady stream of lines allocates nothing while a burst's
// memory is given back.
class LogRecordBuffer
{
public:
    struct Record
    {
        int level = 0;
        const char *source = nullptr;
        int sourceSize = 0;
        const char *text = nullptr;
        int textSize = 0;
    };

    // Where read() goes on; a default one is at the first line.
    struct Cursor
    {
        int block = 0;
        int offset = 0;
    };

    void append(int level, const char *source, int sourceSize, const char *text, int textSize);
    void append(int level, const QString &source, const QString &text);

    // Reads the record at cursor and moves cursor past it; false at the end.
    bool read(Cursor &cursor, Record &record) const;

    bool isEmpty() const { return m_usedBlocks == 0; }
    int blockCount() const { return m_usedBlocks; }
    void clear();
    void swap(LogRecordBuffer &other)
    {
        m_blocks.swap(other.m_blocks);
        std::swap(m_usedBlocks, other.m_usedBlocks);
    }

    // Appends text as UTF-8 to any char buffer with append(const char *, int):
    // the common ASCII text is copied without a temporary.
    template<typename Buffer>
    static void appendUtf8(Buffer &out, const QString &text);

private:
    QByteArray &blockFor(int recordSize);

    // The first m_usedBlocks hold lines; the rest are empty and kept.
    std::vector<QByteArray> m_blocks;
    int m_usedBlocks = 0;
};

template<typename Buffer>
void LogRecordBuffer::appendUtf8(Buffer &out, const QString &text)
{
    const QChar *chars = text.constData();
    const int size = text.size();
    char ascii[256];
    int done = 0;
    while (done < size) {
        int n = 0;
        while (done + n < size && n < int(sizeof ascii) && chars[done + n].unicode() < 0x80) {
            ascii[n] = char(chars[done + n].unicode());
            ++n;
        }
        if (n == 0) {
            const QByteArray rest = QStringView(text).mid(done).toUtf8();
            out.append(rest.constData(), rest.size());
            return;
        }
        out.append(ascii, n);
        done += n;
    }
}
