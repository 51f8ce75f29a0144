/*
 * Builds a private temporary world for one test process. Test mode for QStandardPaths is switched
 * on first. HOME and the XDG config, data and cache folders are then pointed at folders inside a
 * QTemporaryDir, which is removed with the object. Helpers create folders and files below that
 * root and read files back.
 */
#include "CTestEnvironment.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

CTestEnvironment::CTestEnvironment()
{
    QStandardPaths::setTestModeEnabled(true);
    // When the temporary folder could not be made, the environment variables keep their values and
    // isValid() reports false.
    if (!m_root.isValid())
        return;
    const QString home = makeFolder(QStringLiteral("home"));
    qputenv("HOME", QFile::encodeName(home));
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(makeFolder(QStringLiteral("home/.config"))));
    qputenv("XDG_DATA_HOME", QFile::encodeName(makeFolder(QStringLiteral("home/.local/share"))));
    qputenv("XDG_CACHE_HOME", QFile::encodeName(makeFolder(QStringLiteral("home/.cache"))));
}

// mkpath's result is not checked, so the path comes back even when no folder was made.
QString CTestEnvironment::makeFolder(const QString &relativePath) const
{
    const QString path = QDir(m_root.path()).filePath(relativePath);
    QDir().mkpath(path);
    return path;
}

// Returns an empty string on any failure, including a write that stores fewer bytes than given; an
// existing file is truncated first.
QString CTestEnvironment::writeFile(const QString &relativePath, const QByteArray &content) const
{
    const QString path = QDir(m_root.path()).filePath(relativePath);
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(content) != content.size())
        return QString();
    return path;
}

QByteArray CTestEnvironment::readFile(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}
