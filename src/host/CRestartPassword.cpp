/*
 * Stores a phone and password as one versioned QDataStream record in the user's runtime folder and
 * hands it back once. write creates the file through CPrivateFile and removes it again if the
 * record cannot be written in full. take removes the file before parsing it, and returns the
 * password only when the stream status, the format version and the phone all match. readOwnFile is
 * the gate that take reads through: it refuses links, anything that is not a plain file, files of
 * another user and anything over the size cap.
 */
#include "CRestartPassword.h"

#include "CLogManger.h"
#include "CPrivateFile.h"

#include <QDataStream>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <unistd.h>

namespace {

const char kFileName[] = "/orvaneim-restart";
constexpr quint32 kFormatVersion = 1;
// Far more than a phone and a password take.
constexpr qint64 kMaxFileSize = 16 * 1024;

} // namespace

QString CRestartPassword::filePath()
{
    // XDG_RUNTIME_DIR: private to the user and gone after a reboot.
    return QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation) + QLatin1String(kFileName);
}

bool CRestartPassword::write(const QString &phone, const QString &password)
{
    const QString path = filePath();
    QFile file;
    if (!CPrivateFile::create(file, path)) {
        LOG_ERROR << "CRestartPassword::write ERROR, cannot create " << path;
        return false;
    }
    QByteArray content;
    QDataStream stream(&content, QIODevice::WriteOnly);
    stream.setVersion(QDataStream::Qt_5_15);
    stream << kFormatVersion << phone << password;

    const bool written = file.write(content) == content.size() && file.flush();
    file.close();
    if (!written) {
        LOG_ERROR << "CRestartPassword::write ERROR, cannot write " << path;
        QFile::remove(path);
    }
    return written;
}

QString CRestartPassword::take(const QString &phone)
{
    const QString path = filePath();
    const QFileInfo info(path);
    // exists() follows links, so a dangling link reports false; isSymLink still catches it, and
    // the link is then removed below like any other file.
    if (!info.exists() && !info.isSymLink())
        return QString();
    const QByteArray content = readOwnFile(path);
    QFile::remove(path);

    QDataStream stream(content);
    stream.setVersion(QDataStream::Qt_5_15);
    quint32 version = 0;
    QString storedPhone;
    QString password;
    stream >> version >> storedPhone >> password;
    if (stream.status() != QDataStream::Ok || version != kFormatVersion || storedPhone != phone)
        return QString();
    return password;
}

QByteArray CRestartPassword::readOwnFile(const QString &path)
{
    const QFileInfo info(path);
    if (info.isSymLink() || !info.isFile() || info.ownerId() != ::getuid() || info.size() > kMaxFileSize) {
        LOG_WARN << "CRestartPassword::take ignores " << path << ", not a file of this user";
        return QByteArray();
    }
    QFile file(path);
    // The read is capped as well, in case the file grew after the size check.
    return file.open(QIODevice::ReadOnly) ? file.read(kMaxFileSize) : QByteArray();
}
