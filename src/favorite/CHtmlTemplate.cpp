/*
 * Reads page templates as UTF-8 and fills their "@KEY@" marks in one left-to-right pass, copying
 * values in without scanning them again.
 */
#include "CHtmlTemplate.h"

#include <QFile>
#include <QRegularExpression>

QString CHtmlTemplate::readUtf8(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

QString CHtmlTemplate::fill(const QString &templateText, const QHash<QString, QString> &values)
{
    static const QRegularExpression key(QStringLiteral("@([A-Za-z0-9_]+)@"));
    QString page;
    page.reserve(templateText.size());
    int from = 0;
    int searchFrom = 0;
    while (true) {
        const QRegularExpressionMatch match = key.match(templateText, searchFrom);
        if (!match.hasMatch())
            break;
        const auto value = values.constFind(match.captured(1));
        if (value == values.cend()) {
            // The closing "@" may open the next key.
            searchFrom = match.capturedEnd() - 1;
            continue;
        }
        // The text from the end of the last replaced key up to this match is copied here, so
        // unknown keys skipped earlier are carried along unchanged.
        page += templateText.midRef(from, match.capturedStart() - from);
        page += *value;
        from = searchFrom = match.capturedEnd();
    }
    page += templateText.midRef(from);
    return page;
}
