/*
 * Keeps the resume record of a download in an ini file beside its partial file, and decides
 * whether that record still allows the download to go on. Both side files are named from the final
 * path: partialPath adds ".tmp" and infoPath adds ".cfg" after that. write stores all four values
 * as text. read turns away any record whose value types, target or sizes do not fit.
 * resumableOffset checks read's record against the partial file's real size, and remove deletes
 * both side files.
 */
#include "CDownloadResumeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSettings>

namespace {
const QString CDownloadResumeFileKeyFile = QStringLiteral("FileInfo/file");
const QString CDownloadResumeFileKeyName = QStringLiteral("FileInfo/fileName");
const QString CDownloadResumeFileKeySize = QStringLiteral("FileInfo/size");
const QString CDownloadResumeFileKeyDone = QStringLiteral("FileInfo/TransferedSize");
} // namespace

QString CDownloadResumeFile::partialPath(const QString &path)
{
    // For example, "/d/a.zip" gives "/d/a.zip.tmp".
    return path + QLatin1String(".tmp");
}

QString CDownloadResumeFile::infoPath(const QString &path)
{
    // Built on partialPath, so "/d/a.zip" gives "/d/a.zip.tmp.cfg".
    return partialPath(path) + QLatin1String(".cfg");
}

bool CDownloadResumeFile::write(const QString &path, const Data &data)
{
    QSettings settings(infoPath(path), QSettings::IniFormat);
    settings.setValue(CDownloadResumeFileKeyFile, data.file);
    settings.setValue(CDownloadResumeFileKeyName, data.fileName);
    // An unknown size (-1) is stored as empty text, not "-1"; readSize with emptyAllowed turns
    // empty back into -1.
    settings.setValue(CDownloadResumeFileKeySize,
                      data.size < 0 ? QString() : QString::number(data.size));
    settings.setValue(CDownloadResumeFileKeyDone, QString::number(data.transferedSize));
    // Flushing here lets status() report a failed write now, rather than only when settings is
    // destroyed after the return.
    settings.sync();
    return settings.status() == QSettings::NoError;
}

bool CDownloadResumeFile::readSize(const QString &text, bool emptyAllowed, qint64 *size)
{
    // Text of only spaces counts as empty.
    if (text.trimmed().isEmpty()) {
        *size = -1;
        // Only the total size may be unknown; the transferred count has no empty form.
        return emptyAllowed;
    }
    bool ok = false;
    *size = text.trimmed().toLongLong(&ok);
    // For example, " 42 " reads as 42, while "abc" and "-5" both fail.
    return ok && *size >= 0;
}

bool CDownloadResumeFile::read(const QString &path, Data *data)
{
    const QString fileName = infoPath(path);
    // QSettings on a missing file reports no error and just holds no keys.
    if (!QFileInfo(fileName).isFile())
        return false;
    QSettings settings(fileName, QSettings::IniFormat);
    if (settings.status() != QSettings::NoError)
        return false;
    // A value that is a list or a group is no text; toString() would fold
    // it to empty, which would read as "unknown" instead of "damaged".
    const QVariant file = settings.value(CDownloadResumeFileKeyFile);
    const QVariant size = settings.value(CDownloadResumeFileKeySize);
    const QVariant done = settings.value(CDownloadResumeFileKeyDone);
    // A missing key also fails here, because its QVariant is invalid, not a String. The fileName
    // key is not checked and reads as empty when absent.
    if (file.type() != QVariant::String || size.type() != QVariant::String || done.type() != QVariant::String)
        return false;
    Data read;
    read.file = file.toString();
    read.fileName = settings.value(CDownloadResumeFileKeyName).toString();
    // The record must name exactly this path; a record left for another target is refused.
    if (read.file != path || !readSize(size.toString(), true, &read.size)
        || !readSize(done.toString(), false, &read.transferedSize))
        return false;
    // For example, size 100 with 150 done is refused; an unknown size (-1) skips this bound.
    if (read.size >= 0 && read.transferedSize > read.size)
        return false;
    *data = read;
    return true;
}

qint64 CDownloadResumeFile::resumableOffset(const QString &path)
{
    Data data;
    if (!read(path, &data))
        return 0;
    const QFileInfo partial(partialPath(path));
    // For example, a record of 500 with a 400-byte partial file gives 0, while a 600-byte partial
    // file gives 500.
    if (!partial.isFile() || partial.size() < data.transferedSize)
        return 0;
    return data.transferedSize;
}

void CDownloadResumeFile::remove(const QString &path)
{
    // Removing a missing file just returns false; both results are ignored.
    QFile::remove(partialPath(path));
    QFile::remove(infoPath(path));
}
