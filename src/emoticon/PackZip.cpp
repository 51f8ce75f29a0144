/*
 * Packs files into a zip with QuaZip and gzips single files with zlib. Both zip routes, explicit
 * files or every file under a folder, build source paths and entry names for writePackage.
 * writePackage writes a hidden partial file beside the target and renames it into place only after
 * every entry and the zip directory were written. Status, ZipEnd and ZipError report progress, the
 * result and failure. The current directory recorded at construction is restored on abort and on
 * destruction.
 */
#include "PackZip.h"

#include "CLogManger.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipnewinfo.h>

#include <zlib.h>

namespace {

constexpr qint64 kPackZipBlock = 64 * 1024;
constexpr int kGzipBlock = 16384;

QString packZipTextAfterSlash(const QString &path)
{
    // With no slash, lastIndexOf gives -1, so the whole text is returned.
    return path.mid(path.lastIndexOf(QLatin1Char('/')) + 1);
}

bool packZipCopy(QFile &in, QuaZipFile &entry)
{
    QByteArray block;
    // read returns an empty block both at end and on error, so the error is checked after the loop
    // to tell them apart; a short write stops at once.
    while (!(block = in.read(kPackZipBlock)).isEmpty()) {
        if (entry.write(block) != block.size())
            return false;
    }
    return in.error() == QFileDevice::NoError;
}

// A new empty file beside the package that nothing else uses; empty when
// none can be made.
QString packZipPartialPath(const QString &packagePath)
{
    const QFileInfo info(packagePath);
    // XXXXXX becomes unique characters; with auto-remove off, the empty file outlives the
    // QTemporaryFile and QuaZip reopens it by name.
    QTemporaryFile partial(info.absolutePath() + QStringLiteral("/.") + info.fileName()
                           + QStringLiteral(".XXXXXX.part"));
    partial.setAutoRemove(false);
    return partial.open() ? partial.fileName() : QString();
}

} // namespace

PackZip::PackZip()
    : m_recordedFolder(QDir::currentPath())
{
}

PackZip::~PackZip()
{
    QDir::setCurrent(m_recordedFolder);
}

void PackZip::addFile(const QString &filePath, const QString &packagePath)
{
    if (!isFileExist(filePath))
        return;
    // Paths that are not existing files are skipped. Each accepted call sets the target, so the
    // last one wins; if none is accepted, zipFiles finds an empty list.
    m_fileList.append(filePath);
    m_target = packagePath;
}

bool PackZip::zipFiles()
{
    m_packageName = packZipTextAfterSlash(m_target);
    m_packagePath = m_target;
    if (m_fileList.isEmpty()) {
        emit ZipError();
        return false;
    }
    QList<ZipEntrySource> sources;
    for (const QString &path : qAsConst(m_fileList))
        sources.append({path, packZipTextAfterSlash(path)});
    return writePackage(sources);
}

bool PackZip::compressFolder(const QString &sourceFolder, const QString &targetFolder)
{
    m_sourceFolder = sourceFolder;
    m_target = targetFolder;
    m_recordedFolder = QDir::currentPath();
    return zipFolder();
}

bool PackZip::zipFolder()
{
    // Both folders need a trailing slash, since the target is joined directly to the name and the
    // source prefix is cut from each path. Example: source /a/Faces/ and target /out/ give
    // /out/Faces.zip, with /a/Faces/x/1.png stored as x/1.png.
    if (!m_target.endsWith(QLatin1Char('/')) || !m_sourceFolder.endsWith(QLatin1Char('/')))
        return abortZip(QString());
    m_packageName = QDir(m_sourceFolder).dirName() + QStringLiteral(".zip");
    m_packagePath = m_target + m_packageName;
    m_fileList.clear();
    scanFolder(m_sourceFolder);
    if (m_fileList.isEmpty()) {
        emit ZipError();
        return false;
    }
    QList<ZipEntrySource> sources;
    for (const QString &path : qAsConst(m_fileList)) {
        QString entryName = path;
        sources.append({path, entryName.remove(m_sourceFolder)});
    }
    return writePackage(sources);
}

