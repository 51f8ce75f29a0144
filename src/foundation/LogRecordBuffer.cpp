#include "LogRecordBuffer.h"

#include <QVarLengthArray>

#include <algorithm>
#include <cstring>

namespace {

struct Header
{
    qint32 level;
    qint32 sourceSize;
    qint32 textSize;
};

// Large enough that a block takes hundreds of ordinary lines, small enough
// to stay below the size at which the allocator maps fresh pages for it.
constexpr int kBlockBytes = 64 * 1024;
// Emptied blocks kept for reuse; beyond them a burst's blocks are freed.
constexpr std::size_t kKeptBlocks = 16;

} // namespace

QByteArray &LogRecordBuffer::blockFor(int recordSize)
{
    if (m_usedBlocks > 0) {
        QByteArray &last = m_blocks[std::size_t(m_usedBlocks - 1)];
        if (last.size() + recordSize <= kBlockBytes)
            return last;
    }
    if (std::size_t(m_usedBlocks) == m_blocks.size()) {
        m_blocks.emplace_back();
        // Reserved, so that emptying the block keeps its memory.
        m_blocks.back().reserve(kBlockBytes);
    }
    return m_blocks[std::size_t(m_usedBlocks++)];
}

void LogRecordBuffer::append(int level, const char *source, int sourceSize, const char *text, int textSize)
{
    const Header header { level, sourceSize, textSize };
    QByteArray &block = blockFor(int(sizeof header) + sourceSize + textSize);
    block.append(reinterpret_cast<const char *>(&header), int(sizeof header));
    block.append(source, sourceSize);
    block.append(text, textSize);
}

void LogRecordBuffer::append(int level, const QString &source, const QString &text)
{
    QVarLengthArray<char, 512> bytes;
    appendUtf8(bytes, source);
    const int sourceSize = bytes.size();
    appendUtf8(bytes, text);
    append(level, bytes.constData(), sourceSize, bytes.constData() + sourceSize, bytes.size() - sourceSize);
}

bool LogRecordBuffer::read(Cursor &cursor, Record &record) const
{
    while (cursor.block < m_usedBlocks) {
        const QByteArray &block = m_blocks[std::size_t(cursor.block)];
        if (cursor.offset + int(sizeof(Header)) <= block.size()) {
            Header header;
            std::memcpy(&header, block.constData() + cursor.offset, sizeof header);
            const char *data = block.constData() + cursor.offset + sizeof header;
            record = Record { header.level, data, header.sourceSize, data + header.sourceSize, header.textSize };
            cursor.offset += int(sizeof header) + header.sourceSize + header.textSize;
            return true;
        }
        ++cursor.block;
        cursor.offset = 0;
    }
    return false;
}

void LogRecordBuffer::clear()
{
    // A block that took one oversized line is not kept at that size.
    m_blocks.erase(std::remove_if(m_blocks.begin(), m_blocks.end(),
                                  [](const QByteArray &block) { return block.capacity() > kBlockBytes; }),
                   m_blocks.end());
    if (m_blocks.size() > kKeptBlocks)
        m_blocks.resize(kKeptBlocks);
    for (QByteArray &block : m_blocks)
        block.resize(0); // keeps the reserved capacity
    m_usedBlocks = 0;
}
