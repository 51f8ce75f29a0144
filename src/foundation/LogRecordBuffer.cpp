#include "LogRecordBuffer.h"

#include <QVarLengthArray>

#include <cstring>

namespace {

struct Header
{
    qint32 level;
    qint32 sourceSize;
    qint32 textSize;
};

} // namespace

void LogRecordBuffer::append(int level, const char *source, int sourceSize, const char *text, int textSize)
{
    const Header header { level, sourceSize, textSize };
    m_bytes.append(reinterpret_cast<const char *>(&header), int(sizeof header));
    m_bytes.append(source, sourceSize);
    m_bytes.append(text, textSize);
}

void LogRecordBuffer::append(int level, const QString &source, const QString &text)
{
    QVarLengthArray<char, 512> bytes;
    appendUtf8(bytes, source);
    const int sourceSize = bytes.size();
    appendUtf8(bytes, text);
    append(level, bytes.constData(), sourceSize, bytes.constData() + sourceSize, bytes.size() - sourceSize);
}

bool LogRecordBuffer::read(int &offset, Record &record) const
{
    if (offset + int(sizeof(Header)) > m_bytes.size())
        return false;
    Header header;
    std::memcpy(&header, m_bytes.constData() + offset, sizeof header);
    const char *data = m_bytes.constData() + offset + sizeof header;
    record = Record { header.level, data, header.sourceSize, data + header.sourceSize, header.textSize };
    offset += int(sizeof header) + header.sourceSize + header.textSize;
    return true;
}
