#pragma once

#include <QString>

// A comma-separated custom log built from two template files under
// "Resources/CustomLog/". Part of the library's interface; the client itself
// does not write such a log.

QString readCustomLogHeader();
QString readCustomLogTemplate();
// Fills the template's markers %1..%9 in one pass; the eighth value is made
// safe for a quoted CSV field first.
QString formatCustomLogLine(const QString &v1, const QString &v2, const QString &v3,
                            const QString &v4, const QString &v5, const QString &v6,
                            const QString &v7, const QString &v8, const QString &v9);
// The number after the first "-" of the line's first quoted field; 1 when
// there is none.
quint64 parseCustomLogNumber(const QString &line);
