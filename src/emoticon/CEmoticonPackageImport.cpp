/*
 * Unpacks a zip package entry by entry into one folder. run walks the entries, importEntry decides
 * each entry's Outcome and stores the accepted pictures, and run tallies that Outcome into
 * m_counts. A picture passes a name check, a claimed-size check, a capped read with its CRC
 * checked on close, and content naming, so a picture already present counts as existing. m_written
 * carries the bytes stored so far, which lets mayWrite bound the whole import across entries.
 */
#include "CEmoticonPackageImport.h"

#include "CConfinedPath.h"
#include "CEmoticonImageName.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <quazip5/quazip.h>
#include <quazip5/quazipfile.h>
#include <quazip5/quazipfileinfo.h>

namespace {

// A name that leads out of wherever it is unpacked: an absolute path, a
// drive, or a ".." step, with either separator.
bool importNameLeadsOut(const QString &name)
{
    // A second character ':' catches drive names such as "C:x" even without a separator.
    if (name.startsWith(QLatin1Char('/')) || name.startsWith(QLatin1Char('\\'))
        || (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        return true;
    // Backslashes become slashes first, so "a\..\b" splits into a, .., b and is caught; a step
    // like "a..b" is not a ".." step and passes.
    const QStringList steps = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).split(QLatin1Char('/'));
    return steps.contains(QStringLiteral(".."));
}

bool importIsPicture(const QString &entryName)
{
    return CEmoticonImageName::isPackageImageSuffix(QFileInfo(CConfinedPath::lastComponent(entryName)).suffix());
}

bool importWriteFile(const QString &path, const QByteArray &bytes)
{
    // QSaveFile writes to a temporary file and replaces path only on commit, so a failed write
    // leaves no partial picture under the final name.
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit();
}

} // namespace

// The folder is made absolute and cleaned, so "groups/a/../b/" becomes the working folder followed
// by "/groups/b"; later paths append one "/" without doubling it, and the existence checks, mkpath
// and QStorageInfo all use the same path.
CEmoticonPackageImport::CEmoticonPackageImport(const QString &packagePath, const QString &folder,
                                               const EmoticonImportLimitsData &limits)
    : m_packagePath(packagePath)
    , m_folder(QDir::cleanPath(QFileInfo(folder).absoluteFilePath()))
    , m_limits(limits)
{
}

void CEmoticonPackageImport::run(const AddedHandler &onAdded)
{
    QuaZip zip(m_packagePath);
    if (!zip.open(QuaZip::mdUnzip))
        return;
    for (bool more = zip.goToFirstFile(); more; more = zip.goToNextFile()) {
        // total counts every entry, including those whose info cannot be read and the non-pictures
        // that are skipped.
        ++m_counts.total;
        QuaZipFileInfo64 info;
        if (!zip.getCurrentFileInfo(&info))
            continue;
        QuaZipFile entry(&zip);
        const Outcome outcome = importEntry(entry, info.name, qint64(info.uncompressedSize), onAdded);
        // importEntry may return with the entry still open or already closed, so it is closed here
        // before moving on.
        if (entry.isOpen())
            entry.close();
        switch (outcome) {
        case Outcome::Added:
            ++m_counts.added;
            break;
        case Outcome::Existing:
            ++m_counts.existing;
            break;
        case Outcome::TooBig:
            ++m_counts.tooBig;
            break;
        case Outcome::Failed:
            ++m_counts.failed;
            break;
        case Outcome::Stop:
            // Stop comes only from a folder that cannot be made. failed then becomes every entry
            // visited so far, non-pictures included, while added and existing keep their values.
            m_counts.failed = m_counts.total;
            zip.close();
            return;
        case Outcome::LimitReached:
            // The picture that hit a limit fails, and countRestAsFailed then fails every later
            // picture by name; files already written stay.
            ++m_counts.failed;
            countRestAsFailed(zip);
            m_counts.cutShort = true;
            zip.close();
            return;
        case Outcome::Skipped:
            break;
        }
    }
    zip.close();
}

CEmoticonPackageImport::Outcome CEmoticonPackageImport::importEntry(QuaZipFile &entry, const QString &entryName,
                                                                    qint64 uncompressedSize,
                                                                    const AddedHandler &onAdded)
{
    if (!importIsPicture(entryName))
        return Outcome::Skipped;
    const QString baseName = CConfinedPath::lastComponent(entryName);
    const QString suffix = QFileInfo(baseName).suffix();
    if (importNameLeadsOut(entryName) || !CConfinedPath::isPlainName(baseName))
        return Outcome::Failed;
    // An entry whose own name is already in the folder is not read at all; the content-derived
    // name is checked again further down.
    if (QFileInfo::exists(m_folder + QLatin1Char('/') + baseName))
        return Outcome::Existing;
    // The size the package claims comes first; the read is capped in case
    // it lied.
    if (uncompressedSize > CEmoticonImageName::MaxBytes)
        return Outcome::TooBig;
    if (!entry.open(QIODevice::ReadOnly))
        return Outcome::Failed;
    // One byte more than the entry claims tells a package that lies about it.
    const QByteArray bytes = entry.read(qMax<qint64>(uncompressedSize, 0) + 1);
    // An entry claiming 1000 bytes is read with a cap of 1001; getting 1001 bytes means it holds
    // more than it claims. A negative claim fails on any byte read.
    if (bytes.size() > uncompressedSize)
        return Outcome::Failed;
    // Closing a wholly read entry checks its CRC.
    entry.close();
    // An empty entry fails here, as does a CRC or read error that the close reports.
    if (bytes.isEmpty() || entry.getZipError() != UNZ_OK)
        return Outcome::Failed;
    // Two entries with the same bytes and suffix map to one path, so the second is found as
    // existing at the next check.
    const QString name = CEmoticonImageName::nameOfBytes(bytes, suffix);
    const QString path = m_folder + QLatin1Char('/') + name;
    if (QFileInfo::exists(path))
        return Outcome::Existing;
    // The folder is made only once a new picture is ready, so a package with no new pictures
    // creates nothing; failing here stops everything, since no later write could succeed.
    if (!QDir().mkpath(m_folder))
        return Outcome::Stop;
    if (!mayWrite(bytes.size()))
        return Outcome::LimitReached;
    if (!importWriteFile(path, bytes)) {
        QFile::remove(path);
        return Outcome::Failed;
    }
    // Only stored bytes count; mayWrite adds the next candidate's size to this total.
    m_written += bytes.size();
    m_entries.append(EmoticonEntryData::forImage(name, false));
    if (onAdded)
        onAdded(path);
    return Outcome::Added;
}

bool CEmoticonPackageImport::mayWrite(qint64 bytes) const
{
    // With 9 MB written, a 10 MB limit and a 2 MB picture, the sum of 11 MB refuses it.
    if (m_written + bytes > m_limits.maxWrittenBytes)
        return false;
    // Asked before every write: others use the disk while the import runs.
    // A disk that cannot tell its free space takes nothing.
    const QStorageInfo disk(m_folder);
    const qint64 available = disk.isValid() && disk.isReady() ? disk.bytesAvailable() : -1;
    // With 5 MB free, a 2 MB picture and a minFreeBytes of 4 MB, only 3 MB would remain, so the
    // write is refused.
    return available >= 0 && available - bytes >= m_limits.minFreeBytes;
}

void CEmoticonPackageImport::countRestAsFailed(QuaZip &zip)
{
    // Only entry names are read here; nothing is opened, so the rest of the package is never
    // decompressed.
    while (zip.goToNextFile()) {
        ++m_counts.total;
        if (importIsPicture(zip.getCurrentFileName()))
            ++m_counts.failed;
    }
}
