/*
 * Builds one LOG_* line as UTF-8 bytes in the statement's own buffer. The destructor hands the
 * bytes to the manager's logUtf8(), so the line is queued when the full expression ends. Integers
 * are widened to 64 bits and written with to_chars. Doubles are written with QByteArray::number.
 */
#include "CLogStatement.h"

#include "CLogManger.h"
#include "LogRecordBuffer.h"

#include <charconv>
#include <cstring>

namespace {

template<typename T>
void appendDecimal(QVarLengthArray<char, 256> &out, T value)
{
    // 24 characters hold any 64-bit value: "-9223372036854775808" takes 20. to_chars writes no
    // terminator, so the length comes from result.ptr.
    char digits[24];
    const auto result = std::to_chars(digits, digits + sizeof digits, value);
    out.append(digits, int(result.ptr - digits));
}

} // namespace

CLogStatement::CLogStatement(int level, const QByteArray &source)
    : m_level(level)
    , m_source(source)
{
}

CLogStatement::~CLogStatement()
{
    // m_source is a reference, not a copy. The LOG_* macros bind it to a static in their lambda,
    // which outlives the statement.
    CLogManger::instance()->logUtf8(m_level, m_source.constData(), m_source.size(), m_text.constData(),
                                    m_text.size());
}

CLogStatement &CLogStatement::operator<<(const char *text)
{
    // A lone "\n" ends a streamed line elsewhere; here the statement's end
    // does that, so the terminator written out of habit is simply dropped.
    if (text && std::strcmp(text, "\n") != 0)
        m_text.append(text, int(std::strlen(text)));
    return *this;
}

CLogStatement &CLogStatement::operator<<(const QString &text)
{
    LogRecordBuffer::appendUtf8(m_text, text);
    return *this;
}

CLogStatement &CLogStatement::operator<<(QLatin1String text)
{
    // Going through QString re-encodes Latin-1 characters above 127 as UTF-8 rather than copying
    // their raw bytes.
    return *this << QString(text);
}

CLogStatement &CLogStatement::operator<<(const QByteArray &utf8)
{
    m_text.append(utf8.constData(), utf8.size());
    return *this;
}

CLogStatement &CLogStatement::operator<<(bool value)
{
    m_text.append(value ? '1' : '0');
    return *this;
}

CLogStatement &CLogStatement::operator<<(char value)
{
    m_text.append(value);
    return *this;
}

CLogStatement &CLogStatement::operator<<(double value)
{
    // Uses the default 'g' format with 6 significant digits: 3.14159265 becomes "3.14159".
    return *this << QByteArray::number(value);
}

void CLogStatement::appendNumber(qint64 value)
{
    appendDecimal(m_text, value);
}

void CLogStatement::appendNumber(quint64 value)
{
    appendDecimal(m_text, value);
}
