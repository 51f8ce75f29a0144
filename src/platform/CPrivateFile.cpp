#include "CPrivateFile.h"

#include <QFile>

#include <cerrno>
#include <fcntl.h>
#include <unistd.h>

int CPrivateFile::createFresh(const char *path)
{
    if (!path || !path[0])
        return -1;
    unlink(path);
    // Exclusive: a file that reappeared since the unlink is not ours to use.
    int fd;
    do {
        fd = open(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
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
