/*
 * Creates and opens files with mode 0600 through raw POSIX calls, so the rights hold from the
 * moment the file appears. createFresh uses only calls a signal handler may make; create wraps its
 * descriptor in a QFile, and openForWriting keeps an existing file's contents.
 */
#include "CPrivateFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;

int openFlags(QIODevice::OpenMode mode)
{
    int flags = O_WRONLY | O_CREAT | O_CLOEXEC;
    if (mode & QIODevice::Append)
        flags |= O_APPEND;
    if (mode & QIODevice::Truncate)
        flags |= O_TRUNC;
    return flags;
}

} // namespace

int CPrivateFile::createFresh(const char *path)
{
    if (!path || !path[0])
        return -1;
    // A failing unlink, as when nothing is there, is ignored; the exclusive open decides.
    unlink(path);
    // Exclusive: a file that reappeared since the unlink is not ours to use.
    int fd;
    do {
        fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, kOwnerOnly);
    } while (fd < 0 && errno == EINTR);
    return fd;
}

bool CPrivateFile::create(QFile &file, const QString &path)
{
    const int fd = createFresh(QFile::encodeName(path).constData());
    if (fd < 0)
        return false;
    if (file.open(fd, QIODevice::WriteOnly, QFileDevice::AutoCloseHandle))
        return true;
    close(fd);
    return false;
}

bool CPrivateFile::openForWriting(QFile &file, QIODevice::OpenMode mode)
{
    // The rights are given to open() itself: QFile would create the file with
    // the umask's wider rights first.
    const int fd = ::open(QFile::encodeName(file.fileName()).constData(), openFlags(mode), kOwnerOnly);
    if (fd < 0)
        return false;
    struct stat info {};
    // An existing file keeps its own mode through open(), so wider rights are cut back to 0600
    // here.
    if (::fstat(fd, &info) == 0 && (info.st_mode & 0777) != kOwnerOnly)
        ::fchmod(fd, kOwnerOnly);
    // Truncate is left out because O_TRUNC already emptied the file at open().
    if (!file.open(fd, mode & ~QIODevice::Truncate, QFileDevice::AutoCloseHandle)) {
        ::close(fd);
        return false;
    }
    return true;
}

bool CPrivateFile::narrow(const QString &path)
{
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}
