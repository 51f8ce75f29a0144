#pragma once

#include <QMap>
#include <QObject>
#include <QString>
#include <QStringList>

class QThread;

// Fills the emoticon tables of the global data object off the GUI thread.
// A loader moves itself into a thread of its own and does one of two loads
// there: the six built-in packs (after sign-in) or the user's default group
// and user groups (the first time the picker is asked for). Each pack and
// group is published as soon as it is read, so the first ones are usable
// before the last is loaded. After its load the loader deletes itself and
// its thread ends.
class LoadEmotionThread : public QObject
{
    Q_OBJECT

public:
    // userId: whose emoticon folder the user groups are read from.
    explicit LoadEmotionThread(const QString &userId);
    ~LoadEmotionThread() override;

    void startLoadSysEmo();
    void startLoadDefineEmo();

    // The pack's JSON text, folder and group XML path by its translated key;
    // empty for any other key.
    static QString getSysEmoJson(const QString &packKey);
    static QString getSysEmoFolder(const QString &packKey);
    QString getEmoXmlPath(const QString &groupKey);
    QString getEmoFolder(const QString &groupKey);
    // The user groups, read from the group ini on first need.
    QStringList getGroupList();

    void loadSysEmoByGroup(const QString &packKey);
    void loadEmotionByGroup(const QString &groupKey);

signals:
    void siganl_loadSysEmo();
    void signal_loadDefineEmo();
    // The load asked for has published everything it read; emitted from
    // the loader's thread just before the loader goes.
    void signal_loadFinished();

private slots:
    void slot_loadSysEmo();
    void slot_loadDefineEmo();

private:
    void loadGroupList();
    void finish();

    QString m_userFolder;
    QStringList m_groupList;
    QMap<QString, QString> m_groupFolders;
    bool m_groupListRead = false;
    QThread *m_thread = nullptr;
    QMap<QString, QString> m_codeMap;
    QMap<QString, QString> m_explainMap;
    QMap<int, QString> m_emojiTable;
    QMap<QString, int> m_emojiCodeTable;
};
