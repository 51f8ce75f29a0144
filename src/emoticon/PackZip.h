#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

// The small zip writer behind emoticon packages: packs a list of files, or
// every file below a folder, into one zip (deflate, QuaZip's defaults) and
// reports progress and the outcome through its signals.
//
// A package is written under a temporary name beside it and takes its name
// only once it is complete, so a failed packing leaves no partial package
// and keeps one that was there. A PackZip is made for one operation; it
// never changes the process's current folder, and sets back at the end the
// folder that was current when it was made.
class PackZip : public QObject
{
    Q_OBJECT

public:
    PackZip();
    ~PackZip() override;

    // Adds the file when the path names an existing file (not a folder);
    // the package path becomes the target. Otherwise does nothing.
    void addFile(const QString &filePath, const QString &packagePath);
    // Writes the files added into the target package, each as a top-level
    // entry named by its file name and dated from the file. True when the
    // package was written (ZipEnd), false after ZipError.
    bool zipFiles();
    // Packs every file below source into target + the source folder's name
    // + ".zip"; entries keep their paths below source. Both folders must
    // end in "/".
    bool compressFolder(const QString &sourceFolder, const QString &targetFolder);
    bool zipFolder();

    // "Kb.<n>" up to 1024 kilobytes (a positive count under 1 kB counts 1),
    // then "MB.<n>" up to 1024 megabytes, then "GB.1+".
    static QString sizeText(qint64 bytes);
    // Writes a gzip copy (level 6) of the file as path + ".gz"; true when it
    // was written whole. The file itself stays.
    static bool gzipFile(const QString &path);
    // A non-empty path naming an existing file that is not a folder.
    static bool isFileExist(const QString &path);

signals:
    void Status(int o);
    void ZipEnd(QString fileresult);
    void ZipError();

private:
    struct ZipEntrySource
    {
        QString path;
        QString entryName;
    };

    bool writePackage(const QList<ZipEntrySource> &sources);
    bool abortZip(const QString &partialPath);
    void scanFolder(const QString &folder);

    QString m_recordedFolder;
    QStringList m_fileList;
    QString m_sourceFolder;
    QString m_target;
    QString m_packagePath;
    QString m_packageName;
};

// Packs the files into the package with a PackZip of its own (the export
// job's packer, on the job's thread); false when nothing was written.
bool packEmoticonFiles(const QStringList &files, const QString &packagePath);
// compressFolder with a PackZip of its own.
bool packFolder(const QString &sourceFolder, const QString &targetFolder);
