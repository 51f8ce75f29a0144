#pragma once

#include "CGlobalData.h"

#include <QString>
#include <QTemporaryDir>

// A published global data object and a temporary data root holding one
// user's file, opened through the library as the program opens it. The
// library's connections close and the global data is withdrawn at the end.
class CBenchUserDb
{
public:
    explicit CBenchUserDb(const QString &userName = QStringLiteral("bench"), bool open = true);
    ~CBenchUserDb();
    CBenchUserDb(const CBenchUserDb &) = delete;
    CBenchUserDb &operator=(const CBenchUserDb &) = delete;

    bool open();
    // Closes the library's connections, so that a raw one has the file alone.
    void close();
    QString filePath() const;
    QString root() const { return m_root.path(); }
    CGlobalData &globalData() { return m_data; }

private:
    CGlobalData m_data;
    QTemporaryDir m_root;
    QString m_userName;
};
