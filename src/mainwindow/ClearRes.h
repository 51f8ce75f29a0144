#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <QThread>

class QFileInfo;

// Keeps the signed-in account's picture caches in check: when the head-image
// cache or the feed picture cache holds more than the size limit, the oldest
// files go until only the newest of them remain. A one-shot worker: it runs
// both trims once on its own thread and is then disposed of.
//
// The trim deletes only what the caches hold: symbolic links are neither
// listed nor followed, and a file is removed only while its real path lies
// inside the cache folder.
class ClearRes : public QThread
{
    Q_OBJECT

public:
    struct FileEntry
    {
        QString absolutePath;
        qint64 lastModified = 0;  // ms since the epoch
    };

    struct Limits
    {
        // More than this many bytes in a cache's tree start its trim.
        qint64 sizeLimit = 838860800;
        int headImagesKept = 5000;
        int dynamicImagesKept = 2000;
        // The worker handles its pending events after every so many deletions.
        int deletionsPerEventPass = 50;
    };

    // The signed-in account's two caches; empty while nobody is signed in.
    struct Folders
    {
        QString headImages;
        QString dynamicImages;
    };

    explicit ClearRes(QObject *parent = nullptr);

    static Folders currentFolders();

    // Absolute paths or bare file names that are neither counted nor deleted;
    // set before the thread starts.
    void setKeepList(const QStringList &keepList);
    void setLimits(const Limits &limits);

    // Creates a trimmer, hands it the chat window's list of files to keep and
    // the current folders, and starts it; the trimmer deletes itself once its
    // thread has finished. The folders are read here because the settings
    // belong to the main thread and may be gone before the trim ends.
    static ClearRes *startTrimmer();
    static ClearRes *startTrimmer(const Limits &limits);

    // Trim the current folders, on the calling thread.
    void trimCaches();
    void trimHeadImages();
    void trimDynamicImages();

protected:
    void run() override;

private:
    void trimFolders(const Folders &folders);
    void trimFolder(const QString &folder, int keepCount);
    void collectFiles(const QString &folder, qint64 &totalBytes, QList<FileEntry> &entries) const;
    bool isKept(const QFileInfo &file) const;
    void removeOldest(const QString &folder, const QList<FileEntry> &entries, int count) const;

    QStringList m_keepList;
    Limits m_limits;
    Folders m_folders;
};