void PackZip::scanFolder(const QString &folder)
{
    QDirIterator files(folder, QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (files.hasNext()) {
        const QString path = files.next();
        // A file named like the package is left out at any depth, so a package kept inside the
        // source folder is not packed into itself.
        if (files.fileName() != m_packageName)
            m_fileList.append(QFileInfo(path).absoluteFilePath());
    }
}

bool PackZip::writePackage(const QList<ZipEntrySource> &sources)
{
    const QString partialPath = packZipPartialPath(m_packagePath);
    if (partialPath.isEmpty())
        return abortZip(QString());
    QuaZip zip(partialPath);
    if (!zip.open(QuaZip::mdCreate))
        return abortZip(partialPath);
    const int count = sources.size();
    for (int i = 0; i < count; ++i) {
        const ZipEntrySource &source = sources.at(i);
        QFile in(source.path);
        if (!in.open(QIODevice::ReadOnly)) {
            zip.close();
            return abortZip(partialPath);
        }
        QuaZipFile entry(&zip);
        if (!entry.open(QIODevice::WriteOnly, QuaZipNewInfo(source.entryName, source.path))) {
            zip.close();
            return abortZip(partialPath);
        }
        const bool copied = packZipCopy(in, entry);
        entry.close();
        if (!copied || entry.getZipError() != UNZ_OK) {
            zip.close();
            return abortZip(partialPath);
        }
        // The percent counts entries finished before this one: with 4 entries Status reads 0, 25,
        // 50, 75, and 100 only after the rename.
        const double percent = i * 100.0 / count;
        emit Status(int(percent));
        LOG_DEBUG << "Status. " << QString::number(percent) << "% " << source.entryName << " "
                  << sizeText(in.size());
    }
    zip.close();
    // A package whose directory could not be written is no package.
    if (zip.getZipError() != UNZ_OK)
        return abortZip(partialPath);
    // QFile::rename does not overwrite, so any old package is removed first.
    QFile::remove(m_packagePath);
    if (!QFile::rename(partialPath, m_packagePath))
        return abortZip(partialPath);
    LOG_DEBUG << "End file " << m_packageName << " " << sizeText(QFileInfo(m_packagePath).size());
    emit Status(100);
    emit ZipEnd(m_packagePath);
    return true;
}

bool PackZip::abortZip(const QString &partialPath)
{
    if (!partialPath.isEmpty())
        QFile::remove(partialPath);
    QDir::setCurrent(m_recordedFolder);
    emit ZipError();
    return false;
}

QString PackZip::sizeText(qint64 bytes)
{
    qint64 kilobytes = bytes / 1024;
    // Example: 500 bytes give Kb.1, zero gives Kb.0, 1048576 bytes Kb.1024, 3 MiB MB.3; from 1025
    // MB on the text is GB.1+.
    if (bytes > 0 && bytes < 1024)
        kilobytes = 1;
    if (kilobytes <= 1024)
        return QStringLiteral("Kb.%1").arg(kilobytes);
    const qint64 megabytes = kilobytes / 1024;
    if (megabytes < 1025)
        return QStringLiteral("MB.%1").arg(megabytes);
    return QStringLiteral("GB.1+");
}

bool PackZip::gzipFile(const QString &path)
{
    QFile in(path);
    if (path.isEmpty() || !in.open(QIODevice::ReadOnly))
        return false;
    const QString outPath = path + QStringLiteral(".gz");
    // The mode asks zlib for a binary write at level 6.
    gzFile out = gzopen(QFile::encodeName(outPath).constData(), "wb6");
    if (!out)
        return false;
    bool complete = true;
    QByteArray block;
    while (complete && !(block = in.read(kGzipBlock)).isEmpty())
        complete = gzwrite(out, block.constData(), unsigned(block.size())) == block.size();
    complete = complete && in.error() == QFileDevice::NoError;
    // gzclose comes first in the expression, so the output is always closed, even after a failed
    // read or write; a failed close also fails the result and removes the output.
    complete = gzclose(out) == Z_OK && complete;
    if (!complete)
        QFile::remove(outPath);
    return complete && QFileInfo(outPath).isFile();
}

bool PackZip::isFileExist(const QString &path)
{
    return !path.isEmpty() && QFileInfo(path).isFile();
}

bool packEmoticonFiles(const QStringList &files, const QString &packagePath)
{
    // An empty list fails before any packer exists, so no ZipError is emitted for it.
    if (files.isEmpty())
        return false;
    PackZip packer;
    for (const QString &path : files)
        packer.addFile(path, packagePath);
    return packer.zipFiles();
}

bool packFolder(const QString &sourceFolder, const QString &targetFolder)
{
    PackZip packer;
    return packer.compressFolder(sourceFolder, targetFolder);
}
