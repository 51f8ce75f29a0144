// Feeds arbitrary bytes as the ini file beside a partial download. The first
// two bytes give the size of the partial file, the rest is the ini file.
// Whatever the file holds, the offset a resume may start from lies between 0
// and the partial file's size, and a file the reader accepts describes this
// download with sizes that fit together and survives a write and a read.
#include "CDownloadResumeFile.h"
#include "FuzzCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QTemporaryDir>

#include <memory>

namespace {

using FuzzCheck::require;

QTemporaryDir &folder()
{
    static QTemporaryDir instance;
    return instance;
}

void writeBytes(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    require(file.open(QIODevice::WriteOnly | QIODevice::Truncate), "cannot write", path);
    file.write(bytes);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static int argc = 1;
    static char name[] = "fuzz_downloadresume";
    static char *argv[] = {name, nullptr};
    static QCoreApplication app(argc, argv);
    static quint64 run = 0;
    if (size < 2)
        return 0;

    // A fresh name each run: the settings layer caches files by name and
    // time stamp, and two inputs written within one tick would look alike.
    const QString path = folder().path() + QStringLiteral("/d%1.bin").arg(++run);
    const qint64 partialSize = qint64(data[0]) << 8 | data[1];
    QByteArray info(reinterpret_cast<const char *>(data + 2), int(size - 2));
    info.replace("@FILE@", path.toUtf8());
    writeBytes(CDownloadResumeFile::infoPath(path), info);
    writeBytes(CDownloadResumeFile::partialPath(path), QByteArray(int(partialSize), 'p'));

    const qint64 offset = CDownloadResumeFile::resumableOffset(path);
    require(offset >= 0 && offset <= partialSize, "offset outside the partial file", QString::number(offset));
    CDownloadResumeFile::Data read;
    if (CDownloadResumeFile::read(path, &read)) {
        require(read.file == path, "another download accepted", read.file);
        require(read.transferedSize >= 0 && (read.size < 0 || read.size >= read.transferedSize),
                "sizes that do not fit", QString::number(read.transferedSize));
        CDownloadResumeFile::remove(path);
        require(CDownloadResumeFile::write(path, read), "cannot write back", path);
        CDownloadResumeFile::Data again;
        require(CDownloadResumeFile::read(path, &again) && again.file == read.file
                    && again.fileName == read.fileName && again.size == read.size
                    && again.transferedSize == read.transferedSize,
                "changed by a write and a read", read.fileName);
    }
    CDownloadResumeFile::remove(path);
    return 0;
}
