#pragma once

#include <QByteArray>
#include <QString>

// Queued log lines packed into one byte buffer: per line a small header
// (level and sizes) followed by the UTF-8 source and text. Producers append
// without allocating once the buffer has grown, and the log thread swaps the
// whole buffer out in one step.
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

    void append(int level, const char *source, int sourceSize, const char *text, int textSize);
    void append(int level, const QString &source, const QString &text);

    // Reads the record at offset and moves offset past it; false at the end.
    bool read(int &offset, Record &record) const;

    bool isEmpty() const { return m_bytes.isEmpty(); }
    // Keeps the capacity, so a buffer that trades places with another stops
    // allocating once both have grown to the usual burst.
    void clear()
    {
        m_bytes.reserve(m_bytes.capacity()); // marks the capacity as one to keep
        m_bytes.resize(0);
    }
    void swap(LogRecordBuffer &other) { m_bytes.swap(other.m_bytes); }

    // Appends text as UTF-8 to any char buffer with append(const char *, int):
    // the common ASCII text is copied without a temporary.
    template<typename Buffer>
    static void appendUtf8(Buffer &out, const QString &text);

private:
    QByteArray m_bytes;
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
