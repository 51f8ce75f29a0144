#pragma once

#include <QMutex>
#include <QString>
#include <QThread>

class DBSignalSender;

// Completes the pinyin of stored names off the caller's thread: one run reads
// the names of one kind that lack their pinyin from the user's
// localDataNew.db, converts them and announces key -> pinyin through the
// sender (DBSignalSender::signal_idPyData). It never writes; the receiver
// hands the map to the kind's write operation.
//
// The object and its sender exist for one run: once the run has ended both
// are deleted (deleteLater, on the threads they belong to), so a starter
// makes a new pair for every job and keeps QPointers if it needs to know when
// they are gone.
class DBUpdateNamePinyin : public QThread
{
    Q_OBJECT

public:
    explicit DBUpdateNamePinyin(QObject *parent = nullptr);
    ~DBUpdateNamePinyin() override;

    // Starts the run. The sender may be null (nothing is announced); it must
    // stay alive until the run ends and is deleted after it.
    void startUpdate(const QString &dataBasePath, DBSignalSender *sender, int type);

protected:
    void run() override;

private:
    QString m_dataBasePath;
    DBSignalSender *m_sender = nullptr;
    int m_type = -1;
    QMutex m_mutex;
};
