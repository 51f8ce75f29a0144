/*
 * Reads the custom log's header and line template as UTF-8, fills the template with one line's
 * values, and reads back the number in a line's first field.
 */
#include "CustomLogHelpers.h"

#include <QFile>
#include <QTextStream>

namespace {

QString readUtf8File(const QString &path)
{
    QFile file(path);
    // A missing or unreadable file reads as the empty text, just like an empty file.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return QString();
    QTextStream stream(&file);
    stream.setCodec("UTF-8");
    return stream.readAll();
}

} // namespace

QString readCustomLogHeader()
{
    return readUtf8File(QStringLiteral("Resources/CustomLog/LogHeader.txt"));
}

QString readCustomLogTemplate()
{
    return readUtf8File(QStringLiteral("Resources/CustomLog/LogTemplate.txt"));
}

QString formatCustomLogLine(const QString &v1, const QString &v2, const QString &v3,
                            const QString &v4, const QString &v5, const QString &v6,
                            const QString &v7, const QString &v8, const QString &v9)
{
    // Read on the first call only, so a template missing then stays empty for the process.
    static const QString lineTemplate = readCustomLogTemplate();
    QString escaped = v8;
    // Quotes are doubled as CSV does, and newlines become a literal \n so the record stays on one
    // line.
    escaped.replace(QLatin1Char('"'), QLatin1String("\"\""));
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    // The multi-argument arg() replaces all markers in a single pass, so a
    // marker inside a value is left alone.
    return lineTemplate.arg(v1, v2, v3, v4, v5, v6, v7, escaped, v9);
}

quint64 parseCustomLogNumber(const QString &line)
{
    const int quote = line.indexOf(QLatin1Char('"'), 1);
    const QString field = quote < 0 ? line.mid(1) : line.mid(1, quote - 1);
    bool ok = false;
    // For "\"ab-42\",x" the field is "ab-42" and the number 42; without "-" the whole field is
    // parsed.
    const quint64 number = field.mid(field.indexOf(QLatin1Char('-')) + 1).toULongLong(&ok);
    return ok ? number : 1;
}
