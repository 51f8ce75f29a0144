#pragma once

#include "EmoticonEntryData.h"
#include "EmoticonImportLimitsData.h"

#include <QList>
#include <QMutex>
#include <QString>
#include <QStringList>
#include <QThread>

#include <functional>

// The worker that changes the user's emoticon store on disk. Each object
// serves one job, run on its own thread: adding pictures to a group,
// importing a zip package into it, exporting it as a package, appending
// entries to its XML, deleting one emoticon, moving one to the front or
// into another group, deleting all of a group's emoticons, or removing a
// deleted group's folder. Its results come back through its signals.
//
// The emoticon manager runs one job at a time (CEmoticonManager), so two
// jobs never rewrite one group's XML at once.
class CImageThread : public QThread
{
    Q_OBJECT

public:
    enum JobType {
        NoJob = -1,
        AddImages = 0,
        ImportPackage = 1,
        ExportPackage = 2,
        AppendEntries = 3,
        DeleteEmoticon = 4,
        MoveToFirst = 6,
        MoveToGroup = 7,
        DeleteAll = 8,
        RemoveGroupFolder = 9,
    };

    explicit CImageThread(QObject *parent = nullptr);
    ~CImageThread() override;

    // The group the job works on (the source group of a move), its XML
    // file and its folder. An empty name means the default group.
    void setGroupInfo(const QString &group, const QString &xmlPath, const QString &folder);

    // Each stores the job and starts the thread; call on the GUI thread.
    void startAddImages(const QStringList &imagePaths);
    // importFolder: the group's folder followed by "/".
    void startImportPackage(const QString &packagePath, const QString &importFolder,
                            const EmoticonImportLimitsData &limits = EmoticonImportLimitsData());
    // Shows the export progress dialog, which closes when the job ends.
    void startExportPackage(const QString &exportPath);
    void startAppendEntries(const QString &xmlPath, const QList<EmoticonEntryData> &entries);
    void startDeleteEmoticon(const QString &imagePath);
    void startMoveToFirst(const QString &imagePath);
    void startMoveToGroup(const QString &targetGroup, const QString &targetFolder, const QString &imagePath,
                          const QString &targetXmlPath);
    // The pictures given (those in the group's folder) and the group's XML.
    void startDeleteAll(const QStringList &imagePaths);
    // The group's folder with its XML and pictures, then the folder itself
    // when that left it empty. With keptIn given, only the pictures that
    // folder holds as well (under their content's name) are deleted.
    void startRemoveGroupFolder(const QString &keptIn);

    // Copies one picture into the group under its content's name and
    // appends its entry, on the caller's thread; a picture the group holds
    // already gains no second entry.
    void addSingleImage(const QString &imagePath);

    JobType jobType() const;

signals:
    // A picture now belongs to the group; strEmoName is its path.
    void signal_addEmoticon(QString strGroup, QString strEmoName);
    // An add, import or move job ended; the tip is empty when there is
    // nothing to tell.
    void signal_addEmoFinished(QString strTips = QString());
    void signal_deleteEmoFinished(QString strGroup, QString strImageName);
    void signal_moveEmoToFirstFinished(QString strGroup, QString strImage);
    // True with the source group and the picture's former path after a move;
    // false with two empty texts when nothing moved.
    void signal_moveToGroupFinished(bool bSuccess, QString strGroup = QString(), QString strImageName = QString());
    // The export ended: true when the package was written.
    void signal_imageExportFinished(bool bSuccess);
    // A delete-all or folder removal ended.
    void signal_groupFilesRemoved(QString strGroup);

protected:
    void run() override;

private:
    struct JobData
    {
        JobType type = NoJob;
        QString group;
        QString xmlPath;
        QString folder;
        QStringList imagePaths;
        QString packagePath;
        QString importFolder;
        EmoticonImportLimitsData importLimits;
        QString exportPath;
        QString entriesXmlPath;
        QList<EmoticonEntryData> entries;
        QString imagePath;
        QString targetGroup;
        QString targetFolder;
        QString targetXmlPath;
        QString keptIn;
    };

    void startJob(JobType type, const std::function<void(JobData &)> &fill);
    void addImages(const JobData &job);
    void importPackage(const JobData &job);
    void exportPackage(const JobData &job);
    void moveEmoticonToFirst(const JobData &job);
    void moveEmoticonToGroup(const JobData &job);
    void deleteAll(const JobData &job);
    void removeGroupFolder(const JobData &job);
    // Removes the picture's entry and, when it lies in the group's folder,
    // its file; then tells so.
    void removeEmoticon(const JobData &job);

    mutable QMutex m_mutex;
    JobData m_job;
};
