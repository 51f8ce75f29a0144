#pragma once

#include "EmoticonItem.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QPointer>
#include <QQueue>
#include <QString>
#include <QStringList>

#include <functional>

class CImageThread;

// The one owner of the signed-in user's emoticon store on the GUI thread.
// The picker, the grids and the group dialogs ask it to create, rename,
// reorder and delete user groups, to add pictures, to import and export
// packages and to delete or move single emoticons; it keeps the group list
// in step with UserAddGroup.ini, runs the file work as jobs on a
// CImageThread, turns their results into changes of the global groups table
// and tells its listeners through its signals.
//
// Jobs run one at a time in the order they were asked for, so two jobs
// never rewrite one group's XML at once and none is lost. While an add or
// import job is waiting or running, requests to delete or move single
// emoticons and to delete all of a group's are refused (their callers learn
// it from the result).
class CEmoticonManager : public QObject
{
    Q_OBJECT

public:
    // The kinds of job startImageThread runs.
    enum JobKind { AddJob = 0, ImportJob = 1, ExportJob = 2, DeleteJob = 4, MoveToFirstJob = 6, MoveToGroupJob = 7 };

    // Made on first use for the user signed in then; GUI thread only.
    static CEmoticonManager *instance();
    // Ends the instance after the job it runs; the next instance() binds to
    // the user signed in then.
    static void releaseInstance();

    explicit CEmoticonManager(const QString &userId, QObject *parent = nullptr);
    ~CEmoticonManager() override;

    // What the next job works with; each only stores its values.
    void setJid(const QString &jid) { m_jid = jid; }
    void setCurrentGroup(const QString &group) { m_currentGroup = group; }
    void setImagePathList(const QStringList &paths) { m_imagePathList = paths; }
    // folder: the group's folder followed by "/".
    void setImportInfo(const QString &packagePath, const QString &folder);
    void setExportPath(const QString &path) { m_exportPath = path; }

    // Queues a job of the kind on the current group with the values set.
    void startImageThread(int kind);

    // The user groups in display order; read from the group ini once.
    QStringList getGroupList();
    void loadGroupList();
    // Replaces the order of the user groups and writes it.
    void saveGroupList(const QStringList &groups);
    void addGroup(const QString &name);
    void renameGroup(const QString &oldName, const QString &newName);
    // Deletes the group with its pictures.
    void deleteGroup(const QString &name);
    // Deletes the group after moving its pictures into the target group.
    // False, with nothing changed, when it is refused: no group or target
    // named, the two the same, or a target without a folder to move into.
    bool deleteGroupAndMove(const QString &group, const QString &target);

    QList<EmoticonItem> getEmoticonByGroup(const QString &group) const;
    EmoticonItem getEmoDataByIndex(const QString &group, int index) const;
    // The last item with that picture; -1 when none.
    int getIndexByImage(const QString &group, const QString &imagePath) const;
    bool hasEmoticon(const QString &group, const QString &imagePath) const;

    // Each queues its job and returns true, or returns false while an add
    // or import job waits or runs.
    bool deleteEmoticon(const QString &group, const QString &imagePath);
    bool moveEmoticonToFirst(const QString &group, const QString &imagePath);
    bool moveEmoticonToGroup(const QString &group, const QString &target, const QString &imagePath);
    // Empties the group in the table at once; its files go by a job.
    bool deleteAllEmoticon(const QString &group);

    QString getEmoXmlPath(const QString &group);
    QString getEmoFolder(const QString &group);
    QString userFolder() const { return m_userFolder; }
    QString userId() const { return m_userId; }
    // An add or import job waits or runs.
    bool isBusy() const { return m_busyJobs > 0; }
    // Jobs waiting or running.
    int pendingJobs() const;

signals:
    void signal_addemo(QString strJid, QString strGroup, QString strPath);
    void signal_delemo(QString strJid);
    void signal_delAllEmo(QString strJid);
    void signal_AddEmoTips(QString strJid, QString strTitle, QString strTip);
    void signal_addEmoticonFinished(QString strJid);
    void signal_delEmoGroupFinished(QString strJid);
    // A move to another group ended; strGroup is the group the emoticon
    // left, strImagePath its former path (empty when nothing moved).
    void signal_moveToOtherSuccess(bool bSuccess, QString strGroup, QString strImagePath);
    // A job of the kind (CImageThread::JobType) has ended and its results
    // have been handled.
    void signal_jobFinished(int jobType);

public slots:
    void slot_addEmoticon(QString strGroup, QString strEmoName);
    void slot_addEmoFinished(QString strTips = QString());
    void slot_deleteEmoFinished(QString strGroup, QString strImageName);
    void slot_moveEmoToFirstFinished(QString strGroup, QString strImage);
    void slot_moveToGroupFinished(bool bSuccess, QString strGroup = QString(), QString strImageName = QString());

private slots:
    void slot_imageExportFinished(bool bSuccess);
    void slot_groupFilesRemoved();
    void slot_jobThreadFinished();

private:
    struct QueuedJob
    {
        int type = -1;
        QString group;
        QString xmlPath;
        QString folder;
        std::function<void(CImageThread *)> start;
        // A group deletion that ends with this job.
        bool endsGroupDeletion = false;
    };

    bool enqueue(int type, const QString &group, const std::function<void(CImageThread *)> &start,
                 bool endsGroupDeletion = false);
    void runNextJob();
    void connectJob(CImageThread *thread);
    void queueFolderRemoval(const QString &folderName, const QString &keptIn);
    void editGroup(const QString &group, const std::function<void(QList<EmoticonItem> &)> &edit);
    void removeGroupFromTable(const QString &group);
    QString groupIniPath() const;
    QString resolvedGroup(const QString &group) const;

    QString m_userId;
    QString m_userFolder;
    QString m_jid;
    QString m_currentGroup;
    QStringList m_imagePathList;
    QString m_importPackagePath;
    QString m_importFolder;
    QString m_exportPath;
    QStringList m_groupList;
    QMap<QString, QString> m_groupFolders;
    bool m_groupListLoaded = false;
    int m_busyJobs = 0;
    QQueue<QueuedJob> m_queue;
    QueuedJob m_runningJob;
    QPointer<CImageThread> m_running;
};
