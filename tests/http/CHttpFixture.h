#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>

// A recorded reply body from tests/http/fixtures ("family/name.json");
// empty when the file is missing, which the comparing test then shows.
inline QByteArray httpFixture(const QString &relativePath)
{
    QFile file(QStringLiteral(ORVANE_HTTP_FIXTURES "/") + relativePath);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
