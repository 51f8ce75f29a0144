#pragma once

#include "EmoticonAddCountData.h"
#include "EmoticonEntryData.h"
#include "EmoticonImportLimitsData.h"

#include <QList>
#include <QString>

#include <functional>

// Takes the pictures of an emoticon package (a zip file) into a group's
// folder. Entries whose suffix is "gif", "jpg", "jpeg", "bmp", "png" or
// "ico" in any letter case are pictures; every other entry, the package's
// own UserDefine.xml included, only counts in the total.
//
// A package comes from outside, so an entry is trusted with nothing but
// its bytes: it is stored under its content's name (see
// CEmoticonImageName) directly in the folder, wherever the package put it;
// an entry named with a ".." step or an absolute path counts as failed. Its
// size is checked before it is read and the read stops past the limit, so a
// package that unpacks to far more than it holds is refused entry by entry.
// The whole is bounded as well (EmoticonImportLimitsData): the picture that
// would write past the import's total or leave the disk too little free
// space, and every picture after it, count as failed; the entries after it
// are only counted, never read, and the pictures written before it stay.
class CEmoticonPackageImport
{
public:
    // Called for each picture stored, with its path.
    using AddedHandler = std::function<void(const QString &path)>;

    // folder: the group's folder, where the pictures go.
    CEmoticonPackageImport(const QString &packagePath, const QString &folder,
                           const EmoticonImportLimitsData &limits = EmoticonImportLimitsData());

    // Imports every picture entry. Stops when the folder cannot be made;
    // failed is then the number of entries read so far. Stops at a limit
    // too, with the counts marked cut short.
    void run(const AddedHandler &onAdded = {});

    const EmoticonAddCountData &counts() const { return m_counts; }
    // The entries of the pictures stored, in package order, for the group's
    // XML.
    const QList<EmoticonEntryData> &entries() const { return m_entries; }

private:
    enum class Outcome { Skipped, Added, Existing, TooBig, Failed, Stop, LimitReached };

    Outcome importEntry(class QuaZipFile &entry, const QString &entryName, qint64 uncompressedSize,
                        const AddedHandler &onAdded);
    // Whether this many bytes more may be written into the folder.
    bool mayWrite(qint64 bytes) const;
    // Counts the entries after the current one, the pictures among them as
    // failed, by their names alone.
    void countRestAsFailed(class QuaZip &zip);

    QString m_packagePath;
    QString m_folder;
    EmoticonImportLimitsData m_limits;
    qint64 m_written = 0;
    EmoticonAddCountData m_counts;
    QList<EmoticonEntryData> m_entries;
};
