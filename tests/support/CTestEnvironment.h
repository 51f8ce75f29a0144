#pragma once

#include <QString>
#include <QTemporaryDir>

// Gives a test process a private, throw-away world: HOME and the XDG folders
// point into a temporary folder and QStandardPaths runs in test mode, so no
// test reads or writes the real user's files.
class CTestEnvironment
{
public:
    CTestEnvironment();

    bool isValid() const { return m_root.isValid(); }
    QString rootPath() const { return m_root.path(); }
    // A new empty folder below the root, created on demand.
    QString makeFolder(const QString &relativePath) const;
    // Writes text as UTF-8 into a file below the root and returns its path.
    QString writeFile(const QString &relativePath, const QByteArray &content) const;
    // The whole content of any file; empty when it cannot be read.
    static QByteArray readFile(const QString &path);

private:
    QTemporaryDir m_root;
};
