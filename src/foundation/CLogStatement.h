#pragma once

#include <QByteArray>
#include <QString>
#include <QVarLengthArray>

#include <type_traits>

// One log statement: collects the pieces streamed into it as UTF-8 and queues
// them as one line when the statement ends. Made by the LOG_* macros; a line
// of ordinary length never touches the heap.
class CLogStatement
{
public:
    CLogStatement(int level, const QByteArray &source);
    ~CLogStatement();

    CLogStatement(const CLogStatement &) = delete;
    CLogStatement &operator=(const CLogStatement &) = delete;

    CLogStatement &operator<<(const char *text);
    CLogStatement &operator<<(const QString &text);
    CLogStatement &operator<<(QLatin1String text);
    CLogStatement &operator<<(const QByteArray &utf8);
    CLogStatement &operator<<(bool value);
    CLogStatement &operator<<(char value);
    CLogStatement &operator<<(double value);

    template<typename T, std::enable_if_t<std::is_integral_v<T>, int> = 0>
    CLogStatement &operator<<(T value)
    {
        if constexpr (std::is_signed_v<T>)
            appendNumber(qint64(value));
        else
            appendNumber(quint64(value));
        return *this;
    }

private:
    void appendNumber(qint64 value);
    void appendNumber(quint64 value);

    int m_level;
    const QByteArray &m_source;
    QVarLengthArray<char, 256> m_text;
};
